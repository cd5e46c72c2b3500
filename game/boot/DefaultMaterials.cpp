/*
 * Registers the component's asset references under their field names; the scene fills them through
 * these strings, so spellings such as ImageDefualt matter.
 */
#include "game/boot/DefaultMaterials.h"

ENGINE_REGISTER_COMPONENT(DefaultMaterials) {
    r.Field("DefaultFont", &DefaultMaterials::DefaultFont);
    r.Field("WallBreak", &DefaultMaterials::WallBreak);
    r.Field("UiTop", &DefaultMaterials::UiTop);
    r.Field("ImageGray", &DefaultMaterials::ImageGray);
    r.Field("ImageDefualt", &DefaultMaterials::ImageDefualt);
    r.Field("BlackTexture", &DefaultMaterials::BlackTexture);
}
