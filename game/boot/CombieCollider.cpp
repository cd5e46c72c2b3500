/*
 * Folds the box colliders or meshes of child objects into the object that carries this component,
 * and removes the sources it has merged. CombieC and CombieMesh work separately and share no
 * fields; both read a source completely before destroying it. SwapCollider only rewrites boxes in
 * place. CombieC and SwapCollider destroy the component as their last step, so no member may be
 * used after that, while CombieMesh leaves it in place.
 */
#include "game/boot/CombieCollider.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/ColliderUtility.h"

ENGINE_REGISTER_COMPONENT(CombieCollider) {}

void CombieCollider::CombieC() {
    HOTFIX(CombieCollider, CombieC);
    engine::GameObject* self = GetGameObject();
    const std::vector<engine::Collider*> own = self->GetComponents<engine::Collider>();
    std::map<int, engine::GameObject*> holders;
    for (engine::BoxCollider* box : self->GetComponentsInChildren<engine::BoxCollider>()) {
        // A box destroyed with an earlier box's object is gone.
        if (!engine::IsAlive(box)) continue;
        // Boxes already on this object are results, not sources; without this test the loop would
        // reach DestroyNow with the object itself.
        bool isOwn = false;
        for (engine::Collider* c : own) isOwn |= c == box;
        if (isOwn) continue;

        engine::GameObject* boxObject = box->GetGameObject();
        engine::GameObject* holder = self;
        if (boxObject->Layer() != self->Layer()) {
            // A layer seen for the first time gives a null slot, and writing through the reference
            // stores the new holder in the map. Later boxes of that layer share it.
            engine::GameObject*& h = holders[boxObject->Layer()];
            if (!h) {
                h = engine::GameObject::Create("collider_layer" + std::to_string(boxObject->Layer()));
                h->SetLayer(boxObject->Layer());
                h->GetTransform()->SetParent(GetTransform(), false);
                // Zero offset and no rotation line the holder up with this object, so the same
                // centre formula serves both.
                h->GetTransform()->SetLocalPosition(engine::Vector3::Zero);
                h->GetTransform()->SetLocalRotation(engine::Quaternion::Identity);
            }
            holder = h;
        }

        engine::Transform* t = boxObject->GetTransform();
        const engine::Vector3 euler = t->LocalEulerAngles();
        // Only boxes standing upright and turned by whole quarter turns merge.
        if (euler.x > 7.0f || euler.z > 7.0f || std::fmod(euler.y, 90.0f) > 4.0f) continue;

        auto* merged = holder->AddComponent<engine::BoxCollider>();
        merged->SetCenter(box->Center() + t->LocalPosition());
        const engine::Vector3 size = box->Size(), scale = t->LocalScale();
        const float x = size.x * scale.x, y = size.y * scale.y, z = size.z * scale.z;
        // Tells 90 and 270 degrees from 0 and 180. At 90 the remainders are 90 and 0, so a box of
        // 2 x 3 x 4 is stored as 4 x 3 x 2; at 180 the first remainder is 0 and the size stays as
        // it is.
        const bool quarterTurn = std::fmod(euler.y, 180.0f) >= 7.0f && std::fmod(euler.y, 90.0f) < 4.0f;
        merged->SetSize(quarterTurn ? engine::Vector3(z, y, x) : engine::Vector3(x, y, z));
        // The material has to be copied while the source box still exists; the next line destroys
        // its object.
        ColliderUtility::SetEntityMaterial(merged, ColliderUtility::GetEntityMaterial(box));
        engine::Object::DestroyNow(boxObject);
    }
    engine::Object::DestroyNow(this);
}

void CombieCollider::CombieMesh() {
    HOTFIX(CombieCollider, CombieMesh);
    engine::GameObject* self = GetGameObject();
    // Takes world positions into this object's space. Without rotation or scale, a source at world
    // x = 5 under an object at x = 3 lands at x = 2.
    const engine::Matrix4x4 worldToLocal = GetTransform()->WorldToLocal();
    // The object's own filter and renderer receive the result: they are not sources.
    std::vector<engine::MeshFilter*> filters;
    for (engine::MeshFilter* f : self->GetComponentsInChildren<engine::MeshFilter>())
        if (f->GetGameObject() != self) filters.push_back(f);

    // Sources and material slots stay in step: a filter that draws nothing adds neither.
    std::vector<engine::CombineInstance> instances;
    // Slot i belongs to instance i. Of three filters whose second has no mesh, two instances and
    // two materials remain.
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (engine::MeshFilter* filter : filters) {
        auto* renderer = filter->GetComponent<engine::MeshRenderer>();
        if (!renderer || !filter->sharedMesh) continue;
        engine::CombineInstance ci;
        ci.mesh = filter->sharedMesh.Shared();
        ci.transform = worldToLocal * filter->GetTransform()->LocalToWorld();
        instances.push_back(std::move(ci));
        renderer->SetEnabled(false);
        materials.push_back(renderer->SharedMaterial());
    }

    auto* ownFilter = self->GetComponent<engine::MeshFilter>();
    if (!ownFilter) ownFilter = self->AddComponent<engine::MeshFilter>();
    auto combined = std::make_shared<engine::Mesh>();
    combined->SetMeshName("Combined");
    // The sub-meshes stay separate so that each keeps its own material slot.
    combined->CombineMeshes(instances, false, true);
    ownFilter->sharedMesh = combined;
    auto* ownRenderer = self->GetComponent<engine::MeshRenderer>();
    if (!ownRenderer) ownRenderer = self->AddComponent<engine::MeshRenderer>();
    ownRenderer->SetSharedMaterials(materials);
    ownRenderer->SetEnabled(true);

    // Renderers are reached through their filters, so they go first.
    for (engine::MeshFilter* filter : filters) engine::Object::DestroyNow(filter->GetComponent<engine::MeshRenderer>());
    for (engine::MeshFilter* filter : filters) engine::Object::DestroyNow(filter);

    // The list is copied because destroying a child changes the parent's children. A child
    // carrying a collider is kept.
    const std::vector<engine::Transform*> children = GetTransform()->Children();
    for (engine::Transform* child : children)
        if (!child->GetComponent<engine::Collider>()) engine::Object::DestroyNow(child->GetGameObject());
}

void CombieCollider::SwapCollider() {
    HOTFIX(CombieCollider, SwapCollider);
    for (engine::BoxCollider* box : GetGameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
        const engine::Vector3 c = box->Center(), s = box->Size();
        // This is a quarter turn about X: centre (1, 2, 3) becomes (1, 3, -2), and size (1, 2, 3)
        // becomes (1, 3, 2), without a sign. A second run does not restore the old centre.
        box->SetCenter({c.x, c.z, -c.y});
        box->SetSize({s.x, s.z, s.y});
    }
    engine::Object::DestroyNow(this);
}
