// The attached enemy parts: the helmet over its father's head, the shield and the shield
// mirroring its damage, the explosive weak point and the eye passing its hits on; and the
// bundled helmeted gunman and shield bearer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterGas.h"
#include "game/enemies/MonsterHelmet.h"
#include "game/enemies/MonsterLazerEye.h"
#include "game/enemies/MonsterShield.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/enemies/MonsterSonSyncHurt.h"
#include "game/enemies/tests/VariantFixture.h"
#include "game/kernel/ColliderUtility.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

// A shield bearer that counts the deaths its sons report.
class SonDeathCountingBearer : public MonsterShieldHuman {
    ENGINE_COMPONENT(SonDeathCountingBearer, MonsterShieldHuman)
public:
    int sonDeaths = 0;
    // The base method is not called, so this bearer only counts and does not react to losing its
    // shield.
    void OnSonMonsterDie() override { ++sonDeaths; }
};
// The CountingBearer row of the table names this class by its string, so it has to be registered
// under that name to be spawned.
ENGINE_REGISTER_COMPONENT(SonDeathCountingBearer) {}

namespace {

using engine::Vector3;
using variant_fixture::HelmetRig;

// Fathers have even ids and each one's part has the next odd id; Neighbour has no part. The table
// repeats the part ids as strings ("51" for HelmetRow), so both places must change together.
constexpr int32_t HelmetFather = 50, CountingBearer = 52, SyncBearer = 54, GasFather = 56, BoomFather = 58,
                  EyeFather = 60, Neighbour = 62;
constexpr int32_t HelmetRow = 51, ShieldRow = 53, SyncShieldRow = 55, GasRow = 57, BoomRow = 59, EyeRow = 61;

std::string Table() {
    using variant_fixture::Gunman;
    using variant_fixture::Helmet;
    using variant_fixture::Shield;
    using variant_fixture::ShieldRig;
    // A father row names its part in the fourth column. GasRow and BoomRow differ in two things:
    // the first number after the strings, the weak-point scale, is 1 against 0, and only BoomRow
    // sets FatherDeadBoom. Tests below rely on each difference.
    return variant_fixture::Table({
        {HelmetFather, "MonsterHuman", HelmetRig, "51"},
        {HelmetRow, "MonsterHelmet", Helmet, ""},
        {CountingBearer, "SonDeathCountingBearer", ShieldRig, "53"},
        {ShieldRow, "MonsterShield", Shield, ""},
        {SyncBearer, "MonsterShieldHuman", ShieldRig, "55"},
        {SyncShieldRow, "MonsterSonSyncHurt", Shield, ""},
        {GasFather, "MonsterHuman", HelmetRig, "57"},
        {GasRow, "MonsterGas", Helmet, "", "", 1, 2, 1, R"({"Range":5})"},
        {BoomFather, "MonsterHuman", HelmetRig, "59"},
        {BoomRow, "MonsterGas", Helmet, "", "", 0, 2, 1, R"({"Range":5,"FatherDeadBoom":true})"},
        {EyeFather, "MonsterHuman", HelmetRig, "61"},
        {EyeRow, "MonsterLazerEye", Helmet, "", "", 0, 1, 1, R"({"Range":0})"},
        {Neighbour, "MonsterHuman", Gunman, ""},
    });
}

// Lots of hit points, so hits show their size without killing.
void Tough(Creature* c) {
    c->AttrMgr()->ResetMaxHp(1000000);
    c->AttrMgr()->SetHp(1000000);
}
bool AllEnabled(const std::vector<engine::Collider*>& colliders, bool enabled) {
    // all_of is true for an empty range, so without the first check a rig with no head colliders
    // would pass for both values of enabled.
    return !colliders.empty() && std::all_of(colliders.begin(), colliders.end(),
                                             [&](engine::Collider* c) { return c->Enabled() == enabled; });
}
size_t NumbersOver(const HurtNumberCalls& hurtCalls, Creature* c) {
    // The list collects numbers over all creatures, so tests clear it before a hit and then count
    // for one creature.
    return std::count_if(hurtCalls.numbers.begin(), hurtCalls.numbers.end(),
                         [c](const UiHurtNumberX::HurtNumber& n) { return n.creature.Get() == c; });
}
int64_t Hp(Creature* c) { return c->AttrMgr()->GetCurHp(); }

class AttachedPart : public VariantFixture {
protected:
    AttachedPart() : VariantFixture(Table()) {}

