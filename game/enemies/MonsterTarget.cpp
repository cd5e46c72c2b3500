/*
 * Alternates a target between lying and standing by game-time deadlines. ChangeToFalldown draws
 * the next stand time, ChangeToStand the next fall time, and OnUpdate checks whichever applies; a
 * hit on a standing target brings the fall forward. The BulletHit immunity follows the state, on
 * while lying and off while standing, so a state change has to go through these two methods.
 * Without a Param the target still cycles, with 0 s timers, no sounds or effect and a score of 0.
 */
#include "game/enemies/MonsterTarget.h"

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/Pool.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIHurtNumberScore.h"

ENGINE_REGISTER_COMPONENT(MonsterTarget) { r.Nested<MonsterTarget::Param>(); }
ENGINE_REGISTER(MonsterTarget::Param) {
    r.Field("StandSec", &MonsterTarget::Param::StandSec);
    r.Field("FallDownSec", &MonsterTarget::Param::FallDownSec);
    r.Field("Score", &MonsterTarget::Param::Score);
    r.Field("HitEffect", &MonsterTarget::Param::HitEffect);
    r.Field("HitSound", &MonsterTarget::Param::HitSound);
    r.Field("StandSound", &MonsterTarget::Param::StandSound);
}

namespace {

constexpr const char* IdleState = "Idle";
constexpr const char* DownState = "Target_Down";
constexpr const char* UpState = "Target_Up";
// These stay on through the stand and fall changes, which switch BulletHit alone.
constexpr EImmuneState SpawnImmunities = EImmuneState::Control | EImmuneState::DeBuff | EImmuneState::Arrow |
                                         EImmuneState::Aoe | EImmuneState::DontBeAuto;

// Rows whose timers were found short, reported once each.
std::set<int32_t>& ReportedRows() {
    // Shared by all targets and kept until the program ends, so respawning a unit does not repeat
    // its report.
    static std::set<int32_t> rows;
    return rows;
}

}  // namespace

MonsterTarget::Param* MonsterTarget::Params() const {
    HOTFIX(MonsterTarget, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

void MonsterTarget::FirstInit(bool enableRigibody) {
    HOTFIX(MonsterTarget, FirstInit, enableRigibody);
    MonsterBase::FirstInit(enableRigibody);
    // Looked up once on the unit's own object; without an animator the timers and scoring still
    // work, only the animations are skipped.
    _animator = GetGameObject()->GetComponent<engine::Animator>();
}

void MonsterTarget::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterTarget, InitAlways, enableRigibody);
    MonsterBase::InitAlways(enableRigibody);
    ImmuneMgr()->Set(SpawnImmunities, true);
    if (engine::Animator* anim = _animator.Get()) anim->Play(IdleState);
    // Passing true leaves out the fall animation and sound, so the idle state just started is not
    // replaced.
    ChangeToFalldown(true);
    // OnUpdate waits for this flag: before it, the state is standing with a fall time of 0, which
    // would count as due at once.
    _inited = true;
}

float MonsterTarget::DrawSeconds(const std::vector<float>* range, const char* name) {
    HOTFIX(MonsterTarget, DrawSeconds, range, name);
    // Values after the second are ignored; a range of {2, 5} gives a time between 2 and 5 s.
    if (range && range->size() >= 2) return engine::Random::Range((*range)[0], (*range)[1]);
    const MonsterDeploy* row = Deploy();
    const int32_t id = row ? row->id : 0;
    // insert reports true only for an id not yet in the set. The key is the row id alone, so a row
    // with both ranges short is logged just for the first one drawn; units without a row share id
    // 0.
    if (ReportedRows().insert(id).second)
        Dbg::LogError(std::string("MonsterTarget ") + name + " needs two values, using 0 s, id:" + std::to_string(id));
    return 0;
}

void MonsterTarget::ChangeToFalldown(bool fromInit) {
    HOTFIX(MonsterTarget, ChangeToFalldown, fromInit);
    const Param* params = Params();
    if (!fromInit) {
        if (engine::Animator* anim = _animator.Get()) anim->Play(DownState);
        if (params) SfxMgr()->PlayRandomSound(params->HitSound, false);
    }
    _inFallDown = true;
    ImmuneMgr()->Set(EImmuneState::BulletHit, true);
    // An absolute time, not a countdown: drawn as 3 s at game time 100, the target stands up in
    // the first update at 103 or later.
    _nextStandTime = engine::Time::GameTime() + DrawSeconds(params ? &params->StandSec : nullptr, "StandSec");
}

void MonsterTarget::ChangeToStand() {
    HOTFIX(MonsterTarget, ChangeToStand);
    const Param* params = Params();
    if (engine::Animator* anim = _animator.Get()) anim->Play(UpState);
    _inFallDown = false;
    ImmuneMgr()->Set(EImmuneState::BulletHit, false);
    _nextFallDownTime = engine::Time::GameTime() + DrawSeconds(params ? &params->FallDownSec : nullptr, "FallDownSec");
    if (params) SfxMgr()->PlayRandomSound(params->StandSound, false);
}

void MonsterTarget::PlayHitEffect() {
    HOTFIX(MonsterTarget, PlayHitEffect);
    const Param* params = Params();
    if (!params || params->HitEffect.empty()) return;
    engine::Ref<MonsterTarget> self(this);
    EffectFactory::CreateEffect(
        params->HitEffect,
        [self](Effect* effect) {
            // The callback can be handed an effect that is not alive, and then there is nothing to
            // place.
            if (!engine::IsAlive(effect)) return;
            // A target gone meanwhile leaves the effect where it was made.
            if (MonsterTarget* target = self.Get())
                effect->GetTransform()->SetPosition(target->GetTransform()->Position());
            effect->AutoDestory(true);
        },
        false, std::nullopt, false);
}

void MonsterTarget::OnUpdate() {
    HOTFIX(MonsterTarget, OnUpdate);
    MonsterBase::OnUpdate();
    if (!_inited || InCache || IsDestroyed()) return;
    const float now = engine::Time::GameTime();
    if (_inFallDown) {
        // One change at most per update, so even with 0 s timers a target spends an update in each
        // state before it switches back.
        if (now >= _nextStandTime) ChangeToStand();
    } else if (now >= _nextFallDownTime) {
        ChangeToFalldown(false);
    }
}

float MonsterTarget::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                         EDamageType type) {
    HOTFIX(MonsterTarget, Hit, attacker, hitId, attackPos, param, type);
    // A target takes no damage: the record goes home as after any hit.
    if (param && !param->InPool) Pool::Free(param);
    // The record was released above, so a hit on a lying target gives it back too but scores
    // nothing.
    if (_inFallDown) return 0;
    const Param* p = Params();
    // Without a Param the hit counts as 0 points, yet the label still shows and the target still
    // falls.
    const int64_t score = p ? p->Score : 0;
    Dbg::Log("击中靶子，加分:" + std::to_string(score));
    UIHurtNumberScore::Show(this, static_cast<int32_t>(score));
    PVPMgr::AddScore(score);
    // Marks the target as lying straight away, so a second hit in the same frame scores nothing.
    ChangeToFalldown(false);
    PlayHitEffect();
    return 0;
}
