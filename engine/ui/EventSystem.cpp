/*
 * Turns touches, the mouse and the wheel into pointer events, from an input hook owned by a
 * per-engine module. ProcessInput hands each pointer to ProcessPointer, which raycasts, keeps the
 * first valid hit, then handles press and release, hover and drag in that order on the pointer's
 * stored PointerEventData. Raycasters and event systems join the module's lists when enabled and
 * leave them when disabled; the system at the front is the current one. Handlers may turn the
 * system off in the middle of an event, so the processing steps check IsActiveAndEnabled again
 * before they go on.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BaseRaycaster) { r.Abstract(); }

ENGINE_REGISTER_COMPONENT(EventSystem) {
    r.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    r.Field("multiClickTime", &EventSystem::multiClickTime);
}

namespace {

// After the input snapshot, before the frame's components read input.
constexpr int InputPriority = 100;

// Per engine: the enabled raycasters and event systems, and the input hook.
class EventSystemState : public EngineModule {
public:
    EventSystemState() {
        engine_ = Engine::Current();
        if (engine_)
            hook_ = engine_->AddHook(Phase::Input, InputPriority, [] {
                // The current system is looked up on every run, so the hook follows SetCurrent and
                // does nothing while no system is enabled.
                EventSystem* es = EventSystem::Current();
                if (es && es->readInput) es->ProcessInput();
            });
    }
    ~EventSystemState() override {
        if (engine_ && hook_) engine_->RemoveHook(hook_);
    }
    static EventSystemState* Get() {
        Engine* e = Engine::Current();
        return e ? &e->Module<EventSystemState>() : nullptr;
    }

    std::vector<BaseRaycaster*> raycasters;
    std::vector<EventSystem*> systems;

private:
    Engine* engine_ = nullptr;
    Engine::HookId hook_ = 0;
};

template <class T>
void Erase(std::vector<T*>& v, T* x) {
    // Keeps the order of the remaining entries, which decides who becomes the current event system
    // when the front one leaves.
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// The deepest object that is the same as, or an ancestor of, both.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbs from a and tests each step against b's whole chain, so the first match is the
    // deepest. Two buttons under one panel give the panel; a panel and its own child also give the
    // panel. Objects in separate trees give null.
    for (Transform* t = a->GetTransform(); t; t = t->Parent())
        for (Transform* u = b->GetTransform(); u; u = u->Parent())
            if (t == u) return t->GetGameObject();
    return nullptr;
}

// Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
// and starts the drag, while (6, 7) gives 85 and does not.
bool ShouldStartDrag(Vector2 press, Vector2 current, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    return (press - current).SqrMagnitude() >= threshold * threshold;
}

}  // namespace

// ---- PointerEventData ----

Camera* PointerEventData::PressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.module.Get();
    return m ? m->EventCamera() : nullptr;
}

Camera* PointerEventData::EnterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast.module.Get();
    return m ? m->EventCamera() : nullptr;
}

void ExecuteEvents::LogHandlerFailure(const Component& c, const char* what) {
    Log::Errorf("UI event handler on {} ({}) failed: {}", c.Name(), c.GetType().Name(), what);
}

// ---- BaseRaycaster ----

const std::vector<BaseRaycaster*>& BaseRaycaster::All() {
    // All() returns a reference, so the empty list used when there is no engine has to outlive the
    // call.
    static const std::vector<BaseRaycaster*> none;
    EventSystemState* s = EventSystemState::Get();
    return s ? s->raycasters : none;
}

void BaseRaycaster::OnEnable() {
    if (EventSystemState* s = EventSystemState::Get()) s->raycasters.push_back(this);
}

void BaseRaycaster::OnDisable() {
    if (EventSystemState* s = EventSystemState::Get()) Erase(s->raycasters, this);
}

// ---- EventSystem ----

EventSystem* EventSystem::Current() {
    Engine* e = Engine::Current();
    EventSystemState* s = e ? e->FindModule<EventSystemState>() : nullptr;
    return s && !s->systems.empty() ? s->systems.front() : nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) {
    EventSystemState* s = EventSystemState::Get();
    if (!s || !system) return;
    auto it = std::find(s->systems.begin(), s->systems.end(), system);
    if (it == s->systems.end()) {
        Log::Warningf("EventSystem::SetCurrent: {} is not enabled", system->Name());
        return;
    }
    // The others keep their order: with A, B, C enabled, SetCurrent(C) gives C, A, B, and
    // disabling C later makes A current again.
    s->systems.erase(it);
    s->systems.insert(s->systems.begin(), system);
}

void EventSystem::OnEnable() {
    if (EventSystemState* s = EventSystemState::Get()) s->systems.push_back(this);
}

void EventSystem::OnDisable() {
    // Pointers over or pressing something let go of it.
    std::vector<std::shared_ptr<PointerEventData>> held;
    // The records are copied out and the map emptied before any handler runs, so a handler that
    // asks for a pointer finds none tracked, and the loop does not depend on a map that handlers
    // could change.
    for (auto& [id, data] : pointers_) held.push_back(data);
    pointers_.clear();
    for (const auto& data : held) {
        if (data->pointerDrag.Get() && data->dragging)
            ExecuteEvents::Execute<EndDragHandler>(data->pointerDrag.Get(), *data, &EndDragHandler::OnEndDrag);
        data->dragging = false;
        data->pointerDrag = nullptr;
        data->pointerPress = nullptr;
        HandlePointerExitAndEnter(*data, nullptr);
    }
    lastClicks_.clear();
    // Leaving the list comes last, so Current() can still return this system while the end-drag
    // and exit handlers above run.
    if (EventSystemState* s = EventSystemState::Get()) Erase(s->systems, this);
}

// The camera and priority checks apply only between two different live raycasters; hits of the
// same one start at the sorting layer. The larger value wins until distance and index, where the
// smaller does. Two hits alike in layer and order with depths 7 and 3 put 7 first, whatever their
// distances.
bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    BaseRaycaster* ma = a.module.Get();
    BaseRaycaster* mb = b.module.Get();
    if (ma && mb && ma != mb) {
        Camera* ca = ma->EventCamera();
        Camera* cb = mb->EventCamera();
        // Camera depth decides only when both raycasters have a camera. An overlay has none, so
        // its hits are placed by the priorities that follow.
        if (ca && cb && ca != cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        if (ma->SortOrderPriority() != mb->SortOrderPriority())
            return ma->SortOrderPriority() > mb->SortOrderPriority();
        if (ma->RenderOrderPriority() != mb->RenderOrderPriority())
            return ma->RenderOrderPriority() > mb->RenderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // A copy: a raycaster may enable or disable others.
    const std::vector<BaseRaycaster*> raycasters = BaseRaycaster::All();
    // Checked at the moment of the call, so a raycaster that an earlier one has just disabled is
    // skipped.
    for (BaseRaycaster* r : raycasters)
        if (r->IsActiveAndEnabled()) r->Raycast(eventData, results);
    std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPosition) {
    // The query uses its own data, so no tracked pointer changes, but it overwrites results_ and
    // LastResults() then shows this query's hits.
    PointerEventData data;
    data.position = screenPosition;
    RaycastAll(data, results_);
    for (const RaycastResult& r : results_)
        if (r.IsValid()) return r;
    return {};
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter.Get() != nullptr;
}

PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

std::shared_ptr<PointerEventData> EventSystem::PointerData(int32_t pointerId) {
    auto& slot = pointers_[pointerId];
    if (!slot) {
        slot = std::make_shared<PointerEventData>();
        slot->pointerId = pointerId;
        // A finger's record is erased when it lifts, so a new touch with the same id gets its last
        // press, time and count back here. Without this a second tap would start again at a count
        // of 1.
        if (auto it = lastClicks_.find(pointerId); it != lastClicks_.end()) {
            slot->lastPress = it->second.press;
            slot->clickTime = it->second.time;
            slot->clickCount = it->second.count;
        }
    }
    return slot;
}

// Selecting the selected object again sends nothing, and null only clears the selection. The old
// object hears its deselect while it is still the current selection; the new one is already
// current when it hears its select.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) return;
    PointerEventData data;
    if (GameObject* old = selected_.Get())
        ExecuteEvents::Execute<DeselectHandler>(old, data, &DeselectHandler::OnDeselect);
    selected_ = go;
    if (go) ExecuteEvents::Execute<SelectHandler>(go, data, &SelectHandler::OnSelect);
}

// Moves the hover from data.pointerEnter to newEnter, where null means over nothing. Exits climb
// from the old object and enters climb from the new one, both stopping below the common ancestor.
// Going from button A to button B in one panel exits A and enters B, and the panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // Nothing hit, or nothing entered before: exit everything hovered.
    if (!newEnter || !data.pointerEnter.Get()) {
        // Loops over a copy because an exit handler that turns the system off comes back here
        // through OnDisable, which clears data.hovered.
        const std::vector<Ref<GameObject>> hovered = data.hovered;
        for (const Ref<GameObject>& h : hovered)
            ExecuteEvents::Execute<PointerExitHandler>(h.Get(), data, &PointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    GameObject* common = CommonRoot(data.pointerEnter.Get(), newEnter);
    if (GameObject* old = data.pointerEnter.Get()) {
        for (Transform* t = old->GetTransform(); t; t = t->Parent()) {
            GameObject* go = t->GetGameObject();
            // Without a common ancestor this never matches, and the climb reaches the root.
            if (go == common) break;
            ExecuteEvents::Execute<PointerExitHandler>(go, data, &PointerExitHandler::OnPointerExit);
            auto& h = data.hovered;
            h.erase(std::remove_if(h.begin(), h.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; }),
                    h.end());
        }
    }
    data.pointerEnter = newEnter;
    // The chain is gathered before any enter handler runs, so a handler that re-parents an object
    // does not change who is entered.
    std::vector<GameObject*> entering;
    for (Transform* t = newEnter->GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject() == common) break;
        entering.push_back(t->GetGameObject());
    }
    for (GameObject* go : entering) {
        ExecuteEvents::Execute<PointerEnterHandler>(go, data, &PointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(go);
    }
}

// Both flags may be set in one call, when a button goes down and up within a frame; the press then
// runs in full before the release. Over empty space the hit is null, the handler lookups find
// nobody and no event is sent to a press target.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* over = data.pointerCurrentRaycast.GetGameObject();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::Zero;
        data.dragging = false;
        data.useDragThreshold = true;
        data.used = false;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Keeps the selection only when the nearest select handler at or above the hit is the
        // selected object. A press on a child of the selected field can keep it; a press on empty
        // space clears it.
        if (selected_.Get() && selected_.Get() != ExecuteEvents::GetEventHandler<SelectHandler>(over))
            SetSelectedGameObject(nullptr);
        if (data.pointerEnter.Get() != over) HandlePointerExitAndEnter(data, over);

        GameObject* press = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(over, data,
                                                                                &PointerDownHandler::OnPointerDown);
        if (!IsActiveAndEnabled()) return;  // the handler turned the system off: it let go
        // With no down handler, the nearest click handler becomes the press target, so an object
        // that handles only clicks can still match at the release.
        if (!press) press = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
        const float now = Time::UnscaledTime();
        if (press && press == data.lastPress.Get()) {
            // The gap is measured from the previous press, in unscaled time. With multiClickTime
            // at 0.3, presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1.
            data.clickCount = now - data.clickTime < multiClickTime ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = press;
        data.rawPointerPress = over;
        data.lastPress = press;
        // This only names the candidate; dragging stays false until ProcessDrag sees enough
        // movement. The handler called next may clear useDragThreshold, and the drag then begins
        // with the first movement.
        data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(over);
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<InitializePotentialDragHandler>(
                drag, data, &InitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        // pointerPress is already null when a drag by another object took the pointer, so that
        // press does not get a second up.
        if (GameObject* press = data.pointerPress.Get())
            ExecuteEvents::Execute<PointerUpHandler>(press, data, &PointerUpHandler::OnPointerUp);
        if (!IsActiveAndEnabled()) return;
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
        GameObject* press = data.pointerPress.Get();
        // A drag by the pressed object itself leaves the click eligible, so releasing over it
        // sends a click and no drop.
        if (press && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<PointerClickHandler>(press, data, &PointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag.Get() && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<DropHandler>(over, data, &DropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // The end of the drag follows the drop, and pointerDrag is cleared only after both, so a
        // drop handler can still read which object was dragged.
        if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
            ExecuteEvents::Execute<EndDragHandler>(drag, data, &EndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    // A pointer that stays still sends no drag events. The frame of the press has a zero delta, so
    // a drag can begin on the next frame at the earliest.
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(pixelDragThreshold),
                                          data.useDragThreshold)) {
        // The begin handler runs while data.dragging is still false.
        ExecuteEvents::Execute<BeginDragHandler>(drag, data, &BeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag takes the pointer from the press: no click, and its up goes now.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<PointerUpHandler>(press, data, &PointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because a begin or up handler may have turned the system off, which clears
    // pointerDrag.
    if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute<DragHandler>(d, data, &DragHandler::OnDrag);
}

void EventSystem::ProcessPointer(int32_t pointerId, Vector2 position, bool pressed, bool released, InputButton button) {
    const std::shared_ptr<PointerEventData> held = PointerData(pointerId);
    PointerEventData& data = *held;
    data.button = button;
    // A press reports no movement, since a new finger has no earlier position to measure from.
    data.delta = pressed ? Vector2::Zero : position - data.position;
    data.position = position;
    data.scrollDelta = Vector2::Zero;
    RaycastAll(data, results_);
    // Cleared first, so that a frame without a valid hit does not keep the last frame's object.
    data.pointerCurrentRaycast = RaycastResult{};
    for (const RaycastResult& r : results_)
        if (r.IsValid()) {
            data.pointerCurrentRaycast = r;
            break;
        }
    ProcessPress(data, pressed, released);
    if (!IsActiveAndEnabled()) return;
    if (released) {
        // A lifted finger leaves what it was over; the mouse stays where it is.
        if (pointerId >= 0) {
            HandlePointerExitAndEnter(data, nullptr);
            // Saved before the erase, for PointerData to restore at the next touch with this id.
            // The local held keeps data alive past the erase.
            lastClicks_[pointerId] = {data.lastPress, data.clickTime, data.clickCount};
            pointers_.erase(pointerId);
        } else {
            HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.GetGameObject());
        }
        // Leaves before ProcessDrag: movement in the frame of the release sends no further drag
        // event.
        return;
    }
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.GetGameObject());
    ProcessDrag(data);
}

void EventSystem::ProcessScroll(Vector2 position, Vector2 scrollDelta) {
    // Separate data keeps a scroll from disturbing the hover, press or drag of the tracked
    // pointers.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = scrollDelta;
    RaycastAll(data, results_);
    for (const RaycastResult& r : results_)
        if (r.IsValid()) {
            data.pointerCurrentRaycast = r;
            break;
        }
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(data.pointerCurrentRaycast.GetGameObject(), data,
                                                   &ScrollHandler::OnScroll);
}

void EventSystem::ProcessInput() {
    // Typing goes to the selected field while it has the focus, before this frame's taps
    // (which may end its editing).
    GameObject* selected = CurrentSelectedGameObject();
    if (InputField* field = selected ? selected->GetComponent<InputField>() : nullptr; field && field->IsFocused()) {
        field->SetComposition(Input::CompositionString());
        field->Type(Input::InputString());
    }
    const std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, pressed, released);
        if (!IsActiveAndEnabled()) return;  // a handler turned the system off
    }
    // The wheel scrolls what lies under the mouse, whether or not a finger is down.
    const Vector2 scroll = Input::MouseScrollDelta();
    if (scroll != Vector2::Zero) {
        const Vector3 at = Input::MousePosition();
        ProcessScroll({at.x, at.y}, scroll);
        if (!IsActiveAndEnabled()) return;
    }
    // A frame with touches does not process the mouse pointer at all, and lastMousePosition_ stays
    // as it was.
    if (!touches.empty()) return;
    // The mouse, once it has been used (so a still mouse does not hover the corner).
    const Vector3 m = Input::MousePosition();
    const Vector2 mouse(m.x, m.y);
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    // Once set, the flag stays set.
    if (!mouseUsed_ && (down || up || mouse != lastMousePosition_)) mouseUsed_ = true;
    lastMousePosition_ = mouse;
    // Runs even when the mouse is still, so objects that move under it get their enter and exit.
    if (mouseUsed_) ProcessPointer(-1, mouse, down, up);
}

}  // namespace engine
