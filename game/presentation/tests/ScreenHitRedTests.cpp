// The hit-red overlay in both forms over a small packed content tree: the row in force
// by hp fraction, flashes, the loop pulse and the switch-off, and the grey effect's clamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/tests/PackedContent.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/presentation/CameraBloodEffect.h"
#include "game/presentation/CameraGray.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/ScreenHitRedMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/framework/XUI_RawImage.h"

namespace {

// Runs the hit-red manager over a content tree packed afresh for each test, so prefabs and table
// rows come through the bundle and table loaders. SetUp writes the files, packs them, starts the
// databases and makes a tagged main camera; Prepare then picks the quality, which decides between
// the interface image and the camera effect. The tests drive the manager with hp, hurt and
// resurgence events and read the result either at once or after Step, which runs an engine frame
// and then the manager's own update. Static services outlive a test, so they are reset again in
// TearDown.
class ScreenHitRedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::ResetForTesting();
        const std::string base = engine::testing::TempDir().string();
        const std::string content = base + "/content";
        Write(content, "effect/Ui/ui_hitred.prefab", R"({"format":"tmpl/1","root":{"id":1,"name":"ui_hitred",
            "children":[{"id":2,"name":"red","components":[{"id":3,"type":"XUI_RawImage"}]}]}})");
        Write(content, "camera/ScreenHitRed.prefab", R"({"format":"tmpl/1","root":{"id":1,"name":"ScreenHitRed",
            "components":[{"id":2,"type":"CameraBloodEffect","f":{"_bloodAmount":0.7}}]}})");
        // Rows out of order: the manager sorts them by hp fraction.
        Write(content, "tables/battle/battle_ui/character_hit_red.tab",
              "\xEF\xBB\xBF"
              "id\thpPercent\tbLoop\tamount\tloopMinAmount\tminAmount\tdistorition\tautoFade\tfadeSpeed\tlight\t"
              "ShakeRedius\tShakeSec\r\n"
              "1\t1\tfalse\t0.5\t0\t0.1\t0.2\ttrue\t0.05\t1.5\t0.1\t0.2\r\n"
              "2\t0.6\tfalse\t0.8\t0\t0\t0\tfalse\t0\t1\t0.1\t0.2\r\n"
              "3\t0.3\ttrue\t0.6\t0.3\t0.2\t0.3\tfalse\t1\t0.4\t0.1\t0.2\r\n");
        // Packing has to follow the writes above, and the bundle manager can start once the packed
        // content is in use. The tables are unloaded before their paths are set up, so rows cached
        // by an earlier test can't be served here.
        ASSERT_TRUE(PackAndUse(content, base));
        ASSERT_TRUE(AssetBundles::AssetBundleManager::Initialize());
        ResourcesDatabase::InitInstance();
        TableDatabase::UnLoadAll();
        TableMgr::InitTableUrl();
        EffectFactory::Init();
        // Camera::Main() finds this object through its tag. It must exist before Prepare, since
        // the High form puts its effect on the main camera's object.
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        engine.Step();
    }
    // Runs before the fixture's members are destroyed, so the engine and the manager still exist
    // while the services are cleared.
    void TearDown() override {
        EffectFactory::ClearAll();
        TableSource::ResetReader();
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
        engine::Assets::ResetForTesting();
    }
    // A failed ASSERT leaves just this function: the failure is reported, but SetUp goes on to its
    // next statement.
    static void Write(const std::string& root, const std::string& path, std::string_view text) {
        ASSERT_TRUE(engine::File::WriteAllText(root + "/" + path, text));
    }
    // Set up in the given quality, ticked every frame as the mission does.
    void Prepare(XGameSetting::EQuality quality) {
        // The quality must be set before OnMissionInitOver: Mid ends in the interface form and
        // High in the camera form. The set-up may take several frames, so it is polled for up to
        // 10 of them, and a manager that never finishes fails the test instead of hanging it.
        SystemDataMgr::Data()->SettingData.DefaultQuality = quality;
        mgr.OnMissionInitOver();
        for (int i = 0; i < 10 && !mgr.InitFinish(); ++i) Step(1);
        ASSERT_TRUE(mgr.InitFinish());
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            // The manager is not ticked by the engine here, so without this call hurt flashes
            // would never fade and pulses would not move.
            mgr.OnUpdate();
        }
    }

    // Declared before the manager, so it is built first and destroyed last.
    engine::Engine engine;
    ScreenHitRedMgr mgr;
};

TEST_F(ScreenHitRedTest, RowInForceFollowsTheHpFraction) {
    GameEventCenter::Send("LocalCharacterHpChange", 0.5f);
    EXPECT_EQ(mgr.CurDeploy(), nullptr);  // nothing before the set-up
    Prepare(XGameSetting::EQuality::Mid);
    ASSERT_NE(mgr.CurDeploy(), nullptr);
    EXPECT_EQ(mgr.CurDeploy()->id, 1);
    struct Case {
        float fraction;
        int32_t id;
    };
    // The order of the cases matters. A row's hpPercent is its inclusive upper bound: 0.3 gives
    // row 3 and 0.5 gives row 2, whose bound is 0.6. 1.5 is above every bound and expects row 2,
    // the one the case before it left in force.
    for (const Case& c : {Case{0.25f, 3}, Case{0.5f, 2}, Case{1.5f, 2}, Case{0.3f, 3}, Case{1.0f, 1}}) {
        GameEventCenter::Send("LocalCharacterHpChange", c.fraction);
        EXPECT_EQ(mgr.CurDeploy()->id, c.id) << c.fraction;
    }
    // The last case left row 1 in force, so hp is dropped into row 3 first; otherwise the
    // resurgence check would pass without any change.
    GameEventCenter::Send("LocalCharacterHpChange", 0.1f);
    GameEventCenter::Send("LocalCharacterResurgence");
    EXPECT_EQ(mgr.CurDeploy()->id, 1);
}

