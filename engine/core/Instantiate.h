#pragma once
// Creating object trees from descriptions and cloning live ones, by one routine:
// a live object is captured as a description that borrows its components as
// values, then instantiated like a template.
//
//   GameObject* a = engine::Instantiate(templateDesc);                  // active scene root
//   GameObject* b = engine::Instantiate(*enemy, parent, false);          // clone, local values kept
//   Gun* g = engine::Instantiate(*gunPrototype);                          // clone the object, get its Gun
//
// Serialised fields are copied through the field descriptions; references to
// objects inside the copied tree are pointed at the copies, others are kept.
// Hooks run inside the call: per object in pre-order, each component gets
// OnCreate then OnEnable, after the whole tree and its references are in place
// (objects inactive in the hierarchy wait for their first activation).

#include "engine/core/GameObject.h"
#include "engine/core/ObjectDesc.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct InstantiateOptions {
    Transform* parent = nullptr;  // null: a root of the active scene
    // With a parent: keep the source's world placement (true) or use its local
    // values under the new parent (false). A description's placement is its local one.
    bool keepWorld = false;
    const Vector3* position = nullptr;     // world position of the new root
    const Quaternion* rotation = nullptr;  // world rotation of the new root
};

// Null (logged) without an engine or for a destroyed source or parent. A
// component class that cannot be created is logged and skipped.
GameObject* Instantiate(const ObjectDesc& desc, const InstantiateOptions& options = {});
GameObject* Instantiate(const GameObject& original, const InstantiateOptions& options = {});

inline GameObject* Instantiate(const ObjectDesc& desc, Transform* parent, bool keepWorld = false) {
    return Instantiate(desc, InstantiateOptions{parent, keepWorld});
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepWorld = false) {
    return Instantiate(original, InstantiateOptions{parent, keepWorld});
}
inline GameObject* Instantiate(const ObjectDesc& desc, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return Instantiate(desc, InstantiateOptions{parent, false, &position, &rotation});
}
inline GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return Instantiate(original, InstantiateOptions{parent, false, &position, &rotation});
}
// Clones the component's object; returns the clone's counterpart of it.
Component* InstantiateComponent(const Component& component, const InstantiateOptions& options = {});
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component, const InstantiateOptions& options = {}) {
    return static_cast<T*>(InstantiateComponent(component, options));
}

// A live object as a description: its components borrowed as values, ids set to
// the live handles so inner references remap. Valid while the object lives.
ObjectDesc Capture(const GameObject& object);

}  // namespace engine
