// fuzz-libs: engine_script engine_text
// The signed patch text: the signature's marker, its base64 and the version binding.
// Any downloaded text is refused unless the publisher signed it for this version (the
// code is never run here). A text signed for one version opens only for that version,
// and not after a change of one byte.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/script/PatchSigning.h"
#include "engine/text/Crypto.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kVersion = "2.0.1";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const engine::Bytes seed(32, 7);
    static const bool once = [] {
        engine::PatchSigning::SetPublicKey(*engine::Ed25519PublicKeyOf(seed));
        return true;
    }();
    (void)once;
    const auto [selector, text] = fuzz::Selector(fuzz::Text(data, size));

    // As downloaded: whatever opens must have been signed by our key, which no input holds.
    FUZZ_CHECK(!engine::PatchSigning::OpenPatch(text, kVersion));
    const auto [content, signature] = fuzz::Split(text);
    FUZZ_CHECK(!engine::PatchSigning::VerifyDetached(engine::AsBytes(content), signature, kVersion));

    // Signed by the publisher: opens for its version only, and only unchanged.
    const std::optional<std::string> signedText = engine::PatchSigning::SignPatch(text, kVersion, seed);
    FUZZ_CHECK(signedText.has_value());
    const std::optional<std::string> opened = engine::PatchSigning::OpenPatch(*signedText, kVersion);
    FUZZ_CHECK(opened && *opened == text);
    FUZZ_CHECK(!engine::PatchSigning::OpenPatch(*signedText, "2.0.2"));
    FUZZ_CHECK(!engine::PatchSigning::OpenPatch(*signedText, "2.0.10"));
    if (!text.empty()) {
        std::string changed = *signedText;
        changed[selector % text.size()] ^= 0x20;
        FUZZ_CHECK(!engine::PatchSigning::OpenPatch(changed, kVersion));
    }
    return 0;
}
