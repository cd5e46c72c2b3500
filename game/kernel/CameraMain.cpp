#include "game/kernel/CameraMain.h"

#include "engine/script/Hotfix.h"

void CameraMain::ClearShake() {
    HOTFIX_STATIC(CameraMain, ClearShake);
    // No battle camera yet: nothing to clear.
}
