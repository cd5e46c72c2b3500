#pragma once
// The gameplay trace of a run (`game --trace FILE`): one line per event, stamped with the
// game time, so that two runs of one seed can be compared byte for byte. Lines name rows,
// wave ids and running numbers only; never an address, a GUID or a room id.
//
//   GameTrace trace;
//   if (!trace.Open("run.trace")) return 2;
//   trace.Attach();                      // listens to the wave, enemy and hero events
//   trace.MissionStart(1, 1);            // the runner's own points
//   trace.Result(true, 3, rewards);
//   trace.Return();
//
//   12.367 WaveStart wave=1
//   13.033 MonsterCreate row=501 n=1
//
// A closed trace (no file) ignores every call. Main thread only.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/kernel/GameEventCenter.h"
#include "game/progress/ItemIconData.h"

class GameTrace {
public:
    GameTrace() = default;
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;
    ~GameTrace();

    // Creates (truncates) the file; false, logged, when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();

    // The event listeners (idempotent): "WaveStart", "WaveEnd", "MonsterCreate",
    // "MonsterDie", "LocalCharacterDie", "LocalCharacterResurgence".
    void Attach();
    void Detach();

    // The runner's points. MissionStart also restarts the enemies' running numbers.
    void MissionStart(int32_t missionId, int32_t streetMissionId);
    void Result(bool won, int32_t passedWave, const std::vector<ItemIconData>& rewards);
    void Return();

    // The time stamp of a line: the game time in milliseconds, "s.mmm".
    static std::string Stamp(double gameSeconds);
    // "1x100,20002x2" in the given order; "-" when empty.
    static std::string Rewards(const std::vector<ItemIconData>& rewards);
    // Writes one line: the stamp, a space, the text (the text must hold no newline).
    void Write(std::string_view text);

private:
    void OnWaveStart(const EventArg& arg);
    void OnWaveEnd(const EventArg& arg);
    void OnMonsterCreate(const EventArg& arg);
    void OnMonsterDie(const EventArg& arg);
    void OnHeroDie(const EventArg& arg);
    void OnHeroRevive(const EventArg& arg);
    static int32_t CurrentWaveId();

    std::FILE* file_ = nullptr;
    bool attached_ = false;
    int32_t created_ = 0;
    // The running number of each live enemy, by its run-time id.
    std::map<uint64_t, int32_t> numbers_;
};
