/*
 * Looks up avatar icon names in the avatar table, with GetFaceIcon passing the profile's avatar id
 * to GetOtherFace, so an unknown id of the player's own is logged and gives an empty name too.
 */
#include "game/progress/FaceDataMgr.h"

#include "engine/script/Hotfix.h"
#include "game/config/GuideDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/storage/PlayerDataMgr.h"

std::string FaceDataMgr::GetFaceIcon() {
    HOTFIX_STATIC(FaceDataMgr, GetFaceIcon);
    return GetOtherFace(PlayerDataMgr::FaceId());
}

std::string FaceDataMgr::GetOtherFace(int32_t faceId) {
    HOTFIX_STATIC(FaceDataMgr, GetOtherFace, faceId);
    const FaceDeploy* row = TableMgr::GetDeploy<FaceDeploy>(faceId);
    if (!row) {
        Dbg::LogError("不存在的头像id;" + std::to_string(faceId));
        return {};
    }
    return row->icon;
}
