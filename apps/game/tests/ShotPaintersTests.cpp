// Shots and hits as the window's 3D view lists them, over the combat kit's scene (ground
// at y 0, a low cover at z -3 with its face at z -2.75, a wall at z -10): the hero's
// hit-scan shots and pellets, an enemy's flying shot and an exploding enemy bullet, with
// the game's painters registered as the window registers them.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "apps/game/GamePainters.h"
#include "apps/game/ShotPainters.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/WorldList.h"
#include "engine/render/Camera.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/input/MobileOperator.h"
#include "game/missions/Mission.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/FpsBullet.h"
#include "game/weapons/bullets/FpsBulletShotGun.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/tests/BulletTestKit.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::desktop::WorldList;
using engine::desktop::WorldPuff;
using engine::desktop::WorldRibbon;

const Vector3 Muzzle{0, 1.2f, 0};
const Vector3 Ahead{0, 0, -1};

bool Near(const Vector3& a, const Vector3& b, float within = 0.05f) { return (a - b).Magnitude() <= within; }
// Far from the enemies' red: bright, with as much green as red.
bool StandsOutOnRed(const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.5f; }
bool Dusty(const Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.5f; }

class ShotsDrawn : public CombatTest {
protected:
    ShotsDrawn() {
        AimTarget::AimRadius(0);
        MobileOperator::TargetIsHead = false;
        GamePainters::Register();
        // Effects without particles: every puff in the list is then a painter's.
        EffectFactory::SetCreator([](const std::string& name, EffectFactory::CreatedNotify notify) {
            Effect* effect = engine::GameObject::Create(name)->AddComponent<Effect>();
            if (notify) notify(effect);
        });
        hero = kit.SpawnHero({.name = "Hero"});
        kit.Step();
    }
    ~ShotsDrawn() override {
        ShotPainters::Unregister();
        engine::desktop::WorldPainters::Clear();
    }
    // One frame, then the view the window would draw for it.
    void Frame() {
        kit.Step();
        list.Build();
    }
    BulletDeploy* Row(const std::string& propsClass, const std::string& param = "", float bombRange = 0) {
        BulletDeploy* row = rows.Row(100 + static_cast<int32_t>(rowsMade++), bombRange);
        row->propsClass = propsClass;
        row->param = param;
        row->velocity = 20;
        row->firingRange = 100;
        return row;
    }
    std::vector<WorldRibbon> RibbonsFrom(const Vector3& from) const {
        std::vector<WorldRibbon> out;
        for (const WorldRibbon& r : list.Ribbons())
            if (r.points.size() == 2 && Near(r.points.front(), from)) out.push_back(r);
        return out;
    }
    std::vector<WorldPuff> PuffsAt(const Vector3& at, float within = 0.05f) const {
        std::vector<WorldPuff> out;
        for (const WorldPuff& p : list.Puffs())
            if (Near(p.center, at, within)) out.push_back(p);
        return out;
    }
    // The colours the list gives the solids of a creature.
    std::vector<Color> SolidColours(Creature* c) const {
        std::vector<Color> out;
        for (const auto& s : list.Solids())
            for (const engine::Transform* t = s.object ? s.object->GetTransform() : nullptr; t; t = t->Parent())
                if (t->GetGameObject() == c->GetGameObject()) {
                    out.push_back(s.color);
                    break;
                }
        return out;
    }

    BulletRows rows;
    size_t rowsMade = 0;
    TestCreature* hero = nullptr;
    WorldList list;
};

