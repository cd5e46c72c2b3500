#pragma once
// Components: behaviour attached to a scene object, called by the engine through
// the hooks below. Declare a component with one macro in its class body and
// register it (fields and all) in its .cpp file:
//
//   class Spinner : public engine::Component {
//       ENGINE_COMPONENT(Spinner, engine::Component)
//   public:
//       float speed = 90.0f;
//       void OnUpdate() override { GetTransform()->Rotate({0, speed * engine::Time::DeltaTime(), 0}); }
//   };
//   ENGINE_REGISTER_COMPONENT(Spinner) { r.Field("speed", &Spinner::speed); }  // Spinner.cpp
//
// The loop calls only the hooks a class overrides (found at compile time), so
// an empty hook costs nothing.
//
// Hook order:
//   - OnCreate runs once, when the component first finds its object active in the
//     hierarchy (at once for AddComponent and Instantiate on an active object);
//   - OnEnable / OnDisable run whenever "enabled and active in the hierarchy" changes;
//   - OnStart runs once, before the component's first frame hook;
//   - OnDestroyed runs only where OnCreate ran.
// Within one phase, components run by class priority (HookPriority, lower first),
// then in order of first enable. A component enabled during a phase joins that
// phase from the next frame; one disabled or destroyed during it is skipped at once.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
// Argument types owned by the modules that raise those hooks.
class Collider;       // physics
struct ContactInfo;   // physics
class RenderTexture;  // render

enum class Hook : uint8_t {
    Create,
    Enable,
    Start,
    Update,
    LateUpdate,
    FixedStep,
    Disable,
    Destroyed,
    AppPause,
    AppFocus,
    AppQuit,
    TriggerEnter,
    TriggerExit,
    ContactEnter,
    RootMotion,
    IK,
    RenderImage,
    ImmediateGui,
    ParentChanged,
    CanvasHierarchyChanged,
    CanvasGroupChanged,
    RectDimensionsChanged,
    Count
};
using HookMask = uint32_t;
constexpr HookMask HookBit(Hook h) { return HookMask{1} << static_cast<unsigned>(h); }
const char* HookName(Hook h);

class Component : public Object {
    ENGINE_TYPE(Component, Object)
public:
    // Class priority within a phase (lower runs first). A class shadows it:
    //   static constexpr int HookPriority = -100;
    static constexpr int HookPriority = 0;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    // The object's name.
    const std::string& Name() const;

    // The own flag; hooks need it and an object active in the hierarchy.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return live_; }
    bool HasHook(Hook h) const { return (hooks_ & HookBit(h)) != 0; }
    HookMask Hooks() const { return hooks_; }

    // Shortcuts to the object's lookups (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // ---- Hooks ----
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}
    // Physics.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnContactEnter(const ContactInfo& contact) {}
    // Animator.
    virtual void OnRootMotion() {}
    virtual void OnIK(int layerIndex) {}
    // Rendering.
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) {}
    virtual void OnImmediateGui() {}
    // Hierarchy and UI.
    virtual void OnParentChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnRectDimensionsChanged() {}

    // Filled in by ENGINE_COMPONENT: the hooks the class overrides and its priority.
    struct HookInfo {
        HookMask mask = 0;
        int priority = 0;
    };
    virtual HookInfo DeclaredHooks() const { return {}; }

protected:
    Component() = default;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    HookMask hooks_ = 0;
    int32_t priority_ = 0;
    uint64_t enableOrder_ = 0;  // order of first enable; 0 before it
    bool enabled_ = true;
    bool created_ = false;  // OnCreate ran
    bool live_ = false;     // OnEnable ran and OnDisable did not since
    bool started_ = false;
    bool inStartList_ = false;
    bool dying_ = false;  // its destruction hooks are running
};

// The hooks a class overrides: a hook it does not override is still the base's
// member, so the member pointer's class tells.
template <class T>
constexpr Component::HookInfo DetectHooks() {
    HookMask m = 0;
#define ENGINE_DETECT_HOOK(name, bit) \
    if constexpr (!std::is_same_v<decltype(&T::name), decltype(&Component::name)>) m |= HookBit(Hook::bit);
    ENGINE_DETECT_HOOK(OnCreate, Create)
    ENGINE_DETECT_HOOK(OnEnable, Enable)
    ENGINE_DETECT_HOOK(OnStart, Start)
    ENGINE_DETECT_HOOK(OnUpdate, Update)
    ENGINE_DETECT_HOOK(OnLateUpdate, LateUpdate)
    ENGINE_DETECT_HOOK(OnFixedStep, FixedStep)
    ENGINE_DETECT_HOOK(OnDisable, Disable)
    ENGINE_DETECT_HOOK(OnDestroyed, Destroyed)
    ENGINE_DETECT_HOOK(OnAppPause, AppPause)
    ENGINE_DETECT_HOOK(OnAppFocus, AppFocus)
    ENGINE_DETECT_HOOK(OnAppQuit, AppQuit)
    ENGINE_DETECT_HOOK(OnTriggerEnter, TriggerEnter)
    ENGINE_DETECT_HOOK(OnTriggerExit, TriggerExit)
    ENGINE_DETECT_HOOK(OnContactEnter, ContactEnter)
    ENGINE_DETECT_HOOK(OnRootMotion, RootMotion)
    ENGINE_DETECT_HOOK(OnIK, IK)
    ENGINE_DETECT_HOOK(OnRenderImage, RenderImage)
    ENGINE_DETECT_HOOK(OnImmediateGui, ImmediateGui)
    ENGINE_DETECT_HOOK(OnParentChanged, ParentChanged)
    ENGINE_DETECT_HOOK(OnCanvasHierarchyChanged, CanvasHierarchyChanged)
    ENGINE_DETECT_HOOK(OnCanvasGroupChanged, CanvasGroupChanged)
    ENGINE_DETECT_HOOK(OnRectDimensionsChanged, RectDimensionsChanged)
#undef ENGINE_DETECT_HOOK
    return {m, T::HookPriority};
}

namespace detail {
template <class T>
bool RecordHooks() {
    TypeInfo& t = T::StaticType();
    t.isComponent = true;
    t.hookMask = DetectHooks<T>().mask;
    return true;
}
}  // namespace detail

}  // namespace engine

// In the class body of every component class; leaves the access public. Registers
// the class's type (ENGINE_TYPE) and the hooks it overrides.
#define ENGINE_COMPONENT(Class, Base) \
    ENGINE_TYPE(Class, Base)          \
    ::engine::Component::HookInfo DeclaredHooks() const override { return ::engine::DetectHooks<Class>(); }

// In the component's .cpp file instead of ENGINE_REGISTER(Class): also records the
// hooks in the registry at start-up (TypeInfo::hookMask, isComponent). With plain
// ENGINE_REGISTER the engine records them when the first instance is attached.
#define ENGINE_REGISTER_COMPONENT(Class)                                                                              \
    static const bool ENGINE_TYPE_PP_CAT(engineHooksRecorded_, __COUNTER__) = ::engine::detail::RecordHooks<Class>(); \
    ENGINE_REGISTER(Class)
