#pragma once
// Merges the skinned meshes under a character into one skinned mesh with one
// material (the default diffuse shader) and one packed texture of at most
// 1024 x 1024.
//
//   engine::SkinnedMeshRenderer* body = CombineUtiltiy::AutoCombineSkinnedMeshRenderer(hero->GetTransform());
//
// The source renderers' objects are deactivated; the bones are rebound by name
// to the transforms under the root.

#include <cstdint>

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class CombineUtiltiy {
public:
    // The renderer on skinRoot (added when missing); null when there is nothing
    // to combine.
    static engine::SkinnedMeshRenderer* AutoCombineSkinnedMeshRenderer(engine::Transform* skinRoot);
    // The smallest power of two above `into`, at least 2 and at most 1024.
    static int32_t get2Pow(int32_t into);
};
