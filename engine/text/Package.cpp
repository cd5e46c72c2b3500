/*
 * Gives one reading interface over two kinds of storage. Open decides which it is: a folder leaves
 * zip_ null, a zip file fills it, and the later methods branch on that pointer. Contains and Read
 * pass entry names through SafeEntryName before these reach the file system or libzip. Failures
 * are built by Error and assigned to the status base of an IoResult, with notFound telling an
 * absent file or entry from an unreadable one.
 */
#include "engine/text/Package.h"

#include <algorithm>
#include <climits>
#include <string>

#include <zip.h>

#include <fmt/core.h>

#include "engine/text/File.h"

namespace engine {
namespace {

// Entry names are relative paths below the archive; in a folder nothing may
// step outside it.
bool SafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // Whole parts between slashes are compared: "a/.." is split into "a" and ".." and refused,
    // while "a..b" passes. After the last part start becomes size() + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

IoStatus Error(std::string text, bool notFound = false) {
    IoStatus s;
    s.error = std::move(text);
    s.notFound = notFound;
    return s;
}

// Walks depth first. prefix is the path below root so far, empty at the top: with root "/pkg" and
// prefix "assets", the entry "/pkg/assets/a.txt" is listed as "assets/a.txt". Folders themselves
// are not listed, so an empty one leaves no trace.
void ListFolderEntries(const std::string& root, const std::string& prefix, std::vector<std::string>& out) {
    for (const FolderEntry& e : File::ListEntries(prefix.empty() ? root : root + "/" + prefix)) {
        const std::string name = e.path.substr(e.path.find_last_of('/') + 1);
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        if (e.isFolder) ListFolderEntries(root, relative, out);
        else out.push_back(relative);
    }
}

}  // namespace

struct Package::Zip {
    zip_t* archive = nullptr;
    ~Zip() {
        if (archive) zip_discard(archive);  // read-only: nothing to write back
    }
};

Package::Package(std::string path, std::unique_ptr<Zip> zip) : path_(std::move(path)), zip_(std::move(zip)) {}

// Defined here, where Zip is complete, because unique_ptr needs the full type to delete it.
Package::~Package() = default;

std::unique_ptr<Package> Package::Open(const std::string& path, IoStatus* status) {
    IoStatus ignored;
    IoStatus& s = status ? *status : ignored;
    s = {};
    // The constructor is private, so std::make_unique cannot reach it.
    if (File::FolderExists(path)) return std::unique_ptr<Package>(new Package(path, nullptr));
    if (!File::Exists(path)) {
        s = Error(fmt::format("Could not find file '{}'", path), true);
        return nullptr;
    }
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t error;
        // With no archive to ask for a message, the bare code is turned into a zip_error_t. Its
        // text must be copied before zip_error_fini releases it.
        zip_error_init_with_code(&error, code);
        s = Error(fmt::format("Cannot open the package '{}': {}", path, zip_error_strerror(&error)));
        zip_error_fini(&error);
        return nullptr;
    }
    auto zip = std::make_unique<Zip>();
    zip->archive = archive;
    return std::unique_ptr<Package>(new Package(path, std::move(zip)));
}

bool Package::Contains(std::string_view entry) const {
    if (!SafeEntryName(entry)) return false;
    const std::string name(entry);
    if (!zip_) return File::Exists(path_ + "/" + name);
    return zip_name_locate(zip_->archive, name.c_str(), 0) >= 0;
}

IoResult<Bytes> Package::Read(std::string_view entry) const {
    IoResult<Bytes> result;
    const std::string name(entry);
    if (!SafeEntryName(entry)) {
        static_cast<IoStatus&>(result) = Error(fmt::format("Bad entry name '{}' in '{}'", name, path_));
        return result;
    }
    if (!zip_) {
        result = File::ReadAllBytes(path_ + "/" + name);
        return result;
    }
    const zip_int64_t index = zip_name_locate(zip_->archive, name.c_str(), 0);
    if (index < 0) {
        static_cast<IoStatus&>(result) = Error(fmt::format("No entry '{}' in '{}'", name, path_), true);
        return result;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // st.size has a meaning only when ZIP_STAT_SIZE is set in valid. Entries above 2147483647
    // bytes are refused.
    if (zip_stat_index(zip_->archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > INT32_MAX) {
        static_cast<IoStatus&>(result) = Error(fmt::format("Cannot read entry '{}' of '{}'", name, path_));
        return result;
    }
    zip_file_t* file = zip_fopen_index(zip_->archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        static_cast<IoStatus&>(result) = Error(
            fmt::format("Cannot read entry '{}' of '{}': {}", name, path_, zip_strerror(zip_->archive)));
        return result;
    }
    Bytes& bytes = result.value;
    // The storage grows with what the entry really gives: a damaged directory can claim
    // up to 2 GB for a few bytes of data.
    constexpr size_t kChunk = size_t(1) << 20;
    const size_t size = static_cast<size_t>(st.size);
    size_t got = 0;
    bool failed = false;
    while (got < size) {
        // For a 2.5 MiB entry read in full pieces the buffer grows to 1, 2 and then 2.5 MiB.
        // zip_fread may give less than asked, so got, not the buffer size, marks where the next
        // piece goes.
        bytes.resize(got + std::min(kChunk, size - got));
        const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        // Zero here means the data ended before the stated size, which counts as a failure just
        // like -1.
        if (n <= 0) {
            failed = true;
            break;
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    // A damaged entry shows up here: libzip checks the CRC at the end.
    uint8_t extra;
    // One byte past the stated size must not exist: a result of 1 means the entry is longer than
    // stated, -1 an error. For an empty entry this is the only read.
    if (!failed && zip_fread(file, &extra, 1) != 0) failed = true;
    // Copied before zip_fclose, which frees the handle the text belongs to.
    const std::string why = failed ? zip_file_strerror(file) : std::string();
    zip_fclose(file);
    if (failed) {
        bytes.clear();
        static_cast<IoStatus&>(result) = Error(fmt::format("Cannot read entry '{}' of '{}': {}", name, path_, why));
    }
    return result;
}

std::vector<std::string> Package::EntryNames() const {
    std::vector<std::string> names;
    if (!zip_) {
        ListFolderEntries(path_, "", names);
        return names;
    }
    const zip_int64_t count = zip_get_num_entries(zip_->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_->archive, static_cast<zip_uint64_t>(i), 0);
        // The test for an empty name comes first, since length - 1 would wrap around. Names ending
        // in "/" stand for folders.
        if (name && *name && name[std::char_traits<char>::length(name) - 1] != '/') names.emplace_back(name);
    }
    return names;
}

IoResult<Bytes> Package::ReadAsset(const std::string& packagePath, std::string_view flatName) {
    IoStatus status;
    auto package = Open(packagePath, &status);
    if (!package) {
        IoResult<Bytes> result;
        static_cast<IoStatus&>(result) = status;
        result.notFound = false;  // a missing package is a failure, not a missing entry
        return result;
    }
    // The result owns its bytes, so it outlives the package, which closes on return.
    return package->Read("assets/" + std::string(flatName));
}

}  // namespace engine
