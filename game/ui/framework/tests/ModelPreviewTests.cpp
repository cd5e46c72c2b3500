// The hero preview and the free-standing gun models, over fixture models packed in code
// and a hero table of fixture rows (the bundled gun and item tables).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/config/TableDatabase.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/weapons/guns/GunSlotBind.h"

namespace {

// Hero 1 and 2 share the view model (hero 2 speaks 7 or 8); hero 3's view model does not exist; hero 4 has no
// controller path.
const char* kHeroes =
    "id\tFightModel\tHeroViewModel\tuiAnimator\tShowSound\r\n"
    "1\tpreview/fight.prefab\tpreview/hero.prefab\tpreview/none.controller\t\r\n"
    "2\tpreview/fight.prefab\tpreview/hero.prefab\tpreview/none.controller\t[7,8]\r\n"
    "3\tpreview/fight.prefab\tpreview/missing.prefab\t\t\r\n"
    "4\tpreview/fight.prefab\tpreview/hero.prefab\t\t\r\n";

// The refs 10 and 20 name the children's ids, so MainGun and PistolGun resolve to the two child
// transforms a gun can be parented to. The same text is packed for both the view model and the
// battle model. It holds no UiModelScript, so the one the tests read is added while the preview is
// made.
const char* kHero = R"({"format":"tmpl/1","root":{"id":1,"name":"Hero",
  "components":[{"id":2,"type":"CommonSlotBind","f":{"MainGun":{"ref":10},"PistolGun":{"ref":20}}},
                {"id":3,"type":"UiModelSetMaterialColor"},{"id":4,"type":"MeshRenderer"},
                {"id":5,"type":"Animator"}],
  "children":[{"id":10,"name":"MainGun"},{"id":20,"name":"PistolGun"}]}})";

// Builds a gun template in which only the root name varies. GunSlotBind.Grip refers to child 10,
// set off the root by (0, 0.1, 0.2), so a hand goal that lands on the gun's root instead of its
// grip fails the IK comparison.
std::string Gun(const std::string& name) {
    return R"({"format":"tmpl/1","root":{"id":1,"name":")" + name + R"(",
      "components":[{"id":2,"type":"GunSlotBind","f":{"Grip":{"ref":10}}},{"id":3,"type":"MeshRenderer"}],
      "children":[{"id":10,"name":"Grip","t":{"p":[0,0.1,0.2]}}]}})";
}

