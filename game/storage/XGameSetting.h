#pragma once
// The player's device settings: each setting reads the system record's settings, and
// each change is stored, saved at once (the whole system record) and applied to the
// engine or the game. InitSetting runs once at start, after the saved data is loaded.
//
//   XGameSetting::SetMusicVolume(0.5f);          // stored, saved, applied to the music
//   if (XGameSetting::QualityLimit(XGameSetting::EQuality::Mid)) SpawnChunks();
//
// Main thread only.

#include <cstdint>

#include "engine/platform/Display.h"

class GameSettingData;

class XGameSetting {
public:
    enum class EAimAssist : int32_t { None = 0, AutoAim = 1, AimLarge = 2 };
    enum class EQuality : int32_t { Low = 0, Mid = 1, High = 2 };
    enum class EnumResolution : int32_t { Low = 0, Mid = 1, High = 2 };

    // Takes the settings, fills the aim speeds when unset, applies shadows, quality and
    // resolution, and starts at 60 frames per second.
    static void InitSetting();

    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float AudioVolume();
    static void SetAudioVolume(float value);
    static float AimMoveSpeedFac();
    static void SetAimMoveSpeedFac(float value);
    static float AimMoveSpeedFacSniper();
    static void SetAimMoveSpeedFacSniper(float value);
    // The vibration switch.
    static bool XShake();
    static void SetXShake(bool value);
    // Stored and applied also when unchanged: a target of 30 or 60 frames per second.
    static bool Fps30Mode();
    static void SetFps30Mode(bool value);
    static bool EnableShadow();
    static void SetEnableShadow(bool value);
    static EQuality Quality();
    static void SetQuality(EQuality value);
    static EnumResolution XResolution();
    static void SetXResolution(EnumResolution value);
    // Always AutoAim, whatever is stored; a different value set is stored, saved, sent as
    // the play event "log_aimassist_setting" and the event "AimAssistChange".
    static EAimAssist AimAssist();
    static void SetAimAssist(EAimAssist value);

    // True when the quality is e or higher.
    static bool QualityLimit(EQuality e);
    // The render width of a level: 480, 720, 1080 (720 for any other value).
    static int32_t GetXResolution(EnumResolution resolution);
    // The screen's resolution before the first change of the render resolution; zero until then.
    static engine::Resolution OrgResolution() { return _orgResolution; }

    static void RefreshShadowState(bool on);
    static void RefreshQualityState(EQuality q);
    static void RefreshGameResolutions(EnumResolution xResolution);

    // Forgets the start-up state (tests).
    static void ResetForTesting();

    // Weapons use the first-person arms view while aiming.
    static inline bool UseFps = true;
    // Keep the sound cache and the atlas cache when they are asked to clear; set by no game code.
    static inline bool CacheSound = false;
    static inline bool CacheAtlas = false;

    static inline int32_t _defaultScreenHeight = 0;
    static inline engine::Resolution _orgResolution{0, 0, 0};

private:
    static GameSettingData& Settings();
    static void Save();
};
