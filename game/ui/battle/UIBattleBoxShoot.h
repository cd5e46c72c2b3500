#pragma once
// The box-shooting mode's battle HUD: the hearts left, the score and the best score, the
// combo with its count-down and the wave line, all read from the mode every frame. At
// each show it plays its goal panel for 5.9 s of unscaled time while the game is paused
// (BoxShootStart).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class Animator;
}
class XUI_Image;
class XUI_Slider;
class XUI_Text;

// The widgets of the box-shooting HUD's template.
class UIBattleBoxShootBind : public engine::Component {
    ENGINE_COMPONENT(UIBattleBoxShootBind, engine::Component)
public:
    std::vector<engine::Ref<XUI_Image>> heartIcons;
    engine::Ref<XUI_Text> scoreText;
    engine::Ref<XUI_Text> comboText;
    engine::Ref<XUI_Slider> comboCountDownBar;
    engine::Ref<XUI_Text> waveText;
    engine::Ref<XUI_Text> bestScoreText;
    engine::Ref<XUI_Image> goalPanel;
    engine::Ref<engine::Animator> startAnim;
};

class UIBattleBoxShoot : public XUI_Instance {
    ENGINE_COMPONENT(UIBattleBoxShoot, XUI_Instance)
public:
    void OnLoadFinish() override;
    void OnShow() override;
    void Update() override;

    // The opening: the goal panel drops in, waits, shrinks, and the start animation plays.
    void ShowGoalPanel();
    void Refresh();

    UIBattleBoxShootBind* Bind() const { return _bind.Get(); }
    // Whether the opening is running.
    bool InGoalPanel() const { return goalPanelSequence.IsActive(); }

private:
    engine::Ref<UIBattleBoxShootBind> _bind;
    engine::Sequence goalPanelSequence;
    // The goal panel's resting anchored y, taken at load.
    float _goalRestY = 0.0f;
};