// Runs the preview on a private engine with packed prefabs, fixture hero rows and the bundled
// tables. UIModelUtil is a singleton and the table reader, table cache and time scale are global,
// so SetUp and TearDown both put shared state back. The tests start a preview with ShowModel, step
// frames until the load lands, then read the singleton's fields directly.
class ModelPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only paths containing the character table's name get the fixture rows; every other table
        // comes from the content folder. The folder reader is moved into the lambda's own capture,
        // so it lives as long as the installed reader does.
        TableSource::SetReader([content = TableSource::Folder("content")](const std::string& path) {
            if (path.find("battle/character/character") != std::string::npos)
                return std::optional<std::string>(kHeroes);
            return content(path);
        });
        // Comes after the reader is set, so that tables kept from an earlier test are read again
        // through this one.
        TableDatabase::UnLoadAll();
        // preview/missing.prefab is left out on purpose: hero 3 needs a path that no template
        // answers.
        packed_ = std::make_unique<PackedTemplates>(
            std::map<std::string, std::string>{{"preview/hero.prefab", kHero},
                                               {"preview/fight.prefab", kHero},
                                               {"gun/ak/ak.prefab", Gun("ak")},
                                               {"gun/pistol/pistol.prefab", Gun("pistol")}});
        // A fatal failure here makes gtest skip the test body but still run TearDown, which then
        // resets an engine_ that is null.
        ASSERT_TRUE(packed_->ok()) << packed_->error();
        // The fixed step of 1/30 second ties frames to time: Step(30) is one second of game time
        // at time scale 1.
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        packed_->StartDatabase();
        EquipDataMgr::ResetForTesting();
        UIModelUtil::DestroyInstance();
        slotA_ = engine::GameObject::Create("SlotA")->GetTransform();
        slotB_ = engine::GameObject::Create("SlotB")->GetTransform();
    }
    void TearDown() override {
        // The singleton goes first, while the engine that owns its model and gun still exists. The
        // time scale is restored here too, because a failed assertion could leave a test before
        // its own reset.
        UIModelUtil::DestroyInstance();
        engine::Time::SetTimeScale(1.0f);
        engine_.reset();
        packed_.reset();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    void Step(int frames = 1) { engine_->Step(frames); }
    static UIModelUtil* Util() { return UIModelUtil::Instance(); }
    // Inactive children are searched as well. A model with no renderer at all gives false, so an
    // empty hierarchy cannot pass as a shown one.
    static bool RenderersOn(engine::GameObject* go) {
        std::vector<engine::Renderer*> renderers = go->GetComponentsInChildren<engine::Renderer>(true);
        if (renderers.empty()) return false;
        for (engine::Renderer* r : renderers)
            if (!r->Enabled()) return false;
        return true;
    }
    // Steps until the preview holds a gun (at most 30 frames).
    bool WaitGun() {
        // Stops on the first frame that has a gun, so the caller sees the state right after it was
        // attached. If none comes in 30 frames the result is false and the caller's ASSERT ends
        // the test.
        for (int i = 0; i < 30 && !Util()->_curGun; ++i) Step();
        return Util()->_curGun != nullptr;
    }

    std::unique_ptr<PackedTemplates> packed_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Transform* slotA_ = nullptr;
    engine::Transform* slotB_ = nullptr;
};

TEST_F(ModelPreviewTest, OneHeroOnTwoSlotsKeepsItsModelAndGunAndShowsFromTheThirdEndOfFrame) {
    // Hero 1 on layer 5 with gun 1. The fifth argument true asks for the hero screen's view model;
    // false asks for the battle model, as the voice test does.
    UIModelUtil::ShowModel(1, slotA_, 5, 1, true, false);
    engine::GameObject* model = nullptr;
    // Waits for the model to be held and also parented to the slot, and stops on that very frame.
    // The renderer checks below count frame ends from here, so an extra step would spoil them.
    for (int i = 0; i < 30 && !model; ++i) {
        Step();
        if (Util()->_curModel && Util()->_curModel->GetTransform()->Parent() == slotA_) model = Util()->_curModel.Get();
    }
    ASSERT_NE(model, nullptr);
    // The frame that attached it ended once; the third end is two frames later.
    EXPECT_FALSE(RenderersOn(model));
    Step();
    EXPECT_FALSE(RenderersOn(model));
    Step();
    EXPECT_TRUE(RenderersOn(model));
    EXPECT_EQ(model->Layer(), 5);

    ASSERT_TRUE(WaitGun());
    engine::GameObject* gun = Util()->_curGun.Get();
    EXPECT_EQ(Util()->_curGunId, 1);
    // Gun 1 is an assault rifle and hangs on MainGun; the pistol in the next test hangs on
    // PistolGun.
    EXPECT_EQ(gun->GetTransform()->Parent(), model->GetComponent<CommonSlotBind>()->MainGun.Get());
    auto* script = model->GetComponent<UiModelScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->_inited);
    EXPECT_EQ(script->_gunType, GunType::AssaultRifle);
    EXPECT_EQ(script->_ikSlot.Get(), gun->GetComponent<GunSlotBind>()->Grip.Get());
    // The left hand follows the grip at every IK pass.
    script->OnIK(0);
    engine::Animator* animator = model->GetComponent<engine::Animator>();
    // Nothing steps between the OnIK call and this read, so the grip's position and the hand's
    // goal belong to the same pose.
    const engine::Vector3 grip = script->_ikSlot->Position();
    const engine::Vector3 goal = animator->GetIKPosition(engine::AvatarIKGoal::LeftHand);
    EXPECT_FLOAT_EQ(goal.x, grip.x);
    EXPECT_FLOAT_EQ(goal.y, grip.y);
    EXPECT_FLOAT_EQ(goal.z, grip.z);
    EXPECT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(animator->GetIKRotationWeight(engine::AvatarIKGoal::LeftHand), 1.0f);

    // Same hero, kind and gun, only another slot and layer. The ten frames leave time for a reload
    // to show itself; the unchanged pointers prove that the objects were moved and not rebuilt.
    UIModelUtil::ShowModel(1, slotB_, 30, 1, true, false);
    Step(10);
    EXPECT_EQ(Util()->_curModel.Get(), model);
    EXPECT_EQ(Util()->_curGun.Get(), gun);
    EXPECT_EQ(model->GetTransform()->Parent(), slotB_);
    EXPECT_EQ(model->Layer(), 30);
}

