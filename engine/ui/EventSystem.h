#pragma once
// The UI event system: finds what lies under each pointer (touches and the
// mouse from engine/input) through the raycasters, and sends pointer events to
// the components that handle them.
//
//   root->GetGameObject()->AddComponent<engine::EventSystem>();   // once per scene
//   canvasGo->AddComponent<engine::GraphicRaycaster>();           // per canvas
//
//   class Tapper : public engine::Component, public engine::PointerClickHandler {
//       ENGINE_COMPONENT(Tapper, engine::Component)
//   public:
//       void OnPointerClick(engine::PointerEventData& e) override { ... }
//   };
//
// Each frame, in Phase::Input after the input snapshot, the current event system
// raycasts every pointer into one reused list, topmost first: hits of different
// raycasters by their cameras' depth and their priorities (an overlay canvas's
// sorting order), then by sorting layer, canvas sorting order, depth (draw
// index) and distance; ties keep the order the raycasters reported them in. Down, click, drag and scroll go to the
// nearest handler at or above the topmost hit; enter and exit go to every object
// between the old and the new hit below their common parent. A click needs the
// press and the release on the same handler; a drag taken by another object
// (a scroll view under a button) sends the press its up and cancels the click.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;
class Camera;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    Vector2 screenPosition;
    int32_t index = 0;  // how many hits were in the list before this one
    int32_t depth = 0;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;

    GameObject* GetGameObject() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.Get() != nullptr && module.Get() != nullptr; }
};

enum class InputButton : uint8_t { Left, Right, Middle };

class PointerEventData {
public:
    int32_t pointerId = -1;  // finger id; the mouse buttons are -1, -2, -3
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;  // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int32_t clickCount = 0;
    float clickTime = 0;  // real time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;  // a handler took it (Use())

    Ref<GameObject> pointerEnter;     // the object the pointer is over (its hit)
    Ref<GameObject> pointerPress;     // the handler that took the down (or would take a click)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // entered and not yet exited, deepest first

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
    // The cameras of the press's and of the current hit's raycaster (null for overlays).
    Camera* PressEventCamera() const;
    Camera* EnterEventCamera() const;
};

// ---- Handlers: components implement the ones they need ----
#define ENGINE_UI_HANDLER(Name, Method)                       \
    class Name {                                              \
    public:                                                   \
        virtual ~Name() = default;                            \
        virtual void Method(PointerEventData& eventData) = 0; \
    };
ENGINE_UI_HANDLER(PointerEnterHandler, OnPointerEnter)
ENGINE_UI_HANDLER(PointerExitHandler, OnPointerExit)
ENGINE_UI_HANDLER(PointerDownHandler, OnPointerDown)
ENGINE_UI_HANDLER(PointerUpHandler, OnPointerUp)
ENGINE_UI_HANDLER(PointerClickHandler, OnPointerClick)
ENGINE_UI_HANDLER(InitializePotentialDragHandler, OnInitializePotentialDrag)
ENGINE_UI_HANDLER(BeginDragHandler, OnBeginDrag)
ENGINE_UI_HANDLER(DragHandler, OnDrag)
ENGINE_UI_HANDLER(EndDragHandler, OnEndDrag)
ENGINE_UI_HANDLER(DropHandler, OnDrop)
ENGINE_UI_HANDLER(ScrollHandler, OnScroll)
ENGINE_UI_HANDLER(SelectHandler, OnSelect)
ENGINE_UI_HANDLER(DeselectHandler, OnDeselect)
#undef ENGINE_UI_HANDLER

// Sends one event to the components of an object that handle it.
class ExecuteEvents {
public:
    // Calls `method` on every active, enabled component of `target` that is an H.
    // A handler that throws is logged and the others still run. True when one ran.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&));
    // The nearest object at or above `root` with an active, enabled H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root);
    // Execute on GetEventHandler<H>(root); returns the object that handled it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (H::*method)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, data, method);
        return handler;
    }
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (Component* c : go->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
        return false;
    }

