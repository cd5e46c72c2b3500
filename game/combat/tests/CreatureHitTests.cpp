// Hit and death reactions: the push direction, hit effects by surface, the falls of
// humanoids, zombies and other creatures, the death push and effect, missing rows, the
// reaction rate limit, locked death rows and explosions.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/combat/creatures/CreatureHit.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"
#include "game/presentation/EffectFactory.h"

namespace {

// The fall the humanoid controller gave the animator.
int DeadTypeOf(TestHuman* human) { return human->controller.animator()->GetInteger("DeadType"); }

using engine::Vector3;
using Dead = ThirdPersonParam::EDeadActionType;

// The bundled rows 1, 2 and 1001, and rows whose fall the direction decides: 10 light
// (may fall on its back), 11 heavy, 12 without effects.
const char* HitTable =
    "id\tHitHead\thitEffectId\tdieActionType\tdieEffectId\twallBloodId\tdieForceMin\tdieForceMax\tdieForceOffsetY\r\n"
    "1\tfalse\t1\t1\t1\t1\t100\t200\t0.5\r\n"
    "2\ttrue\t2\t2\t1\t1\t200\t300\t1\r\n"
    "10\tfalse\t1\t0\t1\t0\t100\t100\t0\r\n"
    "11\tfalse\t1\t0\t1\t0\t150\t150\t0\r\n"
    "12\tfalse\t0\t0\t0\t0\t10\t10\t0.5\r\n"
    "1001\tfalse\t3\t0\t2\t0\t300\t500\t1\r\n";

// CountLines looks for this as a plain substring, so it must match the logged text exactly. Tests
// append the id to count one row's messages, or use it bare to count missing-row messages whatever
// their id.
constexpr const char* Missing = "HitId在CreatureHit.tab中找不到:";

// For computed vectors, where normalising leaves rounding errors. Where no push at all is
// expected, the tests compare with Vector3::Zero exactly instead.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) { return Vector3::ApproxEqual(a, b, tolerance); }

// Counts messages, not occurrences: a message holding the text twice still counts once. The local
// copy gives begin and end the same container.
size_t CountLines(const engine::LogCapture& log, const std::string& text) {
    const std::vector<engine::LogMessage> all = log.Messages();
    return std::count_if(all.begin(), all.end(),
                         [&](const engine::LogMessage& m) { return m.text.find(text) != std::string::npos; });
}

// Builds a fresh world per test with HitTable in place of the creature hit rows. The kit takes a
// seed made from the running test's name, so a renamed test may draw other random numbers;
// assertions on drawn values therefore accept a range or a set.
class Reactions : public ::testing::Test {
protected:
    Reactions()
        : kitPtr(std::make_unique<CombatTestKit>(
              CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              std::map<std::string, std::string>{{"battle/hit/creaturehit", HitTable}})),
          kit(*kitPtr) {
        kit.StepSeconds(0.2f);  // past the first reaction interval
    }

    // A creature standing at pos facing along forward.
    template <class T>
    static T* Facing(T* c, const Vector3& forward) {
        // Replaces the rotation only and hands the same pointer back, so a spawn can be wrapped in
        // the call. forward must not be zero, as a zero vector gives no direction to look along.
        c->GetTransform()->SetRotation(engine::Quaternion::LookRotation(forward));
        return c;
    }
    TestCreature* Attacker(const Vector3& at, const Vector3& forward = Vector3::Forward) {
        return Facing(kit.SpawnCreature({.name = "Attacker", .position = at, .team = ::TeamType::Self}), forward);
    }
    // Null when no effect exists yet, because back() on an empty vector is undefined.
    Effect* LastEffect() { return kit.effects.empty() ? nullptr : kit.effects.back().Get(); }

