// The local hero's first-person arms with the bundled gun rows and arms templates: arms
// only for the local hero with the setting on, the view following the first-person state,
// a gun change in first person, a second change before the first arms arrive, death in
// first person, and the dual-weapon second gun with its half-interval start and "FireL".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/testing/BundledResources.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/fps/FpsArmsBind.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

// Drives the local hero's first-person arms through the real hero, gun and arms managers, one
// simulated frame at a time. Armed loads two guns and waits for the arms model, Aim turns the
// first-person view on or off, and the tests then compare where the real gun and its shadow copy
// hang, on which layer and whether they are active. DualGunTest builds on the same fixture by
// raising the dual-weapon flag and loading the arms again, which brings a second gun. Model
// loading takes frames, so nothing about new arms can be checked before stepping the kit. Mission,
// setting and gun factory state is static and is put back after each test.
constexpr int32_t Rifle = 1;
constexpr int32_t Pistol = 3;

class FpsArmsTest : public CombatTest {
protected:
    // Tables must be started before the hero is spawned and armed, since the gun rows come from
    // them. The closing step gives the new hero one frame before a test touches it.
    FpsArmsTest() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        // The mission is set up: the hero runs its arms and guns every frame.
        Mission::InitFinish = true;
        hero = kit.SpawnCharacter({.name = "Hero"});
        kit.Step();
    }
    // Resets statics that outlive the fixture. A test that leaves early through an ASSERT, with
    // the first-person setting still off, is covered too, because the destructor still runs.
    ~FpsArmsTest() override {
        Mission::InitFinish = false;
        XGameSetting::UseFps = true;
        GunFactory::ClearAll();
    }

    // The hero holding the rifle in Weapon1 and the pistol in Weapon2, arms loaded.
    FpsArmsMgr* Armed() {
        // Weapon1 becomes the master gun, which the tests rely on when they call GetMasterGun
        // right after Armed and treat the result as the rifle.
        hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, DataOf(TableMgr::GetDeploy<GunDeploy>(Rifle))},
                                 {EEquipSlot::Weapon2, DataOf(TableMgr::GetDeploy<GunDeploy>(Pistol))}});
        FpsArmsMgr* arms = hero->FpsArmsMgr();
        // The arms arrive some frames after the guns, so this polls for at most 30 steps and stops
        // as soon as they are usable. The check after it is not fatal: a caller still gets the
        // manager back when loading failed.
        for (int i = 0; i < 30 && !arms->CanFps(); ++i) kit.Step();
        EXPECT_TRUE(arms->CanFps());
        return arms;
    }
    // Aims (first-person view for a rifle) or stops aiming, and lets the hero step.
    void Aim(bool on) {
        // Setting the state does not move the view by itself here; the hero picks it up in the
        // following step, so both belong together.
        hero->StateMgr()->Set(EChrState::Aiming, on);
        kit.Step();
    }
    // Passing true counts inactive objects as well. Arms are hidden in third person, and without
    // it loaded but hidden arms would count as zero.
    int ArmsInScene() { return static_cast<int>(engine::GameObject::FindObjectsOfType<FpsArmsBind>(true).size()); }

    BundledResources resources;
    Character* hero = nullptr;
};

