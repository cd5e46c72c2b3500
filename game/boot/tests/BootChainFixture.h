/*
 * Packs a small content tree into a package, points its address table at a local HTTP server and
 * steps the engine by hand, so that boot tests run against answers they choose themselves. A
 * networked test calls Boot first, because it sets the tables, version, device id and public key.
 * Routes come next, then the call under test, then StepUntil or StepFrames to run the frames in
 * which replies arrive. Much of the state involved is static, so TearDown resets it for the test
 * that follows.
 */
#pragma once
// A boot environment for the boot chain and resource update tests: a packed package
// whose address table points at a local test server, a fast engine, and a device.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/script/PatchSigning.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Crypto.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/UpdateDialog.h"
#include "game/boot/tests/PackedContent.h"
#include "game/config/TableDatabase.h"
#include "game/platform/Platform.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"
#include "game/storage/ReportLog.h"

namespace boottest {

// An Ed25519 seed is 32 bytes. Boot derives the public key from this one and Sign signs with it,
// so the two must stay the same seed.
inline const engine::Bytes kSeed(32, 9);
// Both the app version Boot sets and the version put into signatures; a patch signed for another
// version is refused.
inline constexpr const char* kVersion = "2.0.1";
// A device id that needs encoding in a query.
inline constexpr const char* kDevice = "dev 1&x=é";

class BootFixture : public ::testing::Test {
protected:
    // `httpAddr`: the address column of row 1 ("" = the test server's /config).
    void Boot(int resourceVersion = 3, std::string httpAddr = "") {
        ASSERT_TRUE(server.Running());
        base = engine::testing::TempDir().string();
        const std::string content = base + "/content";
        // The placeholders stay in the table for the address request to fill in: {0} arrives at
        // the server as "dev", the channel of product.cfg below.
        if (httpAddr.empty()) httpAddr = server.Url("/config") + "?channel={0}&platform={1}";
        ASSERT_TRUE(engine::File::WriteAllText(content + "/tables/system/http.tab",
                                               "# test table\r\nid\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" +
                                                   httpAddr + "\t" + server.Url("/log") + "\t\r\n"));
        ASSERT_TRUE(engine::File::WriteAllText(content + "/configs/version.cfg",
                                               "{\"resource_version\": " + std::to_string(resourceVersion) + "}"));
        ASSERT_TRUE(engine::File::WriteAllText(content + "/configs/product.cfg", R"({"channel": "dev"})"));
        // Packing comes after the three files are written, since it takes them from this folder.
        ASSERT_TRUE(PackAndUse(content, base));
        engine::Platform::StandIns().info.facts.appVersion = kVersion;
        engine::Platform::StandIns().device.facts.deviceId = kDevice;
        engine::PatchSigning::SetPublicKey(*engine::Ed25519PublicKeyOf(kSeed));
        HttpConfig::ResetForTests();
        Net::Reset();
        // A test of the offline path must set this to false after Boot, not before.
        Platform::ForceOnline = true;
    }
    // Runs while the server and engine members still exist. The observer goes first because a
    // test's observer may hold a pointer to the fixture.
    void TearDown() override {
        ReportLog::SetObserver(nullptr);
        HttpConfig::ResetForTests();
        Net::Reset();
        engine::PatchSigning::ResetPublicKey();
        TableSource::ResetReader();
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
        engine::Assets::ResetForTesting();
    }

    // The address service's answer for these ids (those given a path).
    void RouteAddresses(const std::string& patchPath, const std::string& updatePath) {
        std::string answer = "{\"a\":{\"id\":1,\"sz_addr\":\"" + server.Url("/servers") + "\"}";
        // This id is a string while the others are numbers, so both forms of id get read. An empty
        // path leaves its entry out, and the lookup of that id then finds nothing.
        if (!patchPath.empty()) answer += ",\"b\":{\"id\":\"3\",\"sz_addr\":\"" + server.Url(patchPath) + "\"}";
        if (!updatePath.empty()) answer += ",\"c\":{\"id\":5,\"sz_addr\":\"" + server.Url(updatePath) + "\"}";
        answer += "}";
        server.Route("GET", "/config", engine::TestResponse::Text(answer));
        server.Route("GET", "/servers",
                     engine::TestResponse::Text("[{\"name\":\"s1\",\"url\":\"" + server.Url("/api") + "\"}]"));
    }

    // Steps frames until `done` holds; false after `timeoutMs` of wall time (a bound, not a clock).
    bool StepUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Step();
            // Gives the server's replies real time to arrive between fast frames. With at least
            // 0.3 ms a frame, a 2000 ms bound allows fewer than 6,700 frames.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    UpdateDialog* MakeDialog() {
        engine::GameObject* go = engine::GameObject::Create("UpdateDialog");
        return go->AddComponent<UpdateDialog>();
    }

    // The signature covers the exact bytes, so a test must serve the very string it signed.
    std::string Sign(const std::string& manifest) {
        return *engine::PatchSigning::SignDetached(engine::AsBytes(manifest), kVersion, kSeed);
    }

    // No log line names the device.
    void ExpectDeviceNotLogged(const engine::LogCapture& log) {
        for (const engine::LogMessage& m : log.Messages()) {
            EXPECT_EQ(m.text.find("dev 1"), std::string::npos) << m.text;
            EXPECT_EQ(m.text.find("dev+1"), std::string::npos) << m.text;
        }
    }

    engine::TestServer server;  // first: outlives the engine's connections
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::string base;
};

}  // namespace boottest
