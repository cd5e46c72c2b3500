// Entering the main city sends the error copies of the stored records, then asks the
// support service whether it wants this device's record files and sends them when it
// does; with the service out of reach both fail quietly and the error copy stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/FileUtility.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/PathUtility.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/SaveDataMgr.h"

namespace {

class MainCityUploads : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        engine::Paths::SetPersistentPath(engine::testing::TempDir().string() + "/uploads");
        PathUtility::Init();
        LocalStorage::ResetForTesting();
        engine::Platform::StandIns().device.facts.deviceId = "uploads-device";
        EquipDataMgr::ResetForTesting();
        // The stored profile and equipment, and an error copy of the equipment.
        PlayerDataMgr::CreatePlayerData(7, "uploads-device");
        PlayerDataMgr::DoSaveData();
        EquipDataMgr::CreateEmptyData(4);
        EquipDataMgr::DoSaveData();
        errCopy = LocalStorage::GetErrKeyPath(SaveDataMgr::DataNameEquip);
        ASSERT_TRUE(engine::File::WriteAllBytes(errCopy, FileUtility::CopyFrom(engine::AsBytes("damaged"), 3)));
    }
    void TearDown() override {
        EquipDataMgr::ResetForTesting();
        SceneFlowFixture::TearDown();
    }
    void UseSupportAddress(const std::string& url) {
        tables["system/http"] = "id\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t\t\t" + url + "\r\n";
        TableDatabase::UnLoadAll();
    }
    // Frames with real time between them while the transfers run on sockets.
    bool StepWhile(const std::function<bool()>& waiting, int wallMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (waiting()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    static std::vector<std::string> FileNames(const engine::TestServer& http) {
        std::vector<std::string> names;
        for (const engine::TestRequest& r : http.Requests("/upload")) {
            const size_t at = r.body.find("fname=");
            if (at == std::string::npos) continue;
            names.push_back(r.body.substr(at + 6, r.body.find('&', at) - at - 6));
        }
        return names;
    }

    // Errors of the uploads (the scene change of the entry logs its own, about the
    // test's missing bundles).
    static int UploadErrors(const engine::LogCapture& log) {
        int n = 0;
        for (const engine::LogMessage& m : log.Messages())
            n += m.type == engine::LogType::Error &&
                 (m.text.find("pload") != std::string::npos || m.text.find("网络") != std::string::npos);
        return n;
    }

    std::string errCopy;
};

TEST_F(MainCityUploads, ErrorCopiesGoFirstThenTheFilesTheServiceAsksFor) {
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    http.Route("POST", "/upload", [](const engine::TestRequest& r) {
        return engine::TestResponse::Text(r.body.find("op=1") != std::string::npos ? "1" : "ok");
    });
    UseSupportAddress(http.Url("/upload"));
    engine::LogCapture log(true);
    GamePlayer::EnterMainCity(nullptr);
    // Both start in the entry's frame: the error copy's upload, then the question.
    ASSERT_TRUE(log.Contains("UploadErrors once for DATA_EQUIP_02"));
    EXPECT_FALSE(log.Contains("SaveServerData once for"));
    ASSERT_TRUE(StepWhile([&] { return FileNames(http).size() < 3 || engine::File::Exists(errCopy); }));
    std::vector<std::string> names = FileNames(http);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DATA_EQUIP_02.zip", "DATA_PLAYER_01.zip", "Err_DATA_EQUIP_02.zip"}));
    EXPECT_EQ(UploadErrors(log), 0);
}

TEST_F(MainCityUploads, OutOfReachBothFailQuietlyAndTheErrorCopyStays) {
    UseSupportAddress("http://127.0.0.1:9/upload");  // nothing listens there
    engine::LogCapture log(true);
    GamePlayer::EnterMainCity(nullptr);
    ASSERT_TRUE(StepWhile([&] { return !log.Contains("网络不通"); }));
    StepWhile([] { return true; }, 300);  // the question's failure too
    EXPECT_TRUE(engine::File::Exists(errCopy));
    EXPECT_FALSE(log.Contains("SaveServerData once for"));
    EXPECT_EQ(UploadErrors(log), 0);
}

}  // namespace
