// fuzz-libs: game_boot
// The resource-update manifest with its detached signature, as the update dialog
// fetches it (the two requests answer at once: the manifest, and after the first NUL
// its signature; with the top bit of the first byte set the manifest comes signed by
// the publisher instead). A manifest that is refused is logged and changes nothing in
// the update folder; one that is applied only ever downloads bare file names.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/PatchSigning.h"
#include "engine/text/Crypto.h"
#include "engine/text/File.h"
#include "fuzz/FuzzSupport.h"
#include "game/boot/PathUtility.h"
#include "game/boot/UpdateDialog.h"
#include "game/config/TableDatabase.h"
#include "game/storage/Http.h"

namespace {

const engine::Bytes kSeed(32, 5);
constexpr const char* kVersion = "2.0.1";
constexpr const char* kUrl = "http://127.0.0.1:9/res/update.json";

std::string manifestAnswer;
std::string signatureAnswer;
bool refused = false;
std::vector<std::string> downloads;

void Answer(hp::Call& call) {
    const auto& url = call.Arg<const std::string>(0);
    const auto& result = call.Arg<const Http::ResultCallback>(1);
    const bool sig = url.size() >= 4 && url.compare(url.size() - 4, 4, ".sig") == 0;
    const std::string& body = sig ? signatureAnswer : manifestAnswer;
    if (result) result(body, url, body.empty() ? "empty" : "");
    call.SetVoidResult();
}

void RecordDownload(hp::Call& call) {
    for (const UpdateDialog::UpdateFileInfo& f : *call.Arg<UpdateDialog::FileList>(0)) downloads.push_back(f.name);
    call.SetVoidResult();
}

void RecordRefusal(hp::Call& call) {
    refused = true;
    call.Body();
}

// The update folder's files and their bytes.
std::vector<std::pair<std::string, engine::Bytes>> Snapshot() {
    std::vector<std::pair<std::string, engine::Bytes>> files;
    for (const std::string& path : engine::File::ListFiles(PathUtility::UpdatePath))
        files.emplace_back(path, engine::File::ReadAllBytes(path).value);
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static engine::Engine* engine = [] {
        auto* e = new engine::Engine();
        PathUtility::Init();
        TableSource::SetReader(TableSource::Folder(fuzz::Source("content")));
        engine::Platform::StandIns().info.facts.appVersion = kVersion;
        engine::PatchSigning::SetPublicKey(*engine::Ed25519PublicKeyOf(kSeed));
        FUZZ_CHECK(hp::InstallPatch("Http.AsyncGet", &Answer));
        FUZZ_CHECK(hp::InstallPatch("UpdateDialog.StartDownload", &RecordDownload));
        FUZZ_CHECK(hp::InstallPatch("UpdateDialog.ManifestFailed", &RecordRefusal));
        return e;
    }();
    static UpdateDialog* dialog = engine::GameObject::Create("UpdateDialog")->AddComponent<UpdateDialog>();

    const auto [selector, text] = fuzz::Selector(fuzz::Text(data, size));
    const auto [manifest, signature] = fuzz::Split(text);
    manifestAnswer = manifest;
    signatureAnswer = (selector & 0x80)
                          ? *engine::PatchSigning::SignDetached(engine::AsBytes(manifest), kVersion, kSeed)
                          : std::string(signature);
    refused = false;
    downloads.clear();

    // One file the update folder holds already.
    const std::string kept = PathUtility::UpdatePath + "/kept.assetbundle";
    if (!engine::File::WriteAllText(kept, "kept").Ok()) return 0;  // a full disk is no fault of the reader
    const auto before = Snapshot();

    bool done = false;
    dialog->UpdateFromJson(kUrl, [&] { done = true; });
    if (refused) {
        FUZZ_CHECK(!done && downloads.empty());
        FUZZ_CHECK(Snapshot() == before);
    }
    for (const std::string& name : downloads) FUZZ_CHECK(UpdateDialog::IsSafeName(name));
    // No input carries the publisher's signature.
    if (!(selector & 0x80) && !manifest.empty()) FUZZ_CHECK(refused);
    (void)engine;
    return 0;
}
