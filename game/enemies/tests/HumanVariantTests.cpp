// The human enemy variants: the hostages' hit rule and gold, the held hostage and its
// bandit, the shield bearer, the rocket flyer and the flame thrower's aim point.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/enemies/MonsterBandit.h"
#include "game/enemies/MonsterHostage.h"
#include "game/enemies/MonsterHostageInBandit.h"
#include "game/enemies/MonsterHumanFireShoot.h"
#include "game/enemies/MonsterHumanFlyRocket.h"
#include "game/enemies/MonsterShield.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/tests/VariantFixture.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;
using variant_fixture::Row;
using Param = ThirdPersonController::EAnimatorParam;
using Style = ThirdPersonParam::EMoveStyle;

// Row ids the tests spawn by. Carried parts are linked by text in the table: the bandit's row
// names "33" and the bearer's row "35", so renumbering HeldHostage means changing that string as
// well. The shield's own row has no constant because the tests reach it through its bearer.
constexpr int32_t Hostage = 30, WorthlessHostage = 31, Bandit = 32, HeldHostage = 33, Bearer = 34, Flyer = 36,
                  FlameThrower = 37, Gunman = 38;

// Inside this function the plain name Gunman is the row id 38 above, since the enclosing namespace
// hides the fixture's name of the same spelling. The fixture's own Gunman and Shield are therefore
// written with their namespace, while HelmetRig and ShieldRig come in through the using directive.
std::string Table() {
    using namespace variant_fixture;
    // Qualified because a plain Table would find this function, not the fixture's builder.
    return variant_fixture::Table({
        {Hostage, "MonsterHostage", variant_fixture::Gunman, "", "", 0, 1, 1, R"({"GoldPer":0.5,"LostHp":3})"},
        {WorthlessHostage, "MonsterHostage", variant_fixture::Gunman, "", "", 0, 1, 1, R"({"GoldPer":0})"},
        {Bandit, "MonsterBandit", HelmetRig, "33", "MonsterAiMgr", 0, 1, 1, R"({"GunItemId":10101})"},
        {HeldHostage, "MonsterHostageInBandit", variant_fixture::Gunman, "", "MonsterAiMgr"},
        {Bearer, "MonsterShieldHuman", ShieldRig, "35", "", 0, 1, 1, R"({"GunItemId":10101})"},
        {35, "MonsterShield", variant_fixture::Shield, ""},
        {Flyer, "MonsterHumanFlyRocket", variant_fixture::Gunman, ""},
        {FlameThrower, "MonsterHumanFireShoot", variant_fixture::Gunman, ""},
        {Gunman, "MonsterHuman", variant_fixture::Gunman, "", "", 0, 1, 1, R"({"GunItemId":10101})"},
    });
}

// Hands the rows above to the shared fixture at construction, so they are given before a test body
// spawns anything.
class HumanVariant : public VariantFixture {
protected:
    HumanVariant() : VariantFixture(Table()) {}
};

// False for a unit with no rigid body too, so a true answer proves both that the body exists and
// that it is kinematic.
bool Kinematic(MonsterHuman* unit) { return unit->GetRigidBody() && unit->GetRigidBody()->IsKinematic(); }

}  // namespace

// ---- Hostages ----

