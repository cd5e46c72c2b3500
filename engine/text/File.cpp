/*
 * Gives the engine whole-file reads, crash-resistant writes, folder handling and line-based text
 * access on top of POSIX calls. Failures travel as IoStatus values, mostly made from errno by
 * ErrnoStatus, so errno has to be read before another call can change it. WriteAllBytes and Copy
 * both go through AtomicWrite, which replaces the target only once the new content is complete.
 * TextReader loads and decodes its file at once, while TextWriter writes straight to the target
 * through a buffer and remembers its first error. The only state shared between calls is the write
 * fault used by tests and a random generator for each thread.
 */
#include "engine/text/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>
#include <system_error>

#include <fmt/core.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Process-wide and read once in each AtomicWrite; it stays in force until it is set back to None.
std::atomic<File::WriteFault> writeFault{File::WriteFault::None};

IoStatus Fail(std::string text, bool notFound = false) {
    IoStatus s;
    s.error = std::move(text);
    s.notFound = notFound;
    return s;
}

// The error text of a failed system call on a path.
IoStatus ErrnoStatus(int err, const std::string& path) {
    // Only ENOENT and ENOTDIR set notFound, so callers can tell a missing path from one that
    // exists but cannot be used.
    switch (err) {
        case ENOSPC:
        case EDQUOT: return Fail(fmt::format("Disk full. Path {}", path));
        case ENOENT: return Fail(fmt::format("Could not find file '{}'", path), true);
        case ENOTDIR: return Fail(fmt::format("Could not find a part of the path '{}'", path), true);
        case EACCES:
        case EPERM: return Fail(fmt::format("Access to the path '{}' is denied", path));
        default: return Fail(fmt::format("{}: '{}'", std::generic_category().message(err), path));
    }
}

// Sole owner of a descriptor, with -1 meaning none. It is not copyable, since two owners would
// close the same number twice, and the second close could hit a file opened in between.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    // Returns 0 or the errno of close (a deferred write error can show up here).
    int Close() {
        if (fd_ < 0) return 0;
        const int r = ::close(fd_);
        // Cleared even when close fails: Linux has released the number by then, so a retry could
        // close someone else's file.
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes every byte; returns 0 or the errno.
int WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop moves on by n; a call interrupted by a
        // signal is simply repeated.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Gives "a" for "a/b.txt", "/" for "/b.txt" and an empty string for "b.txt", which AtomicWrite
// takes as the current folder.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Appends ".tmp" and six hex digits, so the file name grows by 10 characters. The name stays in
// the target's folder because rename cannot cross file systems. One generator per thread avoids
// locking.
std::string TempNameFor(const std::string& path) {
    thread_local std::mt19937 gen{std::random_device{}()};
    return fmt::format("{}.tmp{:06x}", path, gen() & 0xFFFFFF);
}

// Writes a whole file through a temporary file in the same folder: fill it,
// sync it, then rename it over the target. fill(fd) returns 0 or an errno.
template <class Fill>
IoStatus AtomicWrite(const std::string& path, Fill&& fill) {
    const std::string parent = ParentOf(path);
    if (!parent.empty()) {
        if (IoStatus s = File::CreateFolder(parent); !s) return s;
    }
    std::string temp;
    Fd fd;
    // O_EXCL makes open fail on a name that exists, so a file belonging to another writer is never
    // reused; only that case draws a new name, up to 16 times.
    for (int attempt = 0; attempt < 16 && fd.get() < 0; ++attempt) {
        temp = TempNameFor(path);
        fd.Reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        // errno still comes from open here: Reset had no descriptor to close, so it made no system
        // call.
        if (fd.get() < 0 && errno != EEXIST) return ErrnoStatus(errno, path);
    }
    if (fd.get() < 0) return ErrnoStatus(EEXIST, temp);

    const File::WriteFault fault = writeFault.load();
    int err = fault == File::WriteFault::DiskFull ? ENOSPC : fill(fd.get());
    // The data must reach the disk before the rename, or a power loss could leave the new name
    // pointing at incomplete content.
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    // The descriptor is closed in every case, but the close error counts only if nothing failed
    // earlier, so the first cause is reported.
    if (const int closeErr = fd.Close(); err == 0) err = closeErr;
    if (err != 0) {
        ::unlink(temp.c_str());
        return ErrnoStatus(err, path);
    }
    // Leaves the temporary file behind and the target untouched, as a real crash at this point
    // would.
    if (fault == File::WriteFault::CrashBeforeRename)
        return Fail(fmt::format("Write interrupted before the rename: '{}'", path));
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int renameErr = errno;
        ::unlink(temp.c_str());
        return ErrnoStatus(renameErr, path);
    }
    // Make the rename itself durable; a folder that cannot be synced is no error.
    Fd dir(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> folders;  // not symbolic links, so listing never loops
};

// Reads one folder level. A folder that cannot be opened gives an empty listing, not an error.
// Names are sorted since the system returns them in no fixed order.
Listing ListFolder(const std::string& folder) {
    Listing out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const std::string name = it->path().filename().string();
        // is_directory follows links, hence the extra symlink test. A link to a folder lands in
        // neither list, while a link to a regular file counts as a file.
        if (it->is_directory(typeEc) && !it->is_symlink(typeEc)) out.folders.push_back(name);
        else if (it->is_regular_file(typeEc)) out.files.push_back(name);
    }
    std::sort(out.files.begin(), out.files.end());
    std::sort(out.folders.begin(), out.folders.end());
    return out;
}

