#pragma once
// The authoring step of the wave script: what the mission-author tool runs on a scene
// before writing it back, and what fixtures built in code run before their tree is
// activated. Every MissonBaseEditor below the roots (hidden nodes included) gathers its
// references (UpdateData) in tree order; then every condition and event names its node
// (SetName), repeated until no name changes, since names quote other nodes' names.

#include <vector>

namespace engine {
class GameObject;
}

class MissionAuthoring {
public:
    // The number of naming passes after which a tree whose names keep changing is reported.
    static constexpr int MaxNamingPasses = 8;

    static void Run(const std::vector<engine::GameObject*>& roots);
    static void Run(engine::GameObject* root) { Run(std::vector<engine::GameObject*>{root}); }
};
