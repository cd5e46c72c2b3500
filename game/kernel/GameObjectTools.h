#pragma once
// How game code creates, copies, finds, parents, shows and hides scene objects and
// their components, and sets their layers: a thin layer over the engine's scene
// graph that says exactly what a missing object gives.
//
//   GameObjectTools::SetActiveSafe(go, false);          // no notifications when already hidden
//   GameObjectTools::Bind(parent, "Body/Hand", gun->GetTransform(), true);
//   auto* head = GameObjectTools::Lookup(root, "Head");  // depth first, root itself excluded
//   GameObjectTools::SetLayer(t, Layers::Monster);       // stops when t already has it
//
// "Missing" is null or destroyed. Forms documented as needing an object log an
// error and do nothing (or give none) for a missing one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/script/Hotfix.h"

namespace engine {
class CanvasGroup;
class Renderer;
}  // namespace engine

enum class CommonSlot : int32_t;  // game/combat/entities/CommonSlot.h

class XUI_GameObject;
class XUI_Image;

class GameObjectTools {
public:
    using TypeList = std::vector<const engine::TypeInfo*>;

    // ---- Creation, copying and destruction ----
    // An empty object at the top of the active scene, with the engine's default name.
    static engine::GameObject* CreateGameObject();
    // One new component of each type, in list order.
    static engine::GameObject* CreateGameObject(std::string_view name, const TypeList& components);
    // After time seconds (game time).
    static void DestroyGameObject(engine::GameObject* gameObject, float time);
    // The hidden root a pool parks its idle objects under, made once (inactive, kept across
    // scenes) into `root`; null when no object can be made (the engine shutting down).
    static engine::Transform* PoolRoot(engine::Ref<engine::Transform>& root, std::string_view name);
    // Destroys every direct child whose name does not contain dontDestroyName (all of
    // them when it is empty), then detaches all children, the kept ones included.
    static void DestroyAllChild(engine::GameObject* obj, std::string_view dontDestroyName);
    // Keeps the object (its root) alive when the scene changes.
    static void DontDestroyOnSceneChanged(engine::GameObject* gameObject);
    // A copy of a live object or of a template description as a scene object;
    // a missing source logs "GameObjectUtility.InstantiateGO obj is null." and gives none.
    static engine::GameObject* InstantiateGO(const engine::GameObject* _object);
    static engine::GameObject* InstantiateGO(const engine::ObjectDesc* _object);
    // InstantiateGO, then one new component of each type on the copy, in list order.
    static engine::GameObject* Instantiate(const engine::GameObject* _object, const TypeList& components = {});
    static engine::GameObject* Instantiate(const engine::ObjectDesc* _object, const TypeList& components = {});
    // InstantiateGO, then a new T on the copy (added even when it has one); that T.
    template <class T, class Source>
    static T* Instantiate(const Source* _object);
    // InstantiateGO, switched on, parented under p keeping placement when p exists,
    // then local scale 1, position 0 and rotation identity.
    static engine::GameObject* AddInstantiateObj(const engine::GameObject* obj, engine::Transform* p);
    static engine::GameObject* AddInstantiateObj(const engine::ObjectDesc* obj, engine::Transform* p);

    // ---- Components ----
    static engine::Component* AddComponent(engine::GameObject* target, const engine::TypeInfo& type);
    static void AddComponent(engine::GameObject* target, const TypeList& types);
    template <class T>
    static T* AddComponent(engine::GameObject* target);
    static void RemoveComponent(engine::Component* component);
    // Destroys the object's first component of the type, when there is one.
    static void RemoveComponent(engine::GameObject* gameObject, const engine::TypeInfo& type);
    static void RemoveComponent(engine::GameObject* gameObject, const TypeList& types);
    template <class T>
    static void RemoveComponent(engine::GameObject* gameObject);

    // ---- Finding ----
    // The first component of the type on an active loaded object, or none.
    static engine::Component* Find(const engine::TypeInfo& type);
    template <class T>
    static T* Find();
    // The engine's global name-or-path lookup of an active object; its first T.
    template <class T>
    static T* Find(std::string_view path);
    // The descendant at a slash-separated path of child names; none for a missing target.
    static engine::GameObject* Find(const engine::GameObject* target, std::string_view path);
    static engine::Transform* Find(const engine::Transform* target, std::string_view path);
    // The descendant's first T; a new T is added to the descendant when it has none.
    template <class T>
    static T* Find(const engine::GameObject* gameObj, std::string_view path);
    template <class T>
    static T* Find(const engine::Transform* transform, std::string_view path);
    // The first descendant named name, depth first in child order; the starting
    // transform itself is never compared.
    static engine::Transform* Lookup(const engine::GameObject* g, std::string_view name);
    static engine::Transform* Lookup(const engine::Transform* transform, std::string_view name);
    // The same walk; the first child of a level with the name ends that level and
    // gives its first T (maybe none, and then the parent level goes on).
    template <class T>
    static T* Lookup(const engine::Transform* transform, std::string_view name);

