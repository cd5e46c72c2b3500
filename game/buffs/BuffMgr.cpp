#include "game/buffs/BuffMgr.h"

#include <algorithm>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"

BuffMgr::BuffMgr(Creature* owner) : _owner(owner) {}

BuffMgr::~BuffMgr() {
    for (AddedBuff& b : _added) Release(b);
}

void BuffMgr::Release(AddedBuff& added) {
    HOTFIX_STATIC(BuffMgr, Release, added);
    if (added.DynamicParam) Pool::Free(added.DynamicParam);
    added.DynamicParam = nullptr;
}

Creature* BuffMgr::Owner() const {
    HOTFIX(BuffMgr, Owner);
    return _owner.Get();
}

void BuffMgr::Add(int32_t buffId, Creature* caster, int64_t atkValue, BuffDynamicParam* dynamicParam) {
    HOTFIX(BuffMgr, Add, buffId, caster, atkValue, dynamicParam);
    if (!caster) {
        Dbg::LogError("BuffMgr.Add: buff " + std::to_string(buffId) + " has no caster");
        if (dynamicParam) Pool::Free(dynamicParam);
        return;
    }
    AddedBuff added;
    added.BuffId = buffId;
    added.Caster = caster;
    added.AtkValue = atkValue;
    added.DynamicParam = dynamicParam;
    if (BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId)) added.AttrType = row->AttrClass;
    added.Instance = std::make_unique<::Buff>();
    added.Instance->Master = _owner;
    _added.push_back(std::move(added));
}

bool BuffMgr::HasBuffAttr(EBuffAttrType attrType) {
    HOTFIX(BuffMgr, HasBuffAttr, attrType);
    return std::any_of(_added.begin(), _added.end(), [&](const AddedBuff& b) { return b.AttrType == attrType; });
}

bool BuffMgr::HasBuffId(int32_t buffId) {
    HOTFIX(BuffMgr, HasBuffId, buffId);
    return GetBuffById(buffId) != nullptr;
}

::Buff* BuffMgr::GetBuffById(int32_t buffId) {
    HOTFIX(BuffMgr, GetBuffById, buffId);
    for (AddedBuff& b : _added) {
        if (b.BuffId == buffId) return b.Instance.get();
    }
    return nullptr;
}

void BuffMgr::RemoveBuffById(int32_t buffId) {
    HOTFIX(BuffMgr, RemoveBuffById, buffId);
    std::erase_if(_added, [&](AddedBuff& b) {
        if (b.BuffId != buffId) return false;
        Release(b);
        return true;
    });
}

void BuffMgr::ClearAll() {
    HOTFIX(BuffMgr, ClearAll);
    for (AddedBuff& b : _added) Release(b);
    _added.clear();
    _triggers.Clear();
}

void BuffMgr::OnEnterDie() {
    HOTFIX(BuffMgr, OnEnterDie);
    ++_enterDieCount;
}

void BuffMgr::EnableAllEffect(bool enable) {
    HOTFIX(BuffMgr, EnableAllEffect, enable);
    _enableAllEffectCalls.push_back(enable);
}

void BuffMgr::OnUpdate() {
    HOTFIX(BuffMgr, OnUpdate);
    Creature* owner = _owner.Get();
    if (!owner || owner->InDie()) return;
    ++_updateCount;
}