TEST_F(ModelPreviewTest, AnotherHeroClearsAtOnceAndTheDefaultGunGoesToThePistolSlot) {
    UIModelUtil::ShowModel(1, slotA_, 5, 1, true, false);
    ASSERT_TRUE(WaitGun());
    // These are Refs and not raw pointers because a Ref turns false once its object is destroyed.
    // They are checked right after the next ShowModel with no step between, which proves the
    // clearing happens inside the call.
    engine::Ref<engine::GameObject> oldModel = Util()->_curModel;
    engine::Ref<engine::GameObject> oldGun = Util()->_curGun;

    // Nothing in Weapon1: the default gun item 10001 is gun 3, a pistol.
    UIModelUtil::ShowModel(2, slotA_, 5, -1, true, false);
    EXPECT_FALSE(oldModel);
    EXPECT_FALSE(oldGun);
    ASSERT_TRUE(WaitGun());
    EXPECT_EQ(Util()->_curGunId, 3);
    engine::GameObject* model = Util()->_curModel.Get();
    EXPECT_NE(model, nullptr);
    EXPECT_EQ(Util()->_curGun->GetTransform()->Parent(), model->GetComponent<CommonSlotBind>()->PistolGun.Get());
    EXPECT_EQ(model->GetComponent<UiModelScript>()->_gunType, GunType::Pistol);
}

TEST_F(ModelPreviewTest, AFailedModelOrAnEmptyControllerPathLeavesLaterPreviewsWorking) {
    // A model that cannot load clears its flag.
    UIModelUtil::ShowModel(3, slotA_, 5, 0, true, false);
    Step(10);
    EXPECT_FALSE(Util()->_bLoadingModel);
    EXPECT_FALSE(Util()->_curModel);

    // No controller path: the model still comes, with no gun for id 0.
    UIModelUtil::ShowModel(4, slotA_, 5, 0, true, false);
    // The same singleton goes on from the failed load, so this request also shows that the failure
    // left nothing behind to block it.
    for (int i = 0; i < 30 && !Util()->_curModel; ++i) Step();
    ASSERT_TRUE(Util()->_curModel);
    // Five frames are more than the three frame ends that must pass before the renderers are
    // turned on.
    Step(5);
    EXPECT_TRUE(RenderersOn(Util()->_curModel.Get()));
    auto* script = Util()->_curModel->GetComponent<UiModelScript>();
    // Gun id 0 counts as a finished setup with type None. The unknown id 99999 in the next test
    // leaves _inited false instead.
    EXPECT_TRUE(script->_inited);
    EXPECT_EQ(script->_gunType, GunType::None);
    EXPECT_FALSE(Util()->_curGun);
}

