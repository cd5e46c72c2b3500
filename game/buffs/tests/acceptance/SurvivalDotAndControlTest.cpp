// The hero and two gunmen of the bundled row 1, born with their own AI on the AI battle
// scene, with the bundled tables and templates and the controlled clock. Enemy fire stays
// blocked, so the gunmen cast and wait and only the test's own hits land. The hero's save
// from death and its window, a fire damage-over-time on a gunman, the stun on the other
// one, the hero's heal over time and a gunman's fake death, with the bundled buff rows. For
// the damage reduction the gunmen fire at the armed hero and the reduction of row 40 (a
// share of 0.5) takes half the base damage of the next hit off, as the damage rule reckons it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/Character.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/Operator.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;

constexpr int32_t GunmanRow = 1;
constexpr int32_t MissionId = 1;
constexpr int32_t InvincibleRow = 1;
constexpr int32_t StunRow = 5;
constexpr int32_t UnDeadRow = 20;
constexpr int32_t FakeDeathRow = 22;
constexpr int32_t CureRow = 24;
constexpr int32_t FireRow = 27;
constexpr int32_t ReduceDamageRow = 40;
constexpr int32_t Rifle = 1;
constexpr int64_t HeroAtk = 1000;
constexpr int64_t Lethal = 100000000;
constexpr int32_t GunmanHp = 100000;

// The full-body actions played on each controller, in order.
struct FullBodyActions {
    FullBodyActions() {
        played.clear();
        EXPECT_TRUE(hp::InstallPatch("ThirdPersonController.PlayFullBodyAction", [](hp::Call& call) {
            played.push_back({call.self, call.Arg<ThirdPersonParam::EFullActionType>(0)});
            call.Body();
        }));
    }
    ~FullBodyActions() { hp::InstallPatch("ThirdPersonController.PlayFullBodyAction", nullptr); }
    static std::vector<ThirdPersonParam::EFullActionType> On(const void* controller) {
        std::vector<ThirdPersonParam::EFullActionType> out;
        for (const auto& [self, type] : played)
            if (self == controller) out.push_back(type);
        return out;
    }
    static inline std::vector<std::pair<const void*, ThirdPersonParam::EFullActionType>> played;
};

// The skills cast, in order (the AI's casts of every unit).
struct SkillCasts {
    SkillCasts() {
        cast.clear();
        EXPECT_TRUE(hp::InstallPatch("MonsterSkill.Cast", [](hp::Call& call) {
            cast.push_back(static_cast<MonsterSkill*>(call.self));
            call.Body();
        }));
    }
    ~SkillCasts() { hp::InstallPatch("MonsterSkill.Cast", nullptr); }
    static size_t Of(const MonsterBase* unit) {
        size_t n = 0;
        for (MonsterSkill* s : cast) n += s->master.Get() == unit;
        return n;
    }
    static inline std::vector<MonsterSkill*> cast;
};

class SurvivalDotAndControl : public CombatTest {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    ~SurvivalDotAndControl() override {
        shares.reset();
        hits.reset();
        rig.reset();
        scene.reset();
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        MonsterFactory::ClearAll();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // The mission, the hero at cover A and two gunmen of row 1 born with their AI; enemy
    // fire blocked from before their birth, or open at an armed hero whose hits are captured.
    void StartBattle(bool enemyFire = false) {
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        scene = std::make_unique<AiBattleScene>();
        ASSERT_NE(scene->BakeNavMesh(), nullptr);
        ASSERT_TRUE(scene->StartMission(MissionId));
        Operator::CurOperator = EOperator::Mobile;

        hero = kit.SpawnCharacter({.name = "Hero",
                                   .position = scene->covers.a.StandPos(false),
                                   .hp = enemyFire ? 1000000 : 100000,
                                   .attack = HeroAtk});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        rig = std::make_unique<CameraRigFixture>(scene->covers.a.StandPos(false) + Vector3{0.6f, 2.6f, -3.0f});
        if (enemyFire) {
            ASSERT_TRUE(kit.PlaceCrosshair());
            hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
            for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
        }
        scene->MakeCurrentWave();
        if (enemyFire) {
            hits = std::make_unique<HitCapture>(hero);
            shares = std::make_unique<HpShareAtHit>(hero);
        }

        MonsterHitRateCenterMgr::blockMonsterShoot = !enemyFire;
        engine::Ref<MonsterBase> first;
        engine::Ref<MonsterBase> second;
        scene->Spawn(GunmanRow, 0, [&](MonsterBase* unit) { first = unit; });
        scene->Spawn(GunmanRow, 2, [&](MonsterBase* unit) { second = unit; });
        for (int i = 0; i < 300 && !(first.Get() && second.Get()); ++i) kit.Step();
        gunmen[0] = dynamic_cast<MonsterHuman*>(first.Get());
        gunmen[1] = dynamic_cast<MonsterHuman*>(second.Get());
        ASSERT_TRUE(gunmen[0] && gunmen[1]);
        for (MonsterHuman* g : gunmen) {
            ASSERT_TRUE(g->AiMgr() && g->AiMgr()->Enabled()) << "born with its AI";
            // Enough hit points for the ticks (the row's own are few).
            g->AttrMgr()->ResetMaxHp(GunmanHp);
            g->AttrMgr()->SetHp(GunmanHp);
            if (enemyFire) g->AttrMgr()->SetAtk(GunmanAtk);
        }
        hurtCalls.numbers.clear();
        hurtCalls.tips.clear();
    }