    // Makes the unit the tough, traced neighbour of a blast (the trace cleared).
    void WatchNeighbour(MonsterBase* neighbour) {
        // The neighbour must survive the blast, and its name must be set because the trace is
        // matched by name. Clearing before tracking leaves only events from the hit under test.
        Tough(neighbour);
        neighbour->GetGameObject()->SetName("Neighbour");
        kit.recorder.Clear();
        kit.recorder.Track(neighbour);
    }
    // Whether the hero's blast (a Grenades hit) reached the neighbour.
    bool NeighbourBlasted() {
        const std::vector<std::string> trace = kit.recorder.Trace();
        // rfind with position 0 tests whether the line starts with the text. The line must name
        // the neighbour, the hero as the source and damage type 8, so another kind of hit does not
        // count as a blast.
        return std::any_of(trace.begin(), trace.end(),
                           [](const std::string& l) { return l.rfind("hit Neighbour by=Hero type=8", 0) == 0; });
    }
};

// The bundled rows the battle spawns.
class BundledParts : public VariantFixture {
protected:
    BundledParts() : VariantFixture("") {}
};

}  // namespace

// ---- Helmet ----

TEST_F(AttachedPart, AHelmetBlocksHeadShotsUntilItIsShotOffAndThenFallsAway) {
    Character* hero = Hero();
    auto* father = Spawn<MonsterHuman>(HelmetFather);
    ASSERT_TRUE(father);
    auto* helmet = Son<MonsterHelmet>(father);
    ASSERT_TRUE(helmet);
    EXPECT_TRUE(helmet->ImmuneMgr()->Has(EImmuneState::DeBuff));
    EXPECT_EQ(helmet->GetTransform()->Parent(), father->GetCommSlotObj(CommonSlot::SonMonster1));
    EXPECT_TRUE(AllEnabled(father->HeadColliders(), false)) << "no head shots under the helmet";

    // One hit point makes the next hit the killing one, whatever the damage formula gives above
    // zero.
    helmet->AttrMgr()->SetHp(1);
    HitBy(helmet, hero, EDamageType::Bullet, 10);
    ASSERT_TRUE(helmet->InDie());
    EXPECT_FALSE(father->InDie());
    EXPECT_TRUE(AllEnabled(father->HeadColliders(), true));
    // The link is cut on both sides: the helmet forgets its father and the father's list of sons
    // becomes empty.
    EXPECT_EQ(helmet->FatherMonster.Get(), nullptr);
    EXPECT_TRUE(father->SonMonster.empty());
    // Under the scene root the helmet no longer follows the father's head, so its own physics can
    // move it.
    EXPECT_EQ(helmet->GetTransform()->Parent(), GameScene::Root());
    Physics_Mgr* physics = Physics_GameObject::GetPhysicsMgr(helmet->GetGameObject());
    ASSERT_TRUE(physics);
    EXPECT_FLOAT_EQ(physics->mass(), MonsterHelmet::FallMass);
    EXPECT_EQ(physics->RelativeTorque(), Vector3(30, 0, 30));
    EXPECT_TRUE(physics->useGravity());
    // A kinematic body would ignore gravity and stay in the air.
    EXPECT_FALSE(physics->PhysicsRigidBody()->IsKinematic());

    // The head is a target again in the same frame.
    Tough(father);
    // The numbers from the helmet hit are dropped, so the single number checked next can only come
    // from the hit on the father. Tough keeps him alive through it.
    hurtCalls.numbers.clear();
    HitBy(father, hero, EDamageType::Bullet, 1, true);
    ASSERT_EQ(NumbersOver(hurtCalls, father), 1u);
    EXPECT_TRUE(hurtCalls.numbers.back().hitHead);

    // Parked, the helmet leaves its physics behind.
    kit.StepSeconds(4);
    EXPECT_TRUE(helmet->InCache);
    // The physics may take one more step after parking to go; the test does not demand that it is
    // gone in the parking frame.
    kit.Step();
    EXPECT_EQ(Physics_GameObject::GetPhysicsMgr(helmet->GetGameObject()), nullptr);
    EXPECT_EQ(helmet->GetGameObject()->GetComponent<engine::Rigidbody>(), nullptr);
}

