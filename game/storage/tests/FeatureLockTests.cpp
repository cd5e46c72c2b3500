// The feature locks: which features are open, locking and unlocking the main city's
// widgets with the announcing flight, and the jumps to main-city destinations.

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/storage/LockData.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/tests/ProfileFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/herogun/UiGunView.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/UiSeasonView.h"
#include "game/ui/shop/UiShopView.h"

namespace {

// The streets whose mission list was asked for (the list itself is not opened).
std::vector<int32_t> streetShown;
// File-level lists outlive a test, so SetUp clears them before their patch is installed.
std::vector<int32_t> seasonShown;
// The hero and gun pages' jumps: street or gun id, finger shown.
std::vector<std::pair<int32_t, bool>> heroJumps;
// Has the same type as the hero list, so that one patch function can serve both.
std::vector<std::pair<int32_t, bool>> gunJumps;
// A jump's patch: records the id and the finger in the list it was installed with.
void RecordJump(hp::Call& call) {
    // The cast is unchecked: whoever installs this patch must pass the address of a vector of
    // exactly this type, as SetUp does.
    static_cast<std::vector<std::pair<int32_t, bool>>*>(call.slot->patchData)
        ->emplace_back(call.Arg<int32_t>(0), call.Arg<bool>(1));
    // The patched method still does its own work after being recorded, unlike the Show patches,
    // which replace it.
    call.Body();
}
// The patch lambdas in SetUp capture nothing, so what they count has to live at file level.
int endlessShows = 0;
int endlessTaskShows = 0;

// Gives each test a new profile, a UI root, the sign-in switch off and street 3 as the current
// one. Screens that a jump would open are patched to record the call. Tests open the pages they
// need through Open, since the behaviour with a page absent is tested too.
class FeatureLockTest : public storagetest::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The table source is set before SignSwitch below looks up its row.
        TableSource::SetReader(TableSource::Folder("content"));  // the bundled missions, the versus one included
        TestUiRoot::Make();
        engine.Step(1);
        PlayerDataMgr::CreatePlayerData(7, "lock-test");
        // The switch is written into the table row itself, so it is put back to off here whatever
        // an earlier test left.
        SignSwitch(false);
        streetShown.clear();
        ASSERT_TRUE(hp::InstallPatch(
            "UIStreetView.Show", [](hp::Call& call) { streetShown.push_back(call.Arg<int32_t>(0)); }, nullptr));
        // The endless screen's template is not loaded here: its shows are counted only.
        ASSERT_TRUE(hp::InstallPatch(
            "UiEndlessView.Show", [](hp::Call&) { ++endlessShows; }, nullptr));
        ASSERT_TRUE(hp::InstallPatch(
            "UiEndlessView.TaskShow", [](hp::Call&) { ++endlessTaskShows; }, nullptr));
        heroJumps.clear();
        gunJumps.clear();
        // The list's address comes back as patchData inside RecordJump; the list is at file level
        // and so outlives the patch.
        ASSERT_TRUE(hp::InstallPatch("UiHeroView.ShowHeroByStreet", RecordJump, &heroJumps));
        ASSERT_TRUE(hp::InstallPatch("UiGunView.ShowStreetGun", RecordJump, &gunJumps));
        seasonShown.clear();
        ASSERT_TRUE(hp::InstallPatch(
            "UiSeasonView.Show", [](hp::Call& call) { seasonShown.push_back(call.Arg<int32_t>(0)); }, nullptr));
        endlessShows = 0;
        endlessTaskShows = 0;
        // The Street jump is made with param 0 and is expected to show this id.
        StreetDataMgr::CurrentStreetId = 3;
    }
    void TearDown() override {
        // Installing a null patch removes the one in place; each name patched in SetUp needs its
        // line here, or the patch would reach into later tests.
        hp::InstallPatch("UIStreetView.Show", nullptr);
        hp::InstallPatch("UiSeasonView.Show", nullptr);
        hp::InstallPatch("UiEndlessView.Show", nullptr);
        hp::InstallPatch("UiEndlessView.TaskShow", nullptr);
        hp::InstallPatch("UiHeroView.ShowHeroByStreet", nullptr);
        hp::InstallPatch("UiGunView.ShowStreetGun", nullptr);
        // Drops the views that Open registered, so the next test starts with no page loaded.
        XUI_Manager::InstDic.clear();
        ProfileFixture::TearDown();
    }
    // The sign-in switch of the purchase switch row, as loaded.
    static void SignSwitch(bool on) {
        RechargeSwitchDeploy* row = TableMgr::GetDeploy<RechargeSwitchDeploy>(1);
        // A fatal assertion leaves only this helper, not the calling test; it still guards the
        // write below.
        ASSERT_NE(row, nullptr);
        row->OpenSign = on;
    }
    // A view of class T under the Main layer, cached as the manager would.
    template <class T>
    T* Open() {
        engine::RectTransform* rect = engine::RectTransform::Create(T::StaticType().Name(),
                                                                    XUI_Manager::GetCanvas(XUI_Layer::Main));
        T* view = rect->GetGameObject()->template AddComponent<T>();
        // The key is the address of the type object, so there is one entry per view type, and
        // opening the same type again replaces it.
        XUI_Manager::InstDic[&T::StaticType()] = view;
        // The branch must be resolved at compile time: for other view types the call would not
        // compile.
        if constexpr (std::is_same_v<T, UiMainCityView>) MakeButtons(view);
        if constexpr (std::is_same_v<T, UiFightView>) {
            // The page's template is not loaded here: its mail button is made in code.
            engine::RectTransform* btn = engine::RectTransform::Create("MailBtn", rect);
            view->MailBtn = btn->GetGameObject()->template AddComponent<XUI_Button>();
            view->MailBtn->DisplayImage =
                engine::RectTransform::Create("ImageDisplay", btn)->GetGameObject()->template AddComponent<XUI_Image>();
        }
        return view;
    }
    // The shell's bottom buttons made in code (its template is not loaded here): a click
    // is counted and runs the page's waiting action once, as the shell's handlers do.
    void MakeButtons(UiMainCityView* city) {
        using Field = engine::Ref<UiBottomBtnBind> UiMainCityView::*;
        using Action = std::function<void()> UiMainCityView::*;
        // Each row ties a button field to its waiting action and to the name its clicks are
        // counted under, so one loop can build all five.
        const std::tuple<Field, Action, const char*> buttons[] = {
            {&UiMainCityView::BtnStreetMap, &UiMainCityView::BtnStreetMapAction, "BtnStreetMap"},
            {&UiMainCityView::BtnHero, &UiMainCityView::BtnHeroAction, "BtnHero"},
            {&UiMainCityView::BtnFight, &UiMainCityView::BtnFightAction, "BtnFight"},
            {&UiMainCityView::BtnEquip, &UiMainCityView::BtnEquipAction, "BtnEquip"},
            {&UiMainCityView::BtnShop, &UiMainCityView::BtnShopAction, "BtnShop"}};
        // Follows the order of the table: street map 0, hero 1, fight 2, equip 3, shop 4.
        int32_t index = 0;
        for (const auto& [field, action, name] : buttons) {
            engine::RectTransform* btn = engine::RectTransform::Create(name, city->GetTransform());
            auto* b = btn->GetGameObject()->AddComponent<UiBottomBtnBind>();
            engine::RectTransform* root = engine::RectTransform::Create("Root", btn);
            b->Root = root->GetGameObject();
            b->Icon = engine::RectTransform::Create("Icon", root)->GetGameObject()->AddComponent<XUI_Image>();
            b->UnLockImg = engine::RectTransform::Create("UnLockImg", btn)->GetGameObject()->AddComponent<XUI_Image>();
            // The action and name are copied into the handler because they are bindings of the
            // loop and it runs long after. It also keeps the fixture and the city by pointer, so
            // it must not be called once either is gone.
            b->Init(
                [this, city, action = action, name = std::string(name)](int32_t) {
                    // Counted before the check for an action, so a click with nothing waiting
                    // still shows in the totals.
                    ++clicks[name];
                    if (!(city->*action)) return;
                    // The action is taken out and its field cleared before it runs. Thus it runs
                    // once, and an action that sets a new one while running does not have it wiped
                    // afterwards. The explicit null is needed because a moved-from function has no
                    // defined content.
                    std::function<void()> run = std::move(city->*action);
                    city->*action = nullptr;
                    run();
                },
                ESystemType::None, index++);
            city->*field = b;
        }
    }
    // Belongs to the fixture object, so it starts empty in each test; reading a name never clicked
    // gives 0.
    std::map<std::string, int> clicks;
    // Sets both counters of the mission rather than adding to them, so a later call can also take
    // progress back. It needs a current profile.
    static void Battles(int32_t missionId, int32_t battles, int32_t enters) {
        MissionSaveData& m = PlayerDataMgr::Data()->MissionDatas[missionId];
        m.BattleCount = battles;
        m.EnterCount = enters;
    }
    // True only when both signs agree: the lock image shows and the normal content is off. A
    // half-changed button therefore reads as not locked, which is why the flight test checks the
    // two parts separately after unlocking.
    static bool Locked(const UiBottomBtnBind& b) { return b.UnLockImg->CanvasGroupIsActive && !b.Root->ActiveSelf(); }
    // Counts whatever lies directly on the Tips layer, so a test using it must put nothing else
    // there.
    static int Flights() { return XUI_Manager::GetCanvas(XUI_Layer::Tips)->ChildCount(); }
};

