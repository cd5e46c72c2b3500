// From the main city into a street mission through the screens, as a player's fingers go:
// headless on the bundled content with the local game server answering, every tap a touch
// injected at the widget's screen position. The StreetMap button, street 1, the selected
// mission item and Start; a consumable picked on the loadout and Fight; the mission scene
// loads. Then every street-1 mission passed and the return: street 1 finished with its
// income, street 2 opened by the map's first-open animation, whose boss panel leads to
// street 2's list through the reward queue.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/script/HotfixSlots.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/FirstScene.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/UpdateDialog.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/hero/ConsumeData.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/Platform.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UIStreetMissionItem.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiConsumeIcon.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UiRewardView.h"

namespace {

constexpr int32_t Consumable = 60003;

// The entries the scene loader was handed, then its own body.
struct Entry {
    int32_t streetId, streetMissionId, missionId;
    std::vector<ConsumeData> consumes;
};
std::vector<Entry> entries;

class StreetMissionToFight : public HeadlessCity {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrepareData("street-fight-device"));
        // A phone held upright.
        engine::DisplayFacts& display = engine::Platform::StandIns().display.facts;
        display.width = 1080;
        display.height = 1920;
        display.safeArea = {0, 0, 1080, 1920};
        display.resolution = {1080, 1920, 60};
        UiRewardView::ResetForTesting();
        entries.clear();
        ASSERT_TRUE(hp::InstallPatch(
            "SceneLoader.EnterMission",
            [](hp::Call& call) {
                const std::vector<ConsumeData>* c = call.Arg<const std::vector<ConsumeData>*>(3);
                entries.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2),
                                   c ? *c : std::vector<ConsumeData>{}});
                call.Body();
            },
            nullptr));
        Start();
    }
    void TearDown() override {
        hp::InstallPatch("SceneLoader.EnterMission", nullptr);
        HeadlessCity::TearDown();
    }

    static UIStreetView* OpenList() {
        UIStreetView* v = XUI_Manager::GetInstance<UIStreetView>();
        return v && v->GetGameObject()->ActiveSelf() && v->InOpen && !v->Animating() ? v : nullptr;
    }
    static bool On(const engine::GameObject* go) { return go && go->ActiveSelf(); }
};

