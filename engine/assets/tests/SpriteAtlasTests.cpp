// Sprite atlases: the atlas format, late-bound sprites from templates, and one
// atlas request per atlas however many sprites ask.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/tests/TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"

using namespace engine;
using assets_test::GunSlotBind;

namespace {

// Checks that an atlas read from its text finds sprites by name, and that sprites named in
// templates stay unbound until somebody resolves them. An unbound sprite's Resolve raises
// AtlasRequested; the fixture's handler notes the name and gives the atlas, either at once or,
// with deliverLater set, when the test runs the queue in pending. Sprite handles and request
// counts are shared through SpriteAtlases, so it is reset together with Assets around each test.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::ResetForTesting();
        SpriteAtlases::ResetForTesting();
        const std::string root = (engine::testing::TempDir() / "tree").string();
        // The two "frame" entries differ in width, 32 and 16, so a test can tell which of them a
        // lookup returned.
        assets_test::WriteResource(root, "atlas/Icon/Icon.spriteatlas",
                                   R"({"format":"atlas/1","texture":{"size":[256,256]},
            "sprites":[{"name":"bg_rarity_1","rect":[0,0,64,64],"pivot":[0.5,0.5],"border":[1,2,3,4],"ppu":100},
                       {"name":"frame","rect":[64,0,32,32]},{"name":"frame","rect":[96,0,16,16]}]})");
        assets_test::WriteResource(root, "atlas/Common/Common.spriteatlas",
                                   R"({"format":"atlas/1","sprites":[{"name":"dot","rect":[0,0,4,4]}]})");
        Assets::MountFolder(root);
        // The handler captures this and must not be called once the fixture is gone, which is why
        // TearDown resets SpriteAtlases.
        SpriteAtlases::AtlasRequested().Add([this](const std::string& name, const SpriteAtlases::Deliver& give) {
            requests.push_back(name);
            if (deliverLater) {
                // Both arguments are references that may not outlive this call, so the queued
                // function keeps its own copies.
                pending.push_back(
                    [name, give] { give(Assets::Load<SpriteAtlas>("atlas/" + name + "/" + name + ".spriteatlas")); });
                return;
            }
            give(Assets::Load<SpriteAtlas>("atlas/" + name + "/" + name + ".spriteatlas"));
        });
    }
    void TearDown() override {
        SpriteAtlases::ResetForTesting();
        Assets::ResetForTesting();
    }
    Engine engine{{.fast = true}};
    std::vector<std::string> requests;
    // Looked at on each request, so a test can switch between late and immediate delivery halfway
    // through.
    bool deliverLater = false;
    std::vector<std::function<void()>> pending;
};

