// The crosshair: the one shown per gun type, the large-aim radius and its circle, the
// scale by field of view, the colours on the shared materials, the hit marker's fade,
// and the battle camera's late call and forwarding.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/BundledResources.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/BulletTestKit.h"
#include "game/weapons/tests/GunTestKit.h"

using engine::Color;
using engine::Vector3;

namespace {

const Color Green{0.4f, 1.0f, 0.21f, 1.0f};

class CrosshairTest : public CombatTest {
protected:
    CrosshairTest() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 70;
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        aim = kit.PlaceCrosshair();
        EXPECT_TRUE(aim);
    }
    ~CrosshairTest() override {
        CameraMain::SetCanDrag(true);
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // Holds a gun of type and lets the camera's late call run.
    Gun* Hold(GunType type) {
        Gun* gun = MakeGun(rows.Row(900 + static_cast<int32_t>(type), type), hero);
        hero->GunMgr()->MasterGun = gun;
        kit.Step();
        return gun;
    }
    BaseAim* Shown() { return aim->CurAim.Get(); }
    std::string ShownName() { return Shown() ? Shown()->GetGameObject()->Name() : "none"; }
    engine::GameObject* Circle() { return aim->BuffAim.Get(); }
    engine::Renderer* Marker() { return Shown()->GetAimHitRenderer(); }

    BundledResources resources;
    GunRows rows;
    engine::Camera* camera = nullptr;
    Character* hero = nullptr;
    AimTarget* aim = nullptr;
};

TEST_F(CrosshairTest, OneCrosshairPerGunType) {
    ASSERT_TRUE(aim);
    EXPECT_EQ(CameraMain::GetAimTarget(), aim);
    struct Case {
        GunType type;
        const char* aim;
    };
    const Case cases[] = {{GunType::AssaultRifle, "RifleAim"},
                          {GunType::Sniper, "MachineGunAim"},
                          {GunType::SubmachineGun, "MachineGunAim"},
                          {GunType::Pistol, "PistolAim"},
                          {GunType::RocketGun, "RocketAim"},
                          {GunType::Shotgun, "ShotGunAim"},
                          {GunType::Energy, "RifleAim"},
                          {GunType::None, "RifleAim"}};
    for (const Case& c : cases) {
        Hold(c.type);
        EXPECT_EQ(ShownName(), c.aim) << static_cast<int>(c.type);
        EXPECT_EQ(AimTarget::CurGunType(), c.type);
        EXPECT_TRUE(aim->GetGameObject()->ActiveSelf());
        // Exactly the one in use is shown; the sniper's own crosshair never is.
        for (BaseAim* each :
             {static_cast<BaseAim*>(aim->RifleAim.Get()), static_cast<BaseAim*>(aim->MachineGunAim.Get()),
              static_cast<BaseAim*>(aim->PistolAim.Get()), static_cast<BaseAim*>(aim->RocketAim.Get()),
              static_cast<BaseAim*>(aim->ShotGunAim.Get()), static_cast<BaseAim*>(aim->SniperGunAim.Get())})
            EXPECT_EQ(each->GetGameObject()->ActiveSelf(), each == Shown()) << each->GetGameObject()->Name();
    }
}

// No master gun, or a camera that cannot be dragged: the crosshair is hidden.
TEST_F(CrosshairTest, HiddenWithoutAGunOrADraggableCamera) {
    ASSERT_TRUE(aim);
    kit.Step();
    EXPECT_FALSE(aim->GetGameObject()->ActiveSelf());
    Hold(GunType::AssaultRifle);
    EXPECT_TRUE(aim->GetGameObject()->ActiveSelf());
    CameraMain::SetCanDrag(false);
    kit.Step();
    EXPECT_FALSE(aim->GetGameObject()->ActiveSelf());
    CameraMain::SetCanDrag(true);
    kit.Step();
    EXPECT_TRUE(aim->GetGameObject()->ActiveSelf());
    GamePlayer::SetActiveCharacter(nullptr);
    kit.Step();
    EXPECT_FALSE(aim->GetGameObject()->ActiveSelf());
}

// The circle at 5r, not rescaled while shown; the radius reads 0 with a sniper gun, whose
// crosshair hides the circle; back on the rifle the circle comes back at the new size.
TEST_F(CrosshairTest, TheLargeAimCircleAndTheSniperRadius) {
    ASSERT_TRUE(aim);
    EXPECT_EQ(AimTarget::AimRadius(), 0.0f);
    Hold(GunType::AssaultRifle);
    EXPECT_FALSE(Circle()->ActiveSelf());
    AimTarget::AimRadius(0.3f);
    kit.Step();
    ASSERT_TRUE(Circle()->ActiveSelf());
    EXPECT_EQ(Circle()->GetTransform()->LocalScale(), Vector3(1.5f, 1.5f, 1));
    AimTarget::AimRadius(0.5f);
    kit.Step();
    EXPECT_EQ(Circle()->GetTransform()->LocalScale(), Vector3(1.5f, 1.5f, 1));
    Hold(GunType::Sniper);
    EXPECT_EQ(ShownName(), "MachineGunAim");
    EXPECT_EQ(AimTarget::AimRadius(), 0.0f);
    EXPECT_FALSE(Circle()->ActiveSelf());
    Hold(GunType::AssaultRifle);
    EXPECT_EQ(AimTarget::AimRadius(), 0.5f);
    ASSERT_TRUE(Circle()->ActiveSelf());
    EXPECT_EQ(Circle()->GetTransform()->LocalScale(), Vector3(2.5f, 2.5f, 1));
    AimTarget::AimRadius(0);
    kit.Step();
    EXPECT_FALSE(Circle()->ActiveSelf());
    EXPECT_FALSE(aim->BuffLargeAimShown());
}

TEST_F(CrosshairTest, ScaledByTheFieldOfView) {
    ASSERT_TRUE(aim);
    Hold(GunType::AssaultRifle);
    EXPECT_EQ(aim->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    camera->fieldOfView = 35;
    kit.Step();
    EXPECT_EQ(aim->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

// What a player sees on a 1080 x 1920 screen at the camera's default field of view, with
// each gun's resting spread (gunRecoil.tab): the crosshair in use drawn around the screen's
// centre, 48 to 64 canvas units (1.5 pixels each) across, every part of it a mesh drawn
// over the scene (the overlay queue) with a dark outline.
TEST_F(CrosshairTest, DrawnOverTheSceneAtTheCentreAndThumbSized) {
    ASSERT_TRUE(aim);
    engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
    const engine::DisplayFacts before = facts;
    facts.width = 1080;
    facts.height = 1920;
    camera->fieldOfView = 60;
    const struct {
        GunType type;
        float spread;
    } cases[] = {{GunType::AssaultRifle, 20},
                 {GunType::Sniper, 5},
                 {GunType::Pistol, 25},
                 {GunType::Shotgun, 5},
                 {GunType::RocketGun, 0}};
    for (const auto& c : cases) {
        Hold(c.type);
        CameraMain::SetAimRadius(c.spread);
        ASSERT_TRUE(Shown()) << static_cast<int>(c.type);
        const std::string at = ShownName();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        int parts = 0;
        for (engine::MeshRenderer* r : Shown()->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
            if (!r->Enabled()) continue;  // the hit marker, until a hit
            ++parts;
            const engine::MeshFilter* filter = r->GetComponent<engine::MeshFilter>();
            const engine::Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr;
            ASSERT_TRUE(mesh && mesh->SubMeshCount() > 0 && !mesh->GetTriangles(0).empty()) << at << " " << r->Name();
            const std::shared_ptr<engine::Material> m = r->SharedMaterial();
            ASSERT_TRUE(m) << at;
            EXPECT_GE(m->RenderQueue(), 4000) << at << " " << r->Name();
            EXPECT_GT(m->GetFloat("_OutlineWidth"), 0) << at;
            const engine::Color outline = m->GetColor("_OutlineColor");
            EXPECT_LT(outline.r + outline.g + outline.b, 0.6f) << at << " a dark outline";
            for (const Vector3& v : mesh->Vertices()) {
                const Vector3 s = camera->WorldToScreenPoint(r->GetTransform()->LocalToWorld().MultiplyPoint3x4(v));
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
            }
        }
        EXPECT_GE(parts, 2) << at;
        EXPECT_NEAR((x0 + x1) / 2, 540, 1) << at;
        EXPECT_NEAR((y0 + y1) / 2, 960, 1) << at;
        EXPECT_GE((x1 - x0) / 1.5f, 48) << at;
        EXPECT_LE((x1 - x0) / 1.5f, 64) << at;
        EXPECT_GE((y1 - y0) / 1.5f, c.type == GunType::Pistol || c.type == GunType::Shotgun ? 8 : 48) << at;
        EXPECT_LE((y1 - y0) / 1.5f, 64) << at;
    }
    facts = before;
}

// The camera forwards the gun's spread (bars apart by r), the can-shoot centre and the
// all-red head state; red twice changes the materials once.
TEST_F(CrosshairTest, SpreadCentreAndAllRedThroughTheCamera) {
    ASSERT_TRUE(aim);
    Hold(GunType::AssaultRifle);
    auto* rifle = aim->RifleAim.Get();
    const Vector3 up = rifle->Up->LocalPosition();
    const Vector3 left = rifle->Left->LocalPosition();
    CameraMain::SetAimRadius(2);
    EXPECT_EQ(rifle->Up->LocalPosition(), up + Vector3(0, 2, 0));
    EXPECT_EQ(rifle->Left->LocalPosition(), left + Vector3(-2, 0, 0));
    CameraMain::SetAimRadius(0);
    EXPECT_EQ(rifle->Up->LocalPosition(), up);

    ASSERT_TRUE(rifle->CenterMaterial());
    EXPECT_EQ(rifle->CenterMaterial()->GetColor("_Color"), Green);
    CameraMain::SetCanShootAimStyle(true);
    EXPECT_EQ(rifle->CenterMaterial()->GetColor("_Color"), Color::Red);
    CameraMain::SetCanShootAimStyle(false);
    EXPECT_EQ(rifle->CenterMaterial()->GetColor("_Color"), Green);

    // Centre, four bars and the marker: six shared materials, every one turned red.
    ASSERT_EQ(rifle->Materials().size(), 6u);
    CameraMain::SetAimAllRed(true);
    for (const auto& m : rifle->Materials()) EXPECT_EQ(m->GetColor("_Color"), Color::Red);
    rifle->Materials()[1]->SetColor("_Color", Color::Blue);
    CameraMain::SetAimAllRed(true);
    EXPECT_EQ(rifle->Materials()[1]->GetColor("_Color"), Color::Blue) << "no change the second time";
    CameraMain::SetAimAllRed(false);
    for (const auto& m : rifle->Materials()) EXPECT_EQ(m->GetColor("_Color"), Green);
}

// A head hit flashes the marker red and fades it to transparent red within 3.33 s; a body
// hit flashes it green; a new hit restarts the fade.
TEST_F(CrosshairTest, TheHitMarkerFlashesAndFades) {
    ASSERT_TRUE(aim);
    Hold(GunType::AssaultRifle);
    BaseAim* rifle = Shown();
    EXPECT_FALSE(Marker()->Enabled());
    GameEventCenter::Send("BulletHitEnemy", true);
    EXPECT_TRUE(Marker()->Enabled());
    EXPECT_EQ(rifle->HitMaterial()->GetColor("_Color"), Color::Red);
    kit.StepSeconds(1);
    const Color mid = rifle->HitMaterial()->GetColor("_Color");
    EXPECT_EQ(mid.r, 1.0f);
    EXPECT_GT(mid.a, 0.0f);
    EXPECT_LT(mid.a, 1.0f);
    kit.StepSeconds(2.4f);
    EXPECT_FALSE(Marker()->Enabled());
    EXPECT_FALSE(rifle->InColorAnimation());
    EXPECT_TRUE(Color::ApproxEqual(rifle->HitMaterial()->GetColor("_Color"), Color::Red.WithAlpha(0)));

    // The fraction grows with the elapsed time and works on what is left: on 0.02 s frames
    // the marker is gone after about 1.26 s.
    GameEventCenter::Send("BulletHitEnemy", false);
    EXPECT_EQ(rifle->HitMaterial()->GetColor("_Color"), Green);
    kit.StepSeconds(1);
    EXPECT_TRUE(Marker()->Enabled());
    GameEventCenter::Send("BulletHitEnemy", false);
    EXPECT_EQ(rifle->HitMaterial()->GetColor("_Color"), Green);
    kit.StepSeconds(1);
    EXPECT_TRUE(Marker()->Enabled()) << "the second hit restarted the fade";
    kit.StepSeconds(0.5f);
    EXPECT_FALSE(Marker()->Enabled());
}

// The hero's own gun bullet hitting a head flashes the marker red through the bus.
TEST_F(CrosshairTest, TheHerosHeadShotFlashesTheMarker) {
    ASSERT_TRUE(aim);
    Gun* gun = Hold(GunType::AssaultRifle);
    MonsterBase* enemy = kit.SpawnMonster({.name = "M", .position = {0, 0, 8}});
    BulletRows bullets;
    auto* bullet = MakeBullet<BaseBullet>(bullets.Row(1), gun, false);
    bullet->SetTeamType(hero->TeamType);
    ASSERT_TRUE(bullet->MasterIsSelf());
    bullet->Hit({Touch(Head(enemy), enemy->Center(), true)}, true, false);
    EXPECT_TRUE(Marker()->Enabled());
    EXPECT_EQ(Shown()->HitMaterial()->GetColor("_Color"), Color::Red);
}

// A rocket gun's crosshair never spreads and never flashes.
TEST_F(CrosshairTest, TheRocketCrosshairKeepsItsSizeAndNeverFlashes) {
    ASSERT_TRUE(aim);
    Hold(GunType::RocketGun);
    BaseAim* rocket = Shown();
    ASSERT_EQ(ShownName(), "RocketAim");
    std::vector<Vector3> before;
    for (engine::Transform* t : rocket->GetGameObject()->GetComponentsInChildren<engine::Transform>())
        before.push_back(t->LocalPosition());
    CameraMain::SetAimRadius(3);
    size_t i = 0;
    for (engine::Transform* t : rocket->GetGameObject()->GetComponentsInChildren<engine::Transform>())
        EXPECT_EQ(t->LocalPosition(), before[i++]);
    GameEventCenter::Send("BulletHitEnemy", true);
    EXPECT_EQ(rocket->GetAimHitRenderer(), nullptr);
    EXPECT_FALSE(rocket->InColorAnimation());
}

// A zoom is in progress while the rig's target field of view is more than 0.1 away.
TEST_F(CrosshairTest, ZoomStateByTheRigTarget) {
    EXPECT_FALSE(CameraMain::InZoomState()) << "no rig target";
    struct Case {
        float target;
        bool zooming;
    };
    for (Case c : {Case{70, false}, Case{70.05f, false}, Case{69.8f, true}, Case{35, true}}) {
        CameraMain::SetTargetFieldOfView(c.target);
        EXPECT_EQ(CameraMain::InZoomState(), c.zooming) << c.target;
    }
    CameraMain::ClearTargetFieldOfView();
    EXPECT_FALSE(CameraMain::InZoomState());
}

}  // namespace
