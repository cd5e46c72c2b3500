#pragma once
// The choice of a mission's region variant: one child of the scene's "RegionRoot" is
// chosen by the device hash, shown and handed to the wave manager; the others are hidden.
// The mission's initialisation calls LoadRegion with the active "RegionRoot" object.
//
//   MissionRegionChoice::LoadRegion(engine::GameObject::Find("RegionRoot"), deploy->Regions, insert);

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class MissionRegionChoice {
public:
    // The variant's index: hash modulo count in unsigned 64-bit; -1 for no names.
    static int64_t ChooseIndex(uint64_t hash, size_t count);
    // Forgets the last mission's wave manager, then shows the variant the device hash
    // (GameWorld::CRC32) names, or the first name's when that one is missing (the others
    // then keep their state), and hands it to the wave manager. Null, logged, with no
    // names, no root or no usable variant: the mission then has no wave manager.
    static engine::GameObject* LoadRegion(engine::GameObject* regionRoot, const std::vector<std::string>& names,
                                          bool bInsert);
};
