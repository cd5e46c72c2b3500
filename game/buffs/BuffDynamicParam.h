#pragma once
// The per-add overrides of a buff: values that replace the row's ones when the buff is
// added. Taken from the shared pool, written, and handed to BuffMgr::Add, which keeps it
// with the buff and returns it to the pool when the buff goes.
//
//   BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
//   p->WriteBuffParam(EBuffParam::Duration, 5.0f);
//   p->WriteBuffAttr(EBuffAttrType::LayerDot, EBuffAttrParam::Interval, 0.5f);
//   target->BuffMgr()->Add(buffId, caster, atk, p);

#include <cstdint>
#include <map>
#include <memory>

#include "game/buffs/EBuffAttrType.h"
#include "game/kernel/Pool.h"

// Buff-level overrides.
enum class EBuffParam : int32_t { Duration = 0, MaxLayerCount = 1 };

// Effect-level overrides.
enum class EBuffAttrParam : int32_t {
    HpFactor = 0,
    FireSpeedFactor = 1,
    CirtFactor = 2,
    CirtDamageFactor = 3,
    DamageFactor = 4,
    ChangeValue = 5,
    ChangeFactor = 6,
    ChangeProbality = 7,
    ChangeInterval = 8,
    DamageType = 9,
    Interval = 10,
    CureFactor = 11,
    CureValue = 12,
    GunType = 13,
    Percent = 14,
    Sec = 15,
    Prob = 16,
    BulletId = 17,
};

class BuffDynamicParam : public IPool {
    ENGINE_TYPE(BuffDynamicParam, IPool)
public:
    // A cleared set from the shared pool.
    static BuffDynamicParam* GetFromPool();

    // Sets (or adds) one override; true.
    bool WriteBuffParam(EBuffParam ep, float value);
    bool WriteBuffAttr(EBuffAttrType at, EBuffAttrParam ap, float value);
    // Drops one buff-level override; false only when the set's maps were dropped.
    bool RemoveBuffParam(EBuffParam ep);
    // The override into value (0 when missing); false when it is missing. The int forms
    // round to the nearest integer, a half to the even neighbour. The static forms answer
    // false for a null set.
    bool ReadBuffParam(EBuffParam ep, float& value) const;
    bool ReadBuffParam(EBuffParam ep, int32_t& value) const;
    bool ReadBuffAttrParam(EBuffAttrType at, EBuffAttrParam ap, float& value) const;
    bool ReadBuffAttrParam(EBuffAttrType at, EBuffAttrParam ap, int32_t& value) const;
    static bool ReadBuffParam(const BuffDynamicParam* param, EBuffParam ep, float& value);
    static bool ReadBuffParam(const BuffDynamicParam* param, EBuffParam ep, int32_t& value);
    static bool ReadBuffAttrParam(const BuffDynamicParam* param, EBuffAttrType at, EBuffAttrParam ap, float& value);
    static bool ReadBuffAttrParam(const BuffDynamicParam* param, EBuffAttrType at, EBuffAttrParam ap, int32_t& value);
    // The same overrides in a set of its own, outside the pool (for records of an add).
    std::unique_ptr<BuffDynamicParam> Clone() const;

    void Init() override;
    void Reset() override;
    void Recycle() override;
    void OnDestroy() override;

private:
    // Set by OnDestroy (the maps are gone), cleared by Init and Reset.
    bool _dropped = false;
    std::map<EBuffParam, float> _buffParamDict;
    std::map<EBuffAttrType, std::map<EBuffAttrParam, float>> _buffAttrParamDict;
};
