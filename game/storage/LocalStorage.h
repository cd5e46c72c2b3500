#pragma once
// Stored records, one file per key under the local storage folder
// (PathUtility::StoragePath): the value through the binary serializer, then the
// stored-file scrambler (format 5), written to key + ".tmpfile" and renamed over the
// record, so a crash at any point leaves the old record or the new one. The same bytes
// are then written beside it, the same way, as its last good generation (key +
// ".lastgood"): a record found damaged or missing later (cut short, emptied) is restored
// from that generation with a warning. Only a record whose both generations are damaged
// reads as damaged; its owner may set the files it would overwrite aside (SetAside).
//
//   LocalStorage::Write("online", int32_t(120));
//   int32_t online = LocalStorage::Read<int32_t>("online");      // 0 when absent or unreadable
//   std::optional<std::string> id = LocalStorage::TryRead<std::string>("device_id");
//   LocalStorage::Write("device_id", nullptr);                   // deletes the record
//
// Texts are stored as a top-level text (a 16-bit count, then UTF-8) and read to the
// end of the file, so texts over 65,535 bytes read back whole. Keys are plain names
// (letters, digits, "_", "-", "."; never ".."): any other key is refused with a log.
// Failures never throw: a write that fails logs and returns false and leaves the old
// record; a full disk also shows the storage tip once per write, on the main thread.
//
// The data managers' paced saves go through WriteLater: the frame only serialises the
// record, and the storage writer thread scrambles and writes it, one key after the other
// in the order of the calls; a newer record of a key still waiting replaces the older one. Every other call on a key (a
// read, a plain write, a delete) first waits for the key's queued write, so callers see the records as if written at
// once. Flush waits for all of them (quit, the pause event); so does ResetForTesting.
//
// The main thread uses every key but "_logs*", which only the play-event queue uses,
// under its own lock; the writer thread only writes the queued keys.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/script/Hotfix.h"
#include "engine/text/Bytes.h"
#include "game/config/BufferReader.h"
#include "game/config/BufferWriter.h"

class LocalStorageWriter;

class LocalStorage {
public:
    static constexpr uint8_t Format = 5;
    static constexpr std::string_view TempSuffix = ".tmpfile";
    static constexpr std::string_view ErrPrefix = "Err_";
    static constexpr std::string_view LastGoodSuffix = ".lastgood";
    static constexpr std::string_view AsidePrefix = "Aside_";
    // The tip shown (localised) when a write finds the disk full.
    static constexpr const char* DiskFullTip = "存储空间不足，请清理存储空间！";

    // The storage folder (created on first use). Other threads get the folder the main
    // thread last used: a changed path setting takes effect on the main thread's next call.
    static std::string StorageFolder();
    // The record's file, and its error copy ("Err_" + key); "" for a refused key.
    static std::string GetKeyPath(const std::string& key);
    static std::string GetErrKeyPath(const std::string& key);
    // The record's last good generation (key + ".lastgood"); "" for a refused key.
    static std::string GetLastGoodPath(const std::string& key);
    // A plain name: letters, digits, "_", "-", "." and no "..".
    static bool IsPlainKey(std::string_view key);

    // The plain bytes of a record (unscrambled); nullopt when missing or damaged,
    // empty for an empty record.
    static std::optional<engine::Bytes> ReadPlain(const std::string& key);
    static std::optional<std::string> ReadText(const std::string& key);

    template <class T>
    static std::optional<T> TryRead(const std::string& key) {
        NO_HOTFIX;
        if constexpr (std::is_same_v<T, std::string>) {
            return ReadText(key);
        } else {
            std::optional<engine::Bytes> plain = ReadPlain(key);
            if (!plain) return std::nullopt;
            try {
                BufferReader reader(*plain);
                return reader.Read<T>();
            } catch (const std::exception& e) {
                LogReadError(key, e.what());
                return std::nullopt;
            }
        }
    }
    // The stored value, or T's default when there is none.
    template <class T>
    static T Read(const std::string& key) {
        NO_HOTFIX;
        std::optional<T> v = TryRead<T>(key);
        return v ? std::move(*v) : T{};
    }

