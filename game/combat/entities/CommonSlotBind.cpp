/*
 * Registers a model's attachment points as named component fields and maps CommonSlot values to
 * them. The registration and the switch in FieldOf are separate lists that must be kept in step by
 * hand.
 */
#include "game/combat/entities/CommonSlotBind.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(CommonSlotBind) {
    // The strings are the names under which the fields are registered. They follow the members'
    // own spelling, as in HeadColldier, so renaming a member and its string together also changes
    // the registered name.
    r.Field("Grenades", &CommonSlotBind::Grenades);
    r.Field("MainGun", &CommonSlotBind::MainGun);
    r.Field("PistolGun", &CommonSlotBind::PistolGun);
    r.Field("Center", &CommonSlotBind::Center);
    r.Field("Top", &CommonSlotBind::Top);
    r.Field("Aim", &CommonSlotBind::Aim);
    r.Field("Foot", &CommonSlotBind::Foot);
    r.Field("FpsArms", &CommonSlotBind::FpsArms);
    r.Field("SonMonster", &CommonSlotBind::SonMonster);
    r.Field("SonMonster2", &CommonSlotBind::SonMonster2);
    r.Field("SonMonster3", &CommonSlotBind::SonMonster3);
    r.Field("SonMonster4", &CommonSlotBind::SonMonster4);
    r.Field("SonMonster5", &CommonSlotBind::SonMonster5);
    r.Field("SonMonster6", &CommonSlotBind::SonMonster6);
    r.Field("HeadColldier", &CommonSlotBind::HeadColldier);
    r.Field("BodyColldier", &CommonSlotBind::BodyColldier);
    r.Field("OtherSlot1", &CommonSlotBind::OtherSlot1);
    r.Field("OtherSlot2", &CommonSlotBind::OtherSlot2);
    r.Field("OtherSlot3", &CommonSlotBind::OtherSlot3);
    r.Field("OtherSlot4", &CommonSlotBind::OtherSlot4);
    r.Field("AutoAttackAim", &CommonSlotBind::AutoAttackAim);
    r.Field("BladeEffect", &CommonSlotBind::BladeEffect);
    // The two Ragdool fields and SkinMeshRenderer have no case in FieldOf, so they are reached
    // through the members and not through a slot.
    r.Field("RagdoolBody", &CommonSlotBind::RagdoolBody);
    r.Field("RagdoolHead", &CommonSlotBind::RagdoolHead);
    r.Field("SkinMeshRenderer", &CommonSlotBind::SkinMeshRenderer);
}

// Returns the transform bound to exactly this slot, with no fallback to another one. The result is
// null when the slot has no case or its reference is empty, and the caller cannot tell which.
engine::Transform* CommonSlotBind::FieldOf(CommonSlot slot) const {
    HOTFIX(CommonSlotBind, FieldOf, slot);
    switch (slot) {
        case CommonSlot::Center: return Center.Get();
        case CommonSlot::Top: return Top.Get();
        case CommonSlot::Aim: return Aim.Get();
        case CommonSlot::FpsArms: return FpsArms.Get();
        case CommonSlot::PistolGun: return PistolGun.Get();
        case CommonSlot::Grenades: return Grenades.Get();
        case CommonSlot::MainGun: return MainGun.Get();
        // The enumeration says BodyCollider and HeadCollider where the members say BodyColldier
        // and HeadColldier.
        case CommonSlot::BodyCollider: return BodyColldier.Get();
        case CommonSlot::HeadCollider: return HeadColldier.Get();
        case CommonSlot::AutoAttackAim: return AutoAttackAim.Get();
        case CommonSlot::Foot: return Foot.Get();
        case CommonSlot::OtherSlot1: return OtherSlot1.Get();
        case CommonSlot::OtherSlot2: return OtherSlot2.Get();
        case CommonSlot::OtherSlot3: return OtherSlot3.Get();
        case CommonSlot::OtherSlot4: return OtherSlot4.Get();
        // The first of the six has no digit in its member name: SonMonster1 maps to SonMonster,
        // while SonMonster2 maps to SonMonster2.
        case CommonSlot::SonMonster1: return SonMonster.Get();
        case CommonSlot::SonMonster2: return SonMonster2.Get();
        case CommonSlot::SonMonster3: return SonMonster3.Get();
        case CommonSlot::SonMonster4: return SonMonster4.Get();
        case CommonSlot::SonMonster5: return SonMonster5.Get();
        case CommonSlot::SonMonster6: return SonMonster6.Get();
        case CommonSlot::BladeEffect: return BladeEffect.Get();
        // Takes None, the undefined values 5 and 6, and any value added to CommonSlot without a
        // case here.
        default: return nullptr;
    }
}
