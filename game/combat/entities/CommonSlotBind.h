#pragma once
// The attachment points of an entity model, set on the model and only read by the game.
// Enemy code reads BodyColldier and HeadColldier directly for its hit colliders; the
// ragdoll bodies take the death push of humanoids.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/combat/entities/CommonSlot.h"

class CommonSlotBind : public engine::Component {
    ENGINE_COMPONENT(CommonSlotBind, engine::Component)
public:
    engine::Ref<engine::Transform> Grenades;
    engine::Ref<engine::Transform> MainGun;
    engine::Ref<engine::Transform> PistolGun;
    engine::Ref<engine::Transform> Center;
    engine::Ref<engine::Transform> Top;
    engine::Ref<engine::Transform> Aim;
    engine::Ref<engine::Transform> Foot;
    engine::Ref<engine::Transform> FpsArms;
    engine::Ref<engine::Transform> SonMonster;
    engine::Ref<engine::Transform> SonMonster2;
    engine::Ref<engine::Transform> SonMonster3;
    engine::Ref<engine::Transform> SonMonster4;
    engine::Ref<engine::Transform> SonMonster5;
    engine::Ref<engine::Transform> SonMonster6;
    engine::Ref<engine::Transform> HeadColldier;
    engine::Ref<engine::Transform> BodyColldier;
    engine::Ref<engine::Transform> OtherSlot1;
    engine::Ref<engine::Transform> OtherSlot2;
    engine::Ref<engine::Transform> OtherSlot3;
    engine::Ref<engine::Transform> OtherSlot4;
    engine::Ref<engine::Transform> AutoAttackAim;
    engine::Ref<engine::Transform> BladeEffect;
    engine::Ref<engine::Rigidbody> RagdoolBody;
    engine::Ref<engine::Rigidbody> RagdoolHead;
    engine::Ref<engine::SkinnedMeshRenderer> SkinMeshRenderer;

    // The holder's field for slot (AutoAttackAim is the plain field here); null for None,
    // for undefined values and for an empty field.
    engine::Transform* FieldOf(CommonSlot slot) const;
};
