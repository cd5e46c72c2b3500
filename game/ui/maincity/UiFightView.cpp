#include "game/ui/maincity/UiFightView.h"

ENGINE_REGISTER_COMPONENT(UiFightView) {}
