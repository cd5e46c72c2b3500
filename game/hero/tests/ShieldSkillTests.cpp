// The shield, the double gun and the grenade fan: the shield's overlays over its effect
// (the end warning in its last 4.5 s), late effects sent back, cancelled hits, the cover's
// invincibility and the bullets sent back; the double gun's arms and its shield gains
// taken back; the fan's directions and delays.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillDoubleGun.h"
#include "game/hero/skills/CharacterSkillGrenades.h"
#include "game/hero/skills/CharacterSkillShield.h"
#include "game/hero/tests/HeroSkillFixture.h"
#include "game/kernel/Pool.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/fps/FpsArmsMgr.h"

namespace {

// Rows: 1 a 10 s shield, 2 a 4 s shield, 3 a 10 s double gun (10% of the HP damage of
// bullet hits as shield, taken back 3 s after the last gain), 4 and 5 fans of three and
// five grenades at 20 degrees (no duration).
const char* const ShieldTable =
    "id\tName\tClass\tCd\tCdType\tCanCast\tContTime\tHitId\tReleaseSound\tEndSound\tLoopSound\tDamageFactor\t"
    "HitHeadSubCd\tjs_Params\r\n"
    "1\tshield\tCharacterSkillShield\t20\tOver\t1\t10\t3\t\t\t\t1\t0\t"
    "{\"UiEffectOpen\":\"open\",\"UiEffect\":\"loop\",\"TpsEffect\":\"body\",\"HitUiEffect\":\"hit\","
    "\"UiEffectEnd\":\"end\"}\r\n"
    "2\tshort\tCharacterSkillShield\t20\tOver\t1\t4\t3\t\t\t\t1\t0\t"
    "{\"UiEffectOpen\":\"open\",\"UiEffect\":\"loop\",\"TpsEffect\":\"body\",\"HitUiEffect\":\"hit\","
    "\"UiEffectEnd\":\"end\"}\r\n"
    "3\tdouble\tCharacterSkillDoubleGun\t20\tCast\t1\t10\t3\t\t\t\t1\t0\t"
    "{\"UiEffect\":\"double_loop\",\"UiOpenEffect\":\"double_open\",\"AddShieldPercent\":0.1,\"ShieldSec\":3}\r\n"
    "4\tfan\tCharacterSkillGrenades\t20\tCast\t1\t0\t3\t\t\t\t1\t0\t"
    "{\"ForwardDist\":10,\"GrenadeId\":30001,\"Delay\":[0.2,0.4,0.6],\"Angle\":20}\r\n"
    "5\tfan5\tCharacterSkillGrenades\t20\tCast\t1\t0\t3\t\t\t\t1\t0\t"
    "{\"ForwardDist\":10,\"GrenadeId\":30001,\"Delay\":[0.2,0.2,0.2,0.2,0.2],\"Angle\":20}\r\n";

// Counts the shield's hook and answers whether a bullet goes back.
class ShieldRule : public FightTriggerBase {
public:
    bool shootBack = false;
    int reduced = 0;
    bool BeforeBulletHitSkillShield(BaseBullet*, Creature*, const BulletHitInfo*) override { return shootBack; }
    void OnCharacterSkillShieldReduceDamage() override { ++reduced; }
};

class ShieldSkills : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    ShieldSkills() {
        if (f.hero) f.hero->BuffMgr()->GetFightTriggers().Add(&rule);
        hurtCalls.numbers.clear();
    }
    // The effect made under that name most recently, or null.
    Effect* Made(const std::string& name) {
        for (size_t i = f.kit.effectsCreated.size(); i-- > 0;)
            if (f.kit.effectsCreated[i] == name) return f.kit.effects[i].Get();
        return nullptr;
    }
    int CountMade(const std::string& name) {
        int n = 0;
        for (const std::string& made : f.kit.effectsCreated) n += made == name;
        return n;
    }

    HeroSkillFixture f{ShieldTable};
    ShieldRule rule;
};

