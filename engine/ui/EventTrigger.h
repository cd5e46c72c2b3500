#pragma once
// A component that turns the pointer events reaching its object into callbacks,
// one list per event type, chosen by type or by its name ("PointerClick").
//
//   auto* trigger = go->AddComponent<engine::EventTrigger>();
//   trigger->AddListener("PointerDown", [](engine::PointerEventData& e) { ... });
//
// Subclasses override the On* handlers and call the base to keep the callbacks.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/ui/EventSystem.h"

namespace engine {

enum class EventTriggerType : uint8_t {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    Select,
    Deselect,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag
};
ENGINE_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
            Select, Deselect, InitializePotentialDrag, BeginDrag, EndDrag)

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler {
    ENGINE_COMPONENT(EventTrigger, Component)
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::vector<Callback> callbacks;  // called in order of addition
    };

    // Appends to the entry of that type (made when missing).
    void AddListener(EventTriggerType type, Callback callback);
    // The same by the type's name; false (logged) for an unknown name.
    bool AddListener(std::string_view typeName, Callback callback);
    // Drops the callbacks of one type, or all.
    void RemoveAllListeners(EventTriggerType type);
    void RemoveAllListeners() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
    void OnSelect(PointerEventData& e) override { Fire(EventTriggerType::Select, e); }
    void OnDeselect(PointerEventData& e) override { Fire(EventTriggerType::Deselect, e); }

protected:
    // Runs the callbacks of that type; a throwing one is logged and the rest run.
    void Fire(EventTriggerType type, PointerEventData& e);

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
