#pragma once
// A toggle: a tap flips it; in a toggle group, switching one on switches the
// others off, and (unless the group allows switching off) the last one on stays on.
//
//   auto* t = go->AddComponent<engine::Toggle>();
//   t->SetGroup(tabs);                                  // a ToggleGroup
//   t->onValueChanged.AddListener([](bool on) { ... });
//   t->SetIsOn(true);                                   // listeners run when it changed
//   tabs->SetAllTogglesOff();  t->SetIsOn(true);        // select exactly this one

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    // The check mark (templates set it); a skin shows it while the toggle is on.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Sets the state; the listeners run when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins a group (null leaves it). A toggle that is on switches the group's others off.
    void SetGroup(ToggleGroup* group);

    // A tap when active, enabled and interactable: flips the state.
    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup, Component)
public:
    // Whether every toggle of the group may be off.
    bool allowSwitchOff = false;

    // Switches every other toggle of the group off (their listeners run when notify).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    // The toggles that are on, in order of registration.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

    // Without allowSwitchOff, one toggle is kept on (the first registered when none is).
    void EnsureValidState();

    void OnEnable() override { EnsureValidState(); }
    void OnStart() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
