#include "game/buffs/BuffMgr.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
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
    if (row->BuffType == BuffDeploy::EBuffType::Control && owner->ImmuneMgr()->Has(EImmuneState::Control))
        return dropParam();
    if (row->BuffType == BuffDeploy::EBuffType::DeBuff && owner->ImmuneMgr()->Has(EImmuneState::DeBuff))
        return dropParam();

    engine::Ref<Creature> ownerRef = owner;
    Buff* old = nullptr;
    const EBuffAddResult result = GetBuffAddResult(row, old);
    const float now = engine::Time::GameTime();
    switch (result) {
        case EBuffAddResult::Overlap:
            old->Overlap(now, dParam);
            dropParam();
            break;
        case EBuffAddResult::Cover:
            old->Remove();
            AddNewBuff(now, row, owner, castEntity, atkValue, dParam);
            break;
        case EBuffAddResult::Add: AddNewBuff(now, row, owner, castEntity, atkValue, dParam); break;
        default: dropParam(); break;
    }
    // Refused adds announce themselves as well; the early exits above do not.
    if (Creature* self = ownerRef.Get(); self && self->CheckIsSelf())
        GameEventCenter::Send("LocalCharacterAddBuff", buffId);
}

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
    return EBuffAddResult::Add;
}

bool BuffMgr::CheckBuffTypeCd(BuffDeploy* newBuffDeploy) {
    HOTFIX(BuffMgr, CheckBuffTypeCd, newBuffDeploy);
    auto found = _dicCdTime.find(newBuffDeploy->id);
    return found == _dicCdTime.end() || engine::Time::GameTime() >= found->second;
}

void BuffMgr::UpdateBuffTypeCd(BuffDeploy* newBuffDeploy) {
    HOTFIX(BuffMgr, UpdateBuffTypeCd, newBuffDeploy);
    if (newBuffDeploy->cd > 0) _dicCdTime[newBuffDeploy->id] = engine::Time::GameTime() + newBuffDeploy->cd;
}

float BuffMgr::CdEndTime(int32_t buffId) const {
    HOTFIX(BuffMgr, CdEndTime, buffId);
    auto found = _dicCdTime.find(buffId);
    return found == _dicCdTime.end() ? 0 : found->second;
}

Buff* BuffMgr::AddNewBuff(float startTime, BuffDeploy* deploy, Creature* parasitifer, Creature* master,
                          int64_t atkValue, BuffDynamicParam* dParam) {
    HOTFIX(BuffMgr, AddNewBuff, startTime, deploy, parasitifer, master, atkValue, dParam);
    Buff* buff = Buff::Create(startTime, GetBuffIndex(), deploy, parasitifer, master, atkValue, dParam);
    if (!buff) return nullptr;
    BuffList.push_back(buff);
    UpdateBuffTypeCd(deploy);
    AddFightTriggers(buff);
    buff->AfterStart();
    return buff;
}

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

void BuffMgr::OnEventRemoveBuff(Buff* buff) {
    HOTFIX(BuffMgr, OnEventRemoveBuff, buff);
    RemoveFightTriggers(buff);
    auto found = std::find(BuffList.begin(), BuffList.end(), buff);
    if (found != BuffList.end()) BuffList.erase(found);
    if (Creature* owner = _mCreature.Get(); owner && owner->CheckIsSelf())
        GameEventCenter::Send("LocalCharacterRemoveBuff", buff);
}

void BuffMgr::Update() {
    HOTFIX(BuffMgr, Update);
    Creature* owner = _mCreature.Get();
    if (owner && owner->InDie()) return;
    ++_updateDepth;
    // Each buff's Update (a patch on it runs here); backwards with a bound check: a buff may
    // remove itself or others in its update.
    for (size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i]) BuffList[i]->Update();
    }
    // Buffs refused by a full pool during the walk are freed once no walk can touch them.
    if (--_updateDepth == 0) BuffFactory::FreeParked();
}

void BuffMgr::OnEnterDie() {
    HOTFIX(BuffMgr, OnEnterDie);
    for (size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i]) BuffList[i]->OnEnterDie();
    }
}

void BuffMgr::ClearAll() {
    HOTFIX(BuffMgr, ClearAll);
    for (size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i]) BuffList[i]->Remove();
    }
    BuffList.clear();
    FightTriggers.Clear();
    _dicCdTime.clear();
}

void BuffMgr::RemoveCollected(const std::vector<std::pair<Buff*, int32_t>>& wantRemoves) {
    HOTFIX(BuffMgr, RemoveCollected, wantRemoves);
    for (const auto& [buff, index] : wantRemoves) {
        // An inner removal may have ended it, and a new add may have reused the object.
        if (std::find(BuffList.begin(), BuffList.end(), buff) == BuffList.end()) continue;
        if (buff->BuffIndex != index || buff->IsRemoved()) continue;
        buff->Remove();
    }
}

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

bool BuffMgr::CheckBuffIsLayerMax(int32_t buffId) {
    HOTFIX(BuffMgr, CheckBuffIsLayerMax, buffId);
    Buff* buff = GetBuffById(buffId);
    if (!buff) return false;
    if (buff->Deploy->coverType != BuffDeploy::CoverType::Overlap) return true;
    return buff->LayerCount >= buff->MaxLayerCount;
}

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

void BuffMgr::EnableAllEffect(bool b) {
    HOTFIX(BuffMgr, EnableAllEffect, b);
    _enableAllEffectCalls.push_back(b);
    for (Buff* buff : BuffList) {
        if (buff) buff->EnableAllEffect(b);
    }
}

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

int32_t BuffMgr::GetMasterId(int32_t id) {
    HOTFIX(BuffMgr, GetMasterId, id);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
    if (!row) {
        engine::Log::Info("buff表中没有该id");
        return 0;
    }
    return row->MasterId;
}
