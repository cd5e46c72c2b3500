/*
 * Registers the shader references under their field names, the keys through which the scene's
 * values reach them.
 */
#include "game/boot/DefaultShaders.h"

ENGINE_REGISTER_COMPONENT(DefaultShaders) {
    r.Field("CameraGray", &DefaultShaders::CameraGray);
    r.Field("CameraBlur", &DefaultShaders::CameraBlur);
    r.Field("ShadowCaster", &DefaultShaders::ShadowCaster);
    r.Field("Diffuse", &DefaultShaders::Diffuse);
    r.Field("ShaderPreload", &DefaultShaders::ShaderPreload);
}
