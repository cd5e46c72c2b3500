/*
 * Runs a bullet from set-up through launch, hit and explosion to its release. Init or ReInit loads
 * the config row and the owner, Shoot launches, and Hit sorts collider records into creatures and
 * obstacles, both of which lead to Bomb. Bomb gathers the targets and passes them through
 * DoBulletHitCreature, where damage, debuffs and sound are applied. The owner is looked up again
 * between steps, since trigger hooks run in the middle of the pipeline; without an owner no
 * creature is damaged. BShooted and BBombed carry the state between calls, and ReInitBase clears
 * both before the bullet is used again.
 */
#include "game/weapons/bullets/BaseBullet.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BulletDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterShield.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/platform/BattleLogMgr.h"
#include "game/weapons/bullets/BulletEffectAndSoundMgr.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/ShotTrace.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BaseBullet) {
    r.Family("Bullet");
    r.FamilyParam<BaseBullet::Param>("Bullet");
    r.Nested<BaseBullet::Param>();
}
// RandomDamage is read as a low and a high bound; GetDamageParam ignores it unless it holds
// exactly two entries.
ENGINE_REGISTER(BaseBullet::Param) { r.Field("RandomDamage", &BaseBullet::Param::RandomDamage); }

namespace {

// A uniform draw in [0, 1): a chance of 1 always passes, 0 never does.
float Chance() {
    // A float holds every integer up to 2^24 exactly, so the largest draw, 16777215 / 16777216,
    // stays below 1. With more steps it could round up to 1, and a chance of 1 would sometimes
    // fail.
    constexpr int32_t Steps = 1 << 24;
    return static_cast<float>(engine::Random::Range(0, Steps)) / static_cast<float>(Steps);
}

}  // namespace

BaseBullet::BaseBullet() = default;
// Defined here, where BulletEffectAndSoundMgr is a complete type, as the deleter of the _effectMgr
// pointer needs.
BaseBullet::~BaseBullet() = default;

// ---- Owners ----

void BaseBullet::SetMasterDamageSource(IDamageSource* source) {
    HOTFIX(BaseBullet, SetMasterDamageSource, source);
    SetMasterDamageSource(LinkOf(source));
}

// The link and the cached root creature must change together: damage reads its attack from the
// link, while team, trigger and distance checks go through the creature. Set the owner through
// here rather than by writing MasterDamageSource.
void BaseBullet::SetMasterDamageSource(const MasterLink& source) {
    HOTFIX(BaseBullet, SetMasterDamageSource, source);
    MasterDamageSource = source;
    _masterCreature = GameUtility::GetMasterRoot(source);
}

IDamageSource* BaseBullet::DamageSource() const {
    HOTFIX(BaseBullet, DamageSource);
    return SourceOf(MasterDamageSource);
}

// Turns a raw source into a link that remembers which kind of object it came from. Scene objects
// are tried first, then plain Conditionable objects; a null or unknown source gives an empty link,
// which leaves the bullet without an owner.
MasterLink BaseBullet::LinkOf(IDamageSource* source) {
    HOTFIX_STATIC(BaseBullet, LinkOf, source);
    if (!source) return {};
    if (auto* object = dynamic_cast<engine::Object*>(source)) return MasterLink(object);
    if (auto* plain = dynamic_cast<Conditionable*>(source)) return MasterLink(plain);
    Dbg::LogError("bullet damage source is neither a scene object nor a game object");
    return {};
}

// The reverse of LinkOf, and null when nothing usable is left. Callers must expect null even after
// a valid source was set.
IDamageSource* BaseBullet::SourceOf(const MasterLink& link) {
    HOTFIX_STATIC(BaseBullet, SourceOf, link);
    if (link.Object) {
        engine::Object* object = link.Object.Get();
        auto* component = dynamic_cast<engine::Component*>(object);
        // A component can still be reachable while its game object is already dead; such a source
        // counts as gone.
        if (component && !engine::IsAlive(component->GetGameObject())) return nullptr;
        return dynamic_cast<IDamageSource*>(object);
    }
    return dynamic_cast<IDamageSource*>(link.Plain.Get());
}

