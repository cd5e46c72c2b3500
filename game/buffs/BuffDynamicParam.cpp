/*
 * Stores a buff's overrides in two maps, one keyed by buff parameter and one by effect kind and
 * then effect parameter. Everything is kept as float; the int readers call the float readers and
 * round. The static readers put a null check in front of the member ones, so callers can pass a
 * buff's set without testing it. Reset empties both maps for the next use, while OnDestroy also
 * marks the set as dropped until Init or Reset.
 */
#include "game/buffs/BuffDynamicParam.h"

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER(BuffDynamicParam) {}

BuffDynamicParam* BuffDynamicParam::GetFromPool() {
    HOTFIX_STATIC(BuffDynamicParam, GetFromPool);
    return Pool::New<BuffDynamicParam>();
}

bool BuffDynamicParam::WriteBuffParam(EBuffParam ep, float value) {
    HOTFIX(BuffDynamicParam, WriteBuffParam, ep, value);
    // A second write for the same key replaces the first value.
    _buffParamDict[ep] = value;
    return true;
}

bool BuffDynamicParam::WriteBuffAttr(EBuffAttrType at, EBuffAttrParam ap, float value) {
    HOTFIX(BuffDynamicParam, WriteBuffAttr, at, ap, value);
    // The first write for a kind creates its inner map, so no kind has to be registered
    // beforehand.
    _buffAttrParamDict[at][ap] = value;
    return true;
}

bool BuffDynamicParam::ReadBuffParam(EBuffParam ep, float& value) const {
    HOTFIX(BuffDynamicParam, ReadBuffParam, ep, value);
    // Cleared before the lookup, so a caller never keeps an old number after a miss. A stored 0
    // and a missing entry both leave 0 here; only the returned bool tells them apart.
    value = 0;
    auto found = _buffParamDict.find(ep);
    if (found == _buffParamDict.end()) return false;
    value = found->second;
    return true;
}

bool BuffDynamicParam::RemoveBuffParam(EBuffParam ep) {
    HOTFIX(BuffDynamicParam, RemoveBuffParam, ep);
    if (_dropped) return false;
    // Erasing an absent key does nothing, so the result is true whether or not the override
    // existed.
    _buffParamDict.erase(ep);
    return true;
}

bool BuffDynamicParam::ReadBuffParam(EBuffParam ep, int32_t& value) const {
    HOTFIX(BuffDynamicParam, ReadBuffParam, ep, value);
    float f = 0;
    const bool found = ReadBuffParam(ep, f);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. After a miss f is still 0,
    // so value becomes 0.
    value = engine::RoundHalfEvenToInt(f);
    return found;
}

bool BuffDynamicParam::ReadBuffAttrParam(EBuffAttrType at, EBuffAttrParam ap, int32_t& value) const {
    HOTFIX(BuffDynamicParam, ReadBuffAttrParam, at, ap, value);
    float f = 0;
    const bool found = ReadBuffAttrParam(at, ap, f);
    value = engine::RoundHalfEvenToInt(f);
    return found;
}

bool BuffDynamicParam::ReadBuffParam(const BuffDynamicParam* param, EBuffParam ep, float& value) {
    HOTFIX_STATIC(BuffDynamicParam, ReadBuffParam, param, ep, value);
    value = 0;
    // The null test short-circuits the member call, and value was already zeroed for that case.
    return param && param->ReadBuffParam(ep, value);
}

bool BuffDynamicParam::ReadBuffParam(const BuffDynamicParam* param, EBuffParam ep, int32_t& value) {
    HOTFIX_STATIC(BuffDynamicParam, ReadBuffParam, param, ep, value);
    value = 0;
    return param && param->ReadBuffParam(ep, value);
}

bool BuffDynamicParam::ReadBuffAttrParam(const BuffDynamicParam* param, EBuffAttrType at, EBuffAttrParam ap,
                                         float& value) {
    HOTFIX_STATIC(BuffDynamicParam, ReadBuffAttrParam, param, at, ap, value);
    value = 0;
    return param && param->ReadBuffAttrParam(at, ap, value);
}

bool BuffDynamicParam::ReadBuffAttrParam(const BuffDynamicParam* param, EBuffAttrType at, EBuffAttrParam ap,
                                         int32_t& value) {
    HOTFIX_STATIC(BuffDynamicParam, ReadBuffAttrParam, param, at, ap, value);
    value = 0;
    return param && param->ReadBuffAttrParam(at, ap, value);
}

std::unique_ptr<BuffDynamicParam> BuffDynamicParam::Clone() const {
    HOTFIX(BuffDynamicParam, Clone);
    auto copy = std::make_unique<BuffDynamicParam>();
    // Both maps are copied by value, so recycling or rewriting the source later leaves the copy
    // unchanged. The dropped mark is not copied; the new set starts without it.
    copy->_buffParamDict = _buffParamDict;
    copy->_buffAttrParamDict = _buffAttrParamDict;
    return copy;
}

bool BuffDynamicParam::ReadBuffAttrParam(EBuffAttrType at, EBuffAttrParam ap, float& value) const {
    HOTFIX(BuffDynamicParam, ReadBuffAttrParam, at, ap, value);
    value = 0;
    auto attr = _buffAttrParamDict.find(at);
    // Uses find at both levels rather than indexing, so reading a kind that was never written adds
    // no empty inner map.
    if (attr == _buffAttrParamDict.end()) return false;
    auto found = attr->second.find(ap);
    if (found == attr->second.end()) return false;
    value = found->second;
    return true;
}

void BuffDynamicParam::Init() {
    HOTFIX(BuffDynamicParam, Init);
    Reset();
}

void BuffDynamicParam::Reset() {
    HOTFIX(BuffDynamicParam, Reset);
    _dropped = false;
    _buffParamDict.clear();
    _buffAttrParamDict.clear();
}

void BuffDynamicParam::Recycle() {
    HOTFIX(BuffDynamicParam, Recycle);
    // Clears on the way back to the pool, so one add's overrides cannot reach the next buff that
    // takes this set.
    Reset();
}

void BuffDynamicParam::OnDestroy() {
    HOTFIX(BuffDynamicParam, OnDestroy);
    _buffParamDict.clear();
    _buffAttrParamDict.clear();
    // From here RemoveBuffParam answers false, until Init or Reset makes the set usable again.
    _dropped = true;
}
