// The main-city cheat panel over the bundled template and a fresh profile, and the
// main-city debug drawing.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/TemplateReader.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/script/HotfixSlots.h"
#include "engine/text/File.h"
#include "engine/ui/InputField.h"
#include "game/config/LanguageType.h"
#include "game/config/MissionDeploy.h"
#include "game/devtools/MainCityGUIDebug.h"
#include "game/devtools/UiMainCityDebug.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/EndlessMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/framework/UISelect.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/shop/tests/ShopFixture.h"

namespace {

// The hp patches below capture nothing, so what they record lands in these file-level variables.
// They outlive a single test, which is why the fixtures or the tests reset them before use.
std::vector<std::string> tips;
std::vector<std::string> selectItems;
std::vector<std::vector<ItemIconData>> rewardViews;
std::vector<bool> rewardAnimated;
// Kept from the UISelect.Show call so that a test can choose an entry itself, by calling it with a
// label and a value.
UISelect::ResultCallback selectCallback;
int purchaseRecordDumps = 0;
int missionProcessEvents = 0;
// A plain function, because the test builds the listener twice from its address, once to add it
// and once to remove it.
void OnMissionProcess(const EventArg&) { ++missionProcessEvents; }

// Runs the cheat panel on the shop fixture with three UI calls patched: tips, the select list and
// the reward view are recorded instead of shown. A test opens the panel through Panel(), types and
// presses, then reads the recorded arguments and the game's own data. The patches and the static
// settings a test may change are put back in TearDown.
class CheatPanel : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        tips.clear();
        selectItems.clear();
        selectCallback = nullptr;
        // Each patch answers with SetVoidResult and does not run the body, so no real tip, list or
        // reward view opens over the panel.
        ASSERT_TRUE(hp::InstallPatch("UiPanelTips.Show", [](hp::Call& call) {
            tips.push_back(call.Arg<std::string>(0));
            call.SetVoidResult();
        }));
        ASSERT_TRUE(hp::InstallPatch("UISelect.Show", [](hp::Call& call) {
            selectItems = call.Arg<std::vector<std::string>>(0);
            selectCallback = call.Arg<UISelect::ResultCallback>(1);
            call.SetVoidResult();
        }));
        rewardViews.clear();
        rewardAnimated.clear();
        ASSERT_TRUE(hp::InstallPatch("UiRewardView.Show", [](hp::Call& call) {
            rewardViews.push_back(call.Arg<std::vector<ItemIconData>>(0));
            rewardAnimated.push_back(call.Arg<bool>(1));
            call.SetVoidResult();
        }));
        // The seed is static and would carry over, so it is zeroed on both sides of each test.
        EndlessMgr::DebugRandomSeed = 0;
    }
    void TearDown() override {
        hp::InstallPatch("UiPanelTips.Show", nullptr);
        hp::InstallPatch("UISelect.Show", nullptr);
        hp::InstallPatch("UiRewardView.Show", nullptr);
        EndlessMgr::DebugRandomSeed = 0;
        // Opening the panel switches the gyroscope on, as the gyroscope test shows, so it is
        // switched off for whatever runs next.
        engine::Input::SetGyroEnabled(false);
        ShopTest::TearDown();
    }
    // Returns a value, so it can only use EXPECT. A missing panel comes back as null, and callers
    // assert on it before they touch Bind().
    UiMainCityDebug* Panel() {
        UiMainCityDebug::Show();
        UiMainCityDebug* panel = OpenView<UiMainCityDebug>();
        EXPECT_TRUE(panel && panel->Bind());
        return panel;
    }
    // Also asked after a close, so it relies on closing to deactivate the panel's object and not
    // destroy it at once.
    static bool Open(UiMainCityDebug* panel) { return panel->GetGameObject()->ActiveSelf(); }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    static void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        field->SetText(text);
    }
};