bool BaseBullet::MasterIsSelf() const {
    HOTFIX(BaseBullet, MasterIsSelf);
    Creature* master = MasterCreature();
    return master && master->CheckIsSelf();
}

// Built at first use, so callers need no null check. OnDestroyed drops the manager, and a later
// call builds a new one.
BulletEffectAndSoundMgr* BaseBullet::EffectMgr() {
    HOTFIX(BaseBullet, EffectMgr);
    if (!_effectMgr) _effectMgr = std::make_unique<BulletEffectAndSoundMgr>(this);
    return _effectMgr.get();
}

// ---- Set-up ----

engine::Transform* BaseBullet::GetBulletHead() {
    HOTFIX(BaseBullet, GetBulletHead);
    return GetTransform();
}

// First-time set-up. Params is fetched only here, so a bullet that goes through ReInit alone keeps
// the Params it has; they are null without a config row. The effect manager's Init has to come
// before ReInit, which calls its ReInit.
void BaseBullet::Init(IDamageSource* source) {
    HOTFIX(BaseBullet, Init, source);
    Params = _bulletDeploy ? _bulletDeploy->GetExtraParam() : nullptr;
    EffectMgr()->Init();
    ReInit(source);
}

void BaseBullet::ReInit(IDamageSource* source) {
    HOTFIX(BaseBullet, ReInit, source);
    ReInitBase(source);
}

// Resets the bullet for another flight. Without a config row the range, doodad and debuff values
// keep what they held before, while the damage count, owner and flags are reset in either case.
void BaseBullet::ReInitBase(IDamageSource* source) {
    HOTFIX(BaseBullet, ReInitBase, source);
    if (BulletDeploy* row = _bulletDeploy) {
        GetTransform()->SetLocalScale(Vector3(row->scale, row->scale, row->scale));
        _deployFireRange = row->firingRange;
        _bombRange = row->bombRange;
        BombEffect = row->bombEffect;
        _doodadProb = row->doodadPossible;
        _doodadId = row->masterDoodadId;
        _debuffProb = row->debuffPossible;
        _debuffId = row->debuffId;
    }
    _damageCount = 1;
    SetMasterDamageSource(source);
    BShooted = false;
    BBombed = false;
    EffectMgr()->ReInit();
}

// Overrides the debuffs from the config row, so it must be called after ReInitBase, which writes
// the row's values back. An empty list changes nothing, not even the probability.
void BaseBullet::SetDebuffInfo(const std::vector<int32_t>& buffIds, float probability) {
    HOTFIX(BaseBullet, SetDebuffInfo, buffIds, probability);
    if (buffIds.empty()) return;
    _debuffId = buffIds;
    _debuffProb = probability;
}

// Takes over the source's current values, including debuffs set by SetDebuffInfo, and its owner.
// The config row, Params and scale stay this bullet's own, so hit ids and cover factors still come
// from its own row. DamageFactor is not copied; Shoot sets it.
void BaseBullet::CopyBullet(BaseBullet* source, std::function<void()> finished) {
    HOTFIX(BaseBullet, CopyBullet, source, finished);
    if (!engine::IsAlive(source)) return;
    _deployFireRange = source->_deployFireRange;
    _bombRange = source->_bombRange;
    BombEffect = source->BombEffect;
    _doodadProb = source->_doodadProb;
    _doodadId = source->_doodadId;
    _debuffProb = source->_debuffProb;
    _debuffId = source->_debuffId;
    _damageCount = source->_damageCount;
    SetMasterDamageSource(source->MasterDamageSource);
    AddModel(source->Deploy() ? source->Deploy()->model : std::string(), std::move(finished));
}

void BaseBullet::AddModel(const std::string& url, std::function<void()> finished) {
    HOTFIX(BaseBullet, AddModel, url, finished);
    // The load may complete after the bullet is gone, so the callback holds a Ref and checks it
    // instead of using a raw this. The finished callback runs only when a model was really
    // created.
    engine::Ref<BaseBullet> self = this;
    ResourcesDatabase::Load(url, [self, finished = std::move(finished)](engine::AssetPtr asset) {
        BaseBullet* bullet = self.Get();
        if (!bullet) return;
        engine::GameObject* model = ResourcesDatabase::Instantiate(asset);
        if (!model) return;
        // Kept so that OnPreDestroy can destroy the model with the bullet.
        bullet->_otherModel = model;
        engine::Transform* t = model->GetTransform();
        t->SetParent(bullet->GetTransform(), false);
        t->SetLocalPosition(Vector3::Zero);
        t->SetLocalRotation(engine::Quaternion::Identity);
        bullet->CopyBulletFinished(model);
        if (finished) finished();
    });
}

