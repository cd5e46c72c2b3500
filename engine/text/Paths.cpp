#include "engine/text/Paths.h"

#include <algorithm>

#include "engine/text/File.h"

namespace engine {
namespace {

struct Folders {
    std::string data;
    std::string persistent;
    std::string streamingAssets;  // empty: derived from data
    std::string update;           // empty: derived from persistent
};

Folders& State() {
    static Folders folders;
    return folders;
}

// The folder that holds the data path: a package zip's folder, or the data
// folder itself.
std::string DataFolder() {
    const std::string& data = State().data;
    if (!File::Exists(data)) return data;
    const size_t slash = data.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : data.substr(0, slash);
}

// An unset folder leaves the name relative to the working folder, never at "/".
std::string JoinUnder(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    if (folder == "/") return folder + name;
    return folder + "/" + name;
}

}  // namespace

std::string Paths::Normalize(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void Paths::SetDataPath(std::string path) { State().data = Normalize(std::move(path)); }
const std::string& Paths::DataPath() { return State().data; }

void Paths::SetPersistentPath(std::string path) { State().persistent = Normalize(std::move(path)); }
const std::string& Paths::PersistentPath() { return State().persistent; }

void Paths::SetStreamingAssetsPath(std::string path) { State().streamingAssets = Normalize(std::move(path)); }
std::string Paths::StreamingAssetsPath() {
    if (!State().streamingAssets.empty()) return State().streamingAssets;
    return JoinUnder(DataFolder(), "streamingassets");
}

void Paths::SetUpdatePath(std::string path) { State().update = Normalize(std::move(path)); }
std::string Paths::UpdatePath() {
    if (!State().update.empty()) return State().update;
    return JoinUnder(State().persistent, "update");
}

IoStatus Paths::CreateFolders() {
    if (IoStatus s = File::CreateFolder(PersistentPath()); !s) return s;
    return File::CreateFolder(UpdatePath());
}

}  // namespace engine
