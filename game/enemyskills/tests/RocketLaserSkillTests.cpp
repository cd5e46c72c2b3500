// The rockets at the warning circle (the aimed rocket and the helicopter's) and the robot's
// laser, on the controlled clock: what is launched where, how the circle and the HUD tip
// end (also when the rocket is shot down or never made), the laser's phases, its one hit
// on the hero per cast and its hits on destructible cover pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/script/HotfixSlots.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BulletDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/MonsterRobot.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterAimRpgSkill.h"
#include "game/enemyskills/MonsterHelicopterRpgShootSkill.h"
#include "game/enemyskills/MonsterRobotLaserSkill.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/SkillRangeBase.h"
#include "game/enemyskills/tests/AimTestKit.h"
#include "game/enemyskills/tests/VehicleSkillFixture.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/presentation/Effect.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/RpgBullet.h"

namespace {

using engine::Vector3;

// Rows the tests load by id, each with a cool-down of 5 s. Rows 980 and 981 launch a rocket with
// half the unit's hit points, while 982 and 984 name bullet 77, for which the tests expect no
// rocket. Row 982 also leaves out DelayTime, so its launch is due on the first update. Row 983
// sets the laser's beam time to 1 s and its damage factor to 1.5, and the timing and damage checks
// below are worked out from these numbers.
std::string RocketTable() {
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    t += "980\tAimRpg\tShoot\t2\t0\t1\t0\t0\t5\t1\t{\"BulletId\":50101,\"HpPer\":0.5}\r\n";
    t += "981\tHelicopterRpgShoot\tShoot\t2\t0\t1\t0\t0\t5\t1\t"
         "{\"DelayTime\":0.5,\"SonSlot\":201,\"BulletId\":50100,\"HpPer\":0.5,\"ShakeSec\":0.2}\r\n";
    t += "982\tHelicopterRpgShoot\tShoot\t2\t0\t1\t0\t0\t5\t1\t{\"SonSlot\":201,\"BulletId\":77}\r\n";
    t += "983\tRobotLaser\tShoot\t1.5\t0\t1\t0\t0\t5\t1\t{\"ShootTime\":1,\"Sounds\":[6172]}\r\n";
    t += "984\tAimRpg\tShoot\t2\t0\t1\t0\t0\t5\t1\t{\"BulletId\":77}\r\n";
    return t;
}

class RocketSkills : public VehicleSkillFixture {
protected:
    RocketSkills() : VehicleSkillFixture(RocketTable()) {}

    // A unit with an AI blackboard.
    MonsterBase* Unit(Vector3 at = {0, 5, 0}) {
        // The 2000 hit points are the base for the rocket checks: with HpPer 0.5 a rocket must
        // have 1000.
        MonsterBase* unit = kit.SpawnMonster({.name = "Vehicle", .position = at, .hp = 2000});
        if (!unit->AiMgr()) unit->SetAiMgr(std::make_unique<MonsterAiMgr>());
        return unit;
    }
    // What an aim-circle skill leaves: the circle, the line and the tip id.
    Effect* LayCircle(MonsterBase* unit, Vector3 at, int32_t tipsId = 7) {
        // The tip id is what the HUD must be told to end later, so tests compare LastEndId with
        // the value passed here. Tests that need an aim line put it under AimLine themselves.
        Effect* circle = aimtest::CircleFactory::Make("circle");
        circle->GetTransform()->SetPosition(at);
        AIBlackBoard& board = unit->AiMgr()->BlackBorad;
        board.SetEffect(EBlackBoard::AimCircle, circle);
        board.SetValue(EBlackBoard::GrenadesTipsId, tipsId);
        return circle;
    }
    // Returns the bullets that are missing from the last MarkBullets snapshot. Call MarkBullets
    // before the cast: with an empty snapshot, bullets that were there earlier would count as
    // launched. The stored pointers are compared but never dereferenced, so a snapshot may outlive
    // its bullets.
    std::vector<BaseBullet*> Fresh() const {
        std::vector<BaseBullet*> out;
        for (BaseBullet* b : engine::GameObject::FindObjectsOfType<BaseBullet>(true))
            if (std::find(before.begin(), before.end(), b) == before.end()) out.push_back(b);
        return out;
    }
    void MarkBullets() { before = engine::GameObject::FindObjectsOfType<BaseBullet>(true); }
    // A circle counts as handed back when it was destroyed or when it lies in the cache. The
    // reference is tested first because the raw pointer may be read only while the object still
    // exists; that is why callers keep both.
    static bool Gone(Effect* e, const engine::Ref<Effect>& ref) { return !ref.Get() || e->InCache; }

