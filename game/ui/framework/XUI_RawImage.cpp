#include "game/ui/framework/XUI_RawImage.h"

ENGINE_REGISTER_COMPONENT(XUI_RawImage) {}
