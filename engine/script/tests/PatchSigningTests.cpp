#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/script/LuaEnv.h"
#include "engine/script/PatchSigning.h"
#include "engine/text/Crypto.h"

namespace {

// A test key pair (raw seed); the project's own key is the default.
const engine::Bytes kSeed(32, 7);

struct PatchSigningTest : ::testing::Test {
    void SetUp() override { engine::PatchSigning::SetPublicKey(*engine::Ed25519PublicKeyOf(kSeed)); }
    void TearDown() override { engine::PatchSigning::ResetPublicKey(); }
    std::string Sign(std::string_view text, std::string_view version) {
        return *engine::PatchSigning::SignPatch(text, version, kSeed);
    }
    engine::LogCapture log;
};

TEST_F(PatchSigningTest, ASignedPatchIsAcceptedAndATamperedOneRefused) {
    const std::string text = "ran = (ran or 0) + 1\n-- 中文";
    std::string signed_ = Sign(text, "1.4.2");
    EXPECT_EQ(engine::PatchSigning::OpenPatch(signed_, "1.4.2"), text);

    struct Case {
        const char* what;
        std::string wire;
        const char* version;
    };
    std::string oneByte = signed_;
    oneByte[0] = 'R';
    std::string badSig = signed_;
    badSig[badSig.size() - 3] = badSig[badSig.size() - 3] == 'A' ? 'B' : 'A';
    const Case cases[] = {
        {"one byte of the text changed", oneByte, "1.4.2"},
        {"signed for another version", signed_, "1.4.3"},
        {"signature changed", badSig, "1.4.2"},
        {"no signature", text, "1.4.2"},
        {"signature not base64", text + "\n--SIG:@@@", "1.4.2"},
        {"text appended after the signature", signed_ + "\nos = nil", "1.4.2"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(engine::PatchSigning::OpenPatch(c.wire, c.version).has_value()) << c.what;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << c.what;
    }
}

TEST_F(PatchSigningTest, RunPatchRunsTheBuiltinsThenAVerifiedTextAndNothingElse) {
    engine::LuaEnv env;
    EXPECT_FALSE(env.RunPatch(Sign("assert(json and split and base64); ran = 1", "2.0"), "2.0").has_value());
    EXPECT_FALSE(env.Run("assert(ran == 1)").has_value());

    std::string tampered = Sign("ran = 2", "2.0");
    tampered[5] = '3';
    std::optional<std::string> error = env.RunPatch(tampered, "2.0");
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(env.Run("assert(ran == 1)").has_value()) << "the refused text did not run";

    // A built-in script's error stops the patch (here: the helpers were broken first).
    EXPECT_FALSE(env.Run("cs.hotfix = nil; cs = nil").has_value());
    error = env.RunPatch(Sign("ran = 3", "2.0"), "2.0");
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(env.Run("assert(ran == 1)").has_value());
}

TEST_F(PatchSigningTest, ADetachedSignatureCoversTheManifestAndTheVersion) {
    const std::string manifest = R"({"files":[{"name":"a.bundle","md5":"00"}]})";
    std::string sig = *engine::PatchSigning::SignDetached(engine::AsBytes(manifest), "3.1", kSeed);
    EXPECT_TRUE(engine::PatchSigning::VerifyDetached(engine::AsBytes(manifest), sig + "\n", "3.1"));
    EXPECT_FALSE(engine::PatchSigning::VerifyDetached(engine::AsBytes(manifest + " "), sig, "3.1"));
    EXPECT_FALSE(engine::PatchSigning::VerifyDetached(engine::AsBytes(manifest), sig, "3.2"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "refused"));
}

TEST(PatchSigning, TheDefaultKeyIsTheProjectsAndRefusesATestSignature) {
    engine::LogCapture log;
    EXPECT_EQ(engine::PatchSigning::PublicKey().size(), 32u);
    std::string signed_ = *engine::PatchSigning::SignPatch("x = 1", "1.0", kSeed);
    EXPECT_FALSE(engine::PatchSigning::OpenPatch(signed_, "1.0").has_value());
}

}  // namespace
