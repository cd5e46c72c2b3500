// Static batching, skinned-mesh combining, collider and mesh merging, sorting layers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/boot/CombieCollider.h"
#include "game/boot/CombineUtiltiy.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GameScene.h"
#include "game/boot/GameWorld.h"
#include "game/boot/MeshSortingLayer.h"
#include "game/boot/StaticBatchingUtl.h"
#include "game/kernel/ColliderUtility.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// A mesh of `count` vertices inside the unit cube, one sub-mesh.
std::shared_ptr<engine::Mesh> MakeMesh(int count, int subMeshes = 1) {
    auto m = std::make_shared<engine::Mesh>();
    std::vector<Vector3> v(static_cast<size_t>(count));
    std::vector<Vector2> uv(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Positions repeat every four vertices, so a mesh of 30000 still stays within the unit
        // cube.
        v[static_cast<size_t>(i)] = {static_cast<float>(i % 2), static_cast<float>((i / 2) % 2), 0.0f};
        uv[static_cast<size_t>(i)] = {static_cast<float>(i % 2), static_cast<float>((i / 2) % 2)};
    }
    // Vertex 0 is at the origin and vertex 1 goes to the opposite corner, so with two or more
    // vertices the bounds are exactly (0,0,0) to (1,1,1). The bounds checks below build on this.
    if (count > 1) v[1] = {1, 1, 1};
    m->SetVertices(std::move(v));
    m->SetUv(std::move(uv));
    m->SetSubMeshCount(subMeshes);
    // With fewer than three vertices there is no triangle to index. Otherwise all sub-meshes use
    // the same triangle and so share their vertices.
    if (count >= 3)
        for (int s = 0; s < subMeshes; ++s) m->SetTriangles({0, 1, 2}, s);
    m->RecalculateBounds();
    return m;
}

// Each call makes a new material object. Two results with the same name are still different
// materials to the batching, which compares objects.
std::shared_ptr<engine::Material> MakeMaterial(const char* name) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Mobile/Bumped"));
    m->SetMaterialName(name);
    return m;
}

// Holds the scene the tests build in. sceneRoot is also registered with GameScene, because
// batching moves the objects it empties under that root; a test that batches without it would have
// no place for them.
class MeshCombiningTest : public ::testing::Test {
protected:
    void SetUp() override {
        sceneRoot = GameObject::Create("SceneRoot");
        GameScene::SetRoot(sceneRoot->GetTransform());
    }
    void TearDown() override {
        // Both pointers are static and outlive the test, so they are cleared while the objects
        // they point to can still exist.
        GameScene::SetRoot(nullptr);
        GameWorld::Shaders = nullptr;
    }

    // The parent is set without keeping the world position, so the position given here is local
    // and expected coordinates can be read relative to the parent.
    GameObject* Make(const std::string& name, GameObject* parent, const Vector3& position = {}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        go->GetTransform()->SetLocalPosition(position);
        return go;
    }
    // Adds what batching looks for: a filter with a mesh and a renderer with a single material.
    // Objects made with the same material object and lightmap index are candidates for one batch.
    GameObject* MakeDrawn(const std::string& name, GameObject* parent, int vertices,
                          const std::shared_ptr<engine::Material>& material, const Vector3& position = {},
                          int lightmap = 0) {
        GameObject* go = Make(name, parent, position);
        go->AddComponent<engine::MeshFilter>()->sharedMesh = MakeMesh(vertices);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(material);
        r->lightmapIndex = lightmap;
        return go;
    }
    // Combine creates this child even when it batches nothing, so after a call the tests can read
    // a child count of 0 from it.
    static Transform* Batches(GameObject* root) { return root->GetTransform()->Find("objectBatch"); }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so objects can be
    // made and globals reset while it is alive.
    engine::Engine engine{{.fast = true}};
    GameObject* sceneRoot = nullptr;
};

// ---- Static batching ----

