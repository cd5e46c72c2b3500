/*
 * Keeps the list of live entities that EntitySet searches and gives the plain slot and centre
 * lookups that subclasses can override. An entity enters the list in OnCreate and leaves it in
 * OnDestroyed, so an override of either must call this one. The list holds raw pointers and owns
 * nothing.
 */
#include "game/kernel/GameEntity.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/kernel/ColliderUtility.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(GameEntity) {}
ENGINE_REGISTER_COMPONENT(Creature) { r.Abstract(); }

engine::Transform* GameEntity::GetCommonSlot(CommonSlot slot) {
    HOTFIX(GameEntity, GetCommonSlot, slot);
    return GetTransform();
}

engine::Vector3 GameEntity::Center() {
    HOTFIX(GameEntity, Center);
    const engine::Vector3 position = GetTransform()->Position();
    const auto* collider = GetGameObject()->GetComponent<engine::Collider>();
    return collider ? position + ColliderUtility::GetCenter(collider) : position;
}

void GameEntity::OnCreate() {
    HOTFIX(GameEntity, OnCreate);
    CommonObject::OnCreate();
    live_.push_back(this);
}

void GameEntity::OnDestroyed() {
    HOTFIX(GameEntity, OnDestroyed);
    // Keeps the others in creation order; a pointer already cleared from the list is simply not
    // found.
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
    CommonObject::OnDestroyed();
}

void GameEntity::ClearStatic() {
    HOTFIX_STATIC(GameEntity, ClearStatic);
    live_.clear();
}

void Creature::ClearStatic() {
    HOTFIX_STATIC(Creature, ClearStatic);
    std::erase_if(live_, [](GameEntity* e) { return dynamic_cast<Creature*>(e) != nullptr; });
}

engine::GameObject* GameEntity::ObjectOf(const engine::Collider* collider) {
    HOTFIX_STATIC(GameEntity, ObjectOf, collider);
    return engine::IsAlive(collider) ? collider->GetGameObject() : nullptr;
}