// Adds a folder's own files before those of its subfolders, so "b.txt" comes before "a/x.txt". The
// extension is compared as a plain, case-sensitive ending; an empty one matches every file.
void ListFilesInto(const std::string& folder, std::string_view extension, std::vector<std::string>& out) {
    const Listing listing = ListFolder(folder);
    for (const std::string& name : listing.files)
        if (name.size() >= extension.size() &&
            std::string_view(name).substr(name.size() - extension.size()) == extension)
            out.push_back(Join(folder, name));
    for (const std::string& name : listing.folders) ListFilesInto(Join(folder, name), extension, out);
}

// A byte-order mark picks its own encoding over the given one and is dropped.
std::string DecodeFileText(const Bytes& b, TextEncoding encoding) {
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) encoding = TextEncoding::Utf8;
    else if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) encoding = TextEncoding::Utf16LE;
    std::string text = DecodeText(b, encoding);
    // DecodeText keeps a mark as U+FEFF, which is EF BB BF in UTF-8 whatever the source encoding
    // was, so one test covers all of them.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace

// True for regular files only, or links to them; folders, pipes and devices give false.
bool File::Exists(const std::string& path) {
    struct stat st;
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool File::FolderExists(const std::string& path) {
    struct stat st;
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

IoResult<Bytes> File::ReadAllBytes(const std::string& path) {
    IoResult<Bytes> result;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    // Size and type are taken from the open descriptor, so they describe the very file being read
    // even if the path is replaced meanwhile.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        static_cast<IoStatus&>(result) = ErrnoStatus(errno, path);
        return result;
    }
    // Opening a folder for reading succeeds on Linux, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) {
        static_cast<IoStatus&>(result) = ErrnoStatus(EACCES, path);
        return result;
    }
    constexpr const char* TooLong = "Reading more than 2GB with this call is not supported";
    if (st.st_size > INT32_MAX) {
        result.error = TooLong;
        return result;
    }
    Bytes& bytes = result.value;
    // Some files (pipes, /proc) report no length: read those until they end.
    const bool sized = st.st_size > 0;
    // A sized file gets its buffer in one step. Otherwise the buffer starts at 64 KiB and doubles
    // whenever it is full.
    bytes.resize(sized ? static_cast<size_t>(st.st_size) : 65536);
    size_t got = 0;
    while (true) {
        if (got == bytes.size()) {
            if (sized) break;
            // Doubling from 65536 reaches 1073741824, which is over INT32_MAX / 2, so growth ends
            // there instead of passing INT32_MAX.
            if (bytes.size() > INT32_MAX / 2) {
                result.value.clear();
                result.error = TooLong;
                return result;
            }
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            result.value.clear();
            static_cast<IoStatus&>(result) = ErrnoStatus(err, path);
            return result;
        }
        if (n == 0) {
            // End of file before the reported size means the file shrank during the read, which is
            // an error; without a known size it is the normal end.
            if (!sized) break;
            result.value.clear();
            result.error = "Unexpected end of stream";
            return result;
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return result;
}

IoResult<std::string> File::ReadAllText(const std::string& path, TextEncoding encoding) {
    IoResult<std::string> result;
    IoResult<Bytes> bytes = ReadAllBytes(path);
    // Copies only the status part, so an error from the read reaches the caller unchanged.
    static_cast<IoStatus&>(result) = bytes;
    if (bytes) result.value = DecodeFileText(bytes.value, encoding);
    return result;
}

IoStatus File::WriteAllBytes(const std::string& path, ByteView bytes) {
    return AtomicWrite(path, [&](int fd) { return WriteFully(fd, bytes.data(), bytes.size()); });
}

IoStatus File::Copy(const std::string& from, const std::string& to, bool overwrite) {
    if (!Exists(from)) {
        if (FolderExists(from)) return ErrnoStatus(EACCES, from);
        return ErrnoStatus(ENOENT, from);
    }
    if (!overwrite && (Exists(to) || FolderExists(to))) return Fail(fmt::format("The file '{}' already exists", to));
    Fd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0) return ErrnoStatus(errno, from);
    // Kept apart from the status because AtomicWrite names the target in its errors; a failed read
    // must name the source.
    int readErr = 0;
    IoStatus s = AtomicWrite(to, [&](int fd) {
        uint8_t buffer[65536];
        while (true) {
            const ssize_t n = ::read(source.get(), buffer, sizeof buffer);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR) continue;
                readErr = errno;
                return readErr;
            }
            if (const int err = WriteFully(fd, buffer, static_cast<size_t>(n))) return err;
        }
    });
    if (readErr != 0) return ErrnoStatus(readErr, from);
    return s;
}

