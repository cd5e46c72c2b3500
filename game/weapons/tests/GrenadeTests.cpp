// Grenades: the loaded record and its logic classes, the throw of a humanoid (turn, hand
// slot, hold, release), the arc, the fuse and the blast, the marker's blinking, the cover
// factors of the blast, the tutorial prompt, and the throws that cannot go on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BulletDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/Character.h"
#include "game/kernel/Pool.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/progress/ItemSourceData.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/weapons/explosives/BaseGrenadesAction.h"
#include "game/weapons/explosives/BaseGrenadesThrow.h"
#include "game/weapons/explosives/GrenadesDamageEffect.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesEntity.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// Takes grenades from the table row to the blast, with one humanoid throwing at a hero 8 units
// away. Record builds grenade data from the row, Throw clones it and loads a model, the entity
// waits in the thrower's hand, is released about 0.3 s later, flies its arc and explodes when both
// flight and fuse are over. Tests edit the shared row before calling Record or ThrowAt, since
// values are drawn when the data is built. The wave's list of extra end objects and the thrower's
// list of running throws are checked throughout, because a grenade left in either would hold up
// the wave or the owner.
constexpr int32_t Frag = 1;
// The bundled grenade item (its table id is Frag).
constexpr int32_t FragItem = 30001;

// Parenting without keeping the world position and then setting the local one puts the node at
// exactly the given offset from its parent, wherever that stands.
engine::Transform* Node(engine::Transform* parent, const char* name, engine::Vector3 local) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition(local);
    return go->GetTransform();
}

// Shared scene: a hero at the origin, a humanoid thrower at z = 8 with two hand nodes, and a wave
// that grenades can hold open. The members used by static managers live in the fixture, so the
// destructor has to unhook them.
class GrenadeTest : public CombatTest {
protected:
    GrenadeTest() {
        resources.StartDatabase();
        // This is the live table row, not a copy, so whatever a test writes to it reaches the data
        // built afterwards. Ranges with equal ends make the random draw predictable: {5, 5} gives
        // 5.
        row = TableMgr::GetDeploy<GrenadesDeploy>(Frag);
        // Fixed values instead of the row's ranges.
        row->DamageFactor = {5, 5};
        row->DelayTime = {1.5f, 1.5f};
        row->BombRange = {3, 3};
        row->HpPer = 0.5f;
        // The wave manager keeps a pointer to a fixture member. It has to be set before the first
        // throw and cleared in the destructor, or it would point to a destroyed wave.
        MissionWaveMgr::WaveMgr()->CurWave = &wave;
        // The large hp lets the hero outlive every blast, and the attack of 50 differs from the
        // thrower's 100, so an expected attack value tells whose it is.
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}, .hp = 100000, .attack = 50});
        GamePlayer::SetActiveCharacter(hero);
        thrower = kit.SpawnMonsterHuman({.name = "Thrower", .position = {0, 0, 8}, .hp = 1000, .attack = 100});
        auto* bind = thrower->GetComponent<CommonSlotBind>();
        // The two nodes have different names and heights: tests tell the slots apart by name, and
        // the 1.5 height of this one is the start height of the arc.
        bind->Grenades = Node(thrower->GetTransform(), "Hand", {0.3f, 1.5f, 0});
        bind->MainGun = Node(thrower->GetTransform(), "GunHand", {-0.3f, 1.4f, 0});
        // Only the hero is tracked, so a trace of one entry means one hit on the hero.
        kit.recorder.Track(hero);
        kit.Step();
    }
    ~GrenadeTest() override {
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
        GamePlayer::SetActiveCharacter(nullptr);
        GuideMgr::FinishedGuides.clear();
        GunFactory::ClearAll();
    }

    std::shared_ptr<GrenadesData> Record(int32_t id = Frag) {
        auto data = std::make_shared<GrenadesData>();
        data->SetData(GrenadesData::NewOwnedItem(id, 1));
        return data;
    }
    // Throws and steps until the model has arrived; the entity, or null.
    GrenadesEntity* ThrowAt(const engine::Vector3& target, std::function<void()> bomb = nullptr) {
        thrower->GrenadesMgr()->Throw(Record(), target, std::move(bomb));
        // The model arrives some steps after the throw. The loop ends at once if another grenade
        // is still in the scene, so a test that throws repeatedly through this helper must clear
        // the earlier one first.
        for (int i = 0; i < 5 && Entities().empty(); ++i) kit.Step();
        return Entities().empty() ? nullptr : Entities().back();
    }
    std::vector<GrenadesEntity*> Entities() { return engine::GameObject::FindObjectsOfType<GrenadesEntity>(false); }

    BundledResources resources;
    GuideCalls guides;
    MissionWaveRoot wave;
    GrenadesDeploy* row = nullptr;
    Character* hero = nullptr;
    MonsterHuman* thrower = nullptr;
};

