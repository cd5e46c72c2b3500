#pragma once
// The in-memory form of an object tree: what every template and scene file is
// read into, what builders fill in code, and what a live object is captured as
// for cloning. Instantiate (engine/core/Instantiate.h) turns it into objects.
//
// A component's values are a detached instance of its class (`values`): never
// part of the world, never given hooks; its serialised fields (public or
// content-marked, not static) are copied onto each new instance through the
// field descriptions. Without values, a new instance keeps its defaults.
//
// References: a Ref<T> field in `values` that names a node of the same
// description (ObjectDesc::id or ComponentDesc::id, usually ObjectId::Local(n))
// is pointed at that node's new counterpart; any other reference is kept as is.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct ComponentDesc {
    const TypeInfo* type = nullptr;           // a registered component class
    std::shared_ptr<const Component> values;  // null: defaults
    ObjectId id;                              // how references inside the tree name it
    bool enabled = true;

    // A detached instance of T to fill with values.
    template <class T>
    static ComponentDesc Of(std::shared_ptr<T> values = {}, ObjectId id = {}) {
        return {&T::StaticType(), std::move(values), id, true};
    }
};

struct ObjectDesc {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool isStatic = false;
    ObjectId id;           // how references inside the tree name this object
    ObjectId transformId;  // ... and its transform

    // The transform: its class (null: Transform; a rect transform for UI), its
    // extra serialised fields, and the local placement, which always applies.
    const TypeInfo* transformType = nullptr;
    std::shared_ptr<const Component> transformValues;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::Identity;
    Vector3 localScale = Vector3::One;

    std::vector<ComponentDesc> components;  // in order, the transform excluded
    std::vector<ObjectDesc> children;       // in sibling order
};

// A detached instance of a component class for ComponentDesc::values; null
// (logged) when the class is not a creatable component.
std::shared_ptr<Component> MakeDetachedComponent(const TypeInfo& type);

}  // namespace engine
