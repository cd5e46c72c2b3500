#pragma once
// The wave line of the top bar: the best result so far, the current wave (the stage in
// the endless mode) and what is left of it: enemies to kill, seconds to survive, or
// escapes against the allowed maximum. The wave script refreshes it through the static
// UpdateInfo, which does nothing while the view is not loaded. Hidden in versus missions
// and while a boss bar is up ("ShowBossHpBar" until "WaveEnd").

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UIWaveStarBind.h"
#include "game/ui/framework/XUI_Instance.h"

class UIWaveProgress : public XUI_Instance {
    ENGINE_COMPONENT(UIWaveProgress, XUI_Instance)
public:
    // Rewrites the texts of the loaded view; nothing without one.
    static void UpdateInfo();
    // Shows or hides the escape hint of the loaded view; nothing without one.
    static void ShowWaveTips(bool b);

    // The world position flying enemy counters aim at.
    engine::Vector3 GetEnemyLabelPos();
    void UpdateLabel();

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UIWaveStarBind* Bind() const { return _uiBind.Get(); }

private:
    void ShowBossHpBar(const EventArg& arg);
    void WaveEnd(const EventArg& arg);

    engine::Ref<UIWaveStarBind> _uiBind;
};
