/*
 * Request covers the wait for the factory and Arm the setup of what arrives; a skill typically
 * calls Arm from its arrived callback. The class keeps no state: what must last through the wait
 * is captured in the callback. Request checks the skill and the unit, while the bullet itself may
 * be null and is passed on as it is.
 */
#include "game/enemyskills/RocketSteps.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"

void RocketSteps::Request(MonsterSkill* skill, int32_t bulletId, Arrived arrived) {
    HOTFIX_STATIC(RocketSteps, Request, skill, bulletId, arrived);
    MonsterBase* unit = skill ? skill->master.Get() : nullptr;
    // With no skill or unit nothing is requested, and arrived is not called at all.
    if (!unit) return;
    BulletFactory::CreateBullet(bulletId, skill,
                                [self = skill->Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId,
                                 arrived = std::move(arrived)](BaseBullet* bullet) {
                                    MonsterSkill* s = self.Get();
                                    // The id tells this spawn from a later one that reuses the
                                    // same unit object.
                                    if (!s || !MonsterSkill::SameUnit(ref, uid)) {
                                        // Its skill went with the unit: the rocket goes back unshot.
                                        if (bullet) BulletFactory::DestroyBullet(bullet, true);
                                        return;
                                    }
                                    // The bullet can be null here, so arrived has to test it; Arm
                                    // and SetLayer both accept null.
                                    arrived(s, ref.Get(), bullet);
                                });
}

MonsterBullet* RocketSteps::Arm(BaseBullet* bullet, MonsterBase* unit, float hpPer) {
    HOTFIX_STATIC(RocketSteps, Arm, bullet, unit, hpPer);
    if (!bullet || !unit) return nullptr;
    bullet->NeedSplit = false;
    bullet->SetTeamType(unit->TeamType);
    engine::GameObject* go = bullet->GetGameObject();
    auto* rocket = go->GetComponent<MonsterBullet>();
    // Bullets return to a pool, so one that flew before may already carry the body. It is added
    // just once and set up anew on each call.
    if (!rocket) rocket = go->AddComponent<MonsterBullet>();
    MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(MonsterBullet::RocketRowId);
    if (!row) Dbg::LogError("RocketSteps, no creature row " + std::to_string(MonsterBullet::RocketRowId));
    rocket->SetDeploy(row);
    // Level and basic setup come first, then the attributes inherited from the unit, then the hit
    // state, so nothing from an earlier flight remains in it.
    rocket->SetLevel(unit->Level());
    rocket->InitAlways(false);
    rocket->AttrMgr()->InheritAttr(unit->AttrMgr(), hpPer);
    rocket->HitMgr()->Reset();
    return rocket;
}

void RocketSteps::SetLayer(BaseBullet* bullet, int32_t layer) {
    HOTFIX_STATIC(RocketSteps, SetLayer, bullet, layer);
    if (bullet) GameObjectTools::SetLayer(bullet->GetTransform(), layer, "");
}
