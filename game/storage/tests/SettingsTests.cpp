// The system record and the settings front: first starts by graphics level, saving
// setters, the aim-assist getter, volumes, quality, the render resolution, and a
// record that cannot be read.

#include <gtest/gtest.h>

#include <any>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Light.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/SystemInfoUtils.h"
#include "game/presentation/Sound.h"
#include "game/storage/LogMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/storage/tests/StorageTestSupport.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        storagetest::UsePersistent();
        SystemDataMgr::ResetForTesting();
        XGameSetting::ResetForTesting();
        LogMgr::Events.clear();
        // Without recording, the checks on LogMgr::Events would have nothing to look at.
        LogMgr::RecordForTesting = true;
        SetScreen(1920, 1080);
    }
    void TearDown() override {
        // The level is static and FirstStartsByGraphicsLevel changes it, so it is put back for the
        // tests that follow.
        SystemInfoUtils::GraphicsLevel = 2;
        SystemDataMgr::ResetForTesting();
    }
    // Sets the screen size and the current resolution together, so a later difference between them
    // comes from the settings code.
    static void SetScreen(int32_t w, int32_t h) {
        engine::DisplayFacts& f = engine::Platform::StandIns().display.facts;
        f.width = w;
        f.height = h;
        f.resolution = {w, h, 60};
    }
    // Reads the stored text itself and not the record in memory, so it shows whether a setter
    // really saved.
    static jsonfields::Json Stored() {
        return jsonfields::Json::parse(LocalStorage::Read<std::string>(SystemDataMgr::Key));
    }
    engine::Engine engine;
};

TEST_F(SettingsTest, FirstStartsByGraphicsLevel) {
    struct Case {
        int32_t level;
        XGameSetting::EQuality quality;
        XGameSetting::EnumResolution resolution;
        bool shadow;
        int textureLimit;
        float step;
    };
    using Q = XGameSetting::EQuality;
    using R = XGameSetting::EnumResolution;
    // Level 3 raises the quality but not the resolution, which is already High at level 2. Only
    // High quality gets the full textures (limit 0) and the shorter step.
    for (const Case& c : {Case{1, Q::Low, R::Mid, false, 1, 0.033f}, Case{2, Q::Mid, R::High, true, 1, 0.033f},
                          Case{3, Q::High, R::High, true, 0, 0.02f}}) {
        SCOPED_TRACE(c.level);
        // Storage and the record in memory must both be emptied, or the second case would load
        // what the first one saved.
        LocalStorage::Clear();
        SystemDataMgr::ResetForTesting();
        SystemInfoUtils::GraphicsLevel = c.level;
        // The previous case left the display at its reduced render size.
        SetScreen(1920, 1080);
        engine::LogCapture log;
        XGameSetting::InitSetting();
        EXPECT_EQ(XGameSetting::Quality(), c.quality);
        EXPECT_EQ(XGameSetting::XResolution(), c.resolution);
        EXPECT_EQ(XGameSetting::EnableShadow(), c.shadow);
        EXPECT_EQ(XGameSetting::MusicVolume(), 1.0f);
        EXPECT_EQ(XGameSetting::AudioVolume(), 1.0f);
        EXPECT_TRUE(XGameSetting::XShake());
        EXPECT_EQ(SystemDataMgr::CurrentLanguage(), LanguageType::English);
        EXPECT_EQ(XGameSetting::AimMoveSpeedFac(), 0.8f);
        EXPECT_EQ(XGameSetting::AimMoveSpeedFacSniper(), 1.3f);
        EXPECT_FALSE(XGameSetting::Fps30Mode());
        EXPECT_EQ(engine::QualitySettings::TargetFrameRate(), 60);
        EXPECT_EQ(engine::QualitySettings::MasterTextureLimit(), c.textureLimit);
        EXPECT_EQ(engine::Time::FixedDeltaTime(), c.step);
        // The screen starts 1920 wide and the levels used here give 720 or 1080, so a match means
        // the resolution was really changed.
        EXPECT_EQ(engine::Platform::Display().CurrentResolution().width, XGameSetting::GetXResolution(c.resolution));
        EXPECT_TRUE(log.Contains("Save SystemData!"));
        // Stored at once, with the aim speeds filled in.
        const jsonfields::Json stored = Stored();
        EXPECT_EQ(stored["LatestFileNo"], 1);
        // The key is spelled this way in stored records, so correcting it would lose the value in
        // existing saves.
        EXPECT_EQ(stored["ContiuneFileNo"], 1);
        // Read as float on purpose: 0.8f widened to double is not equal to the double 0.8.
        EXPECT_EQ(stored["SettingData"]["AimMoveSpeedFac"].get<float>(), 0.8f);
        EXPECT_EQ(stored["SettingData"]["DefaultQuality"], static_cast<int32_t>(c.quality));
    }
    EXPECT_TRUE(XGameSetting::UseFps);
}