// ---- Launch ----

void BaseBullet::Shoot(const Vector3& from, const Vector3& toward, float damageFactor) {
    HOTFIX(BaseBullet, Shoot, from, toward, damageFactor);
    _alreadyHitCreature.clear();
    DamageFactor = damageFactor;
    ShootImpl(from, toward);
}

void BaseBullet::ShootImpl(const Vector3& from, const Vector3& endPos) {
    HOTFIX(BaseBullet, ShootImpl, from, endPos);
    GetTransform()->SetPosition(from);
    GetTransform()->LookAt(endPos);
    if (MasterIsSelf()) EffectMgr()->PlayBallistic();
    BShooted = true;
}

// ---- The hit pipeline ----

bool BaseBullet::Hit(const std::vector<BulletHitInfo>& list, bool bDestroy, bool cross) {
    HOTFIX(BaseBullet, Hit, list, bDestroy, cross);
    if (list.empty()) return false;
    if (CheckHitCreature(list)) {
        if (MasterIsSelf()) BattleLogMgr::OnHit();
        // The records are copied out: a hook may start this bullet's pipeline again.
        std::vector<BulletHitInfo> creatures = _hitCreatures;
        const bool result = DoHitCreature(creatures, bDestroy, cross);
        // Without cross an unhittable nearest creature (an ally) lets the bullet fly on.
        if (!cross) return result;
    }
    return CheckHitObstacle(list, bDestroy);
}

// Fills _hitCreatures with the records that belong to living creatures. The creature is written
// into a copy of the record, so the caller's list stays unchanged.
bool BaseBullet::CheckHitCreature(const std::vector<BulletHitInfo>& list) {
    HOTFIX(BaseBullet, CheckHitCreature, list);
    _hitCreatures.clear();
    for (const BulletHitInfo& info : list) {
        if (!engine::IsAlive(info.Collider)) continue;
        Creature* creature = GameEntity::GetGameEntityByCollider<Creature>(info.Collider, true);
        // Shields are left out here because they are answered on the obstacle path, in
        // CheckPhysicsBreak.
        if (!creature || creature->InDie() || creature->GetGameObject()->CompareTag("MonsterShield")) continue;
        BulletHitInfo hit = info;
        hit.HitCreature = creature;
        _hitCreatures.push_back(hit);
    }
    return !_hitCreatures.empty();
}

// Without cross, the first hittable creature in sorted order takes the hit and ends the search.
// With cross, each hittable creature gets its own Bomb, the BBombed, bounce and destroy steps of
// DoBulletBomb are passed over, and false is returned so that Hit goes on to the obstacles.
bool BaseBullet::DoHitCreature(std::vector<BulletHitInfo>& list, bool bDestroy, bool cross) {
    HOTFIX(BaseBullet, DoHitCreature, list, bDestroy, cross);
    std::stable_sort(list.begin(), list.end(),
                     [this](const BulletHitInfo& x, const BulletHitInfo& y) { return SortCreature(x, y) < 0; });
    for (const BulletHitInfo& info : list) {
        if (!CheckCanHitCreature(info.HitCreature)) continue;
        if (!cross) {
            DoBulletBomb(&info, info.HitCreature, bDestroy);
            return true;
        }
        Bomb(&info, info.HitCreature);
    }
    return false;
}

// Orders by distance from the owner, not from the bullet. Squared distances give the same order
// without a root: 3 and 4 units compare as 9 and 16. Without an owner the result is 0, and the
// stable sort keeps the incoming order.
int32_t BaseBullet::SortCreature(const BulletHitInfo& x, const BulletHitInfo& y) {
    HOTFIX(BaseBullet, SortCreature, x, y);
    Creature* master = MasterCreature();
    if (!master || !engine::IsAlive(x.HitCreature) || !engine::IsAlive(y.HitCreature)) return 0;
    const Vector3 at = master->GetTransform()->Position();
    const float dx = MathUtility::SqrDistance(x.HitCreature->GetTransform()->Position(), at);
    const float dy = MathUtility::SqrDistance(y.HitCreature->GetTransform()->Position(), at);
    return dx < dy ? -1 : (dx > dy ? 1 : 0);
}

