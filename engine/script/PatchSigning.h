#pragma once
// Signed texts: downloaded code and the update manifest run or apply only when the
// publisher's Ed25519 signature over them holds.
//
//   patch text:  <text>"\n--SIG:"<base64 signature>
//   manifest:    the manifest as it is, and at its address + ".sig" the base64 signature
//
// The signature is over the UTF-8 bytes of the text (the manifest's bytes), a "\n"
// and the application version text, so a patch made for one version is refused by
// every other. The public key is a setting whose default is the project's key.
// Thread-safe.
//
//   if (auto text = engine::PatchSigning::OpenPatch(body, appVersion)) env.Run(*text);

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Bytes.h"

namespace engine {

class PatchSigning {
public:
    static constexpr std::string_view Marker = "\n--SIG:";

    // The raw 32-byte Ed25519 public key the checks use.
    static Bytes PublicKey();
    static void SetPublicKey(ByteView key);
    // Back to the project's key.
    static void ResetPublicKey();

    // The patch text without its signature when the signature holds for this
    // application version; nullopt, with one error line logged, otherwise.
    static std::optional<std::string> OpenPatch(std::string_view signedText, std::string_view appVersion);
    // A detached signature (the text of the ".sig" file) over `content`. A refusal is
    // logged under `what` (the manifest's address, say).
    static bool VerifyDetached(ByteView content, std::string_view signatureText, std::string_view appVersion,
                               std::string_view what = "a signed file");

    // For tools and tests: the signed patch text, or the detached signature's text.
    // nullopt on a bad private key (raw seed or PEM).
    static std::optional<std::string> SignPatch(std::string_view text, std::string_view appVersion,
                                                ByteView privateKey);
    static std::optional<std::string> SignDetached(ByteView content, std::string_view appVersion, ByteView privateKey);
};

}  // namespace engine
