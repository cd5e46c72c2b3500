// The wave manager, the wave root and the monster region root are scene components of
// the wave script; their registrations live here until their own parts are built.

#include "game/missions/MissionMonsterRegionRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

ENGINE_REGISTER_COMPONENT(MissionWaveMgr) { r.Field("CommObject", &MissionWaveMgr::CommObject); }
ENGINE_REGISTER_COMPONENT(MissionWaveRoot) {
    r.Field("WaveId", &MissionWaveRoot::WaveId).Field("MonsterRoot", &MissionWaveRoot::MonsterRoot);
}
ENGINE_REGISTER_COMPONENT(MissionMonsterRegionRoot) {}
