/*
 * Decides whether a creature may receive a buff, keeps the accepted ones in a list, ticks them
 * each frame and takes them off again. An add passes the owner, row and immunity checks, then the
 * cool-down and same-id rules, and ends in a new buff, an overlap or a refusal. A parallel tick
 * array mirrors the list index by index, so code that changes one has to keep the other in step or
 * force a rebuild. Effects can add or remove buffs while a loop runs, which is why loops that call
 * them go backwards or work from a collected copy. The version counter and walk cursor let a
 * running update notice such changes and report the right tick time for each buff.
 */
#include "game/buffs/BuffMgr.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffFactory.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Pool.h"

BuffMgr::BuffMgr(Creature* creature) { Init(creature); }

BuffMgr::~BuffMgr() {
    // Every buff goes back to its pool; the owner may already be on its way out, so the
    // removals announce nothing once it reads as gone.
    ClearAll();
}

void BuffMgr::Init(Creature* creature) {
    HOTFIX(BuffMgr, Init, creature);
    _dicCdTime.clear();
    // Has to come before the list is cleared, because it walks BuffList to unlink the buffs.
    // Unlike ClearAll, this does not call Remove on them.
    ClearTicks();
    BuffList.clear();
    FightTriggers.Clear();
    _mCreature = creature;
}

Creature* BuffMgr::Owner() const {
    HOTFIX(BuffMgr, Owner);
    return _mCreature.Get();
}

void BuffMgr::Add(int32_t buffId, Creature* attacker, int64_t atkValue, BuffDynamicParam* dParam) {
    HOTFIX(BuffMgr, Add, buffId, attacker, atkValue, dParam);
    if (!attacker) {
        Dbg::LogError("buff释放者不能为空,buffid：" + std::to_string(buffId));
        // The override set was handed over with the call, so the refusal has to return it to the
        // pool.
        if (dParam) Pool::Free(dParam);
        return;
    }
    BuffAdd(buffId, attacker, atkValue, dParam);
}

void BuffMgr::Add(const std::vector<int32_t>& buffIds, Creature* castEntity, int64_t atkValue,
                  BuffDynamicParam* dParam) {
    HOTFIX(BuffMgr, Add, buffIds, castEntity, atkValue, dParam);
    for (int32_t id : buffIds) Add(id, castEntity, atkValue, dParam);
}

// Checks run from cheap to specific, and each early exit returns the override set. The caster is
// not checked for null here; Add does that.
void BuffMgr::BuffAdd(int32_t buffId, Creature* castEntity, int64_t atkValue, BuffDynamicParam* dParam) {
    HOTFIX(BuffMgr, BuffAdd, buffId, castEntity, atkValue, dParam);
    Creature* owner = _mCreature.Get();
    // Whatever makes no buff gives the override set back at once.
    auto dropParam = [&] {
        if (dParam) Pool::Free(dParam);
    };
    if (!owner || owner->AttrMgr()->IsZeroHp() || buffId < 1) return dropParam();
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!row) {
        engine::Log::Error("AddBuff Error, 配置表没有这个Id:" + std::to_string(buffId));
        return dropParam();
    }
    // Each immunity blocks its own buff type only: a creature immune to Control can still receive
    // a DeBuff row.
    if (row->BuffType == BuffDeploy::EBuffType::Control && owner->ImmuneMgr()->Has(EImmuneState::Control))
        return dropParam();
    if (row->BuffType == BuffDeploy::EBuffType::DeBuff && owner->ImmuneMgr()->Has(EImmuneState::DeBuff))
        return dropParam();

    // Starting or removing a buff runs effect code that may end the owner, so the announcement
    // below goes through this handle instead of the raw pointer.
    engine::Ref<Creature> ownerRef = owner;
    Buff* old = nullptr;
    const EBuffAddResult result = GetBuffAddResult(row, old);
    const float now = engine::Time::GameTime();
    switch (result) {
        case EBuffAddResult::Overlap:
            // The old buff must read the overrides before the set goes back to the pool, so these
            // two calls cannot be swapped.
            old->Overlap(now, dParam);
            dropParam();
            break;
        case EBuffAddResult::Cover:
            // The old buff leaves the list first, so its removal hooks finish before the
            // replacement starts. It must not be used after this call.
            old->Remove();
            AddNewBuff(now, row, owner, castEntity, atkValue, dParam);
            break;
        case EBuffAddResult::Add: AddNewBuff(now, row, owner, castEntity, atkValue, dParam); break;
        // Both CantAdd and Mutex end here.
        default: dropParam(); break;
    }
    // Refused adds announce themselves as well; the early exits above do not.
    if (Creature* self = ownerRef.Get(); self && self->CheckIsSelf())
        GameEventCenter::Send("LocalCharacterAddBuff", buffId);
}