// Checks the hidden arms and the gun copy after a normal load, then the two ways to end up without
// arms: the setting off, which is silent, and a row with no arms model, which logs an error. In
// both, the old arms have to leave the scene.
TEST_F(FpsArmsTest, OnlyTheLocalHeroWithTheSettingGetsArmsAndFinishedRunsOnce) {
    FpsArmsMgr* arms = Armed();
    Gun* rifle = hero->GunMgr()->GetMasterGun();
    ASSERT_TRUE(rifle);
    engine::GameObject* model = arms->ArmsObject();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetTransform()->Parent(), hero->GetCommonSlot(CommonSlot::FpsArms));
    EXPECT_FALSE(model->ActiveSelf()) << "hidden until the first-person view";
    EXPECT_EQ(arms->GetArmsBind(), model->GetTransform());
    // While the real gun moves into the arms, this copy takes its place on the body. It carries no
    // Gun component, so it is just a model and cannot act as a second weapon.
    engine::GameObject* fake = arms->FakeGunObject();
    ASSERT_TRUE(fake);
    EXPECT_FALSE(fake->GetComponent<Gun>()) << "a copy without its gun behaviour";
    EXPECT_EQ(fake->Layer(), Layers::Character);
    EXPECT_FALSE(fake->ActiveSelf());

    struct Case {
        bool useFps;
        bool self;
        const char* arms;  // ArmsModel of the gun's row
        bool error;
    } cases[] = {{false, true, "gun/ak/ak_arms.prefab", false}, {true, true, "", true}};
    for (const Case& c : cases) {
        XGameSetting::UseFps = c.useFps;
        GunDeploy* row = TableMgr::GetDeploy<GunDeploy>(Rifle);
        // The row belongs to the shared table, so the test edits what every user of that row sees.
        // The old path is kept and written back at the end of each pass, otherwise the next case
        // would start from the changed row.
        const std::string kept = row->ArmsModel;
        row->ArmsModel = c.arms;
        engine::LogCapture log;
        int finished = 0;
        // The counter is read twice: directly after the call, to show that the callback runs
        // synchronously when no arms will come, and again after five steps, to catch a late second
        // call from a load that should not exist.
        arms->ChangeArms(rifle, [&] { ++finished; });
        EXPECT_EQ(finished, 1) << "at once when there will be no arms";
        kit.Step(5);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(arms->CanFps());
        EXPECT_EQ(ArmsInScene(), 0);
        EXPECT_EQ(log.Contains("GunList表未配置Fps所需要的ArmsModel,GunId:1"), c.error);
        row->ArmsModel = kept;
        XGameSetting::UseFps = true;
    }
}

// Follows one gun through entering first person, leaving it and dying in it. Each switch must move
// the real gun, the copy and the body's shadow mode together; a half-done switch would show two
// guns or none.
TEST_F(FpsArmsTest, TheViewFollowsTheFirstPersonStateAndDeathForcesThirdPerson) {
    FpsArmsMgr* arms = Armed();
    Gun* rifle = hero->GunMgr()->GetMasterGun();
    FpsArmsBind* bind = arms->ArmsBind();
    ASSERT_TRUE(bind);
    // A body mesh handed over as the hero's body renderer, and meshes on the gun and the
    // arms, which keep their own shadow mode.
    auto mesh = [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("mesh");
        go->GetTransform()->SetParent(parent, false);
        return go->AddComponent<engine::MeshRenderer>();
    };
    engine::GameObject* bodyObject = engine::GameObject::Create("body");
    bodyObject->GetTransform()->SetParent(hero->GetTransform(), false);
    auto* body = bodyObject->AddComponent<engine::SkinnedMeshRenderer>();
    // Only renderers handed over here belong to the body. The two extra meshes sit on the gun and
    // the arms and are left out of the list, so the view change has to leave them alone.
    hero->SetMainRenderer({engine::Ref<engine::SkinnedMeshRenderer>(body)});
    engine::MeshRenderer* onGun = mesh(rifle->TransForm());
    engine::MeshRenderer* onArms = mesh(arms->ArmsObject()->GetTransform());
    // Neither mode equals the ShadowsOnly given to the body, so a switch that walked over all
    // child renderers would overwrite these values and be noticed.
    onGun->shadowCastingMode = engine::ShadowCastingMode::TwoSided;
    onArms->shadowCastingMode = engine::ShadowCastingMode::Off;
    Aim(true);
    EXPECT_EQ(body->shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly) << "the body keeps only its shadow";
    EXPECT_EQ(onGun->shadowCastingMode, engine::ShadowCastingMode::TwoSided) << "not a body renderer";
    EXPECT_EQ(onArms->shadowCastingMode, engine::ShadowCastingMode::Off) << "not a body renderer";
    EXPECT_TRUE(arms->InFps);
    EXPECT_TRUE(CameraMain::InFpsView);
    EXPECT_TRUE(arms->ArmsObject()->ActiveSelf());
    // Real gun and copy trade places: the real one goes to the arms' slot on the first-person
    // layer, the copy to the slot on the hero's body that the real one left.
    EXPECT_EQ(rifle->TransForm()->Parent(), bind->GunSlot.Get());
    EXPECT_EQ(rifle->GetGameObject()->Layer(), Layers::CharacterFps);
    EXPECT_TRUE(arms->FakeGunObject()->ActiveSelf());
    EXPECT_EQ(arms->FakeGunObject()->GetTransform()->Parent(), hero->GetGunSlot(rifle->GunType));
    Aim(false);
    EXPECT_FALSE(arms->InFps);
    EXPECT_FALSE(CameraMain::InFpsView);
    EXPECT_EQ(body->shadowCastingMode, engine::ShadowCastingMode::On);
    EXPECT_EQ(rifle->TransForm()->Parent(), hero->GetGunSlot(rifle->GunType));
    EXPECT_EQ(rifle->GetGameObject()->Layer(), Layers::Character);
    // Back in third person the copy is parked under the arms object again, so it is hidden and
    // removed along with the arms.
    EXPECT_EQ(arms->FakeGunObject()->GetTransform()->Parent(), arms->ArmsObject()->GetTransform());
    // Dying in first person: third person at once.
    Aim(true);
    ASSERT_TRUE(arms->InFps);
    // An attack of 1000000000 is meant to kill with a single hit; the InDie assertion below
    // confirms that before the view is judged.
    MonsterBase* killer = kit.SpawnMonster({.name = "Killer", .position = {0, 0, 5}, .attack = 1000000000});
    hero->Hit(killer, 1, {0, 1, 0}, DamageParamPool::Create(1, killer->GetAtk(), killer), EDamageType::Bullet);
    ASSERT_TRUE(hero->InDie());
    // Aiming was never switched off, so the return to third person in this one step must come from
    // the death.
    kit.Step();
    EXPECT_FALSE(arms->InFps);
    EXPECT_FALSE(arms->ArmsObject()->ActiveSelf());
}

