#include "game/presentation/CameraBlur.h"

ENGINE_REGISTER_COMPONENT(CameraBlur) {
    r.Field("BlurRadius", &CameraBlur::BlurRadius);
    r.Field("downSample", &CameraBlur::downSample);
    r.Field("iteration", &CameraBlur::iteration);
}