// The cool-down is tested first, so while it runs even an add that would overlap or cover is
// refused. After that the first listed buff with the same id decides. oldBuff stays null for
// CantAdd and when no such buff is listed.
EBuffAddResult BuffMgr::GetBuffAddResult(BuffDeploy* deploy, Buff*& oldBuff) {
    HOTFIX(BuffMgr, GetBuffAddResult, deploy, oldBuff);
    oldBuff = nullptr;
    if (!CheckBuffTypeCd(deploy)) return EBuffAddResult::CantAdd;
    for (Buff* buff : BuffList) {
        if (buff && buff->Deploy && buff->Deploy->id == deploy->id) {
            oldBuff = buff;
            return GetEqualBuffAddResult(buff->Deploy);
        }
    }
    return EBuffAddResult::Add;
}

EBuffAddResult BuffMgr::GetEqualBuffAddResult(BuffDeploy* deploy) {
    HOTFIX(BuffMgr, GetEqualBuffAddResult, deploy);
    switch (deploy->coverType) {
        case BuffDeploy::CoverType::Cover: return EBuffAddResult::Cover;
        case BuffDeploy::CoverType::Mutex: return EBuffAddResult::Mutex;
        case BuffDeploy::CoverType::Overlap: return EBuffAddResult::Overlap;
    }
    // A coverType outside the three cases lets a second buff with the same id stand beside the
    // first.
    return EBuffAddResult::Add;
}

bool BuffMgr::CheckBuffTypeCd(BuffDeploy* newBuffDeploy) {
    HOTFIX(BuffMgr, CheckBuffTypeCd, newBuffDeploy);
    auto found = _dicCdTime.find(newBuffDeploy->id);
    // The end time itself is already free: with an end of 15, an add at 14.9 is refused and one at
    // 15 passes.
    return found == _dicCdTime.end() || engine::Time::GameTime() >= found->second;
}

// Called only when a new buff is listed, so an overlap does not restart the cool-down. A cd of 5
// at time 10 stores 15; a cd of 0 or less stores nothing.
void BuffMgr::UpdateBuffTypeCd(BuffDeploy* newBuffDeploy) {
    HOTFIX(BuffMgr, UpdateBuffTypeCd, newBuffDeploy);
    if (newBuffDeploy->cd > 0) _dicCdTime[newBuffDeploy->id] = engine::Time::GameTime() + newBuffDeploy->cd;
}

// Expired entries stay in the map, so the result may lie in the past; compare it with the game
// time.
float BuffMgr::CdEndTime(int32_t buffId) const {
    HOTFIX(BuffMgr, CdEndTime, buffId);
    auto found = _dicCdTime.find(buffId);
    return found == _dicCdTime.end() ? 0 : found->second;
}

// BuffAdd passes the carrier as parasitifer and the caster as master. When creation fails, nothing
// is listed and no cool-down starts.
Buff* BuffMgr::AddNewBuff(float startTime, BuffDeploy* deploy, Creature* parasitifer, Creature* master,
                          int64_t atkValue, BuffDynamicParam* dParam) {
    HOTFIX(BuffMgr, AddNewBuff, startTime, deploy, parasitifer, master, atkValue, dParam);
    Buff* buff = Buff::Create(startTime, GetBuffIndex(), deploy, parasitifer, master, atkValue, dParam);
    if (!buff) return nullptr;
    BuffList.push_back(buff);
    // The list has just grown by one, so a difference of exactly one means both were the same size
    // before and a single entry can be appended. Otherwise the array is rebuilt.
    if (_ticks.size() + 1 == BuffList.size()) _ticks.push_back(TickOf(buff));
    else SyncTicks();
    // Tells an update walk under way that it must check the array again before its next tick.
    ++_listVersion;
    buff->_listedIn = this;
    UpdateBuffTypeCd(deploy);
    AddFightTriggers(buff);
    // Runs last, so that the effect's start code finds the buff listed, its cool-down set and its
    // triggers registered.
    buff->AfterStart();
    return buff;
}

