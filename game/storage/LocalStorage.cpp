#include "game/storage/LocalStorage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/DateTime.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Encoding.h"
#include "engine/text/File.h"
#include "game/boot/FileUtility.h"
#include "game/boot/PathUtility.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/ui/framework/UiPanelTips.h"

namespace {

// The plain bytes of a whole stored form (scrambled, its checksum right); nullopt for
// anything else, a cut one included: an empty file, a bare or partial header.
std::optional<engine::Bytes> WholeStoredForm(engine::ByteView file) {
    const bool scrambled = file.size() >= 3 && file[0] == 0x50 && file[1] == 0x4B && file[2] >= 3 && file[2] <= 5;
    if (!scrambled) return std::nullopt;
    return FileUtility::TryCopyTo(file);
}

// Static initialisers run on the main thread: the tip may be shown from it directly.
const std::thread::id mainThread = std::this_thread::get_id();

// The folder in use. The play-event queue's thread reads it too, so it is kept under a
// lock, and only the main thread follows the path setting (which it alone writes).
struct KeptFolder {
    std::mutex lock;
    std::string path;
};

KeptFolder& Folder() {
    static KeptFolder folder;
    return folder;
}

}  // namespace

// The storage writer: one thread storing the queued records, oldest key first. A key waits
// at most once in the queue (a newer record takes the older one's place), so the writes of
// one key keep their order.
class LocalStorageWriter {
public:
    void Queue(const std::string& key, const std::string& path, engine::Bytes plain) {
        std::lock_guard hold(lock_);
        auto waiting = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
        if (waiting != jobs_.end()) {
            waiting->path = path;
            waiting->plain = std::move(plain);
        } else {
            jobs_.push_back({key, path, std::move(plain)});
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }

    // Returns once no write of the key waits or runs (at once on the writer thread).
    void Settle(const std::string& key) {
        if (std::this_thread::get_id() == writerId_) return;
        std::unique_lock hold(lock_);
        done_.wait(hold, [&] {
            return running_ != key &&
                   std::none_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
        });
    }

    void Flush() {
        if (std::this_thread::get_id() == writerId_) return;
        std::unique_lock hold(lock_);
        done_.wait(hold, [&] { return jobs_.empty() && running_.empty(); });
    }

    // Stores what is queued and ends the thread.
    void Stop() {
        std::thread ending;
        {
            std::lock_guard hold(lock_);
            stopping_ = true;
            wake_.notify_one();
            ending = std::move(thread_);
        }
        if (ending.joinable()) ending.join();
        std::lock_guard hold(lock_);
        stopping_ = false;
    }

private:
    struct Job {
        std::string key, path;
        engine::Bytes plain;
    };

    void Run() {
        writerId_ = std::this_thread::get_id();
        std::unique_lock hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return !jobs_.empty() || stopping_; });
            if (jobs_.empty()) break;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            running_ = job.key;
            hold.unlock();
            LocalStorage::StoreQueued(job.key, job.path, job.plain);
            hold.lock();
            running_.clear();
            done_.notify_all();
        }
        writerId_ = std::thread::id();
    }

    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::string running_;
    bool stopping_ = false;
    std::thread thread_;
    std::atomic<std::thread::id> writerId_{};
};

namespace {

// Made on first use and never destroyed: the process's end stores what is still queued
// before the statics it uses go away.
LocalStorageWriter& Writer() {
    static LocalStorageWriter* writer = [] {
        auto* made = new LocalStorageWriter;
        std::atexit([] { Writer().Stop(); });
        return made;
    }();
    return *writer;
}

}  // namespace

std::string LocalStorage::StorageFolder() {
    HOTFIX_STATIC(LocalStorage, StorageFolder);
    KeptFolder& kept = Folder();
    const bool mainThreadCall = std::this_thread::get_id() == mainThread;
    if (mainThreadCall) PathUtility::EnsureInit();
    std::lock_guard lock(kept.lock);
    if (mainThreadCall && kept.path != PathUtility::StoragePath) {
        kept.path = PathUtility::StoragePath;
        // A folder that cannot be made shows up as failed reads and writes later.
        engine::File::CreateFolder(kept.path);
    }
    return kept.path;
}