// A clone must carry over the values already drawn, not draw again, and must own its throw and
// action logic. Sharing those would let one flying grenade change another.
TEST_F(GrenadeTest, RecordTakesTheDrawnValuesAndCloneMakesItsOwnLogic) {
    // A real range is used here because with equal ends a clone that drew again would give the
    // same number and go unnoticed.
    row->DamageFactor = {5, 6};
    row->DelayTime = {1, 2};
    std::shared_ptr<GrenadesData> data = Record();
    ASSERT_EQ(data->Deploy, row);
    EXPECT_GE(data->DamageFactor, 5.0f);
    EXPECT_LE(data->DamageFactor, 6.0f);
    EXPECT_GE(data->DelayTime, 1.0f);
    EXPECT_LE(data->DelayTime, 2.0f);
    EXPECT_FLOAT_EQ(data->Range, 3.0f);
    EXPECT_FLOAT_EQ(data->MasterHpPer, 0.5f);
    EXPECT_EQ(data->Level, 1);
    ASSERT_TRUE(data->ThrowLogic);
    EXPECT_TRUE(data->ThrowLogic->GetType().IsA<ParabolaThrow>());
    ASSERT_TRUE(data->ActionLogic);
    EXPECT_TRUE(data->ActionLogic->GetType().IsA<NormalBoomAction>());
    EXPECT_EQ(data->ActionLogic->HitId, 3);

    data->CastDir = {1, 2, 3};
    std::shared_ptr<GrenadesData> copy = data->Clone();
    EXPECT_FLOAT_EQ(copy->DamageFactor, data->DamageFactor);
    EXPECT_FLOAT_EQ(copy->DelayTime, data->DelayTime);
    EXPECT_EQ(copy->CastDir, data->CastDir);
    // The source item is shared between the copies, unlike the logic objects checked next.
    EXPECT_EQ(copy->SourceData, data->SourceData);
    EXPECT_NE(copy->ThrowLogic.get(), data->ThrowLogic.get());
    EXPECT_NE(copy->ActionLogic.get(), data->ActionLogic.get());
    EXPECT_EQ(copy->ActionLogic->HitId, 3);

    // An item that is no grenade changes nothing.
    auto plain = std::make_shared<ItemSourceData>();
    // Id and table id differ from the grenade's, so the last check would see 7 instead of Frag if
    // any of the plain item were taken over.
    plain->Id = 99;
    plain->Tid = 7;
    engine::LogCapture log;
    copy->SetData(plain);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GrenadesData SetData , sourceData.GrenadesItemData == null??"));
    EXPECT_EQ(copy->Tid, Frag);
}

// The class cells come with downloadable tables: only classes of the right family are made.
TEST_F(GrenadeTest, RowClassesAreMadeOnlyFromTheirFamilies) {
    // An empty logged text means that no message is checked for that case.
    struct Case {
        std::string throwType, actionType;
        bool throwMade, actionMade;
        std::string logged;
    };
    // Covers an unknown class name, a known class of the other family, a class of neither family
    // and the abstract-like base itself. Throw and action are judged separately: a bad throw type
    // still leaves a good action in place, and the reverse.
    const std::vector<Case> cases = {
        {"Parabola", "NormalBoomAction", false, true, "SetGrenadesThrowLogic ERROR! TYPE CLASS IS NULL:Parabola"},
        {"NormalBoomAction", "DoodadGrenadesAction", false, true, ""},
        {"ParabolaThrow", "NoSuchAction", true, false,
         "SetGrenades ActionLogic ERROR! TYPE CLASS IS NULL:NoSuchAction"},
        {"ParabolaThrow", "ParabolaThrow", true, false, "SetGrenades ActionLogic ActionLogic is Null:ParabolaThrow"},
        {"ParabolaThrow", "GrenadesEntity", true, false, "SetGrenades ActionLogic ActionLogic is Null:GrenadesEntity"},
        {"ParabolaThrow", "BaseGrenadesAction", true, false, "SetGrenades ActionLogic ActionLogic is Null"},
    };
    for (const Case& c : cases) {
        row->ThrowType = c.throwType;
        row->ActionType = c.actionType;
        // The setters are called on empty data, so each result comes from this row alone and not
        // from logic made earlier by SetData.
        GrenadesData data;
        engine::LogCapture log;
        data.SetThrowLogic(row);
        data.SetActionLogic(row);
        EXPECT_EQ(data.ThrowLogic != nullptr, c.throwMade) << c.throwType;
        EXPECT_EQ(data.ActionLogic != nullptr, c.actionMade) << c.actionType;
        if (!c.logged.empty()) EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged)) << c.logged;
    }
}

