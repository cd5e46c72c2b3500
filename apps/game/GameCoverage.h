#pragma once
// What a run met (`game --coverage FILE`): per family, every class the type registry made
// and every monster row that came into a scene, written at exit as `family kind count`
// lines, the met kinds first (by name), then every registered kind of the family that
// never happened, with count 0, so that "never happened" is one grep:
//
//   MonsterBase MonsterHuman 12
//   MonsterBase MonsterPlane 0
//   MonsterDeploy 501 4
//
// The families are the game's own bases and what counts for each: enemy units, bullets,
// passives, affixes, wave events and conditions when the registry makes one (a pooled
// object counts once per making; a main-city passive, never made, each time its attributes
// are applied); enemy skills and hero skills on each cast, guns on each shot, buff effects
// on each buff added (through PlayHooks); then the named families: the lucky-story kinds on
// each pop-up shown, the lucky event types on each choice taken, the battle modes (the
// scene types of missions) on each wave started; the rows of the monster table on each unit
// set up for a spawn (waves' enemies, sons, summons, doodads) and each grenade thrown; and
// the items picked up from drops, by item row (met ones only: any item row can be a drop).
//
//   GameCoverage coverage;
//   coverage.Attach();             // the registry's creation observer and the event bus
//   ...                            // play
//   coverage.Write("run.coverage");
//
// One attached coverage at a time (it holds the registry's creation observer). Main thread
// only.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/game/PlayHooks.h"
#include "game/kernel/GameEventCenter.h"

namespace engine {
class TypeInfo;
}
class Creature;

class GameCoverage : public PlayHooks::Watcher {
public:
    // The class families in the order they are written; the monster rows follow.
    static const std::vector<std::string>& ClassFamilies();
    static constexpr const char* RowFamily = "MonsterDeploy";
    static constexpr const char* DropFamily = "Drop";
    // The families whose kinds are names rather than classes, in the order they are
    // written after the class families, each with every kind it can have.
    struct NamedFamily {
        std::string name;
        std::vector<std::string> kinds;
    };
    static const std::vector<NamedFamily>& NamedFamilies();

    GameCoverage() = default;
    GameCoverage(const GameCoverage&) = delete;
    GameCoverage& operator=(const GameCoverage&) = delete;
    ~GameCoverage() override;

    void Attach();
    void Detach();

    // The count of one kind of a family (0 when it never happened).
    int64_t Count(const std::string& family, const std::string& kind) const;
    // The lines described above, each ending in a newline.
    std::string Text() const;
    // Writes Text(); false, logged, when the file cannot be written.
    bool Write(const std::string& path) const;

private:
    static void OnCreate(const engine::TypeInfo& type, void* self);
    // One more of that kind in the family of that index.
    void Add(size_t family, const engine::TypeInfo& type);
    static size_t IndexOf(const char* family);
    void OnMonsterSkillCast(MonsterSkill& skill) override;
    void OnHeroSkillCast(CharacterSkill& skill) override;
    void OnGunShoot(Gun& gun) override;
    void OnBuffAdded(Buff& buff) override;
    void OnUnitSetUp(MonsterBase& unit) override;
    void OnGrenadeMade(GrenadesEntity& grenade) override;
    void OnPassiveAttrApplied(const PassivitySkillDeploy& row) override;
    void OnDropPicked(DropItem& item) override;
    void OnLuckyStoryShown(int32_t kind) override;
    void OnLuckyEventChosen(EEventType type) override;
    void OnWaveStart(const EventArg& arg);
    void AddNamed(const char* family, const std::string& kind);
    void CountRow(const Creature* unit);
    // The families (of ClassFamilies) a made class belongs to, found once per class.
    const std::vector<size_t>& FamiliesOf(const engine::TypeInfo& type);

    bool attached_ = false;
    std::vector<std::map<std::string, int64_t>> classCounts_;
    std::map<int32_t, int64_t> rowCounts_;
    std::map<int32_t, int64_t> dropCounts_;
    // Per named family: kind -> count.
    std::map<std::string, std::map<std::string, int64_t>> namedCounts_;
    std::unordered_map<const engine::TypeInfo*, std::vector<size_t>> familiesOf_;
};
