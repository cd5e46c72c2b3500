#pragma once
// The static hub of the running game: the device hash, the routine starter that static
// code uses, the start-up routine, the per-frame tick of the global managers, the
// application life cycle and relogin. The launcher (LauncherInit) feeds it.
//
// The device hash and the default shaders stay header-only statics: the kernel and the
// resource code read them without the start-up code. The launcher sets the hash
// (CRC32Utility::GetCRC32Str of ApplicationUtility::GetDeviceId) at creation; the
// developer test-group switch replaces it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class DefaultShaders;    // game/boot/DefaultShaders.h
class DefaultMaterials;  // game/boot/DefaultMaterials.h

class GameWorld {
public:
    // The device hash: the CRC-32 of the device identifier text.
    static inline uint64_t CRC32 = 0;
    // The launcher's default shaders and materials; set by the launcher at creation.
    static inline engine::Ref<DefaultShaders> Shaders;
    static inline engine::Ref<DefaultMaterials> Materials;

    // True once the start-up routine has finished; gates the per-frame tick.
    static inline bool InitOver = false;
    // The last application pause (true = paused) and focus (true = focused) notices.
    static inline bool PauseStatus = false;
    static inline bool FocusStatus = false;
    // Cleared by the next focus gain while the server link is up; set by no code.
    static inline bool bNotSyncNextFocus = false;
    // A development request to go straight into the mission of that scene and region.
    static inline std::string DebugSceneName;
    static inline std::string DebugSceneRegionName;

    // A mission is the active scene and its end screen is not shown.
    static bool InBattle();

    // Starts a routine on the launcher component (it runs until it ends or the launcher
    // goes); before a launcher exists, on the engine itself.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    // The launcher binds itself; null unbinds.
    static void BindRoutineHost(engine::Component* host);

    // The start-up routine: Init to its end, then the start screen.
    static engine::Routine GameWorldStartInit(engine::GameObject* launcher);
    // The initialisation routine: four steps, each in a later frame.
    static engine::Routine Init(engine::GameObject* launcher);
    static void InitVibrationInformation();
    // The per-frame tick of the global managers (nothing until InitOver).
    static void Update();
    // The after-frame operation: nothing.
    static void LateUpdate();

    static void OnApplicationPause(bool paused);
    static void OnApplicationFocus(bool focused);
    static void OnApplicationQuit();
    // True keeps the screen from dimming and sleeping; false gives it back to the system.
    static void SetSleepTimeoutSchema(bool neverSleep);
    // Restarts the game from the launcher scene after an account switch.
    static void BeginRelogin();
    // Waits for the scene load (single mode) and ends.
    static engine::Routine LoadScene(std::string sceneName, std::function<void(float)> progress);
    // Asks the Android activity to run "ExitGame". Called by no game code.
    static void Quit();

    // The launcher scene's resource path.
    static constexpr const char* LauncherScene = "launcher/launcher.corvex";

private:
    static inline engine::Ref<engine::Component> routineHost_;
};
