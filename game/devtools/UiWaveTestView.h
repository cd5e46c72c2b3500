#pragma once
// The wave test list over a running mission: one entry per wave of the mission's wave
// list ("第_{id}关"), or 200 stage entries in an endless run; a tap jumps there and closes
// the list. The debug strip's wave button opens it. Its close button is not wired: the
// list is left by a jump.
//
//   UiWaveTestView::Show();   // rebuilt at every show

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/devtools/UiTestViewBind.h"
#include "game/ui/framework/XUI_FullView.h"

class UiWaveTestView : public XUI_FullView {
    ENGINE_COMPONENT(UiWaveTestView, XUI_FullView)
public:
    // The stages an endless run offers, whatever its length.
    static constexpr int32_t EndlessStageCount = 200;

    static void Show();
    void RefreshUi();
    // The tapped entry's object, named after the wave id or the stage.
    void OnEnter(engine::GameObject* entry);

    void OnLoadFinish() override;
    UiTestViewBind* Bind() const { return _uiBind.Get(); }

private:
    engine::Ref<UiTestViewBind> _uiBind;
};
