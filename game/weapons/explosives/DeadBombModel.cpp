/*
 * Times a bomb and turns its total damage into damage-over-time buffs. Init stores the parameters
 * and the time of the blast, and OnUpdate calls DoBomb on each frame after that time. DoBomb
 * collects the targets, computes a base factor from an equal share, lets BuffFactorFor merge it
 * with layers already present, and adds the buff. The bomb then plays its effect, disarms and
 * destroys its object.
 */
#include "game/weapons/explosives/DeadBombModel.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffLayerDotAttr.h"
#include "game/buffs/BuffMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(DeadBombModel) {}

void DeadBombModel::Init(Creature* master, const std::string& bombEffectUrl, const Vector3& bornPos, float waitSec,
                         int64_t totalDamage, int32_t buffId, float buffDuration, float buffInterval) {
    HOTFIX(DeadBombModel, Init, master, bombEffectUrl, bornPos, waitSec, totalDamage, buffId, buffDuration,
           buffInterval);
    _master = master;
    _initTime = engine::Time::GameTime();
    // Shifts the bomb by up to half a unit on x and z; the height stays that of bornPos.
    const float dx = engine::Random::Range(-0.5f, 0.5f);
    const float dz = engine::Random::Range(-0.5f, 0.5f);
    GetTransform()->SetPosition(Vector3(bornPos.x + dx, bornPos.y, bornPos.z + dz));
    _bombEffectUrl = bombEffectUrl;
    _totalDamage = totalDamage;
    _buffId = buffId;
    _buffDuration = buffDuration;
    _buffInterval = buffInterval;
    _bInited = true;
    _bombTime = _initTime + waitSec;
}

void DeadBombModel::OnUpdate() {
    HOTFIX(DeadBombModel, OnUpdate);
    if (_bInited && engine::Time::GameTime() > _bombTime) DoBomb();
}

// Averages the damage still open in the old layers with the new share over one layer more. With f0
// 0.02, one layer of factor 0.04 and progress 0.25, the result is (0.02 + 0.75 * 0.04) / 2 =
// 0.025, and two layers of that carry the same 0.05. It has to be called before the new buff is
// added, as it reads the old layer count and progress.
float DeadBombModel::BuffFactorFor(MonsterBase* target, float f0) {
    HOTFIX(DeadBombModel, BuffFactorFor, target, f0);
    Buff* buff = target->BuffMgr()->GetBuffById(_buffId);
    if (!buff || buff->LayerCount < 1) return f0;
    auto* dot = dynamic_cast<BuffLayerDotAttr*>(buff->BuffAttr);
    BuffLayerDotAttr::Param* param = dot ? dot->LayerDotParams() : nullptr;
    if (!param) return f0;
    const auto layers = static_cast<float>(buff->LayerCount);
    return (f0 + (1.0f - buff->DurationProgress()) * param->DamageFactor * layers) / (layers + 1.0f);
}

void DeadBombModel::DoBomb() {
    HOTFIX(DeadBombModel, DoBomb);
    Creature* master = _master.Get();
    const std::vector<MonsterBase*> targets = MonsterBase::EntitySet.Find([master](MonsterBase* m) {
        return !m->InCache && !m->InDie() && GameUtility::CanDamage<MonsterBase>(master, m);
    });
    // Armed: tried again next frame until a target exists.
    if (targets.empty()) return;

    // This branch goes on to the blast instead of returning; an armed bomb would otherwise log the
    // error again every frame.
    if (_totalDamage <= 0 || _buffDuration <= 0) {
        // The share per tick would divide by zero: the bomb is spent without buffs.
        Dbg::LogError("DeadBombModel: total damage " + std::to_string(_totalDamage) + " and buff duration " +
                      std::to_string(_buffDuration) + " must be above 0, buff " + std::to_string(_buffId) +
                      " not added");
    } else {
        const auto n = static_cast<int64_t>(targets.size());
        // Whole-number division drops the remainder: 1000 over 3 targets gives 333 each.
        const int64_t share = _totalDamage / n;
        // With the buff's attack at the total, the ticks of one duration add up to the share.
        const float f0 = _buffInterval * (static_cast<float>(share) / _buffDuration) / static_cast<float>(_totalDamage);
        for (MonsterBase* target : targets) {
            if (!engine::IsAlive(target)) continue;
            const float f = BuffFactorFor(target, f0);
            BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
            p->WriteBuffParam(EBuffParam::Duration, _buffDuration);
            p->WriteBuffAttr(EBuffAttrType::LayerDot, EBuffAttrParam::Interval, _buffInterval);
            p->WriteBuffAttr(EBuffAttrType::LayerDot, EBuffAttrParam::DamageFactor, f);
            // The attack passed here must stay the total that f0 was divided by, or the ticks no
            // longer add up to the share.
            target->BuffMgr()->Add(_buffId, _master.Get(), _totalDamage, p);
        }
    }

    const Vector3 at = GetTransform()->Position();
    EffectFactory::PlayAt(_bombEffectUrl, at);
    // Spent: the object goes at the end of the frame.
    _bInited = false;
    engine::Object::Destroy(GetGameObject());
}
