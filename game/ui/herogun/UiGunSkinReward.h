#pragma once
// The pop-up that greets a newly obtained gun skin: the skin as a skin cell, its name and
// its affix lines. The reward queue opens it with its continuation, which runs exactly
// once when it closes.
//
//   UiGunSkinReward::Show(entry, close);

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiEquipWord;
class UiGunSkinIconBind;
class XUI_Button;
class XUI_Text;

namespace engine {
class Transform;
}

class UiGunSkinRewardBind : public engine::Component {
    ENGINE_COMPONENT(UiGunSkinRewardBind, engine::Component)
public:
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<engine::Transform> WordGrid;
    engine::Ref<XUI_Text> SkinName;
    engine::Ref<UiGunSkinIconBind> SkinIcon;
};

class UiGunSkinReward : public XUI_OpenView {
    ENGINE_COMPONENT(UiGunSkinReward, XUI_OpenView)
public:
    static void Show(const EquipIconData& data, std::function<void()> onClose);
    void Refresh(const EquipIconData& data, std::function<void()> onClose);

    UiGunSkinRewardBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UiEquipWord>>& WordIcons() const { return _wordIcons; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    // Closes the newest pop-up as the player would; when its view never came, its
    // continuation runs at once. Empty when none is waiting.
    static inline std::function<void()> CloseNewest;

private:
    void CloseSelf();
    void RecycleWords();

    engine::Ref<UiGunSkinRewardBind> _bind;
    std::function<void()> _onClose;
    std::vector<engine::Ref<UiEquipWord>> _wordIcons;
};