    aimtest::HudEvents events;
    std::vector<BaseBullet*> before;
};

// ---- Aimed rocket ----

TEST_F(RocketSkills, AimedRocketFliesAtTheCircleFlashesItAndHandsItBackWhenShotDown) {
    MonsterBase* unit = Unit();
    auto* skill = Load<MonsterAimRpgSkill>(980, unit);
    ASSERT_TRUE(skill);
    Effect* circle = LayCircle(unit, {3, 0, 8});
    engine::Ref<Effect> circleRef = circle;
    auto* line = engine::GameObject::Create("AimLine")->AddComponent<SkillRangeBase>();
    engine::Ref<SkillRangeBase> lineRef = line;
    unit->AiMgr()->BlackBorad.SetValue(EBlackBoard::AimLine, line);
    MarkBullets();
    ASSERT_TRUE(skill->Cast(nullptr));
    // The line's removal and the new rocket are looked for after a step, not straight after Cast
    // returns.
    kit.Step();
    EXPECT_FALSE(lineRef.Get()) << "the aim line goes at the cast";
    std::vector<BaseBullet*> rockets = Fresh();
    ASSERT_EQ(rockets.size(), 1u);
    BaseBullet* rocket = rockets.front();
    EXPECT_EQ(rocket->GetGameObject()->Layer(), engine::Layers::MonsterBullet);
    AIBlackBoard& board = unit->AiMgr()->BlackBorad;
    EXPECT_EQ(board.GetValue<BaseBullet>(EBlackBoard::RpgBullet), rocket);
    auto* body = rocket->GetGameObject()->GetComponent<MonsterBullet>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Deploy()->id, MonsterBullet::RocketRowId);
    // Lowered after the launch to tell the two hit point values apart: half of the full 2000 is
    // 1000, while half of the current 100 would be 50.
    unit->AttrMgr()->SetHp(100);
    EXPECT_EQ(body->AttrMgr()->GetFullHp(), 1000) << "half the full hit points, whatever the current";

    // The circle alternates red and white while the rocket flies; the roll button is pressed.
    const int rolls = aimtest::HudEvents::Count(GameEventName::AutoClickRollBtn);
    // The HUD counter keeps running, so the count taken just before is subtracted. Ten frames must
    // add exactly ten presses, one per frame of flight.
    Frame(skill, 10);
    EXPECT_EQ(aimtest::HudEvents::Count(GameEventName::AutoClickRollBtn) - rolls, 10);
    EXPECT_TRUE(skill->InCast);

    // Shot down: it explodes, and that ends the skill.
    body->HitMgr()->DirectDie(EDamageType::Bullet, false);
    // The skill is still in its cast while this rocket flies, so it takes a frame of the skill to
    // see the explosion and clean up. The helicopter's skill differs: it has already stopped by
    // then.
    Frame(skill);
    EXPECT_FALSE(skill->InCast);
    EXPECT_TRUE(Gone(circle, circleRef));
    EXPECT_FALSE(board.GetEffect(EBlackBoard::AimCircle)) << "no pooled circle is left for the next reader";
    EXPECT_FALSE(board.GetValue<BaseBullet>(EBlackBoard::RpgBullet));
    // 7 is the default tip id of LayCircle, so the tip that ended is the one laid with this
    // circle.
    EXPECT_EQ(aimtest::HudEvents::LastEndId(), 7);
}

