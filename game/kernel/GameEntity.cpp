#include "game/kernel/GameEntity.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(GameEntity) {}
ENGINE_REGISTER_COMPONENT(Creature) { r.Abstract(); }

engine::Transform* GameEntity::GetCommonSlot(CommonSlot slot) {
    HOTFIX(GameEntity, GetCommonSlot, slot);
    return GetTransform();
}
