#include "engine/script/PatchSigning.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/text/Base64.h"
#include "engine/text/Crypto.h"

namespace engine {

namespace {

// The project's patch-signing key (public half; the private half stays with the
// release tooling, never in the repository).
constexpr uint8_t kProjectKey[32] = {0x5b, 0xfb, 0x36, 0xfb, 0x68, 0xd4, 0x9a, 0x1a, 0xc3, 0xe1, 0xd3,
                                     0x64, 0xb3, 0xf6, 0x4f, 0xd5, 0x8c, 0xae, 0x78, 0xa0, 0x0b, 0x0d,
                                     0x91, 0x70, 0xf9, 0x05, 0x12, 0xea, 0x2d, 0x0e, 0x50, 0xc9};

struct KeySetting {
    std::mutex mutex;
    Bytes key{std::begin(kProjectKey), std::end(kProjectKey)};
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

void PatchSigning::ResetPublicKey() { SetPublicKey(ByteView(kProjectKey)); }

std::optional<std::string> PatchSigning::OpenPatch(std::string_view signedText, std::string_view appVersion) {
    size_t at = signedText.rfind(Marker);
    if (at == std::string_view::npos) {
        Log::Error("signature: the code patch carries no signature; refused");
        return std::nullopt;
    }
    std::string_view text = signedText.substr(0, at);
    if (!Check(AsBytes(text), signedText.substr(at + Marker.size()), appVersion, "the code patch"))
        return std::nullopt;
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
