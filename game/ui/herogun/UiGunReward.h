#pragma once
// The pop-up that greets a new gun or gun skin: its model, a title, its name in its
// rarity's colour and its affix lines, with a reward sound at the request. The reward
// queue opens it with its continuation, which runs exactly once when it closes. During
// the gun tutorial its close buttons also lead to the gun tab.
//
//   UiGunReward::Show(entry, close);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/herogun/UiGunModelPreview.h"

class UiEquipWord;
class XUI_Button;
class XUI_Text;

namespace engine {
class Transform;
}

class UiGunRewardBind : public engine::Component {
    ENGINE_COMPONENT(UiGunRewardBind, engine::Component)
public:
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<engine::Transform> WordGrid;
    engine::Ref<XUI_Text> SkinName;
    engine::Ref<engine::Transform> ModelSlot;
};

class UiGunReward : public XUI_OpenView {
    ENGINE_COMPONENT(UiGunReward, XUI_OpenView)
public:
    static constexpr int32_t RewardSound = 10001;
    // The gun tutorial's steps: with the first done and the second not, the pop-up
    // shows the second and its close buttons open the gun tab.
    static constexpr int32_t GuideBefore = 803;
    static constexpr int32_t GuideGun = 804;

    static void Show(const EquipIconData& data, std::function<void()> onClose);
    void Refresh(const EquipIconData& data, std::function<void()> onClose);
    void CheckAndAddGuide();
    // "<color=...>name</color>" for rarity 1 to 5, "" for any other.
    static std::string ColorName(const std::string& name, int32_t rarity);

    UiGunRewardBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UiEquipWord>>& WordIcons() const { return _wordIcons; }
    const UiGunModelPreview& Model() const { return _model; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    // Closes the newest pop-up as the player would; when its view never came, its
    // continuation runs at once. Empty when none is waiting.
    static inline std::function<void()> CloseNewest;

private:
    void CloseSelf();
    void RecycleWords();

    engine::Ref<UiGunRewardBind> _bind;
    std::function<void()> _onClose;
    std::vector<engine::Ref<UiEquipWord>> _wordIcons;
    UiGunModelPreview _model;
};
