#include "apps/game/BoxShootRunner.h"

#include <algorithm>

#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBox.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterShootMgr.h"
#include "game/hero/input/Operator.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/modes/UIBoxShootEnd.h"
#include "game/ui/panels/UITryWeapon.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using runner::InCity;

// Frames a stage may take before the run counts as stuck (three box waves take well under
// a minute at 60 frames).
constexpr int kStageFrames = 60 * 240;
// The camera's turn speed while the runner follows a box: at once, as a finger's flick.
constexpr float kAimTurnSpeed = 3600;
// Seconds of a box's flight the aim leads it by.
constexpr float kAimLead = 0.05f;
// The gun the player takes into the run (bought in the shop, worn in the main slot).
constexpr int32_t kRunGunItem = 10013;

// A score box in the air: the boxes a player shoots (the hurting box is left to fall).
bool IsScoreBox(MonsterBase* unit) {
    auto* box = dynamic_cast<MonsterBox*>(unit);
    if (!box || box->InCache || box->InDie()) return false;
    const MonsterDeploy* deploy = box->Deploy();
    return deploy && BoxShootModeMgr::IsScoreBox(deploy->id);
}

}  // namespace

void BoxShootRunner::Aim() {
    HOTFIX(BoxShootRunner, Aim);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero || hero->InDie()) return;
    float distanceSq = 0;
    MonsterBase* box = MonsterBase::EntitySet.FindNearest(hero->GetTransform()->Position(), distanceSq, IsScoreBox);
    if (!box) {
        if (aiming_) {
            Operator::StopShoot(hero);
            hero->ShootMgr()->EndAiming();
            aiming_ = false;
        }
        return;
    }
    // As a player does: the view on the box, aimed, the trigger held.
    CameraMain::SetAutoAttackRSpeed(kAimTurnSpeed);
    // The view follows a frame late: lead the box by its flight.
    engine::Vector3 at = box->GetTransform()->Position();
    if (auto* body = box->GetGameObject()->GetComponent<engine::Rigidbody>()) at = at + body->Velocity() * kAimLead;
    CameraMain::SetAutoAttackPos(at);
    // The box takes no aim assistance of its own: every shot goes to the aim point, as the
    // auto-attack gives a unit without hit-rate control.
    if (Gun* gun = hero->GunMgr()->GetMasterGun()) gun->HitRateMgr()->SetHitRate(1.0f);
    hero->ShootMgr()->StartAiming();
    Operator::StartShoot(hero);
    aiming_ = true;
}

bool BoxShootRunner::TakeTrialGun() {
    HOTFIX(BoxShootRunner, TakeTrialGun);
    UITryWeapon* offer = runner::OpenView<UITryWeapon>();
    if (!offer) {
        offerTapped_ = false;
        return false;
    }
    // Tapped once: the pop-up is on its way out.
    if (offerTapped_) return true;
    const auto tried = [this](const UITryWeaponItemBind* item) {
        return std::find(triedGuns_.begin(), triedGuns_.end(), item->Info().itemDeploy->id) != triedGuns_.end();
    };
    UITryWeaponItemBind* chosen = nullptr;
    for (const engine::Ref<UITryWeaponItemBind>& ref : offer->Items()) {
        UITryWeaponItemBind* item = ref.Get();
        if (!item || !item->Btn || !item->Info().itemDeploy) continue;
        if (!chosen) chosen = item;
        if (!tried(item)) {
            chosen = item;
            break;
        }
    }
    if (chosen) {
        triedGuns_.push_back(chosen->Info().itemDeploy->id);
        offerTapped_ = true;
        chosen->Btn->onClick.Invoke();
    }
    return true;
}

void BoxShootRunner::Fail(const char* why) {
    HOTFIX(BoxShootRunner, Fail, why);
    engine::Log::Errorf("game: box-shooting run failed at stage {}: {}", static_cast<int>(stage_), why);
    stage_ = Stage::Failed;
}

void BoxShootRunner::Step() {
    HOTFIX(BoxShootRunner, Step);
    if (Done()) return;
    if (++frames_ > kStageFrames) return Fail("a stage took too long");
    const Stage before = stage_;
    switch (stage_) {
        case Stage::City: {
            if (!InCity() || !PlayerDataMgr::Data()) break;
            runner::EnsureHero();
            runner::WearGun(kRunGunItem);
            if (!BoxShootModeMgr::CheckCanPlay()) return Fail("today's run is used");
            const int32_t street = StreetDataMgr::GetCurrentStreetId() > 0 ? StreetDataMgr::GetCurrentStreetId() : 1;
            engine::Log::Infof("game: box-shooting run on mission {} (street {})", MissionId, street);
            UIBoxShootEnd::Shown.clear();
            UIBeforeFight::EnterFight(street, StreetMissionId, MissionId, nullptr);
            stage_ = Stage::Loadout;
            break;
        }
        case Stage::Loadout:
            if (runner::TapLoadoutFight()) stage_ = Stage::Mission;
            break;
        case Stage::Mission:
            if (runner::MissionStarted()) {
                // The runner aims itself: the auto-attack's slow turn loses a thrown box.
                MissionDataMgr::Data().AutoAttack = false;
                stage_ = Stage::Run;
            }
            break;
        case Stage::Run:
            if (TakeTrialGun()) break;
            Aim();
            // The hearts run out: the hero falls and the run is given up.
            runner::TapDeathScreen(lastDeathTap_);
            if (UIBoxShootEnd* end = XUI_Manager::GetInstance<UIBoxShootEnd>();
                !UIBoxShootEnd::Shown.empty() && end && end->AnimDone()) {
                engine::Log::Infof("game: box-shooting run over: score {}, {} hearts left, best {}",
                                   BoxShootModeMgr::Score, BoxShootModeMgr::HeartNum,
                                   BoxShootModeMgr::ShootBoxData().bestScore);
                UIBoxShootEnd::Close();
                stage_ = Stage::Returning;
            }
            break;
        case Stage::Returning:
            if (InCity()) stage_ = Stage::Back;
            break;
        case Stage::Back:
        case Stage::Failed: break;
    }
    if (stage_ != before) frames_ = 0;
}
