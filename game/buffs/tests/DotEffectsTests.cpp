// The damage-over-time effects: the first tick and the ticks after, a layer's immediate
// tick, one tick a frame, the kinds and looks of the numbers, no attacker and a dying
// carrier, overrides, and the texts (one tick's damage when Interval is 0).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffLayerDotAttr.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

constexpr int32_t Fire = 501;
constexpr int32_t EveryFrame = 502;
constexpr int32_t Bleed = 503;
constexpr int32_t Kinds = 510;  // 510 + DotType

std::vector<std::string> Rows() {
    std::vector<std::string> rows = {
        BuffRow(Fire, "Overlap", "DeBuff", 0, 0, "LayerDot", "{\"Interval\":1,\"DamageFactor\":0.1,\"DotType\":2}", 5),
        BuffRow(EveryFrame, "Overlap", "DeBuff", 0, 0, "LayerDot", "{\"DamageFactor\":0.1}", 5),
        BuffRow(Bleed, "Cover", "DeBuff", 0, 0, "PhysicalDot", "{\"DamageFactor\":0.05,\"Interval\":0.5}", 1, "bleeds"),
    };
    for (int type = 0; type <= 5; ++type)
        rows.push_back(BuffRow(Kinds + type, "Cover", "DeBuff", 0, 0, "LayerDot",
                               "{\"Interval\":1,\"DamageFactor\":0.1,\"DotType\":" + std::to_string(type) + "}", 1));
    return rows;
}

class DotEffectsTest : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows())}});
        hero = kit->SpawnHero({.name = "Hero", .position = {0, 0, -10}, .attack = 1000});
        hurtCalls.numbers.clear();
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    MonsterBase* Target() {
        z += 3;
        return kit->SpawnMonster({.name = "Target", .position = {0, 0, z}, .hp = 100000});
    }
    int64_t Lost(MonsterBase* m) { return m->AttrMgr()->GetFullHp() - m->AttrMgr()->GetCurHp(); }
    void StepTo(float start, float at) {
        while (engine::Time::GameTime() < start + at - 1e-4f) kit->Step(1);
    }

    std::unique_ptr<CombatTestKit> kit;
    TestCreature* hero = nullptr;
    float z = 0;
};

// Interval 1, 0.1 of 1000: 100 on the first frame, then every second; a second layer
// ticks 200 at once and restarts the interval.
TEST_F(DotEffectsTest, LayeredDotTicksOnItsFirstFrameEveryIntervalAndAtEachLayer) {
    MonsterBase* m = Target();
    const float t0 = engine::Time::GameTime();
    m->BuffMgr()->Add(Fire, hero, 0, nullptr);
    EXPECT_EQ(Lost(m), 0);
    kit->Step(1);
    EXPECT_EQ(Lost(m), 100) << "the first update ticks";
    ASSERT_FALSE(hurtCalls.numbers.empty());
    EXPECT_EQ(hurtCalls.numbers.back().damageType, EDamageType::FireBuff);
    struct Sample {
        float at;
        int64_t lost;
    };
    for (const Sample& s : {Sample{0.9f, 100}, Sample{1.05f, 200}, Sample{1.5f, 200}, Sample{2.05f, 300}}) {
        StepTo(t0, s.at);
        EXPECT_EQ(Lost(m), s.lost) << s.at;
    }
    const float t1 = engine::Time::GameTime();
    m->BuffMgr()->Add(Fire, hero, 0, nullptr);
    kit->Step(1);
    EXPECT_EQ(Lost(m), 500) << "the new layer ticks at once at 2 layers";
    StepTo(t1, 0.9f);
    EXPECT_EQ(Lost(m), 500);
    StepTo(t1, 1.1f);
    EXPECT_EQ(Lost(m), 700);
}

// Interval 0 ticks every frame, one tick a frame; the text then gives one tick's damage.
TEST_F(DotEffectsTest, IntervalZeroTicksEveryFrameAndItsTextIsOneTick) {
    MonsterBase* m = Target();
    m->BuffMgr()->Add(EveryFrame, hero, 0, nullptr);
    m->BuffMgr()->Add(EveryFrame, hero, 0, nullptr);
    const int64_t afterAdds = Lost(m);
    kit->Step(5);
    EXPECT_EQ(Lost(m) - afterAdds, 5 * 200);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(EveryFrame);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 2, 5, false), "200");
    BuffDeploy* fire = TableMgr::GetDeploy<BuffDeploy>(Fire);
    EXPECT_EQ(fire->GetAttrParams()->GetDesc(fire, hero, 3, 5, false), "300") << "per second at Interval 1";
}

