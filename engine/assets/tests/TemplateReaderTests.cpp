// Templates and scenes read from their JSON text: the tree, fields, references
// inside the file and to assets, instantiation through engine::Instantiate, and
// bad content dropped with a logged reason.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/tests/TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"

using namespace engine;
using assets_test::GunSlotBind;

namespace {

// A gun with a body, a grip under the body and two muzzle points; the root's
// component refers to objects and components by id and by path, and the
// child's component refers back to the root's.
const char* kGun = R"({"format":"tmpl/1","root":{
  "id":1,"name":"Gun","layer":5,"tag":"CanAim",
  "t":{"p":[1,2,3],"e":[0,90,0],"s":[2,2,2]},
  "components":[{"id":2,"type":"GunSlotBind","f":{
      "ammo":30,"label":"ak",
      "Muzzle":{"ref":7},"Grip":{"path":"Body/Grip"},"Peer":{"ref":6},
      "Points":[{"ref":7},{"ref":8},null],
      "Effect":{"asset":"effect/flash.prefab"},"Effects":[{"asset":"Assets/resourcex/effect/flash.prefab"},null]}}],
  "children":[
    {"id":4,"name":"Body","active":true,
     "children":[{"id":5,"name":"Grip","components":[{"id":6,"type":"GunSlotBind","f":{"Peer":{"ref":2},"Grip":{"ref":1}}}]}]},
    {"id":7,"name":"Muzzle","t":{"p":[0,0,1]}},
    {"id":8,"name":"Muzzle2","active":false}
  ]}})";

// kGun names this prefab by its resource path and again with the prefix "Assets/resourcex/"; both
// spellings must lead to the same asset.
const char* kFlash = R"({"format":"tmpl/1","root":{"name":"Flash"}})";

// Mounts a fresh tree with the gun and its flash prefab for each test. The hook log is shared
// between tests and is cleared here, because one test compares it as a whole.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::ResetForTesting();
        assets_test::HookLog().clear();
        root = (engine::testing::TempDir() / "tree").string();
        assets_test::WriteResource(root, "effect/flash.prefab", kFlash);
        assets_test::WriteResource(root, "entitys/gun/Ak47.prefab", kGun);
        Assets::MountFolder(root);
    }
    void TearDown() override { Assets::ResetForTesting(); }
    Engine engine{{.fast = true}};
    std::string root;
};

