// Who the install is: the device id rules, the system language, the graphics level
// and its defaults, the client information and the product settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/File.h"
#include "game/boot/tests/PackedContent.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/CrashletImpl.h"
#include "game/platform/SystemInfoUtils.h"
#include "game/platform/tests/PlatformFixture.h"
#include "game/storage/LocalStorage.h"

using Identity = PlatformTest;

// Each row gets its id from scratch. The device answer wins unless it is empty or refused as a
// placeholder, then the unique identifier is used, and with neither a random id is made. So
// "imei_000000000000000" with "sys-1" gives "sys-1", and "imei_0000" with no unique identifier
// gives a new 32-character id.
TEST_F(Identity, DeviceIdRules) {
    struct Case {
        const char* answer;
        const char* unique;
        std::string id;  // "" = a new random install id
    };
    // "mac_00:1A:00:00:00:00" is kept although most of its digits are zero, while the fully zero
    // address is refused, so a prefix or a run of zeros is not enough to reject an answer.
    const Case cases[] = {
        {"imei_000000000000000", "sys-1", "sys-1"},
        {"mac_00:00:00:00:00:00", "sys-1", "sys-1"},
        {"mac_00:1A:00:00:00:00", "sys-1", "mac_00:1A:00:00:00:00"},
        {"imei_356938035643809", "sys-1", "imei_356938035643809"},
        {"", "sys-1", "sys-1"},
        {"", "", ""},
        {"imei_0000", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // GetDeviceId stores what it finds, so without this delete the first row's id would answer
        // for all later rows.
        LocalStorage::Delete("device_id");
        StandIns().device.facts.deviceId = c.answer;
        StandIns().device.facts.uniqueIdentifier = c.unique;
        const std::string id = ApplicationUtility::GetDeviceId();
        // A random id cannot be compared with a fixed value, so only its length and its not being
        // the old constant are checked.
        if (c.id.empty()) {
            EXPECT_EQ(id.size(), 32u);  // never a constant shared by many devices
            EXPECT_NE(id, "unkown");
        } else {
            EXPECT_EQ(id, c.id);
        }
        EXPECT_EQ(LocalStorage::TryRead<std::string>("device_id"), id);
        // Stored: later answers of the app layer no longer matter.
        StandIns().device.facts.deviceId = "other";
        EXPECT_EQ(ApplicationUtility::GetDeviceId(), id);
    }
    // Two installs without any identifier get two ids.
    LocalStorage::Delete("device_id");
    StandIns().device.facts.deviceId = "";
    StandIns().device.facts.uniqueIdentifier = "";
    const std::string first = ApplicationUtility::GetDeviceId();
    // If the stored id stayed, the second call would read back the first id and the inequality
    // would fail.
    LocalStorage::Delete("device_id");
    EXPECT_NE(ApplicationUtility::GetDeviceId(), first);
}

TEST_F(Identity, SystemLanguages) {
    // The answer is a comma-separated list and its first non-empty entry decides: "zh-TW,en-US"
    // gives 41 from zh-TW, and ",th-TH" skips the empty entry and gives 36. An empty answer gives
    // 10, the same code as fr-FR.
    const std::pair<const char*, int32_t> cases[] = {
        {"zh-TW,en-US", 41}, {"zh-HK", 41}, {"zh-CN", 40}, {",th-TH", 36}, {"in-ID", 20}, {"fr-FR", 10}, {"", 10},
    };
    for (const auto& [answer, code] : cases) {
        StandIns().device.facts.systemLanguage = answer;
        EXPECT_EQ(static_cast<int32_t>(ApplicationUtility::GetSysLanguage()), code) << answer;
    }
}

TEST_F(Identity, GraphicsLevelsAndDefaults) {
    // Levels do not rise with the model number: Adreno 306 is expected at 3 but 330 and 505 at 1,
    // so a change to the matching has to be checked against the names one by one.
    const std::pair<const char*, int32_t> names[] = {
        {"Adreno (TM) 640", 3}, {"Adreno (TM) 505", 1},
        {"Adreno (TM) 512", 2}, {"Adreno (TM) 330", 1},
        {"Adreno (TM) 306", 3}, {"Mali-G52", 1},
        {"Mali-G76", 3},        {"Mali-T830", 1},
        {"Mali-T760", 3},       {"PowerVR Rogue GE8320", 3},
    };
    for (const auto& [name, level] : names) {
        EXPECT_EQ(static_cast<int32_t>(SystemInfoUtils::GpuLevelOf(name)), level) << name;
    }
    // The capture starts after the loop, so the single error counted below belongs to "Mali-G7x",
    // whose model number cannot be read and which falls back to High.
    engine::LogCapture log;
    EXPECT_EQ(SystemInfoUtils::GpuLevelOf("Mali-G7x"), SystemInfoUtils::EGpuLevel::High);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);

    struct Defaults {
        const char* device;
        XGameSetting::EQuality quality;
        XGameSetting::EnumResolution resolution;
        bool shadow;
    };
    using Q = XGameSetting::EQuality;
    using R = XGameSetting::EnumResolution;
    // All three defaults follow from the graphics level. Mali-G52 at level 1 gets low quality,
    // middle resolution and no shadow; levels 2 and 3 share high resolution and shadow and differ
    // only in quality.
    for (const Defaults& d :
         {Defaults{"Mali-G52", Q::Low, R::Mid, false}, Defaults{"Adreno (TM) 512", Q::Mid, R::High, true},
          Defaults{"Adreno (TM) 640", Q::High, R::High, true}}) {
        StandIns().system.facts.graphicsDeviceName = d.device;
        EXPECT_EQ(SystemInfoUtils::GetDefaultQuailty(), d.quality) << d.device;
        EXPECT_EQ(SystemInfoUtils::GetDefaultResolution(), d.resolution) << d.device;
        EXPECT_EQ(SystemInfoUtils::GetDefaultShadow(), d.shadow) << d.device;
    }
    // Starting at 7 shows that the call writes 0 itself even when it reports Unknow.
    int32_t version = 7;
    EXPECT_EQ(SystemInfoUtils::GetIosTypeAndVersion(version), SystemInfoUtils::IosType::Unknow);
    EXPECT_EQ(version, 0);
    // The result is the sum of the character codes, 65 + 98 = 163 for "Ab", and 0 when there is
    // nothing to add.
    EXPECT_EQ(ApplicationUtility::CalcAscii("Ab"), 65 + 98);
    EXPECT_EQ(ApplicationUtility::CalcAscii(""), 0);
}

