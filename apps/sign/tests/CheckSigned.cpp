// The test's stand-in for the game's side of signing: what the boot chain does with a
// downloaded patch and an update manifest, under a public key given as base64 (the
// setting the build fills from PATCH_PUBLIC_KEY). Exit status 0 when accepted.
//
//   sign_check <public-key> <app-version> patch <signed-file>
//   sign_check <public-key> <app-version> manifest <manifest> <sig-file>
//   sign_check --build-key        prints the key the build trusts

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/script/PatchSigning.h"
#include "engine/text/Base64.h"
#include "engine/text/File.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--build-key") {
        std::printf("%s\n", engine::Base64Encode(engine::ByteView(engine::PatchSigning::PublicKey())).c_str());
        return 0;
    }
    const std::string_view mode = argc > 3 ? argv[3] : "";
    if (!((mode == "patch" && argc == 5) || (mode == "manifest" && argc == 6))) return 2;
    const std::optional<engine::Bytes> key = engine::Base64Decode(argv[1]);
    if (!key || key->size() != 32) return 2;
    engine::PatchSigning::SetPublicKey(*key);
    engine::IoResult<engine::Bytes> in = engine::File::ReadAllBytes(argv[4]);
    if (!in.Ok()) return 2;
    if (mode == "patch") {
        std::optional<std::string> text = engine::PatchSigning::OpenPatch(engine::AsText(in.value), argv[2]);
        if (!text) return 1;
        std::fwrite(text->data(), 1, text->size(), stdout);
        return 0;
    }
    engine::IoResult<engine::Bytes> sig = engine::File::ReadAllBytes(argv[5]);
    if (!sig.Ok()) return 2;
    return engine::PatchSigning::VerifyDetached(in.value, engine::AsText(sig.value), argv[2], argv[4]) ? 0 : 1;
}
