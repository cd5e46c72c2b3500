// bench-libs: game_buffs game_combat game_combat_testing engine_testing
// One frame of BuffMgr::Update for 30 creatures with 10 buffs each (attack, attack by hit
// points, critical, head-hit, maximum hit points and anger kinds; the attack-by-hit-point
// ones update every frame) against a flat array doing the same expiry and progress
// arithmetic with one virtual OnUpdate per buff; and the attack and critical-rate sums
// through FightTriggerMgr for those creatures against a loop over the same effect objects
// summing factor x layers + bonus. Run from the repository root (the kit reads content/).

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"

namespace {

constexpr int kCreatures = 30;

std::string Table() {
    std::string t =
        "id\tsz_name\tdesc\tdescMainCity\tIcon\tMasterId\tautoSelectSort\tBuffTips\tcoverType\tBuffType\tcd\tduration\t"
        "effect\tremoveEffect\teffectSlot\tAttrClass\tjs_AttrParam\tlayerLimit\r\n";
    const char* kinds[] = {
        "AddAtk\t{\"Factor\":0.1}",
        "AddAtkByHp\t{\"Factor\":0.05,\"HpPercent\":0.1}",
        "AddCirt\t{\"CirtFactor\":0.1,\"CirtDamageFactor\":0.2}",
        "AddHitHeadDamage\t{\"Factor\":0.2}",
        "ChangeMaxHpAndDamage\t{\"DamageFactor\":0.1,\"HpFactor\":0}",
        "Angry\t{}",
    };
    for (int id = 1; id <= 10; ++id) {
        t += std::to_string(id) + "\tb\td\tc\ti\t1\t1\tt\tOverlap\tBuff\t0\t1000\t\t\tCenter\t" + kinds[(id - 1) % 6] +
             "\t3\r\n";
    }
    return t;
}

struct Scene {
    CombatTestKit kit{1, {{"battle/buff/buff", Table()}}};
    std::vector<Creature*> creatures;
    Scene() {
        TestCreature* caster = kit.SpawnCreature({.name = "Caster"});
        for (int i = 0; i < kCreatures; ++i) {
            TestCreature* c = kit.SpawnCreature({.name = "C" + std::to_string(i)});
            for (int id = 1; id <= 10; ++id) {
                c->BuffMgr()->Add(id, caster, 0, nullptr);
                c->BuffMgr()->Add(id, caster, 0, nullptr);
            }
            creatures.push_back(c);
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BuffTick_ours(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        for (Creature* c : s.creatures) c->BuffMgr()->Update();
    }
}

// The same per-buff work without the manager: expiry and progress, then one virtual call.
struct FlatBuff {
    float start = 0;
    float duration = 1000;
    float progress = 0;
    BuffAttr* attr = nullptr;
};

void BuffTick_base(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<FlatBuff> flat;
    for (Creature* c : s.creatures)
        for (Buff* b : c->BuffMgr()->BuffList) flat.push_back({b->TimeStart(), b->BuffDuration, 0, b->BuffAttr});
    for (auto _ : state) {
        const float now = engine::Time::GameTime();
        for (size_t i = flat.size(); i-- > 0;) {
            FlatBuff& b = flat[i];
            const float elapsed = now - b.start;
            const bool finish = b.duration > 0 && elapsed >= b.duration;
            b.progress = elapsed / b.duration;
            if (!finish && b.attr) b.attr->OnUpdate();
        }
        benchmark::DoNotOptimize(flat.data());
    }
}

void BuffHooks_ours(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        float sum = 0;
        for (Creature* c : s.creatures) sum += c->Trigger()->OnCalcAtkFactor() + c->Trigger()->OnCalcCritRate();
        benchmark::DoNotOptimize(sum);
    }
}

// factor x layers + bonus over the same effect objects, read as the hooks read them.
void BuffHooks_base(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<BuffAttr*> attrs;
    for (Creature* c : s.creatures)
        for (Buff* b : c->BuffMgr()->BuffList) attrs.push_back(b->BuffAttr);
    for (auto _ : state) {
        float sum = 0;
        for (BuffAttr* a : attrs) sum += a->OnCalcAtkFactor() + a->OnCalcCritRate();
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BuffTick_ours)->Name("BuffTick/ours");
BENCHMARK(BuffTick_base)->Name("BuffTick/base");
BENCHMARK(BuffHooks_ours)->Name("BuffHooks/ours");
BENCHMARK(BuffHooks_base)->Name("BuffHooks/base");

BENCHMARK_MAIN();