// A shot at an enemy: a tracer from the muzzle to the point hit, a muzzle flash, a yellow
// puff where it hit (readable on the red enemy), and the enemy's whole body flashing towards white; all of it gone a
// moment later, and the enemy back in its team's colour.
TEST_F(ShotsDrawn, HeroShotAtAnEnemyShowsTracerFlashImpactAndHitFlash) {
    MonsterBase* enemy = kit.SpawnMonster({.name = "Target", .position = {0, 0, -6}, .hp = 100000});
    kit.Step();
    auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
    bullet->Shoot(Muzzle, Ahead, 1);
    ASSERT_EQ(bullet->HitList().size(), 1u);
    const Vector3 hit = bullet->HitList()[0].HitPoint;
    ASSERT_LT(hit.z, -5.0f);
    Frame();

    const std::vector<WorldRibbon> tracers = RibbonsFrom(Muzzle);
    ASSERT_EQ(tracers.size(), 1u);
    EXPECT_TRUE(Near(tracers[0].points.back(), hit));
    EXPECT_EQ(PuffsAt(Muzzle).size(), 1u) << "the muzzle flash";
    const std::vector<WorldPuff> impact = PuffsAt(hit);
    ASSERT_EQ(impact.size(), 1u);
    EXPECT_TRUE(StandsOutOnRed(impact[0].color));
    const Color team = GamePainters::TeamColor(TeamType::Monster);
    const std::vector<Color> flashed = SolidColours(enemy);
    ASSERT_FALSE(flashed.empty());
    for (const Color& c : flashed) EXPECT_GT(c.g, team.g + 0.3f) << "every part of the body flashes";
    for (const Color& c : SolidColours(hero))
        EXPECT_EQ(c, GamePainters::TeamColor(TeamType::Self)) << "the shooter does not";

    kit.StepSeconds(ShotPainters::ImpactSeconds + 0.05f);
    list.Build();
    EXPECT_TRUE(RibbonsFrom(Muzzle).empty());
    EXPECT_TRUE(PuffsAt(Muzzle).empty());
    EXPECT_TRUE(PuffsAt(hit).empty());
    for (const Color& c : SolidColours(enemy)) EXPECT_EQ(c, team);
}

// A muzzle beside the eye (the camera a hand's width from it): the tracer is drawn from where
// the shot is 1.5 m from the eye, where it neither fills the screen nor lies behind the near
// plane, with a small flash there; a muzzle farther out is drawn from the muzzle itself.
TEST_F(ShotsDrawn, AShotFromBesideTheEyeIsDrawnFromALittleWayOut) {
    MonsterBase* enemy = kit.SpawnMonster({.name = "Target", .position = {0, 0, -6}, .hp = 100000});
    ASSERT_NE(enemy, nullptr);
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    for (const float away : {0.1f, 3.0f}) {
        eye->GetTransform()->SetPosition(Muzzle + Vector3{away, 0, 0});
        kit.Step();
        auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
        bullet->Shoot(Muzzle, Ahead, 1);
        ASSERT_EQ(bullet->HitList().size(), 1u);
        Frame();
        const Vector3 start = away < 1 ? Muzzle + Ahead * std::sqrt(1.5f * 1.5f - away * away) : Muzzle;
        const std::vector<WorldRibbon> tracers = RibbonsFrom(start);
        ASSERT_EQ(tracers.size(), 1u) << away;
        const std::vector<WorldPuff> flash = PuffsAt(start);
        ASSERT_EQ(flash.size(), 1u) << away;
        EXPECT_EQ(flash[0].size, away < 1 ? 0.2f : 0.55f);
        kit.StepSeconds(ShotPainters::ImpactSeconds + 0.05f);
    }
}

// Shots that stop on the cover or the ground leave a dust puff there; a miss shows its
// tracer to the end of its reach and no puff.
TEST_F(ShotsDrawn, ShotsAtCoverAndGroundPuffDustAndAMissPuffsNothing) {
    struct Case {
        const char* what;
        Vector3 from, toward, hit;
        bool stops;
    };
    const Case cases[] = {
        {"cover", {0, 0.5f, 0}, Ahead, {0, 0.5f, -2.75f}, true},
        {"ground", Muzzle, Vector3(0, -1, -1).Normalized(), {0, 0, -1.2f}, true},
        {"sky", Muzzle, Vector3(0, 1, -1).Normalized(), Muzzle + Vector3(0, 1, -1).Normalized() * 100, false},
    };
    for (const Case& c : cases) {
        kit.StepSeconds(1);
        auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
        bullet->Shoot(c.from, c.toward, 1);
        Frame();
        const std::vector<WorldRibbon> tracers = RibbonsFrom(c.from);
        ASSERT_EQ(tracers.size(), 1u) << c.what;
        EXPECT_TRUE(Near(tracers[0].points.back(), c.hit, 0.1f)) << c.what;
        const std::vector<WorldPuff> impact = PuffsAt(c.hit, 0.1f);
        ASSERT_EQ(impact.size(), c.stops ? 1u : 0u) << c.what;
        if (c.stops) EXPECT_TRUE(Dusty(impact[0].color)) << c.what;
    }
}

