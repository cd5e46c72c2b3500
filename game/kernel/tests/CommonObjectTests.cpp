// The scene-component base: transform cache, binding (local or world scale kept), safe
// activation, immediate destruction.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GameScene.h"
#include "game/combat/entities/GameEntity.h"
#include "game/kernel/CommonObject.h"

namespace {

// Drives CommonObject through three small subclasses placed in a scene that the fixture's engine
// member sets up afresh for each test. Probe counts its enable callbacks, AimProbe can replace the
// transform the base answers with, and SlotEntity is a bind target with a slot holder beside it.
// The binding tests set scales and positions by hand, bind or unbind, then read back parent, local
// and world values, so each expected number follows from the lines just above it. The scene root
// is static state outside the fixture, so the test that sets it also puts it back to null.
class Probe : public CommonObject {
    ENGINE_COMPONENT(Probe, CommonObject)
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// A component that answers with another transform (its muzzle, say).
class AimProbe : public CommonObject {
    ENGINE_COMPONENT(AimProbe, CommonObject)
public:
    engine::Transform* aim = nullptr;
    engine::Transform* TransForm() override { return aim ? aim : CommonObject::TransForm(); }
};

// An entity whose model's slot holder names a Top node.
class SlotEntity : public GameEntity {
    ENGINE_COMPONENT(SlotEntity, GameEntity)
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Probe) {}
ENGINE_REGISTER_COMPONENT(SlotEntity) {}
ENGINE_REGISTER_COMPONENT(AimProbe) {}

namespace {

// Compares by distance with an absolute tolerance of 1e-4, so scales such as 2 * 0.5 need not come
// out bit for bit.
bool Near(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).Magnitude() < 1e-4f; }

class CommonObjectTest : public ::testing::Test {
protected:
    engine::Engine engine_{{.fast = true}};
    Probe* MakeProbe(const char* name) { return engine::GameObject::Create(name)->AddComponent<Probe>(); }
};

TEST_F(CommonObjectTest, TransformIsCachedFromCreationToDestruction) {
    Probe* p = MakeProbe("p");
    EXPECT_EQ(p->TransForm(), p->GetTransform());
    // The Ref reads as false once its object is destroyed, while the raw pointer can still be
    // asked for IsDestroyed and for its transform, which has become null.
    engine::Ref<Probe> ref(p);
    CommonObject::DestroyObj(p);  // at once, not at the end of the frame
    EXPECT_TRUE(p->IsDestroyed());
    EXPECT_FALSE(ref);
    EXPECT_EQ(p->TransForm(), nullptr);
    CommonObject::DestroyObj(p);  // gone: nothing
    CommonObject::DestroyObj(nullptr);
}

TEST_F(CommonObjectTest, TheTransformAccessorIsVirtualAndPatchable) {
    auto* p = engine::GameObject::Create("p")->AddComponent<AimProbe>();
    // Calling through the base pointer shows that the override is reached by virtual dispatch.
    // While aim is null it falls back to the base's own transform.
    CommonObject* base = p;
    EXPECT_EQ(base->TransForm(), p->GetTransform());
    p->aim = engine::GameObject::Create("muzzle")->GetTransform();
    EXPECT_EQ(base->TransForm(), p->aim);
#if ENGINE_HOTFIX
    EXPECT_FALSE(hp::FindSlots("CommonObject.TransForm").empty());
#endif
}

TEST_F(CommonObjectTest, BindToAParentKeepsTheLocalScale) {
    Probe* p = MakeProbe("p");
    engine::Transform* parent = engine::GameObject::Create("parent")->GetTransform();
    parent->SetLocalScale({2, 2, 2});
    parent->SetLocalPosition({5, 0, 0});
    p->TransForm()->SetLocalScale({3, 3, 3});
    p->TransForm()->SetLocalPosition({1, 1, 1});
    // The local scale stays 3 under a parent scaled by 2, and the old offset (1,1,1) is dropped,
    // so the probe lands exactly on the parent at (5,0,0).
    p->Bind(parent);
    EXPECT_EQ(p->TransForm()->Parent(), parent);
    EXPECT_TRUE(Near(p->TransForm()->LocalScale(), {3, 3, 3}));
    EXPECT_TRUE(Near(p->TransForm()->LocalPosition(), engine::Vector3::Zero));
    EXPECT_TRUE(Near(p->TransForm()->Position(), {5, 0, 0}));
}

TEST_F(CommonObjectTest, BindToAnEntitySlotKeepsTheWorldScale) {
    engine::GameObject* body = engine::GameObject::Create("body");
    SlotEntity* entity = body->AddComponent<SlotEntity>();
    engine::Transform* top = engine::GameObject::Create("top")->GetTransform();
    top->SetParent(body->GetTransform(), false);
    top->SetLocalPosition({0, 2, 0});
    body->GetTransform()->SetLocalScale({2, 2, 2});
    // Only Top is filled in. Aim stays empty, and the second half of the test depends on that.
    body->AddComponent<CommonSlotBind>()->Top = top;

    Probe* p = MakeProbe("p");
    // The probe's world scale of 1 is kept under a body scaled by 2, so its local scale becomes 1
    // / 2 = 0.5. Top sits 2 above the body, which the body's scale turns into a world height of 4.
    p->Bind(entity, CommonSlot::Top);
    EXPECT_EQ(p->TransForm()->Parent(), top);
    EXPECT_TRUE(Near(p->TransForm()->LossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(p->TransForm()->LocalScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(p->TransForm()->Position(), {0, 4, 0}));

    Probe* q = MakeProbe("q");  // an empty slot: the entity's own transform
    q->Bind(entity, CommonSlot::Aim);
    EXPECT_EQ(q->TransForm()->Parent(), body->GetTransform());
}

TEST_F(CommonObjectTest, UnBindMovesUnderTheSceneRoot) {
    engine::Transform* root = engine::GameObject::Create("root")->GetTransform();
    GameScene::SetRoot(root);
    Probe* p = MakeProbe("p");
    p->Bind(engine::GameObject::Create("parent")->GetTransform());
    p->TransForm()->SetLocalScale({4, 4, 4});
    p->TransForm()->SetLocalPosition({1, 2, 3});
    p->UnBind(true);
    EXPECT_EQ(p->TransForm()->Parent(), root);
    EXPECT_TRUE(Near(p->TransForm()->LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(p->TransForm()->LocalPosition(), engine::Vector3::Zero));
    GameScene::SetRoot(nullptr);

    p->TransForm()->SetLocalPosition({1, 2, 3});
    // With the first flag false, the local position set just before survives the reset.
    p->ResetLocalTransform(false, true);
    EXPECT_TRUE(Near(p->TransForm()->LocalPosition(), {1, 2, 3}));
}

TEST_F(CommonObjectTest, SetActiveSafeChangesOnlyWhatDiffers) {
    Probe* p = MakeProbe("p");
    // Adding the component to an active object has already raised OnEnable once, so the counts
    // below start from 1.
    ASSERT_EQ(p->enables, 1);
    p->SetActiveSafe(true);  // already active: no activation raised
    EXPECT_EQ(p->enables, 1);
    p->SetActive(false);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    // The object is really inactive now, so the same call that did nothing above raises a second
    // OnEnable.
    p->SetActiveSafe(true);
    EXPECT_EQ(p->enables, 2);
    EXPECT_NE(p->AddComponent<Probe>(), nullptr);
    // A second Probe on the same object is accepted, but a request for another Transform gives
    // null.
    EXPECT_EQ(p->AddComponent(engine::Transform::StaticType()), nullptr);
}

}  // namespace
