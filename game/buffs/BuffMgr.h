#pragma once
// A creature's buffs: the add rules (immunity, per-id cool-down, cover, mutex, overlap),
// the active buffs in adding order, their per-frame tick, removal, and their effect
// objects as the creature's first source of fight triggers.
//
//   BuffDynamicParam* p = BuffDynamicParam::GetFromPool();      // optional overrides
//   p->WriteBuffAttr(EBuffAttrType::AddAtk, EBuffAttrParam::ChangeFactor, 0.3f);
//   creature->BuffMgr()->Add(buffId, caster, caster->GetAtk(), p);   // p is the manager's now
//   creature->BuffMgr()->RemoveBuffById(buffId);
//
// Rules the whole buff room (and the enemy skills) keep:
// - Ownership: buffs belong to their pool (BuffFactory) and are lent to one manager while
//   active; a buff refused by a full pool queue is parked and deleted with its effect
//   object after the outermost BuffMgr::Update, never inside a walk that may touch it. An
//   add's override set belongs to the buff it made until its removal; an add that makes
//   no buff (refused, mutex, overlap, or an early exit) returns the set to the pool.
// - Overrides never write a row's shared parameter record: an effect edits its own copy.
// - Late callbacks (effect loads, delayed calls) hold weak handles: a buff through its
//   alive token, a creature as Ref<T> plus the UniqueId captured when scheduling. They do
//   nothing once the buff is dropped or the creature is gone, pooled or spawned again;
//   dying does not count.
// - Numbers: attack, damage and hit points are int64_t; float-to-int64 truncation goes
//   through engine::TruncToI64, "half to even" through engine::RoundHalfEven.
// - The update walk ticks the buffs from the manager's own array (start, duration, effect
//   object): a listed buff's timing changes through Start, Overlap and SetBuffDuration, and
//   its effect object stays the one it was listed with.
// - Removal by id or type walks a list of its own per call; Buff::Remove does nothing for a
//   buff already removed, so a removal begun from removal hooks never stops an outer one
//   or recycles a buff twice.
// - Lifecycle of an effect object: new add SetExtraParam, BeforeStart (before the buff is
//   listed), AfterStart; each new layer BeforeRemove(false), AfterRemoved, BeforeStart,
//   AfterStart; removal BeforeRemove(true), AfterRemoved, OnDestroy; Init once per object.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Ref.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/combat/triggers/IFightTriggerMgr.h"
#include "game/config/BuffDeploy.h"

class Creature;
class IFightTrigger;

enum class EBuffAddResult : int32_t { CantAdd = 0, Add = 1, Cover = 2, Mutex = 3, Overlap = 4 };

// One buff add, as the check points and the replay record it.
struct BuffStatusData {
    uint64_t MasterUid = 0;
    ::CreatureType MasterType = ::CreatureType::None;
    uint64_t CasterUid = 0;
    int32_t BuffId = 0;
    int32_t OldBuffId = 0;
    double StartTime = 0;
    BuffDynamicParam* DParam = nullptr;
    EBuffAddResult AddType = EBuffAddResult::CantAdd;
    float AtkValue = 0;
};

class BuffMgr : public IFightTriggerMgr {
public:
    explicit BuffMgr(Creature* creature);
    ~BuffMgr() override;
    BuffMgr(const BuffMgr&) = delete;
    BuffMgr& operator=(const BuffMgr&) = delete;

    void Init(Creature* creature);

