/*
 * Turns one cast into a timed salvo of missiles. LogicCast calls in the aircraft, picks the target
 * points at once and fills _castMissleTime. Update hands the entries that have come due to
 * CastMissle, and LogicOver empties the list. Models and missiles load through callbacks that may
 * run later, so those callbacks hold a Ref to the hero and copies of the values they need, never
 * the skill itself.
 */
#include "game/hero/skills/CharacterSkillAirExplosion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/EnemyAirAttackMissleBind.h"
#include "game/kernel/MathUtility.h"
#include "game/progress/HeroDataMgr.h"
#include "game/storage/PlayerDataMgr.h"

ENGINE_REGISTER(CharacterSkillAirExplosion) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillAirExplosion::Param>();
}
ENGINE_REGISTER(CharacterSkillAirExplosion::Param) {
    using P = CharacterSkillAirExplosion::Param;
    r.Field("BaseCount", &P::BaseCount);
    r.Field("Model", &P::Model);
    r.Field("Missle", &P::Missle);
    r.Field("BombEffect", &P::BombEffect);
    r.Field("MissleDropSound", &P::MissleDropSound);
    r.Field("BombRadius", &P::BombRadius);
    r.Field("DelayTime", &P::DelayTime);
    r.Field("DelayInterval", &P::DelayInterval);
}

namespace {

// Puts an instantiated resource under the scene root at the point.
void PlaceUnderRoot(engine::GameObject* go, const engine::Vector3& pos) {
    // The parent is set before the position, so the object ends at pos whatever the change of
    // parent did to its transform.
    if (engine::Transform* root = GameScene::Root()) go->GetTransform()->SetParent(root, true);
    go->GetTransform()->SetPosition(pos);
}

}  // namespace

void CharacterSkillAirExplosion::LogicCast() {
    HOTFIX(CharacterSkillAirExplosion, LogicCast);
    CharacterSkill::LogicCast();
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!hero || !p) return;
    PlayAirModel();
    // Emptied before the count is checked, so a cast that schedules nothing can't fire entries
    // left from an earlier one.
    _castMissleTime.clear();
    int32_t count = p->BaseCount + hero->Trigger()->OnAddSkillAirExplosionCount();

    const std::vector<MonsterBase*> candidates = CandidateEnemies(hero);
    const engine::Vector3 heroPos = hero->GetTransform()->Position();
    MonsterBase* nearest = nullptr;
    MonsterBase* farthest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    // Starting from 0 with a strict comparison, an enemy exactly at the hero's x and z never
    // becomes the farthest. If no enemy does, the second missile falls back to candidates[1]. On
    // equal distances the earlier enemy in the list is kept.
    float farthestDistance = 0;
    for (MonsterBase* m : candidates) {
        // Squared distances order the enemies just as real ones would, and height is left out.
        const float d = MathUtility::SqrDistanceXZ(heroPos, m->GetTransform()->Position());
        if (d > farthestDistance) {
            farthestDistance = d;
            farthest = m;
        }
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = m;
        }
    }
    if (count < 1) return;
    const float now = engine::Time::GameTime();
    for (int32_t i = 0; i < count; ++i) {
        engine::Vector3 target;
        // With one enemy and a count of 3, the first missile goes to that enemy and the other two
        // to random points. The position is read now, so an enemy that moves before the launch is
        // not followed.
        if (i < static_cast<int32_t>(candidates.size())) {
            MonsterBase* pick = candidates[i];
            if (i == 0 && nearest) pick = nearest;
            if (i == 1 && farthest) pick = farthest;
            target = pick->GetTransform()->Position();
        } else {
            target = GetRandomPos();
        }
        MissleCastInfo info;
        info.Target = target;
        info.BeCasted = false;
        // With DelayTime 1 and DelayInterval 0.5, three missiles launch 1, 1.5 and 2 seconds after
        // the cast.
        info.CastTime = now + p->DelayTime + p->DelayInterval * static_cast<float>(i);
        _castMissleTime.push_back(info);
    }
}

void CharacterSkillAirExplosion::Update() {
    HOTFIX(CharacterSkillAirExplosion, Update);
    // The base step comes first: when it ends the effect, the schedule is already empty and
    // FireDue launches nothing in that frame.
    CharacterSkill::Update();
    FireDue(_castMissleTime, [this](const MissleCastInfo& info) { CastMissle(info.Target); });
}

