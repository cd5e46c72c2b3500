#pragma once
// Read-only archives: a zip file (through libzip) or a folder with the same
// layout. The installed package keeps its raw files as entries "assets/" +
// flat name. One thread at a time per open Package.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Bytes.h"

namespace engine {

class Package {
public:
    // Opens a zip file, or a folder when the path is one. Null on failure, with
    // the reason in *status.
    static std::unique_ptr<Package> Open(const std::string& path, IoStatus* status = nullptr);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& Path() const { return path_; }
    bool Contains(std::string_view entry) const;
    // The whole entry. A missing entry gives an error with notFound set.
    IoResult<Bytes> Read(std::string_view entry) const;
    // Every file entry ("a/b.txt" form), in archive order (byte order for folders).
    std::vector<std::string> EntryNames() const;

    // Opens the package, reads "assets/" + flatName whole, and closes it again.
    static IoResult<Bytes> ReadAsset(const std::string& packagePath, std::string_view flatName);

private:
    struct Zip;
    Package(std::string path, std::unique_ptr<Zip> zip);

    std::string path_;
    std::unique_ptr<Zip> zip_;  // null for a folder
};

}  // namespace engine
