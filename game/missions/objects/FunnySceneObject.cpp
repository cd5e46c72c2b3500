/*
 * Registers the shared animator field and supplies do-nothing creation and hit handlers; neither
 * calls its FracturedObject counterpart, so derived props start from an empty reaction.
 */
#include "game/missions/objects/FunnySceneObject.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(FunnySceneObject) { r.Field("animator", &FunnySceneObject::animator); }

void FunnySceneObject::OnCreate() { HOTFIX(FunnySceneObject, OnCreate); }

void FunnySceneObject::OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt,
                             engine::Transform* attackerTransfom, EBreakForceType forceType, bool banHitEffect) {
    HOTFIX(FunnySceneObject, OnHit, hitChunk, pos, hurt, attackerTransfom, forceType, banHitEffect);
}
