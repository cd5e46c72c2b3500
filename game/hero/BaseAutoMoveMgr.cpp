/*
 * Tracks one awaited path search by its id, so that late or superseded answers are dropped.
 */
#include "game/hero/BaseAutoMoveMgr.h"

#include "engine/script/Hotfix.h"

bool BaseAutoMoveMgr::CanAutoEnterCover() {
    HOTFIX(BaseAutoMoveMgr, CanAutoEnterCover);
    return !AutoMoving;
}

bool BaseAutoMoveMgr::TakeLatestAnswer(const engine::NavPathPtr& path) {
    HOTFIX(BaseAutoMoveMgr, TakeLatestAnswer, path);
    if (!path || _pathRequestId == 0 || path->id != _pathRequestId) return false;
    // Zeroed so a repeated answer is refused.
    _pathRequestId = 0;
    return true;
}