TEST_F(HumanVariant, HostagesTakeOnlyTheHerosBulletsAndTheirOwnDeaths) {
    Character* hero = Hero();
    // A second possible attacker, so that the cases can tell who fires apart from what is fired.
    auto* enemy = Spawn<MonsterHuman>(Gunman, {3, 0, 0});
    auto* hostage = Spawn<MonsterHostage>(Hostage);
    auto* held = Spawn<MonsterHostageInBandit>(HeldHostage, {-3, 0, 0});
    ASSERT_TRUE(hero && enemy && hostage && held);
    struct Case {
        Creature* attacker;
        EDamageType type;
        bool hurts;
    };
    // A hit hurts when both conditions hold: the attacker is the hero and the type is Bullet. The
    // first three cases break the type, the fourth breaks the attacker and the fifth breaks both.
    // The last one meets both and shows that the victim can be hurt at all.
    const Case cases[] = {{hero, EDamageType::Grenades, false},   {hero, EDamageType::CharacterSkill, false},
                          {hero, EDamageType::BuffCommon, false}, {enemy, EDamageType::Bullet, false},
                          {enemy, EDamageType::Grenades, false},  {hero, EDamageType::Bullet, true}};
    for (MonsterHuman* victim : {static_cast<MonsterHuman*>(hostage), static_cast<MonsterHuman*>(held)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << victim->GetGameObject()->Name() << " type " << static_cast<int>(c.type)
                                              << " by " << c.attacker->GetGameObject()->Name());
            // The maximum is raised before the health so that the new health lies within it. A
            // million points keep the victim alive through the hit, and setting them again gives
            // each case the same start.
            victim->AttrMgr()->ResetMaxHp(1000000);
            victim->AttrMgr()->SetHp(1000000);
            hurtCalls.numbers.clear();
            const float lost = HitBy(victim, c.attacker, c.type);
            // Three signs of the hit must agree: the loss returned, the health left and the number
            // shown. A refused hit shows no number at all, not a zero.
            EXPECT_EQ(lost > 0, c.hurts);
            EXPECT_EQ(victim->AttrMgr()->GetCurHp() < 1000000, c.hurts);
            EXPECT_EQ(hurtCalls.numbers.size(), c.hurts ? 1u : 0u);
        }
        // The two death types pass the rule whoever sends them: no attacker at all for SelfDie, an
        // enemy for DirectDie. Without this exception a hostage could not be made to die by
        // script, as the later tests do.
        EXPECT_TRUE(MonsterHostage::AcceptsHit(nullptr, EDamageType::SelfDie));
        EXPECT_TRUE(MonsterHostage::AcceptsHit(enemy, EDamageType::DirectDie));
    }
    // Only the free hostage is left out of the enemies picked as targets.
    EXPECT_TRUE(hostage->ImmuneMgr()->Has(EImmuneState::NotEnemy));
    // The held hostage shares the hit rule but not this immunity, so the two classes differ here
    // on purpose of the rule being checked.
    EXPECT_FALSE(held->ImmuneMgr()->Has(EImmuneState::NotEnemy));
    for (MonsterHuman* h : {static_cast<MonsterHuman*>(hostage), static_cast<MonsterHuman*>(held)}) {
        EXPECT_EQ(h->ActionController()->CustomMoveStyle, Style::Hostage);
        EXPECT_TRUE(Kinematic(h)) << "spawned without a rigid body of its own";
    }
}