TEST_F(ShieldSkills, ATenSecondShieldShowsItsLoopForFiveAndAHalfSecondsThenTheEndWarning) {
    CharacterSkillData* s = f.Equip(1);
    auto* shield = HeroSkillFixture::SkillOf<CharacterSkillShield>(s);
    ASSERT_NE(shield, nullptr);
    f.Cast(s);
    const float cast = HeroSkillFixture::Now();
    EXPECT_EQ(f.kit.effectsCreated, (std::vector<std::string>{"body", "open", "loop"}));
    Effect* open = Made("open");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->playing);
    EXPECT_TRUE(open->DestroyOnNotalive());
    ASSERT_NE(shield->TpsEffect(), nullptr);
    EXPECT_EQ(shield->TpsEffect()->GetTransform()->Parent(), f.hero->GetCommonSlot(CommonSlot::Center));
    ASSERT_NE(shield->UiEffect(), nullptr);
    const engine::Ref<Effect> loop = shield->UiEffect();

    // The body effect shows only outside the first-person view.
    f.hero->FpsArmsMgr()->InFps = true;
    f.kit.Step();
    EXPECT_FALSE(shield->TpsEffect()->GetGameObject()->ActiveSelf());
    f.hero->FpsArmsMgr()->InFps = false;
    f.kit.Step();
    EXPECT_TRUE(shield->TpsEffect()->GetGameObject()->ActiveSelf());

    f.kit.StepSeconds(5.4f - 0.04f);
    EXPECT_TRUE(loop);
    EXPECT_EQ(shield->UiEndEffect(), nullptr);
    f.kit.StepSeconds(0.2f);
    EXPECT_TRUE(shield->ChangedEndEffect());
    ASSERT_NE(shield->UiEndEffect(), nullptr);
    EXPECT_EQ(shield->UiEffect(), nullptr);
    f.kit.Step();
    EXPECT_FALSE(loop);  // back to its pool
    EXPECT_NEAR(HeroSkillFixture::Now() - cast, 5.6f, 0.05f);

    const engine::Ref<Effect> end = shield->UiEndEffect();
    const engine::Ref<Effect> body = shield->TpsEffect();
    f.kit.StepSeconds(4.5f);
    EXPECT_FALSE(s->InCast);
    EXPECT_EQ(shield->UiEndEffect(), nullptr);
    EXPECT_EQ(shield->TpsEffect(), nullptr);
    EXPECT_FALSE(shield->ChangedEndEffect());
    f.kit.Step();
    EXPECT_FALSE(end);
    EXPECT_FALSE(body);
    EXPECT_EQ(CountMade("end"), 1);
}