TEST_F(ModelPreviewTest, UnknownGunLeavesTheHeroWithoutGunAndClearEmptiesThePreview) {
    UIModelUtil::ShowModel(1, slotA_, 5, 99999, true, true);
    for (int i = 0; i < 30 && !Util()->_curModel; ++i) Step();
    // The model arrives before the gun would, so further frames are needed before a missing gun
    // means anything.
    Step(10);
    ASSERT_TRUE(Util()->_curModel);
    EXPECT_FALSE(Util()->_curGun);
    EXPECT_FALSE(Util()->_curModel->GetComponent<UiModelScript>()->_inited);

    engine::Ref<engine::GameObject> model = Util()->_curModel;
    UIModelUtil::Clear();
    EXPECT_FALSE(model);
    EXPECT_EQ(Util()->_curHeroId, 0);
}

TEST_F(ModelPreviewTest, GunModelsSwingOnGameTime) {
    engine::GameObject* made = nullptr;
    std::string path;
    // The callback may run in a later frame and writes to these locals by reference, so the test
    // has to stay in this scope until it has fired.
    UIModelUtil::CreateGunModel("gun/ak/ak.prefab", slotA_, [&](engine::GameObject* gun, const std::string& p) {
        made = gun;
        path = p;
    });
    for (int i = 0; i < 30 && !made; ++i) Step();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(path, "gun/ak/ak.prefab");
    EXPECT_EQ(made->GetTransform()->Parent(), slotA_);
    // No layer was passed in: CreateGunModel puts the gun on layer 5 itself.
    EXPECT_EQ(made->Layer(), 5);
    auto* swing = made->GetComponent<UiGunModelScript>();
    ASSERT_NE(swing, nullptr);

    // One second: 5 degrees from -20.
    const float start = swing->_curEulurY;
    Step(30);
    // One frame turns the gun by 5/30, about 0.17 degrees, so the tolerance of 0.3 allows for
    // being one frame early or late.
    EXPECT_NEAR(swing->_curEulurY - start, 5.0f, 0.3f);

    // At scale 0 frames still run but game time stands still, so the angle must not move at all.
    engine::Time::SetTimeScale(0.0f);
    const float paused = swing->_curEulurY;
    Step(30);
    EXPECT_FLOAT_EQ(swing->_curEulurY, paused);
    engine::Time::SetTimeScale(1.0f);

    // It turns back past +20.
    Step(30 * 40);
    // 1200 frames are 40 seconds, or 200 degrees of travel at 5 degrees a second. That is five
    // sweeps of the 40 degree range, so a swing that failed to turn would be far outside. The
    // extra half degree covers the overshoot of a single frame.
    EXPECT_LE(swing->_curEulurY, 20.5f);
    EXPECT_GE(swing->_curEulurY, -20.5f);
}

TEST_F(ModelPreviewTest, TheGunIdComesFromWeapon1OrTheDefaultGun) {
    // Not -1: as asked.
    EXPECT_EQ(Util()->GetGunId(5), 5);
    // Zero passes through unchanged and does not fall back to the default gun; the previews above
    // use it to ask for a hero without a gun.
    EXPECT_EQ(Util()->GetGunId(0), 0);
    // No record, then an empty Weapon1: the default gun item 10001 (gun 3).
    EXPECT_EQ(Util()->GetGunId(-1), 3);
    storagetest::UsePersistent();
    EquipsSourceData data;
    EquipDataMgr::SetData(&data);
    EXPECT_EQ(Util()->GetGunId(-1), 3);
    // Item 10002 worn in Weapon1: gun 1.
    auto piece = std::make_shared<ItemSourceData>();
    piece->ItemId = 10002;
    data.EquipData[EEquipSlot::Weapon1] = std::make_shared<SlotInfo>(EEquipSlot::Weapon1, piece);
    // The record is handed over again after the edit, so the result does not depend on the manager
    // noticing a change to data it was given earlier.
    EquipDataMgr::SetData(&data);
    EXPECT_EQ(Util()->GetGunId(-1), 1);
    // Runs while data is still alive, because SetData was given the address of this local.
    EquipDataMgr::ResetForTesting();
}