    // Steps until done() or `seconds` of game time have passed; done()'s last answer.
    template <class F>
    bool StepUntil(float seconds, const F& done) {
        const float end = engine::Time::GameTime() + seconds;
        while (!done() && engine::Time::GameTime() < end) kit.Step();
        return done();
    }
    void StepTo(float time) {
        while (engine::Time::GameTime() < time - 1e-4f) kit.Step();
    }
    // One hit of `attack` on the victim from the attacker (a body shot).
    void Shoot(Creature* victim, Creature* attacker, int64_t attack) {
        victim->Hit(attacker, 1, attacker->Center(), DamageParamPool::Create(1, attack, attacker), EDamageType::Bullet);
    }
    int TipsOf(const Creature* c, const std::string& key) {
        int n = 0;
        for (const auto& t : hurtCalls.tips) n += t.creature.Get() == c && t.text == G::R(key);
        return n;
    }
    // The numbers shown on the creature since the last clear.
    std::vector<UiHurtNumberX::HurtNumber> NumbersOn(const Creature* c) {
        std::vector<UiHurtNumberX::HurtNumber> out;
        for (const auto& n : hurtCalls.numbers)
            if (n.creature.Get() == c) out.push_back(n);
        return out;
    }

    // Steps until the hero has taken more than `count` gunman hits, at most `seconds`.
    bool StepUntilHits(size_t count, float seconds) {
        return StepUntil(seconds, [&] { return hits->entries.size() > count; });
    }
    // The base damage of hit i (attack x factor, after the hero's low hit-point relief):
    // what the reductions work on.
    double Base(size_t i) { return HpShareAtHit::Base(hits->entries[i], shares->shares[i]); }

    static constexpr int64_t GunmanAtk = 300;
    BundledResources resources;
    SkillCasts casts;
    std::unique_ptr<AiBattleScene> scene;
    std::unique_ptr<CameraRigFixture> rig;
    Character* hero = nullptr;
    MonsterHuman* gunmen[2] = {nullptr, nullptr};
    std::unique_ptr<HitCapture> hits;
    std::unique_ptr<HpShareAtHit> shares;
};

// Row 20 (Interval 30, InvincibleSec 2): a lethal hit leaves the hero at 1 hit point with
// "不屈意志"; hits in the next 2 s show 0 and take nothing; after the window, with the
// interval still running, a lethal hit kills.
TEST_F(SurvivalDotAndControl, HeroUnDeadSavesOnceThenDiesAfterItsWindow) {
    StartBattle();
    if (HasFatalFailure()) return;
    hero->BuffMgr()->Add(UnDeadRow, hero, 0, nullptr);
    ASSERT_TRUE(hero->BuffMgr()->HasBuffId(UnDeadRow));
    kit.Step();

    const float saved = engine::Time::GameTime();
    Shoot(hero, gunmen[0], Lethal);
    EXPECT_FALSE(hero->InDie());
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1);
    EXPECT_EQ(TipsOf(hero, "不屈意志"), 1);

