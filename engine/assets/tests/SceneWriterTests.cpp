// Scenes written back to the text the reader takes: read, instantiate, capture, write and
// read again gives the same objects, fields and references, and the same text; what the
// format cannot hold is refused with a reason.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneWriter.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/tests/TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"

using namespace engine;
using assets_test::GunSlotBind;

namespace {

// Two roots; references by id and by path, down the tree and back to a component,
// a list of references with a null entry, assets, a hidden object, a disabled component,
// placements and settings.
const char* kScene = R"({"format":"scene/1","roots":[
  {"id":1,"name":"Gun","layer":5,"tag":"CanAim","static":true,
   "t":{"p":[1,2,3],"e":[0,90,0],"s":[2,2,2]},
   "components":[{"id":2,"type":"GunSlotBind","f":{
       "ammo":30,"label":"ak","Muzzle":{"ref":7},"Grip":{"path":"Body/Grip"},"Peer":{"ref":6},
       "Points":[{"ref":7},{"ref":8},null],"Effect":{"asset":"effect/flash.prefab"}}}],
   "children":[
     {"id":4,"name":"Body","children":[
        {"id":5,"name":"Grip","components":[{"id":6,"type":"GunSlotBind","enabled":false,
                                             "f":{"Peer":{"ref":2},"Grip":{"ref":1}}}]}]},
     {"id":7,"name":"Muzzle","t":{"p":[0,0,0.25]}},
     {"id":8,"name":"Muzzle2","active":false}]},
  {"name":"Second","components":[{"type":"GunSlotBind","f":{"label":"other"}}]}],
 "settings":{"navigation":{"output":"nav/x.bytes"},"fog":false}})";

// Gives each test an engine and a mounted tree with the one prefab that kScene names. Without that
// file the Effect field would be read as empty, and the asset reference could not be followed
// through the round trip.
class SceneWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::ResetForTesting();
        root = (engine::testing::TempDir() / "tree").string();
        assets_test::WriteResource(root, "effect/flash.prefab", R"({"format":"tmpl/1","root":{"name":"Flash"}})");
        Assets::MountFolder(root);
    }
    void TearDown() override { Assets::ResetForTesting(); }

    // Reads, instantiates, captures and writes the text; empty on a failure.
    std::string RoundTrip(const std::string& text, Scene*& made) {
        auto scene = TemplateReader::ReadScene(text, "scenes/Test.corvex");
        if (!scene) return {};
        // Additive, so the scene made by an earlier round trip is not destroyed by the next one.
        // The caller gets the new scene through made and can inspect its live objects.
        made = Scenes::ActivateNow(*scene->Desc(), LoadMode::Additive);
        if (!made) return {};
        // The description is built anew from the live objects, so the written text shows what
        // instantiation produced and not merely what was read. Settings do not belong to any
        // object, so they are taken from the scene that was read.
        SceneDesc captured{"Test", {}};
        for (GameObject* r : made->Roots()) captured.roots.push_back(Capture(*r));
        std::string out, error;
        EXPECT_TRUE(SceneWriter::Write(captured, scene->SettingsJson(), out, error)) << error;
        return out;
    }

    Engine engine{{.fast = true}};
    std::string root;
};

