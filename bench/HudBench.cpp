// bench-libs: game_ui_battle game_missions game_boot game_combat_testing engine_testing
// One engine frame of the battle HUD with 30 enemies, each hit once (the enemy bar's bind
// and a damage number per hit, so the pools keep their 10 bars and 10 world labels alive
// and take over the oldest), and an off-screen arrow per enemy, half of the enemies off
// screen; the late steps of bars, labels and arrows run in the frame. Against one plain
// loop doing the same work on structs: the fills and their delayed follow, the number's
// short text into a buffer and its digit indices, the billboard scales, the labels' rise
// and fade, and the arrows' projection, bounds test, edge placement and pulse. The base
// ("base") steps the same world with the same enemies and no HUD, and does that loop on top,
// so its ratio is the HUD code's own overhead; "bare" is the loop alone (the base of earlier
// runs). Run from the repository root (the kit reads content/).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterArrow.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

using engine::Vector3;

constexpr int kEnemies = 30;

// The battle: the bundled content, the UI root, a camera looking along +z from the
// origin, the hero beside it, 30 enemies (every second one far to the side, off screen)
// each with its arrow, and the HUD's templates loaded (no arrow, bar or label without `hud`).
struct Battle {
    BundledResources resources;
    CombatTestKit kit{1};
    Mission* mission = nullptr;
    engine::Ref<engine::Camera> camera;
    TestCreature* hero = nullptr;
    std::vector<engine::Ref<MonsterBase>> enemies;
    bool ok = false;
    std::string why;

    explicit Battle(bool hud) {
        engine::LogCapture quiet;
        resources.StartDatabase();
        mission = kit.StartMission();
        TestUiRoot::Make();
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        hero = kit.SpawnHero({.name = "Hero", .position = {1, 0, 0}});
        GamePlayer::SetActiveCharacter(hero);
        for (int i = 0; i < kEnemies; ++i) {
            const float x = i % 2 ? (i % 4 == 1 ? -60.0f : 60.0f) : -6.0f + 0.8f * static_cast<float>(i / 2);
            MonsterBase* m = kit.SpawnMonster({.name = "Enemy" + std::to_string(i),
                                               .position = {x, 0, 10.0f + static_cast<float>(i % 5)},
                                               .hp = 1000000});
            if (!m) {
                why = "no enemy";
                return;
            }
            m->Deploy()->showHpHud = true;
            enemies.emplace_back(m);
            if (hud && !UIMonsterArrow::Create(m)) {
                why = "no arrow";
                return;
            }
        }
        if (!hud) {
            for (int i = 0; i < 10; ++i) kit.Step();
            ok = true;
            return;
        }
        // Ten bars and labels, one request at a time: a request made while another widget of
        // the kind is still loading starts one more load, so a full frame of hits before the
        // pools hold ten would leave more than ten in use.
        for (int i = 0; i < 10; ++i) {
            Hit(enemies[i].Get());
            for (int k = 0; k < 60 && InUse() < static_cast<size_t>(2 * (i + 1)); ++k) kit.Step();
        }
        for (int i = 0; i < 10; ++i) Frame();
        const size_t bars = XUI_CacheMissionUi::GetActiveInstances(UIMonsterHUD::StaticType()).size();
        const size_t labels = XUI_CacheMissionUi::GetActiveInstances(UiHurtNumberX::StaticType()).size();
        const size_t arrows = XUI_CacheInstance::GetActiveInstances(UIMonsterArrow::StaticType()).size();
        ok = bars == 10 && labels == 10 && arrows == kEnemies;
        why = "the HUD's widgets never came: " + std::to_string(bars) + " bars, " + std::to_string(labels) +
              " labels, " + std::to_string(arrows) + " arrows";
    }
    ~Battle() {
        XUI_CacheMissionUi::ClearAll();
        XUI_CacheInstance::ClearAll();
        UiHurtNumberX::Clear();
        GamePlayer::SetActiveCharacter(nullptr);
    }
    static size_t InUse() {
        return XUI_CacheMissionUi::GetActiveInstances(UIMonsterHUD::StaticType()).size() +
               XUI_CacheMissionUi::GetActiveInstances(UiHurtNumberX::StaticType()).size();
    }
    static void Hit(MonsterBase* m) {
        DamageParam d;
        d.HurtValue = 1234;
        UIMonsterHUD::BindHud(m);
        UiHurtNumberX::CreateHurtNumber(m, m->Center(), &d);
    }
    void Frame() {
        for (const auto& ref : enemies) Hit(ref.Get());
        kit.Step();
    }
};

