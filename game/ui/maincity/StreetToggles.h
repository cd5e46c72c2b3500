#pragma once
// PLACEHOLDER until the street toggles land: reports the street it is set to. Deleted at
// the merge.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StreetToggles : public engine::Component {
    ENGINE_COMPONENT(StreetToggles, engine::Component)
public:
    engine::Ref<engine::GameObject> Mask;
    int32_t SelectedStreetId = 0;
    bool Enabled = true;

    void Init(int32_t streetId, std::function<void(int32_t)> action, bool allowSelectUnlock) {
        _toggleAction = std::move(action);
        EnableStreetToggles(true);
        if (streetId == SelectedStreetId) return;
        SelectedStreetId = streetId;
        if (_toggleAction) _toggleAction(streetId);
    }
    void EnableStreetToggles(bool b) {
        Enabled = b;
        if (Mask) Mask->SetActive(!b);
    }

private:
    std::function<void(int32_t)> _toggleAction;
};
