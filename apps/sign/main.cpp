// Signs what the game downloads: code patches and the resource-update manifest.
//
//   sign keygen <private-key-file>
//       a new Ed25519 key pair: the private key written as PEM, readable by its owner
//       only (an existing file is never overwritten); the public key printed as base64,
//       for the build setting PATCH_PUBLIC_KEY
//   sign patch <private-key-file> <app-version> <in.lua> <out>
//       the signed patch text that the game of that version runs
//   sign manifest <private-key-file> <app-version> <manifest> <out.sig>
//       the manifest's detached signature, served at the manifest's address + ".sig"
//
// A signature holds for one application version only. Keep the private key out of the
// repository and off the build machines that do not ship.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "apps/Usage.h"
#include "engine/script/PatchSigning.h"
#include "engine/text/Base64.h"
#include "engine/text/File.h"

namespace {

constexpr std::string_view Usage =
    "usage: sign keygen <private-key-file>\n"
    "       sign patch <private-key-file> <app-version> <in.lua> <out>\n"
    "       sign manifest <private-key-file> <app-version> <manifest> <out.sig>\n"
    "keygen writes a new private key (owner-only) and prints the public key as base64;\n"
    "patch and manifest sign for that application version only.\n";

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};

int Fail(const std::string& text) {
    std::fprintf(stderr, "sign: %s\n", text.c_str());
    return 1;
}

// Created here or not at all, with owner-only rights from the start.
bool WriteNewPrivate(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        error = path + ": " + std::strerror(errno);
        ::unlink(path.c_str());
    }
    return ok;
}

int Keygen(const std::string& path) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) return Fail("cannot make a key pair");
    std::unique_ptr<BIO, BioFree> pem(BIO_new(BIO_s_mem()));
    if (!pem || PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return Fail("cannot write the private key");
    char* text = nullptr;
    const long length = BIO_get_mem_data(pem.get(), &text);
    std::string error;
    if (!WriteNewPrivate(path, std::string_view(text, size_t(length)), error)) return Fail(error);
    uint8_t raw[32];
    size_t rawLength = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key.get(), raw, &rawLength) != 1 || rawLength != sizeof raw)
        return Fail("cannot read the public key");
    std::printf("%s\n", engine::Base64Encode(engine::ByteView(raw, rawLength)).c_str());
    return 0;
}

std::optional<engine::Bytes> Read(const std::string& path) {
    engine::IoResult<engine::Bytes> in = engine::File::ReadAllBytes(path);
    if (!in.Ok()) {
        Fail("cannot read " + path + ": " + in.error);
        return std::nullopt;
    }
    return std::move(in.value);
}

int Sign(bool patch, const std::string& keyPath, std::string_view version, const std::string& inPath,
         const std::string& outPath) {
    if (version.empty()) return Fail("the application version is empty");
    const std::optional<engine::Bytes> key = Read(keyPath);
    const std::optional<engine::Bytes> in = key ? Read(inPath) : std::nullopt;
    if (!in) return 1;
    const std::optional<std::string> out = patch ? engine::PatchSigning::SignPatch(engine::AsText(*in), version, *key)
                                                 : engine::PatchSigning::SignDetached(*in, version, *key);
    if (!out) return Fail(keyPath + " is not an Ed25519 private key");
    if (engine::IoStatus s = engine::File::WriteAllText(outPath, *out); !s)
        return Fail("cannot write " + outPath + ": " + s.error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "keygen" && argc == 3) return Keygen(argv[2]);
    if ((mode == "patch" || mode == "manifest") && argc == 6)
        return Sign(mode == "patch", argv[2], argv[3], argv[4], argv[5]);
    if (mode == "keygen" || mode == "patch" || mode == "manifest")
        return apps::UsageError(Usage, "sign: wrong arguments for " + std::string(mode));
    return apps::UsageError(Usage, mode.empty() ? "" : "sign: unknown argument " + std::string(mode));
}
