// Layers and masks, collider materials and centres, colours.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/ColorUtility.h"
#include "game/kernel/Layers.h"

namespace {

TEST(Layers, MasksAreTheBitsOfTheirLayers) {
    // Builds the expected mask by joining one bit per layer, so each constant is checked against
    // the layer numbers themselves.
    auto bits = [](std::initializer_list<int> layers) {
        int32_t m = 0;
        for (int l : layers) m |= LayersMask::GetLayerMask(l);
        return m;
    };
    // The layer number wraps at 32: layer 33 gives the same bit as layer 1, so an out-of-range
    // layer yields another layer's mask and no error.
    EXPECT_EQ(LayersMask::GetLayerMask(33), LayersMask::GetLayerMask(1));
    EXPECT_EQ(LayersMask::GetLayerMask(1), 2);
    EXPECT_EQ(LayersMask::GetLayerMask(Layers::Camera2UI), LayersMask::Camera2Ui);
    EXPECT_EQ(LayersMask::Creature, bits({Layers::Character, Layers::Monster, Layers::MonsterBullet}));
    EXPECT_EQ(LayersMask::Enemy, bits({Layers::Monster, Layers::MonsterBullet}));
    EXPECT_EQ(LayersMask::Cover, bits({Layers::CoverChr, Layers::CoverMonster}));
    // The obstacle mask covers the ground as well, and Walkable is the same value; a change to one
    // must be matched in the other.
    EXPECT_EQ(LayersMask::Obstacle, bits({Layers::Obstacle, Layers::Ground}));
    EXPECT_EQ(LayersMask::Walkable, LayersMask::Obstacle);
    EXPECT_EQ(LayersMask::OutAim, bits({Layers::OutAim}));
    EXPECT_EQ(LayersMask::Entity, bits({Layers::Entity}));
    // All covers layers 0 to 27 only. A query with this mask does not see objects on layers 28 to
    // 31.
    EXPECT_EQ(LayersMask::All, (1 << 28) - 1);

    EXPECT_TRUE(Layers::IsEnemyLayer(15));
    EXPECT_TRUE(Layers::IsEnemyLayer(16));
    EXPECT_FALSE(Layers::IsEnemyLayer(13));
}

TEST(Layers, ObstaclesAreTheCoverAndGroundLayersOrAShield) {
    engine::Engine engine;
    struct Case {
        int layer;
        const char* tag;
        bool obstacle;
    };
    // Either condition is enough: the shield tag counts on layer 0, and layers 11 and 8 count
    // without a tag. Layer 12 and a plain object on layer 0 do not.
    for (Case c : {Case{0, "MonsterShield", true}, Case{11, "Untagged", true}, Case{8, "Untagged", true},
                   Case{12, "Untagged", false}, Case{0, "Untagged", false}}) {
        auto* go = engine::GameObject::Create("Probe");
        go->SetLayer(c.layer);
        go->SetTag(c.tag);
        EXPECT_EQ(Layers::IsObstacleLayer(go), c.obstacle) << c.layer << " " << c.tag;
    }
    EXPECT_FALSE(Layers::IsObstacleLayer(nullptr));
}

TEST(ColliderUtility, MaterialIsReadAndSetOnTheFirstColliderMaterial) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Wall");
    auto* box = go->AddComponent<engine::BoxCollider>();
    // A collider whose object has no ColliderMaterial reads as Null, and reading adds no
    // component.
    EXPECT_EQ(ColliderUtility::GetEntityMaterial(box), EntityMaterial::Null);

    // The first write adds the ColliderMaterial component and the second overwrites it. A second
    // component would leave the count at 2 and make the value depend on which one is found first.
    ColliderUtility::SetEntityMaterial(box, EntityMaterial::Metal);
    EXPECT_EQ(ColliderUtility::GetEntityMaterial(box), EntityMaterial::Metal);
    ColliderUtility::SetEntityMaterial(box, EntityMaterial::Head);
    EXPECT_EQ(go->GetComponents<ColliderMaterial>().size(), 1u);
    EXPECT_EQ(go->GetComponent<ColliderMaterial>()->EntityMaterial, EntityMaterial::Head);

    EXPECT_EQ(ColliderUtility::GetEntityMaterial(nullptr), EntityMaterial::Null);
    ColliderUtility::SetEntityMaterial(nullptr, EntityMaterial::Wood);  // nothing happens
}

TEST(ColliderUtility, CentreIsLocalForPrimitivesAndOfTheWorldBoxOtherwise) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Shapes");
    // The object is moved away from the origin to tell local from world results: the box must
    // answer (1, 2, 3), not (11, 2, 3).
    go->GetTransform()->SetPosition({10, 0, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter({1, 2, 3});
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetCenter({0, 1, 0});
    EXPECT_EQ(ColliderUtility::GetCenter(box), engine::Vector3(1, 2, 3));
    EXPECT_EQ(ColliderUtility::GetCenter(sphere), engine::Vector3(0, 1, 0));

    auto mesh = std::make_shared<engine::MeshData>();
    // The triangle spans 0 to 2 in x and z, so its box is centred at (1, 0, 1). With the object at
    // x = 10 the world centre becomes 11 in x and stays 1 in z.
    mesh->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
    mesh->indices = {0, 1, 2};
    auto* other = engine::GameObject::Create("Floor")->AddComponent<engine::MeshCollider>();
    other->GetTransform()->SetPosition({10, 0, 0});
    other->SetMesh(mesh);
    const engine::Vector3 c = ColliderUtility::GetCenter(other);
    EXPECT_NEAR(c.x, 11.0f, 0.05f);
    EXPECT_NEAR(c.z, 1.0f, 0.05f);
}

TEST(ColorUtility, BytesAndHtmlTexts) {
    // Byte channels are divided by 255: 128 becomes about 0.50196, and the alpha of 51 below
    // becomes 0.2. Rgb fills in full opacity.
    const engine::Color c = ColorUtility::Rgb(255, 0, 128);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_NEAR(c.b, 0.50196f, 1e-5f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(ColorUtility::RGBA(0, 0, 0, 51).a, 0.2f);

    // Halves go to the even neighbour; channels are held to 0..255.
    EXPECT_EQ(ColorUtility::ToHtmlString({1.0f, 0.5f, 0.0f, 1.0f}), "FF8000FF");
    EXPECT_EQ(ColorUtility::ToHtmlString({2.0f, -1.0f, 0.0f, 0.0f}), "FF000000");

    engine::Color parsed;
    // Lower-case digits and a leading # are accepted, while the text written back is upper case
    // without the #. The alpha byte 80 survives the trip through float unchanged.
    ASSERT_TRUE(ColorUtility::ParseHtmlString("#ff2a2a80", parsed));
    EXPECT_EQ(ColorUtility::ToHtmlString(parsed), "FF2A2A80");
    // A failed parse leaves the output as it was, so a caller may load a default colour first and
    // ignore the result.
    engine::Color untouched{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_FALSE(ColorUtility::ParseHtmlString("ff2a2a-nonsense", untouched));
    EXPECT_EQ(untouched, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorUtility::Golden, "[fed64a]");
}

}  // namespace