TEST_F(RocketSkills, AimedRocketWithoutACircleOrABulletStopsAtOnce) {
    MonsterBase* unit = Unit();
    auto* skill = Load<MonsterAimRpgSkill>(980, unit);
    ASSERT_TRUE(skill);
    MarkBullets();
    // A refused cast is not free: it leaves InCast false but still starts the cool-down, so a unit
    // without a circle does not retry at once.
    EXPECT_FALSE(skill->Cast(nullptr)) << "no circle";
    EXPECT_FALSE(skill->InCast);
    EXPECT_TRUE(skill->InSkillCd());
    // Two steps pass before the search, so a rocket that appeared a little after the refused cast
    // would be noticed too.
    kit.Step(2);
    EXPECT_TRUE(Fresh().empty());

    auto* noBullet = Load<MonsterAimRpgSkill>(984, unit);
    ASSERT_TRUE(noBullet);
    Effect* circle = LayCircle(unit, {0, 0, 8});
    engine::Ref<Effect> circleRef = circle;
    // The return value is left unchecked on purpose of scope: what counts is the state one step
    // later, with the cast over and the circle released and off the blackboard.
    noBullet->Cast(nullptr);
    kit.Step();
    EXPECT_FALSE(noBullet->InCast);
    EXPECT_TRUE(Gone(circle, circleRef));
    EXPECT_FALSE(unit->AiMgr()->BlackBorad.GetEffect(EBlackBoard::AimCircle));
}

// ---- Helicopter rocket ----

class HelicopterRocket : public RocketSkills {
protected:
    void SetUp() override {
        heli = Unit({0, 8, 0});
        // Slot 201 must match SonSlot in rows 981 and 982; the skill looks for its gunner there
        // and refuses to cast without one.
        gunner = AddSon(heli, 201);
        skill = Load<MonsterHelicopterRpgShootSkill>(981, heli);
        ASSERT_TRUE(skill);
    }
    MonsterBase* heli = nullptr;
    MonsterBase* gunner = nullptr;
    MonsterHelicopterRpgShootSkill* skill = nullptr;
};

TEST_F(HelicopterRocket, TracksTheCircleLaunchesAfterTheDelayAndEndsThereWhenShotDown) {
    Effect* circle = LayCircle(heli, {2, 0, 6});
    engine::Ref<Effect> circleRef = circle;
    // An aim line that arrived late is still on the blackboard: it vanishes at the launch.
    auto* line = engine::GameObject::Create("AimLine")->AddComponent<SkillRangeBase>();
    engine::Ref<SkillRangeBase> lineRef = line;
    heli->AiMgr()->BlackBorad.SetValue(EBlackBoard::AimLine, line);
    MarkBullets();
    ASSERT_TRUE(skill->Cast(nullptr));
    // Times below are measured from the cast. The first loop stops at 0.45 s, just short of
    // DelayTime 0.5, and the second is capped at 1 s so that a skill that never launches fails the
    // test instead of hanging it.
    const float cast = engine::Time::GameTime();
    while (engine::Time::GameTime() - cast < 0.45f) Frame(skill);
    EXPECT_TRUE(Fresh().empty()) << "nothing before DelayTime";
    // Moved after the cast and before the launch. A skill that remembered the position from the
    // cast would still aim at (2, 0, 6), and both the slot angle and the target check below would
    // fail.
    circle->GetTransform()->SetPosition({-2, 0, 5});  // the circle follows the hero
    while (skill->InCast && engine::Time::GameTime() - cast < 1) Frame(skill);
    EXPECT_NEAR(engine::Time::GameTime() - cast, 0.5f, 0.03f);
    EXPECT_FALSE(skill->InCast) << "the skill stops at the launch";
    if (engine::Transform* slot = skill->ShootSlot.Get())
        EXPECT_LT(Vector3::Angle(slot->Forward(), Vector3(-2, 0, 5) - slot->Position()), 1.0f);
    kit.Step();
    std::vector<BaseBullet*> rockets = Fresh();
    ASSERT_EQ(rockets.size(), 1u);
    auto* rpg = dynamic_cast<RpgBullet*>(rockets.front());
    ASSERT_TRUE(rpg);
    EXPECT_EQ(rpg->TargetPos(), Vector3(-2, 0, 5)) << "the arc ends at the circle, not at the hero";
    EXPECT_FLOAT_EQ(rpg->GetTransform()->LocalScale().x, rpg->Deploy()->scale);
    EXPECT_EQ(rpg->GetGameObject()->Layer(), engine::Layers::MonsterBullet);
    auto* body = rpg->GetGameObject()->GetComponent<MonsterBullet>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->AttrMgr()->GetFullHp(), heli->AttrMgr()->GetFullHp() / 2);
    // The skill is already out of its cast here, yet the circle must remain as the warning for the
    // rocket in the air. Ending the skill and releasing the circle are therefore two separate
    // events.
    EXPECT_TRUE(circleRef.Get() && !circle->InCache) << "the circle stays while the rocket flies";
    EXPECT_FALSE(lineRef.Get()) << "the line went at the launch";

    body->HitMgr()->DirectDie(EDamageType::Bullet, false);
    // No skill update is needed for this cleanup. The cast ended at the launch, so the rocket's
    // own end has to release the circle, clear the blackboard and end the tip.
    kit.Step();
    EXPECT_TRUE(Gone(circle, circleRef));
    EXPECT_FALSE(heli->AiMgr()->BlackBorad.GetEffect(EBlackBoard::AimCircle));
    EXPECT_FALSE(heli->AiMgr()->BlackBorad.GetValue<SkillRangeBase>(EBlackBoard::AimLine));
    EXPECT_EQ(aimtest::HudEvents::LastEndId(), 7);
}