    // Must stay declared before kit. Members are initialised in declaration order, and kit is
    // bound by dereferencing this pointer.
    std::unique_ptr<CombatTestKit> kitPtr;
    CombatTestKit& kit;
};

// Two origins are covered. Bullets and fire with another creature as attacker push from the point
// of the victim's collider that faces the attacker; explosions, skills, and bullets that are the
// victim's own or have no attacker push from attackPos. Either way the height difference is
// dropped and offsetY added before normalising.
TEST_F(Reactions, TheAttackDirection) {
    struct Case {
        const char* name;
        EDamageType type;
        bool withAttacker;
        // Read only when withAttacker is set; otherwise a null attacker is passed.
        Vector3 attacker;
        Vector3 attackPos;
        // Its effect depends on the horizontal distance it is added to. From the collider surface
        // that distance is 0.4, so a lift of 0.4 gives (-0.4, 0.4, 0), which is 45 degrees. From a
        // blast 2 away, a lift of 0.5 gives the much flatter (-2, 0.5, 0).
        float offsetY;
        Vector3 expected;
    };
    // The victim stands at the origin: centre (0, 0.9, 0), collider radius 0.4.
    const Case cases[] = {
        {"bullet from the left: from the surface, not the impact",
         EDamageType::Bullet,
         true,
         {-5, 0, 0},
         {-0.3f, 1.4f, 0.25f},
         0,
         {1, 0, 0}},
        {"fire damage from behind", EDamageType::FireBuff, true, {0, 0, -6}, {3, 1, 3}, 0, {0, 0, 1}},
        {"an extra bullet, lifted",
         EDamageType::ExtraBullet,
         true,
         {5, 0, 0},
         {},
         0.4f,
         Vector3(-1, 1, 0).Normalized()},
        {"an explosion above: its own position",
         EDamageType::Grenades,
         true,
         {-5, 0, 0},
         {2, 6, 0},
         0.5f,
         Vector3(-2, 0.5f, 0).Normalized()},
        {"a skill: its own position", EDamageType::CharacterSkill, true, {-5, 0, 0}, {0, 0, 3}, 0, {0, 0, -1}},
        {"a bullet without attacker", EDamageType::Bullet, false, {}, {0, 0, -2}, 0, {0, 0, 1}},
    };
    // The expected vectors rely on the default spawn position being the origin and on the default
    // collider size.
    TestCreature* victim = kit.SpawnCreature({.name = "Victim"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Creature* attacker = c.withAttacker ? Attacker(c.attacker) : nullptr;
        const Vector3 dir = CreatureHit::GetAttackDir(victim, attacker, c.type, c.attackPos, c.offsetY);
        EXPECT_TRUE(Near(dir, c.expected)) << dir.x << " " << dir.y << " " << dir.z;
    }
    // A creature's own bullet counts from the attack point.
    EXPECT_TRUE(Near(CreatureHit::GetAttackDir(victim, victim, EDamageType::Bullet, {3, 0, 4}, 0), {-0.6f, 0, -0.8f}));
}

// Materials share columns: both flesh kinds use blood and both metal kinds use metal. Snow, ice
// and deep water end at the default effect, and so does a material whose column is empty in the
// row.
TEST_F(Reactions, TheHitEffectByTheSurfaceAtTheImpact) {
    struct Case {
        EntityMaterial material;
        int32_t hitId;
        const char* effect;
    };
    const Case cases[] = {
        {EntityMaterial::Flesh, 1, "effect/hit/blood.prefab"},
        {EntityMaterial::Head, 1, "effect/hit/blood.prefab"},
        {EntityMaterial::Metal, 1, "effect/hit/metal.prefab"},
        {EntityMaterial::MetalHead, 1, "effect/hit/metal.prefab"},
        {EntityMaterial::Wood, 1, "effect/hit/wood.prefab"},
        {EntityMaterial::Snow, 1, "effect/hit/default.prefab"},
        {EntityMaterial::Ice, 1, "effect/hit/default.prefab"},
        {EntityMaterial::WaterDeep, 1, "effect/hit/default.prefab"},
        {EntityMaterial::Concrete, 2, "effect/hit/default.prefab"},  // an empty column
    };
    TestCreature* attacker = Attacker({-5, 0, 0});
    // Off centre in all three axes, so an effect placed at the victim's centre or on the collider
    // surface would fail the position check, although the direction is still measured from the
    // surface.
    const Vector3 impact{-0.3f, 1.4f, 0.25f};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.material)));
        // The material is given at spawn, so each case needs its own victim.
        TestCreature* victim = kit.SpawnCreature({.name = "Victim", .material = c.material});
        CreatureHit::PlayHit(c.hitId, victim, attacker, EDamageType::Bullet, impact);
        ASSERT_EQ(kit.effectsCreated.back(), c.effect);
        Effect* effect = LastEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(Near(effect->GetTransform()->Position(), impact));
        // The direction (1, 0, 0) read as Euler degrees: about one degree off no rotation.
        EXPECT_TRUE(engine::Quaternion::ApproxEqual(effect->GetTransform()->Rotation(),
                                                    engine::Quaternion::Euler(1, 0, 0), 1e-4f));
        EXPECT_TRUE(effect->DestroyOnNotalive());
        EXPECT_TRUE(effect->playing && effect->withSound);
    }
    // Two names in the column: one of them.
    TestCreature* victim = kit.SpawnCreature({.name = "Victim"});
    // Row 2 lists two blood effects. Accepting either keeps the test independent of the draw,
    // while still failing if the whole column were used as one path.
    CreatureHit::PlayHit(2, victim, attacker, EDamageType::Bullet, impact);
    EXPECT_TRUE(kit.effectsCreated.back() == "effect/hit/blood_head.prefab" ||
                kit.effectsCreated.back() == "effect/hit/blood.prefab");
}

