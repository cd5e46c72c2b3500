/*
 * Keeps the list of humanoids using a cover and ties the cover's state to a destructible object.
 * Trigger contacts pass through OnTriggerEnter and EnterCover to LogicEnterCover, which records
 * the occupant and picks its side and facing. The object's death either starts a delayed rebuild
 * or sets _disable and tells the occupants; its reset clears _disable again. Each frame a hero
 * cover also forwards the hero's invincibility answer to the object.
 */
#include "game/missions/objects/SceneCover.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/entities/GameEntity.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/G.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER_COMPONENT(SceneCover) {
    r.Field("FracturedObject", &SceneCover::FracturedObject)
        .Field("WaveId", &SceneCover::WaveId)
        .Field("CreatureType", &SceneCover::CreatureType)
        .Field("LowLeftPos", &SceneCover::LowLeftPos)
        .Field("LowRightPos", &SceneCover::LowRightPos)
        .Field("ChrLeft1", &SceneCover::ChrLeft1)
        .Field("ChrRight1", &SceneCover::ChrRight1)
        .Field("MonsterLeft1", &SceneCover::MonsterLeft1)
        .Field("MonsterRight1", &SceneCover::MonsterRight1)
        .Field("ChrLeft2", &SceneCover::ChrLeft2)
        .Field("ChrRight2", &SceneCover::ChrRight2)
        .Field("MonsterLeft2", &SceneCover::MonsterLeft2)
        .Field("MonsterRight2", &SceneCover::MonsterRight2)
        .Field("LowHudPos", &SceneCover::LowHudPos)
        .Field("LowHudPos1", &SceneCover::LowHudPos1)
        .Field("LowHudPos2", &SceneCover::LowHudPos2);
}

namespace {

// The battle effect type of a rebuilt cover.
constexpr int32_t CoverRebuildEffect = 3;
// The probe toward the cover's surface: its length, and how far below the centre it starts.
constexpr float ProbeLength = 5.0f;
constexpr float ProbeDrop = 0.25f;
constexpr int32_t RebuildFontSize = 32;

// Null when the collider belongs to no creature or to one that is not an IHuman; both trigger
// handlers then ignore the contact.
IHuman* HumanOf(engine::Collider* other) {
    return dynamic_cast<IHuman*>(GameEntity::GetGameEntityByCollider<Creature>(other, false));
}

}  // namespace

void SceneCover::OnCreate() {
    HOTFIX(SceneCover, OnCreate);
    ::FracturedObject* obj = FracturedObject.Get();
    if (!obj) return;
    // The object is remembered apart from the public FracturedObject field, so OnDestroyed removes
    // the handlers from the object that got them even if the field has been changed since.
    _subscribed = obj;
    _onDieId = obj->OnDie.Add([this] { OnFracturedObjectDie(); });
    _onResetId = obj->OnReset.Add([this] { OnFracturedObjectReset(); });
}

void SceneCover::OnDestroyed() {
    HOTFIX(SceneCover, OnDestroyed);
    _inCoverHumans.clear();
    // Both handlers capture this, so they must be gone before the cover is.
    if (::FracturedObject* obj = _subscribed.Get()) {
        obj->OnDie.Remove(_onDieId);
        obj->OnReset.Remove(_onResetId);
    }
    _subscribed = nullptr;
}

void SceneCover::EnterCover(IHuman* human, ECoverSide coverSide) {
    HOTFIX(SceneCover, EnterCover, human, coverSide);
    if (!human) return;
    // The humanoid is told of the cover in either case; one that does not enter by itself is not
    // yet added to the occupants.
    human->EnterCoverData(this);
    if (human->AutoInCover()) LogicEnterCover(human, coverSide);
}