TEST_F(HelicopterRocket, RefusesWithoutItsGunnerOrACircleButADyingGunnerStillCounts) {
    // No circle: refused at once, cool-down stamped.
    EXPECT_FALSE(skill->Cast(nullptr));
    EXPECT_TRUE(skill->InSkillCd());
    EXPECT_FALSE(skill->InCast);

    LayCircle(heli, {0, 0, 6});
    // The refusal above started the 5 s cool-down. It is cleared so that it cannot influence the
    // next check.
    skill->ClearCd();
    gunner->HitMgr()->DirectDie(EDamageType::Bullet, true);
    ASSERT_TRUE(gunner->InDie());
    EXPECT_TRUE(skill->CheckCastSkill()) << "registration alone decides";
    // Taking the gunner out of the set makes the cast fail, although its death alone did not.
    // Membership of EntitySet is what the skill relies on, not InDie.
    MonsterBase::EntitySet.Remove(gunner);
    EXPECT_FALSE(skill->Cast(nullptr));
    EXPECT_FALSE(skill->InCast);
    // Registered again before the slot is changed, so the last check sees a known gunner that sits
    // in another slot.
    MonsterBase::EntitySet.Add(gunner);

    gunner->SlotId = CommonSlot::SonMonster2;
    EXPECT_FALSE(skill->CheckCastSkill()) << "no son in the slot";
}

TEST_F(HelicopterRocket, AStoppedOrDyingHelicopterNeverLaunches) {
    LayCircle(heli, {0, 0, 6});
    MarkBullets();
    ASSERT_TRUE(skill->Cast(nullptr));
    Frame(skill, 3);
    skill->StopSkill();
    // The skill keeps being updated after the stop, so a launch that was still pending would show
    // up as a fresh bullet. The one snapshot from the start serves both halves of the test.
    Frame(skill, 40);
    EXPECT_TRUE(Fresh().empty());

    skill->ClearCd();
    ASSERT_TRUE(skill->Cast(nullptr));
    // Death comes before the first update of this cast, within the delay. The skill must end by
    // itself, without a call to StopSkill.
    heli->HitMgr()->DirectDie(EDamageType::Bullet, true);
    Frame(skill, 40);
    EXPECT_FALSE(skill->InCast);
    EXPECT_TRUE(Fresh().empty());
}

TEST_F(HelicopterRocket, WithoutARocketTheCircleAndTipAreClearedAtOnce) {
    auto* broken = Load<MonsterHelicopterRpgShootSkill>(982, heli);
    ASSERT_TRUE(broken);
    // Tip id 9 instead of the default 7, so the final check cannot be met by an end event for a
    // tip with the default id.
    Effect* circle = LayCircle(heli, {0, 0, 6}, 9);
    engine::Ref<Effect> circleRef = circle;
    // Unlike a missing circle, a missing bullet does not refuse the cast. It comes to light at the
    // launch, and then no rocket exists whose end could release the circle, so the launch itself
    // has to do it.
    ASSERT_TRUE(broken->Cast(nullptr));
    Frame(broken);  // DelayTime 0: the launch on the first update
    EXPECT_FALSE(broken->InCast);
    kit.Step();
    EXPECT_TRUE(Gone(circle, circleRef));
    EXPECT_FALSE(heli->AiMgr()->BlackBorad.GetEffect(EBlackBoard::AimCircle));
    EXPECT_EQ(aimtest::HudEvents::LastEndId(), 9);
}

