// The monster region root is a scene component of the wave script; its registration
// lives here until its own part is built.

#include "game/missions/MissionMonsterRegionRoot.h"

ENGINE_REGISTER_COMPONENT(MissionMonsterRegionRoot) {}
