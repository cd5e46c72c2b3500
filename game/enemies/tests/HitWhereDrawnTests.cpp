// The bundled enemies are hit where the window draws them: every row of the monster table,
// spawned through the factory as a wave spawns it, seen from 8 m in front. What is drawn of a
// unit is its own enabled solid colliders on the main camera's layers; a hero's shot (a ray
// on the enemy layers that the shots and the crosshair test) at the centre of that drawn body
// hits the unit and is no head shot, and one at its head (when the model has one) hits it as
// a head shot, or hits the part that covers the head (a helmet).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/weapons/bullets/FpsBullet.h"

namespace {

using engine::Vector3;

// The main camera's layers (all but UI and the layers from 28 up).
constexpr int32_t DrawnLayers = 0x0FFFFFDF;

class HitWhereDrawn : public CombatTest {
protected:
    HitWhereDrawn() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
    }
    ~HitWhereDrawn() override { MonsterFactory::ClearAll(); }

    // A unit of the row, answered by the factory (no game time passes meanwhile).
    MonsterBase* Spawn(int32_t id) {
        engine::Ref<MonsterBase> unit;
        bool answered = false;
        MonsterFactory::CreateMonster(id, ::TeamType::Monster, 1, MonsterIntensity::Normal, {0, 0, 0}, nullptr, false,
                                      [&](MonsterBase* m) {
                                          answered = true;
                                          unit = m;
                                      });
        const float scale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
        for (int i = 0; i < 60 && !answered; ++i) kit.Step();
        kit.Step(2);
        engine::Time::SetTimeScale(scale);
        return unit.Get();
    }

    // Whether the window draws the collider as a solid of the unit's own (a part it carries,
    // such as a helmet, a shield or a hostage, is a row of its own).
    static bool Drawn(engine::Collider* c, MonsterBase* unit) {
        const engine::GameObject* go = c->GetGameObject();
        if (!c->IsActiveAndEnabled() || c->IsTrigger() || !((DrawnLayers >> go->Layer()) & 1)) return false;
        if (const engine::Renderer* r = go->GetComponent<engine::Renderer>(); r && !r->Enabled()) return false;
        return GameEntity::GetGameEntityByCollider<Creature>(c, true) == unit;
    }
    // The bounds of what the window draws of the unit; false when nothing is drawn.
    static bool DrawnBounds(MonsterBase* unit, engine::Bounds& out) {
        bool any = false;
        for (engine::Collider* c : unit->GetGameObject()->GetComponentsInChildren<engine::Collider>()) {
            if (!Drawn(c, unit)) continue;
            if (!any) out = c->GetBounds();
            else out.Encapsulate(c->GetBounds());
            any = true;
        }
        return any;
    }

    // A hero's shot from 8 m in front of the unit at the point: what it hits first, and
    // whether the crosshair counts it a head shot.
    struct Shot {
        Creature* hit = nullptr;
        std::string collider;
        bool head = false;
    };
    // A shot at `at` from 8 units in front of the unit, or to its right (a
    // crawler's head lies in front of its body).
    static Shot ShootAt(MonsterBase* unit, const Vector3& at, bool fromTheRight = false) {
        const engine::Transform* t = unit->GetTransform();
        const Vector3 from = at + (fromTheRight ? t->Right() : t->Forward()) * 8.0f;
        const Vector3 dir = (at - from).Normalized();
        Shot shot;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(from, dir, &hit, 20, FpsBullet::EnemyMask, engine::QueryTriggers::Ignore)) {
            shot.hit = GameEntity::GetGameEntityByCollider<Creature>(hit.collider, true);
            shot.collider = hit.collider->GetGameObject()->Name();
        }
        bool creature = false;
        shot.head = GameUtility::CheckHitHead(from, dir, creature);
        return shot;
    }

    // The unit itself or one of the parts it carries (a helmet, a shield).
    static bool PartOf(Creature* hit, MonsterBase* unit) {
        for (auto* m = dynamic_cast<MonsterBase*>(hit); m; m = m->FatherMonster.Get())
            if (m == unit) return true;
        return false;
    }

    BundledResources resources;
};

}  // namespace

TEST_F(HitWhereDrawn, EveryRowsBodyAndHeadWhereTheyAreDrawn) {
    int checked = 0;
    std::vector<int32_t> notUnits, notDrawn;
    for (const MonsterDeploy* row : TableMgr::GetTable<MonsterDeploy>()) {
        SCOPED_TRACE("row " + std::to_string(row->id) + " " + row->name + " (" + row->model + ")");
        MonsterBase* unit = Spawn(row->id);
        if (!unit) {
            notUnits.push_back(row->id);
            continue;
        }
        engine::Bounds drawn;
        if (DrawnBounds(unit, drawn)) {
            // The body is the main shape where that is drawn (a head may stand above it).
            if (engine::Collider* main = unit->MainCollider(); main && Drawn(main, unit)) drawn = main->GetBounds();
            ++checked;
            const Shot body = ShootAt(unit, drawn.center, true);
            EXPECT_TRUE(PartOf(body.hit, unit))
                << "the drawn body's centre (" << drawn.center.x << ", " << drawn.center.y << ", " << drawn.center.z
                << ") is missed (first hit: '" << body.collider << "')";
            EXPECT_FALSE(body.head) << "a body shot counts as a head shot";
            CommonSlotBind* slots = unit->SlotBind();
            if (engine::Transform* head = slots ? slots->HeadColldier.Get() : nullptr) {
                const Shot shot = ShootAt(unit, head->Position());
                EXPECT_TRUE(PartOf(shot.hit, unit)) << "the head is missed (first hit: '" << shot.collider << "')";
                if (shot.hit == unit) EXPECT_TRUE(shot.head) << "a shot at the head is no head shot";
            }
        } else {
            notDrawn.push_back(row->id);
        }
        engine::Object::DestroyNow(unit->GetGameObject());
        kit.Step();
    }
    EXPECT_GT(checked, 30);
    // The frag grenade's row is a thrown entity, not a unit; what has no solid is never drawn.
    EXPECT_EQ(notUnits, std::vector<int32_t>{99999});
    for (int32_t id : notDrawn) std::printf("row %d draws no solid\n", id);
}