void LocalStorage::ResetForTesting() {
    HOTFIX_STATIC(LocalStorage, ResetForTesting);
    Writer().Stop();
    KeptFolder& kept = Folder();
    std::lock_guard lock(kept.lock);
    kept.path.clear();
}

bool LocalStorage::IsPlainKey(std::string_view key) {
    HOTFIX_STATIC(LocalStorage, IsPlainKey, key);
    if (key.empty() || key.find("..") != std::string_view::npos) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string LocalStorage::GetKeyPath(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, GetKeyPath, key);
    // Whoever asks for the file gets it with its queued write stored.
    if (IsPlainKey(key)) Writer().Settle(key);
    return RecordPath(key);
}

std::string LocalStorage::RecordPath(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, RecordPath, key);
    if (!IsPlainKey(key)) {
        Dbg::LogError("LocalStorage refuses the key \"" + key + "\": not a plain name");
        return {};
    }
    // Made in one piece: a chain of + makes a text for every step.
    const std::string folder = StorageFolder();
    // Only another thread, before the main thread's first use, sees no folder: never the root.
    if (folder.empty()) {
        Dbg::LogError("LocalStorage has no folder yet for the key \"" + key + "\"");
        return {};
    }
    std::string path;
    path.reserve(folder.size() + 1 + key.size());
    path.append(folder).append(1, '/').append(key);
    return path;
}

std::string LocalStorage::GetErrKeyPath(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, GetErrKeyPath, key);
    if (GetKeyPath(key).empty()) return {};
    return StorageFolder() + "/" + std::string(ErrPrefix) + key;
}

std::string LocalStorage::GetLastGoodPath(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, GetLastGoodPath, key);
    const std::string path = GetKeyPath(key);
    if (path.empty()) return {};
    return path + std::string(LastGoodSuffix);
}

std::optional<engine::Bytes> LocalStorage::ReadPlain(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, ReadPlain, key);
    const std::string path = GetKeyPath(key);
    if (path.empty()) return std::nullopt;
    engine::IoResult<engine::Bytes> file = engine::File::ReadAllBytes(path);
    if (file.Ok()) {
        if (std::optional<engine::Bytes> plain = WholeStoredForm(file.value)) return plain;
    }
    // Damaged or gone: the last good generation takes its place, on disk too.
    const std::string lastGoodPath = GetLastGoodPath(key);
    engine::IoResult<engine::Bytes> lastGood = engine::File::ReadAllBytes(lastGoodPath);
    if (lastGood.Ok()) {
        if (std::optional<engine::Bytes> plain = WholeStoredForm(lastGood.value)) {
            const std::string why = file.Ok() ? "damaged file" : file.notFound ? "missing file" : file.error;
            Dbg::LogWarning("LocalStorage restores " + key + " from its last good generation: " + why);
            WriteStored(key, path, lastGood.value);
            return plain;
        }
    }
    if (!file.Ok()) {
        if (!file.notFound) LogReadError(key, file.error);
        return std::nullopt;
    }
    // No good generation beside it: a file from before the scrambler reads as it is. An
    // empty record (a bare header, or an empty file) reads as no bytes, and the typed
    // read then finds no value in it.
    std::optional<engine::Bytes> plain = FileUtility::TryCopyTo(file.value);
    if (!plain) LogReadError(key, "damaged file");
    return plain;
}

std::optional<std::string> LocalStorage::ReadText(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, ReadText, key);
    std::optional<engine::Bytes> plain = ReadPlain(key);
    if (!plain) return std::nullopt;
    if (plain->size() < 2) {
        LogReadError(key, plain->empty() ? "empty record" : "no text count");
        return std::nullopt;
    }
    try {
        // The count wraps for long texts: the text runs to the end instead.
        engine::ByteView rest(plain->data() + 2, plain->size() - 2);
        return engine::DecodeText(rest, engine::TextEncoding::Utf8);
    } catch (const std::exception& e) {
        LogReadError(key, e.what());
        return std::nullopt;
    }
}

bool LocalStorage::Delete(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, Delete, key);
    const std::string path = GetKeyPath(key);
    if (path.empty()) return false;
    if (engine::IoStatus s = engine::File::Delete(path); !s) {
        Dbg::LogError("LocalStorage cannot delete " + key + ": " + s.error);
        return false;
    }
    // Without it, the deleted record would come back as restored.
    if (engine::IoStatus s = engine::File::Delete(GetLastGoodPath(key)); !s) {
        Dbg::LogError("LocalStorage cannot delete the last good generation of " + key + ": " + s.error);
        return false;
    }
    return true;
}