// The counter is shared by all managers and starts at 1. The number tells two uses of the same
// pooled object apart.
int32_t BuffMgr::GetBuffIndex() {
    HOTFIX_STATIC(BuffMgr, GetBuffIndex);
    return ++_buffIndex;
}

void BuffMgr::AddFightTriggers(Buff* buff) {
    HOTFIX(BuffMgr, AddFightTriggers, buff);
    if (buff && buff->BuffAttr) FightTriggers.Add(buff->BuffAttr);
}

void BuffMgr::RemoveFightTriggers(Buff* buff) {
    HOTFIX(BuffMgr, RemoveFightTriggers, buff);
    if (buff && buff->BuffAttr) FightTriggers.Remove(buff->BuffAttr);
}

// Erases the same index from list and array, so the later entries of both shift down together. It
// accepts a buff that is no longer listed and still sends the event for the local character.
void BuffMgr::OnEventRemoveBuff(Buff* buff) {
    HOTFIX(BuffMgr, OnEventRemoveBuff, buff);
    RemoveFightTriggers(buff);
    auto found = std::find(BuffList.begin(), BuffList.end(), buff);
    if (found != BuffList.end()) {
        const auto index = found - BuffList.begin();
        if (index < static_cast<ptrdiff_t>(_ticks.size()) && _ticks[index].buff == buff) {
            _ticks.erase(_ticks.begin() + index);
            // Entries below the cursor are still waiting for their tick. With the cursor at 5,
            // erasing index 2 leaves four waiting, so it becomes 4; erasing the entry being ticked
            // leaves it as it is.
            if (static_cast<size_t>(index) < _walkCursor) --_walkCursor;
        }
        BuffList.erase(found);
        ++_listVersion;
    }
    if (buff && buff->_listedIn == this) buff->_listedIn = nullptr;
    if (Creature* owner = _mCreature.Get(); owner && owner->CheckIsSelf())
        GameEventCenter::Send("LocalCharacterRemoveBuff", buff);
}

namespace {

// The patch slot of Buff::Update (null in a build without patch points).
const hp::Slot* BuffUpdateSlot() {
    // Looked up once, on the first call, and kept from then on; only the slot's patch field is
    // read anew in each walk.
    static const hp::Slot* const slot = [] {
        std::span<hp::Slot* const> found = hp::FindSlots("Buff.Update");
        return found.empty() ? nullptr : found.front();
    }();
    return slot;
}

}  // namespace

