#pragma once
// Files and folders. Paths are UTF-8 with "/" separators.
//
// Nothing here throws: every call returns its outcome (IoStatus / IoResult).
// Whole-file writes go through a temporary file in the same folder, flushed to
// disk and then renamed over the target, so a crash leaves either the old file
// or the new one, never half of one. A full disk gives an error containing
// "Disk full" (IoStatus::IsDiskFull).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Bytes.h"
#include "engine/text/Encoding.h"

namespace engine {

struct FolderEntry {
    std::string path;  // folder + "/" + name
    bool isFolder = false;
};

class File {
public:
    static bool Exists(const std::string& path);  // a regular file (or a link to one)
    static bool FolderExists(const std::string& path);

    // Reads the whole file, repeating reads until every byte has arrived. A file
    // of 2 GB or more fails with "Reading more than 2GB with this call is not
    // supported"; a file that ends early with "Unexpected end of stream".
    static IoResult<Bytes> ReadAllBytes(const std::string& path);
    // The file decoded to UTF-8 (a leading byte-order mark dropped); see TextReader.
    static IoResult<std::string> ReadAllText(const std::string& path, TextEncoding encoding = TextEncoding::Utf8);

    // Replaces the file atomically, creating missing folders.
    static IoStatus WriteAllBytes(const std::string& path, ByteView bytes);
    static IoStatus WriteAllText(const std::string& path, std::string_view utf8) {
        return WriteAllBytes(path, AsBytes(utf8));
    }

    // Copies a file; the target is replaced atomically. Without overwrite an
    // existing target is an error.
    static IoStatus Copy(const std::string& from, const std::string& to, bool overwrite);
    // Moves (renames) a file; an existing target is an error.
    static IoStatus Move(const std::string& from, const std::string& to);
    // Deletes a file. A missing file is not an error.
    static IoStatus Delete(const std::string& path);

    // Creates the folder and its missing parents; an existing folder is fine.
    static IoStatus CreateFolder(const std::string& path);
    // Deletes a folder: with recursive, everything in it; without, only when empty.
    static IoStatus DeleteFolder(const std::string& path, bool recursive);

    static IoResult<int64_t> Length(const std::string& path);
    // Last write time in UTC as a file time: 100-nanosecond intervals since
    // 1601-01-01 00:00 UTC. 0 (that instant) for a missing file.
    static int64_t LastWriteTimeUtc(const std::string& path);

    // Files under the folder whose names end with the extension ("" for every
    // file): the folder's own files first, then each sub-folder the same way,
    // depth first. Names are visited in byte order so the listing is the same
    // on every run. A missing folder gives an empty list.
    static std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension = {});
    // The folder's direct entries, files and folders, in byte order.
    static std::vector<FolderEntry> ListEntries(const std::string& folder);

    // Test seam: makes whole-file writes fail at a chosen step, as a full disk
    // or a crash would. CrashBeforeRename leaves the finished temporary file
    // behind and the target untouched, which is what a power cut at that point
    // leaves on disk.
    enum class WriteFault { None, DiskFull, CrashBeforeRename };
    static void SetWriteFaultForTesting(WriteFault fault);
};

// Reads a text file line by line, decoded to UTF-8. A byte-order mark at the
// start picks UTF-8 or UTF-16LE over the given encoding and is dropped.
class TextReader {
public:
    static std::unique_ptr<TextReader> Open(const std::string& path, TextEncoding encoding = TextEncoding::Utf8);
    explicit TextReader(std::string text) : text_(std::move(text)) {}

    // The next line without its "\n", "\r\n" or "\r"; nullopt at the end.
    std::optional<std::string> ReadLine();
    std::string ReadToEnd();

private:
    std::string text_;
    size_t pos_ = 0;
};

// Writes UTF-8 text (no byte-order mark) into a created or emptied file.
// Writes are buffered; the first error sticks and is returned by every later
// call, Flush and Close included.
class TextWriter {
public:
    static std::unique_ptr<TextWriter> Open(const std::string& path, IoStatus* status = nullptr);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    IoStatus Write(std::string_view text);
    IoStatus WriteLine(std::string_view text);
    IoStatus Flush();  // hands the buffer to the system and syncs it to disk
    IoStatus Close();

private:
    TextWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    IoStatus Drain();

    int fd_;
    std::string path_;
    std::string buffer_;
    IoStatus status_;
};

}  // namespace engine