TEST_F(FeatureLockTest, TheRecordIsMadeOnFirstUseAndTravelsWithTheProfile) {
    // Lets the new profile's pending save pass, so the need to save seen below can only come from
    // making the record.
    StepSeconds(1.1);
    ASSERT_FALSE(PlayerDataMgr::NeedSave());
    LockData* d = LockDataMgr::Data();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Info.empty());
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    // A second call hands back the same record and does not replace it.
    EXPECT_EQ(LockDataMgr::Data(), d);

    // The key is a number here but a string in JSON, so the round trip also covers turning it back
    // into 11.
    d->Info[11] = true;
    std::string error;
    auto back = PlayerData::FromJson(PlayerDataMgr::Data()->ToJson(), &error);
    ASSERT_NE(back, nullptr) << error;
    ASSERT_TRUE(back->LockData.has_value());
    EXPECT_EQ(back->LockData->Info, (std::map<int32_t, bool>{{11, true}}));

    // Each text breaks one rule: a key that is no number, a value that is no boolean, and an array
    // where an object belongs. One bad entry rejects the whole profile.
    for (const char* bad :
         {R"({"LockData":{"Info":{"x":true}}})", R"({"LockData":{"Info":{"3":1}}})", R"({"LockData":[1]})"}) {
        EXPECT_EQ(PlayerData::FromJson(bad, &error), nullptr) << bad;
    }
    // With no profile there is nothing to attach a record to, so the result is null.
    PlayerDataMgr::ResetForTesting();
    EXPECT_EQ(LockDataMgr::Data(), nullptr);
}

