/*
 * Wraps the engine's calls for creating, copying, finding, parenting and switching scene objects,
 * and adds checks for missing ones. Many calls that change an object go through Missing, which
 * logs and makes them return; the lookups by path or name and a few others return quietly.
 * Overloads funnel into shared workers: copies go through InstantiateGO and then AddEach or
 * Placed, and the path form of Bind ends in the plain one. No state is kept here; a pool root
 * lives in the caller's Ref. SceneTools at the end sets the masks of the lights.
 */
#include "game/kernel/GameObjectTools.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GameScene.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_GameObject.h"

namespace {

// True (logged) when a call that needs an object got a missing one: the call is
// dropped instead of dereferencing it.
bool Missing(const engine::Object* object, std::string_view operation) {
    if (engine::IsAlive(object)) return false;
    Dbg::LogError(std::string("GameObjectTools.") + std::string(operation) + ": the object is null");
    return true;
}

// List order is the order of adding, so a component that needs another at its creation has to come
// later. Null entries are skipped.
void AddEach(engine::GameObject* target, const GameObjectTools::TypeList& types) {
    for (const engine::TypeInfo* type : types)
        if (type) target->AddComponent(*type);
}

// Changes everything below t but not t itself; SetChildLayer relies on that.
void SetLayerInChildren(engine::Transform* t, int32_t layer) {
    for (engine::Transform* child : t->Children()) {
        child->GetGameObject()->SetLayer(layer);
        SetLayerInChildren(child, layer);
    }
}

// Depth first: the whole subtree of a child is searched before its next sibling. With children A
// and X, and another X below A, the one below A is found. The start's own name is not compared.
engine::Transform* LookupIn(const engine::Transform* transform, std::string_view name) {
    for (engine::Transform* child : transform->Children()) {
        if (child->Name() == name) return child;
        if (engine::Transform* found = LookupIn(child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* Placed(engine::GameObject* copy, engine::Transform* p) {
    if (!copy) return nullptr;
    copy->SetActive(true);
    engine::Transform* t = copy->GetTransform();
    if (engine::IsAlive(p)) t->SetParent(p, true);
    // Local values are measured from the parent, so they are set after SetParent. Without a live p
    // the copy stays where it was created and is reset there.
    t->SetLocalScale(engine::Vector3::One);
    t->SetLocalPosition(engine::Vector3::Zero);
    t->SetLocalRotation(engine::Quaternion::Identity);
    return copy;
}

}  // namespace

// ---- Creation, copying and destruction ----

engine::GameObject* GameObjectTools::CreateGameObject() {
    HOTFIX_STATIC(GameObjectTools, CreateGameObject);
    return engine::GameObject::Create();
}

engine::GameObject* GameObjectTools::CreateGameObject(std::string_view name, const TypeList& components) {
    HOTFIX_STATIC(GameObjectTools, CreateGameObject, name, components);
    engine::GameObject* go = engine::GameObject::Create(name);
    if (go) AddEach(go, components);
    return go;
}

void GameObjectTools::DestroyGameObject(engine::GameObject* gameObject, float time) {
    HOTFIX_STATIC(GameObjectTools, DestroyGameObject, gameObject, time);
    engine::Object::Destroy(gameObject, time);
}

// root is the caller's cache: while its transform can still be reached, that one is returned;
// otherwise a new object is made and stored there. If creation fails, root stays as it was and the
// next call tries again.
engine::Transform* GameObjectTools::PoolRoot(engine::Ref<engine::Transform>& root, std::string_view name) {
    HOTFIX_STATIC(GameObjectTools, PoolRoot, root, name);
    if (engine::Transform* t = root.Get()) return t;
    engine::GameObject* go = engine::GameObject::Create(name);
    if (!go) return nullptr;
    engine::Scenes::KeepAcrossScenes(go);
    go->SetActive(false);
    root = go->GetTransform();
    return go->GetTransform();
}

void GameObjectTools::DestroyAllChild(engine::GameObject* obj, std::string_view dontDestroyName) {
    HOTFIX_STATIC(GameObjectTools, DestroyAllChild, obj, dontDestroyName);
    if (Missing(obj, "DestroyAllChild")) return;
    engine::Transform* t = obj->GetTransform();
    // dontDestroyName is matched as a part of the name: with "Icon", the children "Icon" and
    // "IconBig" both escape Destroy. An empty one spares none.
    for (engine::Transform* child : t->Children())
        if (dontDestroyName.empty() || child->Name().find(dontDestroyName) == std::string::npos)
            engine::Object::Destroy(child->GetGameObject());
    t->DetachChildren();
}

void GameObjectTools::DontDestroyOnSceneChanged(engine::GameObject* gameObject) {
    HOTFIX_STATIC(GameObjectTools, DontDestroyOnSceneChanged, gameObject);
    if (Missing(gameObject, "DontDestroyOnSceneChanged")) return;
    engine::Scenes::KeepAcrossScenes(gameObject);
}

engine::GameObject* GameObjectTools::InstantiateGO(const engine::GameObject* _object) {
    HOTFIX_STATIC(GameObjectTools, InstantiateGO, _object);
    if (!engine::IsAlive(_object)) {
        engine::Log::Error("GameObjectUtility.InstantiateGO obj is null.");
        return nullptr;
    }
    return engine::Instantiate(*_object);
}

engine::GameObject* GameObjectTools::InstantiateGO(const engine::ObjectDesc* _object) {
    HOTFIX_STATIC(GameObjectTools, InstantiateGO, _object);
    // A description gets a plain null test; the GameObject overload asks IsAlive, because the
    // object it copies from may have been destroyed.
    if (!_object) {
        engine::Log::Error("GameObjectUtility.InstantiateGO obj is null.");
        return nullptr;
    }
    return engine::Instantiate(*_object);
}

// The components go onto the copy, so the source keeps its own set. When InstantiateGO gives null,
// that is returned and nothing is added.
engine::GameObject* GameObjectTools::Instantiate(const engine::GameObject* _object, const TypeList& components) {
    HOTFIX_STATIC(GameObjectTools, Instantiate, _object, components);
    engine::GameObject* copy = InstantiateGO(_object);
    if (copy) AddEach(copy, components);
    return copy;
}

engine::GameObject* GameObjectTools::Instantiate(const engine::ObjectDesc* _object, const TypeList& components) {
    HOTFIX_STATIC(GameObjectTools, Instantiate, _object, components);
    engine::GameObject* copy = InstantiateGO(_object);
    if (copy) AddEach(copy, components);
    return copy;
}

engine::GameObject* GameObjectTools::AddInstantiateObj(const engine::GameObject* obj, engine::Transform* p) {
    HOTFIX_STATIC(GameObjectTools, AddInstantiateObj, obj, p);
    return Placed(InstantiateGO(obj), p);
}

engine::GameObject* GameObjectTools::AddInstantiateObj(const engine::ObjectDesc* obj, engine::Transform* p) {
    HOTFIX_STATIC(GameObjectTools, AddInstantiateObj, obj, p);
    return Placed(InstantiateGO(obj), p);
}

// ---- Components ----

engine::Component* GameObjectTools::AddComponent(engine::GameObject* target, const engine::TypeInfo& type) {
    HOTFIX_STATIC(GameObjectTools, AddComponent, target, type);
    if (Missing(target, "AddComponent")) return nullptr;
    return target->AddComponent(type);
}

void GameObjectTools::AddComponent(engine::GameObject* target, const TypeList& types) {
    HOTFIX_STATIC(GameObjectTools, AddComponent, target, types);
    if (Missing(target, "AddComponent")) return;
    AddEach(target, types);
}

void GameObjectTools::RemoveComponent(engine::Component* component) {
    HOTFIX_STATIC(GameObjectTools, RemoveComponent, component);
    engine::Object::Destroy(component);
}

void GameObjectTools::RemoveComponent(engine::GameObject* gameObject, const engine::TypeInfo& type) {
    HOTFIX_STATIC(GameObjectTools, RemoveComponent, gameObject, type);
    if (Missing(gameObject, "RemoveComponent")) return;
    if (engine::Component* c = gameObject->GetComponent(type)) engine::Object::Destroy(c);
}

// Entries without a matching component are passed over, so the list may name types the object does
// not have.
void GameObjectTools::RemoveComponent(engine::GameObject* gameObject, const TypeList& types) {
    HOTFIX_STATIC(GameObjectTools, RemoveComponent, gameObject, types);
    if (Missing(gameObject, "RemoveComponent")) return;
    for (const engine::TypeInfo* type : types)
        if (type)
            if (engine::Component* c = gameObject->GetComponent(*type)) engine::Object::Destroy(c);
}

// ---- Finding ----

engine::Component* GameObjectTools::Find(const engine::TypeInfo& type) {
    HOTFIX_STATIC(GameObjectTools, Find, type);
    return engine::GameObject::FindObjectOfType(type);
}

// The path is handed to the engine's Transform::Find, unlike in Lookup, which compares plain names
// at any depth. A missing target and a path with no match both give null, without a log here.
engine::GameObject* GameObjectTools::Find(const engine::GameObject* target, std::string_view path) {
    HOTFIX_STATIC(GameObjectTools, Find, target, path);
    if (!engine::IsAlive(target)) return nullptr;
    engine::Transform* found = target->GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
}

engine::Transform* GameObjectTools::Find(const engine::Transform* target, std::string_view path) {
    HOTFIX_STATIC(GameObjectTools, Find, target, path);
    if (!engine::IsAlive(target)) return nullptr;
    return target->Find(path);
}

engine::Transform* GameObjectTools::Lookup(const engine::GameObject* g, std::string_view name) {
    HOTFIX_STATIC(GameObjectTools, Lookup, g, name);
    return Lookup(engine::IsAlive(g) ? g->GetTransform() : nullptr, name);
}

engine::Transform* GameObjectTools::Lookup(const engine::Transform* transform, std::string_view name) {
    HOTFIX_STATIC(GameObjectTools, Lookup, transform, name);
    if (!engine::IsAlive(transform)) return nullptr;
    return LookupIn(transform, name);
}

// ---- Parenting ----

void GameObjectTools::Bind(engine::Transform* t, engine::Transform* parent) {
    HOTFIX_STATIC(GameObjectTools, Bind, t, parent);
    if (Missing(t, "Bind")) return;
    // The child comes first in this overload, the parent first in the others. A missing parent
    // leaves t without one. Scale is not reset here, unlike in ResetTransform.
    t->SetParent(engine::IsAlive(parent) ? parent : nullptr, true);
    t->SetLocalPosition(engine::Vector3::Zero);
    t->SetLocalRotation(engine::Quaternion::Identity);
}

// Without resetChildTransform only the parent is set here; with it, ResetTransform follows the
// SetParent call, since its local values count from the new parent.
void GameObjectTools::Bind(engine::Transform* parentTransform, engine::Transform* childTransform,
                           bool resetChildTransform) {
    HOTFIX_STATIC(GameObjectTools, Bind, parentTransform, childTransform, resetChildTransform);
    if (Missing(childTransform, "Bind")) return;
    childTransform->SetParent(engine::IsAlive(parentTransform) ? parentTransform : nullptr, true);
    if (resetChildTransform) ResetTransform(childTransform);
}

void GameObjectTools::Bind(engine::Transform* parent, std::string_view targetPath, engine::Transform* child,
                           bool resetChildTransform) {
    HOTFIX_STATIC(GameObjectTools, Bind, parent, targetPath, child, resetChildTransform);
    // A path that finds nothing leaves parent as given, so the child hangs on parent itself and no
    // failure is reported: a wrong path shows only as a wrong place.
    if (!targetPath.empty())
        if (engine::Transform* target = Find(parent, targetPath)) parent = target;
    Bind(parent, child, resetChildTransform);
}

void GameObjectTools::BindByTargetName(engine::Transform* parent, CommonSlot slot, engine::Transform* child,
                                       bool resetChildTransform) {
    HOTFIX_STATIC(GameObjectTools, BindByTargetName, parent, slot, child, resetChildTransform);
    Bind(parent, child, resetChildTransform);
}

void GameObjectTools::UnBind(engine::Transform* childTransform, bool resetTransform) {
    HOTFIX_STATIC(GameObjectTools, UnBind, childTransform, resetTransform);
    if (!engine::IsAlive(childTransform)) return;
    // The child goes under the scene's root rather than to no parent; a reset then places it at
    // that root's origin with scale one.
    childTransform->SetParent(GameScene::Root(), true);
    if (resetTransform) ResetTransform(childTransform);
}

// Works on local values only, so call it after the parent is set. A missing transform is ignored
// without a log.
void GameObjectTools::ResetTransform(engine::Transform* transform) {
    HOTFIX_STATIC(GameObjectTools, ResetTransform, transform);
    if (!engine::IsAlive(transform)) return;
    transform->SetLocalScale(engine::Vector3::One);
    transform->SetLocalPosition(engine::Vector3::Zero);
    transform->SetLocalRotation(engine::Quaternion::Identity);
}

// ---- Layers, colliders, names and activity ----

void GameObjectTools::SetLayer(engine::Transform* transform, int32_t layer) {
    HOTFIX_STATIC(GameObjectTools, SetLayer, transform, layer);
    if (Missing(transform, "SetLayer")) return;
    // The object's own layer decides: when it already matches, nothing below it is visited.
    // SetChildLayer has no such shortcut and sets the children whatever their parent's layer.
    if (transform->GetGameObject()->Layer() == layer) return;
    for (engine::Transform* t : transform->GetGameObject()->GetComponentsInChildren<engine::Transform>())
        t->GetGameObject()->SetLayer(layer);
}

// Spares just the objects whose whole name equals except; objects below a spared one still get the
// layer. An empty except spares none, and the first object's layer gives no shortcut here.
void GameObjectTools::SetLayer(engine::Transform* transform, int32_t layer, std::string_view except) {
    HOTFIX_STATIC(GameObjectTools, SetLayer, transform, layer, except);
    if (!engine::IsAlive(transform)) return;
    for (engine::Transform* t : transform->GetGameObject()->GetComponentsInChildren<engine::Transform>())
        if (except.empty() || t->Name() != except) t->GetGameObject()->SetLayer(layer);
}

void GameObjectTools::SetChildLayer(engine::Transform* t, int32_t layer) {
    HOTFIX_STATIC(GameObjectTools, SetChildLayer, t, layer);
    if (Missing(t, "SetChildLayer")) return;
    SetLayerInChildren(t, layer);
}

void GameObjectTools::EnableCollider(engine::GameObject* gameObject, bool enable) {
    HOTFIX_STATIC(GameObjectTools, EnableCollider, gameObject, enable);
    if (Missing(gameObject, "EnableCollider")) return;
    for (engine::Collider* c : gameObject->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(enable);
}

// Puts the path in front of what name already holds, walking up to the root. For b under a and
// name "x" it becomes "b/x", then "a/b/x"; an empty name ends as "a/b/", with the slash.
void GameObjectTools::GeFullName(const engine::GameObject* gameObject, std::string& name) {
    HOTFIX_STATIC(GameObjectTools, GeFullName, gameObject, name);
    if (!engine::IsAlive(gameObject)) return;
    for (const engine::Transform* t = gameObject->GetTransform(); t; t = t->Parent()) name = t->Name() + "/" + name;
}

void GameObjectTools::SetActiveSafe(engine::GameObject* gameObj, bool b) {
    HOTFIX_STATIC(GameObjectTools, SetActiveSafe, gameObj, b);
    if (Missing(gameObj, "SetActiveSafe")) return;
    if (gameObj->ActiveSelf() != b) gameObj->SetActive(b);
}

void GameObjectTools::SetRenderQueue(engine::GameObject* gameObject, int32_t queue) {
    HOTFIX_STATIC(GameObjectTools, SetRenderQueue, gameObject, queue);
    if (Missing(gameObject, "SetRenderQueue")) return;
    for (engine::Renderer* r : gameObject->GetComponentsInChildren<engine::Renderer>()) {
        for (const std::shared_ptr<engine::Material>& m : r->GetMaterials())
            if (m) m->SetRenderQueue(queue);
    }
}

// Writes to the material objects themselves: any other renderer holding the same Material gets the
// new queue too. SetRenderQueue works on the list from GetMaterials instead.
void GameObjectTools::SetSharedRenderQueue(engine::GameObject* gameObject, int32_t queue) {
    HOTFIX_STATIC(GameObjectTools, SetSharedRenderQueue, gameObject, queue);
    if (Missing(gameObject, "SetSharedRenderQueue")) return;
    for (engine::Renderer* r : gameObject->GetComponentsInChildren<engine::Renderer>()) {
        for (const std::shared_ptr<engine::Material>& m : r->SharedMaterials())
            if (m) m->SetRenderQueue(queue);
    }
}

int32_t GameObjectTools::GetMinRenderQueue(engine::Renderer* renderer_) {
    HOTFIX_STATIC(GameObjectTools, GetMinRenderQueue, renderer_);
    if (Missing(renderer_, "GetMinRenderQueue")) return 0;
    bool any = false;
    int32_t best = 0;
    for (const std::shared_ptr<engine::Material>& m : renderer_->SharedMaterials()) {
        if (!m) continue;
        // The flag tells whether best holds a real queue yet. Without it the starting 0 would win:
        // for queues 3000 and 2450 best becomes 3000, then 2450, while comparing with 0 alone
        // would leave 0.
        if (!any || m->RenderQueue() < best) best = m->RenderQueue();
        any = true;
    }
    if (!any) Dbg::LogError("GameObjectTools.GetMinRenderQueue: the renderer has no material");
    return best;
}

void GameObjectTools::EnableRender(engine::GameObject* gameObject, bool enable) {
    HOTFIX_STATIC(GameObjectTools, EnableRender, gameObject, enable);
    if (Missing(gameObject, "EnableRender")) return;
    for (engine::Renderer* r : gameObject->GetComponentsInChildren<engine::Renderer>()) r->SetEnabled(enable);
}

void GameObjectTools::SetParticleLoop(engine::GameObject* gameObj, bool b) {
    HOTFIX_STATIC(GameObjectTools, SetParticleLoop, gameObj, b);
    if (Missing(gameObj, "SetParticleLoop")) return;
    for (engine::ParticleSystem* p : gameObj->GetComponentsInChildren<engine::ParticleSystem>()) p->loop = b;
}

engine::Bounds GameObjectTools::GetBounds(engine::GameObject* gameObject) {
    HOTFIX_STATIC(GameObjectTools, GetBounds, gameObject);
    engine::Bounds bounds(engine::Vector3::Zero, engine::Vector3::Zero);
    if (Missing(gameObject, "GetBounds")) return bounds;
    GetBounds(gameObject, bounds);
    return bounds;
}

// Grows the given box by the renderer of this object, then by those of everything below it, depth
// first. The box's starting extent stays part of the result, so the caller's start value matters.
void GameObjectTools::GetBounds(engine::GameObject* gameObject, engine::Bounds& bounds) {
    HOTFIX_STATIC(GameObjectTools, GetBounds, gameObject, bounds);
    if (!engine::IsAlive(gameObject)) return;
    if (const auto* r = gameObject->GetComponent<engine::Renderer>()) bounds.Encapsulate(r->GetBounds());
    for (engine::Transform* child : gameObject->GetTransform()->Children()) GetBounds(child->GetGameObject(), bounds);
}

// Shows or hides through the canvas group: hiding leaves the object active with alpha 0. True
// means the group was changed; a call that only had to activate the object still gives false.
bool GameObjectTools::SetActiveByCanvasGroup(engine::CanvasGroup* c, bool b) {
    HOTFIX_STATIC(GameObjectTools, SetActiveByCanvasGroup, c, b);
    if (Missing(c, "SetActiveByCanvasGroup")) return false;
    engine::GameObject* go = c->GetGameObject();
    if (b && !go->ActiveSelf()) go->SetActive(true);
    // Shown means alpha above 0, so a group at alpha 0.5 counts as shown: with b true it keeps 0.5
    // and the call returns false.
    if (b == GetActiveState(c)) return false;
    c->Set(b ? 1.0f : 0.0f, b, b);
    return true;
}

// Judges by alpha alone; an inactive object with alpha 1 still counts as shown.
bool GameObjectTools::GetActiveState(const engine::CanvasGroup* c) {
    HOTFIX_STATIC(GameObjectTools, GetActiveState, c);
    if (Missing(c, "GetActiveState")) return false;
    return c->Alpha() > 0.0f;
}

bool GameObjectTools::GetActiveState(XUI_GameObject* c) {
    HOTFIX_STATIC(GameObjectTools, GetActiveState, c);
    if (Missing(c, "GetActiveState")) return false;
    // If the control has no live canvas group, the overload above logs that and gives false.
    return GetActiveState(c->CanvasGroup());
}

bool GameObjectTools::GetActiveState(XUI_Image* c) {
    HOTFIX_STATIC(GameObjectTools, GetActiveState, c);
    if (Missing(c, "GetActiveState")) return false;
    return GetActiveState(c->CanvasGroup());
}

ENGINE_REGISTER_COMPONENT(SceneTools) {}

void SceneTools::SetLights() {
    HOTFIX(SceneTools, SetLights);
    // Replaces each light's whole mask, so earlier settings are lost; lights created afterwards
    // keep their own until the next call.
    for (engine::Light* light : engine::Light::AllLights()) light->cullingMask = LitLayers;
}