TEST_F(SceneWriterTest, ReadWriteReadKeepsTreeFieldsReferencesAndText) {
    Scene* first = nullptr;
    const std::string written = RoundTrip(kScene, first);
    ASSERT_FALSE(written.empty());
    Scene* second = nullptr;
    // The comparison is between two texts from the writer. kScene is laid out by hand, so it is
    // not expected to come back letter for letter.
    EXPECT_EQ(RoundTrip(written, second), written) << "writing what was read gives the same text";
    ASSERT_NE(second, nullptr);

    // The checks look at the second scene, whose objects have passed through the writer, so a loss
    // in reading, capturing or writing shows up here.
    ASSERT_EQ(second->Roots().size(), 2u);
    GameObject* gun = second->Roots()[0];
    EXPECT_EQ(gun->Layer(), 5);
    EXPECT_EQ(gun->Tag(), "CanAim");
    EXPECT_TRUE(gun->IsStatic());
    EXPECT_NEAR(gun->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(gun->GetTransform()->LocalScale().z, 2.0f);
    Transform* grip = gun->GetTransform()->Find("Body/Grip");
    Transform* muzzle = gun->GetTransform()->Find("Muzzle");
    Transform* muzzle2 = gun->GetTransform()->Find("Muzzle2");
    ASSERT_TRUE(grip && muzzle && muzzle2);
    EXPECT_FLOAT_EQ(muzzle->LocalPosition().z, 0.25f);
    EXPECT_FALSE(muzzle2->GetGameObject()->ActiveSelf());

    auto* bind = gun->GetComponent<GunSlotBind>();
    auto* gripBind = grip->GetGameObject()->GetComponent<GunSlotBind>();
    ASSERT_TRUE(bind && gripBind);
    EXPECT_EQ(bind->ammo, 30);
    EXPECT_EQ(bind->label, "ak");
    // The id 7 belongs to an object, but the field holds a Transform, so the reference has to
    // arrive as that object's transform.
    EXPECT_EQ(bind->Muzzle.Get(), muzzle);
    EXPECT_EQ(bind->Grip.Get(), grip->GetGameObject());
    // The id 6 belongs to a component rather than an object, and that component is disabled, which
    // must not stop the reference from being found.
    EXPECT_EQ(bind->Peer.Get(), gripBind);
    ASSERT_EQ(bind->Points.size(), 3u);
    EXPECT_EQ(bind->Points[0].Get(), muzzle);
    EXPECT_EQ(bind->Points[1].Get(), muzzle2);
    // The null entry keeps its place: dropping it would shorten the list to two and shift any
    // entry behind it.
    EXPECT_EQ(bind->Points[2].Get(), nullptr);
    ASSERT_TRUE(bind->Effect);
    EXPECT_EQ(Assets::ResourcePath(bind->Effect->Path()), "effect/flash.prefab");
    EXPECT_FALSE(gripBind->Enabled());
    // Grip's component points back up to the root's component (id 2) and to the root itself (id
    // 1), so references run in both directions between the two.
    EXPECT_EQ(gripBind->Peer.Get(), bind);
    EXPECT_EQ(gripBind->Grip.Get(), gun);
    auto* other = second->Roots()[1]->GetComponent<GunSlotBind>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->label, "other");

    // Only referenced nodes carry ids; default values stay out.
    const nlohmann::json doc = nlohmann::json::parse(written);
    // The settings are carried through as they are; a false value in them is not left out as a
    // default.
    EXPECT_EQ(doc["settings"]["fog"], false);
    // Nothing refers to this root, and its placement and layer were never set, so the writer has
    // no reason to mention them.
    const nlohmann::json& second2 = doc["roots"][1];
    EXPECT_FALSE(second2.contains("id"));
    EXPECT_FALSE(second2.contains("t"));
    EXPECT_FALSE(second2.contains("layer"));
    EXPECT_FALSE(second2["components"][0].contains("id"));
    // The source sets only the label here, so ammo still holds its default and is left out.
    EXPECT_FALSE(second2["components"][0]["f"].contains("ammo"));
    EXPECT_TRUE(doc["roots"][0]["components"][0].contains("id")) << "the grip's Peer names it";
}

TEST_F(SceneWriterTest, WhatTheFormatCannotHoldIsRefusedWithAReason) {
    GameObject* outside = GameObject::Create("Outside");
    // The description shares this object instead of copying it, so each later change to Grip is
    // seen by the next Write without building the scene again.
    auto values = std::make_shared<GunSlotBind>();
    values->Grip = outside;
    SceneDesc scene{"Test", {}};
    scene.roots.emplace_back();
    scene.roots[0].name = "Holder";
    scene.roots[0].components.push_back(ComponentDesc::Of<GunSlotBind>(values));
    // Filled beforehand to show that a refused write leaves the output as it was.
    std::string out = "untouched", error;
    EXPECT_FALSE(SceneWriter::Write(scene, "", out, error));
    EXPECT_NE(error.find("outside the tree"), std::string::npos) << error;
    EXPECT_EQ(out, "untouched");

    // A local id stands for a node inside the description. No node here has the id 99, so this is
    // refused for another reason than the live object above.
    values->Grip = Ref<GameObject>::FromId(ObjectId::Local(99));
    EXPECT_FALSE(SceneWriter::Write(scene, "", out, error));
    EXPECT_NE(error.find("the tree does not have"), std::string::npos) << error;

    // An object destroyed meanwhile is a missing reference: written as null.
    GameObject* gone = GameObject::Create("Gone");
    values->Grip = gone;
    Object::DestroyNow(gone);
    // An empty settings object is accepted and leaves no "settings" key in the text.
    ASSERT_TRUE(SceneWriter::Write(scene, "{}", out, error)) << error;
    // The dead reference counts as an unset field, so even the key is left out.
    EXPECT_EQ(out.find("Grip"), std::string::npos);
    EXPECT_EQ(out.find("settings"), std::string::npos);

    // Settings must be a JSON object; an array is refused although it is valid JSON.
    EXPECT_FALSE(SceneWriter::Write(scene, "[1]", out, error));
}

}  // namespace