    for (float at : {0.5f, 1.9f}) {
        StepTo(saved + at);
        hurtCalls.numbers.clear();
        Shoot(hero, gunmen[0], Lethal);
        EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1) << at;
        const auto numbers = NumbersOn(hero);
        ASSERT_FALSE(numbers.empty()) << at;
        EXPECT_EQ(numbers.back().value, 0) << at;
    }
    StepTo(saved + 2.1f);
    Shoot(hero, gunmen[0], Lethal);
    EXPECT_TRUE(hero->InDie()) << "the window is over and the interval still runs";
    EXPECT_EQ(TipsOf(hero, "不屈意志"), 1);
}

// Row 27 (fire, Interval 1, 0.1 per layer) from the hero: a tick of 100 on the first frame,
// one every second after, in the fire style; a new layer ticks 200 at once.
TEST_F(SurvivalDotAndControl, FireDotTicksOnTheGunmanAndANewLayerTicksAtOnce) {
    StartBattle();
    if (HasFatalFailure()) return;
    MonsterHuman* target = gunmen[0];
    auto ticks = [&] {
        std::vector<UiHurtNumberX::HurtNumber> out;
        for (const auto& n : NumbersOn(target))
            if (n.damageType == EDamageType::FireBuff) out.push_back(n);
        return out;
    };
    const int64_t perLayer = engine::TruncToI64(static_cast<double>(HeroAtk) * 0.1f);
    target->BuffMgr()->Add(FireRow, hero, 0, nullptr);
    const float added = engine::Time::GameTime();
    kit.Step();
    ASSERT_EQ(ticks().size(), 1u) << "a tick on the first frame";
    EXPECT_EQ(ticks()[0].style, ENumberStyle::Fire);
    EXPECT_NEAR(static_cast<double>(ticks()[0].value), perLayer, 1);

    StepTo(added + 0.9f);
    EXPECT_EQ(ticks().size(), 1u);
    StepTo(added + 1.1f);
    EXPECT_EQ(ticks().size(), 2u) << "one Interval later";
    StepTo(added + 2.1f);
    EXPECT_EQ(ticks().size(), 3u);

    target->BuffMgr()->Add(FireRow, hero, 0, nullptr);
    EXPECT_EQ(target->BuffMgr()->GetBuffById(FireRow)->LayerCount, 2);
    kit.Step();
    ASSERT_EQ(ticks().size(), 4u) << "the new layer ticks at once";
    EXPECT_NEAR(static_cast<double>(ticks()[3].value), 2 * perLayer, 1);
    EXPECT_EQ(ticks()[3].style, ENumberStyle::Fire);
}

// Row 5 on the other gunman while it casts: the burst stops, its AI goes off and it plays
// Vertigo1; after the row's 2 s it plays Vertigo2, and it casts again once its AI picks
// the skill.
TEST_F(SurvivalDotAndControl, StunStopsTheBurstAndTheGunmanCastsAgainAfterIt) {
    FullBodyActions actions;
    StartBattle();
    if (HasFatalFailure()) return;
    MonsterHuman* target = gunmen[1];
    ASSERT_TRUE(StepUntil(40, [&] { return target->SkillMgr()->CurrSkillInCast(); })) << "the AI cast a burst";
    const size_t castsBefore = SkillCasts::Of(target);

    target->BuffMgr()->Add(StunRow, hero, 0, nullptr);
    const float stunned = engine::Time::GameTime();
    EXPECT_FALSE(target->SkillMgr()->CurrSkillInCast()) << "the burst stopped";
    EXPECT_FALSE(target->AiMgr()->Enabled());
    const void* controller = target->ActionController();
    EXPECT_EQ(FullBodyActions::On(controller),
              (std::vector<ThirdPersonParam::EFullActionType>{ThirdPersonParam::EFullActionType::Vertigo1}));

    StepTo(stunned + 1.9f);
    EXPECT_EQ(SkillCasts::Of(target), castsBefore) << "no cast while stunned";
    StepTo(stunned + 2.1f);
    EXPECT_FALSE(target->BuffMgr()->HasBuffId(StunRow));
    const auto played = FullBodyActions::On(controller);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), ThirdPersonParam::EFullActionType::Vertigo2);
    ASSERT_TRUE(StepUntil(40, [&] { return SkillCasts::Of(target) > castsBefore; })) << "cast again";
}

