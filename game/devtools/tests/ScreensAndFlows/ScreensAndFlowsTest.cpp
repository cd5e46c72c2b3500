// Every screen of the gun, hero, shop and mode rooms, and the store, ad and battle flows, as
// the game runs them headless on the bundled content: a phone on the controlled clock with
// the engine's stand-ins for the store and the ad network, the local game server answering
// every remote call, and one fixture profile (profile.json beside this file) applied once
// the main city stands.
//   1. Screens: each view opened through its real entry (a tab through the main-city
//      shell, a pop-up through its Show), left to settle, dumped through the engine's UI
//      dump and compared with expected/<name>.txt.
//   2. Store: the shop's store pane buys product 1, verified by the server and granted once.
//   3. Ad: the diamond-ad pane's ad, not ready at first: the overlay, the pause, the retry
//      within 5 s of real time and the reward once.
//   4. Battle: mission 1 on auto-play through the screens, its mission and wave play events
//      in order with their pairs; then the developer mission answering the hot keys B, G, K.
//
// After a deliberate change of a screen, rewrite the expected dumps and review the diff:
//   SCREENS_AND_FLOWS_WRITE=1 build/test/game/devtools/game_devtools_screens_and_flows

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/game/AutoPlayRunner.h"
#include "apps/game/RunnerScreens.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/StandIns.h"
#include "engine/render/DebugDraw.h"
#include "engine/text/File.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDump.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/Loader.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/devtools/DebugMain.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/input/PcOperator.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/ScreenScaleHelper.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/platform/AdMgr.h"
#include "game/platform/AndroidCallBack.h"
#include "game/platform/RechargeData.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/RechargeMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/RankListItemData.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/UIHeroReward.h"
#include "game/ui/herogun/UiGunIconBind.h"
#include "game/ui/herogun/UiGunLevelUpDialog.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiGunSkinView.h"
#include "game/ui/herogun/UiGunView.h"
#include "game/ui/herogun/UiHeroAbilityListView.h"
#include "game/ui/herogun/UiHeroInfo.h"
#include "game/ui/herogun/UiHeroLevelUp.h"
#include "game/ui/herogun/UiHeroSkinView.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/modes/UIBoxShootEnd.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UIEndlessRewardView.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/modes/UIPVPBoxInfo.h"
#include "game/ui/modes/UIPVPBoxItemBind.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/ui/modes/UIPVPInvite.h"
#include "game/ui/modes/UIPVPRule.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UIRankRewardList.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/UiSeasonView.h"
#include "game/ui/shop/UI7DayIconBind.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UIAdLoading.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemInfo.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiShopDiamoadAd.h"
#include "game/ui/shop/UiShopIcon.h"
#include "game/ui/shop/UiShopRecharge.h"
#include "game/ui/shop/UiShopView.h"
#include "game/ui/shop/UiShopWindow.h"
#include "game/ui/shop/UiTimingBox.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

using Json = nlohmann::json;

const std::string kHere = "game/devtools/tests/ScreensAndFlows/";
// The bundled developer mission (scene type 2).
constexpr int32_t kDeveloperMission = 9001;

// Noon of a server day, far from midnight so that no day turns during the run.
constexpr int64_t kNow = 1800000000 - 1800000000 % 86400 + 4 * 3600;

void FixClock(int64_t unixSeconds) {
    engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
    engine::WallClock::SetFixedUtc(engine::DateTime(TimeUtility::Ticks1970 + unixSeconds * TimeUtility::TicksPerSecond,
                                                    engine::DateTimeKind::Utc));
}

std::vector<int32_t> granted;
void OnGranted(const EventArg& arg) {
    if (const int32_t* id = std::any_cast<int32_t>(&arg)) granted.push_back(*id);
}

