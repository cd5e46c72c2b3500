#include "apps/game/RunnerScreens.h"

#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UiMainCityView.h"

namespace runner {

bool InCity() {
    return GameScene::ActiveScene() && GameScene::ActiveScene() == Loader::MainCityRoot() &&
           !UiLoadingView::IsShowing() && XUI_Manager::GetInstance<UiMainCityView>();
}

void HoldPhoneUpright() {
    engine::DisplayFacts& display = engine::Platform::StandIns().display.facts;
    display.width = 1080;
    display.height = 1920;
    display.safeArea = {0, 0, 1080, 1920};
    display.resolution = {1080, 1920, 60};
}

}  // namespace runner