TEST_F(TemplateTest, NestedTemplateWithCrossReferencesInstantiatesTwiceIndependently) {
    auto gun = Assets::Load<TemplateAsset>("entitys/gun/Ak47.prefab");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Name(), "Ak47");
    EXPECT_EQ(gun->Kind(), "template");
    // Gun, Body, Grip, Muzzle and Muzzle2; components are not counted, though they draw their ids
    // from the same numbers.
    EXPECT_EQ(gun->ObjectCount(), 5u);
    // Find only returns what is already loaded, so a result here proves that reading the gun
    // brought the flash prefab in.
    auto flash = Assets::Find("effect/flash.prefab");
    ASSERT_NE(flash, nullptr) << "the asset reference was loaded through the database";

    // Both copies exist before either is checked, so a reference that led into the other copy
    // would show up below.
    GameObject* copies[2] = {InstantiateAsset(gun.get()), InstantiateAsset(gun.get())};
    for (GameObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), "Gun");
        EXPECT_EQ(copy->Layer(), 5);
        EXPECT_EQ(copy->Tag(), "CanAim");
        EXPECT_NEAR(copy->GetTransform()->LocalPosition().y, 2.0f, 1e-5f);
        EXPECT_NEAR(copy->GetTransform()->LocalScale().x, 2.0f, 1e-5f);
        EXPECT_NEAR(copy->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
        Transform* body = copy->GetTransform()->Find("Body");
        Transform* grip = copy->GetTransform()->Find("Body/Grip");
        Transform* muzzle = copy->GetTransform()->Find("Muzzle");
        Transform* muzzle2 = copy->GetTransform()->Find("Muzzle2");
        ASSERT_TRUE(body && grip && muzzle && muzzle2);
        EXPECT_FALSE(muzzle2->GetGameObject()->ActiveSelf());

        auto* bind = copy->GetComponent<GunSlotBind>();
        auto* gripBind = grip->GetGameObject()->GetComponent<GunSlotBind>();
        ASSERT_TRUE(bind && gripBind);
        EXPECT_EQ(bind->ammo, 30);
        EXPECT_EQ(bind->label, "ak");
        EXPECT_EQ(bind->Muzzle.Get(), muzzle) << "an object id given to a transform field";
        EXPECT_EQ(bind->Grip.Get(), grip->GetGameObject()) << "a path below the component's object";
        EXPECT_EQ(bind->Peer.Get(), gripBind) << "a component id";
        ASSERT_EQ(bind->Points.size(), 3u);
        EXPECT_EQ(bind->Points[0].Get(), muzzle);
        EXPECT_EQ(bind->Points[1].Get(), muzzle2);
        EXPECT_EQ(bind->Points[2], nullptr);
        // Compares the shared pointers, not the paths: the copies must hold the very asset the
        // database has, not a second reading of it.
        EXPECT_EQ(bind->Effect.Shared(), flash);
        ASSERT_EQ(bind->Effects.size(), 2u);
        EXPECT_EQ(bind->Effects[0].Shared(), flash);
        EXPECT_EQ(bind->Effects[1], nullptr);
        EXPECT_EQ(gripBind->Peer.Get(), bind) << "a reference back up the tree";
        EXPECT_EQ(gripBind->Grip.Get(), copy);
    }
    // Each copy's references stay inside that copy.
    auto* first = copies[0]->GetComponent<GunSlotBind>();
    auto* second = copies[1]->GetComponent<GunSlotBind>();
    EXPECT_NE(first->Muzzle.Get(), second->Muzzle.Get());
    EXPECT_NE(first->Peer.Get(), second->Peer.Get());
    // The root's hook comes before that of the Grip below it, and the first copy is finished
    // before the second begins. Body and the two muzzles carry no component that could log
    // anything.
    EXPECT_EQ(assets_test::HookLog(),
              (std::vector<std::string>{"Gun.Create", "Grip.Create", "Gun.Create", "Grip.Create"}));
}

TEST_F(TemplateTest, AssetFieldsWriteAsTheirResourcePath) {
    auto gun = Assets::Load<TemplateAsset>("entitys/gun/Ak47.prefab");
    ASSERT_NE(gun, nullptr);
    GameObject* copy = InstantiateAsset(gun.get());
    auto* bind = copy->GetComponent<GunSlotBind>();
    // JsonWriteValue takes a type description and an untyped address, so the field's type has to
    // be looked up by name first. The address passed must belong to that same field.
    for (const FieldInfo& f : GunSlotBind::StaticType().Fields()) {
        if (f.name == "Effect") {
            EXPECT_EQ(JsonWriteValue(*f.type, &bind->Effect), R"({"asset":"effect/flash.prefab"})");
        } else if (f.name == "Icon") {
            // Nothing in kGun sets Icon, so it stands for an asset field that is empty.
            EXPECT_EQ(JsonWriteValue(*f.type, &bind->Icon), "null");
        }
    }
}

TEST_F(TemplateTest, SceneDocumentReadsRootsAndSettings) {
    // Grip on B refers to id 2, which is B itself, so the reference has to lead to the object that
    // carries the component.
    auto scene = TemplateReader::ReadScene(
        R"({"format":"scene/1","roots":[{"id":1,"name":"A"},{"id":2,"name":"B","components":[
            {"type":"GunSlotBind","f":{"Grip":{"ref":2}}}]}],"settings":{"navigation":{"output":"nav/x.navdata"}}})",
        "missions/Mission1.corvex");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Desc()->roots.size(), 2u);
    // The document has no name of its own; it comes from the path, with the folder and extension
    // removed.
    EXPECT_EQ(scene->Desc()->name, "Mission1");
    EXPECT_EQ(scene->Desc()->roots[1].name, "B");
    // The settings are kept as JSON text for someone else to interpret.
    EXPECT_NE(scene->SettingsJson().find("nav/x.navdata"), std::string::npos);
    Scene* s = Scenes::ActivateNow(*scene->Desc(), LoadMode::Additive);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->RootCount(), 2);
    EXPECT_EQ(s->Roots()[1]->GetComponent<GunSlotBind>()->Grip.Get(), s->Roots()[1]);
}