    // The public add; a null attacker is refused with an error.
    void Add(int32_t buffId, Creature* attacker, int64_t atkValue, BuffDynamicParam* dParam);
    void Add(const std::vector<int32_t>& buffIds, Creature* castEntity, int64_t atkValue, BuffDynamicParam* dParam);
    void BuffAdd(int32_t buffId, Creature* castEntity, int64_t atkValue, BuffDynamicParam* dParam);
    EBuffAddResult GetBuffAddResult(BuffDeploy* deploy, Buff*& oldBuff);
    EBuffAddResult GetEqualBuffAddResult(BuffDeploy* deploy);
    bool CheckBuffTypeCd(BuffDeploy* newBuffDeploy);
    void UpdateBuffTypeCd(BuffDeploy* newBuffDeploy);
    Buff* AddNewBuff(float startTime, BuffDeploy* deploy, Creature* parasitifer, Creature* master, int64_t atkValue,
                     BuffDynamicParam* dParam);
    static int32_t GetBuffIndex();
    void AddFightTriggers(Buff* buff);
    void RemoveFightTriggers(Buff* buff);
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return FightTriggers; }
    // Called by Buff::Remove: the buff leaves both lists (announced for the local hero).
    void OnEventRemoveBuff(Buff* buff);

    // Once per frame from the owner's late tick; nothing while the owner is dying.
    void Update();
    void OnUpdate() { Update(); }
    void OnEnterDie();
    void ClearAll();
    void RemoveBuffById(int32_t buffId);
    void RemoveAllBuffByType(BuffDeploy::EBuffType type);

    bool HasBuffId(int32_t buffId);
    Buff* GetBuffById(int32_t buffId);
    bool HasBuffAttr(EBuffAttrType buffAttr);
    bool HasControlBuff();
    bool CheckBuffIsLayerMax(int32_t buffId);
    float GetAllBuffAddHp();
    float GetAllBuffAddDps();
    void EnableAllEffect(bool b);
    int32_t GetEndlessBuffCount();
    int32_t GetMasterId(int32_t id);

    Creature* Owner() const;
    // When the id's cool-down ends (0 when it has none).
    float CdEndTime(int32_t buffId) const;

    // The active buffs, in adding order. The manager keeps its tick array in step with it;
    // a buff listed or unlisted by hand (test kits) is picked up by the next walk, which
    // checks the list's size and ends.
    std::vector<Buff*> BuffList;
    // The effect objects of the active buffs, in adding order.
    engine::CheckedList<IFightTrigger*> FightTriggers;

    // The effect switches asked.
    const std::vector<bool>& EnableAllEffectCalls() const { return _enableAllEffectCalls; }

private:
    friend class Buff;

    // What the walk reads of one listed buff, at the same index as the buff in BuffList: the
    // walk reads this array and touches a buff only when it ends or its carrier is the hero.
    struct TickEntry {
        // Held: the buff's kept progress is the one to show until the walk ticks it again.
        // HeroView: the carrier was the hero when the buff began.
        enum : uint8_t { Held = 1, HeroView = 2 };
        Buff* buff = nullptr;
        ::BuffAttr* attr = nullptr;
        float start = 0;
        // The duration, or infinity for a buff without end.
        float expiry = 0;
        uint8_t flags = Held;
    };
    static TickEntry TickOf(Buff* buff);
    // The index of the buff's entry, in step with BuffList, or -1.
    ptrdiff_t TickIndex(const Buff* buff) const;
    // Whether the array lists the same buffs as BuffList, in the same order.
    bool TicksInStep() const;
    // Rebuilds the array from BuffList (changed from outside the manager).
    void SyncTicks();
    // Drops every entry; the buffs still listed are no longer ticked from here.
    void ClearTicks();
    // For Buff: whether its progress follows from the time of its last tick by a walk, and
    // that time.
    bool TickedLive(const Buff* buff, float& tickTime) const;
    void HoldProgress(const Buff* buff);
    void RefreshTick(Buff* buff);

    // Removes each collected buff that is still the same listed use.
    void RemoveCollected(const std::vector<std::pair<Buff*, int32_t>>& wantRemoves);

    static inline int32_t _buffIndex = 0;
    // Update walks under way, over all managers (a buff's update may tick another manager).
    static inline int32_t _updateDepth = 0;
    engine::Ref<Creature> _mCreature;
    std::vector<TickEntry> _ticks;
    // The game times of the last walk and of the one before; below _walkCursor are the
    // entries the walk under way has not reached yet.
    float _walkTime = 0;
    float _prevWalkTime = 0;
    size_t _walkCursor = 0;
    // Counts the changes of BuffList made through the manager: a walk checks the array
    // against the list again only after one.
    uint32_t _listVersion = 0;
    std::map<int32_t, float> _dicCdTime;
    std::vector<bool> _enableAllEffectCalls;
};
