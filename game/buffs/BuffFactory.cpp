#include "game/buffs/BuffFactory.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/config/BuffDeploy.h"

namespace {

// The queues by row id; they own the buffs waiting in them, for the whole process. A buff
// that its full queue refuses is parked, not deleted: the walk that removed it (a manager's
// update, an overlapping add) may still touch it, so it is freed after the buff updates.
struct Pools {
    std::map<int32_t, std::deque<Buff*>> queues;
    std::vector<Buff*> parked;
    ~Pools() {
        for (auto& [id, queue] : queues)
            for (Buff* b : queue) delete b;
        for (Buff* b : parked) delete b;
    }
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}

}  // namespace

std::deque<Buff*>& BuffFactory::GetPool(int32_t buffId) {
    HOTFIX_STATIC(BuffFactory, GetPool, buffId);
    return ThePools().queues[buffId];
}

Buff* BuffFactory::CreateBuff(int32_t idxBuff, BuffDeploy* deploy, Creature* parasitifer, Creature* master,
                              int64_t atkValue, BuffDynamicParam* dParam) {
    HOTFIX_STATIC(BuffFactory, CreateBuff, idxBuff, deploy, parasitifer, master, atkValue, dParam);
    if (!deploy) return nullptr;
    std::deque<Buff*>& queue = GetPool(deploy->id);
    // Buffs made for a row object that a table reload replaced are dropped, not reused.
    while (!queue.empty() && queue.front()->Deploy != deploy) {
        delete queue.front();
        queue.pop_front();
    }
    Buff* buff = nullptr;
    if (!queue.empty()) {
        buff = queue.front();
        queue.pop_front();
    } else {
        buff = new Buff(deploy);
    }
    buff->Init(idxBuff, parasitifer, master, dParam, atkValue);
    return buff;
}

void BuffFactory::Recycle(Buff* buff) {
    HOTFIX_STATIC(BuffFactory, Recycle, buff);
    if (!buff) return;
    std::deque<Buff*>* queue = buff->Deploy ? &GetPool(buff->Deploy->id) : nullptr;  // a buff without a row has no pool
    if (queue && static_cast<int32_t>(queue->size()) < MaxCacheCount) {
        queue->push_back(buff);
    } else if (std::find(ThePools().parked.begin(), ThePools().parked.end(), buff) == ThePools().parked.end()) {
        ThePools().parked.push_back(buff);
        _anyParked = true;
    }
}

size_t BuffFactory::ParkedCount() {
    HOTFIX_STATIC(BuffFactory, ParkedCount);
    return ThePools().parked.size();
}

void BuffFactory::FreeParked() {
    HOTFIX_STATIC(BuffFactory, FreeParked);
    std::vector<Buff*>& pool = ThePools().parked;
    if (pool.empty()) {
        _anyParked = false;
        return;
    }
    // Swapped out first: a buff's destruction never parks another, but stay safe if it did.
    std::vector<Buff*> parked;
    parked.swap(pool);
    _anyParked = false;
    for (Buff* b : parked) delete b;
}

void BuffFactory::ClearStatic() {
    HOTFIX_STATIC(BuffFactory, ClearStatic);
    for (auto& [id, queue] : ThePools().queues)
        for (Buff* b : queue) delete b;
    ThePools().queues.clear();
    FreeParked();
}