// Here the father is killed and the helmet is not hit at all, so its death can only come through
// the bond.
TEST_F(AttachedPart, AHelmetFallsWithItsFatherByASelfDeath) {
    Character* hero = Hero();
    auto* father = Spawn<MonsterHuman>(HelmetFather);
    auto* helmet = Son<MonsterHelmet>(father);
    ASSERT_TRUE(father && helmet);
    father->GetGameObject()->SetName("Father");
    helmet->GetGameObject()->SetName("Helmet");
    kit.recorder.Track(helmet);
    father->AttrMgr()->SetHp(1);
    HitBy(father, hero, EDamageType::Bullet, 10);
    ASSERT_TRUE(father->InDie());
    EXPECT_TRUE(helmet->InDie());
    // The killer is the helmet and not the hero, so the hero's one shot is not recorded as a
    // second kill.
    EXPECT_EQ(helmet->HitMgr()->Killer(), helmet) << "its own death";
    EXPECT_NE(Physics_GameObject::GetPhysicsMgr(helmet->GetGameObject()), nullptr);
    const std::vector<std::string> trace = kit.recorder.Trace();
    // Exactly one line is expected, so the death that comes through the father is not reported
    // twice.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "die Helmet killer=Helmet"), 1);
}

// ---- Shields ----

TEST_F(AttachedPart, ADestroyedShieldTellsItsBearerAndFliesOffUpward) {
    Character* hero = Hero();
    auto* bearer = Spawn<SonDeathCountingBearer>(CountingBearer);
    ASSERT_TRUE(bearer);
    auto* shield = Son<MonsterShield>(bearer);
    ASSERT_TRUE(shield);
    EXPECT_TRUE(shield->ImmuneMgr()->Has(EImmuneState::DeBuff));
    EXPECT_TRUE(shield->GetGameObject()->CompareTag(MonsterShield::Tag));
    shield->AttrMgr()->SetHp(1);
    HitBy(shield, hero, EDamageType::Grenades, 10);
    ASSERT_TRUE(shield->InDie());
    // The count goes up within the killing hit; no step is run in between.
    EXPECT_EQ(bearer->sonDeaths, 1);
    EXPECT_FALSE(bearer->InDie());
    EXPECT_TRUE(bearer->SonMonster.empty());
    EXPECT_EQ(shield->GetTransform()->Parent(), GameScene::Root()) << "no longer carried";
    Physics_Mgr* physics = Physics_GameObject::GetPhysicsMgr(shield->GetGameObject());
    ASSERT_TRUE(physics);
    EXPECT_FLOAT_EQ(physics->mass(), MonsterShield::FlyMass);
    EXPECT_EQ(physics->RelativeTorque(), Vector3(30, 0, 30));
    // The height is read before any step has run, so three steps are enough to show the direction
    // of the push.
    const float y = shield->GetTransform()->Position().y;
    kit.Step(3);
    EXPECT_GT(shield->GetTransform()->Position().y, y) << "pushed up";
    // Already dying: letting it go kills nothing twice and tells nobody again.
    shield->UnBindFatherMonster(bearer);
    // UnBindFatherMonster can be called again on a dying shield, and the count must stay at 1.
    EXPECT_EQ(bearer->sonDeaths, 1);
}

