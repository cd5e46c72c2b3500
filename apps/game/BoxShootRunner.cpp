#include "apps/game/BoxShootRunner.h"

#include "apps/game/RunnerScreens.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/modes/UIBoxShootEnd.h"

namespace {

using runner::InCity;

// Frames a stage may take before the run counts as stuck (three box waves take well under
// a minute at 60 frames).
constexpr int kStageFrames = 60 * 240;

}  // namespace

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
                runner::SwitchOnAutoPlay();
                stage_ = Stage::Run;
            }
            break;
        case Stage::Run:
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
