/*
 * Puts typed getters and setters over the settings in the system record and pushes changes to the
 * engine, the sound, the running mission or event listeners. A typical setter returns early on an
 * equal value, then stores the new one, saves the whole record and applies it; SetFps30Mode has no
 * early return. The three Refresh methods apply a value without storing it, which lets InitSetting
 * push the loaded values at start, where the setters would see no difference and do nothing.
 */
#include "game/storage/XGameSetting.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/presentation/Sound.h"
#include "game/storage/LogMgr.h"
#include "game/storage/SystemDataMgr.h"

// The reference points into the record held by SystemDataMgr and dies when that record is
// replaced, so fetch it again rather than keep it. The first call may load or create the record.
GameSettingData& XGameSetting::Settings() {
    HOTFIX_STATIC(XGameSetting, Settings);
    return SystemDataMgr::Data()->SettingData;
}

void XGameSetting::Save() {
    HOTFIX_STATIC(XGameSetting, Save);
    SystemDataMgr::Save(Settings());
}

void XGameSetting::ResetForTesting() {
    HOTFIX_STATIC(XGameSetting, ResetForTesting);
    _defaultScreenHeight = 0;
    _orgResolution = {0, 0, 0};
}

void XGameSetting::InitSetting() {
    HOTFIX_STATIC(XGameSetting, InitSetting);
    Dbg::Log("InitSetting");
    GameSettingData& s = Settings();
    // Read before RefreshGameResolutions below can change the display, so it holds the start-up
    // height.
    _defaultScreenHeight = engine::Platform::Display().Height();
    // Zero or less counts as unset: a fresh record has 0 and gets 0.8 here and 1.3 for the sniper
    // value, each saved, while a stored 0.5 stays.
    if (s.AimMoveSpeedFac <= 0) SetAimMoveSpeedFac(0.8f);
    if (s.AimMoveSpeedFacSniper <= 0) SetAimMoveSpeedFacSniper(1.3f);
    RefreshShadowState(s.EnableShadow);
    RefreshQualityState(s.DefaultQuality);
    RefreshGameResolutions(s.Resolution);
    SetFps30Mode(false);
}

float XGameSetting::MusicVolume() {
    HOTFIX_STATIC(XGameSetting, MusicVolume);
    return Settings().MusicVolume;
}

void XGameSetting::SetMusicVolume(float value) {
    HOTFIX_STATIC(XGameSetting, SetMusicVolume, value);
    if (value == Settings().MusicVolume) return;
    // Negative values become 0 and there is no upper limit: -0.5 is stored as 0, 1.5 stays 1.5.
    // The sound gets the value read back from the record, so it sees the limited one.
    Settings().MusicVolume = std::max(0.0f, value);
    Save();
    Sound::GlobalMusicVolume(Settings().MusicVolume);
}

float XGameSetting::AudioVolume() {
    HOTFIX_STATIC(XGameSetting, AudioVolume);
    return Settings().AudioVolume;
}

void XGameSetting::SetAudioVolume(float value) {
    HOTFIX_STATIC(XGameSetting, SetAudioVolume, value);
    if (value == Settings().AudioVolume) return;
    Settings().AudioVolume = std::max(0.0f, value);
    Save();
    Sound::GlobalAudioVolume(Settings().AudioVolume);
}

float XGameSetting::AimMoveSpeedFac() {
    HOTFIX_STATIC(XGameSetting, AimMoveSpeedFac);
    return Settings().AimMoveSpeedFac;
}

void XGameSetting::SetAimMoveSpeedFac(float value) {
    HOTFIX_STATIC(XGameSetting, SetAimMoveSpeedFac, value);
    if (value == Settings().AimMoveSpeedFac) return;
    Settings().AimMoveSpeedFac = value;
    Save();
}

float XGameSetting::AimMoveSpeedFacSniper() {
    HOTFIX_STATIC(XGameSetting, AimMoveSpeedFacSniper);
    return Settings().AimMoveSpeedFacSniper;
}

void XGameSetting::SetAimMoveSpeedFacSniper(float value) {
    HOTFIX_STATIC(XGameSetting, SetAimMoveSpeedFacSniper, value);
    if (value == Settings().AimMoveSpeedFacSniper) return;
    Settings().AimMoveSpeedFacSniper = value;
    Save();
}

bool XGameSetting::XShake() {
    HOTFIX_STATIC(XGameSetting, XShake);
    return Settings().Shake;
}

void XGameSetting::SetXShake(bool value) {
    HOTFIX_STATIC(XGameSetting, SetXShake, value);
    if (value == Settings().Shake) return;
    Settings().Shake = value;
    Save();
}

bool XGameSetting::Fps30Mode() {
    HOTFIX_STATIC(XGameSetting, Fps30Mode);
    return Settings().Fps30Mode;
}

void XGameSetting::SetFps30Mode(bool value) {
    HOTFIX_STATIC(XGameSetting, SetFps30Mode, value);
    // Without a check for an equal value, InitSetting's call with false reaches the engine even
    // when the record already holds false.
    Settings().Fps30Mode = value;
    Save();
    engine::QualitySettings::SetTargetFrameRate(value ? 30 : 60);
}