TEST_F(CheatPanel, TheTypedItemIsGrantedInItsCountAndShownOnceInTheRewardView) {
    UiMainCityDebug* panel = Panel();
    ASSERT_TRUE(panel);
    const struct {
        engine::Ref<XUI_Button> button;
        // The amounts do not follow the button names: AddItem10 grants 100 and AddItem100 grants
        // 100000. Over the three cases the holding grows by 1 + 100 + 100000 = 100101.
        int64_t count;
    } cases[] = {{panel->Bind()->AddItem1, 1}, {panel->Bind()->AddItem10, 100}, {panel->Bind()->AddItem100, 100000}};
    // The expected holding starts from what the profile already has and is carried from case to
    // case, so a grant made twice or left out also fails the cases after it.
    int64_t held = ItemMgr::GetItemCount(60001);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        rewardViews.clear();
        rewardAnimated.clear();
        // Typed again for each button, so no case depends on what the last press left in the
        // field.
        Type(panel->Bind()->InputField, "60001");
        Press(c.button);
        held += c.count;
        EXPECT_EQ(ItemMgr::GetItemCount(60001), held);
        ASSERT_EQ(rewardViews.size(), 1u);
        ASSERT_EQ(rewardViews[0].size(), 1u);
        EXPECT_EQ(rewardViews[0][0].ItemId, 60001);
        EXPECT_EQ(rewardViews[0][0].ItemCount, c.count);
        EXPECT_EQ(rewardAnimated, std::vector<bool>{true});
    }
    EXPECT_TRUE(tips.empty());
}

TEST_F(CheatPanel, AnUnknownIdShowsTheTipAndAnInputThatIsNoWholeNumberDoesNothing) {
    UiMainCityDebug* panel = Panel();
    ASSERT_TRUE(panel);
    Type(panel->Bind()->InputField, "424242");
    Press(panel->Bind()->AddItem1);
    // Comparing the whole list checks the wording and also that one press gives exactly one tip.
    EXPECT_EQ(tips, std::vector<std::string>{"物品不存在，ID：424242"});
    EXPECT_EQ(ItemMgr::GetItemCount(424242), 0);
    // The whole text must be a number: "60001x" is refused although 60001 is a known item. Tips
    // are cleared in each round because the unknown id above left one.
    for (const char* text : {"", "60001x", "6.5", "abc"}) {
        tips.clear();
        Type(panel->Bind()->InputField, text);
        Press(panel->Bind()->AddItem10);
        EXPECT_TRUE(tips.empty()) << text;
    }
    // Never cleared in this test, so it covers the unknown id as well as the four refused texts.
    EXPECT_TRUE(rewardViews.empty());
}

TEST_F(CheatPanel, TheLanguageSwitchGoesBetweenEnglishAndSimplifiedChinese) {
    UiMainCityDebug* panel = Panel();
    ASSERT_TRUE(panel);
    // Each case presses twice. From TranditionalCN the first press gives English and the second
    // SimpleCN, so the switch does not lead back to the language it started from.
    const struct {
        LanguageType from;
        std::vector<LanguageType> after;
    } cases[] = {{LanguageType::SimpleCN, {LanguageType::English, LanguageType::SimpleCN}},
                 {LanguageType::TranditionalCN, {LanguageType::English, LanguageType::SimpleCN}},
                 {LanguageType::English, {LanguageType::SimpleCN, LanguageType::English}}};
    for (const auto& c : cases) {
        SystemDataMgr::SetCurrentLanguage(c.from);
        for (LanguageType expected : c.after) {
            Press(panel->Bind()->switchLanguage);
            EXPECT_EQ(SystemDataMgr::CurrentLanguage(), expected) << static_cast<int>(c.from);
        }
    }
}