// Order under test: third person while the new arms load, then the finished callback, then first
// person again with the new gun in the arms.
TEST_F(FpsArmsTest, AGunChangeInFirstPersonEndsInFirstPersonAfterFinished) {
    FpsArmsMgr* arms = Armed();
    Aim(true);
    ASSERT_TRUE(arms->InFps);
    bool finished = false;
    // Starts as true so that the later check for false can pass only if the callback ran and saw
    // third person.
    bool fpsAtFinish = true;
    hero->GunMgr()->LogicSwitchGun(
        EEquipSlot::Weapon2,
        [&] {
            finished = true;
            fpsAtFinish = arms->InFps;
        },
        true);
    bool sawThirdPerson = false;
    // Both conditions are needed to stop. InFps alone is still true from the old gun when the loop
    // starts, and finished alone comes before the view has switched back.
    for (int i = 0; i < 30 && !(finished && arms->InFps); ++i) {
        kit.Step();
        sawThirdPerson |= !arms->InFps;
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(sawThirdPerson) << "third person while the new arms load";
    EXPECT_FALSE(fpsAtFinish) << "finished runs before the switch back";
    EXPECT_TRUE(arms->InFps);
    Gun* pistol = hero->GunMgr()->GetMasterGun();
    ASSERT_TRUE(pistol);
    EXPECT_EQ(pistol->GunType, GunType::Pistol);
    EXPECT_EQ(arms->CurGun(), pistol);
    EXPECT_EQ(pistol->TransForm()->Parent(), arms->ArmsBind()->GunSlot.Get());
    EXPECT_EQ(ArmsInScene(), 1);
}

// Two requests overlap because no step lies between them. The later one must win, while the
// callback of the earlier one still has to run exactly once, or whoever waits for it would hang.
TEST_F(FpsArmsTest, ASecondChangeBeforeTheFirstArmsArriveLeavesOnlyTheNewArms) {
    FpsArmsMgr* arms = Armed();
    Gun* rifle = hero->GunMgr()->GetGunByIndex(EEquipSlot::Weapon1);
    Gun* pistol = hero->GunMgr()->GetGunByIndex(EEquipSlot::Weapon2);
    int first = 0;
    int second = 0;
    arms->ChangeArms(rifle, [&] { ++first; });
    arms->ChangeArms(pistol, [&] { ++second; });
    kit.Step(30);
    EXPECT_EQ(first, 1) << "the stale request still finishes once";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ArmsInScene(), 1);
    EXPECT_EQ(arms->CurGun(), pistol);
    int shadows = 0;
    // Counts gun models that have a GunSlotBind but no Gun, which are the shadow copies. Real guns
    // carry both and add 0, so rifle, pistol and one copy give 1; a copy left over from the first
    // request would give 2.
    for (GunSlotBind* b : engine::GameObject::FindObjectsOfType<GunSlotBind>(true))
        shadows += b->GetGameObject()->GetComponent<Gun>() == nullptr;
    EXPECT_EQ(shadows, 1) << "one shadow copy";
}