// ---- Robot laser ----

// The values the skill writes into the robot's animator integer.
struct SkillActions {
    // Hooks the setter for the lifetime of this object. The hook records the value and then runs
    // the original body, so the animator still receives it. The list is static so that the hook
    // needs no capture, and it is cleared here because it would otherwise keep values from an
    // earlier object.
    SkillActions() {
        values.clear();
        EXPECT_TRUE(hp::InstallPatch("MonsterActionMgr.SetInteger", [](hp::Call& call) {
            values.push_back(call.Arg<int32_t>(1));
            call.Body();
        }));
    }
    // Installing a null patch removes the hook; left in place, it would go on recording in later
    // tests.
    ~SkillActions() { hp::InstallPatch("MonsterActionMgr.SetInteger", nullptr); }
    static inline std::vector<int32_t> values;
};

class RobotLaser : public RocketSkills {
protected:
    void SetUp() override {
        robot = kit.SpawnUnitOfRow<MonsterRobot>(4, {0, 0, -6}, 5);
        ASSERT_TRUE(robot);
        // With its AI running, the robot could act on its own and disturb the phase timing. The
        // tests drive the skill by hand.
        if (::MonsterAiMgr* ai = robot->AiMgr()) ai->SetEnable(false);
        robot->GetTransform()->SetRotation(engine::Quaternion::Identity);
        // The unrotated robot stands at z -6 and the hero at z 6, so the beam runs 12 units
        // straight ahead, and a piece at z 0 lies halfway.
        hero->GetTransform()->SetPosition({0, 0, 6});
        kit.recorder.Track(hero);
        skill = Load<MonsterRobotLaserSkill>(983, robot);
        ASSERT_TRUE(skill);
        for (int i = 0; i < 30 && !(skill->_laesrEffect.Get() && skill->_laesrEffect2.Get()); ++i)
            kit.Step();  // the beam lines load
        // The tests dereference the beam line without checking it. A fatal failure in SetUp keeps
        // the test body from running, so they may rely on it.
        ASSERT_TRUE(skill->_laesrEffect.Get());
        ASSERT_TRUE(skill->_laesrEffect2.Get());
    }
    // A piece of a destructible cover on the hero's cover layer.
    FracturedChunk* Piece(FracturedObject* owner, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Piece");
        go->SetLayer(engine::Layers::CoverChr);
        go->GetTransform()->SetPosition(at);
        // 6 units tall and placed at y 3, the box covers heights 0 to 6, so the beam crosses it
        // whatever the exact muzzle and aim heights are.
        go->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 6, 0.3f});
        auto* chunk = go->AddComponent<FracturedChunk>();
        chunk->FracturedObjectSource = owner;
        return chunk;
    }
    MonsterRobot* robot = nullptr;
    MonsterRobotLaserSkill* skill = nullptr;
};

