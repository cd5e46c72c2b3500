/*
 * Turns game events and play hooks into time-stamped text lines in a file. Attach subscribes the
 * handlers; they build their text from row ids and running numbers and pass it to Write, which
 * adds the stamp. OnMonsterCreate and OnSonAttached draw numbers from created_ and keep them in
 * numbers_ by UniqueId, OnMonsterDie takes them out, and Who looks them up to name a caster or a
 * buff's owner. Open has to come before Attach, since it closes first and closing detaches.
 */
#include "apps/game/GameTrace.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/buffs/Buff.h"
#include "game/config/BuffDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/drops/DropItem.h"

namespace {

// Falls back to 0 when there is no unit or no row, so the event still gets its line.
int32_t RowOf(const MonsterBase* unit) {
    const MonsterDeploy* row = unit ? unit->Deploy() : nullptr;
    return row ? row->id : 0;
}

const MonsterBase* UnitOf(const EventArg& arg) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly: an event holding a pointer to a derived class yields null here, and its
    // line says row=0.
    if (const auto* unit = std::any_cast<MonsterBase*>(&arg)) return *unit;
    return nullptr;
}

}  // namespace

GameTrace::~GameTrace() { Close(); }

bool GameTrace::Open(const std::string& path) {
    Close();
    // Binary mode keeps each newline a single byte on Windows too, which a byte-for-byte
    // comparison across platforms needs.
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        engine::Log::Errorf("game: cannot write the trace {}", path);
        return false;
    }
    return true;
}

