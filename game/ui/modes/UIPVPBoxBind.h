#pragma once
// The row of timed versus boxes on the Fight tab's versus panel: one slot per box of the
// save's live list and an empty place for each free one. The row rebuilds on the frame
// after the list's count changes (a win, an opened box).
//
//   UIPVPBoxBind* row = panel->GetComponent<UIPVPBoxBind>();   // from the panel template
//   if (row->CanStartTimer(slot)) ...                           // one box unlocks at a time
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIPVPBoxItemBind;
class XUI_Button;
class XUI_Image;

namespace engine {
class Transform;
}

class UIPVPBoxBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPBoxBind, engine::Component)
public:
    // One per place of the row; the length is the number of places.
    std::vector<engine::Ref<XUI_Button>> emptySlots;
    engine::Ref<engine::Transform> boxGrid;
    // The slot template: copies are activated and bound, the template itself never is.
    engine::Ref<UIPVPBoxItemBind> boxSample;

    // Destroys the slots, makes one per box and shows the free places.
    void ShowButtons();
    void DestroyBoxes();
    // The last slot of the row, or null when the row is empty.
    UIPVPBoxItemBind* GetLastSlot() const;
    // True when no slot of the row but the given one is unlocking.
    bool CanStartTimer(const UIPVPBoxItemBind* boxBind) const;
    // The same for a row that may be missing (no Fight tab: nothing else unlocks).
    static bool CanStartTimer(const UIPVPBoxBind* row, const UIPVPBoxItemBind* boxBind);
    // The picture of the last slot of the row on screen, or null: where the versus home
    // animation lands a newly won box.
    static XUI_Image* GetLastBox();
    // The row on screen (the one made last), or null.
    static UIPVPBoxBind* Active() { return _active.Get(); }

    int32_t BoxNum() const { return _boxNum; }
    const std::vector<engine::Ref<UIPVPBoxItemBind>>& BoxBinds() const { return _boxBinds; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnClickEmptySlot();

    int32_t _boxNum = 0;
    std::vector<engine::Ref<UIPVPBoxItemBind>> _boxBinds;
    bool _built = false;
    static inline engine::Ref<UIPVPBoxBind> _active;
};
