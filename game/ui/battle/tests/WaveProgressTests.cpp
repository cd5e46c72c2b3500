// The wave line of the top bar: its three texts per scene and wave type, and the boss
// bar and wave end hiding and showing it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UIWaveProgress.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// Each test starts a three-wave mission of one scene type, opens the wave line through the UI
// manager and compares its labels and visibility with expected values. StartIn has to run before
// Open and UpdateInfo, because it sets the mission and current wave that the texts come from. The
// table tests change the wave or the add-on between calls of the static UpdateInfo, so one open
// view serves every row. The last test drives the same view with game events instead.
class WaveProgressTest : public HudBarsTest {
protected:
    // The add-on the endless mode hands out while the test runs (none unless a test sets it).
    const EndlessAddonDeploy* addonRow = nullptr;
    // The lambda reads addonRow at call time, so a test can switch the row between two refreshes
    // without patching again. addonRow is declared first and therefore outlives the patch.
    EndlessPatch addonPatch{"EndlessMgr.GetAddonDeploy", [this](hp::Call& call) { call.SetResult(addonRow); }};
    // maxScore is static data that outlives the fixture, so the score set by the endless test must
    // not reach a later test.
    ~WaveProgressTest() override { EndlessMgr::endlessData()->maxScore = 0; }
    // A mission of that type with three waves, wave 2 current with 5 enemies left.
    MissionWaveRoot* StartIn(ESceneType type) {
        kit.StartMission({.id = 1, .type = type, .waveCount = 3});
        MissionWaveRoot* wave = kit.MissionWave(2);
        MissionWaveMgr::WaveMgr()->CurWave = wave;
        engine::GameObject* holder = engine::GameObject::Create("Spawner");
        holder->SetActive(false);
        auto* spawner = holder->AddComponent<MissionCreateMonsterEvent>();
        // These two counts add up to the enemies left: 3 + 2 gives the 5 expected in both tables.
        spawner->SumCount = 3;
        spawner->AliveCount = 2;
        wave->CreateMonsterEvents.push_back(spawner);
        return wave;
    }
    UIWaveProgress* Open() {
        UIWaveProgress* got = nullptr;
        // The view arrives through a callback, so frames are stepped until it is set. On a timeout
        // Open returns null, which is why callers assert the view before using it.
        XUI_Manager::Show<UIWaveProgress>([&got](UIWaveProgress* v) { got = v; });
        EXPECT_TRUE(StepUntil([&got] { return got != nullptr; }));
        return got;
    }
    // A missing label yields a text that no case expects, so the comparison fails instead of
    // dereferencing null.
    static std::string Text(const engine::Ref<XUI_Text>& label) { return label ? label->GetBaseText() : "<none>"; }
};

// A language-table format filled in, as the view writes it.
template <class... A>
std::string Tr(const char* key, const A&... args) {
    return engine::Format(G::R(key), args...);
}

TEST_F(WaveProgressTest, TheLineShowsTheBestWaveTheWaveAndWhatIsLeftByWaveType) {
    MissionWaveRoot* wave = StartIn(ESceneType::Normal);
    UIWaveProgress* view = Open();
    ASSERT_TRUE(view && view->Bind());
    UIWaveStarBind* bind = view->Bind();
    EXPECT_FALSE(bind->WaveTips->ActiveSelf()) << "the escape hint starts hidden";
    struct Case {
        const char* name;
        EWaveType type;
        int32_t maxTime, seconds, maxEscape, escaped;
        std::string left;
    } cases[] = {
        {"normal", EWaveType::NORMAL, 60, 0, 3, 0, "<color=#FED64A>5</color>"},
        {"time limit", EWaveType::TIME_LIMIT, 60, 15, 3, 0, Tr("<color=#FED64A>{0}</color>秒", 45)},
        {"time limit past its end", EWaveType::TIME_LIMIT, 60, 75, 3, 0, Tr("<color=#FED64A>{0}</color>秒", 0)},
        {"escape", EWaveType::ESCAPE, 60, 0, 3, 1, "<color=#FED64A>1/3</color>"},
        {"escape without a limit", EWaveType::ESCAPE, 60, 0, 0, 1, "<color=#FED64A>5</color>"},
        {"box shooting keeps the line", EWaveType::SHOOT_BOX, 60, 0, 3, 0, "as before"},
    };
    // The time limit rows expect 60 - 15 = 45 seconds, and 0 rather than -15 once 75 seconds have
    // passed. An escape wave shows escaped/limit, but with a limit of 0 it falls back to the enemy
    // count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wave->WaveType = c.type;
        wave->MaxTimeSeconds = c.maxTime;
        wave->CurrTimeSeconds = c.seconds;
        wave->MaxEscapeEnemy = c.maxEscape;
        wave->TotalEscapeEnemy = c.escaped;
        // Resetting the label keeps one row's text from satisfying the next, and gives the box
        // shooting row a marker that must survive the refresh.
        bind->MonsterAlive->SetText("as before");
        UIWaveProgress::UpdateInfo();
        EXPECT_EQ(Text(bind->MonsterAlive), c.left);
        EXPECT_EQ(Text(bind->WaveText), Tr("关卡：<color=#36e613>{0}/{1}</color>", 2, 3));
        EXPECT_EQ(Text(bind->BestWave), Tr("最佳{0}关", PlayerDataMgr::GetMissionWavePassCount(1)));
    }
}

