/*
 * Parses one JSON settings document into process-wide state: layer and tag names are checked and
 * stored, and other sections except "format" are kept as JSON for readers registered by name. All
 * of it lives in the one Settings object behind S(). The first load attempt settles the outcome,
 * good or bad, until a reset. Loading and registering may come in either order: a load runs the
 * readers already present, and a later registration looks up the kept section.
 */
#include "engine/assets/ProjectSettings.h"

#include <array>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/File.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct Settings {
    // Set before anything is parsed, while loaded follows only once the names are accepted;
    // attempted without loaded therefore means the load failed.
    bool attempted = false;
    bool loaded = false;
    std::array<std::string, 32> layers;
    std::vector<std::string> tags{"Untagged"};
    std::map<std::string, ProjectSettings::SectionReader, std::less<>> readers;
    std::map<std::string, Json, std::less<>> sections;  // every other section, kept for late readers
};

// Built on first use, so RegisterSection also works from another file's static initialiser.
Settings& S() {
    static Settings s;
    return s;
}

// The frame loop's section: {"fixedStep":0.02,"maxDelta":0.3333} in seconds.
void ReadLoop(const Json& j) {
    if (!j.is_object()) {
        Log::Error("project.json: \"loop\" must be an object");
        return;
    }
    // A missing key keeps Time's present value, and a bad one is logged without stopping the other
    // key.
    auto seconds = [&](const char* key, void (*set)(float)) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number() || it->get<double>() <= 0.0) {
            Log::Errorf("project.json: loop.{} must be a positive number of seconds", key);
            return;
        }
        set(it->get<float>());
    };
    seconds("fixedStep", &Time::SetFixedDeltaTime);
    seconds("maxDelta", &Time::SetMaximumDeltaTime);
}

// A std::exception ends here as a log line, so the loop in LoadFromText goes on to the next
// reader.
void Hand(const std::string& name, const ProjectSettings::SectionReader& reader, const Json& section) {
    try {
        reader(section);
    } catch (const std::exception& e) {
        Log::Errorf("project.json: the reader of \"{}\" failed: {}", name, e.what());
    }
}

bool ReadNames(const Json& doc, Settings& s) {
    if (auto l = doc.find("layers"); l != doc.end()) {
        if (!l->is_array() || l->size() > 32) {
            Log::Error("project.json: \"layers\" must be an array of at most 32 names");
            return false;
        }
        for (size_t i = 0; i < l->size(); ++i) {
            if (!(*l)[i].is_string() && !(*l)[i].is_null()) {
                Log::Errorf("project.json: layer {} must be a name", i);
                return false;
            }
            // The array position is the layer number, and null and "" both leave a gap:
            // ["Default",null,"Water"] makes Water layer 2.
            s.layers[i] = (*l)[i].is_string() ? (*l)[i].get<std::string>() : std::string();
        }
    }
    if (auto t = doc.find("tags"); t != doc.end()) {
        if (!t->is_array()) {
            Log::Error("project.json: \"tags\" must be an array of names");
            return false;
        }
        for (const Json& tag : *t) {
            if (!tag.is_string() || tag.get<std::string>().empty()) {
                Log::Error("project.json: every tag must be a non-empty name");
                return false;
            }
            // Repeats are dropped, also of the seeded first tag: ["Player","Untagged","Player"]
            // gives Untagged, Player.
            if (std::find(s.tags.begin(), s.tags.end(), tag.get<std::string>()) == s.tags.end())
                s.tags.push_back(tag.get<std::string>());
        }
    }
    return true;
}

}  // namespace

bool ProjectSettings::Load(const std::string& path) {
    if (S().attempted) return LoadFromText("", path);
    IoResult<std::string> text = File::ReadAllText(path);
    if (!text.Ok()) {
        // An unreadable file uses up the one attempt too.
        S().attempted = true;
        Log::Errorf("ProjectSettings: cannot read {}: {}", path, text.error);
        return false;
    }
    return LoadFromText(text.value, path);
}

bool ProjectSettings::LoadFromText(std::string_view json, std::string_view origin) {
    Settings& s = S();
    if (s.attempted) {
        Log::Warningf("ProjectSettings: the settings are read once; {} ignored", origin);
        return s.loaded;
    }
    s.attempted = true;
    Json doc;
    std::string error;
    if (!ParseJson(json, doc, &error) || !doc.is_object()) {
        Log::Errorf("ProjectSettings: {} is not a settings object: {}", origin, error);
        return false;
    }
    // Names go into a scratch object first, so a bad entry halfway leaves the shared names
    // untouched.
    Settings fresh;
    if (!ReadNames(doc, fresh)) return false;
    s.layers = fresh.layers;
    s.tags = fresh.tags;
    // A "loop" reader registered before the load takes precedence over the built-in one.
    if (!s.readers.count("loop")) s.readers["loop"] = &ReadLoop;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "layers" || it.key() == "tags" || it.key() == "format") continue;
        s.sections[it.key()] = it.value();
    }
    // Set before the readers run, so that a reader registering a new section name from inside the
    // loop below has it served at once by RegisterSection.
    s.loaded = true;
    // Readers may register others; hand over from a copy.
    auto readers = s.readers;
    for (const auto& [name, reader] : readers)
        if (auto sec = s.sections.find(name); sec != s.sections.end()) Hand(name, reader, sec->second);
    return true;
}

bool ProjectSettings::IsLoaded() { return S().loaded; }

void ProjectSettings::RegisterSection(std::string_view name, SectionReader reader) {
    Settings& s = S();
    std::string key(name);
    s.readers[key] = reader;
    if (!s.loaded || !reader) return;
    if (auto sec = s.sections.find(key); sec != s.sections.end()) Hand(key, reader, sec->second);
}

const std::string& ProjectSettings::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? S().layers[size_t(layer)] : none;
}

int ProjectSettings::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as "", so an empty name would otherwise match the first gap.
    if (name.empty()) return -1;
    const auto& layers = S().layers;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return int(i);
    return -1;
}

const std::vector<std::string>& ProjectSettings::Tags() { return S().tags; }

bool ProjectSettings::HasTag(std::string_view tag) {
    const auto& tags = S().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Registered readers go as well and must be registered again before the next load.
void ProjectSettings::ResetForTesting() { S() = Settings(); }

}  // namespace engine
