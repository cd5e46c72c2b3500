/*
 * Follows one prefab from JSON text to live components, to show that fields, enum names and asset
 * references reach the objects. The referenced files are written first, then the template is
 * loaded and instantiated, and the components are compared with the text.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/tests/RenderTestSupport.h"

namespace engine {
namespace {

// Render components and assets filled from a template through the asset kinds.
TEST(RenderTemplates, ComponentsAndAssetReferencesAreFilledFromATemplate) {
    // Comes first, as the game object and its components are created while it exists.
    Engine engine;
    Assets::ResetForTesting();
    const std::string root = render_test::MountTree();
    render_test::WriteResource(
        root, "mat/Fx.mat", R"({"format":"mat/1","shader":"Particles/Additive","props":{"_TintColor":[1,0.5,0,1]}})");
    render_test::WriteResource(root, "mesh/Cube.mesh", R"({"bounds":{"center":[0,0,0],"size":[1,1,1]}})");
    render_test::WriteResource(root, "rt/Shadow.rendertexture",
                               R"({"width":512,"height":512,"depth":24,"format":"R8","name":"Shadow"})");
    render_test::WriteResource(root, "fx/Spark.prefab",
                               R"({"format":"tmpl/1","root":{"id":1,"name":"Spark","components":[
        {"id":2,"type":"Camera","f":{"fieldOfView":40,"clearFlags":"SolidColor","targetTexture":{"asset":"rt/Shadow.rendertexture"}}},
        {"id":3,"type":"MeshFilter","f":{"sharedMesh":{"asset":"mesh/Cube.mesh"}}},
        {"id":4,"type":"MeshRenderer","f":{"sharedMaterials":[{"asset":"mat/Fx.mat"}],"shadowCastingMode":"Off","sortingOrder":3}},
        {"id":5,"type":"ParticleSystem","f":{"duration":0.5,"loop":false,"startLifetime":0.2,"playOnAwake":false}},
        {"id":6,"type":"Light","f":{"type":"Directional","shadows":"Soft"}}]}})");
    auto tmpl = Assets::Load<TemplateAsset>("fx/Spark.prefab");
    ASSERT_TRUE(tmpl);
    // Works from the loaded template, which tmpl keeps alive during the call.
    GameObject* go = InstantiateAsset(tmpl.get());
    ASSERT_TRUE(go);
    auto* cam = go->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    ASSERT_TRUE(cam->targetTexture);
    EXPECT_EQ(cam->targetTexture->Format(), TextureFormat::R8);
    EXPECT_EQ(cam->targetTexture->Depth(), 24);
    // The 512 by 512 size comes from the referenced render texture, so the camera holds the loaded
    // asset and not just its path.
    EXPECT_EQ(cam->PixelRect(), Rect(0, 0, 512, 512));
    auto* r = go->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r->SharedMaterial());
    EXPECT_EQ(r->SharedMaterial()->GetColor("_TintColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
    // The renderer has no bounds in the template; they come from the mesh in the MeshFilter on the
    // same object.
    EXPECT_EQ(r->GetBounds().Size(), Vector3(1, 1, 1));
    auto* ps = go->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->loop);
    // The flag playOnAwake is false in the template and has to be filled in before the component
    // wakes, or the system would already be playing here.
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(go->GetComponent<Light>()->shadows, LightShadows::Soft);
    EXPECT_EQ(Light::AllLights().size(), 1u);
    // This test has no fixture to clean up after it, so it clears the static asset state itself.
    Assets::ResetForTesting();
}

}  // namespace
}  // namespace engine