TEST_F(RobotLaser, WarnsChargesFiresAndWindsDownHittingTheHeroOnce) {
    SkillActions actions;
    const int64_t heroHp = hero->AttrMgr()->GetCurHp();
    ASSERT_TRUE(skill->Cast(nullptr));
    const float cast = engine::Time::GameTime();
    EXPECT_EQ(SkillActions::values, std::vector<int32_t>{3});
    // -1 means that the phase has not been seen yet, so each variable keeps the first time it was.
    // The end of the beam is looked for only after its start, since the line is inactive before
    // firing as well.
    float glowAt = -1, beamAt = -1, beamEnd = -1;
    while (skill->InCast && engine::Time::GameTime() - cast < 3) {
        Frame(skill);
        const float t = engine::Time::GameTime() - cast;
        if (glowAt < 0 && skill->_strengthEffect.Get()) glowAt = t;
        if (beamAt < 0 && skill->_laesrEffect->ActiveSelf()) beamAt = t;
        if (beamAt > 0 && beamEnd < 0 && !skill->_laesrEffect->ActiveSelf()) beamEnd = t;
    }
    EXPECT_NEAR(glowAt, 0.5f, 0.03f);
    EXPECT_NEAR(beamAt, 0.7f, 0.06f);
    // Beam start 0.7 plus ShootTime 1 gives 1.7, and the stop 0.25 s later gives 1.95. A change of
    // ShootTime in row 983 moves both.
    EXPECT_NEAR(beamEnd, 1.7f, 0.08f);
    EXPECT_NEAR(engine::Time::GameTime() - cast, 1.95f, 0.1f) << "stopped 0.25 s after the beam";
    EXPECT_EQ(SkillActions::values, (std::vector<int32_t>{3, 0}));
    // One hit of DamageFactor x source attack, whatever the frames of beam on the hero.
    const int64_t expected = engine::TruncToI64(1.5f * static_cast<float>(robot->GetAtkSource()));
    // For example, a source attack of 101 gives 1.5 x 101 = 151.5, truncated to 151. A second hit
    // during the beam would double the loss.
    EXPECT_EQ(heroHp - hero->AttrMgr()->GetCurHp(), expected);
    // This flag is what limits a cast to one hit. If it stayed set after the stop, the second cast
    // below would do no damage.
    EXPECT_FALSE(skill->_isChrHit) << "reset by the stop";
    EXPECT_FALSE(skill->_strengthEffect.Get());
    if (Effect* spark = skill->_hitEffect.Get()) EXPECT_FALSE(spark->GetGameObject()->ActiveSelf());

    // The next cast hurts again.
    const int64_t afterFirst = hero->AttrMgr()->GetCurHp();
    // The first cast lasts about 2 s of the 5 s cool-down, so the second would be refused without
    // this.
    skill->ClearCd();
    ASSERT_TRUE(skill->Cast(nullptr));
    while (skill->InCast) Frame(skill);
    EXPECT_LT(hero->AttrMgr()->GetCurHp(), afterFirst);
}

TEST_F(RobotLaser, HitsEachNewlyTouchedCoverPieceWithTheBulletRowsBreakForce) {
    engine::GameObject* cover = engine::GameObject::Create("Destructible");
    auto* object = cover->AddComponent<FracturedObject>();
    FracturedChunk* first = Piece(object, {0, 3, 0});
    ASSERT_TRUE(skill->Cast(nullptr));
    while (!skill->_laesrEffect->ActiveSelf()) Frame(skill);
    Frame(skill, 5);
    ASSERT_EQ(object->Hits.size(), 1u) << "once while the beam stays on the piece";
    EXPECT_EQ(object->Hits[0].Chunk.Get(), first);
    // The force comes from bullet row 1004, not from the skill's own row, so changing that row
    // changes how the laser breaks cover.
    EXPECT_EQ(object->Hits[0].Force, TableMgr::GetDeploy<BulletDeploy>(1004)->BreakForce);
    EXPECT_GT(object->Hits[0].Force, 0);
    EXPECT_EQ(object->Hits[0].ForceType, EBreakForceType::Bullet);
    EXPECT_EQ(object->Hits[0].Attacker.Get(), robot->GetTransform());
    const float blocked = skill->_laesrEffect->GetTransform()->LocalScale().z;

    // Another piece in front, then back to the first: each entry is a hit.
    FracturedChunk* second = Piece(object, {0, 3, -2});
    Frame(skill, 2);
    // Switching the front piece off lets the beam fall on the first one again. The skill compares
    // with the piece touched last, not with all pieces touched so far, so the return counts as a
    // third hit.
    second->GetGameObject()->SetActive(false);
    Frame(skill, 2);
    ASSERT_EQ(object->Hits.size(), 3u);
    EXPECT_EQ(object->Hits[1].Chunk.Get(), second);
    EXPECT_EQ(object->Hits[2].Chunk.Get(), first);
    // The beam ends at the first piece again, about 6 units from the robot, rather than running on
    // to the hero at 12.
    EXPECT_LT(skill->_laesrEffect->GetTransform()->LocalScale().z, blocked * 2);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), hero->AttrMgr()->GetFullHp()) << "the pieces shield the hero";
}