// With a source attack of 50 the hero's blast would use 50 + 30 = 80. The thrower stays at its 100
// although the same item attack is set.
TEST_F(GrenadeTest, BlastAttackAddsTheItemAttackForTheHeroOnly) {
    std::shared_ptr<GrenadesData> data = Record();
    data->Atk = 30;
    EXPECT_EQ(data->GetSourceAtk(hero), hero->GetAtkSource() + 30);
    EXPECT_EQ(data->GetSourceAtk(thrower), 100);
}

TEST_F(GrenadeTest, ThrowTurnsHidesHoldsInTheHandThenReleases) {
    thrower->ActionController()->NearCover = false;
    GrenadesEntity* e = ThrowAt({0, 0, 0});
    ASSERT_TRUE(e);
    EXPECT_TRUE(thrower->ActionController()->TurnIgnoreLeap());
    EXPECT_FLOAT_EQ(thrower->ActionController()->TurnSpeed(), 15.0f);
    // The turn direction is target minus thrower: (0, 0, 0) - (0, 0, 8) gives (0, 0, -8).
    EXPECT_EQ(thrower->ActionController()->TurnDirection(), engine::Vector3(0, 0, -8));
    ASSERT_EQ(thrower->ActionController()->RevertInfos().size(), 1u) << "the throw pulse";
    EXPECT_EQ(thrower->ActionController()->RevertInfos()[0]->Param, ThirdPersonController::EAnimatorParam::ThrowState);
    EXPECT_TRUE(thrower->StateMgr()->Has(EChrState::Grenades));
    EXPECT_FALSE(thrower->StateMgr()->CanShoot());

    // The entity: the shared creature row, the thrower's level, half its hp, its attack.
    EXPECT_EQ(e->GetGameObject()->Layer(), 15);
    EXPECT_TRUE(e->ImmuneMgr()->Has(EImmuneState::Aoe));
    ASSERT_TRUE(e->Deploy());
    EXPECT_EQ(e->Deploy()->id, GrenadesMgr::GrenadesMonsterId);
    EXPECT_EQ(e->Level(), thrower->Level());
    // Half of the thrower's 1000 hp, by the row's HpPer of 0.5.
    EXPECT_EQ(e->AttrMgr()->GetCurHp(), 500);
    EXPECT_EQ(e->GetAtkSource(), 100);
    EXPECT_EQ(e->GetTransform()->Parent(), thrower->GetComponent<CommonSlotBind>()->Grenades.Get());
    ASSERT_EQ(thrower->GrenadesMgr()->ThrowingData().size(), 1u);
    // From the moment it is bound to the hand, the grenade is registered with the wave and keeps
    // it from ending.
    EXPECT_EQ(wave.ExtraWaveEndObjects().size(), 1u);
    EXPECT_FALSE(e->ThrownOut());

    // Just longer than the 0.3 s hold, so the grenade has left the hand but is still at the start
    // of its flight.
    kit.StepSeconds(0.32f);
    EXPECT_TRUE(e->ThrownOut());
    EXPECT_NE(e->GetTransform()->Parent(), thrower->GetComponent<CommonSlotBind>()->Grenades.Get());
    EXPECT_FALSE(thrower->StateMgr()->Has(EChrState::Grenades));
}