// The father's loss is compared with what the shield really lost in hit points, not with the
// damage asked for, so the test holds whatever the damage formula is.
TEST_F(AttachedPart, AMirroringShieldCostsItsFatherExactlyWhatItTook) {
    Character* hero = Hero();
    auto* bearer = Spawn<MonsterShieldHuman>(SyncBearer);
    ASSERT_TRUE(bearer);
    auto* shield = Son<MonsterSonSyncHurt>(bearer);
    ASSERT_TRUE(shield);
    EXPECT_TRUE(shield->ImmuneMgr()->Has(EImmuneState::DeBuff));
    Tough(bearer);
    Tough(shield);
    for (int i = 0; i < 3; ++i) {
        hurtCalls.numbers.clear();
        const int64_t shieldBefore = Hp(shield), fatherBefore = Hp(bearer);
        // The factor grows from 1 to 3, so a fixed loss for the father could not pass all three
        // rounds.
        HitBy(shield, hero, EDamageType::Bullet, 1.0f + i);
        const int64_t took = shieldBefore - Hp(shield);
        EXPECT_GT(took, 0);
        EXPECT_EQ(fatherBefore - Hp(bearer), took);
        EXPECT_EQ(NumbersOver(hurtCalls, shield), 1u);
        // The player sees one number, over the shield, although two units lose hit points.
        EXPECT_EQ(NumbersOver(hurtCalls, bearer), 0u);
    }
    // The father's loss can kill it.
    bearer->AttrMgr()->SetHp(1);
    // The shield still has nearly all of its million points. The loss is a whole number above
    // zero, so at least 1, which is all the father has left.
    HitBy(shield, hero, EDamageType::Bullet);
    EXPECT_TRUE(bearer->InDie());
}

// ---- Explosive weak points ----