bool LocalStorage::WriteBytes(const std::string& key, engine::ByteView plain) {
    HOTFIX_STATIC(LocalStorage, WriteBytes, key, plain);
    const std::string path = GetKeyPath(key);
    if (path.empty()) return false;
    return StorePlain(key, path, plain);
}

bool LocalStorage::WriteLater(const std::string& key, std::string text) {
    HOTFIX_STATIC(LocalStorage, WriteLater, key, text);
    std::optional<engine::Bytes> bytes = Serialised(key, text);
    return bytes && WriteBytesLater(key, std::move(*bytes));
}

bool LocalStorage::WriteBytesLater(const std::string& key, engine::Bytes plain) {
    HOTFIX_STATIC(LocalStorage, WriteBytesLater, key, plain);
    // The path is taken here: the folder follows the path setting on this thread only.
    const std::string path = RecordPath(key);
    if (path.empty()) return false;
    Writer().Queue(key, path, std::move(plain));
    return true;
}

void LocalStorage::Flush() {
    HOTFIX_STATIC(LocalStorage, Flush);
    Writer().Flush();
}

void LocalStorage::StoreQueued(const std::string& key, const std::string& path, const engine::Bytes& plain) {
    HOTFIX_STATIC(LocalStorage, StoreQueued, key, path, plain);
    StorePlain(key, path, plain);
}

bool LocalStorage::StorePlain(const std::string& key, const std::string& path, engine::ByteView plain) {
    HOTFIX_STATIC(LocalStorage, StorePlain, key, path, plain);
    const engine::Bytes stored = FileUtility::CopyFrom(plain, Format);
    if (!WriteStored(key, path, stored)) return false;
    // The second generation, only once the record is whole: a crash while it is written
    // leaves the new record and the previous generation, both good.
    WriteStored(key, path + std::string(LastGoodSuffix), stored);
    return true;
}

bool LocalStorage::WriteStored(const std::string& key, const std::string& path, engine::ByteView stored) {
    HOTFIX_STATIC(LocalStorage, WriteStored, key, path, stored);
    const std::string temp = path + std::string(TempSuffix);
    // The temporary file is complete and synced before it replaces the file in one
    // rename: a crash leaves the old file or the new one, never a part of either.
    engine::IoStatus s = engine::File::WriteAllBytes(temp, stored);
    // The plain call: std::filesystem::rename would make path objects of both names.
    if (s && std::rename(temp.c_str(), path.c_str()) != 0) s.error = std::generic_category().message(errno);
    if (!s) {
        engine::File::Delete(temp);
        LogWriteError(key, s.error);
        if (s.IsDiskFull()) ShowDiskFullTip();
        return false;
    }
    return true;
}

bool LocalStorage::Contains(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, Contains, key);
    const std::string path = GetKeyPath(key);
    return !path.empty() && engine::File::Exists(path);
}

bool LocalStorage::Remove(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, Remove, key);
    const bool existed = Contains(key);
    Delete(key);
    return existed;
}

void LocalStorage::Clear() {
    HOTFIX_STATIC(LocalStorage, Clear);
    Writer().Flush();
    const std::string folder = StorageFolder();
    if (!engine::File::FolderExists(folder)) return;
    for (const engine::FolderEntry& entry : engine::File::ListEntries(folder)) {
        engine::IoStatus s = entry.isFolder ? engine::File::DeleteFolder(entry.path, true)
                                            : engine::File::Delete(entry.path);
        if (!s) Dbg::LogError("LocalStorage cannot clear " + entry.path + ": " + s.error);
    }
}

namespace {

void ClearMatching(const std::string& folder, size_t rootLength, const std::string& pid) {
    for (const engine::FolderEntry& entry : engine::File::ListEntries(folder)) {
        const bool match = entry.path.find(pid, rootLength) != std::string::npos;
        if (entry.isFolder) {
            if (match) engine::File::DeleteFolder(entry.path, true);
            else ClearMatching(entry.path, rootLength, pid);
        } else if (match) {
            engine::File::Delete(entry.path);
        }
    }
}

}  // namespace

