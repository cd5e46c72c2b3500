/*
 * Gives game code its entry points for making objects, attaching components and searching the
 * object tree. Creation, component attachment and activation of live objects are handed to the
 * current World, so without one the creating calls log an error and return null, and the finders
 * come back empty. Searches below an object share one depth-first walk, and the scene-wide type
 * searches run it from the roots of each scene. Searches towards the root follow the Transform
 * parent links instead.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER(GameObject) { r.Abstract(); }

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject::Create: no engine is running");
        return nullptr;
    }
    return w->CreateObject(name, w->ActiveScene());
}

GameObject* GameObject::Create(std::string_view name, std::initializer_list<const TypeInfo*> components) {
    GameObject* go = Create(name);
    if (!go) return nullptr;
    // A null entry is logged and skipped, so the remaining types are still added.
    for (const TypeInfo* t : components) {
        if (!t) {
            Log::Errorf("GameObject::Create: null component type for {}", name);
            continue;
        }
        go->AddComponent(*t);
        // Adding a component may leave the object destroyed; the remaining types are then not
        // added.
        if (go->IsDestroyed()) break;
    }
    return go;
}

void GameObject::SetLayer(int layer) {
    // An out-of-range layer is rejected, not clamped: passing 32 logs an error and keeps the
    // previous layer.
    if (layer < 0 || layer > 31) {
        Log::Errorf("GameObject::SetLayer: layer {} of {} is outside 0..31", layer, name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // A live object goes through the World, which takes over the change. The flag is written
    // directly only when no World is running or the object is already destroyed.
    if (World* w = World::Current(); w && !IsDestroyed()) w->SetActive(this, active);
    else activeSelf_ = active;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject::AddComponent: no engine is running");
        return nullptr;
    }
    return w->AddComponent(this, type);
}

Component* GameObject::AddComponent(std::string_view className) {
    const TypeInfo* t = TypeRegistry::Find(className);
    if (!t) {
        Log::Errorf("GameObject::AddComponent: no class named {} (on {})", className, name_);
        return nullptr;
    }
    return AddComponent(*t);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    // IsA also matches derived classes, so asking for a base type returns the first component in
    // list order that fits it.
    for (Component* c : components_)
        if (c->IsA(type)) return c;
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view className) const {
    const TypeInfo* t = TypeRegistry::Find(className);
    // Unlike AddComponent by name, an unknown class is not logged here; it looks the same as a
    // component that is absent.
    return t ? GetComponent(*t) : nullptr;
}

namespace {

// Depth-first pre-order; an inactive object and its subtree are skipped unless
// includeInactive. Returns false when fn asked to stop.
template <class F>
bool Walk(const GameObject* go, bool includeInactive, F&& fn) {
    // Skipping a subtree returns true, because false would end the whole walk and leave the
    // siblings unvisited.
    if (!includeInactive && !go->ActiveInHierarchy()) return true;
    if (!fn(go)) return false;
    for (Transform* child : go->GetTransform()->Children())
        if (!Walk(child->GetGameObject(), includeInactive, fn)) return false;
    return true;
}

}  // namespace

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    Walk(this, includeInactive, [&](const GameObject* go) {
        found = go->GetComponent(type);
        // Stops at the first match, so the object's own components win over those of its
        // descendants.
        return found == nullptr;
    });
    return found;
}

void GameObject::GetComponentsInChildren(const TypeInfo& type, std::vector<Component*>& out,
                                         bool includeInactive) const {
    Walk(this, includeInactive, [&](const GameObject* go) {
        // Matches are appended and `out` is never cleared, which lets FindObjectsOfType gather
        // several roots into one vector.
        for (Component* c : go->components_)
            if (c->IsA(type)) out.push_back(c);
        return true;
    });
}

Component* GameObject::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
    // The climb starts at this object itself, so its own components are considered before any
    // parent's.
    for (Transform* t = transform_; t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        // An inactive object is passed over without ending the climb, since its parent may still
        // be active.
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (Component* c = go->GetComponent(type)) return c;
    }
    return nullptr;
}

void GameObject::GetComponentsInParent(const TypeInfo& type, std::vector<Component*>& out, bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        for (Component* c : go->components_)
            if (c->IsA(type)) out.push_back(c);
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::Current();
    if (!w || nameOrPath.empty()) return nullptr;
    GameObject* found = nullptr;
    // A name without a slash matches an active object at any depth; a path is anchored at a root.
    if (nameOrPath.find('/') == std::string_view::npos) {
        w->ForEachScene([&](const Scene& s) {
            for (GameObject* root : s.Roots()) {
                // Returning leaves only this scene's callback, so the check keeps a later root or
                // scene from replacing the first hit.
                if (found) return;
                Walk(root, false, [&](const GameObject* go) {
                    if (go->Name() == nameOrPath) found = const_cast<GameObject*>(go);
                    return found == nullptr;
                });
            }
        });
        return found;
    }
    // The leading slash is optional. "/Canvas/Panel/Title" gives rootName "Canvas" and rest
    // "Panel/Title"; the loop below then takes "Panel", then "Title", and ends with rest empty.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    w->ForEachScene([&](const Scene& s) {
        for (GameObject* root : s.Roots()) {
            if (found) return;
            if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
            Transform* t = root->GetTransform();
            while (t && !rest.empty()) {
                size_t cut = rest.find('/');
                std::string_view step = rest.substr(0, cut);
                rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
                Transform* next = nullptr;
                // Only direct, active children are compared, and the first match is final: a later
                // sibling of the same name is not tried if the deeper steps fail. No match makes t
                // null, which ends the descent.
                for (Transform* c : t->Children())
                    if (c->Name() == step && c->GetGameObject()->ActiveInHierarchy()) {
                        next = c;
                        break;
                    }
                t = next;
            }
            if (t) found = t->GetGameObject();
            return;  // the first root of that name decides, as the path names one object
        }
    });
    return found;
}

Component* GameObject::FindObjectOfType(const TypeInfo& type, bool includeInactive) {
    World* w = World::Current();
    if (!w) return nullptr;
    Component* found = nullptr;
    w->ForEachScene([&](const Scene& s) {
        for (GameObject* root : s.Roots()) {
            if (found) return;
            found = root->GetComponentInChildren(type, includeInactive);
        }
    });
    return found;
}

void GameObject::FindObjectsOfType(const TypeInfo& type, std::vector<Component*>& out, bool includeInactive) {
    World* w = World::Current();
    if (!w) return;
    w->ForEachScene([&](const Scene& s) {
        for (GameObject* root : s.Roots()) root->GetComponentsInChildren(type, out, includeInactive);
    });
}

}  // namespace engine