IoStatus File::Move(const std::string& from, const std::string& to) {
    if (!Exists(from)) return ErrnoStatus(ENOENT, from);
    // rename would silently replace an existing file, so the target is checked first.
    if (Exists(to) || FolderExists(to)) return Fail(fmt::format("The file '{}' already exists", to));
    // Unlike Copy, rename creates no folders: a missing target folder ends as a not-found error
    // that names the target.
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    if (errno != EXDEV) return ErrnoStatus(errno, to);
    // Another file system: copy, then remove the original.
    if (IoStatus s = Copy(from, to, false); !s) return s;
    return Delete(from);
}

// A file that is already gone counts as success, so deleting twice is no error.
IoStatus File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return ErrnoStatus(errno, path);
}

IoStatus File::CreateFolder(const std::string& path) {
    // The usual case (every atomic write asks for its folder) with one stat and no path objects.
    if (FolderExists(path)) return {};
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error is ignored if the folder exists by now, for example because another thread created
    // it at the same moment.
    if (ec && !FolderExists(path)) return ErrnoStatus(ec.value(), path);
    if (!FolderExists(path)) return ErrnoStatus(EEXIST, path);  // a file is in the way
    return {};
}

IoStatus File::DeleteFolder(const std::string& path, bool recursive) {
    // Unlike Delete, a missing folder is an error here, with notFound set.
    if (!FolderExists(path)) return ErrnoStatus(ENOTDIR, path);
    if (recursive) {
        std::error_code ec;
        fs::remove_all(path, ec);
        if (ec) return ErrnoStatus(ec.value(), path);
        return {};
    }
    if (::rmdir(path.c_str()) != 0) {
        // POSIX allows either code for a folder that still has entries.
        if (errno == ENOTEMPTY || errno == EEXIST) return Fail(fmt::format("The directory is not empty: '{}'", path));
        return ErrnoStatus(errno, path);
    }
    return {};
}

IoResult<int64_t> File::Length(const std::string& path) {
    IoResult<int64_t> result;
    struct stat st;
    if (!StatPath(path, st)) {
        static_cast<IoStatus&>(result) = ErrnoStatus(errno, path);
    } else if (!S_ISREG(st.st_mode)) {
        // Anything but a regular file is reported as not found, in line with Exists.
        static_cast<IoStatus&>(result) = ErrnoStatus(ENOENT, path);
    } else {
        result.value = st.st_size;
    }
    return result;
}

int64_t File::LastWriteTimeUtc(const std::string& path) {
    struct stat st;
    if (!StatPath(path, st)) return 0;
    constexpr int64_t SecondsFrom1601To1970 = 11644473600;
    // Counts 100 ns steps from 1601. A time 1.5 s after the Unix epoch gives 11644473601 *
    // 10000000 + 5000000 = 116444736015000000. A path that cannot be read gives 0.
    return (static_cast<int64_t>(st.st_mtim.tv_sec) + SecondsFrom1601To1970) * 10000000 + st.st_mtim.tv_nsec / 100;
}