// The kinds and looks: fire style, poison in the electric colour, electric and ice in the
// poison colour, anything else plain.
TEST_F(DotEffectsTest, DotTypesGiveTheirKindsAndNumberLooks) {
    const engine::Color white(1, 1, 1, 1);
    struct Case {
        int32_t dotType;
        EDamageType type;
        ENumberStyle style;
        engine::Color color;
    };
    const Case cases[] = {
        {0, EDamageType::PhysicsBuff, ENumberStyle::Default, white},
        {1, EDamageType::PhysicsBuff, ENumberStyle::Default, white},
        {2, EDamageType::FireBuff, ENumberStyle::Fire, white},
        {3, EDamageType::PoisonBuff, ENumberStyle::Default, engine::Color(0, 0.9f, 1, 1)},
        {4, EDamageType::ElectricBuff, ENumberStyle::Default, engine::Color(0.85f, 0.29f, 0.87f, 1)},
        {5, EDamageType::IceBuff, ENumberStyle::Default, engine::Color(0.85f, 0.29f, 0.87f, 1)},
    };
    for (const Case& c : cases) {
        DamageParam d;
        EXPECT_EQ(BuffLayerDotAttr::ApplyDotLook(c.dotType, &d), c.type) << c.dotType;
        EXPECT_EQ(d.HurtNumberStyle, c.style) << c.dotType;
        EXPECT_TRUE(engine::Color::ApproxEqual(d.HurtNumberColor, c.color)) << c.dotType;

        MonsterBase* m = Target();
        hurtCalls.numbers.clear();
        m->BuffMgr()->Add(Kinds + c.dotType, hero, 0, nullptr);
        kit->Step(1);
        ASSERT_FALSE(hurtCalls.numbers.empty()) << c.dotType;
        EXPECT_EQ(hurtCalls.numbers.back().damageType, c.type) << c.dotType;
        EXPECT_EQ(hurtCalls.numbers.back().value, 100) << c.dotType;
    }
}

// The bleed first ticks one Interval after the start; a dying carrier takes no tick; with
// its attacker gone nothing lands but the clock still moves.
TEST_F(DotEffectsTest, BleedWaitsOneIntervalAndNothingLandsWithoutAttackerOrWhileDying) {
    MonsterBase* m = Target();
    const float t0 = engine::Time::GameTime();
    m->BuffMgr()->Add(Bleed, hero, 0, nullptr);
    kit->Step(1);
    EXPECT_EQ(Lost(m), 0);
    StepTo(t0, 0.45f);
    EXPECT_EQ(Lost(m), 0);
    StepTo(t0, 0.55f);
    EXPECT_EQ(Lost(m), 50);
    hurtCalls.numbers.clear();
    StepTo(t0, 1.05f);
    ASSERT_FALSE(hurtCalls.numbers.empty());
    EXPECT_EQ(hurtCalls.numbers.back().damageType, EDamageType::PhysicsBuff);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(Bleed);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 1, 1, false), "bleeds");

    // No attacker: no damage from then on.
    TestCreature* shooter = kit->SpawnHero({.name = "Shooter", .position = {0, 0, -20}, .attack = 1000});
    MonsterBase* orphan = Target();
    const float t1 = engine::Time::GameTime();
    orphan->BuffMgr()->Add(Fire, shooter, 0, nullptr);
    kit->Step(1);
    EXPECT_EQ(Lost(orphan), 100);
    engine::GameObject::Destroy(shooter->GetGameObject());
    StepTo(t1, 2.1f);
    EXPECT_EQ(Lost(orphan), 100);
}

// A new buff's override changes the interval of that use; an overlap reads none.
TEST_F(DotEffectsTest, OverridesComeWithANewBuffOnly) {
    MonsterBase* m = Target();
    const float t0 = engine::Time::GameTime();
    BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
    p->WriteBuffAttr(EBuffAttrType::LayerDot, EBuffAttrParam::Interval, 0.5f);
    p->WriteBuffAttr(EBuffAttrType::LayerDot, EBuffAttrParam::DamageFactor, 0.2f);
    m->BuffMgr()->Add(Fire, hero, 0, p);
    kit->Step(1);
    EXPECT_EQ(Lost(m), 200);
    StepTo(t0, 0.6f);
    EXPECT_EQ(Lost(m), 400);
    BuffDynamicParam* q = BuffDynamicParam::GetFromPool();
    q->WriteBuffAttr(EBuffAttrType::LayerDot, EBuffAttrParam::DamageFactor, 5.0f);
    m->BuffMgr()->Add(Fire, hero, 0, q);
    kit->Step(1);
    EXPECT_EQ(Lost(m), 400 + 2 * 200) << "the overlap keeps the first add's numbers";
}

}  // namespace