// Breaks and effects run for each obstacle in the list, but once BBombed is set the later ones
// cause no further explosion.
bool BaseBullet::CheckHitObstacle(const std::vector<BulletHitInfo>& list, bool bDestroy) {
    HOTFIX(BaseBullet, CheckHitObstacle, list, bDestroy);
    for (const BulletHitInfo& info : list) {
        if (!engine::IsAlive(info.Collider) || !Layers::IsObstacleLayer(info.Collider->GetGameObject())) continue;
        CheckPhysicsBreak(info.Collider, info.HitPoint);
        EffectMgr()->PlayHitObstacleEffect(&info);
        DoBulletBomb(&info, nullptr, bDestroy);
    }
    return false;
}

void BaseBullet::CheckPhysicsBreak(engine::Collider* collider, const Vector3& pos) {
    HOTFIX(BaseBullet, CheckPhysicsBreak, collider, pos);
    Creature* master = MasterCreature();
    if (!master || !engine::IsAlive(collider)) return;
    engine::GameObject* go = collider->GetGameObject();
    // A shield reports the hit to its trigger and is never treated as a breakable chunk.
    if (go->CompareTag("MonsterShield")) {
        if (MonsterShield* shield = go->GetComponent<MonsterShield>(); engine::IsAlive(shield))
            shield->Trigger()->OnShieldHit(master);
        return;
    }
    FracturedChunk* chunk = go->GetComponent<FracturedChunk>();
    if (!chunk) {
        // The collider may sit on a child of the chunk, so the direct parent is tried too, but
        // nothing higher up.
        if (engine::Transform* parent = go->GetTransform()->Parent()) chunk = parent->GetComponent<FracturedChunk>();
    }
    if (!engine::IsAlive(chunk)) return;
    FracturedObject* source = chunk->FracturedObjectSource.Get();
    if (!source) return;
    float f = FightTriggerMgr::CheckCanTrigger(GetDamageType()) ? master->Trigger()->OnCalcBulletBreakForceFac() : 0.0f;
    f += WaveCoverBreakFactor(master);
    // The bonuses add up before they scale the row's force: 0.25 from triggers and 0.25 from the
    // wave with BreakForce 10 give 1.5 * 10 = 15. Fractions are cut off, and without a config row
    // the force is 0.
    const int32_t force = engine::TruncToI32((f + 1.0f) *
                                             static_cast<float>(_bulletDeploy ? _bulletDeploy->BreakForce : 0));
    source->OnHit(chunk, pos, force, master->GetTransform(), EBreakForceType::Bullet, false);
    master->Trigger()->OnHitCover(chunk, master);
}

// Extra cover-breaking force that grows in steps with the time spent in the wave. It is 0 for the
// active character's own bullets and wherever mission, wave or row is missing.
float BaseBullet::WaveCoverBreakFactor(Creature* master) {
    HOTFIX(BaseBullet, WaveCoverBreakFactor, master);
    if (master == GamePlayer::ActiveCharacter()) return 0;
    Mission* mission = Mission::ActiveMission();
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    if (!mission || !mission->MissionDeploy() || !wave) return 0;
    MissionWaveDeploy* row = MissionWaveDeploy::GetDeployByWaveId(mission->MissionDeploy()->id, wave->WaveId);
    if (!row) return 0;
    // A zero interval would divide by zero: such a row adds nothing.
    if (!(row->coverAddHurtInterval > 0)) {
        // One flag serves all rows, so the message appears at most once per run.
        static bool logged = false;
        if (!logged) {
            logged = true;
            Dbg::LogError("coverAddHurtInterval must be above 0 (mission " + std::to_string(row->mission) + " wave " +
                          std::to_string(row->wave) + "): the wave adds no cover break force");
        }
        return 0;
    }
    // Only whole intervals count: 25 seconds at an interval of 10 give 2, and with a factor of 0.5
    // the result is 1.
    const float times = static_cast<float>(
        engine::TruncToI64(static_cast<float>(wave->CurrTimeSeconds) / row->coverAddHurtInterval));
    return row->coverAddHurtFactor * times;
}

