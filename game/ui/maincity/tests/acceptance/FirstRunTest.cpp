// A new player's first run end to end, headless on the bundled content on a fixed clock,
// every step a touch injected at the widget's screen position. A new device taps the start
// screen and logs in (answered in memory); from the main city on, the game talks to the
// local game server over HTTP (an engine::TestServer). The story is tapped through, the
// street map's guide chain leads into mission 1 by step 1004, the mission is won (scripted)
// and back in the city step 101 follows; the map shows street 1's progress. Then the Fight
// page: its head, nick and id, the main box opened, the mail box fetched and emptied, the
// nick changed through the profile from the head; the battle button into street 1's second
// mission, won (scripted), which opens the versus panel; the panel's Enter, the loadout,
// the buff panel, a match against the server's recorded log to its result, and the box
// progress animation back home; the page's endless button, a run of three stages to its
// end; the season refresh of the last return (the season open, tasks finished, its rank
// score received). Asserted: the milestones in order, the requests the server received,
// and the final save, written, read back and equal.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/TestServer.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/InputField.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MissionStarNextWave.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/modes/SeasonTask.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/FaceDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIGuide.h"
#include "game/tutorial/UIStreetMapBossGuide.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIMailBtnBind.h"
#include "game/ui/maincity/UIMailItemBind.h"
#include "game/ui/maincity/UIMailView.h"
#include "game/ui/maincity/UIPVPFightBind.h"
#include "game/ui/maincity/UIPlayerInfoView.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UIStreetMissionItem.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiChangeNick.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/UiSeasonRewardGet.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIPVPBuffPanel.h"
#include "game/ui/panels/UiMissionDead.h"
#include "game/ui/shop/UiRewardView.h"