class ScreensAndFlows : public HeadlessCity {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrepareData("screens-and-flows-device"));
        FixClock(kNow);
        engine::PlatformStandIns& standIns = engine::Platform::StandIns();
        standIns.info.facts.kind = engine::PlatformKind::Phone;
        // The network has no ad to give until a scenario says otherwise.
        standIns.ads.script.load = engine::FakeAnswer::Fail;
        // The phone held upright from the start, as a player holds it.
        runner::HoldPhoneUpright();
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        UiRewardView::ResetForTesting();
        granted.clear();
        GameEventCenter::AddListener("OnRechargeSuccess", EventListener(&OnGranted));
        Start();
        for (RechargeDeploy* row : TableMgr::GetTable<RechargeDeploy>())
            standIns.activity.products.push_back(engine::StoreProduct{.productId = row->sdkName, .title = row->Title});
        AndroidCallBack::Instance();
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("OnRechargeSuccess");
        SDKUtils::OnInvoke = nullptr;
        Net::SetResponder(nullptr);
        LogMgr::RecordForTesting = false;
        HeadlessCity::TearDown();
        SeasonDataMgr::ResetForTesting();
        RechargeMgr::ResetForTesting();
        engine::MainThreadQueue::Clear();
        engine::WallClock::Reset();
        engine::Platform::Reset();
        ::Platform::Reset();
    }

    // A frame with the ad network's answers delivered, as the phone's SDK thread would.
    void Frame() {
        engine::Platform::StandIns().ads.Flush();
        HeadlessCity::Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    void RunFor(float seconds) {
        const float end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < end) Frame();
    }

    // The main city up, the server reachable and the fixture profile applied.
    void EnterCityWithProfile() {
        ASSERT_TRUE(RunUntil(InCity));
        HttpConfig::Instance()->SetServerList({"http://local-game-server"});
        ASSERT_TRUE(RunUntil([] { return TimeUtility::ServerTimeStamp() >= kNow; }, 300)) << "the server time synced";
        ASSERT_TRUE(RunUntil([] { return SeasonDataMgr::SeasonInited; }, 300));
        ASSERT_NO_FATAL_FAILURE(ApplyProfile());
        RunFor(0.5f);
    }
    void ApplyProfile() {
        engine::IoResult<std::string> text = engine::File::ReadAllText(kHere + "profile.json");
        ASSERT_TRUE(text) << "the fixture profile";
        const Json p = Json::parse(text.value);
        PlayerDataMgr::SetGold(p["gold"].get<int64_t>());
        PlayerDataMgr::SetMoney(p["diamonds"].get<int64_t>());
        for (const Json& item : p["items"])
            ASSERT_GT(ItemMgr::AddItem(item["id"].get<int32_t>(), item["count"].get<int64_t>(), "fixture").ItemId, 0)
                << item.dump();
        for (const Json& gun : p["guns"])
            ASSERT_TRUE(EquipDataMgr::AutoGenEquipInBag(gun["id"].get<int32_t>(), gun["level"].get<int32_t>()))
                << gun.dump();
        for (const Json& hero : p["heroes"]) HeroDataMgr::UnlockHero(hero.get<int32_t>());
        const int32_t now = TimeUtility::ServerTimeStamp();
        std::vector<PVPBoxData>& boxes = PVPMgr::PVPData().rewardBoxesList;
        boxes.clear();
        for (const Json& box : p["pvpBoxes"]) {
            const int32_t id = box["box"].get<int32_t>();
            boxes.push_back(
                PVPBoxData{id, id, box.contains("startedAgo") ? now - box["startedAgo"].get<int32_t>() : -1, {}});
        }
        const Json& season = p["season"];
        ASSERT_TRUE(SeasonDataMgr::AddSeasonScore(season["id"].get<int32_t>(), season["score"].get<int32_t>(), 0, 0));
        RechargeData* record = RechargeDataMgr::Data();
        ASSERT_TRUE(record);
        *record = RechargeData::FromJson(p["recharge"]);
        record->RegTime = now;
        record->TimingBox.push_back(
            TimingBoxData{p["timingBox"]["id"].get<int32_t>(), now + p["timingBox"]["endsIn"].get<int32_t>()});
    }

    template <class T>
    static T* Newest() {
        std::vector<T*> all = engine::GameObject::FindObjectsOfType<T>(false);
        return all.empty() ? nullptr : all.back();
    }

    // The view's dump against its expected file (or written, with SCREENS_AND_FLOWS_WRITE).
    static void ExpectScreen(const std::string& name, const engine::Component* view) {
        ASSERT_TRUE(view) << name;
        engine::Log::Info("screens-and-flows: screen " + name);
        // A selected gun icon bobs for as long as it is selected: its phase follows the frames
        // the loads took, so the dump takes it at rest.
        for (UiGunIconBind* icon : engine::GameObject::FindObjectsOfType<UiGunIconBind>(false)) {
            icon->KillTween();
            if (engine::RectTransform* root = icon->AniRoot.Get()) root->SetAnchoredPosition({0.0f, 0.0f});
        }
        const std::string dump = engine::UiDump::Dump(view->GetTransform());
        ASSERT_FALSE(dump.empty()) << name;
        const std::string path = kHere + "expected/" + name + ".txt";
        if (std::getenv("SCREENS_AND_FLOWS_WRITE")) {
            ASSERT_TRUE(engine::File::WriteAllText(path, dump)) << path;
            return;
        }
        engine::IoResult<std::string> expected = engine::File::ReadAllText(path);
        ASSERT_TRUE(expected) << "no expected dump " << path << "; this run's:\n" << dump;
        EXPECT_EQ(dump, expected.value) << name;
    }

    // A main-city tab through its bottom button: switched on and settled, then dumped.
    template <class T>
    void Tab(const std::string& name, UiBottomBtnBind* button) {
        ASSERT_TRUE(button) << name;
        button->OnBtnClick();
        T* tab = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (tab = XUI_Manager::GetInstance<T>()) && tab->InSwitchOn; }, 300)) << name;
        RunFor(1.5f);
        ExpectScreen(name, tab);
    }
    // A pop-up through its own Show: loaded and settled, dumped, then closed.
    template <class T>
    void Popup(const std::string& name, const std::function<void()>& show, float settle = 1.5f) {
        T* before = Newest<T>();
        show();
        T* view = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                view = Newest<T>();
                return view && view != before && static_cast<XUI_Instance*>(view)->InOpen();
            },
            300))
            << name;
        RunFor(settle);
        ExpectScreen(name, view);
        XUI_Manager::Close(view, nullptr);
        RunFor(0.5f);
    }

    // The shop tab through the shell, its panes built.
    void OpenShop(UiShopView*& shop) {
        UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
        ASSERT_TRUE(city && city->BtnShop);
        city->BtnShop->OnBtnClick();
        ASSERT_TRUE(RunUntil([&] { return (shop = XUI_Manager::GetInstance<UiShopView>()) && shop->InSwitchOn; }, 300));
        RunFor(1.0f);
    }
    static std::string Field(const Net::FormParams& fields, const std::string& name) {
        for (const auto& [key, value] : fields)
            if (key == name) return value;
        return "";
    }
    static std::vector<std::vector<std::string>> Lines(const std::string& name) {
        std::vector<std::vector<std::string>> out;
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == name) out.push_back(e.pairs);
        return out;
    }
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }
    static void CloseRewardViews() {
        for (int i = 0; i < 5 && UiRewardView::IsOpen(); ++i) UiRewardView::Close();
    }

    RewardViewCalls rewardGrids;  // the reward grids opened

    void Screens();
    void Store();
    void Ad();
    void Battle();
    void DeveloperMission();
};

