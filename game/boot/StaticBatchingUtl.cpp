/*
 * Merges the static meshes below a root into fewer, larger ones. Combine sorts the usable mesh
 * filters into groups by material and lightmap index, then cuts each group into runs that stay
 * under the vertex limit. CombineImpl turns each run of two or more into one new object under
 * "objectBatch" and then removes the sources or strips their rendering. The change is made in the
 * live hierarchy, and nothing here undoes it.
 */
#include "game/boot/StaticBatchingUtl.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"

namespace {

// Batches stay below the 16-bit index range.
constexpr int32_t MaxSourceVertices = 65534;
// Must stay above MaxSourceVertices: a single accepted mesh then fits an empty batch, which the
// retry in Combine relies on to finish.
constexpr int32_t BatchVertexLimit = 65536;

// With an identity local transform the child shares its parent's space, so vertices expressed in
// the parent's space appear in the right place.
void PlaceUnder(engine::Transform* child, engine::Transform* parent) {
    child->SetParent(parent, false);
    child->SetLocalPosition(engine::Vector3::Zero);
    child->SetLocalRotation(engine::Quaternion::Identity);
    child->SetLocalScale(engine::Vector3::One);
}

}  // namespace

bool StaticBatchingUtl::BatchKeyComparer::Equals(const BatchKey& x, const BatchKey& y) {
    HOTFIX_STATIC(BatchKeyComparer, Equals, x, y);
    return x.lightmapIndex == y.lightmapIndex && x.material == y.material;
}

// Uses only the two fields that Equals compares, so equal keys hash alike. The shift is done
// unsigned so that a negative index wraps: -1 gives 0xFFFFFFFC, and index 3 without a material
// gives 12.
int32_t StaticBatchingUtl::BatchKeyComparer::GetHashCode(const BatchKey& key) {
    HOTFIX_STATIC(BatchKeyComparer, GetHashCode, key);
    const uint32_t shifted = static_cast<uint32_t>(key.lightmapIndex) << 2;  // wraps
    if (!key.material) return static_cast<int32_t>(shifted);
    const auto own = static_cast<uint32_t>(std::hash<const engine::Material*>{}(key.material.get()));
    return static_cast<int32_t>(own ^ shifted);
}

void StaticBatchingUtl::Combine(engine::GameObject* staticBatchRoot) {
    HOTFIX_STATIC(StaticBatchingUtl, Combine, staticBatchRoot);
    if (!staticBatchRoot) return;
    engine::GameObject* batch = engine::GameObject::Create("objectBatch");
    if (!batch) return;
    engine::Transform* batchRoot = batch->GetTransform();
    PlaceUnder(batchRoot, staticBatchRoot->GetTransform());
    // Read after the batch object is placed, since parenting changes this matrix.
    const engine::Matrix4x4 worldToLocal = batchRoot->WorldToLocal();

    // Filters by key, keys in the order of their first filter.
    std::vector<std::pair<BatchKey, std::vector<engine::MeshFilter*>>> groups;
    // Maps a key to its position in groups, so batches and their ids follow the hierarchy's order
    // and not the hash order.
    std::unordered_map<BatchKey, size_t, BatchKeyComparer, BatchKeyComparer> index;
    for (engine::MeshFilter* filter : staticBatchRoot->GetComponentsInChildren<engine::MeshFilter>()) {
        engine::GameObject* go = filter->GetGameObject();
        if (go->CompareTag("dontBatch")) continue;
        if (!filter->sharedMesh || filter->sharedMesh->VertexCount() > MaxSourceVertices) continue;
        if (go->Name().find("Obstacle") != std::string::npos) continue;
        auto* renderer = go->GetComponent<engine::MeshRenderer>();
        // A batch is drawn with one material, so a renderer with two or more cannot join.
        if (!renderer || !renderer->Enabled() || renderer->sharedMaterials.size() >= 2) continue;
        BatchKey key{renderer->SharedMaterial(), renderer->lightmapIndex};
        // The index gets its own copy of the key, which leaves the local one free to be moved into
        // groups.
        auto [it, added] = index.emplace(key, groups.size());
        if (added) groups.emplace_back(std::move(key), std::vector<engine::MeshFilter*>{});
        groups[it->second].second.push_back(filter);
    }

    int32_t batchId = 0;
    std::vector<engine::CombineInstance> instances;
    std::vector<engine::GameObject*> objects;
    // A run of one gains nothing from merging, so its object stays as it is and no id is used up.
    auto close = [&](const BatchKey& key) {
        if (instances.size() >= 2) {
            CombineImpl(key, instances, objects, batchRoot, batchId);
            ++batchId;
        }
        instances.clear();
        objects.clear();
    };
    for (const auto& [key, filters] : groups) {
        int32_t vertexSum = 0;
        for (size_t i = 0; i < filters.size();) {
            engine::MeshFilter* filter = filters[i];
            vertexSum += filter->sharedMesh->VertexCount();
            // With meshes of 40000, 20000 and 10000 vertices the sum reaches 70000 at the third.
            // The first two are closed as a batch, and the third is counted again from zero and,
            // being alone, stays unmerged.
            if (vertexSum >= BatchVertexLimit) {
                close(key);
                vertexSum = 0;
                continue;  // the same filter opens the next batch
            }
            auto* renderer = filter->GetComponent<engine::MeshRenderer>();
            engine::CombineInstance ci;
            ci.mesh = filter->sharedMesh.Shared();
            // Takes vertices from the source's own space through world space into the batch root's
            // space.
            ci.transform = worldToLocal * filter->GetTransform()->LocalToWorld();
            ci.lightmapScaleOffset = renderer->lightmapScaleOffset;
            ci.realtimeLightmapScaleOffset = renderer->realtimeLightmapScaleOffset;
            instances.push_back(std::move(ci));
            objects.push_back(filter->GetGameObject());
            ++i;
        }
        close(key);
    }
}

void StaticBatchingUtl::CombineImpl(const BatchKey& batchKey, const std::vector<engine::CombineInstance>& combineList,
                                    const std::vector<engine::GameObject*>& combineObjectList,
                                    engine::Transform* batchRoot, int32_t batchId) {
    HOTFIX_STATIC(StaticBatchingUtl, CombineImpl, batchKey, combineList, combineObjectList, batchRoot, batchId);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetMeshName("batchMesh");
    mesh->CombineMeshes(combineList, true, true, true);
    mesh->UploadMeshData(true);

    engine::GameObject* go = engine::GameObject::Create(std::to_string(batchId));
    // Returning before the sources are touched keeps the originals in the scene.
    if (!go) return;
    go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // One index serves the whole mesh, which is why it is part of the key.
    renderer->lightmapIndex = batchKey.lightmapIndex;
    renderer->SetSharedMaterial(batchKey.material);
    PlaceUnder(go->GetTransform(), batchRoot);

    for (engine::GameObject* source : combineObjectList) {
        // An object with a collider has to stay for physics, so it loses just its renderer and
        // filter.
        if (source->GetComponent<engine::Collider>()) {
            engine::Object::Destroy(source->GetComponent<engine::MeshRenderer>());
            engine::Object::Destroy(source->GetComponent<engine::MeshFilter>());
        } else {
            source->GetTransform()->SetParent(GameScene::Root());
            engine::Object::Destroy(source);
        }
    }
}