TEST_F(CheatPanel, TheSeedListSetsTheEndlessSeedAndClosesThePanel) {
    // The empty value stands for a choice without a seed: the 3 set before the press must survive
    // it.
    const struct {
        const char* value;
        int32_t seed;
    } cases[] = {{"0", 0}, {"7", 7}, {"", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        UiMainCityDebug* panel = Panel();
        ASSERT_TRUE(panel);
        // A value other than 0, so that the "0" case proves a write and the empty case proves that
        // none took place.
        EndlessMgr::DebugRandomSeed = 3;
        Press(panel->Bind()->EndlessRandom);
        // One restore entry at index 0 and the numbers at 1 to 41, which makes 42. The last two
        // entries both read 20.
        ASSERT_EQ(selectItems.size(), 42u);
        EXPECT_EQ(selectItems[0], "恢复");
        EXPECT_EQ(selectItems[1], "0");
        EXPECT_EQ(selectItems[40], "20");
        EXPECT_EQ(selectItems[41], "20");
        ASSERT_TRUE(selectCallback);
        // Opened before the callback runs, so that it catches the seed line the callback logs.
        engine::LogCapture log;
        selectCallback(*c.value ? "x" : "", c.value);
        EXPECT_EQ(EndlessMgr::DebugRandomSeed, c.seed);
        if (*c.value) EXPECT_TRUE(log.Contains(std::string("seed:") + c.value));
        // The close is given three frames before the active flag is read.
        Step(3);
        EXPECT_FALSE(Open(panel)) << "closed";
    }
}

TEST_F(CheatPanel, UnlockMissionCountsEveryNormalMissionAndClosesUnlockStreetStaysOpen) {
    missionProcessEvents = 0;
    GameEventCenter::AddListener("DebugMissionProcessChange", GameEventCenter::EventListener(&OnMissionProcess));
    UiMainCityDebug* panel = Panel();
    ASSERT_TRUE(panel);
    Press(panel->Bind()->UnlockStreet);
    Step(3);
    EXPECT_TRUE(Open(panel));
    // Holds every mission row, not just the normal ones, so the loop below also proves that the
    // other scene types gain nothing.
    std::map<int32_t, int32_t> before;
    for (MissionDeploy* row : TableMgr::GetTable<MissionDeploy>())
        before[row->id] = PlayerDataMgr::GetBattleCount(row->id);
    Press(panel->Bind()->UnlockMission);
    for (MissionDeploy* row : TableMgr::GetTable<MissionDeploy>()) {
        const int32_t added = row->SceneType == ESceneType::Normal ? 1 : 0;
        EXPECT_EQ(PlayerDataMgr::GetBattleCount(row->id), before[row->id] + added) << row->id;
    }
    // One event for the whole batch, however many missions were counted.
    EXPECT_EQ(missionProcessEvents, 1);
    Step(3);
    EXPECT_FALSE(Open(panel));
    GameEventCenter::RemoveListener("DebugMissionProcessChange", GameEventCenter::EventListener(&OnMissionProcess));
}

TEST_F(CheatPanel, TheGyroscopeIsOnAndItsTextFollowsEveryTenthOfASecond) {
    UiMainCityDebug* panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(engine::Input::GyroEnabled());
    EXPECT_FLOAT_EQ(engine::Input::GyroUpdateInterval(), 0.1f);
    XUI_Text* text = panel->Bind()->GyroscopeText.Get();
    ASSERT_TRUE(text);
    // Queued before the steps below, so the panel's next refresh already finds this reading.
    engine::Input::Timeline().Next().Gyro({1, 2, 3}, engine::Quaternion::Identity);
    // With a refresh every 0.1 s, 0.25 s spans at least two of them, so the text is up to date
    // wherever in the interval the reading arrived.
    const float until = engine::Time::GameTime() + 0.25f;
    while (engine::Time::GameTime() < until) Step();
    EXPECT_EQ(
        text->GetBaseText(),
        "Gyro rotation rate (1.00, 2.00, 3.00)\r\n Gyro attitude(0.00, 0.00, 0.00, 1.00)\r\n Gyro enabled : True");

    // The button shows and hides the text's parent object, so the flag is read there and not on
    // the text.
    engine::GameObject* box = text->GetGameObject()->GetTransform()->Parent()->GetGameObject();
    EXPECT_FALSE(box->ActiveSelf()) << "hidden at first";
    Press(panel->Bind()->GyroscopeBtn);
    EXPECT_TRUE(box->ActiveSelf());
    Press(panel->Bind()->GyroscopeBtn);
    EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(CheatPanel, CurrenciesAndCloseButtons) {
    UiMainCityDebug* panel = Panel();
    ASSERT_TRUE(panel);
    // Balances are compared with their starting values, so the test does not depend on what a
    // fresh profile holds.
    const int64_t gold = PlayerDataMgr::Gold();
    const int64_t money = PlayerDataMgr::Money();
    Press(panel->Bind()->AddGold);
    Press(panel->Bind()->AddMoney);
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 100000);
    EXPECT_EQ(PlayerDataMgr::Money(), money + 100000);
    Press(panel->Bind()->EndlessAdd);  // no action
    Press(panel->Bind()->CloseBg);
    Step(3);
    EXPECT_FALSE(Open(panel));
}

// ---- Main-city debug drawing ----

class MainCityDrawing : public CheatPanel {
protected:
    void SetUp() override {
        CheatPanel::SetUp();
        purchaseRecordDumps = 0;
        ASSERT_TRUE(hp::InstallPatch("RechargeDataMgr.DebugLog", [](hp::Call& call) {
            ++purchaseRecordDumps;
            call.SetVoidResult();
        }));
        // Must be on before the component is added: one added in a release build comes up
        // disabled, as the last MainCityDrawing test checks.
        Dbg::isDebugBuild = true;
        drawing = engine::GameObject::Create("GUIDebug")->AddComponent<MainCityGUIDebug>();
    }
    void TearDown() override {
        Dbg::isDebugBuild = false;
        hp::InstallPatch("RechargeDataMgr.DebugLog", nullptr);
        CheatPanel::TearDown();
    }
    // Down and up fall in separate frames, so a second tap of the same key counts as a new press;
    // the Z test needs this to toggle twice.
    void Tap(engine::KeyCode key) {
        engine::Input::Timeline().Next().KeyDown(key);
        Step();
        engine::Input::Timeline().Next().KeyUp(key);
        Step();
    }
    // Matches only at the start of the label, with the separator included, so a longer layer name
    // that merely begins alike is not taken. An empty result means that no such line is drawn.
    static std::string Line(const std::string& layer) {
        for (const engine::GuiLabel& l : engine::Gui::Labels())
            if (l.text.rfind(layer + " : ", 0) == 0) return l.text;
        return "";
    }
    MainCityGUIDebug* drawing = nullptr;
};

TEST_F(MainCityDrawing, ZTogglesTheTouchTargetLinesAndAClosedPopUpDropsItsCount) {
    Tap(engine::KeyCode::Z);
    EXPECT_TRUE(drawing->InShowRayCast());
    // The line without the panel is the baseline. Comparing texts keeps the test free of the
    // actual number of touch targets.
    const std::string before = Line("Tips");
    ASSERT_FALSE(before.empty());
    // The loop does not stop at a match, so with several "Bg" lines the last one would be kept.
    const engine::GuiLabel* first = nullptr;
    for (const engine::GuiLabel& l : engine::Gui::Labels())
        if (l.text.rfind("Bg : ", 0) == 0) first = &l;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rect.x, 0);
    EXPECT_EQ(first->rect.y, 0);
    EXPECT_EQ(first->rect.width, 333);
    EXPECT_EQ(first->style.fontSize, 20);

    UiMainCityDebug* panel = Panel();
    ASSERT_TRUE(panel);
    // One more frame, so that the labels are drawn with the panel open.
    Step();
    const std::string open = Line("Tips");
    EXPECT_NE(open, before) << "the cheat panel's buttons count on the Tips layer";
    Press(panel->Bind()->Close);
    Step(3);
    EXPECT_EQ(Line("Tips"), before);

    Tap(engine::KeyCode::Z);
    EXPECT_FALSE(drawing->InShowRayCast());
    EXPECT_EQ(Line("Tips"), "");
}