// 1. Every screen, through its real entry, against its expected dump.
void ScreensAndFlows::Screens() {
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    ASSERT_TRUE(city);

    // The Fight page the city opens on, and the sign-in tapped open from its icon there,
    // beside the timed-box button.
    UiFightView* fight = XUI_Manager::GetInstance<UiFightView>();
    ASSERT_TRUE(fight && fight->InSwitchOn) << "the city opens on the Fight page";
    ExpectScreen("fight-tab", fight);
    UI7DayIconBind* signIcon = fight->GetGameObject()->GetComponentInChildren<UI7DayIconBind>();
    ASSERT_TRUE(signIcon && signIcon->Btn) << "the sign-in icon on the Fight page";
    ASSERT_TRUE(signIcon->GetGameObject()->ActiveInHierarchy()) << "the sign-in is unlocked";
    ASSERT_NO_FATAL_FAILURE(Popup<UI7DayView>("sign-in", [signIcon] { signIcon->Btn->onClick.Invoke(); }));

    // The tabs, through the shell.
    ASSERT_NO_FATAL_FAILURE(Tab<UiGunView>("gun-tab", city->BtnEquip.Get()));
    ASSERT_NO_FATAL_FAILURE(Tab<UiHeroView>("hero-tab", city->BtnHero.Get()));
    ASSERT_NO_FATAL_FAILURE(Tab<UiShopView>("shop-tab", city->BtnShop.Get()));

    // The gun and hero pop-ups.
    std::shared_ptr<SlotInfo> rifle = EquipDataMgr::GetEquipByItemId(10002);
    ASSERT_TRUE(rifle);
    ASSERT_NO_FATAL_FAILURE(Popup<UiGunSkinView>("gun-skins", [&] { UiGunSkinView::Show(rifle); }));
    ASSERT_NO_FATAL_FAILURE(
        Popup<UiGunLevelUpDialog>("gun-level-up", [&] { UiGunLevelUpDialog::Show(rifle, nullptr); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UiGunReward>(
        "gun-reward", [&] { UiGunReward::Show(EquipIconData(10002, 0, rifle), nullptr); }, 3.0f));
    ASSERT_NO_FATAL_FAILURE(Popup<UiHeroInfo>("hero-info", [] { UiHeroInfo::Show(1002); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UiHeroSkinView>("hero-skins", [] { UiHeroSkinView::Show(1, nullptr); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UiHeroLevelUp>("hero-level-up", [] { UiHeroLevelUp::Show(1, nullptr); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UiHeroAbilityListView>("hero-abilities", [] { UiHeroAbilityListView::Show(1); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UIHeroReward>(
        "hero-reward", [] { UIHeroReward::Show(1002, 10001, nullptr); }, 3.0f));

    // The item pop-ups and the reward view.
    ASSERT_NO_FATAL_FAILURE(Popup<UiItemInfo>("item-info", [] { UiItemInfo::Show(20001); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UiItemNotEnough>("item-not-enough", [] { UiItemNotEnough::Show(1, 100, 5000); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UiItemDrop>("item-drop", [] { UiItemDrop::Show(20003, nullptr); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UiRewardView>(
        "reward-view",
        [] {
            UiRewardView::Show({{2, 60, nullptr, false}, {1, 1000, nullptr, false}}, false, nullptr);
        },
        3.0f));

    // The shop's windows, the sign-in and the timed box.
    ASSERT_NO_FATAL_FAILURE(
        Popup<UiShopWindow>("shop-window-diamond", [] { UiShopWindow::Show(UiShopWindow::EShopId::Diamond); }));
    ASSERT_FALSE(RechargeDataMgr::Data()->TimingBox.empty());
    const TimingBoxData box = RechargeDataMgr::Data()->TimingBox[0];
    ASSERT_NO_FATAL_FAILURE(Popup<UiTimingBox>("timed-box", [box] { UiTimingBox::Show(box, false, nullptr); }));

    // The season window and its pages, through its tabs.
    UiSeasonView::Show(1);
    UiSeasonView* season = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (season = Newest<UiSeasonView>()) && season->curOpenTab.Get(); }, 600));
    RunFor(1.5f);
    ExpectScreen("season-window", season);
    for (size_t i = 0; i < season->tabList.size(); ++i) {
        XUI_Instance* page = season->curOpenTab.Get();
        season->tabList[i]->Btn->onClick.Invoke();
        ASSERT_TRUE(RunUntil([&] { return season->curOpenTab.Get() && season->curTabIndex == int32_t(i); }, 300))
            << "season tab " << i;
        (void)page;
        RunFor(1.5f);
        ExpectScreen("season-page-" + std::to_string(i), season->curOpenTab.Get());
    }
    XUI_Manager::Close(season, nullptr);
    RunFor(0.5f);

    // The rank lists.
    ASSERT_NO_FATAL_FAILURE(Popup<UIRankRewardList>("rank-rewards", [] {
        UIRankRewardList::Show({{1, 1, {{2, 200, nullptr, false}}}, {2, 10, {{2, 50, nullptr, false}}}});
    }));
    ASSERT_NO_FATAL_FAILURE(
        Popup<UIRankChangedView>("rank-changed", [] { UIRankChangedView::Show("锦标赛", 3, nullptr); }));

    // The versus boxes on their row, a box's pop-up, the rules, the invitation and the result.
    engine::GameObject* rowObject = ResourcesDatabase::Instantiate(
        ResourcesDatabase::LoadImmediately("ui/prefabsx/maincity/UIPVPBoxRow.prefab"));
    ASSERT_TRUE(rowObject);
    rowObject->GetTransform()->SetParent(XUI_Manager::GetCanvas(XUI_Layer::Main), false);
    UIPVPBoxBind* row = rowObject->GetComponent<UIPVPBoxBind>();
    ASSERT_TRUE(RunUntil([&] { return row->BoxBinds().size() == 2; }, 30));
    RunFor(1.0f);
    ExpectScreen("pvp-boxes", row);
    ASSERT_NO_FATAL_FAILURE(
        Popup<UIPVPBoxInfo>("pvp-box-info", [&] { row->BoxBinds()[0]->boxButton->onClick.Invoke(); }));
    engine::GameObject::Destroy(rowObject);
    ASSERT_NO_FATAL_FAILURE(Popup<UIPVPRule>("pvp-rules", [] { UIPVPRule::Show(); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UIPVPInvite>("pvp-invite", [] { UIPVPInvite::Show(2001, nullptr); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UIPVPEnd>(
        "pvp-end",
        [] {
            UIPVPEnd::Show(30, {{2, 20, nullptr, false}});
        },
        4.0f));

    // The endless entry, its end screen and day reward, and the box-shoot end.
    std::optional<bool> refreshed;
    EndlessMgr::Refresh([&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(RunUntil([&] { return refreshed.has_value(); }, 300));
    ASSERT_NO_FATAL_FAILURE(Popup<UiEndlessView>("endless", [] { UiEndlessView::Show(nullptr); }));
    ASSERT_NO_FATAL_FAILURE(Popup<UIEndlessEnd>(
        "endless-end",
        [] {
            UIEndlessEnd::Show(6, true, "1:23\n4\n5\n6", {{1, 300, nullptr, false}}, nullptr);
        },
        4.0f));
    ASSERT_NO_FATAL_FAILURE(Popup<UIEndlessRewardView>("endless-day-reward", [] {
        UIEndlessRewardView::Show(RankListItemData{"screens", 1, 900, 2, 0}, {{2, 50, nullptr, false}}, nullptr);
    }));
    BoxShootModeMgr::Score = 250;
    ASSERT_NO_FATAL_FAILURE(Popup<UIBoxShootEnd>(
        "box-shoot-end",
        [] {
            UIBoxShootEnd::Show(false, {{32, 3, nullptr, false}}, nullptr);
        },
        6.0f));
}

// 2. Store product 1 bought from the shop's store pane.
void ScreensAndFlows::Store() {
    // The server's answers, the purchase's recorded on the way back.
    std::vector<std::string> purchaseAnswers;
    Net::SetResponder(
        [&](const std::string& command, const std::optional<Net::FormParams>& params, Net::Callback callback) {
            const LocalGameServer::Answer answer = server.Call(command, params ? *params : Net::FormParams{});
            if (command == "purchase") purchaseAnswers.push_back(answer.text);
            if (callback) callback(answer.ok, answer.text);
        });
    UiShopView* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(shop));
    auto* store = static_cast<UiShopRecharge*>(shop->Pane(4));
    ASSERT_TRUE(store);
    ASSERT_FALSE(store->Icons().empty());
    ASSERT_EQ(store->Icons()[0]->Bind()->Data()->RechargeId, 1);
    const int64_t diamonds = PlayerDataMgr::Money();
    rewardGrids.shown.clear();

    store->Icons()[0]->Bind()->Btn->onClick.Invoke();
    ASSERT_TRUE(RunUntil([] { return !granted.empty(); }, 300));
    RunFor(2.0f);  // nothing more arrives
    ASSERT_EQ(server.Purchases().size(), 1u);
    EXPECT_EQ(Json::parse(Field(server.Purchases()[0], "PurchaseData"))["productId"], "com.game.diamond60");
    EXPECT_EQ(purchaseAnswers, std::vector<std::string>{"[1]"});
    EXPECT_EQ(granted, std::vector<int32_t>{1}) << "OnRechargeSuccess once";
    EXPECT_EQ(PlayerDataMgr::Money() - diamonds, 60) << "granted once";
    EXPECT_EQ(Lines("log_recharge"), (std::vector<std::vector<std::string>>{{"recharge_id", "1", "success", "0"},
                                                                            {"recharge_id", "1", "success", "1"}}));
    ASSERT_TRUE(RunUntil([this] { return !rewardGrids.shown.empty(); }, 300)) << "the reward view";
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    ASSERT_EQ(rewardGrids.shown[0].size(), 1u);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemId, 2);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemCount, 60);
    EXPECT_TRUE(RechargeMgr::KeptReceipts().empty()) << "settled";
}

// 3. The diamond-ad pane's ad, not ready at first.
void ScreensAndFlows::Ad() {
    UiShopView* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(shop));
    auto* pane = static_cast<UiShopDiamoadAd*>(shop->Pane(3));
    ASSERT_TRUE(pane);
    const ShopDiamondAdDeploy* row = TableMgr::GetDeploy<ShopDiamondAdDeploy>(1);
    ASSERT_TRUE(row);
    const std::string full = "(" + std::to_string(row->DayCount) + "/" + std::to_string(row->DayCount) + ")";
    ASSERT_EQ(TextOf(pane->Bind()->TodayBuyCount), full);

    // No ad ready (every load so far failed); from now the network loads one in two thirds
    // of a second.
    engine::FakeAdNetwork& ads = engine::Platform::StandIns().ads;
    ASSERT_FALSE(AdMgr::IsAdValid(EAdType::ShopAdDiamond));
    ads.script.load = engine::FakeAnswer::Succeed;
    ads.script.readyAfterFrames = 20;
    const size_t loadsBefore = ads.Count("Load");
    const size_t showsBefore = ads.Count("Show");
    double showAt = -1.0;
    SDKUtils::OnInvoke = [&](const SDKUtils::Call& call) {
        if (call.prefix == "ShowRewardAd" && showAt < 0) showAt = engine::Time::RealtimeSinceStartup();
    };
    const int64_t diamonds = PlayerDataMgr::Money();
    LogMgr::Events.clear();
    const double askedAt = engine::Time::RealtimeSinceStartup();
    pane->Bind()->BtnAd->onClick.Invoke();
    EXPECT_TRUE(UIAdLoading::isShow) << "the overlay";
    EXPECT_TRUE((GamePause::_stateFrom & EPauseFrom::Ad) == EPauseFrom::Ad) << "the pause";
    EXPECT_EQ(ads.Count("Show"), showsBefore) << "not ready: loaded first";
    EXPECT_GT(ads.Count("Load"), loadsBefore);
    bool sawOverlay = false, sawStoppedGame = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            sawOverlay = sawOverlay || XUI_Manager::GetInstance<UIAdLoading>() != nullptr;
            sawStoppedGame = sawStoppedGame || engine::Time::TimeScale() == 0.0f;
            return PlayerDataMgr::Money() != diamonds;
        },
        600));
    EXPECT_TRUE(sawOverlay);
    EXPECT_TRUE(sawStoppedGame) << "the game stood while the ad loaded";
    ASSERT_GE(showAt, 0.0);
    EXPECT_LE(showAt - askedAt, 5.0) << "the retry came within 5 s of real time";
    RunFor(2.0f);
    SDKUtils::OnInvoke = nullptr;
    EXPECT_EQ(PlayerDataMgr::Money(), diamonds + row->GiveCount) << "the reward once";
    EXPECT_EQ(TextOf(pane->Bind()->TodayBuyCount),
              "(" + std::to_string(row->DayCount - 1) + "/" + std::to_string(row->DayCount) + ")");
    EXPECT_EQ(Lines("log_ad_reward"),
              (std::vector<std::vector<std::string>>{{"adtype", "15", "state", "1", "mission", "0", "wave", "0"},
                                                     {"adtype", "15", "mission", "0", "wave", "0"}}));
    EXPECT_FALSE(UIAdLoading::isShow);
    EXPECT_EQ(GamePause::_stateFrom & EPauseFrom::Ad, EPauseFrom::None);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The pairs' keys of the mission and wave lines, in order.
using Keys = std::vector<std::string>;
const Keys kMissionClick{"type", "room_id", "mission", "diffstr", "gun"};
const Keys kMissionStart{"type",          "room_id",           "hero_id", "mission",  "battle_count",
                         "mission_count", "enter_count",       "gun",     "first_hp", "first_atk",
                         "first_def",     "first_fightnumber", "diffstr", "load"};
const Keys kWaveStart{"room_id", "mission", "wave", "type", "gun_id", "room_id"};
const Keys kWaveEnd{"room_id",
                    "mission",
                    "wave",
                    "type",
                    "room_id",
                    "passed_all",
                    "gun_id",
                    "kill",
                    "shoot",
                    "hit",
                    "head",
                    "fps",
                    "auto_attack",
                    "auto_select",
                    "time",
                    "roll_count",
                    "grenade",
                    "second_gun_id",
                    "second_gun_switch_count",
                    "second_gun_shoot_count",
                    "reload_info",
                    "hero_id"};
const Keys kMissionEnd{"type",
                       "room_id",
                       "mission",
                       "wave",
                       "passed_all",
                       "kill",
                       "shoot",
                       "hit",
                       "head",
                       "auto_attack",
                       "auto_select",
                       "revive_times",
                       "die_times",
                       "battle_count",
                       "mission_count",
                       "enter_count",
                       "gun",
                       "fps",
                       "time",
                       "touch_screen_time",
                       "not_touch_screen_time",
                       "roll_count",
                       "grenade",
                       "second_gun_id",
                       "second_gun_switch_count",
                       "second_gun_shoot_count",
                       "reload_info",
                       "hero_id",
                       "first_hp",
                       "first_atk",
                       "first_def",
                       "first_fightnumber",
                       "diffstr",
                       "pass_hp",
                       "pass_atk",
                       "pass_def",
                       "pass_fightnumber"};

Keys KeysOf(const std::vector<std::string>& pairs) {
    Keys keys;
    for (size_t i = 0; i < pairs.size(); i += 2) keys.push_back(pairs[i]);
    return keys;
}

// 4. Mission 1 on auto-play through the screens, its mission and wave lines; then a
//    developer mission answering the hot keys.
void ScreensAndFlows::Battle() {
    CloseRewardViews();
    XUI_Manager::CloseAllOpenView();
    // The phone held upright, as auto-play taps the screens.
    runner::HoldPhoneUpright();
    XUI_Manager::SetDeltaSize2(ScreenScaleHelper::GetCanvasSize(), 1.0f, 0.0f);
    RunFor(0.5f);
    LogMgr::Events.clear();
    AutoPlayRunner runner(1, nullptr);
    for (int i = 0; i < 40000 && !runner.Done(); ++i) {
        Frame();
        runner.Step();
    }
    ASSERT_TRUE(runner.Done());
    ASSERT_FALSE(runner.Failed());
    ASSERT_EQ(runner.Played(), 1);
    ASSERT_TRUE(RunUntil(InCity, 900));

    std::vector<battlelog::Line> lines;
    for (const LogMgr::Event& e : LogMgr::Events)
        if (e.name == "log_mission" || e.name == "log_wave") lines.push_back({e.name, e.pairs});
    for (const battlelog::Line& l : lines) {
        std::string text = l.name;
        for (const std::string& p : l.pairs) text += " " + p;
        engine::Log::Info("screens-and-flows: " + text);
    }
    // The choice; wave 1's start (the scene flow starts it as the load finishes, before the
    // mission's start line); the start; each wave's end logged as the next one starts; the
    // mission's end, then the closing of its last wave, passed.
    struct Line {
        std::string name;
        const Keys* keys;
        std::string wave;  // empty: no "wave" pair
    };
    const ::MissionDeploy* deploy = TableMgr::GetDeploy<::MissionDeploy>(1);
    ASSERT_TRUE(deploy);
    const int32_t waves = deploy->WaveCount;
    std::vector<Line> expected{
        {"log_mission", &kMissionClick, ""}, {"log_wave", &kWaveStart, "1"}, {"log_mission", &kMissionStart, ""}};
    for (int32_t w = 1; w < waves; ++w) {
        expected.push_back({"log_wave", &kWaveEnd, std::to_string(w)});
        expected.push_back({"log_wave", &kWaveStart, std::to_string(w + 1)});
    }
    expected.push_back({"log_mission", &kMissionEnd, std::to_string(waves)});
    expected.push_back({"log_wave", &kWaveEnd, std::to_string(waves)});
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(lines[i].name, expected[i].name);
        EXPECT_EQ(KeysOf(lines[i].pairs), *expected[i].keys);
        EXPECT_EQ(lines[i]["mission"], "1");
        if (!expected[i].wave.empty()) EXPECT_EQ(lines[i]["wave"], expected[i].wave);
        if (expected[i].keys == &kWaveStart) EXPECT_EQ(lines[i]["type"], "1");
        if (expected[i].keys == &kWaveEnd) EXPECT_EQ(lines[i]["passed_all"], "1");
    }
    EXPECT_EQ(lines[0]["type"], "0") << "the choice";
    EXPECT_EQ(lines[2]["type"], "1") << "not an inserted mission";
    EXPECT_EQ(lines[lines.size() - 2]["passed_all"], "1") << "won";
    EXPECT_EQ(lines[lines.size() - 2]["type"], "2") << "a mission's end";

    ASSERT_NO_FATAL_FAILURE(DeveloperMission());
}

// The developer mission with its keyboard source: B, G and K released one frame each.
void ScreensAndFlows::DeveloperMission() {
    ASSERT_TRUE(RunUntil([] { return InCity(); }, 900));
    SceneLoader::EnterMission(0, 0, kDeveloperMission, nullptr);
    ASSERT_TRUE(RunUntil([] { return Mission::ActiveMission() && Mission::InitFinish; }, 1800));
    Creature* hero = GamePlayer::ActiveCharacter();
    ASSERT_TRUE(hero);
    PcOperator* source = Mission::ActiveMission()->GetGameObject()->GetComponent<PcOperator>();
    ASSERT_TRUE(source && source->DebugView()) << "the keyboard source and its overlay";
    const auto enemies = [hero] {
        std::vector<MonsterBase*> alive;
        MonsterBase::EntitySet.ForEach([&](MonsterBase* m) {
            if (m->TeamType != hero->TeamType && !m->InDie()) alive.push_back(m);
        });
        return alive;
    };
    ASSERT_TRUE(RunUntil([&] { return !enemies().empty(); }, 1800)) << "the first wave's enemies";
    const auto release = [this](engine::KeyCode key) {
        engine::Input::Timeline().Next().KeyDown(key);
        Frame();
        engine::Input::Timeline().Next().KeyUp(key);
        Frame();
    };
    const auto labelled = [](const std::string& text) {
        for (const engine::GuiLabel& l : engine::Gui::Labels())
            if (l.text == text) return true;
        return false;
    };

    release(engine::KeyCode::B);
    EXPECT_TRUE(hero->BuffMgr()->HasBuffId(1)) << "invincible";
    Frame();
    EXPECT_TRUE(labelled("无敌中"));
    // The debug factor, times the others still in force.
    const float scale = engine::Time::TimeScale();
    release(engine::KeyCode::G);
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForG, 0.1f);
    EXPECT_NEAR(engine::Time::TimeScale(), scale * 0.1f, 1e-6f);
    release(engine::KeyCode::K);
    EXPECT_TRUE(enemies().empty()) << "every enemy dead";
    EXPECT_FALSE(hero->InDie());

    // Back to normal speed and to the main city.
    release(engine::KeyCode::G);
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForG, 1.0f);
    release(engine::KeyCode::B);
    EXPECT_FALSE(hero->BuffMgr()->HasBuffId(1));
    SceneLoader::EnterMainCity(nullptr);
    ASSERT_TRUE(RunUntil([] { return InCity(); }, 1800));
}

// One session of the game: the parts share the main city and the profile, as a player's
// session would.
TEST_F(ScreensAndFlows, ScreensStoreAdAndBattle) {
    // The expected screens carry the developer build's debug buttons, and the battle ends in
    // the developer mission's hot keys.
    if (!engine::kDeveloperBuild) GTEST_SKIP() << "the screens and flows are a developer build's";
    ASSERT_NO_FATAL_FAILURE(EnterCityWithProfile());
    {
        SCOPED_TRACE("screens");
        ASSERT_NO_FATAL_FAILURE(Screens());
    }
    {
        SCOPED_TRACE("store");
        ASSERT_NO_FATAL_FAILURE(Store());
    }
    {
        SCOPED_TRACE("ad");
        ASSERT_NO_FATAL_FAILURE(Ad());
    }
    {
        SCOPED_TRACE("battle");
        ASSERT_NO_FATAL_FAILURE(Battle());
    }
}

}  // namespace