void BuffMgr::Update() {
    HOTFIX(BuffMgr, Update);
    Creature* owner = _mCreature.Get();
    // Returns before the walk times move, so a dying owner's buffs neither tick nor expire here.
    if (owner && owner->InDie()) return;
    ++_updateDepth;
    const float now = engine::Time::GameTime();
    // Both times are kept because, during the walk, some buffs have been ticked at the new time
    // and the rest still stand at the old one.
    _prevWalkTime = _walkTime;
    _walkTime = now;
    // A patch on Buff::Update takes over every buff's tick of this walk.
    const hp::Slot* patchSlot = BuffUpdateSlot();
    const bool patched = patchSlot && patchSlot->patch;
    // BuffList may have been edited by hand since the last walk (pushed, erased, cleared):
    // that changes its size or one of its ends.
    if (_ticks.size() != BuffList.size() ||
        (!BuffList.empty() && (_ticks.front().buff != BuffList.front() || _ticks.back().buff != BuffList.back())))
        SyncTicks();
    // At the start every entry is still waiting.
    _walkCursor = _ticks.size();
    // Each buff's tick, backwards over the tick array (in step with BuffList): a buff may
    // remove itself or others, or add buffs, in its update. After any such change the walk
    // goes on at the same index of the changed list; no reference into the array is kept
    // across a buff's code.
    uint32_t seen = _listVersion;
    for (size_t i = _ticks.size(); i-- > 0;) {
        if (_listVersion != seen) [[unlikely]] {
            // Several buffs may have gone at once. If five shrink to two during index 4, indices 3
            // and 2 are skipped and the walk resumes at 1. The version is not marked as seen until
            // then, so the check repeats.
            if (i >= BuffList.size()) continue;
            if (!TicksInStep()) SyncTicks();
            seen = _listVersion;
        }
        TickEntry& tick = _ticks[i];
        Buff* buff = tick.buff;
        if (!buff) continue;
        if (patched) [[unlikely]] {
            // Its progress stays as of its last tick unless the patch runs the body.
            buff->KeepProgress(buff->DurationProgress());
            _walkCursor = i;
            buff->Update();
            continue;
        }
        // Marks this entry as reached before any of its code runs, so progress read from inside
        // the tick already uses the new walk time.
        _walkCursor = i;
        // Copied because the effect's update may reallocate the array and leave the tick reference
        // dangling.
        const uint8_t flags = tick.flags;
        if (flags & TickEntry::Held) [[unlikely]]
            tick.flags = flags & ~TickEntry::Held;
        // Expiry is tested before the effect runs: a buff of 3 seconds started at 10 is removed by
        // the first walk at 13 or later, and that walk skips its OnUpdate call.
        if (now - tick.start >= tick.expiry) {
            buff->_isFinish = true;
            // The buff may be pooled or parked now: nothing of it is touched after its removal.
            buff->Remove();
            continue;
        }
        if (::BuffAttr* attr = tick.attr) attr->OnUpdate();
        // Works from the local copies. Should the effect have removed its own buff, a parked
        // object still exists, as parked buffs are freed only after the outermost walk.
        if (flags & TickEntry::HeroView) buff->TickHeroView();
    }
    // With the cursor at 0 no entry counts as waiting, so between walks each ticked buff reports
    // the latest walk time.
    _walkCursor = 0;
    // Buffs refused by a full pool during the walk are freed once no walk can touch them.
    if (--_updateDepth == 0 && BuffFactory::AnyParked()) BuffFactory::FreeParked();
}

// The entry starts out Held, so callers that rebuild an existing one must clear that flag
// themselves if the buff was live. A null buff gives an empty entry, which the walk skips before
// reading its expiry.
BuffMgr::TickEntry BuffMgr::TickOf(Buff* buff) {
    HOTFIX_STATIC(BuffMgr, TickOf, buff);
    TickEntry tick;
    tick.buff = buff;
    if (!buff) return tick;
    tick.attr = buff->BuffAttr;
    tick.start = buff->_timeStart;
    // `elapsed >= expiry` is the same test as `duration > 0 && elapsed >= duration`.
    tick.expiry = buff->BuffDuration > 0 ? buff->BuffDuration : std::numeric_limits<float>::infinity();
    if (buff->_carrierIsHero) tick.flags |= TickEntry::HeroView;
    return tick;
}

// Also gives -1 for a buff that is listed while the array is out of step at its index, so callers
// never read another buff's entry.
ptrdiff_t BuffMgr::TickIndex(const Buff* buff) const {
    HOTFIX(BuffMgr, TickIndex, buff);
    auto found = std::find(BuffList.begin(), BuffList.end(), buff);
    if (found == BuffList.end()) return -1;
    const auto index = found - BuffList.begin();
    return index < static_cast<ptrdiff_t>(_ticks.size()) && _ticks[index].buff == buff ? index : -1;
}

// Compares every entry, unlike the cheap test of size and ends at the start of a walk, and so also
// finds changes in the middle.
bool BuffMgr::TicksInStep() const {
    HOTFIX(BuffMgr, TicksInStep);
    if (_ticks.size() != BuffList.size()) return false;
    for (size_t i = 0; i < _ticks.size(); ++i)
        if (_ticks[i].buff != BuffList[i]) return false;
    return true;
}

void BuffMgr::SyncTicks() {
    HOTFIX(BuffMgr, SyncTicks);
    // Raised here too, so a walk has to take its own copy of the version after calling this.
    ++_listVersion;
    std::vector<TickEntry> old;
    old.swap(_ticks);
    _ticks.reserve(BuffList.size());
    for (Buff* buff : BuffList) {
        TickEntry tick = TickOf(buff);
        if (buff) {
            // Only the entries' pointers are compared: a buff taken off the list from outside
            // may be gone.
            auto kept = std::find_if(old.begin(), old.end(), [buff](const TickEntry& t) { return t.buff == buff; });
            // A buff that was live before the rebuild stays live. One without an old entry keeps
            // Held until its first tick.
            if (kept != old.end() && !(kept->flags & TickEntry::Held)) tick.flags &= ~TickEntry::Held;
            buff->_listedIn = this;
        }
        // Null pointers get an entry as well; leaving them out would shift the indices against
        // BuffList.
        _ticks.push_back(tick);
    }
}