// Row 24 (Interval 5, 0.02 of the base maximum) on the hero: a heal at the add, then in the
// first frame more than 5 s after each heal.
TEST_F(SurvivalDotAndControl, CureHealsTheHeroAtTheAddAndEachInterval) {
    StartBattle();
    if (HasFatalFailure()) return;
    hero->AttrMgr()->SetHp(1000);
    const int64_t amount = engine::TruncToI64(0.02f * static_cast<float>(hero->AttrMgr()->GetOriginMaxHp()));
    const float bonus = hero->Trigger()->OnCalcCureFactor();
    const int64_t healed = engine::TruncToI64(static_cast<double>(amount) * (1.0 + bonus));
    ASSERT_GT(amount, 0);
    hero->BuffMgr()->Add(CureRow, hero, 0, nullptr);
    const float added = engine::Time::GameTime();
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1000 + healed) << "at the add";
    ASSERT_FALSE(hurtCalls.tips.empty());
    EXPECT_EQ(hurtCalls.tips.back().text,
              BuffAttr::Param::Format(G::R("恢复+{0}"), {XUI_Utility::TransNumTo_K_M(amount)}));
    StepTo(added + 4.9f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1000 + healed);
    StepTo(added + 5.1f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1000 + 2 * healed);
    StepTo(added + 10.15f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1000 + 3 * healed);
}

// Row 22 on a gunman: a lethal body shot gives one fake death (buff 1 on, AI off); 4.66 s
// later it stands up healed with its AI back; the next lethal hit kills.
TEST_F(SurvivalDotAndControl, GunmanFakesItsDeathOnceAndDiesToTheNextLethalHit) {
    StartBattle();
    if (HasFatalFailure()) return;
    MonsterHuman* target = gunmen[0];
    target->BuffMgr()->Add(FakeDeathRow, target, 0, nullptr);
    const float shot = engine::Time::GameTime();
    Shoot(target, hero, Lethal);
    EXPECT_FALSE(target->InDie());
    EXPECT_EQ(target->AttrMgr()->GetCurHp(), 1);
    EXPECT_TRUE(target->BuffMgr()->HasBuffId(InvincibleRow));
    EXPECT_FALSE(target->AiMgr()->Enabled());
    EXPECT_FALSE(target->SkillMgr()->CurrSkillInCast());

    StepTo(shot + 4.6f);
    EXPECT_FALSE(target->AiMgr()->Enabled()) << "still down";
    StepTo(shot + 4.72f);
    EXPECT_TRUE(target->AiMgr()->Enabled()) << "its AI back";
    EXPECT_FALSE(target->BuffMgr()->HasBuffId(InvincibleRow));
    EXPECT_EQ(target->AttrMgr()->GetCurHp(), target->AttrMgr()->GetFullHp());
    EXPECT_FALSE(target->ActionController()->IsDead());

    Shoot(target, hero, Lethal);
    EXPECT_TRUE(target->InDie()) << "one fake death per life";
}

// Row 40 (ReduceDamage 0.5) on the hero under the gunmen's own fire.
TEST_F(SurvivalDotAndControl, ReduceDamageHalvesTheNextHit) {
    StartBattle(true);
    if (HasFatalFailure()) return;
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(ReduceDamageRow);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->AttrClass, EBuffAttrType::ReduceDamage);

    // A first hit at full damage.
    ASSERT_TRUE(StepUntilHits(0, 40)) << "a gunman hit the hero";
    const HitCapture::Entry& first = hits->entries[0];
    ASSERT_EQ(first.type, EDamageType::Bullet);
    if (!first.crit) {
        EXPECT_EQ(first.hurt, engine::TruncToI64(Base(0)));
    }

    // With the buff the next hit loses half its base damage.
    hero->BuffMgr()->Add(ReduceDamageRow, hero, 0, nullptr);
    ASSERT_TRUE(hero->BuffMgr()->HasBuffAttr(EBuffAttrType::ReduceDamage));
    const size_t before = hits->entries.size();
    ASSERT_TRUE(StepUntilHits(before, 40)) << "a gunman hit the hero again";
    const HitCapture::Entry& next = hits->entries[before];
    ASSERT_EQ(next.type, EDamageType::Bullet);
    ASSERT_FALSE(next.crit) << "the bundled gunmen have no critical hits";
    const double base = Base(before);
    EXPECT_EQ(next.hurt, engine::TruncToI64(base - base * static_cast<double>(0.5f)));
    EXPECT_GT(next.hurt, 0);
    EXPECT_LT(next.hurt, engine::TruncToI64(base));
}

}  // namespace
