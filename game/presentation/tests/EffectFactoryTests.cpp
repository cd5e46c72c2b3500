// The effect factory's pools over a small packed content tree: when callbacks run,
// the caps and the release of old holders, delayed returns, and the instance's finish check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/tests/PackedContent.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/presentation/EffectFactory.h"

// Returns the effect bound under it when its own object goes, as an owner's destroy step does.
class ReturnsEffectOnDestroy : public engine::Component {
    ENGINE_COMPONENT(ReturnsEffectOnDestroy, engine::Component)
public:
    engine::Ref<Effect> effect;
    void OnDestroyed() override { EffectFactory::DestroyEffect(effect.Get(), 0); }
};
ENGINE_REGISTER_COMPONENT(ReturnsEffectOnDestroy) {}

namespace {

using Holder = EffectFactory::Holder;

class EffectFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::ResetForTesting();
        const std::string base = engine::testing::TempDir().string();
        const std::string content = base + "/content";
        Write(content, "effect/Spark.prefab", R"({"format":"tmpl/1","root":{"id":1,"name":"Spark",
            "components":[{"id":2,"type":"ParticleSystem","f":{"loop":false,"duration":0.5,"startLifetime":0.5,
            "playOnAwake":false}}]}})");
        Write(content, "effect/Bare.prefab", R"({"format":"tmpl/1","root":{"id":1,"name":"Bare"}})");
        Write(content, "tables/battle/sound/effect/effect.tab",
              "\xEF\xBB\xBF"
              "effectName\tsoundId\tshakeScreenTime\tshakeRadius\r\nSpark\t7\t0.5\t0.2\r\n");
        ASSERT_TRUE(PackAndUse(content, base));
        ASSERT_TRUE(AssetBundles::AssetBundleManager::Initialize());
        ResourcesDatabase::InitInstance();
        TableDatabase::UnLoadAll();
        TableMgr::InitTableUrl();
        EffectFactory::Init();
        engine.Step();
    }
    void TearDown() override {
        EffectFactory::ClearAll();
        TableSource::ResetReader();
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
        engine::Assets::ResetForTesting();
    }
    static void Write(const std::string& root, const std::string& path, std::string_view text) {
        ASSERT_TRUE(engine::File::WriteAllText(root + "/" + path, text));
    }
    // Asks for path and steps until the callback ran; the instance (null when none came).
    Effect* Create(const std::string& path, int frames = 10) {
        engine::Ref<Effect> got;
        bool called = false;
        EffectFactory::CreateEffect(path, [&](Effect* e) {
            called = true;
            got = e;
        });
        for (int i = 0; i < frames && !called; ++i) engine.Step();
        return got.Get();
    }
    // A holder entered directly, with a time of last return.
    static std::shared_ptr<Holder> AddHolder(const std::string& path, float backTime) {
        auto holder = std::make_shared<Holder>();
        holder->EffectName = path;
        holder->BackToPoolTime = backTime;
        EffectFactory::CachePool[path] = holder;
        return holder;
    }

    engine::Engine engine;
};