bool XGameSetting::EnableShadow() {
    HOTFIX_STATIC(XGameSetting, EnableShadow);
    return Settings().EnableShadow;
}

void XGameSetting::SetEnableShadow(bool value) {
    HOTFIX_STATIC(XGameSetting, SetEnableShadow, value);
    if (value == Settings().EnableShadow) return;
    Settings().EnableShadow = value;
    RefreshShadowState(value);
    Save();
}

XGameSetting::EQuality XGameSetting::Quality() {
    HOTFIX_STATIC(XGameSetting, Quality);
    return Settings().DefaultQuality;
}

void XGameSetting::SetQuality(EQuality value) {
    HOTFIX_STATIC(XGameSetting, SetQuality, value);
    if (value == Settings().DefaultQuality) return;
    Settings().DefaultQuality = value;
    RefreshQualityState(value);
    Save();
}

XGameSetting::EnumResolution XGameSetting::XResolution() {
    HOTFIX_STATIC(XGameSetting, XResolution);
    return Settings().Resolution;
}

void XGameSetting::SetXResolution(EnumResolution value) {
    HOTFIX_STATIC(XGameSetting, SetXResolution, value);
    if (value == Settings().Resolution) return;
    Settings().Resolution = value;
    RefreshGameResolutions(value);
    Save();
}

XGameSetting::EAimAssist XGameSetting::AimAssist() {
    HOTFIX_STATIC(XGameSetting, AimAssist);
    return EAimAssist::AutoAim;
}

void XGameSetting::SetAimAssist(EAimAssist value) {
    HOTFIX_STATIC(XGameSetting, SetAimAssist, value);
    // Compares with the record and not with AimAssist(), whose fixed answer would make a change
    // from None to AutoAim look like no change.
    if (value == Settings().AimAssist) return;
    Settings().AimAssist = value;
    Save();
    LogMgr::AddLog("log_aimassist_setting", {"aimassist", std::to_string(static_cast<int32_t>(value))});
    GameEventCenter::Send("AimAssistChange", value);
}

bool XGameSetting::QualityLimit(EQuality e) {
    HOTFIX_STATIC(XGameSetting, QualityLimit, e);
    // Relies on the enum numbers rising with quality: at Mid (1) a limit of Low (0) passes and
    // High (2) does not.
    return static_cast<int32_t>(Quality()) >= static_cast<int32_t>(e);
}

int32_t XGameSetting::GetXResolution(EnumResolution resolution) {
    HOTFIX_STATIC(XGameSetting, GetXResolution, resolution);
    switch (resolution) {
        case EnumResolution::Low: return 480;
        case EnumResolution::Mid: return 720;
        case EnumResolution::High: return 1080;
    }
    return 720;
}

void XGameSetting::RefreshShadowState(bool on) {
    HOTFIX_STATIC(XGameSetting, RefreshShadowState, on);
    // Without an active mission nothing is switched; the setting stays in the record.
    if (Mission* mission = Mission::ActiveMission()) mission->EnableProjectorShadow(on);
}

void XGameSetting::RefreshQualityState(EQuality q) {
    HOTFIX_STATIC(XGameSetting, RefreshQualityState, q);
    // Low and Mid are treated alike here. The fixed step is 0.02 s (50 steps a second) at High and
    // 0.033 s (about 30) below it.
    const bool high = static_cast<int32_t>(q) >= static_cast<int32_t>(EQuality::High);
    engine::QualitySettings::SetMasterTextureLimit(high ? 0 : 1);
    engine::Time::SetFixedDeltaTime(high ? 0.02f : 0.033f);
}

void XGameSetting::RefreshGameResolutions(EnumResolution xResolution) {
    HOTFIX_STATIC(XGameSetting, RefreshGameResolutions, xResolution);
    engine::IDisplay& display = engine::Platform::Display();
    const engine::Resolution current = display.CurrentResolution();
    // A height of zero would make the ratio below a division by zero.
    if (current.width <= 0 || current.height <= 0) {
        Dbg::LogWarning("SetResolution: the screen reports no size");
        return;
    }
    const int32_t w = GetXResolution(xResolution);
    // Single precision, cut toward zero: the height keeps the screen's aspect ratio.
    const float ratio = static_cast<float>(current.width) / static_cast<float>(current.height);
    // On a 1080 x 2160 screen the ratio is 0.5, so Mid gives 720 x 1440, and High gives 1080 x
    // 2160, which equals the current size and changes nothing.
    const float height = static_cast<float>(w) / ratio;
    const int32_t h = static_cast<int32_t>(height);
    if (w == current.width && h == current.height) return;
    // Kept at the first change only; a later call would see the already scaled size.
    if (_orgResolution.width == 0 && _orgResolution.height == 0) _orgResolution = current;
    display.SetResolution(w, h, true);
    Dbg::Log(engine::Format("SetResolution: {0}x{1} dpi:{2}", w, h, display.Dpi()) +
             "DefaultScreenHeight:" + std::to_string(_defaultScreenHeight));
    Dbg::Log(engine::Format("Screen: {0}x{1} dpi:{2}", engine::Screen::Width(), engine::Screen::Height(),
                            engine::Screen::Dpi()));
}
