// Bullet effects and sounds: the impact effect and its screen test, obstacle effects of
// the player's bullets, the hit-sound gate per shooter, a collider's own sounds, and the
// trail behaviour a row may name.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/weapons/bullets/BulletEffectAndSoundMgr.h"
#include "game/weapons/bullets/IRunnable.h"
#include "game/weapons/tests/BulletTestKit.h"

// A trail behaviour for the tests, counting its runs.
class TestTrail : public engine::Component, public IRunnable {
    ENGINE_COMPONENT(TestTrail, engine::Component)
public:
    void Run(BaseBullet* bullet, Effect* effect) override { ++runs; }
    int runs = 0;
};
ENGINE_REGISTER_COMPONENT(TestTrail) { r.Family(IRunnable::Family); }

namespace {

class BulletEffects : public CombatTest {
protected:
    BulletEffects() {
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 0}});
        shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 10}});
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 2, -5});
        camera = cam->AddComponent<engine::Camera>();
        CameraMain::SetNear(cam->GetTransform());
        kit.Step();
        Sound::Plays.clear();
    }
    ~BulletEffects() override { CameraMain::SetNear(nullptr); }

    // A world point at the viewport point (x, y), 10 units deep.
    engine::Vector3 AtViewport(float x, float y) {
        return camera->ScreenToWorldPoint(camera->ViewportToScreenPoint({x, y, 10}));
    }
    BaseBullet* WithBombEffect(Creature* master) {
        BulletDeploy* row = rows.Row(5);
        row->bombEffect = "effect/bomb/test";
        row->sound_plan_id = 1;  // hit table "normal": Flesh 10, Concrete 14
        row->hitObstacleEffectId = 1;
        return MakeBullet<BaseBullet>(row, master, false);
    }
    static Effect* Find(const std::string& name) {
        for (Effect* e : engine::GameObject::FindObjectsOfType<Effect>(true))
            if (e->GetGameObject()->Name() == name) return e;
        return nullptr;
    }
    size_t Made(const std::string& name) {
        return static_cast<size_t>(std::count(kit.effectsCreated.begin(), kit.effectsCreated.end(), name));
    }

    BulletRows rows;
    TestCreature* hero = nullptr;
    MonsterBase* shooter = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BulletEffects, ImpactEffectOnOrNearTheScreenOnly) {
    BaseBullet* bullet = WithBombEffect(shooter);
    struct Case {
        engine::Vector3 at;
        bool shown;
    };
    int actions = 0;
    for (Case c : {Case{engine::Vector3::Zero, false}, Case{AtViewport(0.5f, 0.5f), true},
                   Case{AtViewport(1.05f, 0.5f), true}, Case{AtViewport(1.15f, 0.5f), false}}) {
        const size_t before = Made("effect/bomb/test");
        const int actionsBefore = actions;
        bullet->EffectMgr()->PlayBombEffect(c.at, false, [&actions] { ++actions; });
        EXPECT_EQ(Made("effect/bomb/test") - before, c.shown ? 1u : 0u) << c.at.x;
        // The completion runs either way: after placing the effect, or at once.
        EXPECT_EQ(actions, actionsBefore + 1) << c.at.x;
    }
}

TEST_F(BulletEffects, ObstacleEffectsForThePlayersBulletsNearTheCamera) {
    engine::GameObject* snow = engine::GameObject::Create("Snow");
    snow->SetLayer(Layers::Obstacle);
    snow->GetTransform()->SetPosition({0, 1, 5});
    auto* box = snow->AddComponent<engine::BoxCollider>();
    ColliderUtility::SetEntityMaterial(box, EntityMaterial::Snow);
    kit.Step();
    const BulletHitInfo at = Touch(box, {0, 1, 4.5f});
    // An enemy's bullet shows nothing.
    WithBombEffect(shooter)->EffectMgr()->PlayHitObstacleEffect(&at);
    EXPECT_EQ(Made("effect/obstacle/default.prefab"), 0u);
    // The player's: Snow has no column of its own and takes Default; the effect faces out.
    std::vector<const void*> played;
    hp::ScopedPatch plays("Effect.Play", [&played](hp::Call& call) {
        played.push_back(call.self);
        call.Body();
    });
    WithBombEffect(hero)->EffectMgr()->PlayHitObstacleEffect(&at);
    EXPECT_EQ(Made("effect/obstacle/default.prefab"), 1u);
    Effect* effect = Find("effect/obstacle/default.prefab");
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->DestroyOnNotalive());
    EXPECT_EQ(played, std::vector<const void*>{effect}) << "played once";
    EXPECT_NEAR(effect->GetGameObject()->GetTransform()->Forward().z, 1, 1e-4f);
    // Farther than 20 units from the near anchor: nothing.
    snow->GetTransform()->SetPosition({0, 1, 30});
    WithBombEffect(hero)->EffectMgr()->PlayHitObstacleEffect(&at);
    EXPECT_EQ(Made("effect/obstacle/default.prefab"), 1u);
    engine::LogCapture log;
    WithBombEffect(hero)->EffectMgr()->PlayHitObstacleEffect(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "子弹击中伤害缺少hitInfo，无法播放特效"));
}