    // ---- Parenting ----
    // Under parent keeping placement, then local position 0 and rotation identity:
    // the local scale keeps the world scale.
    static void Bind(engine::Transform* t, engine::Transform* parent);
    // Under parentTransform (the top level when it is missing) keeping placement, then
    // ResetTransform when asked.
    static void Bind(engine::Transform* parentTransform, engine::Transform* childTransform, bool resetChildTransform);
    // The transform at targetPath below parent takes its place when found.
    static void Bind(engine::Transform* parent, std::string_view targetPath, engine::Transform* child,
                     bool resetChildTransform);
    // The slot does not change the outcome.
    static void BindByTargetName(engine::Transform* parent, CommonSlot slot, engine::Transform* child,
                                 bool resetChildTransform);
    // Under GameScene::Root() (the top level when there is none) keeping placement.
    static void UnBind(engine::Transform* childTransform, bool resetTransform);
    // Local scale 1, position 0, rotation identity, in that order.
    static void ResetTransform(engine::Transform* transform);

    // ---- Layers, colliders, names and activity ----
    // Nothing when the object already has the layer; else the object and its
    // descendants that are active in the hierarchy get it.
    static void SetLayer(engine::Transform* transform, int32_t layer);
    // No early stop; an object named exactly except keeps its layer (its descendants
    // do not).
    static void SetLayer(engine::Transform* transform, int32_t layer, std::string_view except);
    // Every descendant, active or not; t itself keeps its layer.
    static void SetChildLayer(engine::Transform* t, int32_t layer);
    // The enabled flag of every collider on active objects of the subtree.
    static void EnableCollider(engine::GameObject* gameObject, bool enable);
    // Puts "<name>/" of each object from gameObject up to its root in front of name:
    // Root/Panel/Button/ when started empty.
    static void GeFullName(const engine::GameObject* gameObject, std::string& name);
    // Sets the own active flag only when it differs, so no notifications run otherwise.
    static void SetActiveSafe(engine::GameObject* gameObj, bool b);

    // ---- Rendering and effects (renderers and particle systems on active objects of
    // the subtree) ----
    // Each renderer's own material instances (copies of shared ones on this access).
    static void SetRenderQueue(engine::GameObject* gameObject, int32_t queue);
    // The shared materials: every user of them changes.
    static void SetSharedRenderQueue(engine::GameObject* gameObject, int32_t queue);
    // The smallest queue among the renderer's shared materials; a renderer without
    // materials is logged and gives 0.
    static int32_t GetMinRenderQueue(engine::Renderer* renderer_);
    static void EnableRender(engine::GameObject* gameObject, bool enable);
    static void SetParticleLoop(engine::GameObject* gameObj, bool b);
    // The world box of the renderers: the first renderer of the object and of every
    // descendant (inactive ones too), widened from centre 0 size 0, so it holds the origin.
    static engine::Bounds GetBounds(engine::GameObject* gameObject);
    static void GetBounds(engine::GameObject* gameObject, engine::Bounds& bounds);

    // ---- Showing through a canvas group ----
    // Hides by alpha 0 and no input (the object stays active); switches the object on
    // first when showing. False when the group already is in that state.
    static bool SetActiveByCanvasGroup(engine::CanvasGroup* c, bool b);
    // Alpha above 0; for a widget, of the widget's own canvas group.
    static bool GetActiveState(const engine::CanvasGroup* c);
    static bool GetActiveState(XUI_GameObject* c);
    static bool GetActiveState(XUI_Image* c);
};

// A scene component with one tool operation for the scene's lights.
class SceneTools : public engine::Component {
    ENGINE_COMPONENT(SceneTools, engine::Component)
public:
    // Layers Default, Obstacle, Ground, CoverChr, CoverMonster, Character, Monster,
    // MonsterBullet, DropItem and Entity.
    static constexpr int32_t LitLayers = 134459137;
    // Every loaded light, active or not, lights only LitLayers.
    void SetLights();
};

template <class T, class Source>
T* GameObjectTools::Instantiate(const Source* _object) {
    NO_HOTFIX;
    engine::GameObject* copy = InstantiateGO(_object);
    return copy ? copy->AddComponent<T>() : nullptr;
}

template <class T>
T* GameObjectTools::AddComponent(engine::GameObject* target) {
    NO_HOTFIX;
    return static_cast<T*>(AddComponent(target, T::StaticType()));
}

template <class T>
void GameObjectTools::RemoveComponent(engine::GameObject* gameObject) {
    NO_HOTFIX;
    RemoveComponent(gameObject, T::StaticType());
}

template <class T>
T* GameObjectTools::Find() {
    NO_HOTFIX;
    return static_cast<T*>(Find(T::StaticType()));
}

template <class T>
T* GameObjectTools::Find(std::string_view path) {
    NO_HOTFIX;
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObjectTools::Find(const engine::GameObject* gameObj, std::string_view path) {
    NO_HOTFIX;
    return Find<T>(engine::IsAlive(gameObj) ? gameObj->GetTransform() : nullptr, path);
}

template <class T>
T* GameObjectTools::Find(const engine::Transform* transform, std::string_view path) {
    NO_HOTFIX;
    engine::Transform* found = Find(transform, path);
    if (!found) return nullptr;
    engine::GameObject* go = found->GetGameObject();
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
}

template <class T>
T* GameObjectTools::Lookup(const engine::Transform* transform, std::string_view name) {
    NO_HOTFIX;
    if (!engine::IsAlive(transform)) return nullptr;
    for (engine::Transform* child : transform->Children()) {
        if (child->Name() == name) return child->GetGameObject()->template GetComponent<T>();
        if (T* found = Lookup<T>(child, name)) return found;
    }
    return nullptr;
}
