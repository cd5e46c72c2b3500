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
//   13.500 SonCreate row=510 father=1 n=2       a son attached to enemy 1
//   14.100 SkillCast skill=5011 by=1             by=hero for the hero's skills
//   14.200 BuffAdd buff=203 on=hero              on=<enemy number>, or on=0 for one unseen
//   19.200 BuffRemove buff=203 on=hero
//   20.000 DropPick item=1
//
// A closed trace (no file) ignores every call. Main thread only.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Creature;

#include "apps/game/PlayHooks.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/ItemIconData.h"

class GameTrace : public PlayHooks::Watcher {
public:
    GameTrace() = default;
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;
    ~GameTrace() override;

    // Creates (truncates) the file; false, logged, when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();

    // The event listeners (idempotent): "WaveStart", "WaveEnd", "MonsterCreate",
    // "MonsterDie", "LocalCharacterDie", "LocalCharacterResurgence"; and the play hooks
    // (skills cast, buffs added and removed, drops picked up, sons attached).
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
    void OnMonsterSkillCast(MonsterSkill& skill) override;
    void OnHeroSkillCast(CharacterSkill& skill) override;
    void OnBuffAdded(Buff& buff) override;
    void OnBuffRemoved(Buff& buff) override;
    void OnDropPicked(DropItem& item) override;
    void OnSonAttached(MonsterBase& father, MonsterBase& son) override;
    // "hero", the enemy's running number, or "0" for a creature the trace never saw made.
    std::string Who(const Creature* creature) const;
    static int32_t CurrentWaveId();

    std::FILE* file_ = nullptr;
    bool attached_ = false;
    int32_t created_ = 0;
    // The running number of each live enemy, by its run-time id.
    std::map<uint64_t, int32_t> numbers_;
};
