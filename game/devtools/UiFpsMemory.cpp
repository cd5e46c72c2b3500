/*
 * Counts updates and turns them into a frame rate whenever more than a second of real time has
 * passed. Each result goes to the label in a debug build and to the battle log manager in every
 * build, so hiding the label must not stop the updates.
 */
#include "game/devtools/UiFpsMemory.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"
#include "game/platform/BattleLogMgr.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiFpsMemoryBind) {
    r.Field("Fps", &UiFpsMemoryBind::Fps);
    r.Field("Memory", &UiFpsMemoryBind::Memory);
}
ENGINE_REGISTER_COMPONENT(UiFpsMemory) {}

void UiFpsMemory::OnLoadFinish() {
    HOTFIX(UiFpsMemory, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetComponent<UiFpsMemoryBind>();
    XUI_Text* fps = _bind.Get() ? _bind.Get()->Fps.Get() : nullptr;
    if (!fps) return;
    // Outside debug builds the label is made transparent rather than the view switched off, which
    // keeps Update measuring.
    if (engine::CanvasGroup* group = XUI_Utility::CreateCanvasGroup(fps))
        group->SetAlpha(Dbg::isDebugBuild ? 1.0f : 0.0f);
    fps->SetText("");
}

void UiFpsMemory::Update() {
    HOTFIX(UiFpsMemory, Update);
    XUI_Instance::Update();
    if (GameWorld::PauseStatus) return;
    ++_frames;
    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    const float elapsed = now - _lasttime;
    // The window ends on the first frame past one second, so the count is divided by the true
    // length: 61 frames in 1.02 s give 59.8, shown as 60. The test also keeps the divisor above 1.
    if (elapsed <= 1.0f) return;
    // Halves go to the even neighbour (the default rounding mode): 59.5 gives 60, 58.5 gives 58.
    _fps = std::nearbyint(static_cast<float>(_frames) / elapsed);
    _frames = 0;
    _lasttime = now;
    if (Dbg::isDebugBuild)
        if (XUI_Text* fps = _bind.Get() ? _bind.Get()->Fps.Get() : nullptr) fps->SetText(engine::ToString(_fps));
    BattleLogMgr::OnCurrentFps(_fps);
}