void HudFrame_ours(benchmark::State& state) {
    Battle battle(true);
    if (!battle.ok) {
        state.SkipWithError(battle.why.c_str());
        return;
    }
    for (auto _ : state) battle.Frame();
}

// ---- The same work on plain structs ----

struct Bar {
    float hp = 1, shown = 1, fill = 1, delayed = 1, scale = 1, showTime = 0;
};
struct Label {
    Vector3 pos, target;
    float alpha = 1, scale = 1;
    bool moving = true;
    char text[16] = {};
    int digits[16] = {};
};
struct Arrow {
    Vector3 center;
    float x = 0, y = 0, rotation = 0, scale = 0, change = 0;
    bool shown = false;
};

// With `Stepped`, the world without the HUD steps under the loop each frame.
template <bool Stepped>
void HudFrame_base(benchmark::State& state) {
    Battle battle(!Stepped);
    if (!battle.ok) {
        state.SkipWithError(battle.why.c_str());
        return;
    }
    std::vector<Vector3> centers;
    for (const auto& ref : battle.enemies) centers.push_back(ref->Center());
    std::vector<Bar> bars(10);
    std::vector<Label> labels(10);
    std::vector<Arrow> arrows(kEnemies);
    for (int i = 0; i < kEnemies; ++i) arrows[i].center = centers[i];
    engine::Camera* camera = battle.camera.Get();
    const Vector3 eye = camera->GetTransform()->Position();
    const float fov = camera->fieldOfView;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Vector2 screenCenter(static_cast<float>(engine::Screen::Width() / 2),
                                       static_cast<float>(engine::Screen::Height() / 2));
    const float dt = 0.02f;
    const float now = 1;
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEnemies; ++i) {
            // The hit: the bar's window and fill, a label taking the oldest slot.
            Bar& bar = bars[i % 10];
            bar.hp = 0.5f + 0.01f * static_cast<float>(i);
            bar.showTime = now;
            Label& label = labels[next];
            next = (next + 1) % 10;
            const std::string text = XUI_Utility::TransNumTo_K_M(int64_t{1234} + i);
            const size_t n = std::min(text.size(), sizeof label.text - 1);
            std::copy_n(text.data(), n, label.text);
            label.text[n] = 0;
            for (size_t k = 0; k < n; ++k) label.digits[k] = label.text[k] >= '0' ? label.text[k] - '0' : 10;
            label.pos = centers[i] + Vector3(0.4f, 0, 0);
            label.target = label.pos + Vector3(0.1f, 0.7f, 0);
            label.alpha = 1;
            label.moving = true;
        }
        // The late steps.
        for (int i = 0; i < 10; ++i) {
            Bar& bar = bars[i];
            bar.fill = bar.hp;
            bar.delayed += (bar.fill - bar.delayed) * std::min(1.0f, dt / 0.2f);
            bar.shown = now - bar.showTime < 3 ? 1.0f : 0.0f;
            bar.scale = (centers[i] - eye).Magnitude() / 5;
            Label& label = labels[i];
            if (label.moving) {
                label.pos = Vector3::Lerp(label.pos, label.target, 6 * dt);
                label.moving = (label.pos - label.target).SqrMagnitude() >= 0.02f;
            } else {
                label.alpha -= 5 * dt;
            }
            label.scale = (label.pos - eye).Magnitude() / 3 * fov / 60;
        }
        for (Arrow& a : arrows) {
            const Vector3 p = camera->WorldToScreenPoint(a.center);
            if (p.x > -30 && p.x < w + 30 && p.y > 0 && p.y < h) {
                a.shown = false;
                continue;
            }
            a.shown = true;
            const engine::Vector2 d = engine::Vector2(p.x, p.y) - screenCenter;
            const float theta = engine::Vector2::Angle(engine::Vector2(0, 1), d);
            a.rotation = d.x < 0 ? theta : -theta;
            a.x = d.x < 0 ? -w / 2 + 40 : w / 2 - 40;
            a.y = std::tan((90.0f - theta) * engine::Mathf::Deg2Rad) * (screenCenter.x - 40);
            if (a.scale >= 1.3f) a.change = -2 * dt;
            else if (a.scale <= 0.8f) a.change = 2 * dt;
            a.scale += a.change;
        }
        if constexpr (Stepped) battle.kit.Step();
        benchmark::DoNotOptimize(bars.data());
        benchmark::DoNotOptimize(labels.data());
        benchmark::DoNotOptimize(arrows.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(HudFrame_ours)->Name("HudFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(HudFrame_base<true>)->Name("HudFrame/base")->Unit(benchmark::kMicrosecond);
BENCHMARK(HudFrame_base<false>)->Name("HudFrame/bare")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