// Adds a second gun to the fixture. The single arms are loaded first and then made again with the
// dual flag set, because the flag matters when arms are loaded; setting it alone leaves the old
// ones in place.
class DualGunTest : public FpsArmsTest {
protected:
    // The dual-weapon effect on with a loaded Weapon1 item; the arms of the held gun (the
    // rifle, or the pistol switched to) made again, as the effect's source does.
    FpsArmsMgr* DualArmed(bool pistol) {
        FpsArmsMgr* arms = Armed();
        arms->InDoubleGun = true;
        // The dual effect needs a loaded item in Weapon1 besides the flag; an empty record is
        // enough for these tests.
        hero->EquipsData->LoadedEquips[EEquipSlot::Weapon1] = std::make_shared<EquipedDataBase>();
        bool done = false;
        if (pistol)
            hero->GunMgr()->LogicSwitchGun(
                EEquipSlot::Weapon2, [&] { done = true; }, true);
        else hero->GunMgr()->LoadFpsArms([&] { done = true; });
        // Waits for the callback and for usable arms together, since the arms of the earlier
        // single load could satisfy CanFps before the new ones are there.
        for (int i = 0; i < 40 && !(done && arms->CanFps()); ++i) kit.Step();
        EXPECT_TRUE(done && arms->CanFps());
        EXPECT_TRUE(arms->SecondGun());
        return arms;
    }
};

// Only first-person view stops the step of a dying hero: in third person the second gun
// keeps its only tick.
TEST_F(DualGunTest, ADyingHeroInThirdPersonStillTicksTheSecondGun) {
    FpsArmsMgr* arms = DualArmed(false);
    Gun* second = arms->SecondGun();
    ASSERT_TRUE(second);
    MonsterBase* killer = kit.SpawnMonster({.name = "Killer", .position = {0, 0, 5}, .attack = 1000000000});
    hero->Hit(killer, 1, {0, 1, 0}, DamageParamPool::Create(1, killer->GetAtk(), killer), EDamageType::Bullet);
    ASSERT_TRUE(hero->InDie());
    ASSERT_FALSE(arms->InFps);
    // The patch is a plain function pointer made from a lambda that cannot capture, so it reaches
    // the watched gun and the counter through statics. They are set anew here because statics keep
    // their values when the test is repeated in one process.
    static Gun* watched = nullptr;
    static int ticks = 0;
    watched = second;
    ticks = 0;
    // Counts calls for the second gun and then runs the normal body, so the guns behave as usual
    // while being watched.
    ASSERT_TRUE(hp::InstallPatch(
        "Gun.AlwaysUpdate", +[](hp::Call& call) {
            if (call.self == static_cast<void*>(watched)) ++ticks;
            call.Body();
        }));
    kit.Step(3);
    // The patch is global and has to go before other tests run; clearing the pointer afterwards is
    // then harmless.
    hp::InstallPatch("Gun.AlwaysUpdate", nullptr);
    watched = nullptr;
    // Three steps must give exactly three ticks. Zero would mean that the dying hero stopped the
    // gun, six that two owners tick it.
    EXPECT_EQ(ticks, 3);
}

