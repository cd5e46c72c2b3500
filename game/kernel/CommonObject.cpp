/*
 * Gives scene components a cached transform and shared ways to attach, detach, show and destroy
 * themselves. The cache is filled in OnCreate and dropped in OnDestroyed, so it serves TransForm()
 * only between the two; the binding methods ask GetTransform() each time instead. Both Bind
 * overloads set the parent first and then clear local position and rotation, and they differ in
 * which scale survives.
 */
#include "game/kernel/CommonObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/GameEntity.h"
#include "game/kernel/GameObjectTools.h"

ENGINE_REGISTER_COMPONENT(CommonObject) {}

void CommonObject::OnCreate() {
    HOTFIX(CommonObject, OnCreate);
    // An override that leaves out the base call leaves TransForm() null.
    transForm_ = GetTransform();
}

void CommonObject::OnDestroyed() {
    HOTFIX(CommonObject, OnDestroyed);
    transForm_ = nullptr;
}

engine::Transform* CommonObject::TransForm() {
    HOTFIX(CommonObject, TransForm);
    return transForm_;
}

void CommonObject::OnPreDestroy() { HOTFIX(CommonObject, OnPreDestroy); }

engine::Component* CommonObject::AddComponent(const engine::TypeInfo& type) {
    HOTFIX(CommonObject, AddComponent, type);
    return GameObjectTools::AddComponent(GetGameObject(), type);
}

void CommonObject::Bind(engine::Transform* parent) {
    HOTFIX(CommonObject, Bind, parent);
    engine::Transform* t = GetTransform();
    if (!t) return;
    // Keeps the local scale: an object of scale 2 under a parent of world scale 3 shows at 6.
    t->SetParent(parent, false);
    ResetLocalTransform(true, true);
}

void CommonObject::Bind(GameEntity* entity, CommonSlot slot) {
    HOTFIX(CommonObject, Bind, entity, slot);
    engine::Transform* t = GetTransform();
    // Refused before the slot is asked for, so the object keeps its present parent.
    if (!t || !entity || entity->IsDestroyed()) return;
    // Keeps the world scale: an object of world scale 2 in a slot of world scale 3 gets local
    // scale 2/3.
    t->SetParent(entity->GetCommonSlot(slot), true);
    ResetLocalTransform(true, true);
}

void CommonObject::UnBind(bool resetTransform) {
    HOTFIX(CommonObject, UnBind, resetTransform);
    GameObjectTools::UnBind(GetTransform(), resetTransform);
}

void CommonObject::ResetLocalTransform(bool pos, bool rota) {
    HOTFIX(CommonObject, ResetLocalTransform, pos, rota);
    engine::Transform* t = GetTransform();
    if (!t) return;
    // Has to follow SetParent, as zero and identity are relative to the new parent.
    if (pos) t->SetLocalPosition(engine::Vector3::Zero);
    if (rota) t->SetLocalRotation(engine::Quaternion::Identity);
}

void CommonObject::SetActive(bool b) {
    HOTFIX(CommonObject, SetActive, b);
    // Goes through the virtual method, so a derived override of SetActiveSafe also governs
    // SetActive.
    SetActiveSafe(b);
}

void CommonObject::SetActiveSafe(bool active) {
    HOTFIX(CommonObject, SetActiveSafe, active);
    engine::GameObject* go = GetGameObject();
    if (!go || go->IsDestroyed()) return;
    GameObjectTools::SetActiveSafe(go, active);
}

void CommonObject::DestroyObj(CommonObject* obj) {
    HOTFIX_STATIC(CommonObject, DestroyObj, obj);
    if (!obj || obj->IsDestroyed()) return;
    engine::GameObject* go = obj->GetGameObject();
    if (!go || go->IsDestroyed()) return;
    // Takes the whole scene object, with obj and the other components on it; the caller must not
    // use obj afterwards.
    engine::Object::DestroyNow(go);
}
