#pragma once
// Stored records, one file per key under the local storage folder
// (PathUtility::StoragePath): the value through the binary serializer, then the
// stored-file scrambler (format 5), written through a temporary file.
//
//   LocalStorage::Write("online", int32_t(120));
//   int32_t online = LocalStorage::Read<int32_t>("online");      // 0 when absent or unreadable
//   std::optional<std::string> id = LocalStorage::TryRead<std::string>("device_id");
//   LocalStorage::Write("device_id", nullptr);                   // deletes the record
//
// Texts are stored as a top-level text (a 16-bit count, then UTF-8) and read to
// the end of the file, so texts over 65,535 bytes read back whole. A serializer
// error while writing (a null inside the value) reaches the caller before any
// file is touched; a failed file write is logged and leaves the old file.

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

class LocalStorage {
public:
    static constexpr uint8_t Format = 5;
    static constexpr std::string_view TempSuffix = ".tmpfile";

    // The record's file.
    static std::string PathOf(const std::string& key);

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

    // Stores the value; false (logged) when the file could not be written.
    // Serializer errors are thrown before any file is touched.
    template <class T>
    static bool Write(const std::string& key, const T& value) {
        NO_HOTFIX;
        BufferWriter writer;
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            writer.Write(std::string_view(value));
        } else {
            writer.WriteObject(value);
        }
        return WriteBytes(key, Joined(writer));
    }
    // Deletes the record.
    static bool Write(const std::string& key, std::nullptr_t) { return Delete(key); }
    static bool Delete(const std::string& key);

    // Scrambles plain bytes and writes them through the temporary file.
    static bool WriteBytes(const std::string& key, engine::ByteView plain);

private:
    static engine::Bytes Joined(const BufferWriter& writer);
    static void LogReadError(const std::string& key, std::string_view error);
};