namespace {

constexpr int32_t GunmanRow = 1, EliteRow = 65201;
constexpr const char* NewNick = "新兵小李";

// The device clock fixed at a Unix second (its zone that of the server).
void FixClock(int64_t unixSeconds) {
    engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
    engine::WallClock::SetFixedUtc(engine::DateTime(TimeUtility::Ticks1970 + unixSeconds * TimeUtility::TicksPerSecond,
                                                    engine::DateTimeKind::Utc));
}

bool On(const engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
bool On(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }

std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }

class NewPlayerFirstRun : public HeadlessCity {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrepareData("first-run-device"));
        // A phone held upright.
        engine::DisplayFacts& display = engine::Platform::StandIns().display.facts;
        display.width = 1080;
        display.height = 1920;
        display.safeArea = {0, 0, 1080, 1920};
        display.resolution = {1080, 1920, 60};
        // Noon of a day on which the once-only first season is open and the monthly one is not.
        FixClock(TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(2027, 3, 10, 12)));
        skipTutorial = false;
        autoTaps = false;
        UIPVPEnd::Shown.clear();
        UIEndlessEnd::Opened.clear();
        queued = std::make_unique<hp::ScopedPatch>("AutoRewardMgr.TryAddRewardQueue", [this](hp::Call& call) {
            queuedNames.push_back(call.Arg<std::string>(2));
            call.Body();
        });
        minusProgress = std::make_unique<hp::ScopedPatch>("UIPVPFightBind.MinusProgress", [this](hp::Call& call) {
            minusWon.push_back(call.Arg<int64_t>(0));
            call.Body();
        });
        refreshProgress = std::make_unique<hp::ScopedPatch>("UIPVPFightBind.RefreshProgress",
                                                            [](hp::Call& call) { call.Body(); });
        Start();
    }
    void TearDown() override {
        queued.reset();
        minusProgress.reset();
        refreshProgress.reset();
        HeadlessCity::TearDown();
        Net::Reset();
        engine::WallClock::Reset();
    }

    void Reached(const std::string& milestone) { milestones.push_back(milestone); }

    // The view of that class when it is open and bound.
    template <class T>
    static T* OpenView() {
        T* v = Newest<T>();
        if (!v || !v->Bind()) return nullptr;
        if constexpr (std::is_base_of_v<XUI_OpenView, T>) return v->InOpen ? v : nullptr;
        else return v->InOpen() ? v : nullptr;
    }
    static UiMainCityView* City() { return XUI_Manager::GetInstance<UiMainCityView>(); }
    static UiFightView* FightPage() {
        UiFightView* page = XUI_Manager::GetInstance<UiFightView>();
        return page && page->GetGameObject()->ActiveInHierarchy() ? page : nullptr;
    }
    // The reward windows in front are taken by their button.
    void TakeRewards() {
        for (int i = 0; i < 10 && WaitFor([] { return OpenView<UiRewardView>() != nullptr; }, 3); ++i) {
            RunFor(0.6f);
            UiRewardView* view = OpenView<UiRewardView>();
            if (!view) continue;
            Tap(view->Bind()->Btn.Get());
            RunFor(0.4f);
        }
    }
    // Frames until the reward queue is idle with nothing in front (its windows taken by
    // their button and guide steps tapped, as they come) and `done` holds.
    bool SettleHome(const std::function<bool()>& done, int frames = 1800) {
        // Quiet for a second: a chain of home guides leaves gaps between its steps.
        constexpr int kQuietFrames = 60;
        for (int i = 0, quiet = 0; i < frames; ++i) {
            // A rank change the return's list fetch announced.
            if (UIRankChangedView* rank = Newest<UIRankChangedView>(); rank && rank->Bind() && rank->Bind()->Button) {
                quiet = 0;
                RunFor(0.6f);
                if ((rank = Newest<UIRankChangedView>()) != nullptr) Tap(rank->Bind()->Button.Get());
                continue;
            }
            if (UiSeasonRewardGet* box = OpenView<UiSeasonRewardGet>()) {
                quiet = 0;
                RunFor(0.6f);
                if ((box = OpenView<UiSeasonRewardGet>()) != nullptr) Tap(box->Bind()->Btn.Get());
                continue;
            }
            if (UiRewardView* view = OpenView<UiRewardView>()) {
                quiet = 0;
                RunFor(0.6f);
                if ((view = OpenView<UiRewardView>()) != nullptr) Tap(view->Bind()->Btn.Get());
                continue;
            }
            if (ShownGuideStep() != 0) {
                quiet = 0;
                PassGuideSteps(1.0f);
                continue;
            }
            const bool calm = !AutoRewardMgr::IsGettingReward && !UIGuide::IsShow() && done();
            quiet = calm ? quiet + 1 : 0;
            if (quiet >= kQuietFrames) return true;
            Frame();
        }
        return false;
    }
    // Street 1's mission list once it stands open, or null.
    static UIStreetView* SettledList() {
        UIStreetView* list = XUI_Manager::GetInstance<UIStreetView>();
        return list && list->GetGameObject()->ActiveSelf() && list->InOpen && !list->Animating() ? list : nullptr;
    }
    // The active mission won, as its result reports it to the street and the guides, and the
    // way home.
    static void ScriptedWin(int32_t streetMissionId) {
        Mission* mission = Mission::ActiveMission();
        PlayerDataMgr::GetMissionSaveData(TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId)->MissionDataIndex)
            ->BattleCount = 1;
        GuideMgr::OnMissionOver(true, mission->MissionDeploy());
        GamePlayer::EnterMainCity(nullptr);
        MissionDataMgr::ClearMissionData();
    }
    // The API commands the server received over HTTP, in order.
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (const engine::TestRequest& r : http.Requests())
            if (r.path.starts_with("/api/")) out.push_back(r.path.substr(5));
        return out;
    }
    static bool HasInOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
        size_t at = 0;
        for (const std::string& c : all)
            if (at < wanted.size() && c == wanted[at]) ++at;
        return at == wanted.size();
    }

    // ---- The steps ----

    void StartScreenAndLogin() {
        const auto background = []() -> XUI_Button* {
            UIStartGame* screen = UIStartGame::Showing();
            return screen && screen->Bind() ? screen->Bind()->BtnBg.Get() : nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return background() != nullptr; }, 3000));
        Reached("start screen");
        engine::Vector3 at = ScreenOf(background());
        for (int i = 0; i < 60 && background(); ++i) {
            Frame();
            if (!background()) break;
            const engine::Vector3 now = ScreenOf(background());
            if ((now - at).Magnitude() < 0.5f) break;
            at = now;
        }
        TapAt(at);
        startTapped = true;
        ASSERT_TRUE(RunUntil(InCity, 3000)) << "the start screen's tap never led into the city";
        ASSERT_NE(PlayerDataMgr::Data(), nullptr);
        EXPECT_EQ(server.CommandCount("login"), 1);
        ASSERT_EQ(server.Accounts().size(), 1u);
        EXPECT_EQ(PlayerDataMgr::Pid(), server.Accounts()[0].pid);
        Reached("login");
        // A new profile's hero id has no row in the bundled heroes: street 1's hero fights.
        PlayerDataMgr::Data()->RoleId = TableMgr::GetDeploy<StreetListDeploy>(1)->heroId;
        ASSERT_NO_FATAL_FAILURE(ServeOverHttp(http));
    }

    // The story: a tap completes each of its three parts and the fourth closes it.
    void Story() {
        ASSERT_TRUE(RunUntil([] { return Newest<UIFirstGameGuide>() && Newest<UIFirstGameGuide>()->Bind(); }, 600));
        RunFor(0.5f);
        UIFirstGameGuide* story = Newest<UIFirstGameGuide>();
        for (int tap = 1; tap <= 4; ++tap) {
            Tap(story->Bind()->BgButton.Get());
            RunFor(0.1f);
        }
        ASSERT_TRUE(RunUntil([] { return Newest<UIFirstGameGuide>() == nullptr; }, 60));
        EXPECT_EQ(GuideMgr::guideData().storyStep, 1);
        Reached("story");
    }

    // The map's chain: 1001, the boss guide, 1002, then 1003 on street 1; its list, the first
    // visit's talk, and 1004, whose close enters mission 1.
    void MapGuidesIntoMissionOne() {
        ASSERT_TRUE(RunUntil([] { return City() && City()->CurTabIdx() == 0 && UIStreetMapView::Loaded(); }, 300))
            << "the story's end opens the map";
        ASSERT_TRUE(RunUntilGuideStep(1001));
        TapGuideDialog();
        ASSERT_TRUE(RunUntilGuideStep(1002, 30 * 12)) << "the boss guide hands over to 1002";
        TapGuideDialog();
        ASSERT_TRUE(RunUntilGuideStep(1003));
        UIStreetMapView* map = UIStreetMapView::Loaded();
        ASSERT_TRUE(map && map->Bind() && !map->Bind()->streets.empty());
        Tap(map->Bind()->streets[0]->streetBtn.Get());
        Reached("street-map guides");
        UIStreetView* list = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (list = SettledList()) != nullptr; }, 300));
        for (int i = 0; i < 6 && ShownGuideStep() != 1004 &&
                        RunUntil([&] { return On(list->Bind()->TalkTrans.Get()) || ShownGuideStep() == 1004; }, 90);
             ++i) {
            RunFor(0.6f);
            if (ShownGuideStep() == 1004) break;
            Tap(list->Bind()->TalkBtn.Get());
            RunFor(0.1f);
        }
        ASSERT_TRUE(RunUntilGuideStep(1004));
        TapGuideDialog();
        ASSERT_TRUE(RunUntil([] { return Mission::ActiveMission() && Mission::InitFinish; }, 900))
            << "step 1004 did not enter mission 1";
        ASSERT_TRUE(Mission::ActiveMission()->MissionDeploy());
        EXPECT_EQ(Mission::ActiveMission()->MissionDeploy()->id, 1);
        EXPECT_EQ(Loadout(), nullptr) << "the first mission is entered without the loadout";
        Reached("mission 1 entered by step 1004");
    }

    // A scripted win, as the result screen reports it, and the way home to step 101.
    void WinMissionOneAndStep101() {
        ScriptedWin(1);
        Reached("mission 1 won");
        ASSERT_TRUE(WaitFor(InCity, 120));
        ASSERT_TRUE(RunUntilGuideStep(101)) << "the home guide of mission 1";
        TapGuideDialog();
        ASSERT_TRUE(RunUntilGuideStep(67101, 300));
        TapGuideDialog();
        ASSERT_TRUE(SettleHome([] { return true; }, 600));
        Reached("step 101 back in the city");
    }

    // The map shows street 1's progress: its first mission of the list passed.
    void StreetProgressOnTheMap() {
        if (City()->CurTabIdx() != 0) Tap(City()->BtnStreetMap->Btn.Get());
        ASSERT_TRUE(RunUntil([] { return City()->CurTabIdx() == 0 && UIStreetMapView::Loaded(); }, 300));
        RunFor(0.5f);
        const StreetItem* first = UIStreetMapView::Loaded()->Bind()->streets[0].Get();
        const std::vector<StreetMissionDeploy*>* missions = StreetDataMgr::GetStreetList(1);
        ASSERT_TRUE(missions && !missions->empty());
        EXPECT_EQ(StreetDataMgr::GetStreetPassMissionNum(1), 1);
        EXPECT_EQ(TextOf(first->CurrentProgressTxt), XUI_Utility::ToPercent(1.0f / missions->size(), 2));
        EXPECT_NE(TextOf(first->CurrentProgressTxt), XUI_Utility::ToPercent(0.0f, 2));
        Reached("street 1's progress on the map");
    }

    void OpenFightPage() {
        if (City()->CurTabIdx() != 2) Tap(City()->BtnFight->Btn.Get());
        ASSERT_TRUE(RunUntil([] { return City()->CurTabIdx() == 2 && FightPage(); }, 300));
        RunFor(0.5f);
    }

    // The page shows the player: the head picture of the profile's avatar, the nick, the id.
    void FightPageShowsThePlayer() {
        ASSERT_NO_FATAL_FAILURE(OpenFightPage());
        UiFightViewBind* bind = FightPage()->Bind();
        ASSERT_NE(bind, nullptr);
        ASSERT_TRUE(bind->HeadImage && bind->HeadImage->Sprite());
        EXPECT_EQ(bind->HeadImage->Sprite()->Name(), FaceDataMgr::GetFaceIcon());
        EXPECT_EQ(TextOf(bind->PlayerNick), PlayerDataMgr::Nick());
        EXPECT_EQ(TextOf(bind->PlayerPid), "ID:" + std::to_string(PlayerDataMgr::Pid()));
        Reached("Fight page");
    }

    // A new player's main box is ready at once; a tap opens it (the opening first, the
    // reward window after it) and the box counts down again.
    void MainBox() {
        UiFightView* page = FightPage();
        ASSERT_NE(page, nullptr);
        UiFightViewBind* bind = page->Bind();
        ASSERT_TRUE(RunUntil([page] { return page->IsBoxActive(); }, 120)) << "a new player's box is ready";
        EXPECT_EQ(TextOf(bind->BoxTime), G::R("可领取"));
        ASSERT_NE(BoxDataMgr::Data(), nullptr);
        const int32_t opened = BoxDataMgr::Data()->MainBoxTimes;
        Tap(bind->BoxBtn.Get());
        ASSERT_TRUE(RunUntil([] { return OpenView<UiRewardView>() != nullptr; }, 60 * 6)) << "the box's reward";
        EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, opened + 1);
        TakeRewards();
        ASSERT_TRUE(RunUntil([page] { return !page->IsBoxActive(); }, 120)) << "counting again";
        EXPECT_NE(TextOf(bind->BoxTime), G::R("可领取"));
        Reached("main box opened");
    }

    // The mail button fetched the server's mails when the page came back with the city;
    // the box lists the new one, and taking all empties it into one reward window.
    void Mail() {
        ASSERT_NO_FATAL_FAILURE(OpenFightPage());
        ASSERT_TRUE(WaitFor([this] { return !server.MailAsks().empty(); }, 30)) << "no mail fetch";
        ASSERT_TRUE(RunUntil([] { return MailDataMgr::Data() && !MailDataMgr::Data()->mail.empty(); }, 60));
        const auto has68000 = [] {
            for (const MailContent& m : MailDataMgr::Data()->mail)
                if (m.id == 68000) return !m.isDelected && !m.isGot;
            return false;
        };
        ASSERT_TRUE(WaitFor(has68000, 30)) << "the server's new mail never arrived";
        UIMailBtnBind* button = FightPage()->MailBind.Get();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(On(button->RedDot.Get())) << "the dot shows the mail waiting";
        Tap(button->Btn.Get());
        UIMailView* box = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (box = OpenView<UIMailView>()) != nullptr; }, 300));
        RunFor(0.5f);
        bool listed = false;
        for (const auto& row : box->MailItems()) listed = listed || (row && row->Data() && row->Data()->id == 68000);
        EXPECT_TRUE(listed);
        Reached("mail fetched");
        const int64_t gold = PlayerDataMgr::Gold();
        Tap(box->Bind()->GetAllAttachmentBtn.Get());
        ASSERT_TRUE(RunUntil([] { return OpenView<UiRewardView>() != nullptr; }, 120)) << "one reward window";
        TakeRewards();
        EXPECT_GE(PlayerDataMgr::Gold(), gold + 200) << "mail 68000's gold";
        for (const MailContent& m : MailDataMgr::Data()->mail) {
            if (!m.isDelected && !m.attachment.empty()) {
                EXPECT_TRUE(m.isGot) << "mail " << m.id;
            }
        }
        if (UIMailView* open = OpenView<UIMailView>()) Tap(open->Bind()->CloseBtn.Get());
        ASSERT_TRUE(RunUntil([] { return OpenView<UIMailView>() == nullptr; }, 120));
        Reached("mail taken");
    }

    // The profile from the page's head: the nick window, typed into, confirmed.
    void ChangeNick() {
        ASSERT_NO_FATAL_FAILURE(OpenFightPage());
        UiFightView* page = FightPage();
        OpenProfile(page);
        UIPlayerInfoView* profile = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (profile = OpenView<UIPlayerInfoView>()) != nullptr; }, 300));
        RunFor(0.5f);
        EXPECT_EQ(TextOf(profile->Bind()->Nick), PlayerDataMgr::Nick());
        Tap(profile->Bind()->ChangeNick.Get());
        UiChangeNick* window = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (window = OpenView<UiChangeNick>()) != nullptr; }, 300));
        RunFor(0.5f);
        Tap(window->Bind()->InputBg.Get());
        engine::InputField* field = window->Bind()->InputField.Get();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetText(), "") << "emptied at its first focus";
        field->Append(NewNick);
        Tap(window->Bind()->Sure.Get());
        ASSERT_TRUE(WaitFor([] { return PlayerDataMgr::Nick() == NewNick; }, 30));
        EXPECT_EQ(TextOf(profile->Bind()->Nick), NewNick);
        RunFor(0.5f);
        if (UIPlayerInfoView* open = OpenView<UIPlayerInfoView>()) Tap(open->Bind()->Close.Get());
        ASSERT_TRUE(RunUntil([] { return OpenView<UIPlayerInfoView>() == nullptr; }, 120));
        Reached("nick changed");
    }

    // After mission 1 alone the versus panel stays closed; the page's battle button leads to
    // street 1's list with mission 2 to play, and its scripted win opens the panel.
    void SecondMissionOpensVersus() {
        ASSERT_NO_FATAL_FAILURE(OpenFightPage());
        EXPECT_FALSE(On(FightPage()->Bind()->pvpFightBind.Get())) << "closed after mission 1";
        Tap(FightPage()->Bind()->BattleBtn.Get());
        UIStreetView* list = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (list = SettledList()) != nullptr; }, 300));
        EXPECT_EQ(list->StreetId(), 1);
        ASSERT_TRUE(list->SelectedItem());
        EXPECT_EQ(list->SelectedItem()->StreetMissionId, 2);
        // The list's talk for the mission, tapped through.
        for (int i = 0; i < 6 && RunUntil([&] { return On(list->Bind()->TalkTrans.Get()); }, 60); ++i) {
            RunFor(0.6f);
            Tap(list->Bind()->TalkBtn.Get());
            RunFor(0.1f);
        }
        ASSERT_TRUE(RunUntil([&] { return !On(list->Bind()->TalkTrans.Get()); }, 120));
        PassGuideSteps(0.5f);
        Tap(list->Bind()->EnterMissionBtn.Get());
        UIBeforeFight* loadout = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (loadout = OpenView<UIBeforeFight>()) != nullptr; }, 300));
        RunFor(0.5f);
        // The loadout's guide step for mission 2 points at Fight itself.
        PassGuideSteps(1.0f);
        if ((loadout = OpenView<UIBeforeFight>()) != nullptr) Tap(loadout->Bind()->Fight.Get());
        ASSERT_TRUE(WaitFor([] { return Mission::ActiveMission() && Mission::InitFinish; }, 120))
            << "mission 2 never loaded";
        ASSERT_TRUE(Mission::ActiveMission()->MissionDeploy());
        EXPECT_EQ(Mission::ActiveMission()->MissionDeploy()->id, 2);
        ScriptedWin(2);
        ASSERT_TRUE(WaitFor(InCity, 120));
        ASSERT_TRUE(SettleHome([] { return true; }, 900));
        ASSERT_NO_FATAL_FAILURE(OpenFightPage());
        EXPECT_TRUE(On(FightPage()->Bind()->pvpFightBind.Get())) << "open after mission 2";
        Reached("mission 2 won, the versus panel open");
    }

    // A unit of that row at level 10 in front of the hero.
    MonsterBase* Spawn(int32_t row) {
        MonsterBase* made = nullptr;
        MonsterFactory::CreateMonster(row, ::TeamType::Monster, 10, MonsterIntensity::Normal, {0, 0, 6}, nullptr, false,
                                      [&made](MonsterBase* m) { made = m; });
        RunUntil([&] { return made != nullptr; }, 120);
        return made;
    }
    // A hit by the hero worth far more than the unit's hit points.
    static void KillByHero(MonsterBase* unit, bool head) {
        Creature* hero = GamePlayer::ActiveCharacter();
        DamageParam* hit = DamageParamPool::Create(1, 1'000'000'000, hero);
        ASSERT_NE(hit, nullptr);
        hit->HitHead = head;
        hit->DamageType = EDamageType::Bullet;
        unit->Hit(hero, 0, hero->Center(), hit, EDamageType::Bullet);
    }

    // Enter, the loadout's Fight, three cards and the confirmation, the match against the
    // recorded log (two kills by the hero, the quiet rest skipped on the match clock), the
    // result screen's button, and back home the box progress flying into the panel.
    void Versus() {
        ASSERT_NO_FATAL_FAILURE(OpenFightPage());
        EnterVersus(FightPage());
        UIBeforeFight* loadout = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (loadout = OpenView<UIBeforeFight>()) != nullptr; }, 300));
        EXPECT_EQ(loadout->StreetMissionId(), PVPMgr::PVP_STREET_MISSION_ID);
        Reached("versus loadout");
        RunFor(0.5f);
        Tap(loadout->Bind()->Fight.Get());
        UIPVPBuffPanel* panel = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (panel = OpenView<UIPVPBuffPanel>()) != nullptr; }, 300));
        // The panel's first opening shows its guide step over the cards.
        PassGuideSteps(1.5f);
        for (size_t i : {0u, 1u, 2u}) Tap(panel->Bind()->Items[i]->Btn.Get());
        PassGuideSteps(0.5f);
        Tap(panel->Bind()->SelectButton.Get());
        Reached("versus buff panel");
        ASSERT_TRUE(WaitFor([] { return Mission::ActiveMission() && Mission::InitFinish; }, 120))
            << "the versus mission never loaded";
        ASSERT_TRUE(RunUntil([] { return GamePlayer::ActiveCharacter() != nullptr; }, 600));
        EXPECT_EQ(PVPMgr::MatchResult.nick, "录像对手") << "the server's recorded opponent";
        // The versus scene has no wave script: its first wave's buff event is played here.
        if (!PVPMgr::bSelectBuff) PVPMgr::OnEnterPVPScene();
        ASSERT_TRUE(RunUntil([] { return !PVPMgr::IsOutsideMatch(); }, 60 * 10));
        MonsterBase* gunman = Spawn(GunmanRow);
        MonsterBase* elite = Spawn(EliteRow);
        ASSERT_TRUE(gunman && elite);
        KillByHero(gunman, false);
        KillByHero(elite, true);
        ASSERT_TRUE(RunUntil([] { return static_cast<float>(PVPMgr::CurrTime) >= 42.0f; }, 42 * 70 + 600));
        PVPMgr::CurrTime = 179.0f;
        ASSERT_TRUE(RunUntil([] { return PVPMgr::IsOutsideMatch(); }, 300));
        Reached("versus match against the recorded log");
        UIPVPEnd* end = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (end = OpenView<UIPVPEnd>()) != nullptr && end->AnimDone(); }, 900));
        EXPECT_TRUE(PVPMgr::IsWin) << PVPMgr::Score << " against " << PVPMgr::EnemyScore;
        ASSERT_TRUE(WaitFor([this] { return server.PvpResults().size() == 1u; }, 30)) << "the result upload";
        Tap(end->Bind()->CloseButton.Get());
        Reached("versus result");
        ASSERT_TRUE(WaitFor(InCity, 120));
        ASSERT_TRUE(SettleHome([this] {
            return std::find(queuedNames.begin(), queuedNames.end(), "PVP box1") != queuedNames.end() &&
                   VersusProgressBack();
        })) << "the box progress animation home";
        ExpectVersusProgressShown();
        Reached("versus box progress animation home");
    }

    // The endless button, the entry's Fight and the loadout's, stages 1 to 3 each ended by
    // its wave's next-wave event, the hero's fall past the revive offer, the end screen.
    void Endless() {
        ASSERT_NO_FATAL_FAILURE(OpenFightPage());
        OpenEndless(FightPage());
        UiEndlessView* entry = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (entry = OpenView<UiEndlessView>()) != nullptr; }, 300));
        ::EndlessData& day = *EndlessMgr::endlessData();
        ASSERT_TRUE(WaitFor([&] { return day.maxScoreDt == TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd"); }))
            << "the entry's refresh never drew the day";
        // The day's rank list may announce a rank change over the entry: taken first.
        ASSERT_TRUE(SettleHome([] { return OpenView<UiEndlessView>() != nullptr; }, 600));
        Reached("endless button");
        RunFor(0.5f);
        Tap(entry->Bind()->FightBtn.Get());
        UIBeforeFight* loadout = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (loadout = OpenView<UIBeforeFight>()) != nullptr; }, 300));
        RunFor(0.5f);
        Tap(loadout->Bind()->Fight.Get());
        for (int32_t stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE("stage " + std::to_string(stage));
            if (stage > 1) {
                MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
                std::vector<MissionStarNextWave*> next =
                    wave->GetGameObject()->GetComponentsInChildren<MissionStarNextWave>(true);
                ASSERT_FALSE(next.empty());
                next[0]->DoEvent();
            }
            ASSERT_TRUE(WaitFor([stage] { return EndlessStageStarted(stage); }, 120)) << "never started";
        }
        Creature* hero = GamePlayer::ActiveCharacter();
        ASSERT_NE(hero, nullptr);
        hero->HitMgr()->DirectDie(EDamageType::DirectDie, true);
        // Past the revive offer: the death screen counts down faster with each tap.
        UIEndlessEnd* end = nullptr;
        for (int i = 0; i < 1800 && !((end = OpenView<UIEndlessEnd>()) != nullptr && end->AnimDone()); ++i) {
            if (UiMissionDead* dead = OpenView<UiMissionDead>(); dead && dead->Bind()->BgBtn) {
                TapAt(ScreenOf(dead->Bind()->BgBtn.Get()));
                RunFor(0.25f);
            } else {
                Frame();
            }
        }
        ASSERT_TRUE(end && end->AnimDone()) << "the game over never ended the run";
        ASSERT_FALSE(UIEndlessEnd::Opened.empty());
        EXPECT_EQ(UIEndlessEnd::Opened.back().stage, 3);
        Reached("endless run of 3 stages");
        Tap(end->Bind()->BtnBack.Get());
        ASSERT_TRUE(WaitFor([] { return InCity() && !Mission::ActiveMission(); }, 120));
        ASSERT_TRUE(WaitFor([this] { return server.CommandCount("rank_endless_set") >= 1; }, 30));
        ASSERT_TRUE(SettleHome([] { return true; }));
        Reached("endless end");
    }
    static bool EndlessStageStarted(int32_t stage) {
        Mission* mission = Mission::ActiveMission();
        EndlessMgr* endless = mission && mission->MissionDeploy() &&
                                      mission->MissionDeploy()->id == EndlessMgr::ENDLESS_MISSION_ID
                                  ? mission->EndlessMgr()
                                  : nullptr;
        MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
        MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
        return endless && wave && wave->bStarted && endless->currentEndlessWave.stageId == stage &&
               wave->WaveId == endless->currentEndlessWave.waveId && !UiLoadingView::IsShowing() &&
               GamePlayer::ActiveCharacter();
    }

    // The return's refresh against the server: the first season open, tasks of its day
    // finished by the run, its score on the server's rank list.
    void Season() {
        ASSERT_TRUE(WaitFor([] { return SeasonDataMgr::SeasonInited; }, 30));
        SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(1);
        ASSERT_NE(season, nullptr) << "the first season opened";
        // A looping task starts over once finished; its record keeps the finished flag.
        int finished = 0;
        for (const auto& [group, tasks] : SeasonDataMgr::AllTasks[1])
            for (const auto& task : tasks)
                finished += task && task->SourceData && SeasonOneTaskTool::GetFin(*task->SourceData) == 1 ? 1 : 0;
        EXPECT_GT(finished, 0) << "a task of the day finished";
        EXPECT_GT(season->Score, 0);
        bool ranked = false;
        for (const engine::TestRequest& r : http.Requests("/api/rank_set"))
            ranked = ranked ||
                     (r.Param("keyword") == season->Unique && r.Param("score") == std::to_string(season->Score));
        EXPECT_TRUE(ranked) << "the season's score reached the server";
        Reached("season refresh");
    }

    // The page's buttons, tapped where they stand.
    void OpenProfile(UiFightView* page) { Tap(page->Bind()->HeadBtn.Get()); }
    void EnterVersus(UiFightView* page) {
        UIPVPFightBind* panel = page->Bind()->pvpFightBind.Get();
        ASSERT_TRUE(On(panel)) << "the versus panel shows";
        Tap(panel->Enter.Get());
        Reached("versus enter");
    }
    void OpenEndless(UiFightView* page) { Tap(page->Bind()->EndlessBtn.Get()); }
    // The last flying progress item landed in the panel on screen, which shows the count.
    bool VersusProgressBack() const { return refreshProgress && refreshProgress->calls >= 1; }
    void ExpectVersusProgressShown() {
        EXPECT_FALSE(minusWon.empty()) << "the panel first showed the count before the match";
        UIPVPFightBind* panel = UIPVPFightBind::Active();
        ASSERT_NE(panel, nullptr);
        const int64_t count = ItemMgr::GetItemCount(PVPMgr::BoxProgressItemId);
        EXPECT_EQ(panel->CurItemCount(), count);
        if (count < panel->MaxProgress()) {
            EXPECT_EQ(TextOf(panel->Process), std::to_string(count) + "/" + std::to_string(panel->MaxProgress()));
        }
    }

    engine::TestServer http;
    std::vector<std::string> milestones;
    std::vector<std::string> queuedNames;
    std::unique_ptr<hp::ScopedPatch> queued;
    // The home animations' calls on the versus panel.
    std::vector<int64_t> minusWon;
    std::unique_ptr<hp::ScopedPatch> minusProgress, refreshProgress;
};

