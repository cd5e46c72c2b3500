// The sniper scope: the set-up of each aim type, the charge readout of the electric gun
// (percentage, stages, full-charge effect, the opening effect 0.1 s later), the clip
// readout of the rapid-fire gun, IsShowing from the show to the close, and the hint only
// in mission 1 wave 1 (before the guide's flag) and where the guide opens it.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/Canvas.h"
#include "game/hero/Character.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/battle/UiSniperSight.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// Kept at file level because the patched Gun.ClipCount captures nothing and reads it on each call.
// It keeps its value from one test to the next, so a test that reads the clip sets it first.
int32_t clip = 0;
// What the guide answers for the scope's hint.
bool mirrorTips = false;

// Gives each test a reset scope, an active hero and a gun whose clip count the test controls. View
// and B return the live instance, so they are usable only after a Show has made the view.
class SniperSightTest : public HudBarsTest {
protected:
    SniperSightTest() {
        UiSniperSight::ResetForTesting();
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        // The clip belongs to the gun: a bare gun whose count the test sets.
        hp::InstallPatch("Gun.ClipCount", [](hp::Call& call) {
            int32_t v = clip;
            call.SetResult(v);
        });
    }
    // Patches, the open scope and the guide's flag are all static state, so they are undone here
    // even when an ASSERT ends a test early. RemoveAllPatches also drops the OpenMirrorTips patch
    // that the hint test installs.
    ~SniperSightTest() override {
        hp::RemoveAllPatches();
        UiSniperSight::DoClose();
        GuideMgr::enterMissionOne = false;
    }
    UiSniperSight* View() { return XUI_Manager::GetInstance<UiSniperSight>(); }
    UiSniperSightBind* B() { return View()->Bind(); }
    // Visibility is judged by effective alpha, not by the active flag, so a widget that is active
    // but faded out counts as hidden. Use On for parts that are switched by activation.
    static bool Shown(const engine::Component* w) {
        return engine::CanvasGroup::EffectiveAlpha(w->GetGameObject()) > 0;
    }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go->ActiveSelf(); }
    static bool On(const engine::Ref<engine::Animator>& a) { return a->GetGameObject()->ActiveSelf(); }

    Character* hero = nullptr;
};

}  // namespace

TEST_F(SniperSightTest, EachAimTypeSetsUpItsSightAndReadout) {
    ASSERT_TRUE(hero);
    Gun* gun = engine::GameObject::Create("Gun")->AddComponent<Gun>();
    ASSERT_TRUE(gun);
    clip = 7;
    // One row per aim type: the expected picture and which readout objects are active. Continuity
    // is the row with two flags set, its bullet readout and its animator.
    struct Case {
        int32_t type;
        const char* sprite;  // null: the picture is hidden
        bool power, bullets, bow, green, continuity;
    };
    const Case cases[] = {
        {UiSniperSight::Normal, "sniper_aim", false, false, false, false, false},
        {UiSniperSight::Electric, "sniper_aim_electric", true, false, false, false, false},
        {UiSniperSight::Continuity, nullptr, false, true, false, false, true},
        {UiSniperSight::Bow, nullptr, false, false, true, false, false},
        {UiSniperSight::Green, nullptr, false, false, false, true, false},
    };
    // The rows share one view, so each also proves that the previous type's parts were switched
    // off. Bow, for example, comes after Continuity and expects the bullet readout to be gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        UiSniperSight::Show(c.type, gun);
        ASSERT_TRUE(View() && B());
        EXPECT_TRUE(UiSniperSight::IsShowing());
        if (c.sprite) {
            EXPECT_TRUE(Shown(B()->Image.Get()));
            ASSERT_TRUE(B()->Image->Sprite());
            EXPECT_EQ(B()->Image->Sprite()->Name(), c.sprite);
        } else {
            EXPECT_FALSE(Shown(B()->Image.Get()));
        }
        EXPECT_EQ(On(B()->PowerObject), c.power);
        EXPECT_EQ(On(B()->BulletObject), c.bullets);
        EXPECT_EQ(On(B()->AniBow), c.bow);
        EXPECT_EQ(On(B()->AniGreen), c.green);
        EXPECT_EQ(On(B()->AniContinuity), c.continuity);
        kit.Step(1);
        // The text is read after a frame has run. Changing clip from 7 to 6 with no call to the
        // scope shows that the readout polls the gun instead of keeping the count from Show.
        if (c.bullets) {
            EXPECT_EQ(B()->BulletText->GetText(), "7");
            clip = 6;
            kit.Step(1);
            EXPECT_EQ(B()->BulletText->GetText(), "6");
            clip = 7;
        }
        UiSniperSight::DoClose();
        EXPECT_FALSE(UiSniperSight::IsShowing());
        // The view instance outlives the close, so it can still be asked whether it is open.
        EXPECT_FALSE(View()->InOpen());
    }
}