void GameTrace::Close() {
    Detach();
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void GameTrace::Attach() {
    if (attached_) return;
    attached_ = true;
    GameEventCenter::AddListener(GameEventName::WaveStart,
                                 GameEventCenter::EventListener(this, &GameTrace::OnWaveStart));
    GameEventCenter::AddListener(GameEventName::WaveEnd, GameEventCenter::EventListener(this, &GameTrace::OnWaveEnd));
    GameEventCenter::AddListener(GameEventName::MonsterCreate,
                                 GameEventCenter::EventListener(this, &GameTrace::OnMonsterCreate));
    GameEventCenter::AddListener(GameEventName::MonsterDie,
                                 GameEventCenter::EventListener(this, &GameTrace::OnMonsterDie));
    GameEventCenter::AddListener(GameEventName::LocalCharacterDie,
                                 GameEventCenter::EventListener(this, &GameTrace::OnHeroDie));
    GameEventCenter::AddListener(GameEventName::LocalCharacterResurgence,
                                 GameEventCenter::EventListener(this, &GameTrace::OnHeroRevive));
    PlayHooks::Add(this);
}

void GameTrace::Detach() {
    if (!attached_) return;
    attached_ = false;
    // The listeners are built anew from the same object and method, so each removal has to name
    // the same pair as its counterpart in Attach. An event added there needs its removal here, or
    // the bus keeps a listener to a trace that may be gone.
    GameEventCenter::RemoveListener(GameEventName::WaveStart,
                                    GameEventCenter::EventListener(this, &GameTrace::OnWaveStart));
    GameEventCenter::RemoveListener(GameEventName::WaveEnd,
                                    GameEventCenter::EventListener(this, &GameTrace::OnWaveEnd));
    GameEventCenter::RemoveListener(GameEventName::MonsterCreate,
                                    GameEventCenter::EventListener(this, &GameTrace::OnMonsterCreate));
    GameEventCenter::RemoveListener(GameEventName::MonsterDie,
                                    GameEventCenter::EventListener(this, &GameTrace::OnMonsterDie));
    GameEventCenter::RemoveListener(GameEventName::LocalCharacterDie,
                                    GameEventCenter::EventListener(this, &GameTrace::OnHeroDie));
    GameEventCenter::RemoveListener(GameEventName::LocalCharacterResurgence,
                                    GameEventCenter::EventListener(this, &GameTrace::OnHeroRevive));
    PlayHooks::Remove(this);
}

std::string GameTrace::Stamp(double gameSeconds) {
    // Whole milliseconds, rounded, so that float noise below a millisecond never shows.
    const long long ms = std::llround(gameSeconds < 0 ? 0.0 : gameSeconds * 1000.0);
    char text[32];
    // Seconds and the remainder are split from the rounded count, so a carry comes out right:
    // 1.9996 s is 2000 ms and gives "2.000". The padding keeps three digits, as in "0.005" for 5
    // ms. A negative time has become 0 above.
    std::snprintf(text, sizeof text, "%lld.%03lld", ms / 1000, ms % 1000);
    return text;
}

std::string GameTrace::Rewards(const std::vector<ItemIconData>& rewards) {
    if (rewards.empty()) return "-";
    std::string out;
    for (const ItemIconData& item : rewards) {
        if (!out.empty()) out += ',';
        out += std::to_string(item.ItemId) + "x" + std::to_string(item.ItemCount);
    }
    return out;
}

void GameTrace::Write(std::string_view text) {
    if (!file_) return;
    const std::string line = Stamp(engine::Time::GameTimeAsDouble()) + " " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed after each line, so a run that crashes still leaves the lines up to that point.
    std::fflush(file_);
}

void GameTrace::MissionStart(int32_t missionId, int32_t streetMissionId) {
    // The next enemy is n=1 again. Units left over from before lose their numbers with the map, so
    // a late death among them is written with n=0 instead of a number that now means another
    // enemy.
    created_ = 0;
    numbers_.clear();
    Write("MissionStart mission=" + std::to_string(missionId) + " street=" + std::to_string(streetMissionId));
}

void GameTrace::Result(bool won, int32_t passedWave, const std::vector<ItemIconData>& rewards) {
    Write(std::string("Result ") + (won ? "won" : "lost") + " wave=" + std::to_string(passedWave) +
          " rewards=" + Rewards(rewards));
}

void GameTrace::Return() { Write("Return"); }

int32_t GameTrace::CurrentWaveId() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

void GameTrace::OnWaveStart(const EventArg&) { Write("WaveStart wave=" + std::to_string(CurrentWaveId())); }

void GameTrace::OnWaveEnd(const EventArg&) { Write("WaveEnd wave=" + std::to_string(CurrentWaveId())); }

void GameTrace::OnMonsterCreate(const EventArg& arg) {
    const MonsterBase* unit = UnitOf(arg);
    // The number is used up even when the event carries no unit, so n keeps counting creations;
    // only the lookup entry is left out.
    const int32_t n = ++created_;
    if (unit) numbers_[unit->UniqueId] = n;
    Write("MonsterCreate row=" + std::to_string(RowOf(unit)) + " n=" + std::to_string(n));
}

void GameTrace::OnMonsterDie(const EventArg& arg) {
    const MonsterBase* unit = UnitOf(arg);
    int32_t n = 0;  // a unit the trace never saw created
    if (unit) {
        if (auto it = numbers_.find(unit->UniqueId); it != numbers_.end()) {
            n = it->second;
            // The number goes with the unit, which keeps the map to live enemies. A later line
            // about the same unit, such as a buff removed after this event, names it 0.
            numbers_.erase(it);
        }
    }
    Write("MonsterDie row=" + std::to_string(RowOf(unit)) + " n=" + std::to_string(n));
}

void GameTrace::OnHeroDie(const EventArg&) { Write("HeroDie"); }

void GameTrace::OnHeroRevive(const EventArg&) { Write("HeroRevive"); }

std::string GameTrace::Who(const Creature* creature) const {
    if (!creature) return "0";
    if (const_cast<Creature*>(creature)->CheckIsSelf()) return "hero";
    auto it = numbers_.find(creature->UniqueId);
    return it == numbers_.end() ? "0" : std::to_string(it->second);
}

void GameTrace::OnMonsterSkillCast(MonsterSkill& skill) {
    Write("SkillCast skill=" + std::to_string(skill.deploy ? skill.deploy->Id : 0) + " by=" + Who(skill.master.Get()));
}

void GameTrace::OnHeroSkillCast(CharacterSkill& skill) {
    const CharacterSkillDeploy* row = skill.SkillData ? skill.SkillData->Deploy : nullptr;
    Write("SkillCast skill=" + std::to_string(row ? row->id : 0) + " by=hero");
}

void GameTrace::OnBuffAdded(Buff& buff) {
    Write("BuffAdd buff=" + std::to_string(buff.Deploy ? buff.Deploy->id : 0) + " on=" + Who(buff.Master.Get()));
}

void GameTrace::OnBuffRemoved(Buff& buff) {
    Write("BuffRemove buff=" + std::to_string(buff.Deploy ? buff.Deploy->id : 0) + " on=" + Who(buff.Master.Get()));
}

void GameTrace::OnDropPicked(DropItem& item) {
    Write("DropPick item=" + std::to_string(item.Deploy ? item.Deploy->id : 0));
}

void GameTrace::OnSonAttached(MonsterBase& father, MonsterBase& son) {
    // Sons share the counter with OnMonsterCreate: after enemy 1, a son gets n=2 and the next
    // enemy n=3. The father is named through Who, so one without a number shows as father=0.
    const int32_t n = ++created_;
    numbers_[son.UniqueId] = n;
    Write("SonCreate row=" + std::to_string(RowOf(&son)) + " father=" + Who(&father) + " n=" + std::to_string(n));
}