TEST_F(ScreenHitRedTest, UiFormFlashesAndFades) {
    Prepare(XGameSetting::EQuality::Mid);
    EXPECT_FALSE(mgr.UseCameraEffect());
    XUI_RawImage* image = mgr.BloodImage();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->Shown());

    // The cast gives the event argument the type Creature*; a bare nullptr would be passed as
    // std::nullptr_t. A hurt without an attacker still flashes.
    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(nullptr));
    EXPECT_TRUE(image->Shown());
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
    Step(9);  // 0.3 s
    EXPECT_LT(image->Alpha(), 1);
    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(nullptr));
    EXPECT_FLOAT_EQ(image->Alpha(), 1);  // restarted
    // 18 frames after the restart are 0.6 s, and 6 more make 0.8 s, by which time the image is
    // hidden. Counted from the first hurt this point would be frame 27, or 0.9 s, so still being
    // shown proves that the second hurt restarted the fade.
    Step(18);
    EXPECT_TRUE(image->Shown());
    Step(6);
    EXPECT_FALSE(image->Shown());

    // A looping row pulses between 0.4 and 0.8; leaving it hides the image.
    GameEventCenter::Send("LocalCharacterHpChange", 0.2f);
    // The image is hidden at this point, and this hurt comes after the change to the looping row.
    // The 60 frames that follow are 2 s, longer than a plain flash lasts, so an image still
    // showing comes from the loop.
    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(nullptr));
    Step(60);
    EXPECT_TRUE(image->Shown());
    EXPECT_GE(image->Alpha(), 0.35f);
    EXPECT_LE(image->Alpha(), 0.85f);
    GameEventCenter::Send("LocalCharacterResurgence");
    // Hiding is done by the manager's update, so one tick is needed after the event.
    Step(1);
    EXPECT_FALSE(image->Shown());

    // Destroying the manager hands the image back to the effect factory, which parks it under its
    // path for reuse.
    mgr.OnDestroy();
    EXPECT_EQ(EffectFactory::ParkedCount(ScreenHitRedMgr::UiHitRead), 1);
}

TEST_F(ScreenHitRedTest, CameraFormFlashLoopAndSwitchOff) {
    Prepare(XGameSetting::EQuality::High);
    EXPECT_TRUE(mgr.UseCameraEffect());
    CameraBloodEffect* blood = mgr.CameraBlood();
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->GetGameObject(), engine::Camera::Main()->GetGameObject());
    EXPECT_FALSE(blood->Enabled());
    // The prefab carries a _bloodAmount of 0.7, so zero here shows that the authored value does
    // not reach the screen before the first hurt.
    EXPECT_EQ(blood->bloodAmount(), 0);

    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(nullptr));
    EXPECT_TRUE(blood->Enabled());
    // These are row 1's amount, light and autoFade, applied within the event call and without a
    // tick.
    EXPECT_FLOAT_EQ(blood->bloodAmount(), 0.5f);
    EXPECT_FLOAT_EQ(blood->light(), 1.5f);
    EXPECT_TRUE(blood->autoFade());
    // A flash not above the current amount changes nothing.
    blood->set_bloodAmount(0.9f);
    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(nullptr));
    EXPECT_FLOAT_EQ(blood->bloodAmount(), 0.9f);
    Step(95);  // over 3 s after the flash
    EXPECT_FALSE(blood->Enabled());

    // The loop pulse stays between loopMinAmount and a little above amount.
    GameEventCenter::Send("LocalCharacterHpChange", 0.2f);
    float low = 1, high = 0;
    // No hurt is sent here: in this form the change to the looping row is enough to start the
    // pulse.
    for (int i = 0; i < 300; ++i) {
        Step(1);
        // The first 41 frames, about 1.4 s, are left out so that the climb from zero doesn't count
        // as the pulse's low point. The other 259 feed low and high, which start at the opposite
        // extremes so that the first sample replaces both.
        if (i > 40) {
            low = std::min(low, blood->bloodAmount());
            high = std::max(high, blood->bloodAmount());
        }
    }
    EXPECT_TRUE(blood->Enabled());
    EXPECT_NEAR(low, 0.3f, 0.02f);
    EXPECT_NEAR(high, 0.6f, 0.02f);
    // A revive to the non-looping row zeroes the effect on the next tick.
    GameEventCenter::Send("LocalCharacterResurgence");
    Step(1);
    EXPECT_EQ(blood->bloodAmount(), 0);
    EXPECT_EQ(blood->light(), 0);

    mgr.OnDestroy();
    // The component is gone from the camera object once this frame has run.
    engine.Step();
    EXPECT_EQ(engine::Camera::Main()->GetGameObject()->GetComponent<CameraBloodEffect>(), nullptr);
}

TEST_F(ScreenHitRedTest, GrayAmountClampedOnItsNextFrame) {
    CameraGray* gray = engine::Camera::Main()->GetGameObject()->AddComponent<CameraGray>();
    gray->GrayScaleAmount = 1.5f;
    engine.Step();
    EXPECT_EQ(gray->GrayScaleAmount, 1.0f);
}

}  // namespace