TEST_F(RobotLaser, BeamLengthFollowsTheUnitScaleAndIsKeptOnAMiss) {
    ASSERT_TRUE(skill->Cast(nullptr));
    while (!skill->_laesrEffect->ActiveSelf()) Frame(skill);
    Frame(skill);
    engine::Transform* line = skill->_laesrEffect->GetTransform();
    const float length = line->LocalScale().z;
    EXPECT_NE(length, MonsterRobotLaserSkill::StartLengthScale);
    const float distance = Vector3::Distance(skill->_shootSlot->Position(), hero->Center());
    // The line inherits the robot's scale, so its local length is divided by it to keep the same
    // reach in the world. At scale 2 a beam over the same distance needs half the local length,
    // which the end of this test checks.
    EXPECT_NEAR(length, distance * MonsterRobotLaserSkill::LengthFactor / robot->GetTransform()->LocalScale().x, 0.5f);

    // Aimed into the sky: nothing in reach, the last length stays.
    hero->GetTransform()->SetPosition({0, 60, 6});
    // The hero is switched off as well as moved, so that the beam finds nothing to hit up there.
    hero->GetGameObject()->SetActive(false);
    Frame(skill, 3);
    EXPECT_FLOAT_EQ(line->LocalScale().z, length);
    hero->GetTransform()->SetPosition({0, 0, 6});
    hero->GetGameObject()->SetActive(true);
    Frame(skill);
    // Measured anew with the hero back in place, so the comparison after the scaling starts from a
    // fresh hit and not from the length kept during the miss.
    const float base = line->LocalScale().z;
    const Vector3 s = robot->GetTransform()->LocalScale();
    robot->GetTransform()->SetLocalScale(s * 2);
    Frame(skill);
    EXPECT_NEAR(line->LocalScale().z, base / 2, base * 0.1f);
}

TEST_F(RobotLaser, AimsAboveAStandingHerosCentreAndBelowACrouchingOne) {
    // Crouching is read through StateMgr and ActionController, so a full Character takes the place
    // of the simple test hero. The old one is switched off because it stands on the same spot and
    // could catch the beam.
    Character* real = kit.SpawnCharacter({.name = "Player", .position = {0, 0, 6}});
    ASSERT_TRUE(real);
    hero->GetGameObject()->SetActive(false);
    GamePlayer::SetActiveCharacter(real);
    ASSERT_TRUE(skill->Cast(nullptr));
    while (!skill->_laesrEffect->ActiveSelf()) Frame(skill);
    Effect* spark = skill->_hitEffect.Get();
    ASSERT_TRUE(spark);
    struct Case {
        bool crouch;
        float offset;
    };
    for (Case c :
         {Case{false, MonsterRobotLaserSkill::StandAimOffset}, Case{true, MonsterRobotLaserSkill::CrouchAimOffset}}) {
        // Both poses are tried within one cast, and a single frame must be enough for the aim to
        // follow the change.
        real->StateMgr()->Set(EChrState::InCoverMove, c.crouch);  // crouched while it runs between covers
        ASSERT_EQ(real->ActionController()->InCrouch(), c.crouch);
        Frame(skill);
        const Vector3 from = skill->_shootSlot->Position();
        const Vector3 aim = real->Center() + Vector3(0, c.offset, 0);
        const Vector3 dir = skill->_laesrEffect->GetTransform()->Forward();
        const Vector3 toAim = aim - from;
        // Compares the slopes, height over horizontal distance, so the sideways direction plays no
        // part. A rise of 1 over 10 units is 0.1; at that distance the tolerance of 0.01 allows
        // about 0.1 units of height.
        EXPECT_NEAR(dir.y / std::sqrt(dir.x * dir.x + dir.z * dir.z),
                    toAim.y / std::sqrt(toAim.x * toAim.x + toAim.z * toAim.z), 0.01f)
            << (c.crouch ? "crouching" : "standing");
    }
}