TEST_F(GrenadeTest, HandSlotFollowsTheCoverSide) {
    struct Case {
        bool nearCover, coverInLeft;
        const char* slot;
    };
    // The other hand is used only near a cover that is not on the left. A cover on the left, or no
    // cover at all, gives the normal grenade slot.
    for (const Case& c : {Case{true, false, "GunHand"}, Case{true, true, "Hand"}, Case{false, false, "Hand"}}) {
        thrower->ActionController()->NearCover = c.nearCover;
        thrower->ActionController()->CoverInLeft = c.coverInLeft;
        thrower->GrenadesMgr()->Throw(Record(), {0, 0, 0}, nullptr);
        kit.Step(3);
        ASSERT_FALSE(thrower->GrenadesMgr()->ThrowingData().empty());
        GrenadesEntity* e = thrower->GrenadesMgr()->ThrowingData().back()->Entity.Get();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetTransform()->Parent()->GetGameObject()->Name(), c.slot) << c.nearCover << c.coverInLeft;
        // Drops the running throw so that the next case starts with an empty list; the step after
        // it lets the destruction take effect.
        thrower->GrenadesMgr()->OnPreDestroy();
        kit.Step();
    }
}

// Two throws overlap in one owner. Each needs its own entity and logic, and the throwing state
// goes with the first release even though the second grenade is still in the hand.
TEST_F(GrenadeTest, TwoQuickThrowsMakeTwoCopiesAndTheFirstReleaseClearsTheState) {
    thrower->GrenadesMgr()->Throw(Record(), {0, 0, 0}, nullptr);
    kit.Step(5);
    thrower->GrenadesMgr()->Throw(Record(), {2, 0, 0}, nullptr);
    kit.Step(5);
    const auto& list = thrower->GrenadesMgr()->ThrowingData();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0]->Entity.Get(), list[1]->Entity.Get());
    EXPECT_NE(list[0]->ThrowLogic.get(), list[1]->ThrowLogic.get());
    EXPECT_NE(list[0]->ActionLogic.get(), list[1]->ActionLogic.get());
    EXPECT_EQ(wave.ExtraWaveEndObjects().size(), 2u);
    // The first release comes 0.3 s after the first throw.
    kit.StepSeconds(0.2f);
    EXPECT_TRUE(list[0]->Entity.Get()->ThrownOut());
    EXPECT_FALSE(list[1]->Entity.Get()->ThrownOut());
    EXPECT_FALSE(thrower->StateMgr()->Has(EChrState::Grenades));
}