TEST_F(SniperSightTest, TheElectricChargeShowsItsPercentStagesAndFullEffect) {
    // No gun is needed here: the charge is pushed in through SetRecharge.
    UiSniperSight::Show(UiSniperSight::Electric, nullptr);
    ASSERT_TRUE(View() && B());
    ASSERT_EQ(B()->CharageImgs.size(), 3u);
    EXPECT_FALSE(Shown(B()->PowerPercent.Get()));
    EXPECT_FALSE(On(B()->ElectricOpenEffect));
    kit.StepSeconds(0.12f);
    EXPECT_TRUE(On(B()->ElectricOpenEffect)) << "0.1 s of game time after the set-up";

    // The stage is an index and lights every image up to and including it: 1 lights images 0 and 1
    // and leaves 2 dark, while -1 lights none.
    UiSniperSight::SetRecharge(0.5f, 1);
    EXPECT_TRUE(Shown(B()->PowerPercent.Get()));
    EXPECT_EQ(B()->PowerPercent->GetText(), XUI_Utility::ToPercent(0.5f, 0));
    EXPECT_TRUE(Shown(B()->CharageImgs[0].Get()));
    EXPECT_TRUE(Shown(B()->CharageImgs[1].Get()));
    EXPECT_FALSE(Shown(B()->CharageImgs[2].Get()));
    EXPECT_FALSE(On(B()->ElectricMaxEffect));
    UiSniperSight::SetRecharge(0.1f, -1);
    for (const auto& stage : B()->CharageImgs) EXPECT_FALSE(Shown(stage.Get()));
    // Percentage and stage reach their top together here, where the full-charge effect must come
    // on; at 0.5 and stage 1 it was still off.
    UiSniperSight::SetRecharge(1.0f, 2);
    EXPECT_TRUE(On(B()->ElectricMaxEffect));
    EXPECT_FLOAT_EQ(UiSniperSight::RechargePercent, 1.0f);

    // The same view serves the next opening, so closing has to clear the effects and the
    // percentage, or they would show before any new charge is set.
    UiSniperSight::DoClose();
    EXPECT_FALSE(On(B()->ElectricOpenEffect));
    EXPECT_FALSE(On(B()->ElectricMaxEffect));
    EXPECT_FLOAT_EQ(B()->PowerPercent->CanvasGroup()->Alpha(), 0.0f) << "hidden for the next opening";
}

TEST_F(SniperSightTest, TheHintPulsesOnlyInTheFirstMissions) {
    struct Case {
        int32_t mission, wave;
        bool mirror, enteredOne;
        bool hint;
    };
    // Mission 1 wave 1 shows the hint only while enteredOne is false. In mission 2 the guide's
    // answer decides: wave 3 gives the hint with mirror true and none with it false.
    const Case cases[] = {
        {1, 1, false, false, true}, {1, 2, false, false, false}, {1, 1, false, true, false},
        {2, 3, true, false, true},  {2, 3, false, false, false}, {3, 1, false, false, false},
    };
    kit.StartMission({.id = 1, .waveCount = 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + "/" + std::to_string(c.wave));
        // The mission is started once and its row is edited in place, so the id, the wave and the
        // guide's answers must all be set before Show, which decides on the hint.
        kit.MissionRow()->id = c.mission;
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(c.wave);
        mirrorTips = c.mirror;
        hp::InstallPatch("GuideMgr.OpenMirrorTips", [](hp::Call& call) { call.SetResult(mirrorTips); });
        GuideMgr::enterMissionOne = c.enteredOne;
        UiSniperSight::Show(UiSniperSight::Normal, nullptr);
        ASSERT_TRUE(View() && B());
        // Held across the close so the same object can be checked again after it.
        engine::CanvasGroup* tips = B()->ShootTips.Get();
        EXPECT_EQ(tips->GetGameObject()->ActiveSelf(), c.hint);
        if (c.hint) {
            // Partway through a pulse the alpha must be off both ends; the bounds are loose so
            // that the test does not depend on the exact curve.
            kit.StepSeconds(0.15f);
            EXPECT_GT(tips->Alpha(), 0.2f);
            EXPECT_LT(tips->Alpha(), 0.95f);
        }
        UiSniperSight::DoClose();
        EXPECT_FALSE(tips->GetGameObject()->ActiveSelf());
    }
}
