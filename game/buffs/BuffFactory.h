#pragma once
// The pools of buff objects: one first-in first-out queue per buff row id, keeping at
// most MaxCacheCount waiting buffs. A buff reused from its queue keeps its effect object
// and that object's fields; one returned to a full queue is parked and deleted with its
// effect by FreeParked, which the buff managers run once their update walk has ended.
//
//   Buff* b = BuffFactory::CreateBuff(index, row, carrier, caster, atk, overrides);
//   ...
//   BuffFactory::Recycle(b);   // b stays readable until FreeParked

#include <cstddef>
#include <cstdint>
#include <deque>

class Buff;
class BuffDeploy;
class BuffDynamicParam;
class Creature;

class BuffFactory {
public:
    static constexpr int32_t MaxCacheCount = 20;

    // The queue of that id, made empty on first request (the queue owns its buffs).
    static std::deque<Buff*>& GetPool(int32_t buffId);
    // The oldest pooled buff of the row's id, or a new one; then Buff::Init.
    static Buff* CreateBuff(int32_t idxBuff, BuffDeploy* deploy, Creature* parasitifer, Creature* master,
                            int64_t atkValue, BuffDynamicParam* dParam);
    // Queues the buff while its queue holds fewer than MaxCacheCount; parks it otherwise.
    static void Recycle(Buff* buff);
    // Buffs refused by their full queue, waiting to be deleted.
    static size_t ParkedCount();
    // Whether any buff is parked (what every buff walk's end asks).
    static bool AnyParked() { return _anyParked; }
    // Deletes the parked buffs with their effects; run where no buff walk is under way.
    static void FreeParked();
    // Empties every queue (the buffs and their effects are deleted).
    static void ClearStatic();

private:
    static inline bool _anyParked = false;
};