TEST_F(ModelPreviewTest, AGunWithoutModelPathEndsTheRequestAndLaterGunsStillCome) {
    // Gun 2006 has no model: the hero stays without a gun and the loading flag is clear.
    UIModelUtil::ShowModel(1, slotA_, 5, 2006, true, false);
    for (int i = 0; i < 30 && !Util()->_curModel; ++i) Step();
    Step(10);
    EXPECT_FALSE(Util()->_bLoadingGun);
    EXPECT_FALSE(Util()->_curGun);
    // The hero stays the same and only the gun id changes, so the gun has to arrive through a
    // fresh gun request after the one that ended with nothing.
    UIModelUtil::ShowModel(1, slotA_, 5, 1, true, false);
    EXPECT_TRUE(WaitGun());
}

TEST_F(ModelPreviewTest, ALockedModelIsDarkAndAnUnlockedOneBright) {
    engine::GameObject* go = engine::GameObject::Create("Model");
    auto* colors = go->AddComponent<UiModelSetMaterialColor>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>());
    Util()->SetModelLockedColor(go, true);
    const engine::Color dark = renderer->GetMaterial()->GetMainColor();
    // 32/255 is about 0.125 in each colour channel, while alpha stays at 1: the model gets dark,
    // not transparent.
    EXPECT_NEAR(dark.r, 32.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(dark.g, 32.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(dark.b, 32.0f / 255.0f, 1e-6f);
    EXPECT_EQ(dark.a, 1.0f);
    EXPECT_EQ(colors->darkColor.r, dark.r);
    Util()->SetModelLockedColor(go, false);
    EXPECT_EQ(renderer->GetMaterial()->GetMainColor().r, 1.0f);

    // Without the component nothing changes.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    auto* plainRenderer = plain->AddComponent<engine::MeshRenderer>();
    // This renderer has its own material, so the dark and bright changes made above cannot reach
    // it.
    plainRenderer->SetSharedMaterial(std::make_shared<engine::Material>());
    const engine::Color before = plainRenderer->GetMaterial()->GetMainColor();
    Util()->SetModelLockedColor(plain, true);
    EXPECT_EQ(plainRenderer->GetMaterial()->GetMainColor().r, before.r);
}

TEST_F(ModelPreviewTest, TheHeroScreenModelSpeaksOneOfItsVoicesAndTheBattleModelIdles) {
    // Plays is a static list shared by all tests, so sounds recorded earlier would break the count
    // of one.
    Sound::Plays.clear();
    UIModelUtil::ShowModel(2, slotA_, 5, 0, true, false);
    for (int i = 0; i < 30 && !Util()->_curModel; ++i) Step();
    Step();
    ASSERT_TRUE(Util()->_curModel);
    auto* script = Util()->_curModel->GetComponent<UiModelScript>();
    ASSERT_EQ(Sound::Plays.size(), 1u);
    // Hero 2's row lists [7,8] and either one may be picked, so the test accepts both.
    EXPECT_TRUE(Sound::Plays[0].soundId == 7 || Sound::Plays[0].soundId == 8) << Sound::Plays[0].soundId;
    EXPECT_FALSE(Sound::Plays[0].loop);
    EXPECT_EQ(Sound::Plays[0].source, script->Audio());

    // The battle model of the same hero is another kind: a new model, silent.
    engine::Ref<engine::GameObject> heroView = Util()->_curModel;
    Sound::Plays.clear();
    UIModelUtil::ShowModel(2, slotA_, 5, 0, false, false);
    // Checked before any step: a change of kind clears the old model within the call, even for the
    // same hero.
    EXPECT_FALSE(heroView);
    for (int i = 0; i < 30 && !Util()->_curModel; ++i) Step();
    // Gives a voice the same extra frame as in the first half; without it an empty list would
    // prove little.
    Step();
    ASSERT_TRUE(Util()->_curModel);
    EXPECT_TRUE(Sound::Plays.empty());
}

}  // namespace
