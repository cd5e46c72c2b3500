#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SiblingOrder.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiModule::UiModule() {
    engine_ = Engine::Current();
    if (engine_) hook_ = engine_->AddHook(Phase::Layout, 0, [this] { Layout(); });
    // A canvas draws its graphics in hierarchy order: a sibling move re-sorts the canvases
    // above it. Joining, leaving and re-parenting graphics mark their canvas themselves.
    SetSiblingOrderListener([](Transform& moved) {
        for (Transform* t = &moved; t; t = t->Parent())
            if (auto* c = t->GetGameObject() ? t->GetGameObject()->GetComponent<Canvas>() : nullptr)
                c->MarkOrderDirty();
    });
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
    // Copies: a scaler or pass may enable or disable canvases, or add a pass.
    canvasesNow_ = canvases_;
    rootsNow_.clear();
    for (Canvas* c : canvasesNow_)
        if (c->IsRootCanvas()) rootsNow_.emplace_back(c);
    for (const Ref<Canvas>& r : rootsNow_)
        if (Canvas* c = r.Get())
            if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) scaler->Apply();
    for (const Ref<Canvas>& r : rootsNow_)
        if (Canvas* c = r.Get()) c->DriveRect();
    passesNow_ = passes_;
    for (const NamedPass& p : passesNow_) p.pass();
    inLayout_ = false;
}

}  // namespace engine