// One shooter makes at most one table hit sound per 0.05 s; a collider's own sounds skip
// the gate.
TEST_F(BulletEffects, HitSoundsAreGatedPerShooter) {
    BaseBullet* first = WithBombEffect(shooter);
    BaseBullet* second = WithBombEffect(shooter);
    const BulletHitInfo body = Touch(Body(hero), {0, 1, 0});
    first->EffectMgr()->PlayHitSound(hero, &body);
    kit.Step();  // 0.02 s later
    second->EffectMgr()->PlayHitSound(hero, &body);
    ASSERT_EQ(Sound::Plays.size(), 1u);
    EXPECT_EQ(Sound::Plays[0].soundId, 10);  // Flesh
    EXPECT_EQ(Sound::Plays[0].source, hero->SfxMgr()->MainAudioSource());
    kit.Step(2);
    second->EffectMgr()->PlayHitSound(hero, &body);
    EXPECT_EQ(Sound::Plays.size(), 2u);

    auto* own = Body(hero)->GetGameObject()->GetComponent<ColliderMaterial>();
    ASSERT_TRUE(own);
    own->SoundId = {77};
    first->EffectMgr()->PlayHitSound(hero, &body);
    first->EffectMgr()->PlayHitSound(hero, &body);
    ASSERT_EQ(Sound::Plays.size(), 4u);
    EXPECT_EQ(Sound::Plays[3].soundId, 77);
}

// The ballisticClass cell is downloadable: only trail behaviours are added to the trail.
// A trail no behaviour takes (no class, or one refused) goes back to its pool once its
// particles stop; one a behaviour runs is that behaviour's to hand back.
TEST_F(BulletEffects, OnlyTrailBehavioursAreAdded) {
    struct Case {
        const char* cls;
        bool added;
    };
    for (Case c :
         {Case{"TestTrail", true}, Case{"Bullet", false}, Case{"LineRendererBullet", false}, Case{"", false}}) {
        BulletDeploy* row = rows.Row(5);
        row->ballistic = std::string("effect/trail/") + c.cls;
        row->ballisticClass = c.cls;
        engine::LogCapture log;
        BaseBullet* bullet = MakeBullet<BaseBullet>(row, hero, false);
        const bool refused = !c.added && *c.cls;
        EXPECT_EQ(log.Contains(engine::LogType::Error, std::string("ballistic class : ") + c.cls), refused) << c.cls;
        bullet->Shoot({0, 1, 0}, {0, 1, 5}, 1);
        Effect* trail = Find(row->ballistic);
        ASSERT_TRUE(trail) << c.cls;
        auto* behaviour = trail->GetComponent<TestTrail>();
        EXPECT_EQ(behaviour != nullptr, c.added) << c.cls;
        if (behaviour) EXPECT_EQ(behaviour->runs, 1);
        EXPECT_EQ(trail->DestroyOnNotalive(), !c.added) << c.cls;
        EXPECT_EQ(trail->GetComponent<BaseBullet>(), nullptr) << c.cls;
    }
}

// The flight loop starts 0.2 s after the first frame of a launch, in a mission only, and
// stops at the explosion.
TEST(BulletFlySound, StartsAfterAFifthOfASecondAndStopsAtTheExplosion) {
    CombatTestKit kit(CombatTest::SeedOf("BulletFlySound"),
                      {{"battle/sound/bullet/bullet_sound", "id\tfly_sound\thit_table\r\n1\t55\tnormal\r\n"}});
    MonsterBase* shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 40}});
    Mission* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
    BulletRows rows;
    BulletDeploy* row = rows.Row(5);
    row->sound_plan_id = 1;
    auto* bullet = MakeBullet<Bullet>(row, shooter);
    engine::AudioSource* loop = bullet->EffectMgr()->AirLoopAudioSource();
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->maxDistance, 50);
    Sound::Plays.clear();
    bullet->Shoot({0, 1, 20}, {1, 0, 0}, 1);
    kit.Step();  // the first frame asks for the loop (its own time counts towards the delay)
    kit.StepSeconds(0.16f);
    EXPECT_TRUE(Sound::Plays.empty());
    kit.StepSeconds(0.04f);
    ASSERT_EQ(Sound::Plays.size(), 1u);
    EXPECT_EQ(Sound::Plays[0].soundId, 55);
    EXPECT_TRUE(Sound::Plays[0].loop);
    EXPECT_EQ(Sound::Plays[0].source, loop);
    engine::AudioModule::Current()->ClearCalls();
    bullet->DoBulletBomb(nullptr, nullptr, false);
    const auto& calls = engine::AudioModule::Current()->Calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const engine::AudioCall& c) { return c.op == "Stop"; }));
    engine::Object::DestroyNow(mission->GetGameObject());
}

}  // namespace
