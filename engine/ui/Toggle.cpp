/*
 * Keeps a toggle's on/off state consistent with the other toggles of its group. Taps and setters
 * end in Toggle::Set, which changes the state first and then lets an active group switch the
 * others off through NotifyToggleOn, which calls Set again on those. The group sees only
 * registered toggles, and toggles register while enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle) {
    r.Field("isOn", &Toggle::isOn_);
    r.Field("graphic", &Toggle::graphic);
    r.Field("group", &Toggle::group_);
}

ENGINE_REGISTER_COMPONENT(ToggleGroup) { r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

// ---- Toggle ----

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        // Registration comes before the notification: a peer being switched off asks AnyTogglesOn,
        // and must find this toggle there or it would turn itself back on.
        g->RegisterToggle(this);
        if (isOn_ && g->IsActiveAndEnabled()) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (!group || !IsActiveAndEnabled()) return;
    group->RegisterToggle(this);
    if (isOn_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    // isOn_ is already updated here. With A on and B switched on, A's own Set(false) finds B on
    // and is accepted; with A alone, switching it off finds none on, so A goes back on.
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching the last one off is refused unless the group allows it.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (const Ref<Toggle>& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return t.Get() == toggle || t.Get() == nullptr; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    const std::vector<Ref<Toggle>> toggles = toggles_;  // listeners may change the group
    for (const Ref<Toggle>& r : toggles) {
        Toggle* t = r.Get();
        if (!t || t == toggle) continue;
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Lifted for the loop, otherwise the last toggle on would refuse to go off in Set.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& r : toggles)
        if (Toggle* t = r.Get()) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    Toggle* first = nullptr;
    // Finds the earliest registered toggle that still exists, skipping dead references.
    for (const Ref<Toggle>& r : toggles_)
        if ((first = r.Get())) break;
    if (!first) return;
    if (Toggle* on = GetFirstActiveToggle()) NotifyToggleOn(on);  // more than one on: the first keeps it
    else first->SetIsOn(true);
}

}  // namespace engine