// A bad row must cost only the reaction: a hit shows nothing, but a death still has to finish, or
// the creature would be left standing.
TEST_F(Reactions, MissingRowsAreLoggedAndTheReactionSkipped) {
    TestCreature* other = kit.SpawnCreature({.name = "Other"});
    TestHuman* human = kit.SpawnHuman({.name = "Human"});
    engine::LogCapture log;
    CreatureHit::PlayHit(77, other, nullptr, EDamageType::Bullet, {});
    CreatureHit::PlayHit(12, other, nullptr, EDamageType::Bullet, {});  // a row without effect
    // The row exists here, but there is no victim to react. The call must return without an effect
    // or a missing-row message.
    CreatureHit::PlayHit(1, nullptr, nullptr, EDamageType::Bullet, {});
    EXPECT_TRUE(kit.effectsCreated.empty());
    EXPECT_EQ(CountLines(log, std::string(Missing) + "77"), 1u);

    // A death: once for the row, once more by a humanoid's fall; a plain fall to the left.
    log.Clear();
    CreatureHit::PlayDie(77, human, nullptr, EDamageType::Bullet, {1, 1, 1});
    EXPECT_EQ(CountLines(log, std::string(Missing) + "77"), 2u);
    ASSERT_TRUE(human->controller.IsDead());
    // No row means no force range to draw from, so the push is exactly zero, not merely small.
    EXPECT_EQ(human->controller.DeadAddForce(), Vector3::Zero);
    EXPECT_EQ(DeadTypeOf(human), static_cast<int>(Dead::Left));

    log.Clear();
    CreatureHit::PlayDie(77, other, nullptr, EDamageType::Bullet, {1, 1, 1});
    EXPECT_EQ(CountLines(log, Missing), 1u);
    // Comparing the whole vector also proves that the creature was told to die exactly once.
    EXPECT_EQ(other->dieForces, (std::vector<Vector3>{Vector3::Zero}));

    // Hit id 0 is a death without reaction: silent.
    log.Clear();
    // A new humanoid is needed because the first one is already dead and would pass the checks
    // below with its old state.
    TestHuman* quiet = kit.SpawnHuman({.name = "Quiet"});
    CreatureHit::PlayDie(0, quiet, nullptr, EDamageType::Bullet, {1, 1, 1});
    EXPECT_EQ(CountLines(log, Missing), 0u);
    ASSERT_TRUE(quiet->controller.IsDead());
    EXPECT_EQ(DeadTypeOf(quiet), static_cast<int>(Dead::Left));
    EXPECT_TRUE(kit.effectsCreated.empty());
}