TEST_F(FeatureLockTest, FeaturesOpenByMissionCountersAndTheSignInSwitch) {
    using T = ESystemType;
    // Starts as true so that the false below proves the call wrote to it.
    bool isNew = true;
    EXPECT_FALSE(LockDataMgr::CheckIsUnLocked(T::EndlessFight, isNew));
    EXPECT_FALSE(isNew);
    EXPECT_FALSE(LockDataMgr::CheckIsUnLocked(T::HOME_PVP));
    EXPECT_FALSE(LockDataMgr::CheckIsUnLocked(T::Sign7Day));
    // These are open on a new profile, with no mission played and the switch off.
    for (T t : {T::None, T::Box, T::Shop, T::Equip, T::Mail, T::Hero, T::RealComment, T::FullAdShow})
        EXPECT_TRUE(LockDataMgr::CheckIsUnLocked(t)) << static_cast<int>(t);

    // Three entries with no battle counted do not open the endless mode: it goes by BattleCount,
    // not EnterCount.
    Battles(2, 0, 3);  // entered but never finished
    EXPECT_FALSE(LockDataMgr::CheckIsUnLocked(T::EndlessFight));
    Battles(2001, 0, 1);  // the versus mission entered once
    EXPECT_TRUE(LockDataMgr::CheckIsUnLocked(T::HOME_PVP));
    EXPECT_FALSE(LockDataMgr::CheckIsUnLocked(T::EndlessFight));
    // Takes the versus entry back, so that HOME_PVP below can only be open through mission 2.
    // Either condition is enough for it.
    Battles(2001, 0, 0);
    Battles(2, 1, 1);
    EXPECT_TRUE(LockDataMgr::CheckIsUnLocked(T::EndlessFight));
    EXPECT_TRUE(LockDataMgr::CheckIsUnLocked(T::HOME_PVP));

    // No counter changes here; the switch alone opens the sign-in feature.
    SignSwitch(true);
    EXPECT_TRUE(LockDataMgr::CheckIsUnLocked(T::Sign7Day));
}

