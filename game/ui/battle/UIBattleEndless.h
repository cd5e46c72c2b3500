#pragma once
// The endless mode's battle HUD: the stage and the next one over a bar of the current
// wave's kills, the add-on of the current block of five stages, and the run's score
// (highlighted once the run holds the day's best).
//
//   UIBattleEndless::RefreshUI();   // after every scoring kill; nothing when not loaded
//
// The add-on panel appears at the first wave start, plays in at the first stage of a
// block (1, 6, 11, ...) and goes when the block's last stage (5, 10, ...) ends.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class Animator;
}
class XUI_Image;
class XUI_Text;

// The widgets of the endless HUD's template.
class UIBattleEndlessBind : public engine::Component {
    ENGINE_COMPONENT(UIBattleEndlessBind, engine::Component)
public:
    engine::Ref<XUI_Text> From;
    engine::Ref<XUI_Text> To;
    engine::Ref<XUI_Image> Proc;
    engine::Ref<engine::Animator> BuffTips;
    engine::Ref<XUI_Text> BuffTipsTitle;
    engine::Ref<XUI_Text> BuffTipsText;
    engine::Ref<XUI_Text> Score;
};

class UIBattleEndless : public XUI_Instance {
    ENGINE_COMPONENT(UIBattleEndless, XUI_Instance)
public:
    // Stages per add-on block.
    static constexpr int32_t BlockStages = 5;

    // Redraws the loaded view; nothing otherwise.
    static void RefreshUI();

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

    void OnWaveStart(const EventArg& arg);
    void OnWaveEnd(const EventArg& arg);
    void UpdateUI();

    UIBattleEndlessBind* Bind() const { return _uiBind.Get(); }

private:
    // The running stage of the active mission's endless run (0 without one).
    static int32_t CurrentStage();

    engine::Ref<UIBattleEndlessBind> _uiBind;
};