// True means the humanoid's state allowed cover and it is now an occupant. It does not promise
// that human->EnterCover was called: standing exactly at the cover's position, or a probe that
// finds no surface, also ends in true.
bool SceneCover::LogicEnterCover(IHuman* human, ECoverSide coverSide) {
    HOTFIX(SceneCover, LogicEnterCover, human, coverSide);
    if (!human || !human->StateMgr() || !human->StateMgr()->CanEnterCover()) return false;
    // Repeated calls must not list a humanoid twice, or its shield would be added twice in
    // DelayRebuildCover.
    if (std::find(_inCoverHumans.begin(), _inCoverHumans.end(), human) == _inCoverHumans.end())
        _inCoverHumans.push_back(human);
    Creature* creature = human->GetCreature();
    engine::Transform* humanTrans = human->TransForm();
    const engine::Vector3 humanPos = humanTrans ? humanTrans->Position() : engine::Vector3();
    const engine::Vector3 toCover = Position() - humanPos;

    // A broken cover is not probed for a surface. The facing is the reverse of the stand point's
    // forward, and any side other than Left, None included, uses the right stand point.
    if (_disable) {
        const bool left = coverSide == ECoverSide::Left;
        engine::Transform* stand = GetStandTrans(left);
        const engine::Vector3 forward = stand ? stand->Forward() * -1.0f : engine::Vector3();
        human->EnterCover(left, true, forward, GetStandPos(left, humanPos), this);
        return true;
    }

    // Height is dropped so the probe runs level; a zero vector has no direction to normalize,
    // hence the check.
    const engine::Vector3 flat(toCover.x, 0, toCover.z);
    if (flat.SqrMagnitude() <= 0.0f) return true;
    const engine::Vector3 center = creature ? creature->Center() : humanPos;
    const engine::Vector3 origin = center - engine::Vector3::Up * ProbeDrop;
    engine::RaycastHit hit;
    // Only the Cover layer counts and trigger colliders are ignored, so the cover's own trigger
    // volume cannot stop the probe.
    if (!engine::Physics::Raycast(origin, flat.Normalized(), &hit, ProbeLength, LayersMask::Cover,
                                  engine::QueryTriggers::Ignore))
        return true;

    // The hit normal points out of the surface; reversed, it faces the cover. A normal of (0, 0,
    // -1) gives a facing of (0, 0, 1).
    const engine::Vector3 inward = hit.normal * -1.0f;
    bool left;
    // The geometric choice of side is left to non-Character creatures that come with None. A
    // Character with None gets the right side, since only Left makes left true.
    if (coverSide != ECoverSide::None || (creature && creature->CreatureType == ::CreatureType::Character))
        left = coverSide == ECoverSide::Left;
    else left = GameUtility::CheckForwardInLeft(inward, flat);
    human->EnterCover(left, false, inward, GetStandPos(left, humanPos), this);
    if (human->CheckIsSelf()) ShowHUD(inward);
    return true;
}

void SceneCover::OutCover(IHuman* human) {
    HOTFIX(SceneCover, OutCover, human);
    _inCoverHumans.erase(std::remove(_inCoverHumans.begin(), _inCoverHumans.end(), human), _inCoverHumans.end());
}

engine::Transform* SceneCover::GetStandTrans(bool inLeft) const {
    HOTFIX(SceneCover, GetStandTrans, inLeft);
    return inLeft ? LowLeftPos.Get() : LowRightPos.Get();
}

engine::Vector3 SceneCover::GetStandPos(bool inLeft, const engine::Vector3& humanPos) const {
    HOTFIX(SceneCover, GetStandPos, inLeft, humanPos);
    engine::Transform* stand = GetStandTrans(inLeft);
    return stand ? stand->Position() : engine::Vector3();
}

// The end points are ordered by their distance to the right stand point. With ChrLeft1 at x = 0,
// ChrRight2 at x = 4 and the stand point at x = 3, the distances are 3 and 1, so the vector is
// flipped and the result is (-1, 0, 0). Equal distances keep the direction from ChrLeft1 to
// ChrRight2.
engine::Vector3 SceneCover::GetDir() const {
    HOTFIX(SceneCover, GetDir);
    engine::Transform* left1 = ChrLeft1.Get();
    engine::Transform* right2 = ChrRight2.Get();
    if (!left1 || !right2) return engine::Vector3();
    const engine::Vector3 right = GetStandPos(false, engine::Vector3());
    const float d1 = engine::Vector3::Distance(left1->Position(), right);
    const float d2 = engine::Vector3::Distance(right2->Position(), right);
    engine::Vector3 v = right2->Position() - left1->Position();
    if (d1 > d2) v = v * -1.0f;
    return v.Normalized();
}

void SceneCover::Cure(float hpPercent) {
    HOTFIX(SceneCover, Cure, hpPercent);
    ::FracturedObject* obj = FracturedObject.Get();
    // A broken cover cannot be repaired this way; only a reset of its object or SetDisable brings
    // it back.
    if (_disable || !obj) return;
    // The share is of the maximum, not of what is missing: with MaxHp 1000 and CurrHp 900, 0.25
    // adds 250 and the clamp stops at 1000. The tip still says 25%.
    const int32_t add = engine::TruncToI32(static_cast<float>(obj->MaxHp) * hpPercent);
    obj->CurrHp = std::clamp<int64_t>(obj->CurrHp + add, 0, std::max<int64_t>(obj->MaxHp, 0));
    const std::string text = engine::Format(G::R("修复掩体 +{0}%"), engine::TruncToI32(hpPercent * 100.0f));
    UiHurtNumberX::CreateBuffTips(Position(), text, UiHurtNumberX::CureColor, RebuildFontSize, 0, 0);
}

