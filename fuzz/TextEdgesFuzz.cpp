// fuzz-libs: engine_text
// Text at the file edges: GBK, UTF-16 and UTF-8 decoding (the resource text rule
// included), percent-decoding and base64. Decoding never fails and always gives valid
// UTF-8; every encoding reads back what it wrote.

#include <cstdint>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/text/Base64.h"
#include "engine/text/Encoding.h"
#include "engine/text/PercentEncoding.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool ValidUtf8(const std::string& text) { return engine::utf8::Encode(engine::utf8::Decode(text)) == text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);
    const engine::ByteView bytes = engine::AsBytes(text);

    for (engine::TextEncoding e :
         {engine::TextEncoding::Utf8, engine::TextEncoding::Utf16LE, engine::TextEncoding::Gbk})
        FUZZ_CHECK(ValidUtf8(engine::DecodeText(bytes, e)));
    const std::string resource = engine::DecodeResourceText(bytes);
    FUZZ_CHECK(ValidUtf8(resource));
    for (char c : engine::ToAscii(resource)) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);

    (void)engine::PercentDecode(text);
    FUZZ_CHECK(engine::PercentDecode(engine::PercentEncode(text)) == text);

    if (std::optional<engine::Bytes> decoded = engine::Base64Decode(text)) {
        std::optional<engine::Bytes> again = engine::Base64Decode(engine::Base64Encode(engine::ByteView(*decoded)));
        FUZZ_CHECK(again && *again == *decoded);
    }
    std::optional<engine::Bytes> back = engine::Base64Decode(engine::Base64Encode(bytes));
    FUZZ_CHECK(back && *back == engine::Bytes(bytes.begin(), bytes.end()));
    return 0;
}
