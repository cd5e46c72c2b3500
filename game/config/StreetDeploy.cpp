/*
 * Binds the columns of the street list and of the mission points to their row fields. Nothing is
 * computed here: TableDatabase finds the field by the header cell, converts the cell and stores
 * it. Both classes carry a streetId, which ties a mission point to its street.
 */
#include "game/config/StreetDeploy.h"

ENGINE_REGISTER(StreetListDeploy) {
    r.Field("id", &StreetListDeploy::id);
    r.Field("streetId", &StreetListDeploy::streetId);
    r.Field("streetName", &StreetListDeploy::streetName);
    r.Field("heroId", &StreetListDeploy::heroId);
    // A list of lists has to be written with its outer brackets, as in "[[1,2],[3,4]]", because
    // SetField adds brackets only to a cell that does not begin with one.
    r.Field("finishReward", &StreetListDeploy::finishReward);
    r.Field("streetBg", &StreetListDeploy::streetBg);
    r.Field("toggleBg", &StreetListDeploy::toggleBg);
    r.Field("herobg", &StreetListDeploy::herobg);
    r.Field("streetBtnIcon", &StreetListDeploy::streetBtnIcon);
    r.Field("streetBossHead", &StreetListDeploy::streetBossHead);
    r.Field("animBossIcon", &StreetListDeploy::animBossIcon);
    r.Field("StreetMapTalk", &StreetListDeploy::StreetMapTalk);
    r.Field("lockTips", &StreetListDeploy::lockTips);
    r.Field("rewardTime", &StreetListDeploy::rewardTime);
    r.Field("timeReward", &StreetListDeploy::timeReward);
    r.Field("UpperLimitTime", &StreetListDeploy::UpperLimitTime);
    r.Field("pvpMissionPos", &StreetListDeploy::pvpMissionPos);
}

ENGINE_REGISTER(StreetMissionDeploy) {
    r.Field("id", &StreetMissionDeploy::id);
    r.Field("streetId", &StreetMissionDeploy::streetId);
    r.Field("streetItemRootIndex", &StreetMissionDeploy::streetItemRootIndex);
    r.Field("MissionDataIndex", &StreetMissionDeploy::MissionDataIndex);
    r.Field("missions", &StreetMissionDeploy::missions);
    r.Field("sortGuns", &StreetMissionDeploy::sortGuns);
    r.Field("taskId", &StreetMissionDeploy::taskId);
    r.Field("OpenId", &StreetMissionDeploy::OpenId);
    r.Field("Icon", &StreetMissionDeploy::Icon);
    r.Field("taskIcon", &StreetMissionDeploy::taskIcon);
    r.Field("bossText", &StreetMissionDeploy::bossText);
    r.Field("streetHeroTalk", &StreetMissionDeploy::streetHeroTalk);
    r.Field("streetBossTalk", &StreetMissionDeploy::streetBossTalk);
    r.Field("monsterTalkImg", &StreetMissionDeploy::monsterTalkImg);
    // An empty cell leaves ESceneType::None, the member's default, since empty cells are skipped
    // while a row is filled.
    r.Field("SceneType", &StreetMissionDeploy::SceneType);
    r.Field("rewards", &StreetMissionDeploy::rewards);
}
