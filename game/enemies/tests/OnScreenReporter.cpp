/*
 * Registers the reporter component, whose code sits inline in its header.
 */
#include "game/enemies/tests/OnScreenReporter.h"

ENGINE_REGISTER_COMPONENT(OnScreenReporter) {}
