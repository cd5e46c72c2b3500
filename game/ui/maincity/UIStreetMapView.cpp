#include "game/ui/maincity/UIStreetMapView.h"

ENGINE_REGISTER_COMPONENT(UIStreetMapView) {}