TEST_F(StreetMissionToFight, TapsFromTheCityIntoStreetOnesMissionThenItsPassOpensStreetTwo) {
    ASSERT_TRUE(RunUntil(InCity));
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    ItemMgr::AddItem(Consumable, 2, "test");
    // A new profile's hero id has no row in the bundled heroes: street 1's hero fights.
    PlayerDataMgr::Data()->RoleId = TableMgr::GetDeploy<StreetListDeploy>(1)->heroId;
    RunFor(1.5f);  // the city settles (and the scene loader's one entry a second)
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    ASSERT_TRUE(city && city->BtnStreetMap);

    // The StreetMap button: a new game's map, street 1 the only one to tap.
    Tap(city->BtnStreetMap->Btn.Get());
    ASSERT_TRUE(RunUntil([&] { return city->CurTabIdx() == 0; }, 120));
    UIStreetMapView* map = UIStreetMapView::Loaded();
    ASSERT_TRUE(map && map->Bind() && map->Bind()->streets.size() == 3u);
    const std::vector<engine::Ref<StreetItem>>& streets = map->Bind()->streets;
    for (size_t i = 0; i < streets.size(); ++i) {
        const StreetItem* s = streets[i].Get();
        EXPECT_EQ(On(s->Lock->GetGameObject()), i > 0) << i;
        EXPECT_EQ(On(s->CurrentRoot.Get()), i == 0) << i;
        EXPECT_FALSE(On(s->FinishRoot.Get())) << i;
        EXPECT_EQ(s->streetBtn->Interactable(), i == 0) << i;
    }
    EXPECT_EQ(streets[0]->CurrentProgressTxt->GetText(), "0%");

    // Street 1: its list, mission 1 the one to play; its first-time talk tapped through.
    Tap(streets[0]->streetBtn.Get());
    ASSERT_TRUE(RunUntil([] { return OpenList() != nullptr; }, 300));
    UIStreetView* list = OpenList();
    EXPECT_EQ(list->StreetId(), 1);
    ASSERT_TRUE(list->SelectedItem());
    EXPECT_EQ(list->SelectedItem()->StreetMissionId, 1);
    for (int i = 0; i < 6 && RunUntil([&] { return On(list->Bind()->TalkTrans->GetGameObject()); }, 60); ++i) {
        RunFor(0.6f);
        Tap(list->Bind()->TalkBtn.Get());
        RunFor(0.1f);
    }
    ASSERT_TRUE(RunUntil([&] { return !On(list->Bind()->TalkTrans->GetGameObject()); }, 120));

    // The selected item, then Start: the loadout for street 1, mission 1.
    UIStreetMissionItem* item = list->SelectedItem();
    Tap(item->Btn.Get());
    EXPECT_EQ(list->SelectedItem(), item);
    Tap(list->Bind()->EnterMissionBtn.Get());
    ASSERT_TRUE(RunUntil([] { return Loadout() && Loadout()->InOpen; }, 120));
    UIBeforeFight* loadout = Loadout();

    // A consumable picked, then Fight.
    UiConsumeIcon* pick = nullptr;
    for (const engine::Ref<UiConsumeIcon>& c : loadout->Consumes())
        if (c && c->Data.ItemId == Consumable) pick = c.Get();
    ASSERT_TRUE(pick && pick->Bind());
    EXPECT_EQ(pick->Data.ItemCount, 2);
    Tap(pick->Bind()->Btn.Get());
    EXPECT_TRUE(pick->BSelect());
    Tap(loadout->Bind()->Fight.Get());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].streetId, 1);
    EXPECT_EQ(entries[0].streetMissionId, 1);
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(1);
    ASSERT_TRUE(row && row->missions.size() == 1u);
    EXPECT_EQ(entries[0].missionId, row->missions[0][0]) << "the only weighted row";
    ASSERT_EQ(entries[0].consumes.size(), 1u);
    EXPECT_EQ(entries[0].consumes[0].ItemId, Consumable);
    EXPECT_EQ(entries[0].consumes[0].ItemCount, 1);
    EXPECT_EQ(ItemMgr::GetItemCount(Consumable), 1);
    EXPECT_EQ(StreetDataMgr::GetBeforeFightSelect(), std::vector<int32_t>{Consumable});
    ASSERT_TRUE(RunUntil([] { return Mission::ActiveMission() && Mission::InitFinish; }, 900))
        << "the mission scene never loaded";
    EXPECT_EQ(MissionDataMgr::Data().LastMissionId, entries[0].missionId);

    // The scripted return with every street-1 mission passed.
    for (const StreetMissionDeploy* m : *StreetDataMgr::GetStreetList(1))
        PlayerDataMgr::GetMissionSaveData(m->MissionDataIndex)->BattleCount = 1;
    GamePlayer::EnterMainCity(nullptr);
    MissionDataMgr::ClearMissionData();
    StreetDataMgr::CheckStreetPass();
    ASSERT_TRUE(RunUntil(InCity));
    ASSERT_TRUE(RunUntil([] { return UiRewardView::IsOpen(); }, 600));
    ASSERT_TRUE(UiRewardView::Close());
    city = XUI_Manager::GetInstance<UiMainCityView>();
    ASSERT_TRUE(RunUntil([&] { return city->CurTabIdx() == 0; }, 300));
    map = UIStreetMapView::Loaded();
    ASSERT_TRUE(map && map->Bind());
    EXPECT_TRUE(UIStreetMapView::GetAnimIsPlaying());

    // The first-open animation ends on the boss panel; street 1 finished, with its income.
    UIStreetMapViewBind* b = map->Bind();
    ASSERT_TRUE(RunUntil([&] { return On(b->BossPanel->GetGameObject()) && b->BossBtn->isEnable(); }, 600));
    const StreetItem* s1 = b->streets[0].Get();
    const StreetItem* s2 = b->streets[1].Get();
    EXPECT_TRUE(On(s1->FinishRoot.Get()));
    EXPECT_FALSE(On(s1->CurrentRoot.Get()));
    EXPECT_EQ(s1->CurrentProgressTxt->GetText(), "100%");
    EXPECT_EQ(s1->MoneyText->GetText(), std::to_string(StreetDataMgr::GetStreetRewardMoneyCount(1).second));
    EXPECT_TRUE(s1->Passed());
    EXPECT_FALSE(On(s2->Lock->GetGameObject()));
    EXPECT_TRUE(On(s2->CurrentRoot.Get()));
    EXPECT_TRUE(s2->streetBtn->Interactable());

    // Mission 3 has been played now, so the seven-day sign-in opened with the city; it lies
    // over the map and is closed first, as a player would.
    const std::vector<UI7DayView*> signs = engine::GameObject::FindObjectsOfType<UI7DayView>(false);
    ASSERT_EQ(signs.size(), 1u);
    ASSERT_TRUE(signs[0]->Bind());
    const engine::Ref<UI7DayView> sign(signs[0]);
    Tap(sign->Bind()->CloseBtn.Get());
    ASSERT_TRUE(RunUntil([sign] { return !sign.Get() || !On(sign->GetGameObject()); }, 300));
    // The boss panel's button: street 2's list through the reward queue.
    Tap(b->BossBtn.Get());
    ASSERT_TRUE(RunUntil([] { return OpenList() != nullptr; }, 300));
    list = OpenList();
    EXPECT_EQ(list->StreetId(), 2);
    bool queued = false;
    for (const AutoRewardMgr::AutoRewardGetData& d : AutoRewardMgr::RewardGetQueue)
        queued = queued || d.Comment == "CloseBossPanel";
    EXPECT_TRUE(queued) << "the list is the queue's showing entry";
}

}  // namespace