TEST_F(SettingsTest, AimAssistReadsAutoAimAndStoresWhatIsSet) {
    // Static, so the listener's lambda can use it without a capture; it is cleared because it
    // outlives a repeated run of the test.
    static std::vector<std::any> sent;
    sent.clear();
    GameEventCenter::EventListener listener([](const EventArg& a) { sent.push_back(a); });
    GameEventCenter::AddListener("AimAssistChange", listener);
    EXPECT_EQ(XGameSetting::AimAssist(), XGameSetting::EAimAssist::AutoAim);  // stored None
    // The setter compares with the stored None, not with the AutoAim that the getter returns, so
    // this call sends no event and logs nothing.
    XGameSetting::SetAimAssist(XGameSetting::EAimAssist::None);               // the stored value: nothing
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(LogMgr::Events.empty());
    XGameSetting::SetAimAssist(XGameSetting::EAimAssist::AimLarge);
    EXPECT_EQ(Stored()["SettingData"]["AimAssist"], 2);
    ASSERT_EQ(sent.size(), 1u);
    // The event carries the enum itself; any_cast throws if the sender passes a plain integer.
    EXPECT_EQ(std::any_cast<XGameSetting::EAimAssist>(sent[0]), XGameSetting::EAimAssist::AimLarge);
    ASSERT_EQ(LogMgr::Events.size(), 1u);
    EXPECT_EQ(LogMgr::Events[0].name, "log_aimassist_setting");
    EXPECT_EQ(LogMgr::Events[0].pairs, (std::vector<std::string>{"aimassist", "2"}));
    // The getter still answers AutoAim although AimLarge is now stored.
    EXPECT_EQ(XGameSetting::AimAssist(), XGameSetting::EAimAssist::AutoAim);
    // The listener is a local, so it must be gone from the event center before the test ends.
    GameEventCenter::RemoveListener("AimAssistChange", listener);
}

TEST_F(SettingsTest, VolumesAndTheFrameRateAreStoredAndApplied) {
    // Negative volumes are clamped to 0, in the record and in Sound alike.
    XGameSetting::SetMusicVolume(-0.5f);
    EXPECT_EQ(XGameSetting::MusicVolume(), 0.0f);
    EXPECT_EQ(Sound::GlobalMusicVolume(), 0.0f);
    XGameSetting::SetAudioVolume(0.25f);
    EXPECT_EQ(Sound::GlobalAudioVolume(), 0.25f);
    EXPECT_EQ(Stored()["SettingData"]["AudioVolume"].get<float>(), 0.25f);
    XGameSetting::SetFps30Mode(true);
    EXPECT_EQ(engine::QualitySettings::TargetFrameRate(), 30);
    EXPECT_EQ(Stored()["SettingData"]["Fps30Mode"], true);
    XGameSetting::SetXShake(false);
    EXPECT_EQ(Stored()["SettingData"]["Shake"], false);

    // A fresh process reads them back.
    SystemDataMgr::ResetForTesting();
    // Neither 0.25 nor the false below is a default (1.0 and true), so both must come from
    // storage.
    EXPECT_EQ(XGameSetting::AudioVolume(), 0.25f);
    EXPECT_FALSE(XGameSetting::XShake());
}

