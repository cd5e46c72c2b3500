/*
 * Gives one bullet its trail, flight loop, explosion and impact effects, and its hit and whip
 * sounds. Init resolves the row's sound plan, obstacle effects and trail class once; the Play
 * methods then use those results and stay silent where one is absent. Effects arrive through
 * callbacks, which hold the bullet by a Ref and reach this manager through it, because the bullet
 * may be gone by then. The hit-sound limit is kept on the master creature, so its bullets share
 * it.
 */
#include "game/weapons/bullets/BulletEffectAndSoundMgr.h"

#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/config/BulletDeploy.h"
#include "game/config/CreatureHitDeploy.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/Layers.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/IRunnable.h"

using engine::Vector3;

namespace {

// Hit sounds of one shooter are at least this far apart (game seconds).
constexpr float HitSoundInterval = 0.05f;
// The whip sound keeps its own timer, apart from the hit sounds.
constexpr float WhipSoundInterval = 0.2f;
// Obstacle effects within this squared distance of the camera's near anchor (20 units).
constexpr float ObstacleEffectSqrDistance = 400.0f;

// Returns a pointer into the caller's list, valid only while that list lives unchanged; null for
// an empty list, which callers take as nothing to play.
template <class T>
const T* RandomOf(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
}

}  // namespace

BulletEffectAndSoundMgr::BulletEffectAndSoundMgr(BaseBullet* bullet) : _bullet(bullet) {}

// Resolves the row's class name to a type StartTrail can add to an effect. It must be in the trail
// family, a component and creatable; anything else is logged and yields null, and the effect then
// plays without a behaviour.
const engine::TypeInfo* BulletEffectAndSoundMgr::TrailClassOf(const std::string& className) {
    HOTFIX_STATIC(BulletEffectAndSoundMgr, TrailClassOf, className);
    if (className.empty()) return nullptr;
    // The cell comes with downloadable tables: only registered trail behaviours are added.
    const engine::TypeInfo* type = Common::GetType(className);
    const engine::TypeFamily* family = engine::TypeRegistry::FindFamily(IRunnable::Family);
    if (!type || !family || !type->InFamily(*family) || !type->IsA(engine::Component::StaticType()) ||
        !type->CanCreate()) {
        Dbg::LogError("ballistic class : " + className + " is not a trail behaviour");
        return nullptr;
    }
    return type;
}

// Either the behaviour takes over the effect through Run, or the effect is set to end by itself.
// The second case covers a null type, a component that is not IRunnable and a null bullet.
engine::Component* BulletEffectAndSoundMgr::StartTrail(Effect* effect, const engine::TypeInfo* type,
                                                       BaseBullet* bullet) {
    HOTFIX_STATIC(BulletEffectAndSoundMgr, StartTrail, effect, type, bullet);
    if (!engine::IsAlive(effect)) return nullptr;
    engine::Component* c = nullptr;
    if (type) {
        engine::GameObject* go = effect->GetGameObject();
        // Looks for the component first, so an effect that already carries this behaviour does not
        // get a second one.
        c = go->GetComponent(*type);
        if (!c) c = go->AddComponent(*type);
    }
    if (auto* runnable = dynamic_cast<IRunnable*>(c); runnable && bullet) runnable->Run(bullet, effect);
    // A trail no behaviour took would never go back to its pool: one lost effect a shot.
    else effect->AutoDestory(true);
    return c;
}

// Call it once the bullet has its row; without one, nothing is resolved. The looping audio source
// is created only when the plan has flight sounds, and the hit table is fetched only when the plan
// names one.
void BulletEffectAndSoundMgr::Init() {
    HOTFIX(BulletEffectAndSoundMgr, Init);
    BulletDeploy* row = _bullet->Deploy();
    if (!row) return;
    soundDeploy = BulletSoundDeploy::GetDeploy(row->sound_plan_id);
    if (soundDeploy) {
        if (!soundDeploy->fly_sound.empty())
            _airLoopAudioSource = Sound::Create3DAudioSource(_bullet->GetGameObject(), 50, false);
        if (!soundDeploy->hit_table.empty())
            soundHitTabel = BulletSoundDeploy::GetBulletHitTable(soundDeploy->hit_table);
    }
    _hitObstacleEffectDeploy = CreatureHitEffectDeploy::GetBulletHitObstacleEffect(row->hitObstacleEffectId);
    smokeType = TrailClassOf(row->ballisticClass);
}

// The trail type is read when the effect arrives, not when it is requested. A bullet destroyed in
// between ends the callback before any trail starts.
void BulletEffectAndSoundMgr::PlayBallistic() {
    HOTFIX(BulletEffectAndSoundMgr, PlayBallistic);
    BulletDeploy* row = _bullet->Deploy();
    if (!row) return;
    engine::Ref<BaseBullet> self = _bullet;
    EffectFactory::CreateEffect(
        row->ballistic,
        [self](Effect* effect) {
            BaseBullet* bullet = self.Get();
            if (!bullet || !engine::IsAlive(effect)) return;
            BulletEffectAndSoundMgr* mgr = bullet->EffectMgr();
            mgr->smoke = StartTrail(effect, mgr->smokeType, bullet);
        },
        false, std::nullopt, false);
}

