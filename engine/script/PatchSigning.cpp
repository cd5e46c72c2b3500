#include "engine/script/PatchSigning.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/text/Base64.h"
#include "engine/text/Crypto.h"

namespace engine {

namespace {

// The key the build trusts (PATCH_PUBLIC_KEY: base64 of the 32-byte public half; the
// private half stays with the release tooling, never in the repository).
#ifndef PATCH_PUBLIC_KEY
#define PATCH_PUBLIC_KEY "W/s2+2jUmhrD4dNks/ZP1YyueKALDZFw+QUS6i0OUMk="
#endif

Bytes BuildKey() {
    std::optional<Bytes> key = Base64Decode(PATCH_PUBLIC_KEY);
    if (!key || key->size() != 32) {
        Log::Error("signature: the built-in public key is not 32 bytes of base64; every signature is refused");
        return {};
    }
    return *key;
}

struct KeySetting {
    std::mutex mutex;
    Bytes key = BuildKey();
};

KeySetting& Setting() {
    static KeySetting s;
    return s;
}

Bytes SignedMessage(ByteView content, std::string_view appVersion) {
    Bytes m(content.begin(), content.end());
    m.push_back('\n');
    m.insert(m.end(), appVersion.begin(), appVersion.end());
    return m;
}

bool Check(ByteView content, std::string_view signatureText, std::string_view appVersion, std::string_view what) {
    std::optional<Bytes> signature = Base64Decode(signatureText);
    if (!signature) {
        Log::Errorf("signature: {} carries a signature that is not base64; refused", what);
        return false;
    }
    if (!Ed25519Verify(PatchSigning::PublicKey(), SignedMessage(content, appVersion), *signature)) {
        Log::Errorf("signature: {} is not signed for version {} by the publisher's key; refused", what, appVersion);
        return false;
    }
    return true;
}

}  // namespace

Bytes PatchSigning::PublicKey() {
    KeySetting& s = Setting();
    std::lock_guard lock(s.mutex);
    return s.key;
}

void PatchSigning::SetPublicKey(ByteView key) {
    KeySetting& s = Setting();
    std::lock_guard lock(s.mutex);
    s.key.assign(key.begin(), key.end());
}

void PatchSigning::ResetPublicKey() { SetPublicKey(BuildKey()); }

std::optional<std::string> PatchSigning::OpenPatch(std::string_view signedText, std::string_view appVersion) {
    size_t at = signedText.rfind(Marker);
    if (at == std::string_view::npos) {
        Log::Error("signature: the code patch carries no signature; refused");
        return std::nullopt;
    }
    std::string_view text = signedText.substr(0, at);
    if (!Check(AsBytes(text), signedText.substr(at + Marker.size()), appVersion, "the code patch")) return std::nullopt;
    return std::string(text);
}

bool PatchSigning::VerifyDetached(ByteView content, std::string_view signatureText, std::string_view appVersion,
                                  std::string_view what) {
    return Check(content, signatureText, appVersion, what);
}

std::optional<std::string> PatchSigning::SignPatch(std::string_view text, std::string_view appVersion,
                                                   ByteView privateKey) {
    std::optional<std::string> sig = SignDetached(AsBytes(text), appVersion, privateKey);
    if (!sig) return std::nullopt;
    std::string out(text);
    out += Marker;
    out += *sig;
    return out;
}

std::optional<std::string> PatchSigning::SignDetached(ByteView content, std::string_view appVersion,
                                                      ByteView privateKey) {
    std::optional<Bytes> sig = Ed25519Sign(privateKey, SignedMessage(content, appVersion));
    if (!sig) return std::nullopt;
    return Base64Encode(ByteView(*sig));
}

}  // namespace engine
