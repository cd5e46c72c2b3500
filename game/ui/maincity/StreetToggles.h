#pragma once
// The street strip: one toggle per street of the street table, one on at a time. Used by
// the street mission list and the hero screen to switch street.
//
//   toggles->Init(streetId, [this](int32_t id) { ShowStreet(id); }, false);
//   toggles->EnableStreetToggles(false);   // covered until the entry animation ends

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class StreetToggle;
namespace engine {
class ToggleGroup;
}

class StreetToggles : public engine::Component {
    ENGINE_COMPONENT(StreetToggles, engine::Component)
public:
    using Action = std::function<void(int32_t)>;
    using ChangeAction = std::function<void(StreetToggle*, StreetToggle*)>;

    engine::Ref<::StreetToggle> StreetToggle;
    engine::Ref<engine::Transform> groupRoot;
    engine::Ref<engine::ToggleGroup> ToggleGroup;
    engine::Ref<engine::GameObject> Mask;
    // Old and new toggle at each change of street.
    ChangeAction toggleChangeAction;
    int32_t SelectedStreetId = 0;

    void Init(int32_t streetId, Action action, bool allowSelectUnlock);
    void Refresh();
    void SetAllowSelectUnlock(bool allow);
    void EnableStreetToggles(bool enable);
    void ClickToggleByStreet(int32_t streetId);
    void OnChange(int32_t streetId);
    void SetToggleNewIcon(int32_t streetId, bool show);
    const std::vector<engine::Ref<::StreetToggle>>& GetToggles() const { return _streetToggles; }
    ::StreetToggle* GetToggleByStreetId(int32_t streetId) const;
    void DestroyList();

private:
    Action _toggleAction;
    bool _allowSelectUnlock = false;
    std::vector<engine::Ref<::StreetToggle>> _streetToggles;
};
