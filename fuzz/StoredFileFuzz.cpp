// fuzz-libs: game_boot game_storage fuzz_records
// Stored files: the scrambler's decode of any bytes, its round trip, and a local
// storage record read back from a damaged file. A read that fails is logged and gives
// nothing; the stored file is never changed by reading it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/File.h"
#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSupport.h"
#include "game/boot/FileUtility.h"
#include "game/boot/PathUtility.h"
#include "game/storage/LocalStorage.h"

namespace {

template <class T>
void ReadBack(const std::string& key, engine::ByteView stored) {
    const std::string path = LocalStorage::GetKeyPath(key);
    if (!engine::File::WriteAllBytes(path, stored).Ok()) return;  // a full disk is no fault of the reader
    engine::LogCapture log;
    const std::optional<T> value = LocalStorage::TryRead<T>(key);
    if (!value) FUZZ_CHECK(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error) > 0);
    engine::IoResult<engine::Bytes> after = engine::File::ReadAllBytes(path);
    FUZZ_CHECK(after.Ok());
    FUZZ_CHECK(after.value == engine::Bytes(stored.begin(), stored.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const bool once = [] {
        PathUtility::Init();
        return true;
    }();
    (void)once;
    const auto [selector, text] = fuzz::Selector(fuzz::Text(data, size));
    const engine::ByteView bytes = engine::AsBytes(text);

    // Any bytes as a stored file.
    const std::optional<engine::Bytes> plain = FileUtility::TryCopyTo(bytes);
    FUZZ_CHECK(FileUtility::CopyTo(bytes) == (plain ? *plain : engine::Bytes{}));  // damaged: empty

    // Any bytes scrambled in every format read back as they were.
    const uint8_t format = uint8_t(3 + selector % 3);
    const std::optional<engine::Bytes> back = FileUtility::TryCopyTo(FileUtility::CopyFrom(bytes, format));
    FUZZ_CHECK(back && *back == engine::Bytes(bytes.begin(), bytes.end()));

    // A record whose file holds these bytes, raw or as a valid scrambled file.
    const engine::Bytes scrambled = FileUtility::CopyFrom(bytes, LocalStorage::Format);
    const engine::ByteView stored = (selector & 0x80) ? engine::ByteView(scrambled) : bytes;
    switch ((selector >> 2) % 4) {
        case 0: ReadBack<FuzzSaved>("fuzz_saved", stored); break;
        case 1: ReadBack<std::string>("fuzz_text", stored); break;
        case 2: ReadBack<int32_t>("fuzz_number", stored); break;
        default: ReadBack<std::vector<std::string>>("fuzz_list", stored); break;
    }
    return 0;
}
