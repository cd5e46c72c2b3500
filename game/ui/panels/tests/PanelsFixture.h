/*
 * Stands up two independent gtest worlds in which panels are driven by stepping the combat kit
 * frame by frame. PanelsTest prepares everything in its constructor and leaves the mission to the
 * test, which calls StartMission before it touches the hero or a mission manager. PanelsFixture
 * prepares in SetUp and starts its mission there. Both replace static state such as the effect
 * creator, so the destructor or TearDown has to put it back, or the next test in the process would
 * inherit it.
 */
#pragma once
// The panels' test worlds over the bundled content: a UI root, the bundled templates and the
// combat kit's mission. PanelsTest, for the choice panels and the pause menu: the real hero
// as the active hero, ads answered at once with success, automatic choices off. PanelsFixture,
// for the end screens: the packed content and the mission's ways out (loss, revive, return
// to the city) recorded instead of run.

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/platform/testing/RechargeSwitches.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class PanelsTest : public ::testing::Test {
protected:
    // The kit gets the fixed seed 11 and takes over the table overrides, text keyed by table name.
    explicit PanelsTest(std::map<std::string, std::string> tables = {}) : kit(11, std::move(tables)) {
        resources.StartDatabase();
        root = TestUiRoot::Make();
        Sound::ResetForTesting();
        AdAnswers::Reset();
        AdAnswers::AnswerAtOnce(true);
        AdMgr::canShowFightAd = true;
        battlelog::Record();
        MissionAutoPlayMgr::AutoSelect = false;
        MissionAutoPlayMgr::LogicAutoSelect = false;
        // The creator ignores the requested name and calls notify before it returns, so code
        // waiting for an effect gets a bare one in the same frame.
        EffectFactory::SetCreator([](const std::string&, EffectFactory::CreatedNotify notify) {
            notify(engine::GameObject::Create("fx")->AddComponent<Effect>());
        });
    }
    // The body runs before the members are destroyed, so the static active character is cleared
    // while the kit still exists and does not outlive it.
    ~PanelsTest() override {
        EffectFactory::SetCreator(nullptr);
        MissionAutoPlayMgr::AutoSelect = false;
        MissionAutoPlayMgr::LogicAutoSelect = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    // A mission of the kit with the real hero; the rogue-like picks know its id.
    Mission* StartMission(int32_t id = 1, ESceneType type = ESceneType::Normal, int32_t waves = 6) {
        Mission* mission = kit.StartMission({.id = id, .type = type, .waveCount = waves});
        mission->RougeLikeMgr()->InitRougelikeInfo(id, false);
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        return mission;
    }
    // Sets the current wave directly, without stepping a frame; the kit looks the wave up by id.
    void AtWave(int32_t waveId) { MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(waveId); }
    void AutoSelect(bool on) {
        MissionAutoPlayMgr::AutoSelect = on;
        MissionAutoPlayMgr::LogicAutoSelect = on;
    }
    // Tests done before each step, so a condition that already holds costs no frame. After a
    // success it is evaluated once more for the result, so it must have no side effects.
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) kit.Step(1);
        return done();
    }
    // The shown Single view of T once it is open (pop-ups: their opening finished).
    template <class T>
    T* Open() {
        // Looks at the object's own active flag and nothing more. A caller that also needs the
        // InOpen flag of a pop-up tests it itself, as OpenOffer in the rogue-like tests does.
        T* view = XUI_Manager::GetInstance<T>();
        return view && view->GetGameObject()->ActiveSelf() ? view : nullptr;
    }
    // True when at least one of the given bits is set. With BuffSelect | BuffGet, a false result
    // therefore proves that neither pause is held. PanelsFixture::Paused asks for all bits
    // instead.
    static bool Paused(EPauseFrom bit) { return (GamePause::_stateFrom & bit) != EPauseFrom::None; }
    // Gives 0 both when there is no hero and when the hero lacks the buff.
    int32_t Layers(int32_t buffId) {
        Buff* b = hero ? hero->BuffMgr()->GetBuffById(buffId) : nullptr;
        return b ? b->LayerCount : 0;
    }

    // Declaration order matters: the resources are built before the kit and destroyed after it.
    BundledResources resources;
    CombatTestKit kit;
    XUIManagerBind* root = nullptr;
    Character* hero = nullptr;
};