TEST_F(FeatureLockTest, WithoutTheMainCityNothingHappensAndNoCallbackRuns) {
    int done = 0;
    LockDataMgr::Hide(ESystemType::Shop);
    LockDataMgr::FlyOpenAnimation(ESystemType::Shop, [&] { ++done; });
    LockDataMgr::FlyOpenAnimation(ESystemType::RealComment, [&] { ++done; });
    // Walks the destination values 0 to 13 with a param other than 0, so a jump that wants an id
    // has one.
    for (int e = 0; e <= 13; ++e) LockDataMgr::GoToView(static_cast<EGoto>(e), 1);
    // Longer than a whole flight, so a delayed callback would have shown itself by now.
    StepSeconds(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Flights(), 0);
    EXPECT_EQ(endlessShows + endlessTaskShows, 0);
    EXPECT_TRUE(streetShown.empty());
    EXPECT_TRUE(seasonShown.empty());
}

TEST_F(FeatureLockTest, HideLocksTheFeaturesOwnWidget) {
    UiMainCityView* city = Open<UiMainCityView>();
    UiFightView* fight = Open<UiFightView>();
    struct Case {
        ESystemType type;
        UiBottomBtnBind* btn;
    };
    // Box and Shop share the shop button, and the endless mode is locked on the street map button.
    for (Case c :
         {Case{ESystemType::Box, city->BtnShop.Get()}, Case{ESystemType::Shop, city->BtnShop.Get()},
          Case{ESystemType::Equip, city->BtnEquip.Get()}, Case{ESystemType::EndlessFight, city->BtnStreetMap.Get()},
          Case{ESystemType::Hero, city->BtnHero.Get()}}) {
        // Unlocks all four before each case. Box and Shop lock the same button, so without this
        // the Shop case would pass on the lock that Box left.
        for (UiBottomBtnBind* b :
             {city->BtnShop.Get(), city->BtnEquip.Get(), city->BtnStreetMap.Get(), city->BtnHero.Get()}) {
            b->UnLockImg->SetActiveByCanvasGroup(false);
            b->Root->SetActive(true);
        }
        LockDataMgr::Hide(c.type);
        // Checks the others as well: exactly one button may be locked after each call.
        for (UiBottomBtnBind* b :
             {city->BtnShop.Get(), city->BtnEquip.Get(), city->BtnStreetMap.Get(), city->BtnHero.Get()})
            EXPECT_EQ(Locked(*b), b == c.btn) << static_cast<int>(c.type);
    }
    // The fight button is in neither list and is never reset, so this one check covers all five
    // calls.
    EXPECT_FALSE(Locked(*city->BtnFight));
    // The sign-in type must leave the mail button alone. Mail itself has no lock image in use: its
    // whole object is switched off.
    LockDataMgr::Hide(ESystemType::Sign7Day);
    EXPECT_TRUE(fight->MailBtn->GetGameObject()->ActiveSelf());
    LockDataMgr::Hide(ESystemType::Mail);
    EXPECT_FALSE(fight->MailBtn->GetGameObject()->ActiveSelf());
}