TEST_F(MeshCombiningTest, ThreeBigMeshesMakeOneBatchAndNumberingGoesOnAcrossMaterials) {
    // The root is away from the origin so that a mix-up of world and local space would show: the
    // bounds below would begin at x = 100 instead of 0.
    GameObject* root = Make("City", sceneRoot, {100, 0, 0});
    auto stone = MakeMaterial("stone"), wood = MakeMaterial("wood");
    // Two of these meshes make 60000 vertices and fit a batch; the third would bring it to 90000.
    // That leaves c alone in its group, and a single mesh is not batched.
    GameObject* a = MakeDrawn("a", root, 30000, stone, {0, 0, 0}, 2);
    GameObject* b = MakeDrawn("b", root, 30000, stone, {10, 0, 0}, 2);
    GameObject* c = MakeDrawn("c", root, 30000, stone, {20, 0, 0}, 2);
    // The collider is what lets b outlive the batching, while a, which has only its mesh and
    // renderer, is destroyed as a whole.
    b->AddComponent<engine::BoxCollider>();
    // Another material and lightmap 0, so d and e form a second group. Its batch is named "1": the
    // numbering does not start again for each group.
    GameObject* d = MakeDrawn("d", root, 3, wood, {0, 5, 0});
    GameObject* e = MakeDrawn("e", root, 3, wood, {0, 7, 0});
    // Raw pointers can be used until the step below, because the destruction is only pending.
    // After it, only the Refs can tell that the objects are gone.
    const engine::Ref<GameObject> refA(a), refD(d), refE(e);

    StaticBatchingUtl::Combine(root);

    Transform* batches = Batches(root);
    ASSERT_NE(batches, nullptr);
    EXPECT_TRUE(Vector3::ApproxEqual(batches->LocalPosition(), Vector3::Zero, 1e-6f));
    ASSERT_EQ(batches->ChildCount(), 2);
    GameObject* first = batches->GetChild(0)->GetGameObject();
    GameObject* second = batches->GetChild(1)->GetGameObject();
    EXPECT_EQ(first->Name(), "0");
    EXPECT_EQ(second->Name(), "1");

    const engine::Mesh* mesh = first->GetComponent<engine::MeshFilter>()->sharedMesh.Get();
    EXPECT_EQ(mesh->MeshName(), "batchMesh");
    EXPECT_FALSE(mesh->IsReadable());
    // a and b, in the batch root's space: x from 0 to 11.
    EXPECT_TRUE(Vector3::ApproxEqual(mesh->GetBounds().Min(), {0, 0, 0}, 1e-4f));
    // b stands at x = 10 and is one unit wide, which gives 11. Had c been taken in as well, the
    // result would be 21.
    EXPECT_TRUE(Vector3::ApproxEqual(mesh->GetBounds().Max(), {11, 1, 1}, 1e-4f));
    auto* renderer = first->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial(), stone);
    EXPECT_EQ(renderer->lightmapIndex, 2);
    EXPECT_EQ(second->GetComponent<engine::MeshRenderer>()->SharedMaterial(), wood);

    // c is left alone; b keeps its collider without drawing; a, d and e go under the scene root.
    EXPECT_FALSE(c->IsDestroyPending());
    EXPECT_NE(c->GetComponent<engine::MeshRenderer>(), nullptr);
    // Pending objects exist until the frame ends, but a has already left the city's hierarchy.
    EXPECT_EQ(a->GetTransform()->Parent(), sceneRoot->GetTransform());
    EXPECT_TRUE(a->IsDestroyPending());
    EXPECT_FALSE(b->IsDestroyPending());
    EXPECT_TRUE(b->GetComponent<engine::MeshRenderer>()->IsDestroyPending());
    EXPECT_TRUE(b->GetComponent<engine::MeshFilter>()->IsDestroyPending());

    // This step carries out the pending destruction: whole objects for a, d and e, and only the
    // two drawing components for b.
    engine.Step(1);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refD);
    EXPECT_FALSE(refE);
    EXPECT_EQ(b->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(b->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_NE(b->GetComponent<engine::BoxCollider>(), nullptr);
}

// A batch holds at most 65535 vertices, the limit included. The cases sit on both sides of it, and
// 3+3 shows that an ordinary pair is combined.
TEST_F(MeshCombiningTest, VertexLimitOfABatch) {
    struct Case {
        int first, second;
        bool batched;
    } cases[] = {
        {65534, 1, true},   // 65535 vertices fit
        {65534, 2, false},  // 65536 do not: each is left alone
        {65535, 3, false},  // never batched at all
        {3, 3, true},
    };
    for (const Case& k : cases) {
        GameObject* root = Make("Root", sceneRoot);
        auto mat = MakeMaterial("m");
        GameObject* a = MakeDrawn("a", root, k.first, mat);
        GameObject* b = MakeDrawn("b", root, k.second, mat);
        StaticBatchingUtl::Combine(root);
        EXPECT_EQ(Batches(root)->ChildCount(), k.batched ? 1 : 0) << k.first << "+" << k.second;
        // Both sources must be used up or both kept. One without the other would lose a mesh or
        // draw it twice.
        EXPECT_EQ(a->IsDestroyPending(), k.batched);
        EXPECT_EQ(b->IsDestroyPending(), k.batched);
        // The old root is really gone before the next case, so no case sees objects of the one
        // before it.
        engine::Object::Destroy(root);
        engine.Step(1);
    }
}

// An unspoiled pair like this one is batched, as the 3+3 case above shows, so a count of 0 here
// comes from the spoiling alone.
TEST_F(MeshCombiningTest, ExcludedMeshesKeepTheirRenderers) {
    struct Case {
        const char* what;
        void (*spoil)(GameObject*);
    } cases[] = {
        {"tag", [](GameObject* go) { go->SetTag("dontBatch"); }},
        {"name", [](GameObject* go) { go->SetName("wallObstacle_2"); }},
        {"two materials",
         [](GameObject* go) {
             auto* r = go->GetComponent<engine::MeshRenderer>();
             // The same material twice: having two slots is enough to exclude the renderer, even
             // when they don't differ.
             r->SetSharedMaterials({r->SharedMaterial(), r->SharedMaterial()});
         }},
        {"disabled renderer", [](GameObject* go) { go->GetComponent<engine::MeshRenderer>()->SetEnabled(false); }},
        {"no mesh", [](GameObject* go) { go->GetComponent<engine::MeshFilter>()->sharedMesh = nullptr; }},
        {"no renderer", [](GameObject* go) { engine::Object::DestroyNow(go->GetComponent<engine::MeshRenderer>()); }},
        {"inactive", [](GameObject* go) { go->SetActive(false); }},
    };
    for (const Case& k : cases) {
        GameObject* root = Make("Root", sceneRoot);
        auto mat = MakeMaterial("m");
        GameObject* a = MakeDrawn("a", root, 3, mat);
        GameObject* b = MakeDrawn("b", root, 3, mat);
        // The case without a renderer uses DestroyNow because a plain Destroy leaves the component
        // to be found until the next step, and Combine runs before that.
        k.spoil(a);
        k.spoil(b);
        StaticBatchingUtl::Combine(root);
        EXPECT_EQ(Batches(root)->ChildCount(), 0) << k.what;
        EXPECT_FALSE(a->IsDestroyPending()) << k.what;
        EXPECT_FALSE(b->IsDestroyPending()) << k.what;
        engine::Object::Destroy(root);
        engine.Step(1);
    }
}

// With no material the hash is the lightmap index shifted left by two in 32 bits: 3 gives 12, -1
// gives -4, and 0x40000001 gives 0x100000004, of which the low half, 4, remains.
TEST_F(MeshCombiningTest, BatchKeysMatchOnMaterialObjectAndLightmap) {
    using Key = StaticBatchingUtl::BatchKey;
    using Cmp = StaticBatchingUtl::BatchKeyComparer;
    auto m1 = MakeMaterial("same"), m2 = MakeMaterial("same");
    EXPECT_TRUE(Cmp::Equals(Key{m1, 1}, Key{m1, 1}));
    EXPECT_FALSE(Cmp::Equals(Key{m1, 1}, Key{m2, 1}));  // equal values, other object
    EXPECT_FALSE(Cmp::Equals(Key{m1, 1}, Key{m1, 2}));
    EXPECT_TRUE(Cmp::Equals(Key{nullptr, 3}, Key{nullptr, 3}));
    EXPECT_EQ(Cmp::GetHashCode(Key{nullptr, 3}), 12);
    EXPECT_EQ(Cmp::GetHashCode(Key{nullptr, 0x40000001}), 4);  // the shift wraps
    EXPECT_EQ(Cmp::GetHashCode(Key{nullptr, -1}), -4);
    // No fixed value is expected for a real material, only that equal keys hash alike, as a lookup
    // by key requires.
    EXPECT_EQ(Cmp::GetHashCode(Key{m1, 5}), Cmp::GetHashCode(Key{m1, 5}));
}

// ---- Skinned meshes ----

TEST(CombineUtiltiy, Get2Pow) {
    // Pairs of input and result. The result is the next power of two strictly above the input, so
    // 511 gives 512 but 512 already gives 1024. It is held between 2 and 1024: 0 and -7 give 2,
    // and 5000 gives 1024.
    const int cases[][2] = {{0, 2},      {1, 2},       {2, 4},       {3, 4},       {511, 512},
                            {512, 1024}, {1000, 1024}, {1024, 1024}, {5000, 1024}, {-7, 2}};
    for (const auto& c : cases) EXPECT_EQ(CombineUtiltiy::get2Pow(c[0]), c[1]) << c[0];
}

TEST_F(MeshCombiningTest, SkinnedMeshesBecomeOneWithOnePackedTexture) {
    // Made here and handed over through GameWorld::Shaders, so the check on the result's material
    // can compare the very object.
    auto diffuse = std::make_shared<engine::Shader>("Mobile/Diffuse");
    GameObject* launcher = GameObject::Create("Launcher");
    auto* shaders = launcher->AddComponent<DefaultShaders>();
    shaders->Diffuse = diffuse;
    GameWorld::Shaders = shaders;

    GameObject* hero = Make("Hero", sceneRoot);
    GameObject* hip = Make("Hip", hero);
    GameObject* rigHip = GameObject::Create("Hip");  // the source bones live elsewhere
    GameObject* rigHead = GameObject::Create("Head");

    // The body has both a main texture and a normal map, so the test can show that only the main
    // one reaches the combined material.
    auto bodyMat = MakeMaterial("body");
    bodyMat->SetMainTexture(engine::Texture::Create(64, 32));
    bodyMat->SetTexture("_BumpMap", engine::Texture::Create(8, 8));
    GameObject* body = Make("Body", hero);
    auto* bodyRenderer = body->AddComponent<engine::SkinnedMeshRenderer>();
    bodyRenderer->sharedMesh = MakeMesh(4, 2);  // two sub-meshes: its vertices come twice
    bodyRenderer->SetSharedMaterial(bodyMat);
    // Neither bone is under the hero. Hip can be replaced by the hero's own object of that name,
    // while Head finds no match and is dropped, which leaves one bone in the result.
    bodyRenderer->bones = {rigHip->GetTransform(), rigHead->GetTransform()};

    // No main texture: its coordinates still get a rectangle of their own.
    GameObject* hat = Make("Hat", hero);
    auto* hatRenderer = hat->AddComponent<engine::SkinnedMeshRenderer>();
    hatRenderer->sharedMesh = MakeMesh(3);
    hatRenderer->SetSharedMaterial(MakeMaterial("hat"));

    engine::LogCapture log;
    engine::SkinnedMeshRenderer* result = CombineUtiltiy::AutoCombineSkinnedMeshRenderer(hero->GetTransform());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetGameObject(), hero);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "合并耗时 : "));
    // The parts are switched off, not destroyed, so they remain under the hero but no longer draw
    // beside the combined mesh.
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_FALSE(hat->ActiveSelf());

    // Bones rebound by name under the hero; "Head" has no namesake there.
    ASSERT_EQ(result->bones.size(), 1u);
    EXPECT_EQ(result->bones[0], hip->GetTransform());

    const engine::Material* mat = result->SharedMaterial().get();
    ASSERT_NE(mat, nullptr);
    // The result has a material of its own; the body's source material is not reused.
    EXPECT_NE(mat, bodyMat.get());
    EXPECT_EQ(mat->GetShader(), diffuse);
    EXPECT_EQ(mat->GetTexture("_BumpMap"), nullptr);
    ASSERT_NE(mat->MainTexture(), nullptr);
    EXPECT_LE(mat->MainTexture()->Width(), 128);

    const engine::Mesh& mesh = *result->sharedMesh;
    // The body's 4 vertices count once for each of its two sub-meshes, then come the hat's 3: 11
    // in all.
    ASSERT_EQ(mesh.VertexCount(), 4 + 4 + 3);
    ASSERT_EQ(mesh.Uv().size(), 11u);
    // Body coordinates and hat coordinates fall in two separate rectangles.
    auto box = [&](size_t from, size_t to) {
        // Starts inside out, with the minimum at 2 and the maximum at -1, so the first coordinate
        // between 0 and 1 replaces all four sides.
        engine::Rect r = engine::Rect::MinMaxRect(2, 2, -1, -1);
        for (size_t i = from; i < to; ++i) {
            const Vector2 p = mesh.Uv()[i];
            r = engine::Rect::MinMaxRect(std::min(r.XMin(), p.x), std::min(r.YMin(), p.y), std::max(r.XMax(), p.x),
                                         std::max(r.YMax(), p.y));
        }
        return r;
    };
    // Vertices follow the order of the parts under the hero: 0 to 7 belong to the body and 8 to 10
    // to the hat. Adding a part or a sub-mesh moves these ranges.
    const engine::Rect bodyBox = box(0, 8), hatBox = box(8, 11);
    EXPECT_GT(bodyBox.width, 0.0f);
    EXPECT_GT(hatBox.width, 0.0f);
    EXPECT_FALSE(bodyBox.Overlaps(hatBox));
    // The coordinates of both source meshes run from 0 to 1, so the widths of the boxes compare
    // the packed rectangles themselves.
    EXPECT_GT(bodyBox.width, hatBox.width);  // 64 pixels wide against 1
}