TEST_F(EffectFactoryTest, CallbacksInsideTheCallOrInALaterFrame) {
    // An empty path answers null at once.
    bool called = false;
    EffectFactory::CreateEffect("", [&](Effect* e) {
        called = true;
        EXPECT_EQ(e, nullptr);
    });
    EXPECT_TRUE(called);

    // The first request loads: a later frame.
    called = false;
    engine::Ref<Effect> first;
    EffectFactory::CreateEffect("effect/Spark.prefab", [&](Effect* e) {
        called = true;
        first = e;
    });
    EXPECT_FALSE(called);
    for (int i = 0; i < 10 && !called; ++i) engine.Step();
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first.Get()->CacheName, "effect/Spark.prefab");
    EXPECT_EQ(first.Get()->GetGameObject()->Name(), "Spark");
    Effect* second = Create("effect/Spark.prefab");
    ASSERT_NE(second, nullptr);

    // Both parked; the next request gets the oldest, inside the call, active again.
    EffectFactory::DestroyEffect(first.Get(), 0);
    EffectFactory::DestroyEffect(second, 0);
    EXPECT_TRUE(first.Get()->InCache);
    EXPECT_FALSE(first.Get()->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Spark.prefab"), 2);
    Effect* handed = nullptr;
    EffectFactory::CreateEffect("effect/Spark.prefab", [&](Effect* e) { handed = e; });
    EXPECT_EQ(handed, first.Get());
    EXPECT_FALSE(handed->InCache);
    EXPECT_TRUE(handed->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(handed->GetTransform()->Parent(), GameScene::Root());

    // A path whose load failed keeps a holder without template: null inside the call.
    engine::LogCapture log;
    EXPECT_EQ(Create("effect/Missing.prefab"), nullptr);
    ASSERT_EQ(EffectFactory::CachePool.count("effect/Missing.prefab"), 1u);
    called = false;
    EffectFactory::CreateEffect("effect/Missing.prefab", [&](Effect* e) {
        called = true;
        EXPECT_EQ(e, nullptr);
    });
    EXPECT_TRUE(called);
}

TEST_F(EffectFactoryTest, TwentyParkedPerPathAndClearAll) {
    std::vector<engine::Ref<Effect>> made;
    for (int i = 0; i < 21; ++i) made.emplace_back(Create("effect/Bare.prefab"));
    for (const engine::Ref<Effect>& e : made) EffectFactory::DestroyEffect(e.Get(), 0);
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Bare.prefab"), EffectFactory::OneCacheMax);
    EXPECT_EQ(made.back().Get(), nullptr);  // the 21st is destroyed

    // Returning a parked one again changes nothing.
    EffectFactory::DestroyEffect(made.front().Get(), 0);
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Bare.prefab"), EffectFactory::OneCacheMax);

    // After ClearAll an instance still in use is destroyed when it comes back.
    Effect* inUse = nullptr;
    EffectFactory::CreateEffect("effect/Bare.prefab", [&](Effect* e) { inUse = e; });
    engine::Ref<Effect> kept = inUse;
    EffectFactory::ClearAll();
    EXPECT_TRUE(EffectFactory::CachePool.empty());
    EXPECT_EQ(made[1].Get(), nullptr);
    EffectFactory::DestroyEffect(kept.Get(), 0);
    EXPECT_EQ(kept.Get(), nullptr);
}

TEST_F(EffectFactoryTest, AnInstanceReturnedAsItsParentGoesIsNotParkedAndTheNextRequestGetsALiveOne) {
    engine::Ref<Effect> effect = Create("effect/Bare.prefab");
    ASSERT_NE(effect.Get(), nullptr);
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    owner->AddComponent<ReturnsEffectOnDestroy>()->effect = effect;
    effect->GetTransform()->SetParent(owner->GetTransform(), false);
    engine.Step();
    engine::Object::DestroyNow(owner);
    EXPECT_EQ(effect.Get(), nullptr);
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Bare.prefab"), 0);

    std::vector<std::string> errors;
    const int observer = engine::Log::AddObserver([&](const engine::LogMessage& m) {
        if (m.type == engine::LogType::Error) errors.emplace_back(m.text);
    });
    Effect* next = Create("effect/Bare.prefab");
    engine::Log::RemoveObserver(observer);
    EXPECT_TRUE(engine::IsAlive(next));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EffectFactoryTest, ReleaseTakesTheLeastRecentlyReturnedHolders) {
    struct Case {
        int holders;
        int removeCount;
        size_t left;
    };
    for (const Case& c : {Case{3, 5, 0}, Case{3, 0, 3}, Case{3, -1, 3}, Case{7, 5, 2}}) {
        EffectFactory::ClearAll();
        for (int i = 0; i < c.holders; ++i) AddHolder("p" + std::to_string(i), static_cast<float>(c.holders - i));
        EffectFactory::ReleasePool(c.removeCount);
        EXPECT_EQ(EffectFactory::CachePool.size(), c.left) << c.holders << " " << c.removeCount;
    }
    // Of seven, the two returned into most recently stay.
    EXPECT_EQ(EffectFactory::CachePool.count("p0"), 1u);
    EXPECT_EQ(EffectFactory::CachePool.count("p1"), 1u);
}

TEST_F(EffectFactoryTest, AReturnAbove50PathsReleasesFiveFirstNeverReturnedFirst) {
    Effect* effect = Create("effect/Bare.prefab");
    ASSERT_NE(effect, nullptr);
    EffectFactory::DestroyEffect(Create("effect/Bare.prefab"), 0);  // its holder has a return time
    for (int i = 0; i < 46; ++i) AddHolder("old" + std::to_string(i), 100.0f + static_cast<float>(i));
    for (int i = 0; i < 4; ++i) AddHolder("never" + std::to_string(i), 0);
    ASSERT_EQ(EffectFactory::CachePool.size(), 51u);
    EffectFactory::DestroyEffect(effect, 0);
    EXPECT_EQ(EffectFactory::CachePool.size(), 46u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(EffectFactory::CachePool.count("never" + std::to_string(i)), 0u);
    // The fifth released is the Bare holder (returned into at start-up, before "old0").
    EXPECT_EQ(EffectFactory::CachePool.count("effect/Bare.prefab"), 0u);
    EXPECT_EQ(EffectFactory::CachePool.count("old0"), 1u);
}

TEST_F(EffectFactoryTest, AReturnThatReleasesItsOwnHolderDestroysTheInstance) {
    engine::Ref<Effect> effect = Create("effect/Bare.prefab");
    ASSERT_NE(effect.Get(), nullptr);
    for (int i = 0; i < 50; ++i) AddHolder("recent" + std::to_string(i), 1000.0f + static_cast<float>(i));
    // Never returned into, the instance's own holder is among the five released.
    EffectFactory::DestroyEffect(effect.Get(), 0);
    EXPECT_EQ(EffectFactory::CachePool.count("effect/Bare.prefab"), 0u);
    EXPECT_EQ(effect.Get(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Bare"), nullptr);
}

TEST_F(EffectFactoryTest, DelayedReturnsFollowGameTimeAndTheirHandOut) {
    engine::Ref<Effect> effect = Create("effect/Bare.prefab");
    ASSERT_NE(effect.Get(), nullptr);
    EffectFactory::DestroyEffect(effect.Get(), 0.5f);
    engine::Time::SetTimeScale(0);
    engine.Step(60);
    EXPECT_FALSE(effect.Get()->InCache);
    engine::Time::SetTimeScale(1);
    engine.Step(60);
    EXPECT_TRUE(effect.Get()->InCache);

    // Parked and handed to another caller meanwhile: the earlier delay leaves it alone.
    Effect* again = nullptr;
    EffectFactory::CreateEffect("effect/Bare.prefab", [&](Effect* e) { again = e; });
    ASSERT_EQ(again, effect.Get());
    EffectFactory::DestroyEffect(again, 0.5f);
    EffectFactory::DestroyEffect(again, 0);
    EffectFactory::CreateEffect("effect/Bare.prefab", [&](Effect* e) { again = e; });
    ASSERT_EQ(again, effect.Get());
    engine.Step(60);
    EXPECT_FALSE(effect.Get()->InCache);
    EXPECT_TRUE(effect.Get()->GetGameObject()->ActiveInHierarchy());
}

TEST_F(EffectFactoryTest, FinishCheckOncePerSecondThenBackToThePool) {
    // Without particle systems an auto-returning instance goes back at its first check.
    engine::Ref<Effect> bare = Create("effect/Bare.prefab");
    ASSERT_NE(bare.Get(), nullptr);
    bare.Get()->AutoDestory(true);
    bare.Get()->Play(nullptr, true);
    engine.Step(31);
    EXPECT_TRUE(bare.Get()->InCache);
    EXPECT_FALSE(bare.Get()->DestroyOnNotalive());

    // With particles: the callback once they stopped, then the return.
    engine::Ref<Effect> spark = Create("effect/Spark.prefab");
    ASSERT_NE(spark.Get(), nullptr);
    spark.Get()->AutoDestory(true);
    int finished = 0;
    spark.Get()->Play([&](Effect* e) { finished += e == spark.Get(); }, true);
    ASSERT_EQ(spark.Get()->ParticleSystemList().size(), 1u);
    EXPECT_TRUE(spark.Get()->IsAlive());
    engine.Step(10);
    EXPECT_EQ(finished, 0);
    engine.Step(120);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(spark.Get()->InCache);
    EXPECT_FALSE(spark.Get()->HasFinishedNotify());
}

TEST_F(EffectFactoryTest, SoundRowByTheInstanceName) {
    engine::Ref<Effect> spark = Create("effect/Spark.prefab");
    ASSERT_NE(spark.Get(), nullptr);
    spark.Get()->GetTransform()->SetLocalScale({2, 2, 2});
    spark.Get()->Play(nullptr, true);
    ASSERT_NE(spark.Get()->SoundDeploy(), nullptr);
    EXPECT_EQ(spark.Get()->SoundDeploy()->soundId, std::vector<int32_t>{7});
    engine::AudioSource* source = spark.Get()->AudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->maxDistance, 50.0f);
    EXPECT_EQ(spark.Get()->AudioSource(), source);
    // Parking restores the scale the instance was made with.
    EffectFactory::DestroyEffect(spark.Get(), 0);
    EXPECT_EQ(spark.Get()->GetTransform()->LocalScale(), engine::Vector3::One);

    engine::Ref<Effect> bare = Create("effect/Bare.prefab");
    bare.Get()->Play(nullptr, true);
    EXPECT_EQ(bare.Get()->SoundDeploy(), nullptr);
}

}  // namespace

TEST_F(EffectFactoryTest, WarmParksInstancesOfANewPathThatRequestsGetWithinTheCall) {
    EffectFactory::Warm("effect/Spark.prefab", 2);
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Spark.prefab"), 2);
    bool called = false;
    engine::Ref<Effect> got;
    EffectFactory::CreateEffect("effect/Spark.prefab", [&](Effect* e) {
        called = true;
        got = e;
    });
    ASSERT_TRUE(called);  // no load, no queued instantiation
    ASSERT_TRUE(got.Get());
    EXPECT_FALSE(got.Get()->InCache);
    EXPECT_EQ(got.Get()->CacheName, "effect/Spark.prefab");
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Spark.prefab"), 1);
    // A holder in use is left alone; a new one keeps to the cap.
    EffectFactory::Warm("effect/Spark.prefab", 5);
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Spark.prefab"), 1);
    EffectFactory::Warm("effect/Bare.prefab", 1000);
    EXPECT_EQ(EffectFactory::ParkedCount("effect/Bare.prefab"), EffectFactory::OneCacheMax);
}

TEST_F(EffectFactoryTest, WarmSkipsEmptyAndMissingPaths) {
    EffectFactory::Warm("", 3);
    {
        engine::LogCapture log;  // the loader reports the missing template
        EffectFactory::Warm("effect/Missing.prefab", 3);
    }
    EXPECT_TRUE(EffectFactory::CachePool.empty());
    // The path stays loadable by a request, which answers null as ever.
    EXPECT_EQ(Create("effect/Missing.prefab"), nullptr);
}