TEST_F(FeatureLockTest, TheFlightUnlocksTheButtonAtItsEndThenCallsBack) {
    UiMainCityView* city = Open<UiMainCityView>();
    int done = 0;
    LockDataMgr::FlyOpenAnimation(ESystemType::Equip, [&] { ++done; });
    // The button is locked as soon as the flight starts, even though it was never hidden
    // beforehand.
    EXPECT_TRUE(Locked(*city->BtnEquip));
    ASSERT_EQ(Flights(), 1) << "the copy flies on the Tips layer";
    // The canvas child is the flight's holder, and the copy that gets scaled is the child inside
    // it. The pointer is used only while the flight is under way, as both are gone at its end.
    engine::Transform* copy = XUI_Manager::GetCanvas(XUI_Layer::Tips)->GetChild(0)->GetChild(0);
    EXPECT_FLOAT_EQ(copy->LocalScale().x, 2.0f) << "it starts twice as large";
    // Scaling and waiting end at 0.4 s, so at 1.3 s the move has run 0.9 of its 1 s: the copy is
    // at normal size but has not arrived.
    StepSeconds(1.3);  // scale 0.3 s, wait 0.1 s, most of the 1 s move
    EXPECT_TRUE(Locked(*city->BtnEquip));
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(copy->LocalScale().x, 1.0f);
    // Brings the total to 2.8 s, well past the 1.4 s the flight takes.
    StepSeconds(1.5);
    EXPECT_FALSE(city->BtnEquip->UnLockImg->CanvasGroupIsActive);
    EXPECT_TRUE(city->BtnEquip->Root->ActiveSelf());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Flights(), 0);
}

TEST_F(FeatureLockTest, TheMailButtonFliesWhenTheFightPageIsLoaded) {
    Open<UiMainCityView>();
    int done = 0;
    // The callback runs at once here, without any step, so a caller waiting on it is not left
    // hanging when the page is absent.
    LockDataMgr::FlyOpenAnimation(ESystemType::Mail, [&] { ++done; });
    EXPECT_EQ(done, 1) << "no page, no flight";
    UiFightView* fight = Open<UiFightView>();
    LockDataMgr::FlyOpenAnimation(ESystemType::Mail, [&] { ++done; });
    // The real button is off while its copy flies and is switched on again at the end.
    EXPECT_FALSE(fight->MailBtn->GetGameObject()->ActiveSelf());
    StepSeconds(3);
    EXPECT_TRUE(fight->MailBtn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(done, 2);
}

TEST_F(FeatureLockTest, TypesWithoutAFlightUnlockAtOnceAndCallBack) {
    UiMainCityView* city = Open<UiMainCityView>();
    int done = 0;
    // No time is stepped in this test, so both the unlocking and the callback must happen inside
    // the call.
    LockDataMgr::FlyOpenAnimation(ESystemType::EndlessFight, [&] { ++done; });
    EXPECT_FALSE(Locked(*city->BtnStreetMap));
    EXPECT_TRUE(city->BtnStreetMap->Root->ActiveSelf());
    LockDataMgr::FlyOpenAnimation(ESystemType::RealComment, [&] { ++done; });
    // A null callback is allowed; the count stays at the 2 from the calls before it.
    LockDataMgr::FlyOpenAnimation(ESystemType::HOME_PVP, nullptr);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Flights(), 0);
}

