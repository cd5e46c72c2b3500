#pragma once
// Static batching: the static meshes under a scene object are merged into a few
// large meshes, one batch per material and lightmap, each below 65536 vertices.
//
//   StaticBatchingUtl::Combine(cityRoot);   // after the scene is placed
//
// Batches go under a new child "objectBatch" of the root, named "0", "1", ...
// A mesh tagged "dontBatch", named "...Obstacle...", drawn with two or more
// materials, or too large to share a batch keeps its own renderer. Source objects
// with a collider stay for collisions without their renderer; the others go.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class StaticBatchingUtl {
public:
    struct BatchKey {
        std::shared_ptr<engine::Material> material;
        int32_t lightmapIndex = 0;
    };

    // Same lightmap and the same material object (two empty ones match).
    struct BatchKeyComparer {
        static bool Equals(const BatchKey& x, const BatchKey& y);
        static int32_t GetHashCode(const BatchKey& key);
        bool operator()(const BatchKey& x, const BatchKey& y) const { return Equals(x, y); }
        size_t operator()(const BatchKey& key) const { return static_cast<uint32_t>(GetHashCode(key)); }
    };

    static void Combine(engine::GameObject* staticBatchRoot);
    static void CombineImpl(const BatchKey& batchKey, const std::vector<engine::CombineInstance>& combineList,
                            const std::vector<engine::GameObject*>& combineObjectList, engine::Transform* batchRoot,
                            int32_t batchId);
};
