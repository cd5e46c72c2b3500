#pragma once
// The heroes of one street are the skins of its hero slot: this window pages through
// them with a 3D preview, name, nickname and passive effects, buys a skin with diamonds
// and puts an owned one on (it becomes the street's hero and, on the battle hero's
// street, the battle hero).
//
//   UiHeroSkinView::Show(streetId, [] { ... });   // runs once when it closes

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiAttrListItemBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class Transform;
}

class UiHeroSkinBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroSkinBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<engine::Transform> ModelSlot;
    engine::Ref<XUI_Text> TopName;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Button> LeftButton;
    engine::Ref<XUI_Button> RightButton;
    engine::Ref<XUI_Button> OKButton;
    engine::Ref<XUI_Button> buyButton;
    engine::Ref<XUI_Text> skinPriceText;
    // A developer button (marked for debug builds only): grants the shown skin.
    engine::Ref<XUI_Button> DebugUnlockButton;
    std::vector<engine::Ref<UiAttrListItemBind>> AttrList;
    engine::Ref<XUI_Image> leftNew;
    engine::Ref<XUI_Image> rightNew;
};

class UiHeroSkinView : public XUI_OpenView {
    ENGINE_COMPONENT(UiHeroSkinView, XUI_OpenView)
public:
    static constexpr int32_t DiamondItem = 2;

    static void Show(int32_t streetId, std::function<void()> onClose);
    void Refresh(int32_t streetId);
    void RefreshSkin();
    void EquipSkin();
    void DestroyList() {}
    void OnClickLeft();
    void OnClickRight();
    void OnClickOK();
    void OnClickBuy();
    void OnDebugUnlock();
    void OnClickClose();
    void OnAbilityLevelUp(const EventArg& arg);

    UiHeroSkinBind* Bind() const { return _bind.Get(); }
    const std::vector<int32_t>& SkinList() const { return _skinList; }
    int32_t SelectIndex() const { return _selectIndex; }
    int32_t SelectedId() const;

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    void Page(int32_t step);

    int32_t _streetId = 0;
    std::vector<int32_t> _skinList;
    int32_t _selectIndex = 0;
    bool _isLeftSkinNew = false;
    bool _isRightSkinNew = false;
    engine::Ref<UiHeroSkinBind> _bind;
    std::function<void()> _onClose;
};
