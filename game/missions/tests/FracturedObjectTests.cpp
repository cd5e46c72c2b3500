// Fracturing objects on a small crate (three chunks, the last unbreakable): shield and hit
// points, hits ignored while broken or invincible, the break looks and the break material,
// the red flash and the invincible tint, death (chunks one per frame, the push centre, the
// death effect by name, nested objects), sinking debris, debris hitting stacked objects,
// the reset and missing table rows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneObjectBase.h"
#include "game/presentation/EffectFactory.h"
#include "game/storage/XGameSetting.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Start colour of the crate's whole mesh. The flash and tint tests compare against it, and its red
// of 0.5 leaves room to see a fade back from 1.
const engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

// Builds the three break tables as tab-separated text with CRLF line ends, keyed by table path.
// Force rows are looked up by the number of the force type: 1 serves bullets, 2 explosions and 4
// crashes. Leaving out row 4 gives the case of a force type without a row. The empty paths of
// Glass and Barrel are deliberate: a row that exists but names no effect must behave differently
// from a crash or a fallback.
std::map<std::string, std::string> Tables(bool withCrash = true) {
    std::string force = "id\tForce\tRadius\tCharacterOffset\tUpModify\r\n1\t300\t3\t0.5\t0.3\r\n2\t600\t5\t0\t0.5\r\n";
    if (withCrash) force += "4\t200\t2\t0\t0\r\n";
    return {
        {"battle/physics_break/physics_break_force", force},
        {"battle/physics_break/physics_break_effect", "id\tpath\r\nWood\teffect/break/wood.prefab\r\nGlass\t\r\n"},
        {"battle/physics_break/physics_break_die",
         "id\tpath\r\nCRATE\teffect/break/crate_die.prefab\r\ncrate_big\teffect/break/never.prefab\r\n"
         "Barrel\t\r\n"},
    };
}

// Fixture for the fracturing tests. The tables go into the kit while it is constructed, so a test
// that needs other tables has to choose them through the constructor. The fixture then fills
// global state that the objects read: the default materials, the quality level and the effect
// creator. Effects are only recorded by name in `effects`, so tests compare that list instead of
// looking for objects in the scene. Time moves only through the kit's step calls, which lets a
// test look at the state between two frames.
class FracturedTest : public ::testing::Test {
protected:
    explicit FracturedTest(bool withCrash = true) : kit(7, Tables(withCrash)) {
        // Static state of scene objects outlives a single test, so it is cleared before the test
        // and again after it. Otherwise objects registered by one test could show up in the next.
        SceneObjectBase::ClearStatic();
        materials = GameObject::Create("Materials")->AddComponent<DefaultMaterials>();
        wallBreak = std::make_shared<engine::Material>(engine::Shader::Find("Test/WallBreak"));
        wallBreak->SetMaterialName("WallBreak");
        // The fixture keeps its own pointer to this material, so a test can tell the shared
        // template from the instance installed on a renderer.
        materials->WallBreak = wallBreak;
        GameWorld::Materials = materials;
        // Mid is the lowest quality at which the tests expect hit effects. The setting is global,
        // so a test that lowers it has to put it back before it checks anything else that depends
        // on effects.
        XGameSetting::SetQuality(XGameSetting::EQuality::Mid);
        // The creator notes the name and answers at once with a null effect, so code under test
        // has to cope with an effect that was not made. The lambda holds `this`, which is why the
        // destructor has to remove it.
        EffectFactory::SetCreator([this](const std::string& name, EffectFactory::CreatedNotify notify) {
            effects.push_back(name);
            notify(nullptr);
        });
    }
    // The body runs before the members are destroyed, so the kit still exists while the globals
    // are reset. Leaving the creator or the materials set would keep pointers to things that end
    // with this fixture.
    ~FracturedTest() override {
        EffectFactory::SetCreator(nullptr);
        GameWorld::Materials = nullptr;
        SceneObjectBase::ClearStatic();
    }