TEST_F(WaveProgressTest, TheEndlessLineShowsTheDaysBestTheStageAndEnemiesOrSecondsLeft) {
    MissionWaveRoot* wave = StartIn(ESceneType::Endless);
    // A stage number unlike the current wave (2) shows which of the two the endless line prints.
    Mission::ActiveMission()->EndlessMgr()->currentEndlessWave.stageId = 7;
    EndlessMgr::endlessData()->maxScore = 1500;
    UIWaveProgress* view = Open();
    ASSERT_TRUE(view && view->Bind());
    UIWaveStarBind* bind = view->Bind();
    EndlessAddonDeploy addon;
    struct Case {
        const char* name;
        const EndlessAddonDeploy* addon;
        int32_t delay, seconds;
        std::string left;
    } cases[] = {
        {"no add-on", nullptr, 0, 10, "<color=#FED64A>5</color>"},
        {"an add-on without a timed stage", &addon, 0, 10, "<color=#FED64A>5</color>"},
        {"a timed stage", &addon, 30, 10, Tr("<color=#FED64A>{0}</color>秒", 20)},
        {"a timed stage past its end", &addon, 30, 40, Tr("<color=#FED64A>{0}</color>秒", 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addonRow = c.addon;
        // The rows point at this same object, so the patch hands out the new delay. With a delay
        // of 30, 10 seconds elapsed leave 20 and 40 elapsed give 0; a delay of 0 shows the enemy
        // count.
        addon.delay = c.delay;
        wave->CurrTimeSeconds = c.seconds;
        UIWaveProgress::UpdateInfo();
        EXPECT_EQ(Text(bind->BestWave), Tr("今日最佳{0}分", "1.50K"));
        EXPECT_EQ(Text(bind->WaveText), Tr("第{0}关", 7));
        EXPECT_EQ(Text(bind->MonsterAlive), c.left);
    }
}

TEST_F(WaveProgressTest, VersusHidesTheLineAndTheBossBarAndWaveEndToggleIt) {
    StartIn(ESceneType::PVP);
    UIWaveProgress* view = Open();
    ASSERT_TRUE(view && view->Bind());
    UIWaveStarBind* bind = view->Bind();
    bind->WaveText->SetText("untouched");
    UIWaveProgress::UpdateInfo();
    EXPECT_FALSE(bind->Root->ActiveSelf());
    EXPECT_EQ(Text(bind->WaveText), "untouched") << "no text changes in a versus mission";
    UIWaveProgress::ShowWaveTips(true);
    EXPECT_TRUE(bind->WaveTips->ActiveSelf());
    // The event shows the root even in a versus mission; only the next UpdateInfo applies the
    // scene type again.
    GameEventCenter::Send("WaveEnd");
    EXPECT_TRUE(bind->Root->ActiveSelf());
    EXPECT_FALSE(bind->WaveTips->ActiveSelf()) << "the wave end hides the escape hint";
    UIWaveProgress::UpdateInfo();
    EXPECT_FALSE(bind->Root->ActiveSelf()) << "the next refresh hides it again";

    kit.MissionRow()->SceneType = ESceneType::Normal;
    // The last refresh left the root hidden, so it is shown first; otherwise the check after the
    // boss bar event would pass without that event doing anything.
    GameEventCenter::Send("WaveEnd");
    GameEventCenter::Send("ShowBossHpBar");
    EXPECT_FALSE(bind->Root->ActiveSelf());
    GameEventCenter::Send("WaveEnd");
    EXPECT_TRUE(bind->Root->ActiveSelf());
}

}  // namespace