// Null is the answer both for a hierarchy without skinned renderers and for a null transform, so
// callers have to check the result.
TEST_F(MeshCombiningTest, NothingToCombineGivesNull) {
    GameObject* hero = Make("Hero", sceneRoot);
    EXPECT_EQ(CombineUtiltiy::AutoCombineSkinnedMeshRenderer(hero->GetTransform()), nullptr);
    EXPECT_EQ(CombineUtiltiy::AutoCombineSkinnedMeshRenderer(nullptr), nullptr);
}

// ---- Colliders and meshes of prepared scenes ----

TEST_F(MeshCombiningTest, BoxCollidersMergeOntoTheRoot) {
    // The root's own box must come through unchanged and stay first in the list, ahead of the
    // merged ones.
    GameObject* root = Make("Walls", sceneRoot);
    auto* own = root->AddComponent<engine::BoxCollider>();
    own->SetSize({9, 9, 9});

    GameObject* turned = Make("turned", root, {5, 0, 0});
    turned->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    auto* box = turned->AddComponent<engine::BoxCollider>();
    // Traced through the quarter turn about Y, the size (1,2,3) becomes (3,2,1). The center
    // (0,1,0) lies on the axis, so it only gains the object's position and ends at (5,1,0).
    box->SetSize({1, 2, 3});
    box->SetCenter({0, 1, 0});

    // A box collider on the root follows the root's axes. A quarter or half turn can be expressed
    // by swapping sizes, but one of 45 degrees can't.
    GameObject* slanted = Make("slanted", root);
    slanted->GetTransform()->SetLocalEulerAngles({0, 45, 0});
    slanted->AddComponent<engine::BoxCollider>();

    GameObject* scaled = Make("scaled", root, {0, 0, 2});
    scaled->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    scaled->GetTransform()->SetLocalScale({2, 1, 3});
    // The size (1,2,1) times the scale (2,1,3) gives (2,2,3), and the half turn leaves X and Z in
    // their places.
    scaled->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    // Goes with its parent's object before its turn comes: not merged.
    Make("nested", scaled)->AddComponent<engine::BoxCollider>()->SetSize({7, 7, 7});

    GameObject* other = Make("other", root, {0, 3, 0});
    // Layers belong to objects, not to colliders. Merged onto the root this box would lose layer
    // 9, so it goes to a child holder that carries the layer.
    other->SetLayer(9);
    auto* otherBox = other->AddComponent<engine::BoxCollider>();
    otherBox->SetSize({4, 4, 4});
    ColliderUtility::SetEntityMaterial(otherBox, EntityMaterial::Concrete);

    // CombieC destroys at once, without a step, so these raw pointers must not be used after the
    // call. The Refs can be.
    const engine::Ref<GameObject> refTurned(turned), refScaled(scaled), refOther(other);
    auto* combie = root->AddComponent<CombieCollider>();
    const engine::Ref<CombieCollider> refCombie(combie);
    combie->CombieC();

    // The component removes itself when it is done, so a second merge needs a new one.
    EXPECT_FALSE(refCombie);
    EXPECT_FALSE(refTurned);
    EXPECT_FALSE(refScaled);
    EXPECT_FALSE(refOther);
    EXPECT_FALSE(slanted->IsDestroyed());  // 45 degrees: left where it is
    EXPECT_NE(slanted->GetComponent<engine::BoxCollider>(), nullptr);

    const std::vector<engine::BoxCollider*> boxes = root->GetComponents<engine::BoxCollider>();
    // The root's own box, then turned and scaled. The nested box is not among them, and other sits
    // on its layer holder.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], own);
    EXPECT_TRUE(Vector3::ApproxEqual(own->Size(), {9, 9, 9}, 1e-5f));
    EXPECT_TRUE(Vector3::ApproxEqual(boxes[1]->Size(), {3, 2, 1}, 1e-4f));  // a quarter turn swaps X and Z
    EXPECT_TRUE(Vector3::ApproxEqual(boxes[1]->Center(), {5, 1, 0}, 1e-4f));
    EXPECT_TRUE(Vector3::ApproxEqual(boxes[2]->Size(), {2, 2, 3}, 1e-4f));  // half a turn: scaled, not swapped
    EXPECT_TRUE(Vector3::ApproxEqual(boxes[2]->Center(), {0, 0, 2}, 1e-4f));

    Transform* holder = root->GetTransform()->Find("collider_layer9");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject()->Layer(), 9);
    auto* moved = holder->GetComponent<engine::BoxCollider>();
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(Vector3::ApproxEqual(moved->Center(), {0, 3, 0}, 1e-4f));
    EXPECT_TRUE(Vector3::ApproxEqual(moved->Size(), {4, 4, 4}, 1e-4f));
    EXPECT_EQ(ColliderUtility::GetEntityMaterial(moved), EntityMaterial::Concrete);  // the surface goes along
}

