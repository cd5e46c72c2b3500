#pragma once
// The upgrade result: the gun's model and its attack counting from the old value to the
// new one with the gain beside it; the number pulses and the pop-up closes itself about
// 2.1 s later (unscaled). A first tap on the background jumps to the end, a second closes.
//
//   UiGunLevelUp::Show(entry.Model, 40, 44, [] { ... });   // onClose runs once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/herogun/UiGunModelPreview.h"

class XUI_Button;
class XUI_Text;

namespace engine {
class Transform;
}

class UiGunLevelUpBind : public engine::Component {
    ENGINE_COMPONENT(UiGunLevelUpBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<engine::Transform> ModelSlot;
    engine::Ref<XUI_Text> Cur;
    engine::Ref<XUI_Text> Add;
};

class UiGunLevelUp : public XUI_OpenView {
    ENGINE_COMPONENT(UiGunLevelUp, XUI_OpenView)
public:
    static constexpr float CountSeconds = 1.0f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float PulseSeconds = 0.3f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float CloseDelay = 0.5f;

    static void Show(const std::string& model, int64_t prev, int64_t after, std::function<void()> onClose);
    void Refresh(const std::string& model, int64_t prev, int64_t after, std::function<void()> onClose);
    void OnClickClose();
    void RefreshModel(const std::string& modelStr);
    void ClearModel();
    void KillTweens();

    UiGunLevelUpBind* Bind() const { return _bind.Get(); }
    int32_t ClickStep() const { return _clickStep; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    engine::Ref<UiGunLevelUpBind> _bind;
    int32_t _clickStep = 0;
    engine::Tween t1, t2, t3, t4, t5;
    int64_t _after = 0;
    std::function<void()> _onClose;
    UiGunModelPreview _model;
};
