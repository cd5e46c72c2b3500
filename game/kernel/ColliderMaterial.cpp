/*
 * Registers the surface material and the hit sounds as named component fields.
 */
#include "game/kernel/ColliderMaterial.h"

ENGINE_REGISTER_COMPONENT(ColliderMaterial) {
    r.Field("EntityMaterial", &ColliderMaterial::EntityMaterial);
    r.Field("SoundId", &ColliderMaterial::SoundId);
}