// For centers the new Y is the old Z and the new Z is the old Y negated: (1,2,3) becomes (1,3,-2).
// Sizes swap without the sign, (4,5,6) to (4,6,5), since a negative extent has no meaning.
// Colliders of children are converted in their own local space.
TEST_F(MeshCombiningTest, SwapColliderTurnsYIntoZ) {
    GameObject* root = Make("Root", sceneRoot);
    auto* a = root->AddComponent<engine::BoxCollider>();
    a->SetCenter({1, 2, 3});
    a->SetSize({4, 5, 6});
    auto* b = Make("child", root)->AddComponent<engine::BoxCollider>();
    b->SetCenter({0, -1, 0});
    auto* combie = root->AddComponent<CombieCollider>();
    const engine::Ref<CombieCollider> ref(combie);
    combie->SwapCollider();
    EXPECT_TRUE(Vector3::ApproxEqual(a->Center(), {1, 3, -2}, 1e-6f));
    EXPECT_TRUE(Vector3::ApproxEqual(a->Size(), {4, 6, 5}, 1e-6f));
    EXPECT_TRUE(Vector3::ApproxEqual(b->Center(), {0, 0, 1}, 1e-6f));
    EXPECT_FALSE(ref);
}

TEST_F(MeshCombiningTest, CombieMeshKeepsTheObjectsOwnFilter) {
    // Set off along Z so that the bounds check below can tell the root's space, where Z begins at
    // 0, from world space, where it would begin at 10.
    GameObject* root = Make("Props", sceneRoot, {0, 0, 10});
    auto* ownFilter = root->AddComponent<engine::MeshFilter>();
    // This mesh is replaced and not merged: its 3 vertices are missing from the total checked
    // below.
    ownFilter->sharedMesh = MakeMesh(3);
    auto* ownRenderer = root->AddComponent<engine::MeshRenderer>();
    // Starts disabled, so the check at the end proves that the merge switches it on.
    ownRenderer->SetEnabled(false);

    auto red = MakeMaterial("red"), blue = MakeMaterial("blue");
    GameObject* a = MakeDrawn("a", root, 3, red, {1, 0, 0});
    GameObject* b = MakeDrawn("b", root, 4, blue, {2, 0, 0});
    // As with batching, a collider keeps the object; only the filter and the renderer are taken
    // off it.
    b->AddComponent<engine::BoxCollider>();
    GameObject* bare = Make("bare", root);        // no mesh, no collider
    GameObject* undrawn = Make("undrawn", root);  // a filter without a renderer adds no sub-mesh
    undrawn->AddComponent<engine::MeshFilter>()->sharedMesh = MakeMesh(5);
    undrawn->AddComponent<engine::SphereCollider>();
    const engine::Ref<GameObject> refA(a), refBare(bare);

    auto* combie = root->AddComponent<CombieCollider>();
    combie->CombieMesh();

    ASSERT_FALSE(ownFilter->IsDestroyed());
    ASSERT_FALSE(ownRenderer->IsDestroyed());
    EXPECT_EQ(root->GetComponent<engine::MeshFilter>(), ownFilter);
    const engine::Mesh& mesh = *ownFilter->sharedMesh;
    EXPECT_EQ(mesh.MeshName(), "Combined");
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    // 3 from a and 4 from b. The 5 of undrawn would have made it 12.
    EXPECT_EQ(mesh.VertexCount(), 7);
    EXPECT_TRUE(Vector3::ApproxEqual(mesh.GetBounds().Min(), {1, 0, 0}, 1e-4f));  // in the root's space
    EXPECT_TRUE(ownRenderer->Enabled());
    ASSERT_EQ(ownRenderer->SharedMaterials().size(), 2u);
    // Materials must stand in the order of the sub-meshes, since a renderer pairs them by index.
    EXPECT_EQ(ownRenderer->SharedMaterials()[0], red);
    EXPECT_EQ(ownRenderer->SharedMaterials()[1], blue);

    EXPECT_FALSE(refA);  // no collider: gone at once
    EXPECT_FALSE(refBare);
    EXPECT_FALSE(b->IsDestroyed());
    // No step has passed, so the components were removed immediately and not left pending.
    EXPECT_EQ(b->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_EQ(b->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(undrawn->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 2);  // b and undrawn keep their colliders
}

TEST_F(MeshCombiningTest, SortingLayerReachesEveryRendererAtCreation) {
    GameObject* root = Make("Fx", sceneRoot);
    // While the root is inactive the added component does not wake, which leaves time to set its
    // fields. Activating the root is what applies them.
    root->SetActive(false);
    auto* own = root->AddComponent<engine::MeshRenderer>();
    GameObject* hidden = Make("hidden", root);
    // Stays inactive to the end. Its renderer must get the layer all the same, so the search has
    // to include inactive children.
    hidden->SetActive(false);
    auto* inner = hidden->AddComponent<engine::SkinnedMeshRenderer>();
    auto* sorting = root->AddComponent<MeshSortingLayer>();
    EXPECT_EQ(sorting->SortingOrder, 1);
    EXPECT_EQ(sorting->SortingLayer, ESortingLayer::Default);
    sorting->SortingLayer = ESortingLayer::ViewTop;
    sorting->SortingOrder = 7;
    root->SetActive(true);
    // The casts give both pointers the common base type, which the braced list needs to deduce its
    // element type.
    for (engine::Renderer* r : {static_cast<engine::Renderer*>(own), static_cast<engine::Renderer*>(inner)}) {
        EXPECT_EQ(r->sortingLayerName, "ViewTop");
        EXPECT_EQ(r->sortingOrder, 7);
    }
}

}  // namespace