void CharacterSkillAirExplosion::LogicOver() {
    HOTFIX(CharacterSkillAirExplosion, LogicOver);
    CharacterSkill::LogicOver();
    _castMissleTime.clear();
}

void CharacterSkillAirExplosion::PlayAirModel() {
    HOTFIX(CharacterSkillAirExplosion, PlayAirModel);
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!hero || !p || p->Model.empty()) return;
    const engine::Ref<Character> master = hero;
    ResourcesDatabase::Load(p->Model, [master](engine::AssetPtr asset) {
        ResourcesDatabase::InstantiateX(asset, [master](engine::GameObject* go) {
            Character* h = master.Get();
            if (!go) return;
            // The hero can be gone by the time the model is ready. The new object has no other
            // owner here, so it is destroyed.
            if (!h) {
                engine::Object::Destroy(go);
                return;
            }
            PlaceUnderRoot(go, h->GetTransform()->Position());
            go->GetTransform()->SetRotation(engine::Quaternion::LookRotation(h->GetTransform()->Forward()));
        });
    });
}

engine::Vector3 CharacterSkillAirExplosion::GetRandomPos() {
    HOTFIX(CharacterSkillAirExplosion, GetRandomPos);
    Character* hero = Master.Get();
    if (!hero) return {};
    // From a hero at the origin aiming along (0, 0, 1), a roll of 8 with shifts of -2 and 3 gives
    // (-2, 0, 11).
    engine::Vector3 pos = hero->GetTransform()->Position() + AimForward(hero) * engine::Random::Range(6.0f, 10.0f);
    pos.x += engine::Random::Range(-3.0f, 3.0f);
    pos.z += engine::Random::Range(-3.0f, 3.0f);
    return pos;
}

engine::Vector3 CharacterSkillAirExplosion::GetMissleStartPos() {
    HOTFIX(CharacterSkillAirExplosion, GetMissleStartPos);
    Character* hero = Master.Get();
    if (!hero) return {};
    // Above, ahead and to the right: for a hero at the origin with forward (0, 0, 1) and right (1,
    // 0, 0) this is (10, 12, 8).
    return hero->GetTransform()->Position() + engine::Vector3::Up * 12.0f + AimForward(hero) * 8.0f +
           AimRight(hero) * 10.0f;
}

void CharacterSkillAirExplosion::CastMissle(const engine::Vector3& target) {
    HOTFIX(CharacterSkillAirExplosion, CastMissle, target);
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!hero || !p || !SkillData) return;
    // Stays 0 when there is no player profile or no info for its role, leaving the damage
    // unscaled.
    float bonus = 0;
    if (const PlayerData* profile = PlayerDataMgr::Data())
        if (const HeroDataMgr::HeroInfo* info = HeroDataMgr::GetHeroInfoById(profile->RoleId))
            bonus = info->PassivityAttrData.AirExplosionDamage_AddFactor;
    const float damage = SkillData->DamageFactor * static_cast<float>(GetAtk()) * (1 + bonus);
    // The fraction is dropped: attack 101 with factor 1.5 and no bonus gives 151.5, so 151.
    const auto atk = static_cast<int64_t>(std::trunc(damage));
    const engine::Vector3 start = GetMissleStartPos();
    const engine::Ref<Character> master = hero;
    const float radius = p->BombRadius;
    const std::string bombEffect = p->BombEffect;
    // Start, damage and radius are fixed at launch, so later changes to the hero's attack or aim
    // don't alter this missile. It is created even if the hero has gone meanwhile, and Init then
    // receives null.
    ResourcesDatabase::Load(p->Missle, [master, start, target, atk, radius, bombEffect](engine::AssetPtr asset) {
        ResourcesDatabase::InstantiateX(asset, [=](engine::GameObject* go) {
            if (!go) return;
            PlaceUnderRoot(go, start);
            go->AddComponent<EnemyAirAttackMissleBind>()->Init(master.Get(), target, atk, radius, bombEffect);
        });
    });
    hero->SfxMgr()->PlayRandomSound(p->MissleDropSound, false);
}