    // A crate at `at` with a whole mesh, three chunks (the last unbreakable) and hp points.
    FracturedObject* Crate(const std::string& name, const Vector3& at, int64_t hp, GameObject* parent = nullptr) {
        GameObject* root = GameObject::Create(name);
        root->SetActive(false);  // fields first, as a loaded scene has them before creation
        if (parent) root->GetTransform()->SetParent(parent->GetTransform(), false);
        // Set after parenting and in world space, so `at` is a world position for a nested crate
        // too.
        root->GetTransform()->SetPosition(at);
        auto* obj = root->AddComponent<FracturedObject>();
        obj->MaxHp = hp;
        obj->ChunkType = EFrancturedChunkType::Wood;
        GameObject* mesh = GameObject::Create("SingleMesh");
        mesh->GetTransform()->SetParent(root->GetTransform(), false);
        auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Test/Diffuse"));
        material->SetColor("_Color", Grey);
        renderer->SetSharedMaterial(material);
        // Has to be assigned before activation: an object created without its whole mesh logs an
        // error and skips the break looks.
        obj->SingleMeshObject = mesh;
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = GameObject::Create("Chunk" + std::to_string(i));
            piece->GetTransform()->SetParent(root->GetTransform(), false);
            // The chunks sit at x = -0.3, 0 and 0.3 relative to the root. The push test relies on
            // chunk 0 lying left of the centre, and the reset test expects these same local
            // positions back.
            piece->GetTransform()->SetLocalPosition({0.3f * static_cast<float>(i - 1), 0, 0});
            piece->AddComponent<engine::BoxCollider>();
            // While the crate is whole only the single mesh is drawn. Chunk renderers start
            // disabled so that a test can see the break turn them on.
            piece->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
            auto* chunk = piece->AddComponent<FracturedChunk>();
            // Chunks 0 and 1 can break off and fly, chunk 2 stays in place. Tests address them by
            // these indices.
            chunk->CanBeBreak = i < 2;
            // Called once the chunk has its place, collider and renderer, and with the crate as
            // its source, through which a touched chunk leads back to its object.
            chunk->OnCreateFromFracturedObject(obj, 0);
            obj->ListFracturedChunks.push_back(chunk);
        }
        // Creation runs here, with the fields in place. It fills CurrHp from MaxHp, which is why a
        // crate made with 1000 points starts at 1000 without the helper setting CurrHp.
        root->SetActive(true);
        return obj;
    }
    static FracturedChunk* ChunkOf(FracturedObject* o, int i) { return o->ListFracturedChunks[i].Get(); }
    static engine::Renderer* MeshOf(FracturedObject* o) { return o->SingleMeshRenderer(); }
    static engine::Color ColorOf(FracturedObject* o) { return MeshOf(o)->GetMaterial()->GetColor("_Color"); }
    // Counts released chunks. The unbreakable one counts as well once its turn has come, although
    // it gets no rigidbody, so a fully broken crate gives 3 and not 2.
    static int Detached(FracturedObject* o) {
        int n = 0;
        for (auto& c : o->ListFracturedChunks) n += c.Get()->IsDetachedChunk ? 1 : 0;
        return n;
    }

    CombatTestKit kit;
    DefaultMaterials* materials = nullptr;
    std::shared_ptr<engine::Material> wallBreak;
    std::vector<std::string> effects;
};

