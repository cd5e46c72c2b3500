#include "game/buffs/BuffDynamicParam.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER(BuffDynamicParam) {}

BuffDynamicParam* BuffDynamicParam::GetFromPool() {
    HOTFIX_STATIC(BuffDynamicParam, GetFromPool);
    return Pool::New<BuffDynamicParam>();
}

bool BuffDynamicParam::WriteBuffParam(EBuffParam ep, float value) {
    HOTFIX(BuffDynamicParam, WriteBuffParam, ep, value);
    _buffParamDict[ep] = value;
    return true;
}

bool BuffDynamicParam::WriteBuffAttr(EBuffAttrType at, EBuffAttrParam ap, float value) {
    HOTFIX(BuffDynamicParam, WriteBuffAttr, at, ap, value);
    _buffAttrParamDict[at][ap] = value;
    return true;
}

bool BuffDynamicParam::ReadBuffParam(EBuffParam ep, float& value) const {
    HOTFIX(BuffDynamicParam, ReadBuffParam, ep, value);
    value = 0;
    auto found = _buffParamDict.find(ep);
    if (found == _buffParamDict.end()) return false;
    value = found->second;
    return true;
}

bool BuffDynamicParam::ReadBuffAttrParam(EBuffAttrType at, EBuffAttrParam ap, float& value) const {
    HOTFIX(BuffDynamicParam, ReadBuffAttrParam, at, ap, value);
    value = 0;
    auto attr = _buffAttrParamDict.find(at);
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
    _buffParamDict.clear();
    _buffAttrParamDict.clear();
}

void BuffDynamicParam::Recycle() {
    HOTFIX(BuffDynamicParam, Recycle);
    Reset();
}

void BuffDynamicParam::OnDestroy() {
    HOTFIX(BuffDynamicParam, OnDestroy);
    Reset();
}
