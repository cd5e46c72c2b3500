#pragma once
// Where the engine's folders lie. Set once at start (the game from its command
// line, tests to their temporary folder) and only read afterwards. Every path
// uses "/" as separator and has no trailing "/". The naming rules built on
// these folders belong to the game.

#include <string>

#include "engine/text/Bytes.h"

namespace engine {

class Paths {
public:
    // The installed package: a zip file, or a folder with the same layout.
    static void SetDataPath(std::string path);
    static const std::string& DataPath();

    // The folder for data kept between runs (the game's --data-dir).
    static void SetPersistentPath(std::string path);
    static const std::string& PersistentPath();

    // Bundles shipped with the game. Defaults to the data path's folder +
    // "/streamingassets" (lower case).
    static void SetStreamingAssetsPath(std::string path);
    static std::string StreamingAssetsPath();

    // Downloaded updates. Defaults to the persistent folder + "/update".
    static void SetUpdatePath(std::string path);
    static std::string UpdatePath();

    // Creates the persistent and update folders when missing (called at start).
    static IoStatus CreateFolders();

    // Every "\" turned into "/" and trailing "/" removed (a lone "/" stays).
    static std::string Normalize(std::string path);
};

}  // namespace engine
