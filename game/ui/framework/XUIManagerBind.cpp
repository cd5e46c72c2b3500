#include "game/ui/framework/XUIManagerBind.h"

ENGINE_REGISTER_COMPONENT(XUIManagerBind) {}
