#pragma once
// The authoring step of the wave script: what the mission-author tool runs on a scene
// before writing it back, and what fixtures built in code run before their tree is
// activated. Every MissonBaseEditor below the roots (hidden nodes included) gathers its
// references (UpdateData) in tree order; then every condition and event names its node
// (SetName), repeated until no name changes, since names quote other nodes' names. Every
// breakable chunk records its authored place in its object.

#include <string>
#include <string_view>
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

    // A scene's text after the step: the scene is read, its roots made hidden (so no
    // component wakes up), the step run, and the roots captured and written
    // back. False (logged) when the scene does not read or cannot be written; the assets
    // it names are looked up in the mounted folders and bundles.
    static bool AuthorSceneText(std::string_view text, std::string_view scenePath, std::string& out);
    // Reads <content root>/<scene> (mounting the root for its assets) and authors it:
    // original is the file's text, authored what the step makes of it. False (logged) on
    // a bad path, a file that does not read or a scene the step cannot write.
    static bool AuthorSceneFile(const std::string& contentRoot, const std::string& scenePath, std::string& original,
                                std::string& authored);
    // The mission-author tool: <content root> <scene resource path>. The content root is
    // a source tree (<root>/Assets/resourcex/...) or a resource folder itself (content/).
    // Writes the scene back when the step changes it. 0 done, 1 failed, 2 bad arguments.
    static int RunTool(const std::vector<std::string>& args);
};
