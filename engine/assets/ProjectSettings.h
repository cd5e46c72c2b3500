#pragma once
// Project settings: project.json, read once at start. Tag and layer names are
// kept here; every other section is handed, as JSON, to the module that
// registered a reader for it, so no module reads the file itself.
//
//   {"layers":["Default","TransparentFX","Ignore Raycast","","Water","UI", ...],
//    "tags":["Untagged","Player", ...],
//    "loop":{"fixedStep":0.02,"maxDelta":0.3333},
//    "physics":{...}, "input":{...}, "audio":{...}, "quality":{...}}
//
//   engine::ProjectSettings::RegisterSection("physics", [](const nlohmann::json& s) { ... });
//   engine::ProjectSettings::Load(dataPath + "/project.json");
//
// The "loop" section is read here (Time's fixed step and maximum delta). A
// reader registered after the load gets its section at once. A reader that
// throws is logged; the others still run. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ProjectSettings {
public:
    using SectionReader = std::function<void(const nlohmann::json& section)>;

    // False (logged) when the file is missing or not a settings object; a second
    // load is ignored (logged) and returns whether the first succeeded.
    static bool Load(const std::string& path);
    static bool LoadFromText(std::string_view json, std::string_view origin = "project.json");
    static bool IsLoaded();

    // Replaces an earlier reader of the section.
    static void RegisterSection(std::string_view name, SectionReader reader);

    // Layer names by number (0..31); "" for an unnamed layer or a number out of range.
    static const std::string& LayerToName(int layer);
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // Tag names in file order; "Untagged" is always first.
    static const std::vector<std::string>& Tags();
    static bool HasTag(std::string_view tag);

    static void ResetForTesting();
};

}  // namespace engine
