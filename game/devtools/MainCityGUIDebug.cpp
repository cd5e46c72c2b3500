/*
 * Flips a flag on a key release and, while the flag is set, draws one text row per UI layer in the
 * GUI pass. The update only changes the flag; the counts are gathered afresh on every GUI pass
 * that draws them, so the column follows widgets as they appear and vanish. The counting itself is
 * shared with the battle overlay through DebugMain.
 */
#include "game/devtools/MainCityGUIDebug.h"

#include "engine/core/Enum.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/script/Hotfix.h"
#include "game/devtools/DebugMain.h"
#include "game/kernel/Dbg.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(MainCityGUIDebug) {}

std::vector<std::pair<std::string, int32_t>> MainCityGUIDebug::CountRayCastTargets() {
    HOTFIX_STATIC(MainCityGUIDebug, CountRayCastTargets);
    std::vector<std::pair<std::string, int32_t>> counts;
    XUIManagerBind* bind = XUI_Manager::GetUiBind();
    if (!bind) return counts;
    // A layer without a canvas keeps its row and passes null to the counter, so the result has one
    // pair per list entry.
    for (const auto& [layer, canvas] : bind->CanvasList)
        counts.emplace_back(std::string(engine::EnumName(layer)),
                            DebugMain::TouchTargetCount(canvas ? canvas->Get() : nullptr));
    return counts;
}

void MainCityGUIDebug::OnCreate() {
    HOTFIX(MainCityGUIDebug, OnCreate);
    if (!Dbg::isDebugBuild) SetEnabled(false);
}

void MainCityGUIDebug::OnUpdate() {
    HOTFIX(MainCityGUIDebug, OnUpdate);
    // The release fires once per press, so holding the key does not flicker the column.
    if (engine::Input::GetKeyUp(engine::KeyCode::Z)) _inShowRayCast = !_inShowRayCast;
    if (engine::Input::GetKeyUp(engine::KeyCode::D)) RechargeDataMgr::DebugLog();
}

void MainCityGUIDebug::OnImmediateGui() {
    HOTFIX(MainCityGUIDebug, OnImmediateGui);
    if (_inShowRayCast) ShowRayCast();
}

void MainCityGUIDebug::ShowRayCast() {
    HOTFIX(MainCityGUIDebug, ShowRayCast);
    // Green on black; the immediate GUI's background colour stands for the black texture.
    const engine::GuiStyle style{.color = engine::Color::Green, .fontSize = 20, .background = engine::Color::Black};
    // Rows advance by the label height and so do not overlap: the third layer is drawn at y = 40.
    float y = 0;
    for (const auto& [name, count] : CountRayCastTargets()) {
        engine::Gui::Label(engine::Rect(0, y, 333, 20), name + " : " + std::to_string(count), style);
        y += 20;
    }
}
