/*
 * Implements the parts of Component that need the full GameObject, Transform and World types. The
 * accessors forward to the owning object and fall back to null, an empty string or false while the
 * component has none. SetEnabled passes a change to the current World if the component is attached
 * and not destroyed, and otherwise only stores the flag.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER(Component) { r.Abstract(); }

const char* HookName(Hook h) {
    // Indexed by the Hook value, so the order must follow the enum. The assert below catches a
    // missing name but not two swapped ones.
    static const char* names[] = {"OnCreate",
                                  "OnEnable",
                                  "OnStart",
                                  "OnUpdate",
                                  "OnLateUpdate",
                                  "OnFixedStep",
                                  "OnDisable",
                                  "OnDestroyed",
                                  "OnAppPause",
                                  "OnAppFocus",
                                  "OnAppQuit",
                                  "OnTriggerEnter",
                                  "OnTriggerExit",
                                  "OnContactEnter",
                                  "OnRootMotion",
                                  "OnIK",
                                  "OnRenderImage",
                                  "OnImmediateGui",
                                  "OnParentChanged",
                                  "OnCanvasHierarchyChanged",
                                  "OnCanvasGroupChanged",
                                  "OnRectDimensionsChanged"};
    static_assert(std::size(names) == static_cast<size_t>(Hook::Count));
    auto i = static_cast<size_t>(h);
    return i < std::size(names) ? names[i] : "?";
}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->Name() : empty;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    World* w = World::Current();
    if (!w || !gameObject_ || IsDestroyed()) {
        enabled_ = enabled;  // a detached value instance: just the flag
        return;
    }
    // enabled_ is not written here, so the World receives the request with the old flag still in
    // place.
    w->SetEnabled(this, enabled);
}

}  // namespace engine