// The full-screen overlays are stretched to the size of the Tips layer's canvas; the
// others keep their scale. All of them hang under the layer's parent rect.
TEST_F(ShieldSkills, FullScreenOverlaysStretchOverTheCanvas) {
    engine::RectTransform* root = engine::RectTransform::Create("UIRoot", nullptr);
    auto* bind = root->GetGameObject()->AddComponent<XUIManagerBind>();
    engine::RectTransform* tipsCanvas = engine::RectTransform::Create("TipsCanvas", root);
    tipsCanvas->SetSizeDelta({1600, 1200});
    bind->TipsCanvas = tipsCanvas->GetGameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* canvas = engine::RectTransform::Create("Tips", tipsCanvas);
    bind->Tips = canvas;
    XUI_Manager::Init(bind);
    CharacterSkillData* s = f.Equip(1);
    auto* shield = HeroSkillFixture::SkillOf<CharacterSkillShield>(s);
    f.Cast(s);
    ASSERT_NE(shield->UiEffect(), nullptr);
    EXPECT_EQ(shield->UiEffect()->GetTransform()->Parent(), canvas);
    // The fixture's screen set-up may have sized the layer since: the canvas's rect counts.
    const engine::Rect rect = tipsCanvas->GetRect();
    EXPECT_GT(rect.width, 1.0f);
    EXPECT_EQ(shield->UiEffect()->GetTransform()->LocalScale(), engine::Vector3(rect.width, rect.height, 1));
    ASSERT_NE(Made("open"), nullptr);
    EXPECT_EQ(Made("open")->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(ShieldSkills, AShortShieldSwitchesToTheEndWarningAtItsFirstUpdate) {
    CharacterSkillData* s = f.Equip(2);
    auto* shield = HeroSkillFixture::SkillOf<CharacterSkillShield>(s);
    f.Cast(s);
    EXPECT_FALSE(shield->ChangedEndEffect());
    f.kit.Step();
    EXPECT_TRUE(shield->ChangedEndEffect());
    EXPECT_NE(shield->UiEndEffect(), nullptr);
    EXPECT_EQ(shield->UiEffect(), nullptr);
}

// Effects that arrive once the shield is over go back unseen; a loop overlay arriving
// after a short shield has switched to its end warning is not shown either.
TEST_F(ShieldSkills, EffectsArrivingAfterTheShieldOrItsEndWarningGoBack) {
    CharacterSkillData* s = f.Equip(1);
    auto* shield = HeroSkillFixture::SkillOf<CharacterSkillShield>(s);
    f.HoldEffects();
    f.Cast(s);
    f.hero->SkillMgr()->StopSkill(EEquipSlot::Skill);
    auto late = f.ReleaseEffects();
    ASSERT_EQ(late.size(), 3u);
    f.kit.Step();
    for (auto& [name, effect] : late) EXPECT_FALSE(effect) << name;
    EXPECT_EQ(shield->UiEffect(), nullptr);
    EXPECT_EQ(shield->TpsEffect(), nullptr);

    CharacterSkillData* brief = f.Equip(2);
    shield = HeroSkillFixture::SkillOf<CharacterSkillShield>(brief);
    brief->CurrLayer = 1;
    f.Cast(brief);
    f.kit.Step();  // switched: the end warning is asked for
    auto arrived = f.ReleaseEffects();
    f.kit.Step();
    for (auto& [name, effect] : arrived) {
        if (name == "loop") EXPECT_FALSE(effect) << name;
        else EXPECT_TRUE(effect) << name;
    }
    EXPECT_EQ(shield->UiEffect(), nullptr);
    EXPECT_NE(shield->UiEndEffect(), nullptr);
    EXPECT_NE(shield->TpsEffect(), nullptr);
}

TEST_F(ShieldSkills, WhileCastingEveryHitIsCancelledTheCoverHoldsAndBulletsMayGoBack) {
    MonsterBase* m = f.kit.SpawnMonster({.name = "M", .position = {0, 0, 5}});
    CharacterSkillData* s = f.Equip(1);
    rule.shootBack = true;
    EXPECT_FALSE(f.hero->Trigger()->OnCheckCoverInvincible());
    EXPECT_FALSE(f.hero->Trigger()->CheckBulletShootBack(nullptr, m, nullptr));
    f.Cast(s);
    EXPECT_TRUE(f.hero->Trigger()->OnCheckCoverInvincible());
    EXPECT_TRUE(f.hero->Trigger()->CheckBulletShootBack(nullptr, m, nullptr));
    rule.shootBack = false;
    EXPECT_FALSE(f.hero->Trigger()->CheckBulletShootBack(nullptr, m, nullptr));

    const int64_t hp = f.hero->AttrMgr()->GetCurHp();
    const int hitOverlays = CountMade("hit");
    const engine::Vector3 from{0, 1, 5};
    for (EDamageType type : {EDamageType::Bullet, EDamageType::CharacterSkill}) {
        f.hero->Hit(m, 1, from, DamageParamPool::Create(1, 500, m), type);
    }
    EXPECT_EQ(f.hero->AttrMgr()->GetCurHp(), hp);
    EXPECT_EQ(CountMade("hit"), hitOverlays + 2);
    EXPECT_EQ(rule.reduced, 2);
    ASSERT_EQ(hurtCalls.numbers.size(), 2u);
    EXPECT_EQ(hurtCalls.numbers[0].value, 0);
    EXPECT_EQ(hurtCalls.numbers[0].creature.Get(), f.hero);
    EXPECT_EQ(hurtCalls.numbers[0].position, from);

    // Not the local player's hero: cancelled all the same, without the hook.
    const int64_t own = f.hero->UniqueId;
    f.hero->UniqueId = own + 1;
    f.hero->Hit(m, 1, from, DamageParamPool::Create(1, 500, m), EDamageType::Bullet);
    f.hero->UniqueId = own;
    EXPECT_EQ(f.hero->AttrMgr()->GetCurHp(), hp);
    EXPECT_EQ(rule.reduced, 2);

    // Over: hits land again, the cover may be damaged.
    f.hero->SkillMgr()->StopSkill(EEquipSlot::Skill);
    EXPECT_FALSE(f.hero->Trigger()->OnCheckCoverInvincible());
    f.hero->Hit(m, 1, from, DamageParamPool::Create(1, 500, m), EDamageType::Bullet);
    EXPECT_LT(f.hero->AttrMgr()->GetCurHp(), hp);
}

// Tells the double gun of a hit the hero dealt, with its HP damage and type.
void DealTo(CharacterSkillDoubleGun* dg, int64_t hurt, EDamageType type) {
    Character* hero = dg->Master.Get();
    DamageParam* d = DamageParamPool::Create(1, hero->GetAtk(), hero);
    d->HurtValue = hurt;
    d->DamageType = type;
    dg->AfterMakeDamage(nullptr, d);
    Pool::Free(d);
}

TEST_F(ShieldSkills, TheDoubleGunTurnsBulletDamageIntoShieldAndTakesItBack) {
    CharacterSkillData* s = f.Equip(3);
    auto* dg = HeroSkillFixture::SkillOf<CharacterSkillDoubleGun>(s);
    ASSERT_NE(dg, nullptr);
    CreatureAttrMgr* attr = f.hero->AttrMgr();
    const float hurtToHp = FightNumberMgr::HurtToHpFactor;
    FightNumberMgr::HurtToHpFactor = 1.0f;
    ASSERT_FLOAT_EQ(attr->HurtToHpFactor(), 1.0f);
    const int64_t maxShield = attr->GetMaxShield();
    const int64_t shield = attr->GetCurShield();

    // Not casting: nothing.
    DealTo(dg, 1000, EDamageType::Bullet);
    EXPECT_EQ(attr->GetMaxShield(), maxShield);

    f.Cast(s);
    EXPECT_TRUE(f.hero->FpsArmsMgr()->InDoubleGun);
    EXPECT_NE(dg->UiEffect(), nullptr);
    EXPECT_EQ(CountMade("double_open"), 1);
    struct Gain {
        int64_t hurt;
        EDamageType type;
        int64_t added;
    };
    const Gain gains[] = {{1000, EDamageType::Bullet, 100},
                          {500, EDamageType::Bullet, 150},
                          {1000, EDamageType::Grenades, 150},
                          {1000, EDamageType::CharacterSkill, 150}};
    for (const Gain& g : gains) {
        DealTo(dg, g.hurt, g.type);
        EXPECT_EQ(attr->GetMaxShield(), maxShield + g.added) << g.hurt;
        EXPECT_EQ(attr->GetCurShield(), shield + g.added) << g.hurt;
    }
    // ShieldSec without a gain: 150 taken back once.
    f.kit.StepSeconds(2.9f);
    EXPECT_TRUE(dg->InShield());
    f.kit.StepSeconds(0.2f);
    EXPECT_FALSE(dg->InShield());
    EXPECT_EQ(attr->GetMaxShield(), maxShield);
    EXPECT_EQ(attr->GetCurShield(), shield);
    // A later gain of 30 goes at the end.
    DealTo(dg, 300, EDamageType::Bullet);
    EXPECT_EQ(dg->TotalAddShield(), 30);
    f.hero->SkillMgr()->StopSkill(EEquipSlot::Skill);
    EXPECT_EQ(attr->GetMaxShield(), maxShield);
    EXPECT_EQ(attr->GetCurShield(), shield);
    EXPECT_FALSE(f.hero->FpsArmsMgr()->InDoubleGun);
    EXPECT_EQ(dg->UiEffect(), nullptr);
    FightNumberMgr::HurtToHpFactor = hurtToHp;
}

struct Throw {
    int32_t id;
    engine::Vector3 point;
    float time;
};
std::vector<Throw> g_throws;
void RecordThrow(hp::Call& call) {
    g_throws.push_back({call.Arg<int32_t>(0), call.Arg<const engine::Vector3>(1), engine::Time::GameTime()});
}

TEST_F(ShieldSkills, TheGrenadeFanThrowsLeftStraightThenRightEachAfterItsDelay) {
    ASSERT_TRUE(hp::InstallPatch("Character.ThrowGrenades", &RecordThrow));
    const float rad = 20.0f * 3.14159265f / 180.0f;
    const float side = 10.0f * std::sin(rad);
    const float ahead = 10.0f * std::cos(rad);
    struct Case {
        int32_t row;
        std::vector<float> xs;
        std::vector<float> delays;
    };
    const Case cases[] = {
        {4, {-side, 0, side}, {0.2f, 0.4f, 0.6f}},
        {5, {-side, 0, side, side, side}, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        g_throws.clear();
        CharacterSkillData* s = f.Equip(c.row);
        f.Cast(s);
        const float cast = HeroSkillFixture::Now();
        EXPECT_FALSE(s->InCast);  // no duration: the throws come all the same
        f.kit.StepSeconds(0.8f);
        ASSERT_EQ(g_throws.size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(g_throws[i].id, 30001);
            EXPECT_NEAR(g_throws[i].point.x, c.xs[i], 1e-3f) << i;
            EXPECT_NEAR(g_throws[i].point.z, c.xs[i] == 0 ? 10.0f : ahead, 1e-3f) << i;
            EXPECT_NEAR(g_throws[i].point.y, 0.0f, 1e-3f) << i;  // on the ground
            EXPECT_NEAR(g_throws[i].time - cast, c.delays[i], 0.03f) << i;
        }
    }
    hp::InstallPatch("Character.ThrowGrenades", nullptr);
}

}  // namespace
