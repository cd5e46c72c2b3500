#include "game/hero/BaseAutoMoveMgr.h"

#include "engine/script/Hotfix.h"

bool BaseAutoMoveMgr::CanAutoEnterCover() {
    HOTFIX(BaseAutoMoveMgr, CanAutoEnterCover);
    return !AutoMoving;
}