TEST_F(MainCityDrawing, DDumpsThePurchaseRecordAndReleaseBuildsSwitchItOff) {
    Tap(engine::KeyCode::D);
    EXPECT_EQ(purchaseRecordDumps, 1);
    // Lowered before the second component is made. That one must be disabled as soon as
    // AddComponent returns, with no step in between.
    Dbg::isDebugBuild = false;
    MainCityGUIDebug* release = engine::GameObject::Create("Release")->AddComponent<MainCityGUIDebug>();
    EXPECT_FALSE(release->Enabled());
}

TEST(MainCityScene, CarriesTheDebugDrawing) {
    const auto text = engine::File::ReadAllText("content/scenes/MainCity.corvex");
    ASSERT_TRUE(text.Ok());
    // Reads the scene as a description, so no object is created and no fixture is needed.
    auto scene = engine::TemplateReader::ReadScene(text.value, "scenes/MainCity.corvex");
    ASSERT_TRUE(scene);
    bool found = false;
    // Held in a std::function because the lambda calls itself. It visits an object's components
    // first and then its children, at any depth.
    const std::function<void(const engine::ObjectDesc&)> walk = [&](const engine::ObjectDesc& o) {
        for (const auto& c : o.components)
            if (c.type == &MainCityGUIDebug::StaticType()) found = true;
        for (const auto& child : o.children) walk(child);
    };
    for (const engine::ObjectDesc& root : scene->Desc()->roots) walk(root);
    EXPECT_TRUE(found);
}

}  // namespace