void BaseBullet::DoBulletBomb(const BulletHitInfo* hitInfo, Creature* creature, bool bDestroy) {
    HOTFIX(BaseBullet, DoBulletBomb, hitInfo, creature, bDestroy);
    if (BBombed) return;
    // The order matters: a shot-back bullet makes Bomb return false, so DoBounce is not asked. In
    // both cases BBombed stays false, and the bullet lives on and can explode again.
    if (!Bomb(hitInfo, creature) || DoBounce(hitInfo, creature)) return;
    // Set before the bullet is handed to the factory, so a repeated call stops at the check above.
    BBombed = true;
    if (bDestroy) BulletFactory::DestroyBullet(this, true);
}

// Carries out one explosion and returns false only when a creature shot the bullet back. It does
// not set BBombed or destroy the bullet; that is left to DoBulletBomb.
bool BaseBullet::Bomb(const BulletHitInfo* hitInfo, Creature* creature) {
    HOTFIX(BaseBullet, Bomb, hitInfo, creature);
    EffectMgr()->StopLoopAudio();
    const Vector3 hitPos = GetHitPos(hitInfo, creature);
    Creature* master = MasterCreature();
    // A range of 0.5 or less means no blast, and only the creature struck directly is a target.
    // Without an owner there is no area search either.
    if (_bombRange > 0.5f && master) GameUtility::FindCircleDamage<Creature>(hitPos, _bombRange, master, _hitList);
    else _hitList.clear();
    if (_bombRange > 0.5f) Blast::Send(hitPos, _bombRange);
    // The struck creature may already be in the blast result. With A and B in range and A struck,
    // the list is A, B, A; the check against _alreadyHitCreature drops the second A.
    if (creature) _hitList.push_back(creature);

    _alreadyHitCreature.clear();
    for (Creature* c : _hitList) {
        if (!CheckCanHitCreature(c)) continue;
        if (std::find(_alreadyHitCreature.begin(), _alreadyHitCreature.end(), c) != _alreadyHitCreature.end()) continue;
        // Only the creature struck directly can take a head hit; others caught in the blast take
        // body hits.
        const bool head = c == creature && hitInfo && hitInfo->HitHead;
        DoBulletHitCreature(hitInfo, head, c, hitPos);
        _alreadyHitCreature.push_back(c);
    }

    if (MasterCreature()) {
        engine::Ref<BaseBullet> self = this;
        // The doodad waits for the effect's callback, by which time the bullet may be gone, hence
        // the Ref. CreateBombDoodad looks the owner up again when it runs.
        EffectMgr()->PlayBombEffect(hitPos, false, [self, hitPos] {
            if (BaseBullet* b = self.Get()) b->CreateBombDoodad(hitPos);
        });
    } else {
        CreateBombDoodad(hitPos);
    }
    if (BombEnd) {
        // Called through a copy, because the callback may lead to OnPreDestroy, which clears
        // BombEnd while it would still be running.
        std::function<void()> end = BombEnd;
        end();
    }
    master = MasterCreature();
    if (!master) return true;

    // Shoot-back: the first hit creature whose rules answer it sends the bullet home. A kept
    // copy of the list: a rule may reach back into this bullet.
    engine::ScratchList<Creature*> held;
    std::vector<Creature*>& hit = *held;
    hit.assign(_alreadyHitCreature.begin(), _alreadyHitCreature.end());
    for (Creature* c : hit) {
        if (!engine::IsAlive(c)) continue;
        if (!c->Trigger()->CheckBulletShootBack(this, master, hitInfo)) continue;
        // The bullet joins the team of the creature that returned it, while its owner link stays
        // as it was.
        SetTeamType(c->TeamType);
        const Vector3 from = GetTransform()->Position() + Vector3::Up * 0.3f;
        Shoot(from, master->Center() - from, DamageFactor);
        return false;
    }
    return true;
}

