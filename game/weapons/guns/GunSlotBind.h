#pragma once
// The attachment points the art places on every gun model: the muzzle, the cartridge
// ejection point, the aim laser, the grip, and the model's animation controller.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GunSlotBind : public engine::Component {
    ENGINE_COMPONENT(GunSlotBind, engine::Component)
public:
    engine::Ref<engine::Transform> Muzzle;
    engine::Ref<engine::Transform> CartridgeCase;
    engine::Ref<engine::Transform> AimLaser;
    engine::Ref<engine::Transform> Grip;
    engine::Ref<engine::Animator> Animator;
};
