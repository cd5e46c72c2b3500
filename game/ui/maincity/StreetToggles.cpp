/*
 * Builds the strip from the street table and turns toggle switches into street changes. Init
 * stores the action, rebuilds the copies and switches on the wanted street. A toggle that goes on
 * calls back into OnChange, which drops repeats, tells toggleChangeAction and then the action from
 * Init. The list of copies is shared by all lookups and is replaced as a whole by Refresh.
 */
#include "game/ui/maincity/StreetToggles.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Toggle.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/StreetToggle.h"

ENGINE_REGISTER_COMPONENT(StreetToggles) {
    r.Field("StreetToggle", &StreetToggles::StreetToggle);
    r.Field("groupRoot", &StreetToggles::groupRoot);
    r.Field("ToggleGroup", &StreetToggles::ToggleGroup);
    r.Field("Mask", &StreetToggles::Mask);
}

void StreetToggles::Init(int32_t streetId, Action action, bool allowSelectUnlock) {
    HOTFIX(StreetToggles, Init, streetId, action, allowSelectUnlock);
    _toggleAction = std::move(action);
    // The flag must be stored before Refresh, which hands it to the new toggles, and the click
    // comes last because it needs a toggle to find.
    SetAllowSelectUnlock(allowSelectUnlock);
    EnableStreetToggles(true);
    Refresh();
    ClickToggleByStreet(streetId);
}

void StreetToggles::Refresh() {
    HOTFIX(StreetToggles, Refresh);
    DestroyList();
    ::StreetToggle* sample = StreetToggle.Get();
    if (!sample) {
        engine::Log::Error("StreetToggles: no toggle template");
        return;
    }
    // The template stays hidden; the copies are shown.
    if (sample->GetGameObject()->ActiveSelf()) sample->GetGameObject()->SetActive(false);
    // The callback is kept by the toggle, so it holds a Ref that can turn null and not a bare
    // this: a late call then does nothing if the strip is gone.
    engine::Ref<StreetToggles> self = this;
    for (const StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) {
        if (!row) continue;
        ::StreetToggle* toggle = XUI_Utility::CopyCell(sample, groupRoot.Get());
        if (!toggle) {
            engine::Log::Error("StreetToggles: the toggle template could not be copied");
            continue;
        }
        if (XUI_Toggle* t = toggle->Toggle.Get()) {
            // Switched off silently before it joins the group, so that building the strip does not
            // play the sound or report a street.
            t->SetIsOnWithoutNotify(false);
            t->SetGroup(ToggleGroup.Get());
        }
        toggle->Refresh(
            row->streetId,
            [self](int32_t id) {
                if (StreetToggles* strip = self.Get()) strip->OnChange(id);
            },
            _allowSelectUnlock);
        _streetToggles.emplace_back(toggle);
    }
}

void StreetToggles::SetAllowSelectUnlock(bool allow) {
    HOTFIX(StreetToggles, SetAllowSelectUnlock, allow);
    _allowSelectUnlock = allow;
    for (const auto& toggle : _streetToggles)
        if (toggle && toggle->Toggle) toggle->Toggle->SetInteractable(allow);
}

void StreetToggles::EnableStreetToggles(bool enable) {
    HOTFIX(StreetToggles, EnableStreetToggles, enable);
    if (engine::GameObject* mask = Mask.Get()) mask->SetActive(!enable);
}

void StreetToggles::ClickToggleByStreet(int32_t streetId) {
    HOTFIX(StreetToggles, ClickToggleByStreet, streetId);
    // A street without a toggle is ignored, and the selection stays as it was.
    if (::StreetToggle* toggle = GetToggleByStreetId(streetId))
        if (XUI_Toggle* t = toggle->Toggle.Get()) t->SetOn();
}

void StreetToggles::OnChange(int32_t streetId) {
    HOTFIX(StreetToggles, OnChange, streetId);
    // Refresh leaves SelectedStreetId alone, so switching the same street on again after a rebuild
    // reports nothing.
    if (streetId == SelectedStreetId) return;
    // Runs while SelectedStreetId still names the old street, which is how the old toggle is
    // found. Either pointer can be null, for example the old one at the first change, when the id
    // is still 0. The action from Init runs after the update and sees the new id.
    if (toggleChangeAction) toggleChangeAction(GetToggleByStreetId(SelectedStreetId), GetToggleByStreetId(streetId));
    SelectedStreetId = streetId;
    if (_toggleAction) _toggleAction(streetId);
}

void StreetToggles::SetToggleNewIcon(int32_t streetId, bool show) {
    HOTFIX(StreetToggles, SetToggleNewIcon, streetId, show);
    for (const auto& toggle : _streetToggles)
        if (toggle && toggle->StreetId == streetId) toggle->SetNewIcon(show);
}

::StreetToggle* StreetToggles::GetToggleByStreetId(int32_t streetId) const {
    HOTFIX(StreetToggles, GetToggleByStreetId, streetId);
    for (const auto& toggle : _streetToggles)
        if (toggle && toggle->StreetId == streetId) return toggle.Get();
    return nullptr;
}

void StreetToggles::DestroyList() {
    HOTFIX(StreetToggles, DestroyList);
    for (const auto& toggle : _streetToggles) {
        if (!toggle) continue;
        // Out of the group at once: the object goes only at the end of the frame.
        if (XUI_Toggle* t = toggle->Toggle.Get()) t->SetGroup(nullptr);
        engine::Object::Destroy(toggle->GetGameObject());
    }
    // Emptied at once, so lookups cannot return a toggle that is only waiting to be destroyed.
    _streetToggles.clear();
}