TEST_F(SettingsTest, QualityChangesOnlyWhenDifferent) {
    XGameSetting::SetQuality(XGameSetting::EQuality::Low);
    // No quality level sets 3, so the value works as a marker: if it survives the next call, that
    // call applied nothing.
    engine::QualitySettings::SetMasterTextureLimit(3);
    XGameSetting::SetQuality(XGameSetting::EQuality::Low);  // the value it has: nothing
    EXPECT_EQ(engine::QualitySettings::MasterTextureLimit(), 3);
    XGameSetting::SetQuality(XGameSetting::EQuality::High);
    EXPECT_EQ(engine::QualitySettings::MasterTextureLimit(), 0);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    // True at High and false at Low, so it tells whether the current quality reaches the given
    // one.
    EXPECT_TRUE(XGameSetting::QualityLimit(XGameSetting::EQuality::Mid));
    XGameSetting::SetQuality(XGameSetting::EQuality::Low);
    EXPECT_FALSE(XGameSetting::QualityLimit(XGameSetting::EQuality::Mid));
}

TEST_F(SettingsTest, RenderResolutionKeepsTheAspectInSinglePrecision) {
    struct Case {
        int32_t W, H;
        XGameSetting::EnumResolution level;
        int32_t w, h;
    };
    using R = XGameSetting::EnumResolution;
    // The level fixes the width in either orientation and the height follows from the screen's
    // aspect, cut to a whole number. 480 * 2400 / 1080 is 1066.67 and gives 1066. 1080 * 1080 /
    // 2400 is exactly 486, but single precision lands just below it and gives 485.
    for (const Case& c : {Case{2400, 1080, R::High, 1080, 485}, Case{1920, 1080, R::Mid, 720, 405},
                          Case{1080, 2400, R::Low, 480, 1066}}) {
        SetScreen(c.W, c.H);
        // Forgets the original resolution of the previous case, so that OrgResolution() is taken
        // from this screen.
        XGameSetting::ResetForTesting();
        XGameSetting::RefreshGameResolutions(c.level);
        EXPECT_EQ(engine::Platform::Display().CurrentResolution().width, c.w) << c.W;
        EXPECT_EQ(engine::Platform::Display().CurrentResolution().height, c.h) << c.W;
        EXPECT_EQ(XGameSetting::OrgResolution().width, c.W);
    }
    // Already at that size: nothing changes and nothing is logged.
    SetScreen(1080, 485);
    XGameSetting::ResetForTesting();
    engine::LogCapture log;
    XGameSetting::RefreshGameResolutions(R::High);
    EXPECT_FALSE(log.Contains("SetResolution"));
    // The original size is recorded only when a change is made, so it stays 0 here.
    EXPECT_EQ(XGameSetting::OrgResolution().width, 0);
}

TEST_F(SettingsTest, AnUnreadableRecordGetsAnErrorCopyAndTheDefaults) {
    // Written before the first Data() call, which is the one that loads. The closing brace is
    // missing, so the text does not parse.
    ASSERT_TRUE(LocalStorage::Write(SystemDataMgr::Key, std::string("{\"LatestFileNo\":\"seven\"")));
    engine::LogCapture log;
    SystemData* data = SystemDataMgr::Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LatestFileNo, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "unreadable DATA_SYSATEM_04"));
    // The copy holds the bad text unchanged, under the record's key with "Err_" in front.
    EXPECT_EQ(LocalStorage::Read<std::string>("Err_DATA_SYSATEM_04"), "{\"LatestFileNo\":\"seven\"");
    // The defaults have already replaced the bad text in storage, without any setter being called.
    EXPECT_EQ(Stored()["LatestFileNo"], 1);

    // A member of the wrong kind is unreadable too; unknown members survive a save.
    SystemDataMgr::ResetForTesting();
    ASSERT_TRUE(LocalStorage::Write(
        SystemDataMgr::Key,
        std::string("{\"LatestFileNo\":4,\"Later\":{\"x\":[1,2]},\"SettingData\":{\"Shake\":false,\"New\":3}}")));
    EXPECT_EQ(SystemDataMgr::Data()->LatestFileNo, 4);
    // Touches an unrelated setting just to force a save of the whole record. The unknown members,
    // one at the top and one inside SettingData, have to come through it.
    XGameSetting::SetMusicVolume(0.5f);
    const jsonfields::Json stored = Stored();
    EXPECT_EQ(stored["Later"], jsonfields::Json::parse("{\"x\":[1,2]}"));
    EXPECT_EQ(stored["SettingData"]["New"], 3);
    EXPECT_EQ(stored["SettingData"]["Shake"], false);
}

}  // namespace