// The sound starts after the delay, by which time the bullet may be destroyed or the mission scene
// left; both are checked inside the callback for that reason.
void BulletEffectAndSoundMgr::PlayFlySound(float delay) {
    HOTFIX(BulletEffectAndSoundMgr, PlayFlySound, delay);
    engine::Ref<BaseBullet> self = _bullet;
    engine::Tweens::DelayedCall(delay, [self] {
        BaseBullet* bullet = self.Get();
        if (!bullet) return;
        GameScene* scene = GameScene::ActiveScene();
        if (!scene || !scene->As<Mission>()) return;
        BulletEffectAndSoundMgr* mgr = bullet->EffectMgr();
        if (mgr->soundDeploy && !mgr->soundDeploy->fly_sound.empty())
            PlayRandomSound(mgr->AirLoopAudioSource(), mgr->soundDeploy->fly_sound, true);
    });
}

void BulletEffectAndSoundMgr::StopLoopAudio() {
    HOTFIX(BulletEffectAndSoundMgr, StopLoopAudio);
    Sound::StopAudio(_airLoopAudioSource.Get());
}

// An empty id list plays nothing. A loop goes through PlayAudio on the source; other sounds are
// one-shots.
void BulletEffectAndSoundMgr::PlayRandomSound(engine::AudioSource* source, const std::vector<int32_t>& soundIds,
                                              bool loop) {
    HOTFIX_STATIC(BulletEffectAndSoundMgr, PlayRandomSound, source, soundIds, loop);
    const int32_t* id = RandomOf(soundIds);
    if (!id) return;
    if (loop) Sound::PlayAudio(source, *id, true, nullptr);
    else Sound::PlayAudioOneShot(source, *id, 1.0f);
}

// The bounds reach 0.1 past 0 and 1 on both sides, so a point just off the edge still counts.
// Without a main camera no point does.
bool BulletEffectAndSoundMgr::CheckInScene(const Vector3& point) {
    HOTFIX(BulletEffectAndSoundMgr, CheckInScene, point);
    engine::Camera* camera = CameraMain::MainCamera();
    if (!camera) return false;
    return CameraMain::IsInScreen(camera->WorldToScreenPoint(point), -0.1f, 1.1f);
}

// A zero position stands for no position. When the effect is left out for that reason, for want of
// a name or because the point is off screen, action runs at once, so a caller waiting on it still
// goes on; otherwise it runs after the effect has started.
void BulletEffectAndSoundMgr::PlayBombEffect(const Vector3& hitPos, bool highEffect, std::function<void()> action) {
    HOTFIX(BulletEffectAndSoundMgr, PlayBombEffect, hitPos, highEffect, action);
    if (MathUtility::IsVectorZero(hitPos) || _bullet->BombEffect.empty() || !CheckInScene(hitPos)) {
        if (action) action();
        return;
    }
    // Taken now, because the bullet may have turned, been pooled or been destroyed when the effect
    // arrives.
    const Vector3 forward = _bullet->GetTransform()->Forward();
    EffectFactory::CreateEffect(
        _bullet->BombEffect,
        [forward, hitPos, action = std::move(action)](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            engine::Transform* t = effect->GetGameObject()->GetTransform();
            t->SetRotation(engine::Quaternion::LookRotation(forward));
            t->SetPosition(hitPos);
            effect->AutoDestory(true);
            effect->GetGameObject()->SetActive(true);
            effect->Play(nullptr, true);
            if (action) action();
        },
        false, hitPos, false);
}

