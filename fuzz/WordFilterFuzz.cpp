// fuzz-libs: game_kernel game_config
// The sensitive-word filter over arbitrary UTF-8 (and bytes that are not), with the
// bundled word table. A text without a listed word comes back as it was.

#include <cstdint>
#include <string>

#include "engine/core/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/FilterSensitivelWord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const bool once = [] {
        TableSource::SetReader(TableSource::Folder(fuzz::Source("content")));
        return true;
    }();
    (void)once;
    const std::string_view text = fuzz::Text(data, size);
    const bool found = FilterSensitivelWord::CheckSensitive(text);
    const std::string shown = FilterSensitivelWord::FilterSensitive(text);
    const bool valid = engine::utf8::Encode(engine::utf8::Decode(text)) == text;
    if (!found && valid) FUZZ_CHECK(shown == text);
    if (text.empty()) FUZZ_CHECK(shown.empty());
    return 0;
}
