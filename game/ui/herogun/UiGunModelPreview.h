#pragma once
// The gun model a screen shows: it remembers the path last asked for, and a model that
// arrives for another path, or after the path was cleared, or after the screen is gone,
// is destroyed at once.
//
//   _model.Load(entry.Model, bind->ModelSlot.Get(), [](engine::GameObject* gun) { ... });
//   _model.Clear();

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class UiGunModelPreview {
public:
    using Arrived = std::function<void(engine::GameObject*)>;

    UiGunModelPreview() : _state(std::make_shared<State>()) {}
    ~UiGunModelPreview() { Clear(); }
    UiGunModelPreview(const UiGunModelPreview&) = delete;
    UiGunModelPreview& operator=(const UiGunModelPreview&) = delete;

    // Destroys the shown model, remembers path and asks for its model under parent;
    // onArrive runs for the model kept.
    void Load(const std::string& path, engine::Transform* parent, Arrived onArrive = nullptr);
    // Destroys the shown model and forgets the path.
    void Clear();

    const std::string& Url() const { return _state->url; }
    engine::GameObject* Model() const { return _state->model.Get(); }

private:
    struct State {
        std::string url;
        engine::Ref<engine::GameObject> model;
    };
    void DestroyModel();
    std::shared_ptr<State> _state;
};