TEST_F(AttachedPart, AnExplosivePartKillsItsFatherAndBlastsTheEnemiesAround) {
    struct Case {
        bool hero;
        float range;
        bool neighbourHit;
    };
    // The first case has both a hero and a range and blasts; the other two each take one of them
    // away. The father's death is expected in all three.
    for (const Case c : {Case{true, 5, true}, Case{true, 0, false}, Case{false, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << c.hero << " range " << c.range);
        Character* hero = Hero();
        auto* father = Spawn<MonsterHuman>(GasFather);
        auto* neighbour = Spawn<MonsterHuman>(Neighbour, {2, 0, 0});
        ASSERT_TRUE(father && neighbour);
        auto* gas = Son<MonsterGas>(father);
        ASSERT_TRUE(gas && gas->Params());
        EXPECT_TRUE(gas->ImmuneMgr()->Has(EImmuneState::DeBuff));
        // The range is changed on this spawned part only. The check after the loop spawns the row
        // again and expects 5, so the change must not reach the table.
        gas->Params()->Range = c.range;
        WatchNeighbour(neighbour);
        // The active character is removed only after the setup, just before the hit. The hero
        // object still deals the hit, so what is missing is only the active hero for the blast.
        if (!c.hero) GamePlayer::SetActiveCharacter(nullptr);
        gas->AttrMgr()->SetHp(1);
        HitBy(gas, hero, EDamageType::Bullet, 10);
        ASSERT_TRUE(gas->InDie());
        EXPECT_TRUE(father->InDie()) << "dies even without a blast";
        EXPECT_EQ(NeighbourBlasted(), c.neighbourHit);
        // Units from this round must not stand in the blast of the next one.
        MonsterFactory::ClearAll();
    }
    EXPECT_FLOAT_EQ(Spawn<MonsterGas>(GasRow)->Params()->Range, 5);
}

TEST_F(AttachedPart, AnExplosivePartOfADyingFatherBlastsOnlyWithFatherDeadBoom) {
    Character* hero = Hero();
    for (int32_t row : {GasFather, BoomFather}) {
        SCOPED_TRACE(row);
        auto* father = Spawn<MonsterHuman>(row);
        auto* neighbour = Spawn<MonsterHuman>(Neighbour, {1, 0, 1});
        ASSERT_TRUE(father && neighbour);
        auto* gas = Son<MonsterGas>(father);
        ASSERT_TRUE(gas);
        WatchNeighbour(neighbour);
        father->AttrMgr()->SetHp(1);
        HitBy(father, hero, EDamageType::Bullet, 10);
        ASSERT_TRUE(father->InDie());
        EXPECT_TRUE(gas->InDie()) << "it dies while still bound";
        // The bond is gone once the father has died, although the part was still bound when its
        // own death ran.
        EXPECT_EQ(gas->FatherMonster.Get(), nullptr);
        EXPECT_EQ(NeighbourBlasted(), row == BoomFather);
    }
}

TEST_F(AttachedPart, TheFirstWeakPointKillOfMissionTwoWaveSevenSetsTheTutorialFlag) {
    Character* hero = Hero();
    using Flag = PlayerDataMgr::EOnceLifeFlag;
    ASSERT_TRUE(PlayerDataMgr::Data());
    // If the flag were already set, the last case would prove nothing.
    ASSERT_FALSE(PlayerDataMgr::GetOnceLifeFlag(Flag::ShowShotFireMonster));
    // Each of the first three cases misses one condition: the wave, the mission or the weak-point
    // scale. The case that sets the flag has to come last, because the flag stays set once it is.
    struct Case {
        int32_t mission;
        int32_t wave;
        int32_t row;
        bool set;
    };
    // The boom part's row has no weak-point scale.
    for (const Case c : {Case{2, 6, GasFather, false}, Case{3, 7, GasFather, false}, Case{2, 7, BoomFather, false},
                         Case{2, 7, GasFather, true}}) {
        SCOPED_TRACE(::testing::Message() << c.mission << "/" << c.wave << " row " << c.row);
        RunMission(ESceneType::Normal, c.mission, c.wave, 8);
        auto* father = Spawn<MonsterHuman>(c.row);
        auto* gas = Son<MonsterGas>(father);
        ASSERT_TRUE(gas);
        gas->AttrMgr()->SetHp(1);
        HitBy(gas, hero, EDamageType::Bullet, 10);
        ASSERT_TRUE(gas->InDie());
        EXPECT_EQ(PlayerDataMgr::GetOnceLifeFlag(Flag::ShowShotFireMonster), c.set);
    }
}

// Unlike the mirroring shield, the eye deals a hit of its own to the father, so the test asks only
// that he loses something and not that the amounts are equal.
TEST_F(AttachedPart, AHitOnAnEyeIsDealtAgainToTheFatherWithoutASecondNumber) {
    Character* hero = Hero();
    auto* father = Spawn<MonsterHuman>(EyeFather);
    ASSERT_TRUE(father);
    auto* eye = Son<MonsterLazerEye>(father);
    ASSERT_TRUE(eye);
    father->GetGameObject()->SetName("Father");
    kit.recorder.Track(father);
    Tough(father);
    Tough(eye);
    hurtCalls.numbers.clear();
    const int64_t before = Hp(father);
    HitBy(eye, hero, EDamageType::Bullet, 2);
    EXPECT_LT(Hp(father), before);
    EXPECT_EQ(NumbersOver(hurtCalls, eye), 1u);
    EXPECT_EQ(NumbersOver(hurtCalls, father), 0u);
    std::vector<std::string> trace = kit.recorder.Trace();
    // One line means that the father was hit once for one hit on the eye.
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].rfind("hit Father by=Hero type=36", 0), 0u) << trace[0];
    EXPECT_NE(trace[0].find(" id=1"), std::string::npos) << trace[0];

    // The killing hit still reaches the father, which then dies with the eye, by the hero.
    kit.recorder.Clear();
    // Only the eye is brought down to 1. The father still has close to a million points, so his
    // death below comes from losing the eye and not from the damage.
    eye->AttrMgr()->SetHp(1);
    HitBy(eye, hero, EDamageType::Bullet, 2);
    EXPECT_TRUE(eye->InDie());
    EXPECT_TRUE(father->InDie());
    trace = kit.recorder.Trace();
    ASSERT_FALSE(trace.empty());
    // The hit is the first line of the trace, so it was passed on before the father's death was
    // handled.
    EXPECT_EQ(trace[0].rfind("hit Father by=Hero type=36", 0), 0u) << trace[0];
}

// ---- The bundled rows ----

