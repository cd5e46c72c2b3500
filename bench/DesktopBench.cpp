// bench-libs: engine_desktop
// The window's 3D view: building the frame's list from a scene of grey-box solids, and a
// whole frame drawn by GL (3D passes and a HUD of images) at the upright phone's screen,
// under SDL's offscreen driver on Mesa's software rasteriser (LP_NUM_THREADS threads,
// 4 unless the environment says otherwise).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/WorldList.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// A mission-sized scene: the ground, `boxes` boxes (a fifth with a material), a tenth as
// many characters (a capsule and a head), a camera and the sun.
void Scene(int boxes) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->GetGameObject()->SetTag("MainCamera");
    cam->nearClipPlane = 0.1f;
    cam->GetTransform()->SetPosition({0, 6, -30});
    cam->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0, -6, 30)));
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0.3f, -1, 0.5f)));
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->SetColor("_Color", {0.6f, 0.55f, 0.5f, 1});
    for (int i = 0; i < boxes; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->GetTransform()->SetPosition({static_cast<float>(i % 20) * 3 - 30, 0.5f, static_cast<float>(i / 20) * 3});
        go->AddComponent<BoxCollider>();
        if (i % 5 == 0) go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    for (int i = 0; i < boxes / 10; ++i) {
        GameObject* go = GameObject::Create("Character");
        go->GetTransform()->SetPosition({static_cast<float>(i) * 2 - 15, 0, -8});
        auto* body = go->AddComponent<CapsuleCollider>();
        body->SetCenter({0, 0.9f, 0});
        body->SetRadius(0.4f);
        body->SetHeight(1.8f);
        auto* head = go->AddComponent<SphereCollider>();
        head->SetCenter({0, 1.7f, 0});
        head->SetRadius(0.2f);
    }
}

void BM_BuildWorldList(benchmark::State& state) {
    Engine engine;
    Scene(static_cast<int>(state.range(0)));
    engine.Step();
    desktop::WorldList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.Solids().data());
    }
    state.counters["solids"] = static_cast<double>(list.Solids().size());
}
BENCHMARK(BM_BuildWorldList)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame step with the window open: the lists built, drawn, shown and finished.
void BM_FrameInWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    Platform::Display().SetResolution(1080, 1920, false);
    Engine engine;
    Scene(static_cast<int>(state.range(0)));
    RectTransform* root = RectTransform::Create("UIRoot");
    root->GetGameObject()->AddComponent<Canvas>();
    for (int i = 0; i < 30; ++i) {
        RectTransform* rt = RectTransform::Create("Widget", root);
        rt->SetSizeDelta({160, 90});
        rt->SetAnchoredPosition({static_cast<float>(i % 5) * 200 - 400, static_cast<float>(i / 5) * 120 - 800});
        rt->GetGameObject()->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.25f, 0.8f});
    }
    desktop::DesktopWindow window;
    if (!window.Open()) {
        state.SkipWithError("no window or GL context");
        return;
    }
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameInWindow)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
