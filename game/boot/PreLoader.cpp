#include "game/boot/PreLoader.h"

#include "engine/script/Hotfix.h"
#include "game/weapons/bullets/CartridgeCaseFactroy.h"

void PreLoader::Preload() {
    HOTFIX_STATIC(PreLoader, Preload);
    CartridgeCaseFactroy::CacheOnce();
}
