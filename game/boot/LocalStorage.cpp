/*
 * Maps keys to files and moves records between them and the typed templates of the class. A read
 * loads the file, unscrambles it and, for texts, decodes the UTF-8 after the count. A write
 * scrambles the serialized bytes and replaces the record by way of a second file. Failures end as
 * a log line with nullopt or false.
 */
#include "game/boot/LocalStorage.h"

#include "engine/script/Hotfix.h"
#include "engine/text/Encoding.h"
#include "engine/text/File.h"
#include "game/boot/FileUtility.h"
#include "game/boot/PathUtility.h"
#include "game/kernel/Dbg.h"

std::string LocalStorage::PathOf(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, PathOf, key);
    // StoragePath is empty until the paths are set up: without this call the key "online" would
    // give "/online".
    PathUtility::EnsureInit();
    return PathUtility::StoragePath + "/" + key;
}

std::optional<engine::Bytes> LocalStorage::ReadPlain(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, ReadPlain, key);
    engine::IoResult<engine::Bytes> file = engine::File::ReadAllBytes(PathOf(key));
    if (!file.Ok()) {
        // A key that was never written is an ordinary case and stays out of the log.
        if (!file.notFound) LogReadError(key, file.error);
        return std::nullopt;
    }
    // An empty record (a bare header, or an empty file) is not a damaged one: it
    // reads as no bytes, and the typed read then finds no value in it.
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
        BufferReader reader(*plain);
        (void)reader.Read<uint16_t>();  // the count wraps for long texts: read to the end instead
        // A stored "abc" is 5 bytes, 2 of count and 3 of text. A text of 70,000 bytes carries the
        // count 4,464, which would cut it short.
        engine::ByteView rest(plain->data() + 2, plain->size() - 2);
        return engine::DecodeText(rest, engine::TextEncoding::Utf8);
    } catch (const std::exception& e) {
        LogReadError(key, e.what());
        return std::nullopt;
    }
}

bool LocalStorage::Delete(const std::string& key) {
    HOTFIX_STATIC(LocalStorage, Delete, key);
    if (engine::IoStatus s = engine::File::Delete(PathOf(key)); !s) {
        Dbg::LogError("LocalStorage cannot delete " + key + ": " + s.error);
        return false;
    }
    return true;
}

bool LocalStorage::WriteBytes(const std::string& key, engine::ByteView plain) {
    HOTFIX_STATIC(LocalStorage, WriteBytes, key, plain);
    const engine::Bytes stored = FileUtility::CopyFrom(plain, Format);
    const std::string path = PathOf(key);
    const std::string temp = path + std::string(TempSuffix);
    engine::IoStatus s = engine::File::WriteAllBytes(temp, stored);
    // Reached only once the temporary file is written, so a failure there leaves the old record
    // untouched.
    if (s) s = engine::File::Copy(temp, path, true);
    // Runs after success and failure alike; its own result is dropped so that s still tells how
    // the write went.
    engine::File::Delete(temp);
    if (!s) {
        Dbg::LogError("LocalStorage cannot write " + key + ": " + s.error);
        return false;
    }
    return true;
}

engine::Bytes LocalStorage::Joined(const BufferWriter& writer) {
    HOTFIX_STATIC(LocalStorage, Joined, writer);
    std::vector<Fragment> fragments;
    engine::ByteView storage = writer.GetBuffer(fragments);
    engine::Bytes out;
    for (const Fragment& f : fragments) {
        // Fragments are ranges of the writer's storage, joined in list order: {0, 2} and {8, 3}
        // give bytes 0-1, then 8-10.
        out.insert(out.end(), storage.begin() + f.begin, storage.begin() + f.begin + f.length);
    }
    return out;
}

void LocalStorage::LogReadError(const std::string& key, std::string_view error) {
    HOTFIX_STATIC(LocalStorage, LogReadError, key, error);
    Dbg::LogWarning("LocalStorage cannot read " + key + ": " + std::string(error));
}