void BuffMgr::ClearTicks() {
    HOTFIX(BuffMgr, ClearTicks);
    for (Buff* buff : BuffList) {
        if (buff && buff->_listedIn == this) {
            // The progress is stored while the entry still exists, since the tick time it may
            // depend on is gone once the array is cleared.
            buff->KeepProgress(buff->DurationProgress());
            buff->_listedIn = nullptr;
        }
    }
    _ticks.clear();
    _walkCursor = 0;
    ++_listVersion;
}

// False means the kept progress applies, and tickTime is then left unwritten.
bool BuffMgr::TickedLive(const Buff* buff, float& tickTime) const {
    HOTFIX(BuffMgr, TickedLive, buff, tickTime);
    const ptrdiff_t index = TickIndex(buff);
    if (index < 0 || (_ticks[index].flags & TickEntry::Held)) return false;
    // Inside a walk, the buffs it has not reached yet were last ticked by the walk before.
    tickTime = static_cast<size_t>(index) < _walkCursor ? _prevWalkTime : _walkTime;
    return true;
}

void BuffMgr::HoldProgress(const Buff* buff) {
    HOTFIX(BuffMgr, HoldProgress, buff);
    if (const ptrdiff_t index = TickIndex(buff); index >= 0) _ticks[index].flags |= TickEntry::Held;
}

// Copies a buff's changed start or duration into its entry. TickOf sets Held, so the earlier state
// is saved first and put back; otherwise a live buff would freeze until its next tick.
void BuffMgr::RefreshTick(Buff* buff) {
    HOTFIX(BuffMgr, RefreshTick, buff);
    if (const ptrdiff_t index = TickIndex(buff); index >= 0) {
        const bool held = _ticks[index].flags & TickEntry::Held;
        _ticks[index] = TickOf(buff);
        if (!held) _ticks[index].flags &= ~TickEntry::Held;
    }
}

void BuffMgr::OnEnterDie() {
    HOTFIX(BuffMgr, OnEnterDie);
    for (size_t i = BuffList.size(); i-- > 0;) {
        // The size is tested again at each step because a buff's reaction to death may remove
        // others and shorten the list.
        if (i < BuffList.size() && BuffList[i]) BuffList[i]->OnEnterDie();
    }
}

// Going backwards, a removal at index i does not move the entries still to come. Whatever remains,
// including buffs added by removal hooks, is then dropped from the list. Cool-downs go too, so the
// same ids can be added again at once.
void BuffMgr::ClearAll() {
    HOTFIX(BuffMgr, ClearAll);
    for (size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i]) BuffList[i]->Remove();
    }
    ClearTicks();
    BuffList.clear();
    FightTriggers.Clear();
    _dicCdTime.clear();
}

void BuffMgr::RemoveCollected(const std::vector<std::pair<Buff*, int32_t>>& wantRemoves) {
    HOTFIX(BuffMgr, RemoveCollected, wantRemoves);
    for (const auto& [buff, index] : wantRemoves) {
        // An inner removal may have ended it, and a new add may have reused the object.
        if (std::find(BuffList.begin(), BuffList.end(), buff) == BuffList.end()) continue;
        // A buff collected with index 7 whose object now carries index 12 is a later use and must
        // stay.
        if (buff->BuffIndex != index || buff->IsRemoved()) continue;
        buff->Remove();
    }
}

// Collects first and removes afterwards, because Remove erases from BuffList and would break the
// loop over it.
void BuffMgr::RemoveBuffById(int32_t buffId) {
    HOTFIX(BuffMgr, RemoveBuffById, buffId);
    std::vector<std::pair<Buff*, int32_t>> wantRemoves;
    for (Buff* buff : BuffList) {
        if (buff && buff->Deploy && buff->Deploy->id == buffId) wantRemoves.emplace_back(buff, buff->BuffIndex);
    }
    RemoveCollected(wantRemoves);
}