TEST_F(TemplateTest, RectMemberIsKeptUntilATransformKindReadsIt) {
    // The same text is read twice, first without and then with a reader for "rect", so any
    // difference comes from the registration.
    const char* text = R"({"format":"tmpl/1","root":{"name":"Panel","rect":{"size":[100,50]},
                          "children":[{"name":"Icon","rect":{"pivot":[0,0]}}]}})";
    auto kept = TemplateReader::ReadTemplate(text, "ui/Panel.prefab");
    ASSERT_NE(kept, nullptr);
    // With no reader registered, a "rect" is neither an error nor lost: it is kept with the path
    // of its object, the root's name included, parents before children.
    ASSERT_EQ(kept->KeptMembers().size(), 2u);
    EXPECT_EQ(kept->KeptMembers()[1].objectPath, "Panel/Icon");
    EXPECT_EQ(kept->KeptMembers()[1].member, "rect");
    EXPECT_EQ(kept->Root().transformType, nullptr);

    int calls = 0;
    // A reader refuses a member by filling error and returning false; the comma expression does
    // both in one return. The suffix it adds to the name is a visible mark that it may change the
    // object's description.
    TemplateReader::RegisterTransformKind("rect", [&](const nlohmann::json& m, ObjectDesc& d, std::string& error) {
        ++calls;
        if (!m.contains("size") && !m.contains("pivot")) return (error = "empty rect", false);
        d.name += "+rect";
        return true;
    });
    auto read = TemplateReader::ReadTemplate(text, "ui/Panel.prefab");
    ASSERT_NE(read, nullptr);
    // One call for Panel and one for Icon: the reader runs for each object that has the member.
    EXPECT_EQ(calls, 2);
    // What the reader has taken is not kept a second time.
    EXPECT_TRUE(read->KeptMembers().empty());
    EXPECT_EQ(read->Root().name, "Panel+rect");

    LogCapture log;
    // The empty rect has neither of the two members the reader wants, and its refusal costs the
    // whole template, not just the member.
    EXPECT_EQ(TemplateReader::ReadTemplate(R"({"format":"tmpl/1","root":{"name":"P","rect":{}}})", "ui/Bad.prefab"),
              nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "empty rect"));
    // The registration is not tied to the fixture and would outlast this test, while its lambda
    // refers to the local calls. It is replaced with null before that variable goes away.
    TemplateReader::RegisterTransformKind("rect", nullptr);
}

TEST_F(TemplateTest, BadContentIsDroppedWithAReason) {
    // Each text is paired with a piece of the message it must cause. Three of them tell failed
    // references apart: ref 9 matches no id at all, the path "Nope" leads to no object, and ref 3
    // finds an object that lacks the component Peer needs.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({"format":"tmpl/1","root":{)", "broken JSON"},
        {R"([1,2])", "must be a JSON object"},
        {R"({"format":"tmpl/2","root":{}})", "\"format\" must be \"tmpl/1\""},
        {R"({"format":"tmpl/1"})", "needs a \"root\""},
        {R"({"format":"tmpl/1","root":{"components":[{"type":"NoSuchClass"}]}})",
         "unknown component class \"NoSuchClass\""},
        {R"({"format":"tmpl/1","root":{"components":[{"type":"Transform"}]}})", "is a transform"},
        {R"({"format":"tmpl/1","root":{"id":1,"children":[{"id":1}]}})", "the id 1 is used twice"},
        {R"({"format":"tmpl/1","root":{"components":[{"type":"GunSlotBind","f":{"Grip":{"ref":9}}}]}})",
         "dangling reference"},
        {R"({"format":"tmpl/1","root":{"components":[{"type":"GunSlotBind","f":{"Grip":{"path":"Nope"}}}]}})",
         "no object at the path"},
        {R"({"format":"tmpl/1","root":{"id":1,"components":[{"type":"GunSlotBind","f":{"Peer":{"ref":3}}}],"children":[{"id":3}]}})",
         "has no"},
        {R"({"format":"tmpl/1","root":{"components":[{"type":"GunSlotBind","f":{"ammo":"many"}}]}})", "field \"ammo\""},
        {R"({"format":"tmpl/1","root":{"layer":40}})", "\"layer\" must be a whole number from 0 to 31"},
        {R"({"format":"tmpl/1","root":{"t":{"p":[1,2]}}})", "\"t.p\" must be 3 numbers"},
        {R"({"format":"tmpl/1","root":{"id":-3}})", "\"id\" must be a whole number"},
        {R"({"format":"tmpl/1","root":{"children":{}}})", "\"children\" must be an array"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a reason logged for one text cannot pass for another.
        LogCapture log;
        // One fault anywhere, even in a child or a single field, gives no template at all instead
        // of a partial one.
        EXPECT_EQ(TemplateReader::ReadTemplate(c.text, "bad/Bad.prefab"), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(LogType::Error, "Template bad/Bad.prefab dropped")) << c.text;
        EXPECT_TRUE(log.Contains(LogType::Error, c.reason)) << c.text;
    }
}

