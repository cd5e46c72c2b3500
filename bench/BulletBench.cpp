// bench-libs: game_weapons game_combat_testing
// N travelling bullets of an enemy stepped one frame in the kit's scene (a ground, a
// cover and a wall): each moves and tests its stretch on its master's layers, and none
// hits anything. Against a plain loop that computes the same positions and casts the
// same rays with engine::Physics::Raycast. Run from the repository root (the kit reads
// content/).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BulletDeploy.h"
#include "game/weapons/bullets/Bullet.h"

namespace {

constexpr int32_t CreatureMask = 0xAF00;

// Launch points above the scene, flying up and out: nothing is ever in the way.
engine::Vector3 From(int i) { return {static_cast<float>(i % 20) - 10.0f, 5.0f, static_cast<float>(i / 20) - 10.0f}; }
engine::Vector3 Dir(int i) {
    const float a = 0.1f * static_cast<float>(i);
    return engine::Vector3(0.3f * std::cos(a), 1.0f, 0.3f * std::sin(a)).Normalized();
}

struct Scene {
    CombatTestKit kit{1};
    MonsterBase* shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 30}});
    BulletDeploy row;

    Scene() {
        row.id = 5;
        row.scale = 1;
        row.velocity = 20;
        row.firingRange = 1e9f;
        kit.Step();
    }
};

void BulletsInFlight_ours(benchmark::State& state) {
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    std::vector<Bullet*> bullets;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("bullet");
        engine::GameObject* tip = engine::GameObject::Create("SlotHead");
        tip->GetTransform()->SetParent(go->GetTransform(), false);
        tip->GetTransform()->SetLocalPosition({0, 0, 0.25f});
        go->AddComponent<BulletSlot>()->SlotHead = tip->GetTransform();
        auto* b = go->AddComponent<Bullet>();
        b->SetDeploy(&scene.row);
        b->Init(scene.shooter);
        b->Shoot(From(i), Dir(i), 1);
        bullets.push_back(b);
    }
    scene.kit.Step();  // the first frame asks for the flight sounds
    for (auto _ : state) {
        for (Bullet* b : bullets) b->OnUpdate();
    }
    for (Bullet* b : bullets) benchmark::DoNotOptimize(b->BBombed);
    state.SetItemsProcessed(state.iterations() * n);
}

void BulletsInFlight_base(benchmark::State& state) {
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    struct Plain {
        engine::Vector3 shootPos, headPos, dir, position;
        float t = 0;
    };
    std::vector<Plain> bullets;
    for (int i = 0; i < n; ++i) {
        Plain p;
        p.dir = Dir(i);
        p.shootPos = From(i);
        p.headPos = p.shootPos + p.dir * 0.25f;
        p.position = p.shootPos;
        bullets.push_back(p);
    }
    scene.kit.Step();
    const float v = scene.row.velocity;
    for (auto _ : state) {
        const float dt = engine::Time::DeltaTime();
        for (Plain& p : bullets) {
            const float d = v * p.t;
            const engine::Vector3 end = p.headPos + p.dir * d;
            engine::RaycastHit hit;
            const bool hitSomething = engine::Physics::Raycast(p.position, p.dir, &hit, (end - p.position).Magnitude(),
                                                               CreatureMask, engine::QueryTriggers::Ignore);
            benchmark::DoNotOptimize(hitSomething);
            p.position = p.shootPos + p.dir * d;
            p.t += dt;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BulletsInFlight_ours)->Name("BulletsInFlight/ours")->Arg(100)->Arg(400);
BENCHMARK(BulletsInFlight_base)->Name("BulletsInFlight/base")->Arg(100)->Arg(400);

BENCHMARK_MAIN();