TEST_F(NewPlayerFirstRun, FromTheStartScreenThroughMissionOneTheFightPageVersusEndlessAndSeason) {
    ASSERT_NO_FATAL_FAILURE(StartScreenAndLogin());
    ASSERT_NO_FATAL_FAILURE(Story());
    ASSERT_NO_FATAL_FAILURE(MapGuidesIntoMissionOne());
    ASSERT_NO_FATAL_FAILURE(WinMissionOneAndStep101());
    ASSERT_NO_FATAL_FAILURE(StreetProgressOnTheMap());
    ASSERT_NO_FATAL_FAILURE(FightPageShowsThePlayer());
    ASSERT_NO_FATAL_FAILURE(MainBox());
    ASSERT_NO_FATAL_FAILURE(Mail());
    ASSERT_NO_FATAL_FAILURE(ChangeNick());
    ASSERT_NO_FATAL_FAILURE(SecondMissionOpensVersus());
    ASSERT_NO_FATAL_FAILURE(Versus());
    ASSERT_NO_FATAL_FAILURE(Endless());
    ASSERT_NO_FATAL_FAILURE(Season());

    EXPECT_EQ(milestones, (std::vector<std::string>{"start screen",
                                                    "login",
                                                    "story",
                                                    "street-map guides",
                                                    "mission 1 entered by step 1004",
                                                    "mission 1 won",
                                                    "step 101 back in the city",
                                                    "street 1's progress on the map",
                                                    "Fight page",
                                                    "main box opened",
                                                    "mail fetched",
                                                    "mail taken",
                                                    "nick changed",
                                                    "mission 2 won, the versus panel open",
                                                    "versus enter",
                                                    "versus loadout",
                                                    "versus buff panel",
                                                    "versus match against the recorded log",
                                                    "versus result",
                                                    "versus box progress animation home",
                                                    "endless button",
                                                    "endless run of 3 stages",
                                                    "endless end",
                                                    "season refresh"}));

    // What the server received: the login in memory, then over HTTP in this order.
    EXPECT_EQ(server.CommandCount("login"), 1);
    const std::vector<std::string> commands = Commands();
    std::string seen;
    for (const std::string& c : commands) seen += c + " ";
    EXPECT_TRUE(HasInOrder(commands, {"tm", "mail", "pvp_match", "pvp_result", "rank_endless_set"})) << seen;
    EXPECT_NE(std::find(commands.begin(), commands.end(), "rank_set"), commands.end()) << seen;
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "pvp_match"), 1) << seen;
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "pvp_result"), 1) << seen;
    EXPECT_EQ(server.Accounts()[0].name, PlayerDataMgr::Data()->Name);

    // The final save, written to the device and read back from it as a new start would.
    PlayerDataMgr::DoSaveData();
    const std::string written = PlayerDataMgr::Data()->ToJson();
    LocalStorage::ResetForTesting();
    std::optional<std::string> stored = LocalStorage::TryRead<std::string>(PlayerDataMgr::Key);
    ASSERT_TRUE(stored.has_value());
    std::string error;
    std::unique_ptr<PlayerData> back = PlayerData::FromJson(*stored, &error);
    ASSERT_NE(back, nullptr) << error;
    const nlohmann::json was = nlohmann::json::parse(written), read = nlohmann::json::parse(back->ToJson());
    for (const char* record : {"StreetData", "GuideData", "PVPData", "EndlessData", "SeasonData", "MissionDatas"}) {
        SCOPED_TRACE(record);
        ASSERT_TRUE(was.contains(record) && !was[record].is_null());
        EXPECT_EQ(read[record], was[record]);
    }
    EXPECT_EQ(back->Nick, NewNick);
    EXPECT_TRUE(back->GuideData->storyStep == 1);
    EXPECT_EQ(back->EndlessData->maxScoreDt, TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd"));
    EXPECT_FALSE(back->SeasonData->List.empty());
    EXPECT_GE(back->PVPData->delayedBoxNumEver, 1) << "the won match's timed box";
}

}  // namespace
