#include "apps/game/PvpMatchRunner.h"

#include <vector>

#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/modes/PVPMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIPVPBuffPanel.h"

namespace {

using runner::InCity;
using runner::OpenView;

// Frames a stage may take before the run counts as stuck (a match is 180 s at 60 frames).
constexpr int kStageFrames = 60 * 240;
// The gun the player takes into the match (bought in the shop, worn in the main slot).
constexpr int32_t kMatchGunItem = 10009;

}  // namespace

void PvpMatchRunner::Fail(const char* why) {
    HOTFIX(PvpMatchRunner, Fail, why);
    engine::Log::Errorf("game: versus match failed at stage {}: {}", static_cast<int>(stage_), why);
    stage_ = Stage::Failed;
}

void PvpMatchRunner::Step() {
    HOTFIX(PvpMatchRunner, Step);
    if (Done()) return;
    if (++frames_ > kStageFrames) return Fail("a stage took too long");
    const Stage before = stage_;
    switch (stage_) {
        case Stage::City:
            if (!InCity() || !PlayerDataMgr::Data()) break;
            runner::EnsureHero();
            runner::WearGun(kMatchGunItem);
            PVPMgr::OnCheckReset();
            if (PVPMgr::PVPData().missionId == 0) return Fail("no versus mission drawn");
            engine::Log::Infof("game: versus match on mission {}", PVPMgr::PVPData().missionId);
            UIBeforeFight::EnterFight(PVPMgr::PVPData().streetId, PVPMgr::PVP_STREET_MISSION_ID,
                                      PVPMgr::PVPData().missionId, nullptr);
            stage_ = Stage::Loadout;
            break;
        case Stage::Loadout:
            if (runner::TapLoadoutFight()) stage_ = Stage::Panel;
            break;
        case Stage::Panel:
            if (UIPVPBuffPanel* panel = OpenView<UIPVPBuffPanel>()) {
                size_t marked = 0;
                for (const engine::Ref<UIBuffBigIconBind>& card : panel->Bind()->Items) {
                    if (marked == 3) break;
                    if (card && card->GetGameObject()->ActiveSelf() && card->Btn) {
                        card->Btn->onClick.Invoke();
                        ++marked;
                    }
                }
                if (panel->Bind()->SelectButton) panel->Bind()->SelectButton->onClick.Invoke();
                stage_ = Stage::Mission;
            }
            break;
        case Stage::Mission:
            if (runner::MissionStarted()) {
                runner::SwitchOnAutoPlay();
                stage_ = Stage::Match;
            }
            break;
        case Stage::Match:
            // A fallen hero gives the match up.
            runner::TapDeathScreen(lastDeathTap_);
            if (PVPMgr::IsOutsideMatch() && !UIPVPEnd::Shown.empty()) {
                engine::Log::Infof("game: versus match over: {} {}:{}", PVPMgr::IsWin ? "won" : "lost", PVPMgr::Score,
                                   PVPMgr::EnemyScore);
                UIPVPEnd::Close();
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