// A shield counts hits rather than damage: one point swallows all 500, with nothing passed on to
// the hit points. The second hit finds the shield at 0 and takes 1000 down to 500. Both hits play
// the wood effect and both are recorded in Hits, so an absorbed hit still looks and counts like a
// hit.
TEST_F(FracturedTest, TheShieldTakesWholeHitsFirstThenTheHitPointsFall) {
    FracturedObject* o = Crate("Crate", {}, 1000);
    EXPECT_EQ(o->CurrHp, 1000);
    EXPECT_EQ(o->ObjectType, EObjectType::PhysicsBreak);
    o->SetMaxShield(1);
    o->SetCurrShield(1);
    o->OnHit(ChunkOf(o, 0), {}, 500, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(o->CurrShield(), 0);
    EXPECT_EQ(o->CurrHp, 1000) << "a 1-point shield absorbs the whole hit";
    o->OnHit(ChunkOf(o, 0), {}, 500, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(o->CurrHp, 500);
    EXPECT_FLOAT_EQ(o->HpPercent(), 0.5f);
    EXPECT_EQ(o->ShieldPercent(), 0) << "no maximum shield";
    EXPECT_EQ(effects, (std::vector<std::string>{"effect/break/wood.prefab", "effect/break/wood.prefab"}));
    EXPECT_EQ(o->Hits.size(), 2u);
}

// Four ways to get no effect, one hit each: the ban flag in the last argument, low quality, a type
// whose row has no path, and a type without a row. Quality goes back to Mid before the last two,
// or they would pass for the wrong reason. Each hit costs 1 point, so the total of 4 shows that a
// missing effect does not cancel the damage.
TEST_F(FracturedTest, HitEffectsNeedTheMidQualityARowWithAPathAndNoBan) {
    FracturedObject* o = Crate("Crate", {}, 100000);
    o->OnHit(nullptr, {}, 1, nullptr, EBreakForceType::Bullet, true);
    XGameSetting::SetQuality(XGameSetting::EQuality::Low);
    o->OnHit(nullptr, {}, 1, nullptr, EBreakForceType::Bullet, false);
    XGameSetting::SetQuality(XGameSetting::EQuality::Mid);
    o->ChunkType = EFrancturedChunkType::Glass;  // a row without a path
    o->OnHit(nullptr, {}, 1, nullptr, EBreakForceType::Bullet, false);
    o->ChunkType = EFrancturedChunkType::Metal;  // no row at all
    o->OnHit(nullptr, {}, 1, nullptr, EBreakForceType::Bullet, false);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(o->CurrHp, 100000 - 4) << "the hits still count";
}

// Walks one crate down through both limits. The damage adds up over the cases: 700, 699, 300 and
// 299 points are left of 1000. Both limits are strict, so exactly 0.7 still looks whole and
// exactly 0.3 still looks lightly damaged. The two masks exclude each other: the small looks set
// the first, the large looks clear it and set the second.
TEST_F(FracturedTest, BreakLooksChangeAtSeventyAndThirtyPercentAndInstallTheBreakMaterialOnce) {
    FracturedObject* o = Crate("Crate", {}, 1000);
    std::shared_ptr<engine::Texture> texture;  // none: the main texture is carried over as it is
    struct Case {
        int hurt;
        EBreakEffectState looks;
        float mask01, mask02;
    };
    const Case cases[] = {
        {300, EBreakEffectState::None, 0, 0},   // exactly 0.7
        {1, EBreakEffectState::Small, 1, 0},    // 0.699
        {399, EBreakEffectState::Small, 1, 0},  // exactly 0.3
        {1, EBreakEffectState::Large, 0, 1},    // 0.299
    };
    std::shared_ptr<engine::Material> installed;
    for (const Case& c : cases) {
        o->OnHit(nullptr, {}, c.hurt, nullptr, EBreakForceType::Bullet, false);
        EXPECT_EQ(o->BreakEffectState(), c.looks) << o->CurrHp;
        // At 700 points nothing may be installed yet, so the renderer still has its own shader.
        // Skipping the rest keeps `installed` empty until the first real change.
        if (c.looks == EBreakEffectState::None) {
            EXPECT_EQ(MeshOf(o)->GetMaterial()->GetShader()->ShaderName(), "Test/Diffuse")
                << "no change, no break material";
            continue;
        }
        std::shared_ptr<engine::Material> m = MeshOf(o)->GetMaterial();
        EXPECT_EQ(m->GetShader()->ShaderName(), "Test/WallBreak");
        // Writing masks into the shared template would change the looks of other objects using it,
        // so the crate has to work on an instance of its own.
        EXPECT_NE(m.get(), wallBreak.get()) << "an instance, not the shared material";
        if (installed) EXPECT_EQ(m.get(), installed.get()) << "installed once";
        installed = m;
        EXPECT_EQ(m->GetFloat("_mask01"), c.mask01);
        EXPECT_EQ(m->GetFloat("_mask02"), c.mask02);
    }
    // The masks are written only when the looks change.
    installed->SetFloat("_mask02", 0.25f);
    // Takes the crate from 299 to 298 points, which stays in the large looks. The hand-written
    // 0.25 would become 1 again if the masks were written on every hit.
    o->OnHit(nullptr, {}, 1, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(installed->GetFloat("_mask02"), 0.25f);
}

// Both colour effects drive the same `_Color` property. The flash is red at once and then fades:
// after one step red lies between 1 and 0.5, and after two seconds the default is back. The tint
// also gets time to build up, but ends without a fade.
TEST_F(FracturedTest, AHitFlashesRedAndFadesBackWhileInvincibilityTintsAndIgnoresHits) {
    FracturedObject* o = Crate("Crate", {}, 1000);
    ASSERT_TRUE(o->CanHitRed());
    o->OnHit(nullptr, {}, 1, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(ColorOf(o), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(o->InRed());
    kit.Step(1);
    const engine::Color mid = ColorOf(o);
    EXPECT_LT(mid.r, 1.0f);
    EXPECT_GT(mid.r, Grey.r);
    kit.StepSeconds(2);
    EXPECT_FALSE(o->InRed());
    EXPECT_EQ(ColorOf(o), Grey);

    o->SetInvincible(true);
    o->OnHit(nullptr, {}, 500, nullptr, EBreakForceType::Bullet, false);
    // 999 and not 1000, because the hit that caused the flash took one point. The 500 of the
    // second hit must leave no trace, neither in the points nor as a flash.
    EXPECT_EQ(o->CurrHp, 999) << "invincible: ignored";
    EXPECT_FALSE(o->InRed());
    kit.StepSeconds(2);
    EXPECT_EQ(ColorOf(o), FracturedObject::InvincibleColor);
    o->SetInvincible(false);
    EXPECT_EQ(ColorOf(o), Grey) << "the default colour at once";
}

// Builds an object by hand with a shader that has no colour property. The ordinary crate is the
// control: it shows that CanHitRed depends on the material and not on the fixture.
TEST_F(FracturedTest, AMaterialWithoutColourNeverFlashes) {
    FracturedObject* o = Crate("Crate", {}, 1000);
    GameObject* root = GameObject::Create("Plain");
    root->SetActive(false);
    auto* plain = root->AddComponent<FracturedObject>();
    plain->MaxHp = 100;
    GameObject* mesh = GameObject::Create("Mesh");
    mesh->GetTransform()->SetParent(root->GetTransform(), false);
    mesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Test/NoColour")));
    plain->SingleMeshObject = mesh;
    root->SetActive(true);
    EXPECT_TRUE(o->CanHitRed());
    EXPECT_FALSE(plain->CanHitRed());
    plain->OnHit(nullptr, {}, 1, nullptr, EBreakForceType::Bullet, false);
    EXPECT_FALSE(plain->InRed());
    // Checks the stored properties directly, since reading a colour alone might not tell a missing
    // value from a default one. The hit must not add `_Color` to a material that has none.
    EXPECT_FALSE(mesh->GetComponent<engine::MeshRenderer>()->GetMaterial()->Properties().count("_Color"));
}

// Follows one death frame by frame. The hit releases chunk 0 within the call, the next step chunk
// 1 and the one after it chunk 2. The order is that of the list, not of the hit: chunk 1 was
// struck, yet chunk 0 goes first. OnDie fires during the hit and only once, while the removal of
// other components waits for the end of the frame.
TEST_F(FracturedTest, DeathReleasesBreakableChunksOnePerFrameAndIgnoresLaterHits) {
    FracturedObject* o = Crate("Crate", {}, 100);
    // Held through a Ref because the death destroys this collider. The Ref then reads null, where
    // a raw pointer would dangle.
    engine::Ref<engine::BoxCollider> extra = o->GetGameObject()->AddComponent<engine::BoxCollider>();
    int died = 0;
    o->OnDie.Add([&] { ++died; });
    GameObject* attacker = GameObject::Create("Attacker");
    attacker->GetTransform()->SetPosition({0, 0, -10});

    o->OnHit(ChunkOf(o, 1), {0, 0.5f, 0}, 150, attacker->GetTransform(), EBreakForceType::Bullet, false);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(o->HasDetachedChunks());
    EXPECT_FALSE(o->SingleMeshObject.Get()->ActiveSelf());
    EXPECT_EQ(ChunkOf(o, 1)->Attacker(), attacker->GetTransform()) << "the attacker goes to the hit chunk only";
    EXPECT_EQ(ChunkOf(o, 0)->Attacker(), nullptr);
    EXPECT_EQ(Detached(o), 1) << "the first chunk at once";
    EXPECT_TRUE(ChunkOf(o, 0)->Renderer()->Enabled());
    // Released chunks turn their collider into a trigger, so they report touches, which the
    // stacking rule needs, without pushing against other bodies.
    EXPECT_TRUE(ChunkOf(o, 0)->GetComponent<engine::BoxCollider>()->IsTrigger());
    engine::Rigidbody* body = ChunkOf(o, 0)->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The mass is not one fixed value, so the test checks only that it lies between 950 and 1150.
    EXPECT_GE(body->Mass(), 950);
    EXPECT_LE(body->Mass(), 1150);
    EXPECT_EQ(body->Interpolation(), engine::RigidbodyInterpolation::Interpolate);

    o->OnHit(ChunkOf(o, 0), {}, 10, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(died, 1) << "broken: hits are ignored";
    // 100 - 150 = -50: the hit points are not clamped at zero. The later hit of 10 would give -60
    // if a broken object still took damage.
    EXPECT_EQ(o->CurrHp, -50);

    kit.Step(1);
    EXPECT_EQ(Detached(o), 2) << "the second breakable chunk a frame later";
    EXPECT_EQ(extra.Get(), nullptr) << "other components of the object go at the end of the frame";
    kit.Step(1);
    EXPECT_EQ(Detached(o), 3) << "the unbreakable one after the last wait";
    EXPECT_TRUE(ChunkOf(o, 2)->Renderer()->Enabled());
    EXPECT_EQ(ChunkOf(o, 2)->GetComponent<engine::Rigidbody>(), nullptr) << "unbreakable: shown in place";
    // The component itself has to survive the clean-up, or the object could not be reset later.
    EXPECT_NE(o->GetGameObject()->GetComponent<FracturedObject>(), nullptr);
    // The list holds the death effect alone. The hit that kills plays no wood hit effect, unlike
    // the hits an object survives.
    EXPECT_EQ(effects, (std::vector<std::string>{"effect/break/crate_die.prefab"}))
        << "the first die row whose id occurs in the name, in any letter case";
}

// The sign of the movement tells where the push centre was. With the bullet row and an attacker at
// x = -10, the centre moves from 0 to -0.5, so chunk 0 at -0.3 lies 0.2 to its right and flies to
// +x. Without an attacker there is no direction to shift in, and the explosion row has an offset
// of 0. In both cases the centre stays at 0 and the chunk flies to -x.
TEST_F(FracturedTest, TheHitChunkRecordsTheAttackerAndTheForceRowsOffsetMovesTheCentre) {
    // The bullet row moves the centre 0.5 towards the attacker (horizontally): the near
    // chunk is pushed harder away from him than with the centred explosion row.
    struct Case {
        EBreakForceType type;
        bool withAttacker;
        bool offset;
    };
    const Case cases[] = {{EBreakForceType::Bullet, true, true},
                          {EBreakForceType::Bullet, false, false},
                          {EBreakForceType::Explorsion, true, false}};
    for (const Case& c : cases) {
        FracturedObject* o = Crate("Crate", {}, 10);
        GameObject* attacker = GameObject::Create("Attacker");
        attacker->GetTransform()->SetPosition({-10, 5, 0});
        o->OnHit(ChunkOf(o, 0), {0, 0, 0}, 20, c.withAttacker ? attacker->GetTransform() : nullptr, c.type, false);
        EXPECT_EQ(ChunkOf(o, 0)->Attacker(), c.withAttacker ? attacker->GetTransform() : nullptr);
        // The push is only a velocity at first; a few steps are needed before the position shows
        // it.
        kit.Step(3);
        const Vector3 moved = ChunkOf(o, 0)->GetTransform()->Position();
        // Chunk 0 lies at x = -0.3: an explosion at 0 pushes it to -x; one at -0.5 to +x.
        if (c.offset) EXPECT_GT(moved.x, -0.3f) << static_cast<int>(c.type);
        else EXPECT_LT(moved.x, -0.3f) << static_cast<int>(c.type) << " " << c.withAttacker;
        // The next case builds its crate at the same spot, so the old crate and its debris have to
        // be gone at once and not at the end of a frame.
        engine::Object::DestroyNow(o->GetGameObject());
        engine::Object::DestroyNow(attacker);
    }
}

// With a single generated chunk the break runs as usual, bodies and frame-by-frame release
// included, but the breakable chunks stay undrawn. Code that waits for the chunks to detach
// therefore works the same way for a fake death.
TEST_F(FracturedTest, OneGeneratedChunkMakesAFakeDeathWithInvisibleChunks) {
    FracturedObject* o = Crate("Crate", {}, 10);
    o->GenerateNumChunks = 1;
    o->OnHit(ChunkOf(o, 0), {}, 20, nullptr, EBreakForceType::Bullet, false);
    kit.Step(2);
    EXPECT_EQ(Detached(o), 3);
    EXPECT_FALSE(ChunkOf(o, 0)->Renderer()->Enabled());
    EXPECT_FALSE(ChunkOf(o, 1)->Renderer()->Enabled());
    EXPECT_NE(ChunkOf(o, 0)->GetComponent<engine::Rigidbody>(), nullptr) << "they still fly";
}

// The inner crate has 1000 points and is not hit itself, yet it dies within the outer one's hit
// and reports its own OnDie. Its name would match the CRATE row too, so a death effect of its own
// would show up as a second entry in the list.
TEST_F(FracturedTest, NestedObjectsBreakWithTheParentWithoutTheirOwnDeathEffect) {
    FracturedObject* outer = Crate("Crate", {}, 10);
    FracturedObject* inner = Crate("Barrel_crate_big", {0, 1, 0}, 1000, outer->GetGameObject());
    int innerDied = 0;
    inner->OnDie.Add([&] { ++innerDied; });
    outer->OnHit(ChunkOf(outer, 0), {}, 20, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(innerDied, 1);
    EXPECT_TRUE(inner->HasDetachedChunks());
    EXPECT_EQ(effects, (std::vector<std::string>{"effect/break/crate_die.prefab"}));

    effects.clear();
    // This name contains all three row ids. CRATE wins as the first row, although Barrel stands
    // earlier in the name and crate_big is the longer match.
    FracturedObject* lone = Crate("BARREL_crate_big", {5, 0, 0}, 10);
    lone->OnHit(nullptr, {}, 20, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(effects, (std::vector<std::string>{"effect/break/crate_die.prefab"}))
        << "the first matching row in table order wins";
    // Only the Barrel row matches here, and only because letter case is ignored. Its empty path
    // ends the search without an effect, so the list stays at one entry.
    FracturedObject* barrel = Crate("barrel", {9, 0, 0}, 10);
    barrel->OnHit(nullptr, {}, 20, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(effects.size(), 1u) << "a matching row without a path plays nothing";
}

// The first 800 leaves 200 of 1000 points, 0.2 and so the large looks. The second gives -600 and
// the death. The reset then has to undo both stages, the break looks and the detached chunks, and
// everything is checked without a step in between, so it must be complete when DoReset returns.
TEST_F(FracturedTest, AResetAfterDeathRestoresEverythingButTheRemovedComponents) {
    FracturedObject* o = Crate("Crate", {}, 1000);
    engine::Ref<engine::BoxCollider> extra = o->GetGameObject()->AddComponent<engine::BoxCollider>();
    int resets = 0;
    o->OnReset.Add([&] { ++resets; });
    o->OnHit(nullptr, {}, 800, nullptr, EBreakForceType::Bullet, false);
    ASSERT_EQ(o->BreakEffectState(), EBreakEffectState::Large);
    o->OnHit(nullptr, {}, 800, nullptr, EBreakForceType::Bullet, false);
    kit.Step(3);
    ASSERT_EQ(Detached(o), 3);

    // Set on the broken object so that the reset has this flag and its tint to clear as well.
    o->SetInvincible(true);
    o->DoReset(0.25f);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(o->CurrHp, 1000);
    // The argument is a share of the maximum hit points: 0.25 of 1000 gives 250, and the current
    // shield starts full.
    EXPECT_EQ(o->MaxShield(), 250);
    EXPECT_EQ(o->CurrShield(), 250);
    EXPECT_FLOAT_EQ(o->ShieldPercent(), 1);
    EXPECT_FALSE(o->Invincible());
    EXPECT_FALSE(o->HasDetachedChunks());
    EXPECT_EQ(o->BreakEffectState(), EBreakEffectState::None);
    EXPECT_EQ(MeshOf(o)->GetMaterial()->GetFloat("_mask02"), 0);
    EXPECT_EQ(ColorOf(o), Grey);
    EXPECT_TRUE(o->SingleMeshObject.Get()->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        FracturedChunk* c = ChunkOf(o, i);
        EXPECT_FALSE(c->IsDetachedChunk);
        EXPECT_FALSE(c->Renderer()->Enabled());
        EXPECT_FALSE(c->GetComponent<engine::BoxCollider>()->IsTrigger());
        // The body has to be gone at once. A leftover one would pull the restored chunk out of its
        // place on the next step.
        EXPECT_EQ(c->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(c->GetTransform()->LocalPosition(), Vector3(0.3f * static_cast<float>(i - 1), 0, 0));
    }
    EXPECT_EQ(extra.Get(), nullptr) << "removed components stay removed";

    o->DoReset(0);
    EXPECT_EQ(o->MaxShield(), 0);
    EXPECT_EQ(o->CurrShield(), 0);
    EXPECT_EQ(resets, 2);
    // 1000 - 1000 = 0: reaching exactly zero already kills. The shield is 0 after the second
    // reset, so it cannot absorb the hit.
    o->OnHit(nullptr, {}, 1000, nullptr, EBreakForceType::Bullet, false);
    EXPECT_TRUE(o->HasDetachedChunks()) << "breaks again after a reset";
}

// The ground is 1 high and centred at -0.5, so its top lies at y = 0. The crate starts 5 above it,
// and the chunk is moved to -0.2 by hand to avoid waiting for a fall.
TEST_F(FracturedTest, DebrisSinkingBelowTheGroundVanishesHalfASecondLater) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(9);
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({50, 1, 50});
    FracturedObject* o = Crate("Crate", {0, 5, 0}, 10);
    o->OnHit(ChunkOf(o, 0), {}, 20, nullptr, EBreakForceType::Bullet, false);
    kit.Step(2);
    FracturedChunk* c = ChunkOf(o, 0);
    c->GetTransform()->SetPosition({0, -0.2f, 0});  // below the ground's top
    kit.Step(1);
    // The step notices the sinking and starts the delay. The chunk has to stay visible until the
    // half second is over; the 0.6 s that follow leave a small margin.
    EXPECT_TRUE(c->GetGameObject()->ActiveSelf());
    kit.StepSeconds(0.6f);
    EXPECT_FALSE(c->GetGameObject()->ActiveSelf());
    // Sinking is judged for each chunk: chunk 1 may be gone only if it has itself dropped below y
    // = 0.
    EXPECT_TRUE(ChunkOf(o, 1)->GetGameObject()->ActiveSelf() || ChunkOf(o, 1)->GetTransform()->Position().y < 0);
}

// Touches are passed in by hand, so no physics contact has to happen. The height difference
// between the two objects decides: 0.6 counts as stacked, 0.4 does not. Debris passes its own
// attacker on with the crash hit, so damage down the chain still belongs to whoever broke the
// first object.
TEST_F(FracturedTest, DebrisBreaksObjectsStackedMoreThanHalfAUnitHigher) {
    GameObject* attacker = GameObject::Create("Attacker");
    FracturedObject* low = Crate("Low", {}, 10);
    // Beside the broken crate, so only the touches handed in below reach them.
    FracturedObject* high = Crate("High", {5, 0.6f, 0}, 10000);
    FracturedObject* level = Crate("Level", {5, 0.4f, 0}, 10000);
    low->OnHit(ChunkOf(low, 0), {}, 20, attacker->GetTransform(), EBreakForceType::Bullet, false);
    FracturedChunk* debris = ChunkOf(low, 0);
    // Only the struck chunk 0 received the attacker. Chunk 1 is released by the step below but has
    // none, so its touch must not add a hit, although the touched crate is high enough.
    FracturedChunk* free = ChunkOf(low, 1);
    kit.Step(1);

    debris->OnTriggerEnter(ChunkOf(high, 1)->GetComponent<engine::BoxCollider>());
    ASSERT_EQ(high->Hits.size(), 1u);
    EXPECT_EQ(high->Hits[0].Force, 1000);
    EXPECT_EQ(high->Hits[0].ForceType, EBreakForceType::Crash);
    EXPECT_EQ(high->Hits[0].Attacker.Get(), attacker->GetTransform());
    EXPECT_EQ(high->Hits[0].Chunk.Get(), ChunkOf(high, 1));
    EXPECT_EQ(high->CurrHp, 9000);

    debris->OnTriggerEnter(ChunkOf(level, 0)->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(level->Hits.empty()) << "0.4 higher: not stacked";
    free->OnTriggerEnter(ChunkOf(high, 0)->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(high->Hits.size(), 1u) << "a chunk without an attacker breaks nothing";
}

// The silent way to break, finished within the call: no OnDie, no effect and no chunks released
// over several frames. Breakable chunks are switched off as if their debris were already gone,
// while the unbreakable one is shown as the remains.
TEST_F(FracturedTest, ImmediateDeathShowsTheUnbreakableChunksAndHidesTheRest) {
    FracturedObject* o = Crate("Crate", {}, 10);
    int died = 0;
    o->OnDie.Add([&] { ++died; });
    o->DeathObjectImmediately();
    EXPECT_TRUE(o->HasDetachedChunks());
    EXPECT_EQ(died, 0);
    EXPECT_FALSE(ChunkOf(o, 0)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ChunkOf(o, 2)->Renderer()->Enabled());
    EXPECT_TRUE(effects.empty());
}

// The capture has to exist before the component: the object is active, so AddComponent creates it
// at once and logs the missing mesh there. Half the points would otherwise mean the small break
// looks, but without a mesh the state stays None.
TEST_F(FracturedTest, WithoutAWholeMeshTheErrorIsLoggedAndTheLooksAreSkipped) {
    engine::LogCapture log;
    GameObject* root = GameObject::Create("Bare");
    auto* o = root->AddComponent<FracturedObject>();
    // Creation has already run with the default values, so setting MaxHp alone would come too late
    // to fill CurrHp. Both are set by hand.
    o->MaxHp = o->CurrHp = 100;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SingleMeshObject == null, gameObjName:Bare"));
    o->OnHit(nullptr, {}, 50, nullptr, EBreakForceType::Bullet, false);
    EXPECT_EQ(o->CurrHp, 50);
    EXPECT_EQ(o->BreakEffectState(), EBreakEffectState::None);
    o->OnHit(nullptr, {}, 50, nullptr, EBreakForceType::Bullet, false);
    EXPECT_TRUE(o->HasDetachedChunks()) << "an object without chunks still dies";
}

TEST_F(FracturedTest, AuthoringPreviewsVolumesAndChunkMaterials) {
    FracturedObject* o = Crate("Crate", {}, 10);
    o->IsUsingSingleMeshObjectDraw = true;
    ChunkOf(o, 0)->GetTransform()->SetLocalPosition({5, 5, 5});
    // Hiding the single mesh swaps the drawing over to the chunks and puts them back in their
    // original places, so the one moved to (5, 5, 5) returns to x = -0.3.
    o->SetSingleMeshVisibility(false);
    EXPECT_FALSE(MeshOf(o)->Enabled());
    EXPECT_TRUE(ChunkOf(o, 0)->Renderer()->Enabled());
    EXPECT_EQ(ChunkOf(o, 0)->GetTransform()->LocalPosition(), Vector3(-0.3f, 0, 0)) << "back in place";

    ChunkOf(o, 0)->PreviewDecompositionValue = 0.1f;
    o->DecomposeRadius = 0.6f;
    ChunkOf(o, 0)->UpdatePreviewDecompositionPosition();
    // The chunk moves away from the centre on its own side: 0.5 * 0.1 * 5 = 0.25 further out, from
    // -0.3 to -0.55.
    EXPECT_NEAR(ChunkOf(o, 0)->GetTransform()->LocalPosition().x, -0.3f - 0.5f * 0.1f * 5, 1e-5f);

    // Different chunk types can share one entity material, as trees do with wood and bricks with
    // concrete. None maps to Null rather than to a real material.
    EXPECT_EQ(FracturedChunk::GetEntityMaterialByChunkType(EFrancturedChunkType::Tree), EntityMaterial::Wood);
    EXPECT_EQ(FracturedChunk::GetEntityMaterialByChunkType(EFrancturedChunkType::Brick), EntityMaterial::Concrete);
    EXPECT_EQ(FracturedChunk::GetEntityMaterialByChunkType(EFrancturedChunkType::FireDrum), EntityMaterial::Metal);
    EXPECT_EQ(FracturedChunk::GetEntityMaterialByChunkType(EFrancturedChunkType::Glass), EntityMaterial::Glass);
    EXPECT_EQ(FracturedChunk::GetEntityMaterialByChunkType(EFrancturedChunkType::None), EntityMaterial::Null);

    o->DeleteChunks();
    EXPECT_TRUE(o->ListFracturedChunks.empty());
    EXPECT_EQ(o->SingleMeshObject.Get(), nullptr);
}

// Runs the same fixture on tables without the crash row. The choice goes through the constructor
// because the kit reads the tables while it is being built.
class FracturedWithoutCrashRow : public FracturedTest {
protected:
    FracturedWithoutCrashRow() : FracturedTest(false) {}
};

// A missing force row costs only the push: the chunks still detach and chunk 0 still gets its
// body. Chunk 0 lies left of the centre, so a push would show as speed along x. Two objects break
// with the same missing row, yet the message may appear only once in total.
TEST_F(FracturedWithoutCrashRow, AForceTypeWithoutARowDetachesWithoutAPushAndLogsOnce) {
    engine::LogCapture log;
    FracturedObject* a = Crate("A", {}, 10);
    FracturedObject* b = Crate("B", {5, 0, 0}, 10);
    a->OnHit(ChunkOf(a, 0), {}, 20, nullptr, EBreakForceType::Crash, false);
    b->OnHit(ChunkOf(b, 0), {}, 20, nullptr, EBreakForceType::Crash, false);
    kit.Step(2);
    EXPECT_EQ(Detached(a), 3);
    EXPECT_EQ(Detached(b), 3);
    engine::Rigidbody* body = ChunkOf(a, 0)->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->Velocity().x, 0, 1e-4f) << "no push";
    size_t logged = 0;
    for (const engine::LogMessage& m : log.Messages())
        if (m.text.find("no row for force type 4") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1u);
}

}  // namespace
