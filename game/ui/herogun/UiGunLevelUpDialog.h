#pragma once
// The compact upgrade dialog of one owned gun, opened from a reward pop-up's item cell:
// the gun's cell, level, type, attack with the next level's gain, fire rate, clip size,
// reload time and the next level's cost. Each tap upgrades; after each attempt it fills
// again while another level is affordable, else it closes. On close it hands back the
// level-up material its level-ups consumed, summed over the stay.
//
//   UiGunLevelUpDialog::Show(slot, [](int64_t usedMaterial) { ... });

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_OpenView.h"

class SlotInfo;
class UiGunIconBind;
class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiGunLevelUpDialogBind : public engine::Component {
    ENGINE_COMPONENT(UiGunLevelUpDialogBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Image> IconFactroy;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Type;
    engine::Ref<XUI_Text> Damage;
    engine::Ref<XUI_Text> FireRate;
    engine::Ref<XUI_Text> ClipSize;
    engine::Ref<XUI_Text> Reload;
    engine::Ref<UiGunIconBind> GunIcon;
    engine::Ref<engine::Transform> NeedGrid;
    engine::Ref<XUI_Button> BtnUpgrade;
};

class UiGunLevelUpDialog : public XUI_OpenView {
    ENGINE_COMPONENT(UiGunLevelUpDialog, XUI_OpenView)
public:
    using CloseAction = std::function<void(int64_t)>;

    static void Show(std::shared_ptr<SlotInfo> slot, CloseAction onClose);
    void Refresh(std::shared_ptr<SlotInfo> slot, CloseAction onClose);
    void OnClickUpgrade();
    // Fills again while another level is affordable, else closes.
    void CheckClose();

    UiGunLevelUpDialogBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UiItemIcon>>& RewardIcons() const { return _rewardIcons; }
    int64_t UseDebrisCount() const { return _useDebrisCount; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    void Fill();
    void CloseSelf();

    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    engine::Ref<UiGunLevelUpDialogBind> _bind;
    std::shared_ptr<SlotInfo> _slot;
    std::optional<EquipIconData> _itemData;
    int64_t _useDebrisCount = 0;
    CloseAction _onClose;
};
