#include "game/ui/framework/XUI_NumberImage.h"

ENGINE_REGISTER_COMPONENT(XUI_NumberImage) {}