    // Stores the value; false (logged) when it could not be serialised or written.
    template <class T>
    static bool Write(const std::string& key, const T& value) {
        NO_HOTFIX;
        std::optional<engine::Bytes> bytes = Serialised(key, value);
        return bytes && WriteBytes(key, *bytes);
    }
    // Queues the text to be stored as Write would store it, by the storage writer thread;
    // false (logged) for a refused key or a record that cannot be serialised. A failed
    // write logs there and keeps the old record.
    static bool WriteLater(const std::string& key, std::string text);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static bool WriteLater(const std::string& key,
                                                                                        const T& value) {
        NO_HOTFIX;
        std::optional<engine::Bytes> bytes = Serialised(key, value);
        return bytes && WriteBytesLater(key, std::move(*bytes));
    }
    // Waits until every queued write has been stored.
    static void Flush();

    // A null value deletes the record (true when it is gone).
    static bool Write(const std::string& key, std::nullptr_t) { return Delete(key); }
    static bool Delete(const std::string& key);

    // Scrambles plain bytes and replaces the record with them.
    static bool WriteBytes(const std::string& key, engine::ByteView plain);

    static bool Contains(const std::string& key);
    // Deletes the record; true when it existed.
    static bool Remove(const std::string& key);
    // Deletes everything in the storage folder.
    static void Clear();
    // Deletes every file and folder below the storage folder whose path there (the part
    // after the folder) holds pid. An empty pid is refused.
    static void ClearPid(const std::string& pid);
    // Copies the record to its error copy (kept for the support upload), replacing an
    // older copy; false (logged) when there is no record or the copy failed.
    static bool MarkErrorData(const std::string& key);
    // Copies the stored files of the keys (each record and its last good generation, those
    // that exist) byte for byte into a new folder below the storage folder, one per call,
    // and logs the folder with the reason. The folder's path, or "" (logged) when nothing
    // could be kept.
    static std::string SetAside(const std::vector<std::string>& keys, std::string_view why);

    // Stores the queued writes, ends the writer thread (the next queued write starts it
    // again) and forgets the storage folder (tests that move the persistent folder, or
    // fork the process).
    static void ResetForTesting();

private:
    friend class LocalStorageWriter;
    // The record's file without waiting for its queued write ("" for a refused key).
    static std::string RecordPath(const std::string& key);
    // Queues serialised plain bytes for the writer thread.
    static bool WriteBytesLater(const std::string& key, engine::Bytes plain);
    // Stores a queued record (the writer thread).
    static void StoreQueued(const std::string& key, const std::string& path, const engine::Bytes& plain);
    // Scrambles the plain bytes and writes the record and its last good generation.
    static bool StorePlain(const std::string& key, const std::string& path, engine::ByteView plain);
    // Writes the file through its temporary file and one rename.
    static bool WriteStored(const std::string& key, const std::string& path, engine::ByteView stored);
    static engine::Bytes Joined(const BufferWriter& writer);
    // The value as a record's plain bytes (text as text, anything else as an object);
    // nullopt (logged) when it cannot be serialised.
    template <class T>
    static std::optional<engine::Bytes> Serialised(const std::string& key, const T& value) {
        NO_HOTFIX;
        try {
            BufferWriter writer;
            if constexpr (std::is_convertible_v<const T&, std::string_view>) {
                writer.Write(std::string_view(value));
            } else {
                writer.WriteObject(value);
            }
            return Joined(writer);
        } catch (const std::exception& e) {
            LogWriteError(key, e.what());
            return std::nullopt;
        }
    }
    static void LogReadError(const std::string& key, std::string_view error);
    static void LogWriteError(const std::string& key, std::string_view error);
    static void ShowDiskFullTip();
};