TEST_F(SpriteAtlasTest, AtlasReadsSpritesAndALaterSpriteOfTheSameNameWins) {
    auto atlas = Assets::Load<SpriteAtlas>("atlas/Icon/Icon.spriteatlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Icon");
    // Counts entries, not distinct names: the two "frame" sprites make it three.
    EXPECT_EQ(atlas->SpriteCount(), 3u);
    auto bg = atlas->GetSprite("bg_rarity_1");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->IsBound());
    EXPECT_FLOAT_EQ(bg->GetRect().width, 64.0f);
    EXPECT_FLOAT_EQ(bg->Border().w, 4.0f);
    EXPECT_FLOAT_EQ(atlas->GetSprite("frame")->GetRect().width, 16.0f);
    EXPECT_EQ(atlas->FindSub("none"), nullptr);
    EXPECT_NE(atlas->TextureJson().find("256"), std::string::npos);

    std::string error;
    // In turn: an unknown format version, a sprite without a name, a rect of two numbers and a ppu
    // of zero.
    for (const char* bad : {R"({"format":"atlas/2"})", R"({"format":"atlas/1","sprites":[{"rect":[0,0,1,1]}]})",
                            R"({"format":"atlas/1","sprites":[{"name":"a","rect":[0,0]}]})",
                            R"({"format":"atlas/1","sprites":[{"name":"a","ppu":0}]})"}) {
        // Emptied on each pass, so a message from the previous text cannot satisfy the check
        // below.
        error.clear();
        EXPECT_EQ(SpriteAtlas::Read(bad, "atlas/X/X.spriteatlas", error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(SpriteAtlasTest, OneRequestPerAtlasHoweverManySpritesAsk) {
    // Holds delivery back, so that every sprite is asked for while its atlas is still absent.
    deliverLater = true;
    auto t = TemplateReader::ReadTemplate(R"({"format":"tmpl/1","root":{"name":"Panel","components":[
        {"type":"GunSlotBind","f":{"Icon":{"asset":"atlas/Icon/Icon.spriteatlas","sub":"bg_rarity_1"},
                                   "Frame":{"asset":"atlas/Icon/Icon.spriteatlas","sub":"frame"}}}],
        "children":[{"name":"Dot","components":[{"type":"GunSlotBind","f":{
                         "Icon":{"asset":"atlas/Common/Common.spriteatlas","sub":"dot"},
                         "Frame":{"asset":"atlas/Icon/Icon.spriteatlas","sub":"bg_rarity_1"}}}]}]}})",
                                          "ui/Panel.prefab");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Assets::Find("atlas/Icon/Icon.spriteatlas"), nullptr) << "reading a template does not load atlases";
    EXPECT_TRUE(requests.empty()) << "nothing is asked before a sprite is resolved";

    // Two copies with two components of two sprites each make eight Resolve calls, yet only two
    // atlases may be requested.
    GameObject* a = InstantiateAsset(t.get());
    GameObject* b = InstantiateAsset(t.get());
    // Filled as Panel then Dot for each copy: 0 and 1 belong to a, 2 and 3 to b.
    std::vector<GunSlotBind*> binds;
    for (GameObject* go : {a, b}) {
        binds.push_back(go->GetComponent<GunSlotBind>());
        binds.push_back(go->GetTransform()->Find("Dot")->GetGameObject()->GetComponent<GunSlotBind>());
    }
    for (GunSlotBind* bind : binds) {
        EXPECT_FALSE(bind->Icon->Resolve());
        EXPECT_FALSE(bind->Frame->Resolve());
    }
    // The order is that of the first asks: Panel comes first and needs Icon, then Dot brings in
    // Common.
    EXPECT_EQ(requests, (std::vector<std::string>{"Icon", "Common"}));
    EXPECT_EQ(t->AtlasNames(), requests) << "the template names the atlases its sprites ask for, once each";
    EXPECT_EQ(SpriteAtlases::RequestCount("Icon"), 1);
    // Panel's Icon and Dot's Frame both name bg_rarity_1 of the Icon atlas, so two different
    // fields must share one handle.
    EXPECT_EQ(binds[0]->Icon.Get(), binds[1]->Frame.Get()) << "one shared handle per atlas and sprite";

    // Delivery alone binds the waiting handles: Icon is checked below with IsBound before any
    // further Resolve on it.
    for (auto& give : pending) give();
    for (GunSlotBind* bind : binds) {
        EXPECT_TRUE(bind->Icon->IsBound());
        EXPECT_TRUE(bind->Frame->Resolve());
    }
    EXPECT_FLOAT_EQ(binds[0]->Frame->GetRect().width, 16.0f);
    EXPECT_FLOAT_EQ(binds[1]->Icon->GetRect().width, 4.0f);
    EXPECT_EQ(requests.size(), 2u) << "bound sprites never ask again";

    // After a single unload of the atlas, the next resolve asks once more.
    Assets::Unload(Assets::Find("atlas/Icon/Icon.spriteatlas"));
    // The handler now answers inside the request itself, so Resolve can return true on the first
    // call.
    deliverLater = false;
    EXPECT_TRUE(binds[0]->Icon->Resolve());
    // Another sprite of the same atlas resolves without a request of its own: one from before the
    // unload and one after it make two.
    EXPECT_TRUE(binds[2]->Frame->Resolve());
    EXPECT_EQ(SpriteAtlases::RequestCount("Icon"), 2);
}

TEST_F(SpriteAtlasTest, AnAtlasDeliveredAsNullIsNotAskedForAgain) {
    // Clears what SetUp registered, so that only the handler below, which gives null, answers.
    SpriteAtlases::ResetForTesting();
    int asks = 0;
    SpriteAtlases::AtlasRequested().Add([&](const std::string&, const SpriteAtlases::Deliver& give) {
        ++asks;
        give(nullptr);
    });
    LogCapture log;
    auto s = SpriteAtlases::GetSprite("Missing", "x");
    EXPECT_FALSE(s->Resolve());
    // The null delivery is remembered, so this second try fails without raising the request again.
    EXPECT_FALSE(s->Resolve());
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "not delivered"));
}

}  // namespace