// 8 units away: a flight of 1 s at 8 units a second, landing on the ground under the target.
TEST_F(GrenadeTest, ArcOfEightUnitsLastsOneSecondAndLandsOnTheGround) {
    // The fuse outlasts the 1 s flight, so the grenade still exists after landing and its position
    // can be read.
    row->DelayTime = {3, 3};
    GrenadesEntity* e = ThrowAt({0, 0, 0});
    ASSERT_TRUE(e);
    const float hand = e->GetTransform()->Position().y;
    EXPECT_NEAR(hand, 1.5f, 1e-4f);
    kit.StepSeconds(0.32f);
    ASSERT_TRUE(e->ThrownOut());
    EXPECT_FLOAT_EQ(e->MaxTime, 1.0f);
    EXPECT_NEAR(e->MoveForce.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e->MoveForce.z, -8.0f, 1e-4f);
    // Height over time is hand + vy * t - 2.5 * t * t. For it to be 0 at t = 1, vy must be 2.5 -
    // hand, which is 1.0 for a hand at 1.5.
    EXPECT_NEAR(e->MoveForce.y, 2.5f - hand, 1e-4f);
    const engine::Vector3 start = e->StartThrowPos;
    const float started = e->startThrowTime;
    kit.StepSeconds(0.5f);
    // The elapsed time is read from the clock instead of assuming 0.5, because the release does
    // not fall exactly on the moment the stepping began.
    const float t = engine::Time::GameTime() - started;
    // After 0.5 s the grenade has covered 4 of the 8 units and stands at 1.5 + 0.5 - 0.625 =
    // 1.375.
    const engine::Vector3 expected = start + e->MoveForce * t + engine::Vector3(0, -2.5f * t * t, 0);
    EXPECT_NEAR((e->GetTransform()->Position() - expected).Magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(e->Landed());
    // Together with the 0.5 s above this passes the 1 s flight, and the tolerances below allow for
    // the grenade stopping at a frame rather than exactly at the target.
    kit.StepSeconds(0.52f);
    EXPECT_TRUE(e->Landed());
    EXPECT_NEAR(e->GetTransform()->Position().z, 0.0f, 0.3f);
    EXPECT_NEAR(e->GetTransform()->Position().y, 0.0f, 0.2f);
}

// The blast comes at max(flight, fuse) after the release.
TEST_F(GrenadeTest, BlastWaitsForBothTheLandingAndTheFuse) {
    struct Case {
        float fuse;
        float blastAfter;
    };
    // The flight lasts 1 s. A fuse of 0.5 s has to wait for the landing, so the blast comes at 1
    // s; a fuse of 2 s outlasts the flight and decides alone.
    for (const Case& c : {Case{0.5f, 1.0f}, Case{2.0f, 2.0f}}) {
        row->DelayTime = {c.fuse, c.fuse};
        int bombs = 0;
        GrenadesEntity* e = ThrowAt({0, 0, 0}, [&] { ++bombs; });
        ASSERT_TRUE(e);
        // The blast destroys the entity, after which the raw pointer must not be used. The
        // reference turns null then, and that is how the loop below notices the blast.
        engine::Ref<GrenadesEntity> ref = e;
        while (!e->ThrownOut()) kit.Step();
        // Timing starts at the release, not at the throw, so the hold in the hand does not count.
        const float released = engine::Time::GameTime();
        while (ref.Get() && engine::Time::GameTime() - released < 5) kit.Step();
        EXPECT_FALSE(ref.Get());
        EXPECT_NEAR(engine::Time::GameTime() - released, c.blastAfter, 0.05f) << c.fuse;
        EXPECT_EQ(bombs, 1);
        EXPECT_TRUE(thrower->GrenadesMgr()->ThrowingData().empty());
        EXPECT_TRUE(wave.ExtraWaveEndObjects().empty());
    }
}

TEST_F(GrenadeTest, MarkerBlinksFasterAsTheFuseRunsOutWithABeepPerShowing) {
    struct Case {
        float left, interval;
    };
    // The interval is a fifth of the time left, but no less than 0.05 s: 1.0 gives 0.2, 0.5 gives
    // 0.1, 0.25 gives 0.05, and 0.1 would give 0.02 and is raised to 0.05.
    for (const Case& c : {Case{1.0f, 0.2f}, Case{0.5f, 0.1f}, Case{0.25f, 0.05f}, Case{0.1f, 0.05f}}) {
        engine::GameObject* followed = engine::GameObject::Create("Followed");
        GrenadesDamageEffect marker;
        marker.Show(3, followed, GrenadesMgr::SoundBeepId);
        ASSERT_TRUE(marker.GetEffect());
        EXPECT_EQ(marker.GetEffect()->GetTransform()->LocalScale(), engine::Vector3(3, 0, 3));
        // No step follows until the checks are done, so the clock stands still and the next blink
        // time can be compared exactly.
        const float now = engine::Time::GameTime();
        marker.SetBombTime(now + c.left);
        // Clears sounds played so far, so that the counts below belong to the two blinks alone.
        Sound::Plays.clear();
        marker.UpdateEffectObject();
        EXPECT_NEAR(marker.NextEffectTime() - now, c.interval, 1e-4f) << c.left;
        // The first blink hides the marker and is silent; the next shows it with one beep.
        EXPECT_FALSE(marker.GetEffect()->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(Sound::Plays.empty());
        marker.ShowEffect(GrenadesMgr::SoundBeepId);
        EXPECT_TRUE(marker.GetEffect()->GetGameObject()->ActiveSelf());
        ASSERT_EQ(Sound::Plays.size(), 1u);
        EXPECT_EQ(Sound::Plays[0].soundId, GrenadesMgr::SoundBeepId);
        EXPECT_TRUE(Sound::Plays[0].oneShot);
        // The marker is taken down before the object it follows, and the step then finishes the
        // destruction before the next case.
        marker.OnDestroy();
        engine::Object::Destroy(followed);
        kit.Step();
    }
}

TEST_F(GrenadeTest, CoverFactorsOfTheBlastOnHumanoids) {
    std::shared_ptr<GrenadesData> data = Record();
    // No throw happens here, so the master that a throw would provide is set by hand; the attack
    // and the attacker of the damage come from it.
    data->ActionLogic->Master = thrower;
    TestHuman* human = kit.SpawnHuman({.name = "Human", .team = TeamType::Self});
    TestCreature* plain = kit.SpawnCreature({.name = "Plain", .team = TeamType::Self});
    struct Case {
        Creature* victim;
        SceneCover* cover;
        bool crouch;
        float factor;
    };
    // Cover lowers the row's factor of 5: crouched behind it 0.8 * 5 = 4, standing 0.5 * 5 = 2.5.
    // Crouching without cover changes nothing, and a creature that is no humanoid takes the full
    // 5.
    const std::vector<Case> cases = {
        {human, CombatTestKit::AnyCover(), true, 0.8f * 5},
        {human, CombatTestKit::AnyCover(), false, 0.5f * 5},
        {human, nullptr, true, 5},
        {plain, nullptr, false, 5},
    };
    for (const Case& c : cases) {
        human->cover = c.cover;
        human->state.Set(EChrState::InCoverMove, c.crouch);  // running between covers: crouched
        DamageParam* p = data->ActionLogic->GetDamageParam(data.get(), c.victim, {}, {});
        ASSERT_TRUE(p);
        EXPECT_FLOAT_EQ(p->DamageFactor(), c.factor);
        EXPECT_EQ(p->AtkValue, 100);
        EXPECT_EQ(p->Attacker(), thrower);
        // The parameter comes from a pool and no hit consumes it here, so the test has to give it
        // back itself.
        Pool::Free(p);
    }
}

TEST_F(GrenadeTest, BlastAddsTheRowBuffWithTheThrowersAttack) {
    BuffAddRecorder adds;
    // Set before the throw, so that the blast finds the buff in its action row.
    TableMgr::GetDeploy<NormalBoomActionDeploy>(1)->BuffId = 1001;
    GrenadesEntity* e = ThrowAt({0, 0, 0});
    ASSERT_TRUE(e);
    // Covers the whole life of the grenade: 0.3 s in the hand plus the longer of 1 s flight and
    // 1.5 s fuse makes 1.8 s.
    kit.StepSeconds(2.0f);
    ASSERT_EQ(adds.Of(hero).size(), 1u);
    EXPECT_EQ(adds.Of(hero)[0].BuffId, 1001);
    EXPECT_EQ(adds.Of(hero)[0].Caster.Get(), thrower);
    EXPECT_EQ(adds.Of(hero)[0].AtkValue, 100);
}

// Once the grenade is bound to the hand, death ends the owner's throwing state but not the
// grenade: it is still released, explodes, and credits the dead thrower with the hit.
TEST_F(GrenadeTest, ThrowerDyingAfterTheBindStillReleasesAndTheGrenadeExplodes) {
    GrenadesEntity* e = ThrowAt({0, 0, 0});
    ASSERT_TRUE(e);
    thrower->Hit(hero, 1, {}, DamageParamPool::Create(1000, 100, hero), EDamageType::Bullet);
    ASSERT_TRUE(thrower->InDie());
    EXPECT_FALSE(thrower->StateMgr()->Has(EChrState::Grenades));
    kit.StepSeconds(0.32f);
    EXPECT_TRUE(e->ThrownOut());
    // Forgets anything recorded so far, so the single entry expected below can only be the blast.
    kit.recorder.Clear();
    kit.StepSeconds(1.5f);
    ASSERT_EQ(kit.recorder.Trace().size(), 1u);
    EXPECT_EQ(kit.recorder.Trace()[0].rfind("hit Hero by=Thrower type=8", 0), 0u) << kit.recorder.Trace()[0];
}

// A grenade that goes without its blast no longer holds the wave (its owner destroyed).
TEST_F(GrenadeTest, GrenadesOfADestroyedOwnerLetTheWaveEnd) {
    GrenadesEntity* e = ThrowAt({0, 0, 0});
    ASSERT_TRUE(e);
    engine::Ref<GrenadesEntity> ref = e;
    // By now the grenade is out of the hand and in flight, so it is no longer a child of the owner
    // and does not vanish with the owner's object on its own.
    kit.StepSeconds(0.5f);
    ASSERT_EQ(wave.ExtraWaveEndObjects().size(), 1u);
    // The owner's shutdown runs before its object is destroyed; that is the point where running
    // throws can be dropped and the wave let go.
    thrower->OnPreDestroy();
    engine::Object::Destroy(thrower->GetGameObject());
    kit.Step();
    EXPECT_FALSE(ref.Get());
    EXPECT_TRUE(wave.ExtraWaveEndObjects().empty());
}

// The owner died (and is alive again) before the model arrived: the grenade is not thrown,
// not left in the scene and holds nothing; the owner leaves the throw.
TEST_F(GrenadeTest, ThrowOfAnOwnerThatDiedMeanwhileIsDroppedCleanly) {
    int bombs = 0;
    // No step follows before the death, so the model is still loading when the owner dies.
    thrower->GrenadesMgr()->Throw(Record(), {0, 0, 0}, [&] { ++bombs; });
    thrower->StateMgr()->Set(EChrState::Grenades, true);
    thrower->GrenadesMgr()->OnEnterDie();
    // The state is raised again after the death, so the final check proves that the late model
    // arrival clears it, not the death.
    thrower->StateMgr()->Set(EChrState::Grenades, true);
    kit.Step(5);
    // Exactly one call in total, although both the death and the late arrival could report the end
    // of the throw.
    EXPECT_EQ(bombs, 1);
    EXPECT_TRUE(Entities().empty());
    EXPECT_TRUE(thrower->GrenadesMgr()->ThrowingData().empty());
    EXPECT_TRUE(wave.ExtraWaveEndObjects().empty());
    EXPECT_FALSE(thrower->StateMgr()->Has(EChrState::Grenades));
}

// A model that does not load, or an owner dying when it arrives: the owner leaves the
// throw state, its gun shows again and the callback runs.
TEST_F(GrenadeTest, ThrowWithoutEntityRestoresTheOwner) {
    thrower->PickUpGun(10002);  // the rifle item (gun row 1)
    kit.Step(5);
    Gun* gun = thrower->GunMgr()->GetMasterGun();
    ASSERT_TRUE(gun);
    // The failed load comes first because the second pass kills the thrower, which could not throw
    // normally afterwards.
    for (const bool dying : {false, true}) {
        row->GameModel = dying ? "grenades/frag/frag.prefab" : "grenades/none.prefab";
        int bombs = 0;
        engine::LogCapture log;
        thrower->GrenadesMgr()->Throw(Record(), {0, 0, 0}, [&] { ++bombs; });
        // The gun is hidden within the Throw call, before any model arrives. Each path without an
        // entity therefore has to show it again.
        EXPECT_FALSE(gun->GetGameObject()->ActiveSelf());
        if (dying) thrower->Hit(hero, 1, {}, DamageParamPool::Create(1000, 100, hero), EDamageType::Bullet);
        kit.Step(5);
        EXPECT_EQ(bombs, 1) << dying;
        EXPECT_FALSE(thrower->StateMgr()->Has(EChrState::Grenades)) << dying;
        EXPECT_TRUE(gun->GetGameObject()->ActiveSelf()) << dying;
        EXPECT_TRUE(Entities().empty()) << dying;
        if (!dying) EXPECT_TRUE(log.Contains(engine::LogType::Error, "grenade model not loaded")) << dying;
    }
}

// A grenade id without row: logged and refused before the owner is touched. An action id
// without row: hit id 0 and no buff, the blast still hurts.
TEST_F(GrenadeTest, MissingRowsAreReportedAndRefused) {
    BuffAddRecorder adds;
    engine::LogCapture log;
    int bombs = 0;
    // The refusal has to come before any change to the owner: the callback still runs so the
    // caller is not left waiting, but there is no state and no animation pulse to undo.
    thrower->GrenadesMgr()->Throw(Record(404), {0, 0, 0}, [&] { ++bombs; });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no grenade row for id 404"));
    EXPECT_EQ(bombs, 1);
    EXPECT_FALSE(thrower->StateMgr()->Has(EChrState::Grenades));
    EXPECT_TRUE(thrower->ActionController()->RevertInfos().empty()) << "no throw pulse";

    // The grenade row itself stays valid and only its action id points nowhere, so the grenade can
    // be thrown and the missing row shows up just in the hit id and the buff.
    row->ActionId = 77;
    std::shared_ptr<GrenadesData> data = Record();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no row 77"));
    EXPECT_EQ(data->ActionLogic->HitId, 0);
    EXPECT_EQ(data->ActionLogic->Deploy(), nullptr);
    ThrowAt({0, 0, 0});
    kit.recorder.Clear();
    kit.StepSeconds(2.0f);
    ASSERT_EQ(kit.recorder.Trace().size(), 1u);
    // The recorded hit carries id 0, which shows that the blast went through without its action
    // row.
    EXPECT_NE(kit.recorder.Trace()[0].find(" id=0"), std::string::npos) << kit.recorder.Trace()[0];
    EXPECT_TRUE(adds.Of(hero).empty());
}

// Straight down: no arc to fly, the landing counts at once and the fuse decides.
TEST_F(GrenadeTest, ThrowWithoutHorizontalDistanceBlastsAtTheFuse) {
    row->DelayTime = {0.5f, 0.5f};
    // The target is the thrower's own position. With no horizontal distance there is no flight
    // time or direction to derive, so this case needs its own path.
    GrenadesEntity* e = ThrowAt({0, 0, 8});
    ASSERT_TRUE(e);
    engine::Ref<GrenadesEntity> ref = e;
    kit.StepSeconds(0.32f);
    ASSERT_TRUE(e->ThrownOut());
    // Landed is already true while the 0.5 s fuse still runs, so the fuse alone sets the time of
    // the blast.
    EXPECT_TRUE(e->Landed());
    kit.StepSeconds(0.6f);
    EXPECT_FALSE(ref.Get());
    EXPECT_TRUE(wave.ExtraWaveEndObjects().empty());
}

TEST_F(GrenadeTest, TutorialPromptWhenAnEnemyAimsItsGrenadeAtTheHero) {
    // A second enemy does the aiming. Its marker, stored under the name AimCircle, lies 0.1 units
    // from the hero, close enough to count as aimed at the hero.
    MonsterBase* aimer = kit.SpawnMonster({.name = "Aimer", .position = {3, 0, 8}});
    aimer->SetAiMgr(std::make_unique<MonsterAiMgr>());
    engine::GameObject* circle = engine::GameObject::Create("AimCircle");
    circle->GetTransform()->SetPosition({0.1f, 0, 0});
    aimer->AiMgr()->BlackBorad.SetEffect("AimCircle", circle->AddComponent<Effect>());
    struct Case {
        std::vector<int32_t> finished;
        int32_t shown;
    };
    // The prompts come in order: 2003 first, 2004 once 2003 is finished, and nothing when both are
    // done, written here as 0.
    for (const Case& c : {Case{{}, 2003}, Case{{2003}, 2004}, Case{{2003, 2004}, 0}}) {
        GuideMgr::FinishedGuides = {c.finished.begin(), c.finished.end()};
        guides.shown.clear();
        ASSERT_TRUE(ThrowAt({0, 0, 0}));
        kit.StepSeconds(0.32f);
        EXPECT_EQ(guides.shown, c.shown ? std::vector<int32_t>{c.shown} : std::vector<int32_t>{});
        // Removes the grenade before it explodes, so the next ThrowAt waits for its own model
        // instead of finding this one.
        thrower->GrenadesMgr()->OnPreDestroy();
        kit.Step();
    }
    // Never in versus mode, never for the hero's own grenade.
    GuideMgr::FinishedGuides.clear();
    guides.shown.clear();
    // The kit's versus mission; the creatures' frames stay as they were without it.
    Mission* versus = kit.StartMission({.type = ESceneType::PVP});
    ASSERT_NE(versus, nullptr);
    Mission::InitFinish = false;
    // With no guide finished, this same throw would show 2003 outside versus mode, so an empty
    // list here is owed to the mission type.
    ASSERT_TRUE(ThrowAt({0, 0, 0}));
    kit.StepSeconds(0.32f);
    // Destroyed immediately instead of at the end of a frame, so the hero's own throw below
    // already runs without a versus mission and tests the owner rule alone.
    engine::Object::DestroyNow(versus->GetGameObject());  // the mission ends
    ASSERT_EQ(Mission::ActiveMission(), nullptr);
    EXPECT_TRUE(guides.shown.empty());
    hero->ThrowGrenades(FragItem, {0, 0, 5}, nullptr);
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::Grenades)) << "the hero throws a grenade item";
    // Goes past the 0.3 s release, the point by which the enemy's throws above had shown their
    // prompt.
    kit.StepSeconds(0.5f);
    EXPECT_TRUE(guides.shown.empty());
}

}  // namespace
