/*
 * Gathers meshes, main textures and bones from the skinned renderers below a root, then builds one
 * mesh, one material and one atlas for a renderer on the root. The gathering loop fills parallel
 * lists whose order matters: instances match coordinate sets, and textures match renderers. The
 * atlas can be packed only after the loop, and its rectangles then decide the final coordinates.
 */
#include "game/boot/CombineUtiltiy.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GameWorld.h"

namespace {

// Stands in for a renderer without a usable main texture, so that every
// coordinate set keeps a packed rectangle of its own.
std::shared_ptr<engine::Texture> Placeholder() {
    auto t = engine::Texture::Create(1, 1, engine::TextureFormat::RGBA32, "CombinePlaceholder");
    t->SetPixels({engine::Color32{255, 255, 255, 255}});
    return t;
}

// The clamp keeps coordinates inside their own packed rectangle. For a rectangle from 0.25 to 0.5,
// an input of 0.5 gives 0.375 and an input of 1.5 gives 0.5, so tiled coordinates stop at the edge
// instead of reaching a neighbour.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

int32_t CombineUtiltiy::get2Pow(int32_t into) {
    HOTFIX_STATIC(CombineUtiltiy, get2Pow, into);
    int32_t value = 1;
    // Ten doublings cap the result at 1024. The comparison is strict: 300 gives 512, 512 gives
    // 1024, 0 gives 2, and 5000 ends at 1024.
    for (int i = 0; i < 10; ++i) {
        value *= 2;
        if (value > into) break;
    }
    return value;
}

engine::SkinnedMeshRenderer* CombineUtiltiy::AutoCombineSkinnedMeshRenderer(engine::Transform* skinRoot) {
    HOTFIX_STATIC(CombineUtiltiy, AutoCombineSkinnedMeshRenderer, skinRoot);
    if (!skinRoot) return nullptr;
    const double started = engine::Time::RealtimeSinceStartup();
    engine::GameObject* root = skinRoot->GetGameObject();
    // Taken once, as the candidates for matching bones by name.
    const std::vector<engine::Transform*> transforms = root->GetComponentsInChildren<engine::Transform>();
    const std::vector<engine::SkinnedMeshRenderer*> renderers =
        root->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
    if (renderers.empty()) {
        engine::Log::Warningf("AutoCombineSkinnedMeshRenderer: nothing to combine under {}", root->Name());
        return nullptr;
    }

    std::shared_ptr<engine::Material> material;
    std::vector<engine::CombineInstance> instances;
    // One coordinate set per instance, with the index of its renderer's texture.
    struct UvSet {
        std::vector<engine::Vector2> uv;
        size_t texture;
    };
    std::vector<UvSet> uvSets;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::vector<engine::Transform*> bones;
    int32_t uvCount = 0, width = 0, height = 0;
    for (size_t r = 0; r < renderers.size(); ++r) {
        engine::SkinnedMeshRenderer* smr = renderers[r];
        const std::shared_ptr<engine::Material> shared = smr->SharedMaterial();
        if (r == 0) {
            // The first renderer alone supplies the material; the others add only their main
            // textures. It is copied so that the changes below do not reach the source material.
            material = shared ? engine::Material::Copy(*shared) : std::make_shared<engine::Material>();
            if (GameWorld::Shaders && GameWorld::Shaders->Diffuse)
                material->SetShader(GameWorld::Shaders->Diffuse.Shared());
            else engine::Log::Warning("AutoCombineSkinnedMeshRenderer: no default diffuse shader; the shader is kept");
            // The coordinates will point into the atlas, so maps laid out for the old coordinates
            // would no longer fit.
            material->SetTexture("_BumpMap", nullptr);
            material->SetTexture("_SpecularMask", nullptr);
        }
        const std::shared_ptr<engine::Mesh> mesh = smr->sharedMesh.Shared();
        if (mesh && mesh->IsReadable()) {
            // Each sub-mesh instance brings the mesh's whole vertex array into the
            // combined mesh, so each brings the coordinates along with it.
            std::vector<engine::Vector2> uv = mesh->Uv();
            // Fills in missing coordinates, so that each set has one entry per vertex and the sets
            // after it do not shift.
            uv.resize(static_cast<size_t>(mesh->VertexCount()));
            for (int s = 0; s < mesh->SubMeshCount(); ++s) {
                engine::CombineInstance ci;
                ci.mesh = mesh;
                ci.subMeshIndex = s;
                instances.push_back(std::move(ci));
                uvCount += static_cast<int32_t>(uv.size());
                // This renderer's texture is pushed further down, so the current size is its
                // index. A mesh of 100 vertices and two sub-meshes adds two sets, 200 coordinates,
                // with the same texture index.
                uvSets.push_back({uv, textures.size()});
            }
        }
        // Every renderer packs a texture, a 1x1 stand-in when it has no 2D main
        // texture, so the packed rectangles line up with the renderers.
        const std::shared_ptr<engine::Texture> main = shared ? shared->MainTexture() : nullptr;
        std::shared_ptr<engine::Texture> texture = main;
        if (main && main->As<engine::RenderTexture>()) texture = nullptr;  // not a 2D texture
        if (!texture) texture = Placeholder();
        textures.push_back(texture);
        width += texture->Width();
        height += texture->Height();
        for (engine::Transform* bone : smr->bones) {
            if (!bone) continue;
            // The first transform with the bone's name wins; a bone without a match adds nothing.
            for (engine::Transform* t : transforms)
                if (t->Name() == bone->Name()) {
                    bones.push_back(t);
                    break;
                }
        }
        smr->GetGameObject()->SetActive(false);
    }

    auto* target = root->GetComponent<engine::SkinnedMeshRenderer>();
    if (!target) target = root->AddComponent<engine::SkinnedMeshRenderer>();
    auto combined = std::make_shared<engine::Mesh>();
    // One sub-mesh is enough for the single material. Source transforms are left out, as the
    // instances were given none.
    combined->CombineMeshes(instances, true, false);
    target->sharedMesh = combined;
    target->bones = bones;
    target->SetSharedMaterial(material);

    // The sums allow for textures laid corner to corner. Sizes 256 x 256 and 128 x 128 add up to
    // 384 each way, which gives a 512 x 512 atlas.
    const int32_t atlasWidth = get2Pow(width), atlasHeight = get2Pow(height);
    auto atlas = engine::Texture::Create(atlasWidth, atlasHeight);
    const std::vector<engine::Rect> rects = atlas->PackTextures(textures, 0, std::max(atlasWidth, atlasHeight));

    std::vector<engine::Vector2> uv;
    uv.reserve(static_cast<size_t>(uvCount));
    for (const UvSet& set : uvSets) {
        // A texture without a rectangle falls back to the whole atlas.
        const engine::Rect rect = set.texture < rects.size() ? rects[set.texture] : engine::Rect(0, 0, 1, 1);
        for (const engine::Vector2& p : set.uv)
            uv.emplace_back(Lerp01(rect.x, rect.XMax(), p.x), Lerp01(rect.y, rect.YMax(), p.y));
    }
    material->SetMainTexture(atlas);
    // Replaces the coordinates of the combined mesh, so it has to follow CombineMeshes, and the
    // sets must keep the order of the instances.
    combined->SetUv(std::move(uv));

    const double elapsedMs = (engine::Time::RealtimeSinceStartup() - started) * 1000.0;
    engine::Log::Info("合并耗时 : " + std::to_string(static_cast<int64_t>(elapsedMs)) + " ms");
    return target;
}