// Without a hit record the point is the creature's x and z at the bullet's own height: a bullet at
// y 1.5 and a creature at (4, 0, 6) give (4, 1.5, 6). Without a creature it is the bullet's
// position.
Vector3 BaseBullet::GetHitPos(const BulletHitInfo* hitInfo, Creature* creature) {
    HOTFIX(BaseBullet, GetHitPos, hitInfo, creature);
    if (hitInfo) return hitInfo->HitPoint;
    const Vector3 own = GetTransform()->Position();
    if (engine::IsAlive(creature)) {
        const Vector3 at = creature->GetTransform()->Position();
        return Vector3(at.x, own.y, at.z);
    }
    return own;
}

bool BaseBullet::CheckCanHitCreature(Creature* creature) {
    HOTFIX(BaseBullet, CheckCanHitCreature, creature);
    if (!MasterCreature() || !engine::IsAlive(creature) || creature->InDie()) return false;
    if (creature->ImmuneMgr()->Has(EImmuneState::BulletHit)) return false;
    return GameUtility::CanDamage<Creature>(this, creature);
}

// The before and after triggers enclose the damage and run only if the damage type may trigger.
// The owner is fetched again afterwards, as the hit may have ended it. The debuff comes after the
// damage, so a creature killed by the hit gets none.
void BaseBullet::DoBulletHitCreature(const BulletHitInfo* hitInfo, bool head, Creature* creature,
                                     const Vector3& point) {
    HOTFIX(BaseBullet, DoBulletHitCreature, hitInfo, head, creature, point);
    if (Creature* master = MasterCreature()) {
        const bool gated = FightTriggerMgr::CheckCanTrigger(GetDamageType());
        if (gated) master->Trigger()->BeforeBulletHitEnemy(this, creature, hitInfo);
        BulletHitCreature(creature, point, head);
        if (gated && (master = MasterCreature()) != nullptr)
            master->Trigger()->AfterBulletHitEnemy(this, creature, hitInfo);
    }
    AddHitDeBuff(creature);
    EffectMgr()->PlayHitSound(creature, hitInfo);
}

void BaseBullet::BulletHitCreature(Creature* creature, const Vector3& point, bool head) {
    HOTFIX(BaseBullet, BulletHitCreature, creature, point, head);
    if (!engine::IsAlive(creature) || !_bulletDeploy) return;
    int32_t hitId = head ? _bulletDeploy->hitHeadId : _bulletDeploy->hitId;
    if (auto* gun = dynamic_cast<Gun*>(DamageSource())) {
        if (const GunDeploy* row = gun->Deploy) {
            const int32_t gunHitId = head ? row->HitIdHead : row->HitId;
            // The gun's hit id replaces the bullet's only from 1 upwards: with bullet id 5, a gun
            // id of 0 keeps 5 and a gun id of 7 gives 7.
            if (gunHitId >= 1) hitId = gunHitId;
        }
        if (Creature* master = MasterCreature();
            master && master->CreatureType == ::CreatureType::Character && master->CheckIsSelf())
            GameEventCenter::Send("BulletHitEnemy", head);
    }
    float cover = 1.0f;
    if (auto* human = dynamic_cast<IHuman*>(creature); human && human->CurrCover()) {
        ThirdPersonController* controller = human->ActionController();
        cover = controller && controller->InCrouch() ? _bulletDeploy->InCrouchFc : _bulletDeploy->InCoverFc;
    }
    // Each round builds its own DamageParam, so a random factor is drawn anew per hit. Owner and
    // target are checked every time because the previous hit may have ended either.
    for (int32_t i = 0; i < _damageCount; ++i) {
        Creature* master = MasterCreature();
        if (!master || !engine::IsAlive(creature)) break;
        DamageParam* p = GetDamageParam(cover * DamageFactor, head);
        if (!p) break;
        creature->Hit(master, hitId, point, p, GetDamageType());
    }
    AfterBulletHitCreature(creature, point);
}