TEST_F(Identity, ClientInformationKeysAndTheIdStayOutOfTheLog) {
    StandIns().device.facts.deviceId = "known-device-77";
    StandIns().device.facts.systemVersion = "13";
    StandIns().display.facts.width = 2400;
    StandIns().display.facts.height = 1080;
    StandIns().display.facts.dpi = 400;
    StandIns().info.facts.osVersion = 33;
    StandIns().info.facts.resourceUpdate = 4;
    // Opened before both calls, so whatever GetClientinfo or the crash reporter's Init writes is
    // searched for the id at the end.
    engine::LogCapture log;
    const std::string text = ApplicationUtility::GetClientinfo();
    // The flag is static, so it is cleared to keep an earlier Init in this process from making
    // this one a no-op.
    CrashletImpl::inited = false;
    CrashletImpl::Init();

    // The ordered type keeps the keys as they stand in the text; plain nlohmann::json would sort
    // them and the order check would mean nothing.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"device_id", "device_model", "channel", "device_width", "device_height",
                                              "ad_channel", "fitcheck", "sysver", "ver", "osver", "updatever"}));
    EXPECT_EQ(j["device_id"], "known-device-77");
    // The width is sent as pixels divided by dpi: 2400 / 400 = 6.0.
    EXPECT_DOUBLE_EQ(j["device_width"].get<double>(), 6.0);
    EXPECT_EQ(j["ad_channel"], "google");
    EXPECT_EQ(j["osver"], 33);
    EXPECT_EQ(j["updatever"], 4);
    EXPECT_EQ(j["sysver"], "13");
    std::vector<std::string> fit;
    // "fitcheck" is a string that itself holds JSON, so it needs a second parse; a nested object
    // would make get<std::string> throw.
    const nlohmann::ordered_json capabilities = nlohmann::ordered_json::parse(j["fitcheck"].get<std::string>());
    for (const auto& [k, v] : capabilities.items()) {
        // This fails for JSON true and false too, so the "supports" entries have to be sent as
        // numbers.
        EXPECT_TRUE(v.is_number_integer()) << k;
        fit.push_back(k);
    }
    EXPECT_EQ(fit, (std::vector<std::string>{"graphicsMemorySize", "supportedRenderTargetCount", "graphicsShaderLevel",
                                             "supportsInstancing", "supportsComputeShaders", "processorCount",
                                             "graphicsDeviceType", "graphicsMultiThreaded"}));
    for (const engine::LogMessage& m : log.Messages()) {
        EXPECT_EQ(m.text.find("known-device-77"), std::string::npos) << m.text;
    }
}

