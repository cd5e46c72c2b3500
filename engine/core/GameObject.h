#pragma once
// Scene objects: a name, a tag, a layer, an own active flag and an in-hierarchy
// active flag, a transform (always the first component) and components.
//
//   auto* go = engine::GameObject::Create("Hero");          // root of the active scene
//   auto* gun = go->AddComponent<Gun>();                    // OnCreate/OnEnable before return
//   go->SetActive(false);                                   // OnDisable, pre-order
//   engine::Object::Destroy(go);                            // at the end of the frame
//
// SetActive fires enable/disable on each component whose effective state changes,
// pre-order, synchronously. Parenting under an inactive object deactivates in the
// hierarchy without touching the own flag (pools park objects so).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
    ENGINE_TYPE(GameObject, Object)
public:
    // An empty object at the top of the active scene, with the components given in
    // order (each created and enabled as it is added). Null without an engine.
    static GameObject* Create(std::string_view name = "GameObject");
    static GameObject* Create(std::string_view name, std::initializer_list<const TypeInfo*> components);

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; others are logged and ignored
    bool IsStatic() const { return static_; }
    void SetStatic(bool s) { static_ = s; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Inside the destruction of its tree (the destruction hooks are running) or destroyed.
    bool IsDestroying() const { return destroying_ || IsDestroyed(); }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    // ---- Components ----
    // Runs OnCreate and OnEnable before returning when the object is active. Null
    // (logged) for an unknown or non-component class, an abstract one, or a second
    // transform. Adding a transform subclass (a rect transform) replaces the plain
    // transform, keeping its values, parent and children.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::string_view className);

    // All components, the transform first, in order of addition.
    const std::vector<Component*>& Components() const { return components_; }
    // First component that is-a type on this object.
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view className) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c->IsA(T::StaticType())) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Self first, then descendants in depth-first pre-order; inactive objects are
    // skipped (with their subtrees) unless includeInactive.
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    void GetComponentsInChildren(const TypeInfo& type, std::vector<Component*>& out,
                                 bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    Component* GetComponentInParent(const TypeInfo& type, bool includeInactive = false) const;
    void GetComponentsInParent(const TypeInfo& type, std::vector<Component*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Cast<T>(
            [&](std::vector<Component*>& v) { GetComponentsInChildren(T::StaticType(), v, includeInactive); });
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInParent(T::StaticType(), includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return Cast<T>([&](std::vector<Component*>& v) { GetComponentsInParent(T::StaticType(), v, includeInactive); });
    }

    // ---- Finds over the loaded scenes and the kept-across-scenes set ----
    // Without '/': the first active object of that name, scenes in load order, each
    // in depth-first pre-order. With '/': a path from a root ("RegionRoot/Spawn"), a
    // leading '/' allowed, every step active.
    static GameObject* Find(std::string_view nameOrPath);
    // First / all components that are-a type; objects inactive in the hierarchy
    // only when includeInactive. Order: scenes in load order, pre-order, component
    // order. Templates are never included.
    static Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false);
    static void FindObjectsOfType(const TypeInfo& type, std::vector<Component*>& out, bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        return static_cast<T*>(FindObjectOfType(T::StaticType(), includeInactive));
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        return Cast<T>([&](std::vector<Component*>& v) { FindObjectsOfType(T::StaticType(), v, includeInactive); });
    }

    ~GameObject() override;

private:
    friend class World;
    GameObject();  // objects come from Create / Instantiate
    friend class Transform;
    template <class T, class F>
    static std::vector<T*> Cast(F&& fill) {
        std::vector<Component*> v;
        fill(v);
        std::vector<T*> out;
        out.reserve(v.size());
        for (Component* c : v) out.push_back(static_cast<T*>(c));
        return out;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<Component*> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when it joins the world
    bool static_ = false;
    bool destroying_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