TEST_F(BundledParts, TheHelmetedGunmanAndTheShieldBearerCarryTheirParts) {
    // Rows 20 and 22 are the fathers and 21 and 23 their parts, the same pairing as in the test
    // table.
    auto* gunman = Spawn<MonsterHuman>(20);
    auto* bearer = Spawn<MonsterShieldHuman>(22, {3, 0, 0});
    ASSERT_TRUE(gunman && bearer);
    auto* helmet = Son<MonsterHelmet>(gunman);
    auto* shield = Son<MonsterShield>(bearer);
    ASSERT_TRUE(helmet && shield);
    EXPECT_EQ(helmet->Deploy()->id, 21);
    EXPECT_EQ(shield->Deploy()->id, 23);
    EXPECT_TRUE(gunman->GetGunData() && bearer->GetGunData());
    EXPECT_TRUE(AllEnabled(gunman->HeadColliders(), false));
    // The shield hangs on the same slot name as the helmet does, here on the bearer's own rig.
    EXPECT_EQ(shield->GetTransform()->Parent(), bearer->GetCommSlotObj(CommonSlot::SonMonster1));
    // Bullets meet the shield's collider as an obstacle.
    engine::Collider* face = shield->GetGameObject()->GetComponent<engine::Collider>();
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->GetGameObject()->CompareTag("MonsterShield"));
    // The tag is what marks a collider as a shield, so a helmet must not carry it; it has to be
    // hit as a creature.
    EXPECT_FALSE(helmet->GetGameObject()->CompareTag("MonsterShield"));
}

// The same ray is cast at the head twice, with and without the helmet, so only the helmet can make
// the difference between the two results.
TEST_F(BundledParts, AHerosShotAtTheHeadMeetsTheHelmetUntilItIsGoneAndAShotAtTheBearerMeetsTheShield) {
    Character* hero = Hero();
    auto* gunman = Spawn<MonsterHuman>(20);
    auto* bearer = Spawn<MonsterShieldHuman>(22, {4, 0, 0});
    ASSERT_TRUE(gunman && bearer);
    auto* helmet = Son<MonsterHelmet>(gunman);
    ASSERT_TRUE(helmet && Son<MonsterShield>(bearer));
    kit.Step();
    // The layers the hero's bullets test; the helmeted rig's body capsule ends below the head.
    constexpr int32_t HeroMask = 0x1AB00;
    // Returns the first collider on the ray, or null for a miss. The target gives only the
    // direction: the ray is 20 long and goes on past a target 6 away.
    auto shoot = [&](Vector3 target, Vector3 from) -> engine::Collider* {
        engine::RaycastHit hit;
        const Vector3 dir = (target - from).Normalized();
        if (!engine::Physics::Raycast(from, dir, &hit, 20, HeroMask, engine::QueryTriggers::Ignore)) return nullptr;
        return hit.collider;
    };
    const Vector3 head = gunman->GetTransform()->Position() + Vector3(0, 1.75f, 0);
    // The start is 6 in front at the same height of 1.75, so the ray runs level into the face.
    const Vector3 front = gunman->GetTransform()->Position() + gunman->GetTransform()->Forward() * 6 +
                          Vector3(0, 1.75f, 0);
    engine::Collider* first = shoot(head, front);
    ASSERT_TRUE(first);
    EXPECT_EQ(GameEntity::GetGameEntityByCollider<Creature>(first, true), helmet);

    helmet->AttrMgr()->SetHp(1);
    HitBy(helmet, hero, EDamageType::Bullet, 10);
    ASSERT_TRUE(helmet->InDie());
    // The dying helmet is no longer fixed to the head but could still lie in the ray's path, so it
    // is moved far away before the second shot.
    helmet->GetTransform()->SetPosition({50, 0, 50});
    kit.Step();
    engine::Collider* second = shoot(head, front);
    ASSERT_TRUE(second);
    EXPECT_EQ(GameEntity::GetGameEntityByCollider<Creature>(second, true), gunman);
    // Finding the gunman is not enough, since his body would give him too. The material shows that
    // the head collider is enabled again.
    EXPECT_EQ(ColliderUtility::GetEntityMaterial(second), EntityMaterial::Head);

    const Vector3 chest = bearer->GetTransform()->Position() + Vector3(0, 1.1f, 0);
    // The ray starts in front of the bearer and runs back at chest height, so the shield must be
    // met before the body.
    engine::Collider* third = shoot(chest, chest + bearer->GetTransform()->Forward() * 6);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->GetGameObject()->CompareTag("MonsterShield"));
}
