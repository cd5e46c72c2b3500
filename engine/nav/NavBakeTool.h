#pragma once
// Baking a scene's navigation mesh offline: the content build's step and the
// command line behind it.
//
// A scene asks for its mesh in its settings; bake settings it leaves out take
// the scene tool's defaults (NavSettings):
//
//   {"format":"scene/1","roots":[...],
//    "settings":{"navigation":{"output":"astar_data/Mission1.bytes","agentRadius":0.35}}}
//
// The packer runs the step "navigation" on every scene of the tree and packs
// each baked file under its output path. The command line does the same for one
// scene:
//
//   RunNavBaker({"content", "scenes/Mission1.corvex"})                // into the source tree
//   RunNavBaker({"content", "scenes/Mission1.corvex", "out.bytes"})   // into a given file

#include <string>
#include <vector>

#include "engine/assets/Packer.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavData.h"

namespace engine {

// Activates the scene (additively in the running engine, unloaded again after;
// in a temporary engine when none runs), bakes the colliders of the settings'
// layer mask that it holds, and removes it.
bool BakeSceneNavData(const SceneDesc& scene, const NavSettings& settings, NavData& out, std::string& error);

// The pack step: for a scene whose settings ask for a mesh, the baked file;
// nothing for other files. A request it cannot carry out is an error.
bool BakeNavigationForPack(const BakeInput& in, std::vector<BakedFile>& out, std::string& error);

// args: source root, scene resource path, optional output file. Logs what it
// did; returns the process exit code (0 on success).
int RunNavBaker(const std::vector<std::string>& args);

}  // namespace engine