// Every pellet of a shotgun shot is its own tracer from the muzzle to where it stopped.
TEST_F(ShotsDrawn, EveryShotgunPelletIsATracer) {
    auto* bullet = MakeBullet<FpsBulletShotGun>(
        Row("FpsBulletShotGun", R"({"BulletCount":6,"DamageFac":0.3,"TargetRandomRadius":1.5})"), hero, false);
    bullet->Shoot(Muzzle, Ahead, 1);
    Frame();
    const std::vector<WorldRibbon> tracers = RibbonsFrom(Muzzle);
    ASSERT_EQ(tracers.size(), 6u);
    // Every pellet stops on the wall (or the cover or ground before it) under its own puff;
    // two pellets may land a hand's width apart.
    for (const WorldRibbon& t : tracers) {
        EXPECT_GE(t.points.back().z, -9.8f);
        EXPECT_FALSE(PuffsAt(t.points.back()).empty());
    }
    EXPECT_EQ(list.Puffs().size(), 6u + 1u) << "six impacts and one muzzle flash";
}

// An enemy's shot flies; once it hits the hero the tracer shows its whole way from the
// muzzle; an exploding enemy bullet swells into a puff that grows and fades.
class EnemyShotsDrawn : public ShotsDrawn {
protected:
    EnemyShotsDrawn() {
        resources.StartDatabase();
        mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 8}, .attack = 1});
        kit.Step();
    }
    void Fire(int32_t id, const Vector3& from, const Vector3& dir) {
        BulletFactory::CreateBullet(id, shooter, [this, from, dir](BaseBullet* b) {
            ASSERT_TRUE(engine::IsAlive(b));
            b->SetTeamType(shooter->TeamType);
            b->Shoot(from, dir, 1.0f);
        });
    }
    BundledResources resources;
    Mission* mission = nullptr;
    MonsterBase* shooter = nullptr;
};

TEST_F(EnemyShotsDrawn, AnEnemyShotIsTracedToTheHeroAndABlastSwells) {
    ASSERT_TRUE(resources.ok) << resources.error;
    const Vector3 muzzle{0, 1.3f, 7.5f};
    Fire(5, muzzle, {0, 0, -1});
    std::vector<WorldRibbon> tracers;
    for (int i = 0; i < 120 && tracers.empty(); ++i) {
        Frame();
        tracers = RibbonsFrom(muzzle);
    }
    ASSERT_EQ(tracers.size(), 1u);
    const Vector3 end = tracers[0].points.back();
    EXPECT_GT(end.z, -1.0f) << "it stopped on the hero";
    EXPECT_LT(end.z, 1.0f);
    EXPECT_EQ(PuffsAt(end).size(), 1u);
    EXPECT_FALSE(SolidColours(hero).empty());
    for (const Color& c : SolidColours(hero)) EXPECT_NE(c, GamePainters::TeamColor(TeamType::Self));

    // The exploding row bursts at the wall.
    kit.StepSeconds(1);
    Fire(6, {5, 1.3f, 7.5f}, {0, 0, -1});
    const WorldPuff* blast = nullptr;
    std::vector<WorldPuff> seen;
    for (int i = 0; i < 300; ++i) {
        Frame();
        for (const WorldPuff& p : list.Puffs())
            if (p.size > 2.0f) seen.push_back(p);
        if (!seen.empty()) break;
    }
    ASSERT_EQ(seen.size(), 1u) << "one blast";
    blast = &seen[0];
    const WorldPuff first = *blast;
    Frame();
    Frame();
    std::vector<WorldPuff> later;
    for (const WorldPuff& p : list.Puffs())
        if (Near(p.center, first.center) && p.size > 2.0f) later.push_back(p);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_GT(later[0].size, first.size) << "it swells";
    EXPECT_LT(later[0].color.a, first.color.a) << "and fades";
    kit.StepSeconds(ShotPainters::BlastSeconds);
    list.Build();
    for (const WorldPuff& p : list.Puffs()) EXPECT_FALSE(Near(p.center, first.center)) << "gone";
}

}  // namespace
