/*
 * Keeps a row of box slots in step with the saved box list by polling its size each frame.
 * OnUpdate wires the empty places once, then calls ShowButtons whenever the count differs from the
 * last one seen; ShowButtons throws the slots away and clones the sample for each box. A slot's ID
 * is its box's index in the saved list. The static _active reference lets code without a row
 * pointer reach the row on screen.
 */
#include "game/ui/modes/UIPVPBoxBind.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/G.h"
#include "game/modes/PVPMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/modes/UIPVPBoxItemBind.h"

ENGINE_REGISTER_COMPONENT(UIPVPBoxBind) {
    r.Field("emptySlots", &UIPVPBoxBind::emptySlots);
    r.Field("boxGrid", &UIPVPBoxBind::boxGrid);
    r.Field("boxSample", &UIPVPBoxBind::boxSample);
}

void UIPVPBoxBind::OnCreate() {
    HOTFIX(UIPVPBoxBind, OnCreate);
    _active = this;
}

void UIPVPBoxBind::OnDestroyed() {
    HOTFIX(UIPVPBoxBind, OnDestroyed);
    // A newer row may have registered itself before this one is destroyed, so only the current
    // holder clears the reference.
    if (_active.Get() == this) _active = nullptr;
}

void UIPVPBoxBind::OnUpdate() {
    HOTFIX(UIPVPBoxBind, OnUpdate);
    if (!_built) {
        // The first build shows every place empty; the count check below fills them.
        _built = true;
        _active = this;
        if (UIPVPBoxItemBind* sample = boxSample.Get()) sample->ID = -1;
        for (const engine::Ref<XUI_Button>& slot : emptySlots)
            if (XUI_Button* b = slot.Get()) b->onClick.AddListener(this, &UIPVPBoxBind::OnClickEmptySlot);
        ShowButtons();
    }
    const int32_t count = static_cast<int32_t>(PVPMgr::PVPData().rewardBoxesList.size());
    // Only the size is compared. On the first update _boxNum is still 0, so an empty list needs no
    // second build.
    if (count != _boxNum) {
        _boxNum = count;
        ShowButtons();
    }
}

void UIPVPBoxBind::ShowButtons() {
    HOTFIX(UIPVPBoxBind, ShowButtons);
    DestroyBoxes();
    UIPVPBoxItemBind* sample = boxSample.Get();
    for (int32_t i = 0; sample && i < _boxNum; ++i) {
        engine::GameObject* copy = ResourcesDatabase::Instantiate(sample->GetGameObject());
        UIPVPBoxItemBind* slot = copy ? copy->GetComponent<UIPVPBoxItemBind>() : nullptr;
        if (!slot) continue;
        copy->SetActive(true);
        if (engine::Transform* grid = boxGrid.Get()) copy->GetTransform()->SetParent(grid, false);
        // The index has to be in place before Init, since the clone starts with the sample's ID of
        // -1.
        slot->ID = i;
        _boxBinds.emplace_back(slot);
        slot->Init();
    }
    // Boxes fill the places from the left: with 4 places and 2 boxes, places 0 and 1 are hidden
    // and 2 and 3 stay visible. With as many boxes as places, or more, none is visible.
    for (size_t j = 0; j < emptySlots.size(); ++j)
        if (XUI_Button* b = emptySlots[j].Get()) b->SetActiveByCanvasGroup(static_cast<int32_t>(j) >= _boxNum);
}

void UIPVPBoxBind::OnClickEmptySlot() {
    HOTFIX(UIPVPBoxBind, OnClickEmptySlot);
    UiPanelTips::Show(G::R("PK中获胜可以获得宝箱"));
}

void UIPVPBoxBind::DestroyBoxes() {
    HOTFIX(UIPVPBoxBind, DestroyBoxes);
    for (const engine::Ref<UIPVPBoxItemBind>& slot : _boxBinds)
        if (UIPVPBoxItemBind* s = slot.Get()) {
            // Out of the count at once, gone at the frame's end.
            s->ID = -1;
            engine::Object::Destroy(s->GetGameObject());
        }
    _boxBinds.clear();
}

UIPVPBoxItemBind* UIPVPBoxBind::GetLastSlot() const {
    HOTFIX(UIPVPBoxBind, GetLastSlot);
    // Searched from the back, passing over slots already destroyed, so the result can be an
    // earlier slot than the last entry.
    for (auto it = _boxBinds.rbegin(); it != _boxBinds.rend(); ++it)
        if (UIPVPBoxItemBind* slot = it->Get()) return slot;
    return nullptr;
}

bool UIPVPBoxBind::CanStartTimer(const UIPVPBoxItemBind* boxBind) const {
    HOTFIX(UIPVPBoxBind, CanStartTimer, boxBind);
    for (const engine::Ref<UIPVPBoxItemBind>& ref : _boxBinds) {
        const UIPVPBoxItemBind* slot = ref.Get();
        // The asking slot is left out, so a box that is itself unlocking does not block its own
        // countdown.
        if (slot && slot != boxBind && slot->ID >= 0 && slot->IsTiming()) return false;
    }
    return true;
}

bool UIPVPBoxBind::CanStartTimer(const UIPVPBoxBind* row, const UIPVPBoxItemBind* boxBind) {
    HOTFIX_STATIC(UIPVPBoxBind, CanStartTimer, row, boxBind);
    return !row || row->CanStartTimer(boxBind);
}

XUI_Image* UIPVPBoxBind::GetLastBox() {
    HOTFIX_STATIC(UIPVPBoxBind, GetLastBox);
    const UIPVPBoxBind* row = _active.Get();
    const UIPVPBoxItemBind* slot = row ? row->GetLastSlot() : nullptr;
    return slot ? slot->boxImage.Get() : nullptr;
}