private:
    static void LogHandlerFailure(const Component& c, const char* what);
};

// ---- Raycasters ----

// Something that reports what lies under a pointer (a canvas's graphics). While
// enabled it takes part in every event system's raycasts.
class BaseRaycaster : public Component {
    ENGINE_COMPONENT(BaseRaycaster, Component)
public:
    // Appends the hits under the pointer to `results`, each with `index` set to
    // the list's size before it.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera that turns screen points into its space; null for overlays.
    virtual Camera* EventCamera() const = 0;
    // Orders raycasters of different modules before their hits are compared.
    virtual int32_t SortOrderPriority() const { return INT32_MIN; }
    virtual int32_t RenderOrderPriority() const { return INT32_MIN; }

    // Enabled raycasters, in order of enabling.
    static const std::vector<BaseRaycaster*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

// ---- The event system ----

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem, Component)
public:
    // Pixels a pointer must move from its press before a drag begins.
    int32_t pixelDragThreshold = 10;
    // Presses closer together than this (real seconds) on one handler count up clickCount.
    float multiClickTime = 0.3f;
    // Whether touches and the mouse are read each frame (tests may drive Process* themselves).
    bool readInput = true;

    // The event system that processes input: the first enabled one, unless made
    // current. Null when none is enabled.
    static EventSystem* Current();
    static void SetCurrent(EventSystem* system);

    // Raycasts every enabled raycaster into `results` (cleared first), topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // The topmost hit at a screen point, through the reused list; invalid when none.
    RaycastResult RaycastTop(Vector2 screenPosition);
    // The list of the last RaycastAll made by the input processing.
    const std::vector<RaycastResult>& LastResults() const { return results_; }
    // Orders hits as RaycastAll does (true when a lies above b).
    static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

    // Whether a pointer (a finger id, or -1 for the mouse) is over a UI object.
    bool IsPointerOverGameObject(int32_t pointerId = -1) const;
    // The pointer data of a pointer being tracked; null when it is not.
    PointerEventData* GetPointerData(int32_t pointerId) const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* go);

    // ---- Processing (the frame hook calls these from the engine's input) ----
    // One pointer this frame: where it is and whether it went down / up.
    void ProcessPointer(int32_t pointerId, Vector2 position, bool pressed, bool released,
                        InputButton button = InputButton::Left);
    // A scroll at a position (the wheel, or an injected one).
    void ProcessScroll(Vector2 position, Vector2 scrollDelta);
    // Reads this frame's touches and mouse (what the frame hook does).
    void ProcessInput();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PointerEventData> PointerData(int32_t pointerId);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

    // Shared: processing holds the pointer it works on, so a handler that turns the
    // system off (which forgets every pointer) cannot pull it away mid-event.
    std::map<int32_t, std::shared_ptr<PointerEventData>> pointers_;
    // What a lifted finger last pressed, so its next tap can count a double click.
    struct LastClick {
        Ref<GameObject> press;
        float time = 0;
        int32_t count = 0;
    };
    std::map<int32_t, LastClick> lastClicks_;
    std::vector<RaycastResult> results_;  // reused by every raycast
    Ref<GameObject> selected_;
    Vector2 lastMousePosition_;
    bool mouseUsed_ = false;  // the mouse is read once it has moved or been pressed
};

// ---- Template bodies ----

template <class H>
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!target) return false;
    // Refs: a handler may destroy or disable the others.
    std::vector<Ref<Component>> handlers;
    for (Component* c : target->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) handlers.emplace_back(c);
    bool ran = false;
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            (dynamic_cast<H*>(c)->*method)(data);
        } catch (const std::exception& ex) {
            LogHandlerFailure(*c, ex.what());
        } catch (...) {
            LogHandlerFailure(*c, "unknown exception");
        }
        ran = true;
    }
    return ran;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->GetTransform() : nullptr; t; t = t->Parent())
        if (CanHandle<H>(t->GetGameObject())) return t->GetGameObject();
    return nullptr;
}

}  // namespace engine