TEST_F(Identity, SecretsComeFromTheirOwnFileAndAreNeverLogged) {
    const std::string path = engine::testing::TempDir().string() + "/secrets.json";
    // Both values contain the word "secret", so one search below catches either of them. The file
    // name contains it too, so a log line naming the path would also fail.
    ASSERT_TRUE(engine::File::WriteAllText(path, R"({"adAppKey":"k-123-secret","attributionDevKey":"d-456-secret"})"));
    ::Platform::SecretsFile = path;
    engine::LogCapture log;
    EXPECT_EQ(::Platform::AdAppKey(), "k-123-secret");
    EXPECT_EQ(::Platform::AttributionDevKey(), "d-456-secret");
    for (const engine::LogMessage& m : log.Messages()) EXPECT_EQ(m.text.find("secret"), std::string::npos) << m.text;

    // A malformed file: logged, keys left empty.
    ASSERT_TRUE(engine::File::WriteAllText(path, "{not json"));
    ::Platform::Reset();
    // Settings are read on the first access after Reset, so this capture has to exist before
    // AdAppKey is called.
    engine::LogCapture bad;
    EXPECT_EQ(::Platform::AdAppKey(), "");
    EXPECT_TRUE(bad.Contains(engine::LogType::Error, "secret settings"));
    ::Platform::SecretsFile.clear();
    ::Platform::Reset();
    EXPECT_EQ(::Platform::AdAppKey(), "");  // no file: empty, as in the repository
}

TEST_F(Identity, ProductSettingsComeFromThePackage) {
    const std::string base = engine::testing::TempDir().string();
    ASSERT_TRUE(engine::File::WriteAllText(base + "/content/configs/product.cfg",
                                           R"({"channel":"ch-7","appId":"com.x","adChannel":"other",)"
                                           R"("adCodeId":"unit-1","adAppId":"ads-1","crashAppId":"0123456789"})"));
    // PackAndUse makes the folder the content in use; the accessors below read from it, so a
    // failure here ends the test.
    ASSERT_TRUE(PackAndUse(base + "/content", base));
    ::Platform::SetCountry("TH");
    EXPECT_EQ(::Platform::Channel(), "ch-7");
    EXPECT_EQ(::Platform::AppID(), "com.x");
    EXPECT_EQ(::Platform::AdChannel(), "other");
    EXPECT_EQ(::Platform::AdCodeId(), "unit-1");
    EXPECT_EQ(::Platform::AdAppId(), "ads-1");
    EXPECT_EQ(::Platform::CrashAppId(), "0123456789");
    EXPECT_EQ(::Platform::Country(), "TH");
    // Neither this nor Darud has a key in the file above; both are expected at the values they
    // hold without one.
    EXPECT_TRUE(::Platform::ForceOnline);
    EXPECT_FALSE(::Platform::Darud());

    // Without the file: logged, and the defaults of the settings.
    ASSERT_TRUE(engine::File::WriteAllText(base + "/content2/configs/version.cfg", "{}"));
    // This package holds only version.cfg, so it is usable but lacks the product file. Reset then
    // drops the settings read from the first package.
    ASSERT_TRUE(PackAndUse(base + "/content2", base + "/2"));
    ::Platform::Reset();
    engine::LogCapture log;
    // The first package said "other", so "google" also shows that no earlier value was kept.
    EXPECT_EQ(::Platform::AdChannel(), "google");
    EXPECT_EQ(::Platform::AdCodeId(), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "configs/product.cfg missing"));
}
