#pragma once
// The gameplay points that no event announces, for the runner's trace and coverage: enemy
// and hero skills cast, gun shots, buffs added and removed, drops picked up, sons attached
// to their father, enemy units set up, grenades made, the main city's passives applied,
// lucky-story pop-ups shown and the lucky event's choice taken. Watched through those
// methods' patch points while at least one watcher is added (each patch runs the method's
// own body; a script patch of the same methods is replaced meanwhile).
//
//   struct Counter : PlayHooks::Watcher { void OnGunShoot(Gun& gun) override { ++shots; } int shots = 0; };
//   Counter c;
//   PlayHooks::Add(&c);
//   ...
//   PlayHooks::Remove(&c);
//
// Main thread only.

#include <cstdint>
#include <vector>

class Buff;
class CharacterSkill;
class DropItem;
class GrenadesEntity;
class Gun;
class MonsterBase;
class MonsterSkill;
class PassivitySkillDeploy;
enum class EEventType : int32_t;

class PlayHooks {
public:
    class Watcher {
    public:
        virtual ~Watcher() = default;
        // Before the skill starts.
        virtual void OnMonsterSkillCast(MonsterSkill& /*skill*/) {}
        // A cast its manager lets through, before it starts.
        virtual void OnHeroSkillCast(CharacterSkill& /*skill*/) {}
        // Before the shot.
        virtual void OnGunShoot(Gun& /*gun*/) {}
        // After the buff started; before it leaves its carrier's list.
        virtual void OnBuffAdded(Buff& /*buff*/) {}
        virtual void OnBuffRemoved(Buff& /*buff*/) {}
        // Before the pick is applied.
        virtual void OnDropPicked(DropItem& /*item*/) {}
        // Before the son is bound to its father.
        virtual void OnSonAttached(MonsterBase& /*father*/, MonsterBase& /*son*/) {}
        // A unit (a wave's, a summon, a bullet's or a buff's doodad) set up for a spawn, new or
        // from the pool, after its base set-up.
        virtual void OnUnitSetUp(MonsterBase& /*unit*/) {}
        // A main-city passive's attributes asked for (its row), before they are worked out.
        virtual void OnPassiveAttrApplied(const PassivitySkillDeploy& /*row*/) {}
        // A thrown grenade's entity set up (its creature row set), before it flies.
        virtual void OnGrenadeMade(GrenadesEntity& /*grenade*/) {}
        // A lucky-story pop-up opened: kind as the waves' story kinds (1 trial gun, 2 prize
        // wheel, 3 devil, 4 angel, 5 event, 6 trial skill, 7 ad trial gun).
        virtual void OnLuckyStoryShown(int32_t /*kind*/) {}
        // The lucky event's button was pressed, before its type runs.
        virtual void OnLuckyEventChosen(EEventType /*type*/) {}
    };

    // Idempotent; the first watcher installs the patches, the last one removed takes them out.
    static void Add(Watcher* watcher);
    static void Remove(Watcher* watcher);

private:
    static void Install(bool on);
    static inline std::vector<Watcher*> watchers_;
};