void LocalStorage::ClearPid(const std::string& pid) {
    HOTFIX_STATIC(LocalStorage, ClearPid, pid);
    if (pid.empty()) {
        Dbg::LogError("LocalStorage.ClearPid refuses an empty pid");
        return;
    }
    Writer().Flush();
    const std::string folder = StorageFolder();
    if (!engine::File::FolderExists(folder)) return;
    // Only the part below the folder counts: the folder's own path may hold the id.
    ClearMatching(folder, folder.size() + 1, pid);
}

bool LocalStorage::MarkErrorData(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, MarkErrorData, key);
    const std::string path = GetKeyPath(key);
    if (path.empty()) return false;
    engine::IoStatus s = engine::File::Copy(path, GetErrKeyPath(key), true);
    if (!s) {
        Dbg::LogError("LocalStorage cannot keep an error copy of " + key + ": " + s.error);
        return false;
    }
    return true;
}

std::string LocalStorage::SetAside(const std::vector<std::string>& keys, std::string_view why) {
    HOTFIX_STATIC(LocalStorage, SetAside, keys, why);
    const std::string stamp = engine::DateTime::UtcNow().ToString("yyyyMMdd-HHmmss");
    const std::string base = StorageFolder() + "/" + std::string(AsidePrefix) + stamp;
    std::string folder = base;
    for (int n = 2; engine::File::FolderExists(folder) || engine::File::Exists(folder); ++n) {
        folder = base + "-" + std::to_string(n);
    }
    if (engine::IoStatus s = engine::File::CreateFolder(folder); !s) {
        Dbg::LogError("LocalStorage cannot set records aside (" + std::string(why) + "): " + s.error);
        return {};
    }
    std::string kept;
    for (const std::string& key : keys) {
        const std::string path = GetKeyPath(key);
        if (path.empty()) continue;
        for (const std::string& from : {path, GetLastGoodPath(key)}) {
            if (!engine::File::Exists(from)) continue;
            const std::string name = from.substr(from.rfind('/') + 1);
            if (engine::IoStatus s = engine::File::Copy(from, folder + "/" + name, true); !s) {
                Dbg::LogError("LocalStorage cannot set " + name + " aside: " + s.error);
                continue;
            }
            kept += (kept.empty() ? "" : ", ") + name;
        }
    }
    if (kept.empty()) {
        engine::File::DeleteFolder(folder, true);
        Dbg::LogError("LocalStorage found nothing to set aside (" + std::string(why) + ")");
        return {};
    }
    Dbg::LogWarning("LocalStorage set " + kept + " aside in " + folder + " (" + std::string(why) + ")");
    return folder;
}

engine::Bytes LocalStorage::Joined(const BufferWriter& writer) {
    HOTFIX_STATIC(LocalStorage, Joined, writer);
    std::vector<Fragment> fragments;
    engine::ByteView storage = writer.GetBuffer(fragments);
    engine::Bytes out;
    for (const Fragment& f : fragments) {
        out.insert(out.end(), storage.begin() + f.begin, storage.begin() + f.begin + f.length);
    }
    return out;
}

void LocalStorage::LogReadError(const std::string& key, std::string_view error) {
    HOTFIX_STATIC(LocalStorage, LogReadError, key, error);
    Dbg::LogWarning("LocalStorage cannot read " + key + ": " + std::string(error));
}

void LocalStorage::LogWriteError(const std::string& key, std::string_view error) {
    HOTFIX_STATIC(LocalStorage, LogWriteError, key, error);
    Dbg::LogError("LocalStorage cannot write " + key + ": " + std::string(error));
}

void LocalStorage::ShowDiskFullTip() {
    HOTFIX_STATIC(LocalStorage, ShowDiskFullTip);
    auto show = [] {
        // Localising may itself write a record (the first read of the language creates
        // the system record): one tip per failed write.
        static bool showing = false;
        if (showing) return;
        showing = true;
        UiPanelTips::Show(G::R(DiskFullTip));
        showing = false;
    };
    if (std::this_thread::get_id() == mainThread) show();
    else CorvexThreadAsyncDispatcher::PostTask(show);
}