// The arms path depends on the type of gun asked about, not on the gun in hand: with the pistol
// held, the rifle still gets its own dual path.
TEST_F(DualGunTest, DualPistolsLoadTheirArmsAndASecondPistolOfTheSameRowAndSkin) {
    FpsArmsMgr* arms = DualArmed(true);
    Gun* pistol = hero->GunMgr()->GetMasterGun();
    ASSERT_TRUE(pistol);
    EXPECT_EQ(arms->GetArmModelUrl(pistol), "characters/fps_animator/FPS_Hand_Double_Pistol.prefab");
    EXPECT_EQ(arms->GetArmModelUrl(hero->GunMgr()->GetGunByIndex(EEquipSlot::Weapon1)),
              "characters/fps_animator/AK47_Double_Anim.prefab");
    // A result of 0 from rfind with start 0 is a prefix test, so any suffix on the instance's name
    // does not matter.
    EXPECT_EQ(arms->ArmsObject()->Name().rfind("FPS_Hand_Double_Pistol", 0), 0u) << arms->ArmsObject()->Name();
    Gun* second = arms->SecondGun();
    ASSERT_TRUE(second);
    EXPECT_NE(second, pistol);
    // Both guns point to the same table row but are separate objects. The second is shown in the
    // arms' second slot in first person and hidden again on leaving it.
    EXPECT_EQ(second->Deploy, pistol->Deploy);
    EXPECT_EQ(second->GetGameObject()->Name(), "SecondFpsGun");
    Aim(true);
    ASSERT_TRUE(arms->InFps);
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(second->TransForm()->Parent(), arms->ArmsBind()->GunSlot2.Get());
    Aim(false);
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
}

TEST_F(DualGunTest, TheSecondGunStartsHalfAnIntervalLaterAndStopsWithTheFirstOrAReload) {
    FpsArmsMgr* arms = DualArmed(false);
    Gun* pistol = hero->GunMgr()->GetMasterGun();  // the rifle, held twice
    Gun* second = arms->SecondGun();
    ASSERT_TRUE(pistol && second);
    EXPECT_EQ(arms->ArmsObject()->Name().rfind("AK47_Double_Anim", 0), 0u) << arms->ArmsObject()->Name();
    Aim(true);
    // The offset puts the second gun's shots midway between the first gun's. With an interval of
    // 0.1 s it would start 0.05 s after the press.
    const float half = pistol->FireRate() * 0.5f;
    pistol->PressFireButton();
    const float pressed = engine::Time::GameTime();
    while (!second->InFire() && engine::Time::GameTime() - pressed < 1.0f) kit.Step();
    EXPECT_TRUE(second->InFire());
    // Game time moves in whole steps, so the start is seen at the first step at or after the half
    // interval. The lower bound allows for float error, the upper one for that rounding up to a
    // step.
    EXPECT_GE(engine::Time::GameTime() - pressed, half - 1e-4f);
    EXPECT_LT(engine::Time::GameTime() - pressed, half + 0.021f);
    pistol->ReleaseFireButton();
    // Checked without a step in between: the release itself has to stop the second gun, not its
    // next update.
    EXPECT_FALSE(second->InFire()) << "releasing stops both";
    // A reload start stops the second gun.
    pistol->PressFireButton();
    // Goes 0.05 s past the delayed start, so the second gun is certainly firing before the reload
    // is tried.
    kit.StepSeconds(half + 0.05f);
    ASSERT_TRUE(second->InFire());
    // One round is left instead of none, so the stop seen below is owed to the reload start and
    // not to an empty clip.
    pistol->ClipMgr()->SetClipCount(1);
    ASSERT_TRUE(pistol->ClipMgr()->StartReload(true, true));
    EXPECT_FALSE(second->InFire()) << "a reload start stops the second gun";
}

TEST_F(DualGunTest, ArmsPlayFireLForTheSecondGunsShotAndFireForTheFirst) {
    FpsArmsMgr* arms = DualArmed(false);
    Gun* pistol = hero->GunMgr()->GetMasterGun();
    Gun* second = arms->SecondGun();
    Aim(true);
    engine::Animator* animator = arms->ArmsBind()->Animator.Get();
    ASSERT_TRUE(animator);
    // The shot event is sent by hand, without firing, so the gun passed along is all that can
    // choose between the two states. The step after it lets the animator enter the state.
    GameEventCenter::Send("LocalCharacterShoot", second);
    kit.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("FireL"));
    // Sent second on purpose: leaving FireL for Fire shows that the first gun's shot replaces the
    // left-hand state.
    GameEventCenter::Send("LocalCharacterShoot", pistol);
    kit.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fire"));
}

}  // namespace