// A non-zero dieActionType fixes the fall; zero lets the direction decide. Falling on the back
// needs a light row, an impact above the centre and an attacker facing the victim. The last three
// cases each break one of these and end in a sideways fall. With the attacker dead ahead there is
// no sideways part, and the result is Right.
TEST_F(Reactions, TheFallOfAHumanoid) {
    struct Case {
        const char* name;
        int32_t hitId;
        Vector3 attacker;
        Vector3 attackerForward;
        Vector3 attackPos;
        Dead expected;
        // The exact push length, usable because rows 10 and 11 have equal minimum and maximum
        // force. -1 skips the check for row 2, whose force is drawn between 200 and 300.
        float strength;
    };
    // The humanoid stands at the origin facing +z, centre (0, 0.9, 0).
    const Case cases[] = {
        {"the row's fall, whatever the direction", 2, {-5, 0, 0}, {1, 0, 0}, {-0.4f, 1, 0}, Dead::Front, -1},
        {"shot from its left falls to the right", 10, {-5, 0, 0}, {1, 0, 0}, {-0.4f, 1, 0}, Dead::Right, 100},
        {"shot from its right falls to the left", 10, {5, 0, 0}, {-1, 0, 0}, {0.4f, 1, 0}, Dead::Left, 100},
        {"from above by an attacker it faces: on its back", 10, {0, 0, 5}, {0, 0, -1}, {0, 2, 0.4f}, Dead::Back, 100},
        {"a heavy row never falls back", 11, {0, 0, 5}, {0, 0, -1}, {0, 2, 0.4f}, Dead::Right, 150},
        {"from below: no back", 10, {0, 0, 5}, {0, 0, -1}, {0, 0.5f, 0.4f}, Dead::Right, 100},
        {"the attacker turned away: no back", 10, {0, 0, 5}, {0, 0, 1}, {0, 2, 0.4f}, Dead::Right, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHuman* human = kit.SpawnHuman({.name = "Human"});
        TestCreature* attacker = Attacker(c.attacker, c.attackerForward);
        CreatureHit::PlayDie(c.hitId, human, attacker, EDamageType::Bullet, c.attackPos);
        ASSERT_TRUE(human->controller.IsDead());
        EXPECT_EQ(human->controller.animator()->GetInteger("DeadType"), static_cast<int>(c.expected));
        EXPECT_TRUE(human->controller.animator()->GetBool("IsDead"));
        const Vector3 force = human->controller.DeadAddForce();
        if (c.strength > 0) EXPECT_NEAR(force.Magnitude(), c.strength, 1e-3f);
        // The push goes away from the attacker's side.
        EXPECT_LT(Vector3::Dot(force, c.attacker), 0.0f);
    }
}

// Both deaths use row 1, so the strength differs only by who dies: the local hero gets a push of
// length 1, the enemy one drawn from the row's 100 to 200. Direction and fall still come from the
// row for the hero.
TEST_F(Reactions, TheLocalHerosDeathPushHasStrengthOne) {
    Character* hero = kit.SpawnCharacter({.name = "Hero", .hp = 10});
    TestHuman* enemy = kit.SpawnHuman({.name = "Enemy", .position = {0, 0, 3}, .hp = 10});
    TestCreature* shooter = kit.SpawnCreature({.name = "Shooter", .position = {-5, 0, 0}});
    // 100 damage against 10 hp kills in one hit, so the death reaction is reached through the
    // normal damage path and not by calling PlayDie directly.
    hero->Hit(shooter, 1, {-0.4f, 1, 0}, DamageParamPool::Create(1, 100, shooter), EDamageType::Bullet);
    ASSERT_TRUE(hero->InDie());
    ThirdPersonController* controller = hero->ActionController();
    ASSERT_TRUE(controller->IsDead());
    const Vector3 force = controller->DeadAddForce();
    EXPECT_NEAR(force.Magnitude(), 1.0f, 1e-5f);
    // From the surface point at x -0.4 to the centre is (0.4, 0, 0); row 1 lifts it to (0.4, 0.5,
    // 0), about (0.62, 0.78, 0) once normalised. Strength 1 leaves that as the force itself.
    EXPECT_TRUE(Near(force, Vector3(0.4f, 0.5f, 0).Normalized()));  // from the surface, lifted 0.5
    EXPECT_EQ(controller->animator()->GetInteger("DeadType"), static_cast<int>(Dead::Back));  // row 1's fall

    TestCreature* hostile = kit.SpawnCreature({.name = "Hostile", .position = {-5, 0, 3}, .team = ::TeamType::Self});
    enemy->Hit(hostile, 1, {-0.4f, 1, 3}, DamageParamPool::Create(1, 100, hostile), EDamageType::Bullet);
    ASSERT_TRUE(enemy->controller.IsDead());
    const float strength = enemy->controller.DeadAddForce().Magnitude();
    EXPECT_GE(strength, 100.0f);
    EXPECT_LE(strength, 200.0f);
}

// Ragdoll and push are separate results. Hit id 0 and a missing row still throw the zombie into
// its ragdoll, only without force; immediate removal suppresses both, even though row 1 has a
// force.
TEST_F(Reactions, TheFallOfZombiesAndOtherCreatures) {
    struct Case {
        const char* name;
        int32_t hitId;
        bool immediateDestroy;
        bool ragdoll;  // PlayDead throws the body into its ragdoll; Dead keeps the pose
        bool pushed;
    };
    const Case cases[] = {
        {"a zombie takes the push", 1, false, true, true},
        {"a zombie removed at once just drops", 1, true, false, false},
        {"no reaction: no push", 0, false, true, false},
        {"a missing row: no push", 77, false, true, false},
    };
    TestCreature* attacker = Attacker({-5, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterZombie* zombie = kit.SpawnZombie({.name = "Zombie", .immediateDestroy = c.immediateDestroy});
        CreatureHit::PlayDie(c.hitId, zombie, attacker, EDamageType::Bullet, {-0.4f, 1, 0});
        ZombieActionMgr* fall = zombie->AnimatorMgr();
        ASSERT_TRUE(fall->IsDead());
        ASSERT_TRUE(fall->animator());
        // The ragdoll can move the body only while the animator is off, so a disabled animator is
        // the sign of it.
        EXPECT_EQ(!fall->animator()->Enabled(), c.ragdoll);
        const float strength = fall->DeadAddForce().Magnitude();
        if (c.pushed) {
            EXPECT_GE(strength, 100.0f);
            EXPECT_LE(strength, 200.0f);
        } else {
            EXPECT_EQ(strength, 0.0f);
        }
    }
    TestCreature* other = kit.SpawnCreature({.name = "Other"});
    CreatureHit::PlayDie(1, other, attacker, EDamageType::Bullet, {-0.4f, 1, 0});
    ASSERT_EQ(other->dieForces.size(), 1u);
    // The drawn strength is unknown, so only the direction is compared. The impact height of 1
    // plays no part; the upward 0.5 is row 1's offset.
    EXPECT_TRUE(Near(other->dieForces[0].Normalized(), Vector3(0.4f, 0.5f, 0).Normalized()));
}

TEST_F(Reactions, TheDeathEffectAtTheBodysCentreAndScale) {
    // Position, rotation and scale all differ from the defaults, so an effect left at the origin,
    // unrotated or at scale 1 would fail.
    TestCreature* victim = kit.SpawnCreature({.name = "Victim", .position = {2, 0, 1}, .scale = 2});
    Facing(victim, {1, 0, 0});
    CreatureHit::PlayDie(1, victim, nullptr, EDamageType::Bullet, {});
    ASSERT_EQ(kit.effectsCreated, (std::vector<std::string>{"effect/die/blood.prefab"}));
    Effect* effect = LastEffect();
    // The expected pose is read from the victim's own centre slot, so the test does not depend on
    // where the body model puts it.
    engine::Transform* center = victim->GetCommonSlot(CommonSlot::Center);
    EXPECT_TRUE(Near(effect->GetTransform()->Position(), center->Position()));
    EXPECT_TRUE(engine::Quaternion::ApproxEqual(effect->GetTransform()->Rotation(), center->Rotation(), 1e-4f));
    EXPECT_TRUE(Near(effect->GetTransform()->LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(effect->DestroyOnNotalive() && effect->playing && effect->withSound);
}

TEST_F(Reactions, AtMostOneHitReactionPer30Milliseconds) {
    // Enough hp to survive every hit, as a death would add its own effect and spoil the count.
    MonsterBase* victim = kit.SpawnMonster({.name = "M", .hp = 100000});
    TestCreature* attacker = Attacker({-5, 0, 0});
    auto hit = [&] {
        // Each accepted reaction creates one effect, so the size of effectsCreated counts
        // reactions.
        victim->Hit(attacker, 1, {-0.4f, 1, 0}, DamageParamPool::Create(1, 1, attacker), EDamageType::Bullet);
    };
    hit();
    hit();  // same frame
    EXPECT_EQ(kit.effectsCreated.size(), 1u);
    kit.Step();  // 0.02 s later
    hit();
    EXPECT_EQ(kit.effectsCreated.size(), 1u);
    kit.Step();  // 0.04 s after the first
    hit();
    EXPECT_EQ(kit.effectsCreated.size(), 2u);
    // Immune to hit reactions, or a hit without reaction id: nothing.
    kit.Step(3);
    victim->Hit(attacker, 0, {}, DamageParamPool::Create(1, 1, attacker), EDamageType::Bullet);
    victim->ImmuneMgr()->Set(EImmuneState::Hit, true);
    kit.Step(3);
    hit();
    EXPECT_EQ(kit.effectsCreated.size(), 2u);
}

// The lock also applies when the death carries hit id 0. Only a death that bans its reaction gets
// past it, and then falls like one with no row: to the left, without push or effect.
TEST_F(Reactions, ALockedDeathRowReplacesTheHitsRow) {
    // Killed by row 1 (falls back), locked to row 2 (falls forward, head death).
    TestHuman* locked = kit.SpawnHuman({.name = "Locked", .hp = 10, .lockCreatureDieId = 2});
    TestCreature* attacker = Attacker({-5, 0, 0});
    locked->Hit(attacker, 1, {-0.4f, 1, 0}, DamageParamPool::Create(1, 100, attacker), EDamageType::Bullet);
    ASSERT_TRUE(locked->controller.IsDead());
    EXPECT_EQ(DeadTypeOf(locked), static_cast<int>(Dead::Front));

    // A self-inflicted death at no position: pushed away from the world origin.
    MonsterZombie* zombie = kit.SpawnZombie({.name = "Zombie", .position = {3, 0, 4}, .lockCreatureDieId = 1});
    // With no attacker and no position the direction runs from the world origin to the zombie: (3,
    // 0, 4), lifted by 0.5 from the locked row 1.
    zombie->HitMgr()->SelfDie(0, false, false);
    ASSERT_TRUE(zombie->AnimatorMgr()->IsDead());
    EXPECT_TRUE(Near(zombie->AnimatorMgr()->DeadAddForce().Normalized(), Vector3(3, 0.5f, 4).Normalized()));

    // A death that bans its reaction ignores the lock.
    kit.effectsCreated.clear();
    TestHuman* banned = kit.SpawnHuman({.name = "Banned", .lockCreatureDieId = 2});
    // The second argument is what differs from the zombie's call above: true bans the reaction, so
    // row 2 is not used despite the lock.
    banned->HitMgr()->SelfDie(0, true, false);
    ASSERT_TRUE(banned->controller.IsDead());
    EXPECT_EQ(DeadTypeOf(banned), static_cast<int>(Dead::Left));
    EXPECT_EQ(banned->controller.DeadAddForce(), Vector3::Zero);
    EXPECT_TRUE(kit.effectsCreated.empty());
}

TEST_F(Reactions, ABlastAboveThrowsTheBodyAwayHorizontally) {
    TestCreature* hero = kit.SpawnHero({.name = "Hero", .position = {30, 0, 0}});
    TestCreature* victim = kit.SpawnCreature({.name = "Victim", .hp = 10});
    kit.Step();
    // No hit id is passed; the effects, lift and force checked below are those of row 1001.
    hero->DoExplosionDamage({1, 4, 0}, 10, "", 100, EDamageType::Grenades, nullptr);
    ASSERT_TRUE(victim->InDie());
    EXPECT_EQ(kit.effectsCreated,
              (std::vector<std::string>{"effect/hit/explosion.prefab", "effect/die/explosion.prefab"}));
    ASSERT_EQ(victim->dieForces.size(), 1u);
    const Vector3 push = victim->dieForces[0];
    // The blast is 1 away horizontally and its height of 4 is dropped, so a lift of 1 gives 45
    // degrees. Measured from the collider surface, as for a bullet, it would be the steeper (-0.4,
    // 1, 0).
    EXPECT_TRUE(Near(push.Normalized(), Vector3(-1, 1, 0).Normalized()));  // the row lifts by 1
    EXPECT_GE(push.Magnitude(), 300.0f);
    EXPECT_LE(push.Magnitude(), 500.0f);
}

}  // namespace
