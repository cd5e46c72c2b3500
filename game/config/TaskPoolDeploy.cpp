#include "game/config/TaskPoolDeploy.h"

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/storage/PlayerDataMgr.h"

ENGINE_REGISTER(TaskPoolDeploy) {
    r.Field("id", &TaskPoolDeploy::id);
    r.Field("desc", &TaskPoolDeploy::desc);
    r.Field("CondClass", &TaskPoolDeploy::CondClass);
    r.Field("CondParam", &TaskPoolDeploy::CondParam);
    r.Field("TotalProgress", &TaskPoolDeploy::TotalProgress);
}

ENGINE_REGISTER(StreetTaskPoolDeploy) {}

// The shared task parameters are described here, beside the rows that parse them, so the
// records read them without the task room's library.
ENGINE_REGISTER(TaskConditionBase::Param) {
    r.Field("Street", &TaskConditionBase::Param::Street);
    r.Field("Rarity", &TaskConditionBase::Param::Rarity);
    r.Field("RarityLow", &TaskConditionBase::Param::RarityLow);
    r.Field("RarityMax", &TaskConditionBase::Param::RarityMax);
    r.Field("GunType", &TaskConditionBase::Param::GunType);
    r.Field("HeroId", &TaskConditionBase::Param::HeroId);
}

namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

TaskConditionBase::Param* TaskPoolDeploy::GetConditionParam() {
    HOTFIX(TaskPoolDeploy, GetConditionParam);
    return _paramCache.Get(CondParam, Common::GetType(CondClass),
                           JsonParamCache<TaskConditionBase::Param>::EngineError);
}

std::string StreetTaskPoolDeploy::GetDesc(int32_t streetMissionId) {
    HOTFIX(StreetTaskPoolDeploy, GetDesc, streetMissionId);
    int64_t progress = 0;
    if (StreetMissionDeploy* streetMission = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId)) {
        // No profile yet (offline, before the login): no progress.
        if (MissionSaveData* saved = PlayerDataMgr::GetMissionSaveData(streetMission->MissionDataIndex))
            progress = saved->TaskProgress;
    } else {
        // A street mission that is not in its table shows no progress rather than failing.
        Dbg::LogError("StreetTaskPoolDeploy GetDesc: no street mission " + std::to_string(streetMissionId));
    }
    std::string text = desc;
    ReplaceAll(text, "{TP}", std::to_string(TotalProgress));
    ReplaceAll(text, "{P}", "<color=red>" + std::to_string(progress) + "</color>");
    return text;
}