TEST_F(RobotLaser, ADyingRobotsBeamStillHits) {
    ASSERT_TRUE(skill->Cast(nullptr));
    Frame(skill, 5);
    robot->HitMgr()->DirectDie(EDamageType::Bullet, false);
    ASSERT_TRUE(robot->InDie());
    // Read after the robot's death, so the loss found below must come from a beam that went on
    // without it. A dying helicopter, by contrast, never launches.
    const int64_t heroHp = hero->AttrMgr()->GetCurHp();
    const float cast = engine::Time::GameTime();
    while (skill->InCast && engine::Time::GameTime() - cast < 3) Frame(skill);
    EXPECT_LT(hero->AttrMgr()->GetCurHp(), heroHp);
}

TEST_F(RobotLaser, RefusesOnOtherUnitsAndItsLateStopReachesNoDestroyedSkill) {
    // Unit makes a plain MonsterBase, and the laser casts only for a robot.
    auto* other = Load<MonsterRobotLaserSkill>(983, Unit());
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->Cast(nullptr));
    EXPECT_FALSE(other->InCast);

    // The 0.25 s stop is pending when the skill goes with its unit.
    std::unique_ptr<MonsterSkill> owned = MonsterSkill::Load(983, robot);
    auto* late = dynamic_cast<MonsterRobotLaserSkill*>(owned.get());
    ASSERT_TRUE(late);
    kit.Step(3);
    ASSERT_TRUE(late->Cast(nullptr));
    const float cast = engine::Time::GameTime();
    while (engine::Time::GameTime() - cast < 1.75f) Frame(late);
    // Stopped at about 1.75 s, between the beam's end at 1.7 and the delayed stop at 1.95, so that
    // stop is still pending. Destroy has to come before the reset, while the pointer is still
    // valid.
    MonsterSkill::Destroy(late);
    owned.reset();
    // Half a second carries the clock to about 2.25 s, past the moment when the delayed stop would
    // have run.
    kit.StepSeconds(0.5f);  // must not touch the freed skill (the sanitizer watches)
    SUCCEED();
}

// ---- The bundled units ----

TEST(BundledVehicleRows, CarryTheirSkillsInOrderAndTheirSons) {
    BundledResources resources;
    CombatTestKit kit(CombatTest::SeedOf("BundledVehicleRows"));
    ASSERT_TRUE(resources.ok) << resources.error;
    // The rows under test come from the bundled database, not from the small table at the top of
    // the file.
    resources.StartDatabase();
    struct Case {
        int32_t row;
        std::vector<std::string> skills;  // by skill index from 1
        size_t sons;
    };
    const std::vector<Case> cases = {
        {400,
         {"MonsterHelicopterAimCircleSkill", "MonsterHelicopterRpgShootSkill", "MonsterHelicopterGunShootSkill"},
         1},
        {402, {"MonsterRobotShootSkill", "MonsterRobotLaserSkill", "MonsterRobotAimCircleSkill"}, 2},
        {405, {"MonsterAimCircleSkill", "MonsterAimRpgSkill"}, 0},
        {406, {"MonsterUAVGunShootSkill"}, 0},
    };
    for (const Case& c : cases) {
        MonsterBase* unit = kit.SpawnUnitOfRow(c.row, {0, 0, 20}, 10);
        ASSERT_TRUE(unit) << c.row;
        ASSERT_TRUE(unit->SkillMgr()) << c.row;
        for (size_t i = 0; i < c.skills.size(); ++i) {
            // Skill indexes start at 1 while the list starts at 0, so the first name belongs to
            // index 1. The order matters because skills are fetched by this index.
            MonsterSkill* skill = unit->SkillMgr()->GetSkillByIndex(static_cast<int32_t>(i + 1));
            ASSERT_TRUE(skill) << c.row << " index " << i + 1;
            EXPECT_EQ(skill->GetType().FullName(), c.skills[i]) << c.row;
            EXPECT_TRUE(skill->Params()) << c.row << " index " << i + 1 << ": its parameters parse";
        }
        EXPECT_EQ(unit->SonMonster.size(), c.sons) << c.row;
    }
}

}  // namespace
