#pragma once
// The player's session in the running process: the hero of the current battle scene,
// the play-time counters, the settings the game server sends, the drop pick-up manager
// and the entry from the start screen into the main city.
//
// The active hero stays readable without the rest of the boot room: configuration and
// combat read it (boot builds on them). The hero factory sets it when the local hero has
// been spawned; the scene flow clears it when a scene is left.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/combat/creatures/Creature.h"

class PickItemMgr;
class SettingsBySvr;

class GamePlayer {
public:
    // The local player's hero; null when there is none or it is gone.
    static Creature* ActiveCharacter() { return activeCharacter_.Get(); }
    static void SetActiveCharacter(Creature* character) { activeCharacter_ = character; }

    // The player id of the stored player data.
    static int64_t Pid();
    // Stored "online" / "today_online" plus the whole seconds not yet stored.
    static int32_t OnlineTime();
    static int32_t OnlineTimeToday();

    // Play time counted but not yet stored (0 to 10 after every record step).
    static inline float memOnline = 0.0f;
    // Unscaled real time of the last record step.
    static inline float _lastRecord = 0.0f;
    // Set when the application quits; afterwards the scene flow no longer empties pools.
    static inline bool _quit = false;

    // The server's settings; null until InitSvrSettings first runs.
    static std::shared_ptr<SettingsBySvr> SvrSettings;
    // The drop pick-up manager, created on first use.
    static ::PickItemMgr* PickItemMgr();

    // The per-frame tick (from GameWorld::Update).
    static void Update();
    // One record step of the play time at real time `now`; `today` is the local date
    // ("yyyy-MM-dd"), empty for the device's date (read only when a step is stored).
    // Update passes the engine's unscaled time.
    static void RecordOnlineTime(float now, const std::string& today);
    // Stores the uncounted whole seconds and marks the quit.
    static void OnApplicationQuit();

    // The start screen's tap: SDK set-up and the server settings, then the first entry.
    static void PreEnterGame();
    static void InitSvrSettings(std::function<void()> action);
    static void FirstEnterMainCity();
    static void EnterMainCity(std::function<void()> action);
    // True when a development mission was started instead of the main-city pop-ups.
    static bool CheckEnterDebugScene();
    // The development mission whose scene path holds `name` + ".corvex" and whose regions
    // hold `region`; 1 when none matches (the last matching row wins).
    static int32_t FindDebugMission(const std::string& name, const std::string& region);

    // The clean-up when a scene is left (the scene flow defines them).
    static void OnSceneLeave();
    static void RecycleFactroy();

    // Stored counter keys.
    static constexpr const char* OnlineKey = "online";
    static constexpr const char* TodayOnlineKey = "today_online";
    static constexpr const char* TodayOnlineDateKey = "today_online_date";

private:
    static inline engine::Ref<Creature> activeCharacter_;
};
