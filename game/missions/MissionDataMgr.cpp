#include "game/missions/MissionDataMgr.h"

#include "engine/core/Fields.h"

// The described members, in declaration order (the rest of the record is not stored yet).
ENGINE_REGISTER(MissionData) {
    r.Field("Pid", &MissionData::Pid);
    r.Field("TotalAddGold", &MissionData::TotalAddGold);
    r.Field("ItemGiveCount", &MissionData::ItemGiveCount);
    r.Field("ItemGiveCount2", &MissionData::ItemGiveCount2);
    r.Field("ItemGiveCount3", &MissionData::ItemGiveCount3);
    r.Field("TotalAddExp", &MissionData::TotalAddExp);
    r.Field("TotalMonsterGold", &MissionData::TotalMonsterGold);
    r.Field("LastWaveId", &MissionData::LastWaveId);
    r.Field("ResurgenceCount", &MissionData::ResurgenceCount);
    r.Field("Hp", &MissionData::Hp);
    r.Field("BuffInfo", &MissionData::BuffInfo);
    r.Field("BuffValidCount", &MissionData::BuffValidCount);
    r.Field("EndlessScore", &MissionData::EndlessScore);
    r.Field("BEnterRandomStory", &MissionData::BEnterRandomStory);
    r.Field("BEnterLuckyAd", &MissionData::BEnterLuckyAd);
    r.Field("BuffCount", &MissionData::BuffCount);
    r.Field("BEnterThroughBackGame", &MissionData::BEnterThroughBackGame);
    r.Field("BackGameWaveId", &MissionData::BackGameWaveId);
    r.Field("LastMissionId", &MissionData::LastMissionId);
    r.Field("AutoAttack", &MissionData::AutoAttack);
    r.Field("AutoChoose", &MissionData::AutoChoose);
    r.Field("SumAdTimes", &MissionData::SumAdTimes);
}