TEST_F(HumanVariant, AKilledHostageCostsGoldAndARescuedOnePaysItInFrontOfTheHero) {
    Character* hero = Hero({2, 0, -10});
    // 1000 gold over 3 monsters: 333 each; GoldPer 0.5 gives 166 (166.5 truncated).
    Mission* mission = RunMission(ESceneType::Normal, 5, 2, 3, 1000, 3);
    // A start value well above the cost, so that the loss shows as 500 - 166 = 334.
    mission->DropMgr()->MonsterGold = 500;
    auto* killed = Spawn<MonsterHostage>(Hostage);
    ASSERT_TRUE(killed);
    EXPECT_FLOAT_EQ(killed->Params()->LostHp, 3);
    // Reward takes just the share; the gold and the monster count come from the running mission,
    // so the mission has to be started first.
    EXPECT_EQ(MonsterHostage::Reward(0.5f), 166);
    // One point of health makes the hit of 10 deadly. Death by the hero's bullet is the path that
    // costs gold.
    killed->AttrMgr()->SetHp(1);
    HitBy(killed, hero, EDamageType::Bullet, 10);
    ASSERT_TRUE(killed->InDie());
    EXPECT_EQ(mission->DropMgr()->MonsterGold, 334);
    ASSERT_EQ(hurtCalls.tips.size(), 1u);
    EXPECT_EQ(hurtCalls.tips[0].text, "人质死金币-166");
    EXPECT_EQ(hurtCalls.tips[0].creature.Get(), hero);
    EXPECT_EQ(hurtCalls.tips[0].color, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(dropEntries.entered.empty());

    // Emptied so that index 0 below is the tip of the rescue and not that of the killing.
    hurtCalls.tips.clear();
    auto* rescued = Spawn<MonsterHostage>(Hostage, {0, 0, 5});
    ASSERT_TRUE(rescued);
    // A hostage that dies by SelfDie counts as rescued. The same class thus pays or costs gold
    // depending on how it dies.
    rescued->HitMgr()->SelfDie(0, false, false);
    EXPECT_EQ(mission->DropMgr()->MonsterGold, 334) << "a rescue pays in coins, not in the total";
    ASSERT_EQ(dropEntries.entered.size(), 1u);
    const DropItemData& drop = *dropEntries.entered[0];
    EXPECT_EQ(drop.Tid, 1);
    EXPECT_EQ(drop.Count, 166);
    // The coins are placed from the hero's centre, 10 units along its forward, and not from the
    // hostage, which stands at (0, 0, 5).
    const Vector3 expected = hero->Center() + hero->GetTransform()->Forward() * 10;
    EXPECT_LT((drop.Pos - expected).Magnitude(), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(drop.Rotate, engine::Quaternion::AngleAxis(45, Vector3::Up)), 0.01f);
    ASSERT_EQ(hurtCalls.tips.size(), 1u);
    EXPECT_EQ(hurtCalls.tips[0].text, "救人质金币+166");
    EXPECT_EQ(hurtCalls.tips[0].color, engine::Color(1, 0.9215686f, 0.0156863f, 1));
    EXPECT_EQ(hurtCalls.tips[0].iconItemId, 0);
    EXPECT_EQ(hurtCalls.tips[0].iconBuffId, 0);
}

TEST_F(HumanVariant, HostageGoldInPvpWithoutWorthAndWithoutMonsters) {
    Character* hero = Hero();
    struct Case {
        ESceneType scene;
        int32_t row;
        int32_t monsters;
        bool tips;
        int64_t reward;
    };
    // With 900 gold over 3 monsters a share of 0.5 would be worth 150, yet PVP gives nothing and
    // shows no tip. GoldPer 0 makes 300 * 0 = 0. With no monsters there is nothing to divide by,
    // and the reward must come out as 0. The last two still show their tips.
    const Case cases[] = {{ESceneType::PVP, Hostage, 3, false, 0},
                          {ESceneType::Normal, WorthlessHostage, 3, true, 0},
                          {ESceneType::Normal, Hostage, 0, true, 0}};
    for (const Case& c : cases) {
        // Row times ten plus monsters gives each case its own label: 303, 313 and 300.
        SCOPED_TRACE(c.row * 10 + c.monsters);
        Mission* mission = RunMission(c.scene, 5, 1, 2, 900, c.monsters);
        mission->DropMgr()->MonsterGold = 50;
        hurtCalls.tips.clear();
        auto* killed = Spawn<MonsterHostage>(c.row);
        auto* rescued = Spawn<MonsterHostage>(c.row, {0, 0, 4});
        ASSERT_TRUE(killed && rescued);
        killed->AttrMgr()->SetHp(1);
        // The killing comes before the rescue, which fixes the order of the two tips read by index
        // below.
        HitBy(killed, hero, EDamageType::Bullet, 10);
        rescued->HitMgr()->SelfDie(0, false, false);
        ASSERT_TRUE(killed->InDie() && rescued->InDie());
        EXPECT_EQ(mission->DropMgr()->MonsterGold, 50 - c.reward);
        EXPECT_EQ(hurtCalls.tips.size(), c.tips ? 2u : 0u);
        if (c.tips) {
            EXPECT_EQ(hurtCalls.tips[0].text, "人质死金币-0");
            EXPECT_EQ(hurtCalls.tips[1].text, "救人质金币+0");
            // A reward of zero is still entered as a drop, with a count of 0. The loop clears the
            // tips but not this list, so the size of one needs the list to be empty when a case
            // begins.
            ASSERT_EQ(dropEntries.entered.size(), 1u);
            EXPECT_EQ(dropEntries.entered[0]->Count, 0);
        } else {
            EXPECT_TRUE(dropEntries.entered.empty());
        }
    }
}

// ---- The bandit and its hostage ----

TEST_F(HumanVariant, TheBanditHoldsItsHostageAimingAndMakesItWalkInStep) {
    auto* bandit = Spawn<MonsterBandit>(Bandit);
    ASSERT_TRUE(bandit);
    // The hostage is not spawned here: it comes with the bandit through the row's "33".
    auto* held = Son<MonsterHostageInBandit>(bandit);
    ASSERT_TRUE(held);
    EXPECT_EQ(bandit->ActionController()->CustomMoveStyle, Style::Bandit);
    EXPECT_TRUE(bandit->StateMgr()->InAiming());
    EXPECT_TRUE(held->StateMgr()->Has(EChrState::Aiming));
    EXPECT_TRUE(held->ActionController()->InBinding);
    // With root motion off, the hostage's own walk animation does not carry it away from its
    // captor.
    EXPECT_FALSE(held->ActionController()->EnableRootMotion);

    ThirdPersonController* own = bandit->ActionController();
    // Three different values, one of them negative, so that swapped parameters or a lost sign
    // would show.
    own->InputMagnitude = 0.7f;
    own->InputHorizontal = -0.25f;
    own->InputVertical = 0.5f;
    // Called directly, so this one update has to pass the gait on to the hostage's animator.
    bandit->OnUpdate();
    engine::Animator* anim = held->ActionController()->animator();
    ASSERT_TRUE(anim);
    // The bandit's own step may smooth its values: the son gets what the bandit holds.
    EXPECT_FLOAT_EQ(anim->GetFloat(ThirdPersonController::ParamName(Param::InputMagnitude)), own->InputMagnitude);
    EXPECT_FLOAT_EQ(anim->GetFloat(ThirdPersonController::ParamName(Param::InputHorizontal)), own->InputHorizontal);
    EXPECT_FLOAT_EQ(anim->GetFloat(ThirdPersonController::ParamName(Param::InputVertical)), own->InputVertical);
}

TEST_F(HumanVariant, AHostageLetGoRunsThroughTheBanditsRandomRegionsElseItsWayOut) {
    for (bool withRandom : {true, false}) {
        SCOPED_TRACE(withRandom);
        auto* bandit = Spawn<MonsterBandit>(Bandit);
        ASSERT_TRUE(bandit && bandit->AiMgr());
        auto* held = Son<MonsterHostageInBandit>(bandit);
        ASSERT_TRUE(held && held->AiMgr());
        auto random = std::make_shared<RegionGroupList>();
        // Without random regions the list is empty but not null, so the fallback to the way out
        // has to look at the content and not just at the pointer.
        if (withRandom) random->push_back(Group("Random", {5, 0, 5}));
        auto out = std::make_shared<RegionGroupList>(RegionGroupList{Group("Out", {-5, 0, 5})});
        bandit->AiMgr()->SetMovePoints(nullptr, random, out, false);
        // The captor's death is what lets the hostage go; the checks below undo, one by one, the
        // state that binding had set.
        bandit->HitMgr()->SelfDie(0, false, false);
        ASSERT_TRUE(bandit->InDie());
        EXPECT_FALSE(held->InDie());
        EXPECT_EQ(held->FatherMonster.Get(), nullptr);
        EXPECT_FALSE(held->StateMgr()->Has(EChrState::Aiming));
        EXPECT_FALSE(held->ActionController()->InBinding);
        EXPECT_TRUE(held->ActionController()->EnableRootMotion);
        // A hostage spawned alone is kinematic, as the first test shows; the release has to switch
        // that off.
        EXPECT_FALSE(Kinematic(held));
        const std::shared_ptr<MonsterAiParam>& ai = held->AiMgr()->Params();
        ASSERT_TRUE(ai);
        // Pointers are compared: the hostage shares the bandit's list itself. The random regions
        // are handed over as its way out, with its own Random left empty, so they take the place
        // of the exit.
        EXPECT_EQ(ai->Out.get(), withRandom ? random.get() : out.get());
        // The bandit was given null for its first list, but the hostage gets an empty one, which
        // can be read without a null check.
        EXPECT_TRUE(ai->Born && ai->Born->empty());
        EXPECT_TRUE(ai->Random && ai->Random->empty());
        EXPECT_TRUE(held->AiMgr()->Enabled());
        EXPECT_FALSE(bandit->StateMgr()->InAiming());
    }
}

TEST_F(HumanVariant, ABanditLosingItsHostageStopsAimingAndKeepsItInTheScene) {
    auto* bandit = Spawn<MonsterBandit>(Bandit);
    ASSERT_TRUE(bandit);
    auto* held = Son<MonsterHostageInBandit>(bandit);
    ASSERT_TRUE(held);
    held->HitMgr()->SelfDie(0, false, false);
    // The dead hostage has left the bandit's list while the bandit lives on, and the bandit drops
    // both its aim and its special gait.
    EXPECT_TRUE(bandit->SonMonster.empty());
    EXPECT_FALSE(bandit->InDie());
    EXPECT_FALSE(bandit->StateMgr()->InAiming());
    EXPECT_EQ(bandit->ActionController()->CustomMoveStyle, Style::None);
    EXPECT_EQ(held->GetTransform()->Parent(), GameScene::Root());
    // Dead with its captor gone: no way out is started.
    EXPECT_FALSE(held->AiMgr()->Enabled());
    // A dying bandit keeps its gait and leaves the released hostage where its death put it.
    auto* other = Spawn<MonsterBandit>(Bandit, {4, 0, 0});
    ASSERT_TRUE(other);
    auto* second = Son<MonsterHostageInBandit>(other);
    ASSERT_TRUE(second);
    other->HitMgr()->SelfDie(0, false, false);
    // Read after the bandit's death and before the explicit release, so the comparison covers that
    // call alone.
    engine::Transform* parent = second->GetTransform()->Parent();
    // The bandit is already dead here. For a living one the loss of the hostage resets the gait to
    // None; this call must change neither gait nor parent.
    other->UnBindSonMonster(second);
    EXPECT_EQ(other->ActionController()->CustomMoveStyle, Style::Bandit);
    EXPECT_EQ(second->GetTransform()->Parent(), parent);
}

// ---- Moved by code ----

TEST_F(HumanVariant, TheShieldBearerAndTheFlyerAreMovedByCodeAfterTheFrame) {
    auto* bearer = Spawn<MonsterShieldHuman>(Bearer);
    auto* flyer = Spawn<MonsterHumanFlyRocket>(Flyer, {6, 3, 0});
    ASSERT_TRUE(bearer && flyer);
    EXPECT_FALSE(bearer->bExposedHead);
    // With animation movement off, the position changes through OnLateUpdate, which the loop below
    // calls by hand.
    EXPECT_FALSE(bearer->Params()->bAnimationMove);
    EXPECT_TRUE(bearer->ImmuneMgr()->Has(EImmuneState::DontHitAnim));
    EXPECT_EQ(bearer->ActionController()->CustomMoveStyle, Style::Unarmed);
    EXPECT_TRUE(bearer->StateMgr()->InAiming());
    ASSERT_TRUE(flyer->Params()) << "the flyer's own parameter class";
    EXPECT_FALSE(flyer->Params()->bAnimationMove);
    ASSERT_TRUE(flyer->GetRigidBody());
    EXPECT_FALSE(flyer->GetRigidBody()->UseGravity());
    ASSERT_TRUE(Son<MonsterShield>(bearer)) << "the shield on its slot";

    // The step is multiplied by the frame time, so a stopped clock would make the expected move
    // zero and prove nothing.
    engine::Time::SetTimeScale(1);
    for (MonsterHuman* unit : {static_cast<MonsterHuman*>(bearer), static_cast<MonsterHuman*>(flyer)}) {
        SCOPED_TRACE(unit->GetGameObject()->Name());
        unit->SetMonsterSpeed(2);
        // A speed without a direction must leave the unit in place; this also gives the second
        // call a known start.
        unit->SetMoveForward(Vector3::Zero);
        const Vector3 before = unit->GetTransform()->Position();
        unit->OnLateUpdate();
        EXPECT_EQ(unit->GetTransform()->Position(), before) << "no move without a direction";
        unit->SetMoveForward({1, 0, 0});
        unit->OnLateUpdate();
        // Speed times the unit's own factor times the frame time: with a factor of 1 and a frame
        // of 0.02 s, 2 * 1 * 0.02 = 0.04 along x.
        const float step = 2 * unit->GetMoveSpeedFactor() * engine::Time::DeltaTime();
        EXPECT_NEAR(unit->GetTransform()->Position().x - before.x, step, 1e-4f);
        // The height must stay exactly as it was, which matters for the flyer spawned at 3.
        EXPECT_FLOAT_EQ(unit->GetTransform()->Position().y, before.y);
    }
}

TEST_F(HumanVariant, AShieldLetGoByItsLivingBearerDropsDeadAndADyingBearerKeepsIt) {
    auto* bearer = Spawn<MonsterShieldHuman>(Bearer);
    ASSERT_TRUE(bearer);
    auto* shield = Son<MonsterShield>(bearer);
    ASSERT_TRUE(shield);
    // Released while the bearer lives: the shield dies at once instead of staying behind as a
    // target of its own.
    bearer->UnBindSonMonster(shield);
    EXPECT_TRUE(shield->InDie());
    EXPECT_TRUE(bearer->SonMonster.empty());

    auto* dying = Spawn<MonsterShieldHuman>(Bearer, {3, 0, 0});
    ASSERT_TRUE(dying);
    auto* kept = Son<MonsterShield>(dying);
    ASSERT_TRUE(kept);
    // The other order: the bearer dies first, and the shield's end follows from that death without
    // a call to release it.
    dying->HitMgr()->SelfDie(0, false, false);
    // The bearer's death lets the shield go; the shield drops dead by its own rule, once.
    EXPECT_TRUE(kept->InDie());
    EXPECT_FALSE(dying->StateMgr()->InAiming());
}

// ---- The flame thrower ----

TEST_F(HumanVariant, TheFlameThrowersAimPointFollowsTheTargetsRightAndTheHerosAim) {
    auto* thrower = Spawn<MonsterHumanFireShoot>(FlameThrower);
    ASSERT_TRUE(thrower);
    // With no hero spawned yet the aim point is the zero vector, so callers get a value and not a
    // failure.
    EXPECT_EQ(thrower->Target(), Vector3::Zero) << "no target";
    Character* hero = Hero({1, 0, 10});
    hero->GetTransform()->SetRotation(engine::Quaternion::AngleAxis(90, Vector3::Up));
    hero->GetTransform()->SetLocalScale({2, 2, 2});
    struct Case {
        bool heroAims;
        bool automatic;
        float height;
    };
    // The height is 1.2 when the hero aims and the automatic height is on; if either is missing it
    // stays at 0.8. The four cases cover each combination.
    for (const Case c :
         {Case{false, true, 0.8f}, Case{false, false, 0.8f}, Case{true, true, 1.2f}, Case{true, false, 0.8f}}) {
        SCOPED_TRACE(::testing::Message() << c.heroAims << c.automatic);
        hero->StateMgr()->Set(EChrState::Aiming, c.heroAims);
        thrower->AutoSetShootHight(c.automatic);
        // The offset is measured in the target's own scale: 1.5 * 2 = 3 to its right, which takes
        // z from 10 to 7 and leaves x at 1.
        thrower->SetOffset(1.5f);
        // Facing +x, the hero's right is -z; the scale doubles the shift.
        const Vector3 expected(1, c.height, 10 - 3);
        EXPECT_LT((thrower->Target() - expected).Magnitude(), 1e-4f)
            << thrower->Target().x << " " << thrower->Target().y << " " << thrower->Target().z;
    }
}