engine::Routine SceneCover::DelayRebuildCover(float delayTime) {
    HOTFIX_ROUTINE(SceneCover, DelayRebuildCover, delayTime);
    // The cover may go while the routine waits on another host.
    const engine::Ref<SceneCover> self(this);
    co_await engine::WaitSeconds(delayTime);
    // From here on members are reached through cover, looked up after the wait, and not through
    // this, which may no longer exist.
    SceneCover* cover = self.Get();
    if (!cover) co_return;
    const engine::Vector3 at = cover->Position();
    EffectFactory::CreateEffect(CoverRebuildEffect, [at](Effect* effect) {
        if (!engine::IsAlive(effect)) return;
        effect->GetTransform()->SetPosition(at);
        effect->AutoDestory(true);
        effect->Play(nullptr, true);
    });
    // The shield is summed after the wait, so it counts whoever is an occupant then, not at the
    // moment of death. Two occupants giving 50 and 30 reset the object with 80.
    float shield = 0;
    for (IHuman* human : cover->_inCoverHumans)
        if (FightTriggerMgr* trigger = human ? human->Trigger() : nullptr) shield += trigger->OnCalcCoverShield();
    if (::FracturedObject* obj = cover->FracturedObject.Get()) obj->DoReset(shield);
}

void SceneCover::ShowHUD(const engine::Vector3& humanForward) { HOTFIX(SceneCover, ShowHUD, humanForward); }

void SceneCover::OnFracturedObjectDie() {
    HOTFIX(SceneCover, OnFracturedObjectDie);
    for (IHuman* human : _inCoverHumans) {
        Creature* creature = human->GetCreature();
        FightTriggerMgr* trigger = human->Trigger();
        // The first occupant of the cover's own side that may rebuild settles it. _disable stays
        // false during the wait and no occupant is told of a break.
        if (creature && creature->CreatureType == CreatureType && trigger && trigger->OnCheckCanRebuildCover(this)) {
            engine::Routines::Start(*this, DelayRebuildCover(0.5f));
            return;
        }
    }
    // Set before the occupants are told, so one that asks during OnCoverBreak already finds the
    // cover broken.
    _disable = true;
    // A told occupant may leave the list.
    const std::vector<IHuman*> told = _inCoverHumans;
    for (IHuman* human : told) human->OnCoverBreak();
}

void SceneCover::OnFracturedObjectReset() {
    HOTFIX(SceneCover, OnFracturedObjectReset);
    _disable = false;
    // The reset turned the object's invincibility off: the next frame passes the hero's
    // answer on again even when it did not change.
    _prevIsInvincible = false;
}

// Only a change in the answer reaches the object, so SetInvincible is not called every frame. With
// no active hero or trigger the last answer stands.
void SceneCover::OnUpdate() {
    HOTFIX(SceneCover, OnUpdate);
    if (CreatureType != ::CreatureType::Character) return;
    Creature* hero = GamePlayer::ActiveCharacter();
    FightTriggerMgr* trigger = hero ? hero->Trigger() : nullptr;
    if (!trigger) return;
    const bool invincible = trigger->OnCheckCoverInvincible();
    if (invincible == _prevIsInvincible) return;
    _prevIsInvincible = invincible;
    if (::FracturedObject* obj = FracturedObject.Get()) obj->SetInvincible(invincible);
}

void SceneCover::OnTriggerEnter(engine::Collider* other) {
    HOTFIX(SceneCover, OnTriggerEnter, other);
    IHuman* human = HumanOf(other);
    if (!human) return;
    Creature* creature = human->GetCreature();
    // A humanoid with several colliders, or one already listed, is not offered the cover again.
    if (!creature || std::find(_inCoverHumans.begin(), _inCoverHumans.end(), human) != _inCoverHumans.end()) return;
    if (!human->StateMgr() || human->StateMgr()->InCoverMove()) return;
    if (creature->CreatureType == ::CreatureType::Character) {
        MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
        SceneCover* kept = human->CurrCover();
        // A hero who already holds a cover of the current wave keeps it; one held from another
        // wave does not block the new offer.
        if (kept && waves && waves->CurWave && kept->WaveId == waves->CurWave->WaveId) return;
        if (CreatureType == ::CreatureType::Monster) return;
    } else if (CreatureType == ::CreatureType::Character) {
        // Other creatures stay out of hero covers. A cover typed None passes both side checks.
        return;
    }
    EnterCover(human, ECoverSide::None);
}

void SceneCover::OnTriggerExit(engine::Collider* other) {
    HOTFIX(SceneCover, OnTriggerExit, other);
    IHuman* human = HumanOf(other);
    if (!human) return;
    // Leaving the trigger ends the occupancy even if the humanoid never entered; removing one that
    // is not listed changes nothing.
    OutCover(human);
    human->ExitCoverData(this);
}
