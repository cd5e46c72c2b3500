#include "game/platform/IInstallo.h"

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/platform/Platform.h"

IInstallo& IInstallo::Inst() {
    HOTFIX_STATIC(IInstallo, Inst);
    static IInstallo inst;
    return inst;
}

void IInstallo::Init() {
    HOTFIX(IInstallo, Init);
    // The developer key is a secret setting: handed to the SDK, never logged.
    engine::Platform::Attribution().Init(Platform::AttributionDevKey(), Platform::AttributionAppId());
    engine::Platform::Attribution().Start();
}
