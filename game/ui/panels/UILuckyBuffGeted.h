#pragma once
// The lucky bonus list: the buff won from the angel, the devil or the wheel, with an
// optional extra buff, on the rogue-like bonus template. Confirming adds the buffs to the
// hero and runs the chain's finish action once. Holds the pause source Lucky from its
// activation until its closing starts; in auto play it confirms by itself.
//
//   UILuckyBuffGeted::ShowInfo(buffId, "UILuckyAngel", onFinish, 0);

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"

class UILuckyBuffGeted : public XUI_OpenView {
    ENGINE_COMPONENT(UILuckyBuffGeted, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static void ShowInfo(int32_t buffId, const std::string& reason, Action OnEventFinishAction, int32_t extraBuffId);

    void RefreshItems(int32_t buffId, int32_t extraBuffId);
    void ItemClick();

    UIRougeLikeBuffGetedBind* Bind() const { return _uiBind.Get(); }
    int32_t BuffId() const { return _buffId; }
    int32_t ExtraBuffId() const { return _extraBuffId; }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnEnable() override;
    void OnBeforeClose() override;

private:
    engine::Ref<UIRougeLikeBuffGetedBind> _uiBind;
    int32_t _buffId = 0;
    int32_t _extraBuffId = 0;
    bool _confirmed = false;
};
