#pragma once
// The new-hero pop-up: the hero or skin just obtained as a 3D preview with a confirm
// button. Its close action runs at every close (it is kept).
//
//   UIHeroReward::Show(heroId, gunId, [] { ... });

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
namespace engine {
class Transform;
}

class UIHeroRewardBind : public engine::Component {
    ENGINE_COMPONENT(UIHeroRewardBind, engine::Component)
public:
    engine::Ref<XUI_Button> confirmButton;
    engine::Ref<engine::Transform> modelSlotTransform;
};

class UIHeroReward : public XUI_OpenView {
    ENGINE_COMPONENT(UIHeroReward, XUI_OpenView)
public:
    static void Show(int32_t heroID, int32_t heroViewGunID, std::function<void()> onClose);
    void Refresh(int32_t heroID, int32_t heroViewGunID);
    void OnClickConfirm();

    UIHeroRewardBind* Bind() const { return _bind.Get(); }
    int32_t HeroId() const { return _heroId; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    engine::Ref<UIHeroRewardBind> _bind;
    std::function<void()> _onClose;
    int32_t _heroId = 0;
};
