#pragma once
// The death screen of a versus match: the hero revives by itself after a 5-step count-down
// (6 s of real time), or at once for diamonds. It never pauses and never ends the match;
// "PvPEnd" closes it.
//
//   UIPVPDeadView::Show();

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_FullView.h"

class UIMissionDeadBind;

class UIPVPDeadView : public XUI_FullView {
    ENGINE_COMPONENT(UIPVPDeadView, XUI_FullView)
public:
    static constexpr const char* NoDiamondTip = "钻石不足, 无法复活";

    static void Show();
    void RefreshView();
    void OnClickDiamond();
    void ReBorn();
    // The "PvPEnd" listener.
    void CloseView(const EventArg& arg);

    UIMissionDeadBind* Bind() const { return _bind.Get(); }
    int32_t LeftWaitTime() const { return _leftWaitTime; }

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

private:
    engine::Ref<UIMissionDeadBind> _bind;
    int32_t _leftWaitTime = 5;
    float _lastWaitTime = 0;
    float _deadAimSpeed = 1;
    int32_t _saveBgmId = 0;
};