std::vector<std::string> File::ListFiles(const std::string& folder, std::string_view extension) {
    std::vector<std::string> out;
    ListFilesInto(folder, extension, out);
    return out;
}

std::vector<FolderEntry> File::ListEntries(const std::string& folder) {
    const Listing listing = ListFolder(folder);
    std::vector<FolderEntry> out;
    for (const std::string& name : listing.files) out.push_back({Join(folder, name), false});
    for (const std::string& name : listing.folders) out.push_back({Join(folder, name), true});
    // Sorted again by path so that files and folders mix: file "b" and folder "a" come out as a,
    // b.
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.path < b.path; });
    return out;
}

void File::SetWriteFaultForTesting(WriteFault fault) { writeFault.store(fault); }

// ---- TextReader ----

std::unique_ptr<TextReader> TextReader::Open(const std::string& path, TextEncoding encoding) {
    IoResult<Bytes> bytes = File::ReadAllBytes(path);
    if (!bytes) return nullptr;
    return std::make_unique<TextReader>(DecodeFileText(bytes.value, encoding));
}

// LF, CR and CRLF each end a line. "a\r\nb\n" gives "a", "b" and then nullopt, as a final line
// break starts no further line; "\n\n" gives two empty lines.
std::optional<std::string> TextReader::ReadLine() {
    if (pos_ >= text_.size()) return std::nullopt;
    const size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) {
        std::string line = text_.substr(pos_);
        pos_ = text_.size();
        return line;
    }
    std::string line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return line;
}

std::string TextReader::ReadToEnd() {
    std::string rest = text_.substr(std::min(pos_, text_.size()));
    pos_ = text_.size();
    return rest;
}

// ---- TextWriter ----

std::unique_ptr<TextWriter> TextWriter::Open(const std::string& path, IoStatus* status) {
    // The target is truncated at once and filled in place, so unlike AtomicWrite a crash can leave
    // a partial file. Missing folders are not created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (status) *status = ErrnoStatus(errno, path);
        return nullptr;
    }
    if (status) *status = {};
    return std::unique_ptr<TextWriter>(new TextWriter(fd, path));
}

TextWriter::~TextWriter() {
    if (fd_ >= 0) {
        // A destructor cannot return a status, so the log is the last place a failure can show.
        // Callers that need the result call Close themselves.
        if (IoStatus s = Close(); !s) Log::Errorf("Closing {} lost data: {}", path_, s.error);
    }
}

IoStatus TextWriter::Drain() {
    if (status_ && !buffer_.empty() && fd_ >= 0) {
        if (const int err = WriteFully(fd_, reinterpret_cast<const uint8_t*>(buffer_.data()), buffer_.size()))
            status_ = ErrnoStatus(err, path_);
    }
    // Emptied after a failure too: status_ then blocks further writes, so the text would never be
    // written.
    buffer_.clear();
    return status_;
}

// Success may only mean the text was buffered; a disk error can surface in a later Write, Flush or
// Close. After the first error each call returns that error and adds nothing.
IoStatus TextWriter::Write(std::string_view text) {
    if (!status_) return status_;
    if (fd_ < 0) return Fail(fmt::format("Cannot write to a closed file: '{}'", path_));
    buffer_.append(text);
    if (buffer_.size() >= 65536) return Drain();
    return status_;
}

IoStatus TextWriter::WriteLine(std::string_view text) {
    // This result can be ignored because a failure stays in status_, or the file is closed, and
    // the next Write reports it.
    Write(text);
    return Write("\n");
}

IoStatus TextWriter::Flush() {
    if (fd_ < 0) return status_;
    Drain();
    // Character devices and some file systems cannot sync; that loses nothing.
    if (status_ && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        status_ = ErrnoStatus(errno, path_);
    return status_;
}

// Can be called again: later calls return the stored status. A close error is recorded only if no
// earlier one exists.
IoStatus TextWriter::Close() {
    if (fd_ < 0) return status_;
    Flush();
    if (::close(fd_) != 0 && status_) status_ = ErrnoStatus(errno, path_);
    fd_ = -1;
    return status_;
}

}  // namespace engine
