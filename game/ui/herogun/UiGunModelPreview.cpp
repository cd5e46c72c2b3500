/*
 * Ties an asynchronous model load to the path wanted at the moment it arrives. The path and the
 * model sit in a shared State, which the load's callback checks before it keeps anything.
 */
#include "game/ui/herogun/UiGunModelPreview.h"

#include <utility>

#include "engine/script/Hotfix.h"
#include "game/ui/framework/UIModelUtil.h"

void UiGunModelPreview::Load(const std::string& path, engine::Transform* parent, Arrived onArrive) {
    HOTFIX(UiGunModelPreview, Load, path, parent, onArrive);
    DestroyModel();
    // Set before the request, because the callback compares its own path with this one.
    _state->url = path;
    // A weak pointer lets the State die with the preview while a load is still pending.
    std::weak_ptr<State> weak = _state;
    UIModelUtil::CreateGunModel(path, parent,
                                [weak, onArrive = std::move(onArrive)](engine::GameObject* gun, const std::string& p) {
                                    std::shared_ptr<State> state = weak.lock();
                                    // After Load("A") and then Load("B"), the arrival of A finds
                                    // "B" here and is destroyed.
                                    if (!state || state->url.empty() || state->url != p) {
                                        if (gun) engine::Object::Destroy(gun);
                                        return;
                                    }
                                    state->model = gun;
                                    if (onArrive) onArrive(gun);
                                });
}

void UiGunModelPreview::Clear() {
    HOTFIX(UiGunModelPreview, Clear);
    DestroyModel();
    _state->url.clear();
}

void UiGunModelPreview::DestroyModel() {
    HOTFIX(UiGunModelPreview, DestroyModel);
    if (engine::GameObject* model = _state->model.Get()) engine::Object::Destroy(model);
    _state->model = engine::Ref<engine::GameObject>();
}
