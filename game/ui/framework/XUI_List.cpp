/*
 * Holds the fixed table of views and derives two results from it: the manager's registrations and
 * the list of templates a fight loads ahead. RegisterUI hands the rows to XUI_Manager::R, which
 * keeps each under its class name; from then on the manager reads layer, load type and path from
 * its own copy, not from here. FightTemplates walks the same table, filters it by folder and
 * appends the world-space widget paths declared in the header. The table is constexpr and neither
 * method keeps state, so the two can run in either order, and an edit to one row can change both
 * results.
 */
#include "game/ui/framework/XUI_List.h"

#include <algorithm>
#include <string_view>

#include "engine/script/Hotfix.h"

namespace {

// One line of the table. It holds plain pointers to string literals and two enum values, so the
// whole table can be constexpr and needs no code at start-up. The strings are copied into
// std::string only when a row is registered or collected. The braces in kRows fill the fields by
// position, and typeName and viewPath have the same type, so swapping those two compiles without
// complaint.
struct Row {
    // The registry key, and the only link to the class, since no type is passed along. It must
    // match the class's FullName() to the letter: GetUiInfo searches the registry with that name,
    // and ResolveType searches the engine's type registry with this one. With a different spelling
    // a show by class ends in the unregistered error and no view. It must also be unique in the
    // table, because R keeps the first row of a name and ignores later ones.
    const char* typeName;
    // With Root in front this is also the key of the manager's loading state, so Single rows that
    // share a template share that state. While UiSkillTestView is loading
    // "debug/MissionDebugView.prefab", a plain Show of a UiGunTestView that is not cached yet is
    // dropped, not queued. The folder matters too, because FightTemplates selects by it, with case
    // counting: moving a view from "missionUI/" to "maincity/" takes it out of the fight list.
    const char* viewPath;  // below XUI_List::Root
    // Picks the canvas the view is put under at each show, and with it whether the view outlives a
    // clear. ClearAllUi empties the canvases from Bg to Tips but passes over Guide and Loding.
    // That is the difference between the two dialog rows: both use "common/UIDialog.prefab", but
    // UIDialog sits on Tips and goes with a clear, while UIDialogTop sits on Loding and stays, as
    // UiMissionLoadingView does.
    XUI_Layer layer;
    // Decides how long a view lives. Single keeps one view per class in the manager's cache:
    // closing hides it and the next show brings the same object back, with whatever state it still
    // holds. Multi makes a new view for each show, never caches it and destroys it on close, so
    // GetInstance and Close by class do not find it. YieldLoad accepts only Single, because a
    // hidden Multi view could not be found again.
    XUI_LoadType loadType;
};

// Grouped by layer and load type. Some templates serve several classes
// ("common/UIDialog.prefab", "battle/buffPanel/UIRougeLikeBuffGeted.prefab",
// "debug/MissionDebugView.prefab"); no view lives on Splash.
constexpr Row kRows[] = {
    // Bg, Single
    {"UiMainCityBg", "maincity/UiMainCityBg.prefab", XUI_Layer::Bg, XUI_LoadType::Single},
    // SelfHurt, Multi
    {"UiHurtNumberScreen", "missionUI/UiHurtNumberScreen.prefab", XUI_Layer::SelfHurt, XUI_LoadType::Multi},
    {"UIMonsterArrow", "missionUI/UiMonsterArrow.prefab", XUI_Layer::SelfHurt, XUI_LoadType::Multi},
    // Main, Single
    {"UiMainCityView", "maincity/UiMainCityView.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiFightView", "maincity/UiFightView.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiGunView", "equip/UiGunView.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiHeroView", "hero/UiHeroView.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiShopView", "shop/UiShopView.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIStreetMapView", "street/StreetMapView.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiSeasonList", "season/UiSeasonList.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIBattlePVP", "battle/pvp/UIBattlePVP.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiMissionView", "missionUI/MissionView.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiBattleGold", "missionUI/UiBattleGold.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIWaveProgress", "battle/wave/UIWaveProgress.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIWaveStart", "battle/wave/UIWaveStart.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIBossWaveStart", "battle/wave/UIBossWaveStart.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIWaveEnd", "battle/wave/UIWaveEnd.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UISelfTalkTips", "missionUI/UiSelfTalkTips.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIBattleExp", "battle/battleExp/UIBattleExp.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIBattleEndless", "battle/battleExp/UIBattleEndless.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UIMissionRollBtn", "missionUI/UiMissionRollBtn.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiAutoAttackBtn", "missionUI/UiAutoAttackBtn.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiAutoSelectBtn", "missionUI/UiAutoSelectBtn.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    {"UiQuickdrawTime", "missionUI/UiQuickdrawTime.prefab", XUI_Layer::Main, XUI_LoadType::Single},
    // Main, Multi
    {"UIStartGame", "login/UIStartGame.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UIHeroItem", "hero/UIHeroItem.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiShopIcon", "shop/UiShopIcon.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiShopDiamoadAd", "shop/UiShopDiamoadAd.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiShopContainer", "shop/UiShopContainer.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiShopRecharge", "shop/UiShopRecharge.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiShopSalesPanel", "shop/UiShopSalesPanel.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiShopSales", "shop/UiShopSales.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiSeasonListItem", "season/UiSeasonListItem.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UIRankRewardItem", "rank/UiRankRewardItem.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiRewardIcon", "item/UiRewardIcon.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiItemIcon", "item/UiItemIcon.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiGunIcon", "equip/UiGunIcon.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiGunSkinIcon", "equip/UiGunSkinIcon.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiConsumeIcon", "equip/UiConsumeIcon.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiEquipWord", "equip/UiEquipWord.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiEquipWordBuff", "equip/UiEquipWordBuff.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    {"UiBuffSmallIcon", "missionUI/UiBuffSmallIcon.prefab", XUI_Layer::Main, XUI_LoadType::Multi},
    // View3D, Single
    {"UiEndlessView", "maincity/UiEndlessView.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UiGoldPower", "maincity/UiGoldPower.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIMailView", "maincity/UIMailView.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIStreetView", "street/UIStreetView.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIBattleBoxShoot", "battle/boxShoot/UIBattleBoxShoot.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UiChrHp2D", "missionUI/UiChrHpBar2D.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UiMissionBuff", "missionUI/UiMissionBuff.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UiReloadBtn", "missionUI/UiReloadBtn.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UiGunList", "missionUI/UiGunList.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UiSkillBtn", "missionUI/UiSkillBtn.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIHeadHitDie", "missionUI/UiHeadHitDead.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIReloadAni", "missionUI/UiReloadAni.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIHeadBuffIcon", "missionUI/UiHeadBuffIcon.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIEagleEyeBtn", "missionUI/UIEagleEyeBtn.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UIMonsterInfoBtn", "missionUI/UIMonsterInfoBtn.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    {"UILuckyAd", "battle/luckyStory/UILuckyAd.prefab", XUI_Layer::View3D, XUI_LoadType::Single},
    // View3D, Multi
    {"UIPlayerInfoView", "maincity/UiPlayerInfoView.prefab", XUI_Layer::View3D, XUI_LoadType::Multi},
    {"UI7DayView", "7day/UI7Day.prefab", XUI_Layer::View3D, XUI_LoadType::Multi},
    {"UIMainBoxPreview", "maincity/UIMainBoxPreview.prefab", XUI_Layer::View3D, XUI_LoadType::Multi},
    {"UIPVPScoreNum", "battle/pvp/UiPVPScoreNumber.prefab", XUI_Layer::View3D, XUI_LoadType::Multi},
    {"UIBossHpBar", "missionUI/UIBossHpBar.prefab", XUI_Layer::View3D, XUI_LoadType::Multi},
    // ViewTop, Single
    {"UiHeroInfo", "hero/UiHeroInfo.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiHeroLevelUp", "hero/UiHeroLevelUp.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiHeroAbilityListView", "hero/UiHeroAbilityList.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiHeroSkinView", "hero/UiHeroSkin.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiShopBuy", "shop/UiShopBuy.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiShopSell", "shop/UiShopSell.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UINoForceGuide", "guide/UINoForceGuide.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiSniperSight", "missionUI/UiSniperSight.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiGunStorage", "missionUI/UiGunStorage.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UIRougeLikeBuffPanel", "battle/buffPanel/UIRougeLikeBuffPanel.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UIEndlessBuffPanel", "battle/buffPanel/UIEndlessBuffPanel.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UIRougeLikeBuffGeted", "battle/buffPanel/UIRougeLikeBuffGeted.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UILuckyBuffGeted", "battle/buffPanel/UIRougeLikeBuffGeted.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UiMissionBuffTips", "missionUI/UiMissionBuffTips.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UITryWeapon", "battle/luckyStory/UITryWeapon.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UITrySkill", "battle/luckyStory/UITrySkill.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UILuckyAngel", "battle/luckyStory/UILuckyAngel.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UILuckyDevil", "battle/luckyStory/UILuckyDevil.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UILuckyZhuanPan", "battle/luckyStory/UILuckyZhuanPan.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UILuckyEvent", "battle/luckyStory/UILuckyEvent.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    {"UIAdTryWeapon", "battle/luckyStory/UIAdTryWeapon.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single},
    // ViewTop, Multi
    {"UiChangeNick", "maincity/UiChangeNick.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiChangeHead", "maincity/UiChangeHead.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiEndlessRule", "maincity/UiEndlessRule.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIPVPBoxInfo", "maincity/UIBoxInfoPanel.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIStreetBoxPreview", "Street/UIStreetBoxPreview.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIFeedbackView", "maincity/UIFeedbackView.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIHeroReward", "hero/UIHeroReward.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiShopHelp_1", "shop/UiShopHelp_1.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiShopHelp_2", "shop/UiShopHelp_2.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiShopHelp_3", "shop/UiShopHelp_3.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiBoxHelp", "shop/UiBoxHelp.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiShopWindow", "shop/UiShopWindow.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiTimingBox", "timingbox/UiTimingBox.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiSeasonView", "season/UiSeasonView.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiSeasonReward", "season/UiSeasonReward.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiSeasonTask", "season/UiSeasonTask.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiSeasonRank", "season/UiSeasonRank.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiSeasonHelp", "season/UiSeasonHelp.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiSeasonTaskItem", "season/UiSeasonTaskItem.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiSeasonRewardIcon", "season/UiSeasonRewardIcon.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIRankRewardList", "rank/UiRankRewardList.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiGunSkinView", "equip/UiGunSkinView.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiGunSkinReward", "equip/UiGunSkinReward.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UiGunReward", "equip/UiGunReward.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIPVPBuffPanel", "battle/pvp/UIPVPBuffPanel.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIMissionEnd", "battle/missionEnd/UIMissionEnd.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIMissionEndLink", "battle/missionEnd/UiMissionEndLink.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIEndlessEnd", "battle/missionEnd/UIEndlessEnd.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIHurtImage", "battle/UiHurtImage.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIMainCityEvent", "battle/luckyStory/UIMainCityEvent.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    {"UIMissionWin", "battle/missionEnd/UIMissionWin.prefab", XUI_Layer::ViewTop, XUI_LoadType::Multi},
    // Tips, Single
    {"UiFullScreenMask", "loading/UiFullScreenMask.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UICommentView", "comment/UICommentView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiItemInfo", "item/UiItemInfo.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiItemDrop", "item/UiItemDrop.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiItemNotEnough", "item/UiItemNotEnough.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIPVPEnd", "battle/pvp/UIPVPEnd.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIPVPInvite", "battle/pvp/UIPVPInvite.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIPVPRule", "battle/pvp/UIPVPRule.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIBoxShootEnd", "battle/missionEnd/UIBoxShootEnd.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiPanelTips", "common/UiPanelTips.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIDialog", "common/UIDialog.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIGameSettingView", "setting/GameSetting.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiMissionDead", "missionUI/UiMissionDeadView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIPVPDeadView", "battle/pvp/UiPvPDeadView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIMonsterInfoView", "missionUI/UIMonsterInfoView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UIBattleTips", "missionUI/UiBattleTips.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UISkillAnimation", "missionUI/UISkillAnimation.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiMainCityDebug", "debug/UiMainCityDebug.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiSkillTestView", "debug/MissionDebugView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiGunTestView", "debug/MissionDebugView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiBuffTestView", "debug/MissionDebugView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiWaveTestView", "debug/MissionDebugView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiMonsterTestView", "debug/MonsterDebugView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiFpsMemory", "debug/FpsMemory.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiMissionDebugBtns", "debug/UiMissionDebugBtns.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiDebugAdView", "debug/UiDebugAdView.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    {"UiDebugRecharge", "debug/UiDebugRecharge.prefab", XUI_Layer::Tips, XUI_LoadType::Single},
    // Tips, Multi
    {"UIEndlessRewardView", "maincity/UIEndlessRewardView.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UIPVPBoxSimpleInfo", "maincity/UIBoxSimpleInfoPanel.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UIRankChangedView", "maincity/UIRankChangedView.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UILevelChangedView", "hero/UILevelChangedView.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiRewardView", "item/UiRewardView.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UIBeforeFight", "street/UIBeforeFight.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiSeasonTaskFinishTips", "season/UiSeasonTaskFinishTips.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiSeasonRewardGet", "season/UiSeasonRewardGet.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiSeasonRankGet", "season/UiSeasonRankGet.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiGunLevelUp", "equip/UiGunLevelUp.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiGunLevelUpDialog", "equip/UiGunLevelUpDialog.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UISelect", "common/UISelect.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiNumberTips", "common/UiNumberTips.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UIFirstGameGuide", "guide/UIFirstGameGuide.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UITouchTips", "guide/UITouchTips.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UIOperateGuide", "guide/UIOperateGuide.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UINoviceTeaching", "guide/UINoviceTeaching.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UIStreetMapBossGuide", "guide/UIStreetMapBossGuide.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    {"UiBeHitArrow", "missionUI/UiBehitArrow.prefab", XUI_Layer::Tips, XUI_LoadType::Multi},
    // Guide, Single
    {"UIGuide", "guide/UIGuide.prefab", XUI_Layer::Guide, XUI_LoadType::Single},
    // Loding, Single
    {"UIAdLoading", "loading/UIAdLoading.prefab", XUI_Layer::Loding, XUI_LoadType::Single},
    {"UIDialogTop", "common/UIDialog.prefab", XUI_Layer::Loding, XUI_LoadType::Single},
    // Loding, Multi
    {"UiMissionLoadingView", "loading/missionLoadingView.prefab", XUI_Layer::Loding, XUI_LoadType::Multi},
};

}  // namespace

// Copies the table into the manager's registry without loading a template or touching a view
// class. It has to run before the first show, since GetUiInfo answers only from that registry.
// Running it again changes nothing, because R skips names it already holds; for the same reason a
// class registered earlier with other values keeps those, and its row here has no effect.
void XUI_List::RegisterUI() {
    HOTFIX_STATIC(XUI_List, RegisterUI);
    for (const Row& row : kRows) {
        // The type is passed as null, so XUIInfo::ResolveType looks the class up by name when one
        // is needed, and a row may name a class that does not exist yet. Root is wrapped in
        // std::string because both parts are const char*, which + cannot join. For UiHeroView the
        // stored path becomes "ui/prefabsx/hero/UiHeroView.prefab".
        XUI_Manager::R(row.typeName, nullptr, std::string(Root) + row.viewPath, row.layer, row.loadType);
    }
}

// Builds the list anew at each call: first the table rows that pass the folder test, then the
// widgets. The order is that of first appearance, so the result begins with
// "ui/prefabsx/missionUI/UiHurtNumberScreen.prefab", the first row that passes, and ends with the
// HeadCurePoint template. Nothing is loaded here; the caller gets paths only. A new view under
// "battle/" or "missionUI/" joins by itself, while one in another folder needs a change to the
// test below.
std::vector<std::string> XUI_List::FightTemplates() {
    HOTFIX_STATIC(XUI_List, FightTemplates);
    // Expects a path as the table has it, without Root; with Root in front no prefix would match
    // and only the widgets would remain. The slash at the end of each prefix is part of the test:
    // "battle/" does not match "battle3DUI/", whose templates come in through the widget list
    // instead. The dialog is compared as a whole path, so "common/UISelect.prefab" and the rest of
    // that folder stay out.
    const auto inFight = [](std::string_view path) {
        // Has to come before the wider test, because these folders also begin with "battle/":
        // "battle/pvp/UIPVPEnd.prefab" would pass there. The test looks at the folder and not at
        // the class name, so "battle/missionEnd/UIBoxShootEnd.prefab" is kept although its name
        // speaks of box shooting.
        if (path.starts_with("battle/pvp/") || path.starts_with("battle/boxShoot/")) return false;
        return path.starts_with("battle/") || path.starts_with("missionUI/") || path == "common/UIDialog.prefab";
    };
    // A vector and not a set, because the order of the list is part of the result and a set would
    // sort the paths.
    std::vector<std::string> paths;
    // Appends a path unless it is there already, which is needed since several classes can share a
    // template. UIRougeLikeBuffGeted and UILuckyBuffGeted both bring
    // "battle/buffPanel/UIRougeLikeBuffGeted.prefab", and UIDialog and UIDialogTop both bring the
    // dialog; each path goes in at its first row and the second is dropped. The search is linear,
    // which is cheap for a list this short. Paths differing only in case count as different.
    const auto add = [&paths](std::string path) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    };
    // The test gets the bare path and the list gets the full one. The full form equals the
    // ViewPath that RegisterUI stores, so a template read ahead under this path is the one a later
    // show asks for.
    for (const Row& row : kRows)
        if (inFight(row.viewPath)) add(std::string(Root) + row.viewPath);
    // These constants already begin with "ui/prefabsx/", so they go in without Root and without
    // the folder test. They are not in the table, as the manager does not show them as views, and
    // so have to be named one by one: a widget constant added to the header is not picked up until
    // it is added here. "missionUI/UiChrHpBar.prefab" is a different template from
    // "missionUI/UiChrHpBar2D.prefab" of the table, so both are in the result.
    for (const char* widget : {MonsterSkull, MonsterHudPath, MonsterHudIconPath, MonsterHudAimPath, HurtNumPath,
                               HurtNumScore, SceneObjHudPath, MainCharHud, HeadCurePoint})
        add(widget);
    return paths;
}