void BuffMgr::RemoveAllBuffByType(BuffDeploy::EBuffType type) {
    HOTFIX(BuffMgr, RemoveAllBuffByType, type);
    std::vector<std::pair<Buff*, int32_t>> wantRemoves;
    for (Buff* buff : BuffList) {
        if (buff && buff->Deploy && buff->Deploy->BuffType == type) wantRemoves.emplace_back(buff, buff->BuffIndex);
    }
    RemoveCollected(wantRemoves);
}

bool BuffMgr::HasBuffId(int32_t buffId) {
    HOTFIX(BuffMgr, HasBuffId, buffId);
    return GetBuffById(buffId) != nullptr;
}

Buff* BuffMgr::GetBuffById(int32_t buffId) {
    HOTFIX(BuffMgr, GetBuffById, buffId);
    for (Buff* buff : BuffList) {
        if (buff && buff->Deploy && buff->Deploy->id == buffId) return buff;
    }
    return nullptr;
}

bool BuffMgr::HasBuffAttr(EBuffAttrType buffAttr) {
    HOTFIX(BuffMgr, HasBuffAttr, buffAttr);
    return std::any_of(BuffList.begin(), BuffList.end(),
                       [&](Buff* b) { return b && b->Deploy && b->Deploy->AttrClass == buffAttr; });
}

bool BuffMgr::HasControlBuff() {
    HOTFIX(BuffMgr, HasControlBuff);
    return std::any_of(BuffList.begin(), BuffList.end(),
                       [](Buff* b) { return b && b->Deploy && b->Deploy->BuffType == BuffDeploy::EBuffType::Control; });
}

// A missing buff is not at its maximum, while one that cannot overlap counts as full as soon as it
// is present. With a maximum of 3, two layers give false and three give true.
bool BuffMgr::CheckBuffIsLayerMax(int32_t buffId) {
    HOTFIX(BuffMgr, CheckBuffIsLayerMax, buffId);
    Buff* buff = GetBuffById(buffId);
    if (!buff) return false;
    if (buff->Deploy->coverType != BuffDeploy::CoverType::Overlap) return true;
    return buff->LayerCount >= buff->MaxLayerCount;
}

// Factors are added, not multiplied: 0.1 and 0.2 give 0.3. An empty list gives 0.
float BuffMgr::GetAllBuffAddHp() {
    HOTFIX(BuffMgr, GetAllBuffAddHp);
    float sum = 0;
    for (Buff* buff : BuffList) {
        if (buff) sum += buff->GetHpAddFactor();
    }
    return sum;
}

float BuffMgr::GetAllBuffAddDps() {
    HOTFIX(BuffMgr, GetAllBuffAddDps);
    float sum = 0;
    for (Buff* buff : BuffList) {
        if (buff) sum += buff->GetDpsAddFactor();
    }
    return sum;
}

// Reaches only the buffs listed now; one added later is not switched by this call.
void BuffMgr::EnableAllEffect(bool b) {
    HOTFIX(BuffMgr, EnableAllEffect, b);
    _enableAllEffectCalls.push_back(b);
    for (Buff* buff : BuffList) {
        if (buff) buff->EnableAllEffect(b);
    }
}

// Counts pool entries whose buff is active, not buffs: two entries naming the same id both count,
// while two buffs of one id count once per entry. If the table has several Endless missions, the
// last one is used.
int32_t BuffMgr::GetEndlessBuffCount() {
    HOTFIX(BuffMgr, GetEndlessBuffCount);
    int32_t missionId = 0;
    for (MissionDeploy* m : TableMgr::GetTable<MissionDeploy>()) {
        if (m && m->SceneType == ESceneType::Endless) missionId = m->id;
    }
    if (missionId == 0) return 0;
    auto* pool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(missionId);
    if (!pool) return 0;
    int32_t count = 0;
    for (RougeLikePoolDeploy* entry : RougeLikePoolDeploy::GetDeployList(pool->poolId)) {
        if (entry && HasBuffId(entry->buffId)) ++count;
    }
    return count;
}

// Reads the configuration row only, so the buff need not be active. An unknown id is logged and
// gives 0.
int32_t BuffMgr::GetMasterId(int32_t id) {
    HOTFIX(BuffMgr, GetMasterId, id);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
    if (!row) {
        engine::Log::Info("buff表中没有该id");
        return 0;
    }
    return row->MasterId;
}