TEST_F(TemplateTest, MissingAssetLeavesTheFieldEmptyAndUnknownFieldsAreIgnored) {
    // Starts before the reading, since the missing asset and the unknown field are both reported
    // then and not at instantiation.
    LogCapture log;
    auto t = TemplateReader::ReadTemplate(
        R"({"format":"tmpl/1","root":{"name":"X","components":[{"type":"GunSlotBind","f":{
             "Effect":{"asset":"effect/missing.prefab"},"Bogus":1,"AMMO":3}}]}})",
        "x/X.prefab");
    // A missing asset is treated more mildly than a dangling reference inside the file, which
    // drops the whole template.
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "effect/missing.prefab"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "no field \"Bogus\""));
    GameObject* go = InstantiateAsset(t.get());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<GunSlotBind>()->Effect, nullptr);
    // The text spells the field "AMMO", and its value 3 still arrives.
    EXPECT_EQ(go->GetComponent<GunSlotBind>()->ammo, 3) << "field names match ignoring case";
}

// A needs B and B needs A, so loading A comes back to A while it is still being read. The inner
// request is cut off with an error, and the outer load still returns a template. Without the cut
// the two would load each other without end.
TEST_F(TemplateTest, SelfReferenceThroughAssetsIsCutNotRecursed) {
    // Written after SetUp has mounted the folder; the load still finds both files.
    assets_test::WriteResource(
        root, "loop/A.prefab",
        R"({"format":"tmpl/1","root":{"components":[{"type":"GunSlotBind","f":{"Effect":{"asset":"loop/B.prefab"}}}]}})");
    assets_test::WriteResource(
        root, "loop/B.prefab",
        R"({"format":"tmpl/1","root":{"components":[{"type":"GunSlotBind","f":{"Effect":{"asset":"loop/A.prefab"}}}]}})");
    LogCapture log;
    auto a = Assets::Load<TemplateAsset>("loop/A.prefab");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "refers to itself"));
}

TEST_F(TemplateTest, AssetReferencesListsEachOnceInDocumentOrder) {
    // The default nlohmann::json sorts object keys, so document order holds here because "a" also
    // sorts before "b".
    auto doc = nlohmann::json::parse(R"({"a":{"asset":"x/1.prefab"},"b":[{"asset":"Assets/resourcex/x/2.mat"},
                                         {"asset":"x/1.prefab"},{"asset":"atlas/I/I.spriteatlas","sub":"s"}]})");
    // Four references give three paths: the repeated x/1.prefab keeps its first place, the
    // "Assets/resourcex/" prefix is removed, and a sprite counts as its atlas without the "sub"
    // name. None of these files exists in the tree, so listing must not depend on loading them.
    EXPECT_EQ(TemplateReader::AssetReferences(doc),
              (std::vector<std::string>{"x/1.prefab", "x/2.mat", "atlas/I/I.spriteatlas"}));
}

}  // namespace