using PanelPatch = hp::ScopedPatch;

class PanelsFixture : public ::testing::Test {
protected:
    // The seed comes from the test's name, so a test draws the same numbers whatever runs before
    // it. gtest sets the current test before it constructs the fixture, so the name is available
    // here.
    explicit PanelsFixture(std::map<std::string, std::string> tables = {})
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()), std::move(tables)) {}

    // Static leftovers are cleared before the mission starts. If the mission is null, ASSERT_TRUE
    // leaves SetUp before the patches exist; gtest still calls TearDown, where resetting the empty
    // pointers does nothing.
    void SetUp() override {
        AdAnswers::Reset();
        rechargetest::SetOpenRecharge(false);
        AutoRewardMgr::ResetForTesting();
        GuideMgr::GuideButtons.clear();
        GamePause::Revert();
        kit.EnsureResources();
        XUIManagerBind* bind = TestUiRoot::Make();
        engine::GameObject* camera = engine::GameObject::Create("Camera3D");
        engine::Scenes::KeepAcrossScenes(camera);
        bind->Camera3D = camera->AddComponent<engine::Camera>();
        EffectFactory::SetCreator([](const std::string&, EffectFactory::CreatedNotify notify) {
            notify(engine::GameObject::Create("fx")->AddComponent<Effect>());
        });
        mission = kit.StartMission({.id = 5, .type = ESceneType::Normal, .waveCount = 8});
        ASSERT_TRUE(mission);
        // None of the three handlers calls the patched body; they just note the call. They are
        // installed after StartMission, so the list starts with what the test itself causes.
        gameOver = std::make_unique<PanelPatch>("Mission.GameOver", [this](hp::Call&) { calls.push_back("GameOver"); });
        reborn = std::make_unique<PanelPatch>("Mission.RebornInLocal",
                                              [this](hp::Call&) { calls.push_back("RebornInLocal"); });
        backToCity = std::make_unique<PanelPatch>("Mission.BackToCity", [this](hp::Call& call) {
            calls.push_back("BackToCity");
            // The callback is kept without being run, so a test can decide when the return to the
            // city completes.
            cityCallback = call.Arg<std::function<void()>>(0);
        });
    }
    // The handlers capture this, so they are removed, in reverse order of installation, before the
    // fixture goes away.
    void TearDown() override {
        backToCity.reset();
        reborn.reset();
        gameOver.reset();
        MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = false;
        EffectFactory::SetCreator(nullptr);
        AdAnswers::Reset();
        GamePause::Revert();
        engine::Time::SetTimeScale(1.0f);
    }

    // Frames until done (false when it never came).
    template <class F>
    bool StepUntil(F done, int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            kit.Step();
        }
        return done();
    }
    // Real seconds of frames.
    void StepReal(float seconds) {
        // Unscaled time keeps this loop moving while the game is paused by its time scale. The
        // 0.0001 s taken off absorbs float rounding, which could otherwise cost one extra frame.
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) kit.Step();
    }
    // Every live view of the class (Multi views), in creation order.
    template <class T>
    static std::vector<T*> Views() {
        std::vector<T*> out;
        for (T* v : engine::GameObject::FindObjectsOfType<T>(false)) out.push_back(v);
        return out;
    }
    // With several bits, all of them must be set.
    static bool Paused(EPauseFrom bit) { return (GamePause::_stateFrom & bit) == bit; }
    // A null button fails the test but only leaves this function; the calling test body runs on.
    static void Press(XUI_Button* button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }

    CombatTestKit kit;
    GuideCalls guides;
    Mission* mission = nullptr;
    std::vector<std::string> calls;
    std::function<void()> cityCallback;
    std::unique_ptr<PanelPatch> gameOver, reborn, backToCity;
};
