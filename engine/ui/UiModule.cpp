#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiModule::UiModule() {
    engine_ = Engine::Current();
    if (engine_) hook_ = engine_->AddHook(Phase::Layout, 0, [this] { Layout(); });
}

UiModule::~UiModule() {
    if (engine_ && hook_) engine_->RemoveHook(hook_);
}

UiModule* UiModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Module<UiModule>() : nullptr;
}

void UiModule::AddLayoutPass(int order, std::string name, Pass pass) {
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const NamedPass& p) { return o < p.order; });
    passes_.insert(at, {order, std::move(name), std::move(pass)});
}

void UiModule::Layout() {
    if (inLayout_) return;  // a pass that forces a rebuild of everything
    inLayout_ = true;
    // Copies: a scaler or pass may enable or disable canvases.
    const std::vector<Canvas*> canvases = canvases_;
    for (Canvas* c : canvases) c->MarkOrderDirty();
    std::vector<Ref<Canvas>> roots;
    for (Canvas* c : canvases)
        if (c->IsRootCanvas()) roots.emplace_back(c);
    for (const Ref<Canvas>& r : roots)
        if (Canvas* c = r.Get())
            if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) scaler->Apply();
    for (const Ref<Canvas>& r : roots)
        if (Canvas* c = r.Get()) c->DriveRect();
    const std::vector<NamedPass> passes = passes_;
    for (const NamedPass& p : passes) p.pass();
    inLayout_ = false;
}

}  // namespace engine