TEST_F(FeatureLockTest, JumpsReachEachDestination) {
    // Only the shell is open at first. Other pages are added between the jumps, and click counts
    // add up through the test, so the order of the steps matters to the expected numbers.
    Open<UiMainCityView>();
    using P = std::pair<int32_t, bool>;

    LockDataMgr::GoToView(EGoto::Main, 0);
    EXPECT_EQ(clicks["BtnFight"], 1);
    LockDataMgr::GoToView(EGoto::Endless, 0);
    EXPECT_EQ(endlessShows, 1);
    LockDataMgr::GoToView(EGoto::TaskToEndless, 0);
    EXPECT_EQ(endlessTaskShows, 1);

    // All three jumps click the button, but only the two with an id go on to a street. Hero passes
    // no finger and EndToHero passes one.
    LockDataMgr::GoToView(EGoto::Hero, 0);
    LockDataMgr::GoToView(EGoto::Hero, 2);
    LockDataMgr::GoToView(EGoto::EndToHero, 3);
    EXPECT_EQ(clicks["BtnHero"], 3);
    EXPECT_EQ(heroJumps, (std::vector<P>{{2, false}, {3, true}})) << "param 0 selects no street";

    // Same rule for guns: three clicks and two jumps, with the finger only for EndToGun.
    LockDataMgr::GoToView(EGoto::Equip, 0);
    LockDataMgr::GoToView(EGoto::Equip, 2);
    LockDataMgr::GoToView(EGoto::EndToGun, 1);
    EXPECT_EQ(clicks["BtnEquip"], 3);
    EXPECT_EQ(gunJumps, (std::vector<P>{{2, false}, {1, true}}));

    std::vector<int32_t> scrolledTo;
    // Captures a local list; the patch is declared after it and so is removed first when the test
    // ends.
    hp::ScopedPatch scroll("UiShopView.ScrollToShopId", [&](hp::Call& call) {
        scrolledTo.push_back(call.Arg<int32_t>(0));
        call.Body();
    });
    LockDataMgr::GoToView(EGoto::Shop, 5);  // the shop page not loaded: no scroll
    Open<UiShopView>();
    // Of the three shop jumps only the last scrolls: 5 came before the page was loaded, and 0
    // names no item.
    LockDataMgr::GoToView(EGoto::Shop, 0);
    LockDataMgr::GoToView(EGoto::Shop, 7);
    EXPECT_EQ(clicks["BtnShop"], 3);
    EXPECT_EQ(scrolledTo, std::vector<int32_t>{7});

    int fingers = 0, boxRewards = 0;
    // Neither patch calls the body, so the finger and the reward are counted without being carried
    // out.
    hp::ScopedPatch finger("UiFightView.ShowPvPFinger", [&](hp::Call&) { ++fingers; });
    hp::ScopedPatch box("UiFightView.GetBoxReward", [&](hp::Call&) { ++boxRewards; });
    LockDataMgr::GoToView(EGoto::MainBox, 0);  // no fight page: nothing
    EXPECT_EQ(boxRewards, 0);
    Open<UiFightView>();
    LockDataMgr::GoToView(EGoto::TaskToPVP, 0);
    // One click from Main and one from TaskToPVP; the MainBox jump in between added none.
    EXPECT_EQ(clicks["BtnFight"], 2);
    EXPECT_EQ(fingers, 1);
    LockDataMgr::GoToView(EGoto::MainBox, 0);
    EXPECT_EQ(boxRewards, 1);

    // Param 0 falls back to the current street, which SetUp made 3.
    LockDataMgr::GoToView(EGoto::Street, 0);
    EXPECT_EQ(streetShown, std::vector<int32_t>{3});
    // The season id is passed on unchanged.
    LockDataMgr::GoToView(EGoto::Season, 4);
    EXPECT_EQ(seasonShown, std::vector<int32_t>{4});
    LockDataMgr::GoToView(EGoto::StreetMap, 0);
    EXPECT_EQ(clicks["BtnStreetMap"], 1);

    // None and a value beyond those walked earlier must both be ignored.
    LockDataMgr::GoToView(EGoto::None, 1);
    LockDataMgr::GoToView(static_cast<EGoto>(14), 1);
    // Fight 2, hero 3, equip 3 and shop 3 make 11, so neither ignored value nor the last MainBox
    // jump clicked one of these buttons.
    EXPECT_EQ(clicks["BtnFight"] + clicks["BtnHero"] + clicks["BtnEquip"] + clicks["BtnShop"], 11);
}

}  // namespace
