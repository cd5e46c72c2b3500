/*
 * Registers the AirDropDrum component with the engine; the braces stay empty.
 */
#include "game/missions/AirDropDrum.h"

ENGINE_REGISTER_COMPONENT(AirDropDrum) {}