// Shows an impact only for the local hero's bullets, on obstacle layers and near the camera. The
// material of the collider selects a list of effect names, one of which is drawn at random. The
// impact sound is played by the effect's own audio source, so a filtered-out effect also means no
// obstacle sound from here.
void BulletEffectAndSoundMgr::PlayHitObstacleEffect(const BulletHitInfo* hitInfo) {
    HOTFIX(BulletEffectAndSoundMgr, PlayHitObstacleEffect, hitInfo);
    if (!hitInfo) {
        Dbg::LogError("子弹击中伤害缺少hitInfo，无法播放特效");
        return;
    }
    if (!_hitObstacleEffectDeploy || !_bullet->MasterIsSelf()) return;
    engine::Collider* collider = hitInfo->Collider;
    if (!engine::IsAlive(collider) || !Layers::IsObstacleLayer(collider->GetGameObject())) return;
    engine::Transform* nearAnchor = CameraMain::Near();
    if (!nearAnchor) return;
    // Measured to the collider's transform, not the hit point: 19 units gives 361 and passes,
    // exactly 20 gives 400 and does not.
    if (!(MathUtility::SqrDistance(collider->GetTransform()->Position(), nearAnchor->Position()) <
          ObstacleEffectSqrDistance))
        return;
    const std::vector<std::string>* names = CreatureHitEffectDeploy::GetMeterialEffect(
        ColliderUtility::GetEntityMaterial(collider), _hitObstacleEffectDeploy);
    const std::string* name = names ? RandomOf(*names) : nullptr;
    if (!name) return;
    // Held as Refs, since the bullet and the collider can both disappear before the effect
    // arrives.
    engine::Ref<BaseBullet> self = _bullet;
    engine::Ref<engine::Collider> hitCollider = collider;
    const Vector3 point = hitInfo->HitPoint;
    const Vector3 normal = hitInfo->HitNormal;
    EffectFactory::CreateEffect(
        *name,
        [self, hitCollider, point, normal](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            engine::Transform* t = effect->GetGameObject()->GetTransform();
            t->SetPosition(point);
            t->SetRotation(engine::Quaternion::Identity);
            // Needs the position set first, because the target is a point one normal away from it;
            // the effect then faces out of the surface.
            t->LookAt(point + normal);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
            if (BaseBullet* bullet = self.Get()) bullet->EffectMgr()->PlayHitSound(hitCollider.Get(), effect);
        },
        false, point, false);
}

// Plays on the struck creature's main source. The material comes from its main collider, whichever
// collider was hit, unless the hit collider brings its own sounds.
void BulletEffectAndSoundMgr::PlayHitSound(Creature* creature, const BulletHitInfo* hitInfo) {
    HOTFIX(BulletEffectAndSoundMgr, PlayHitSound, creature, hitInfo);
    if (!engine::IsAlive(creature)) return;
    engine::AudioSource* source = creature->SfxMgr()->MainAudioSource();
    if (hitInfo && engine::IsAlive(hitInfo->Collider)) {
        auto* material = hitInfo->Collider->GetGameObject()->GetComponent<ColliderMaterial>();
        // A collider's own sounds replace the table's and skip its rate limit.
        if (material && !material->SoundId.empty()) {
            PlayRandomSound(source, material->SoundId, false);
            return;
        }
    }
    DoPlayHitSound(source, ColliderUtility::GetEntityMaterial(creature->MainCollider()));
}

void BulletEffectAndSoundMgr::PlayHitSound(engine::Collider* collider, Effect* effect) {
    HOTFIX(BulletEffectAndSoundMgr, PlayHitSound, collider, effect);
    if (!engine::IsAlive(effect)) return;
    DoPlayHitSound(effect->AudioSource(), ColliderUtility::GetEntityMaterial(collider));
}

// The time limit sits on the master, so several bullets landing together give one sound: after one
// at 10.00 s the next can come at 10.05 s. The limit moves only once a row with sounds has been
// found, so a material without any does not hold back the next hit. Without a master nothing
// plays.
void BulletEffectAndSoundMgr::DoPlayHitSound(engine::AudioSource* source, ::EntityMaterial material) {
    HOTFIX(BulletEffectAndSoundMgr, DoPlayHitSound, source, material);
    Creature* master = _bullet->MasterCreature();
    if (!master || engine::Time::GameTime() < master->NextPlayHitTime) return;
    if (!soundDeploy || soundDeploy->hit_table.empty() || !soundHitTabel) return;
    BulletHitSoundDeploy* row = soundHitTabel.GetSection(material);
    if (!row || row->hit_sounds.empty()) return;
    PlayRandomSound(source, row->hit_sounds, false);
    master->NextPlayHitTime = engine::Time::GameTime() + HitSoundInterval;
}

// Needs a running mission and a sound plan. A whip at 3.0 s blocks others until the time is past
// 3.2 s, and the timer moves only when a sound was asked for.
void BulletEffectAndSoundMgr::PlayWhipSound(Creature* creature) {
    HOTFIX(BulletEffectAndSoundMgr, PlayWhipSound, creature);
    GameScene* scene = GameScene::ActiveScene();
    if (!scene || !scene->As<Mission>() || !soundDeploy) return;
    if (engine::Time::GameTime() > nextPlayWhipSound && !soundDeploy->whip_sound.empty() && engine::IsAlive(creature)) {
        PlayRandomSound(creature->SfxMgr()->MainAudioSource(), soundDeploy->whip_sound, false);
        nextPlayWhipSound = engine::Time::GameTime() + WhipSoundInterval;
    }
}

void BulletEffectAndSoundMgr::OnDestroyed() {
    HOTFIX(BulletEffectAndSoundMgr, OnDestroyed);
    // With the type cleared, StartTrail would add no behaviour and let the effect end by itself.
    smokeType = nullptr;
}