// Builds the damage for one hit from the source's attack and the given factor. Null means no owner
// or no pooled object, and the caller then stops hitting.
DamageParam* BaseBullet::GetDamageParam(float factor, bool hitHead) {
    HOTFIX(BaseBullet, GetDamageParam, factor, hitHead);
    Creature* master = MasterCreature();
    if (!master) return nullptr;
    IDamageSource* source = DamageSource();
    int64_t atk = source ? source->GetAtk() : 0;
    float vertigoTime = 0;
    int64_t headVertigo = 0;
    int64_t bodyVertigo = 0;
    auto* gun = dynamic_cast<Gun*>(source);
    if (gun) {
        const float fireRate = gun->GunData ? gun->GunData->FireRate : 0.0f;
        if (fireRate != 0.0f) {
            // The attack is divided by the fire rate and cut to a whole number: 100 at a rate of 8
            // gives 12.
            atk = engine::TruncToI64(static_cast<float>(atk) / fireRate);
        } else {
            // A fire rate of 0 would divide by zero: the source attack stays as it is.
            static bool logged = false;
            if (!logged) Dbg::LogError("gun fire rate is 0, the bullet keeps the source attack");
            logged = true;
        }
        if (hitHead) factor *= gun->GetHeadDamageFactor();
        if (const GunDeploy* row = gun->Deploy) {
            headVertigo = row->HeadVertigo;
            bodyVertigo = row->BodyVertigo;
            vertigoTime = row->VertigoTime;
        }
    }
    float r = 0;
    if (Params && Params->RandomDamage.size() == 2) {
        // With bounds 1 and 3, a draw of 2 doubles the factor. The draw is also stored in
        // HurtNumberRanDmg, where 0 means that none was made.
        r = engine::Random::Range(Params->RandomDamage[0], Params->RandomDamage[1]);
        factor *= r;
    }
    DamageParam* p = DamageParamPool::Create(factor, static_cast<uint64_t>(atk), master);
    if (!p) return nullptr;
    p->HitHead = hitHead;
    p->VertigoTime = vertigoTime;
    p->HeadVertigo = headVertigo;
    p->BodyVertigo = bodyVertigo;
    p->HurtNumberRanDmg = r;
    // Called last, so the hook sees a completely filled parameter object and can still adjust it.
    OnGetDamageParam(p);
    return p;
}

void BaseBullet::AddHitDeBuff(Creature* creature) {
    HOTFIX(BaseBullet, AddHitDeBuff, creature);
    if (!engine::IsAlive(creature) || creature->InDie()) return;
    // One draw decides for the whole list, so either all debuffs are added or none.
    if (!(Chance() < _debuffProb) || _debuffId.empty()) return;
    Creature* master = MasterCreature();
    for (int32_t id : _debuffId) creature->BuffMgr()->Add(id, master, 0, nullptr);
}

void BaseBullet::CreateBombDoodad(const Vector3& hitPos) {
    HOTFIX(BaseBullet, CreateBombDoodad, hitPos);
    Creature* master = MasterCreature();
    if (!master) return;
    // The draw happens before the id is tested, so a random number is used up even when no doodad
    // is configured.
    if (!(Chance() < _doodadProb) || _doodadId <= 0) return;
    // The doodad takes the owner's team and level and is placed at height 0, whatever the height
    // of the explosion.
    MonsterFactory::CreateMonster(_doodadId, master->TeamType, master->Level(), MonsterIntensity::Normal,
                                  Vector3(hitPos.x, 0, hitPos.z), master, true, nullptr);
}

// ---- Life cycle ----

void BaseBullet::OnPreDestroy() {
    // Ends the flight: the callback is dropped so that it cannot fire for a later use, and the
    // added model is destroyed at once.
    HOTFIX(BaseBullet, OnPreDestroy);
    GameEntity::OnPreDestroy();
    BShooted = false;
    BombEnd = nullptr;
    if (engine::GameObject* model = _otherModel.Get()) engine::Object::DestroyNow(model);
    _otherModel = nullptr;
}

void BaseBullet::OnDestroyed() {
    HOTFIX(BaseBullet, OnDestroyed);
    GameEntity::OnDestroyed();
    _bulletDeploy = nullptr;
    MasterDamageSource = {};
    _masterCreature = nullptr;
    BombEnd = nullptr;
    // The manager is told first and freed afterwards. Testing the pointer directly avoids
    // EffectMgr(), which would build a new manager just to tear it down.
    if (_effectMgr) _effectMgr->OnDestroyed();
    _effectMgr.reset();
}
