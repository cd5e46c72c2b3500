// The battle controls' templates side by side on the battle screen: no button lies over
// another, so a touch at a button's centre always reaches that button (the skill button's
// place once covered the reload button's centre).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/battle/UIMissionRollBtn.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/battle/UiGunListItemBind.h"
#include "game/ui/battle/UiReloadBtn.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/guns/Gun.h"

namespace {

// A button's rect on the screen's plane (world x and y of its corners).
struct Area {
    std::string name;
    float minX, minY, maxX, maxY;
};
Area AreaOf(const engine::Component* widget) {
    auto* rect = widget->GetGameObject()->GetComponent<engine::RectTransform>();
    const std::array<engine::Vector3, 4> c = rect->GetWorldCorners();
    return {widget->GetGameObject()->Name(), std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
            std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}
bool Overlap(const Area& a, const Area& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

using ControlsLayoutTest = HudBarsTest;

TEST_F(ControlsLayoutTest, NoButtonOfTheBattleControlsLiesOverAnother) {
    UiSkillBtn* skill = XUI_Manager::ImmediatelyShow<UiSkillBtn>();
    UiReloadBtn* reload = XUI_Manager::ImmediatelyShow<UiReloadBtn>();
    UiGunList* guns = XUI_Manager::ImmediatelyShow<UiGunList>();
    UIMissionRollBtn* roll = XUI_Manager::ImmediatelyShow<UIMissionRollBtn>();
    ASSERT_TRUE(skill && skill->Bind() && reload && reload->Bind() && guns && guns->Bind() && roll && roll->Bind());
    ASSERT_TRUE(skill->Bind()->Btn && reload->Bind()->ReloadBtn && reload->Bind()->BtnDropGun && guns->Bind()->Main &&
                roll->Bind()->Left && roll->Bind()->Right);
    const std::vector<Area> areas = {AreaOf(skill->Bind()->Btn.Get()),         AreaOf(reload->Bind()->ReloadBtn.Get()),
                                     AreaOf(reload->Bind()->BtnDropGun.Get()), AreaOf(guns->Bind()->Main.Get()),
                                     AreaOf(roll->Bind()->Left.Get()),         AreaOf(roll->Bind()->Right.Get())};
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_GT(areas[i].maxX - areas[i].minX, 0.0f) << areas[i].name;
        for (size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(Overlap(areas[i], areas[j])) << areas[i].name << " and " << areas[j].name;
    }
}

}  // namespace
