#pragma once
// The skin window of one owned gun: the default look and every skin of the gun in turn,
// each with its model, name and affix lines. An owned skin can be put on; a skin sold
// for diamonds can be bought, and the window redraws after the purchase.
//
//   UiGunSkinView::Show(slot);

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/herogun/UiGunModelPreview.h"

class SlotInfo;
class UiEquipWord;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiGunSkinViewBind : public engine::Component {
    ENGINE_COMPONENT(UiGunSkinViewBind, engine::Component)
public:
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<XUI_Button> BtnChoose;
    engine::Ref<XUI_Image> ChooseGray;
    engine::Ref<XUI_Button> BtnVipBuy;
    engine::Ref<XUI_Text> BuyCount;
    engine::Ref<engine::Transform> ModelSlot;
    engine::Ref<engine::Transform> WordGrid;
    engine::Ref<XUI_Text> GunName;
    engine::Ref<XUI_Text> SkinName;
    engine::Ref<XUI_Button> BtnLeft;
    engine::Ref<XUI_Button> BtnRight;
};

class UiGunSkinView : public XUI_OpenView {
    ENGINE_COMPONENT(UiGunSkinView, XUI_OpenView)
public:
    static constexpr const char* BuyReason = "BuyGunSkin";

    static void Show(std::shared_ptr<SlotInfo> slotInfo);
    // Rebuilds the list and shows the skin the gun wears.
    void Refresh(std::shared_ptr<SlotInfo> slotInfo);
    void RefreshSkinInfo();
    void RefreshBtn();
    void OnClickLeft();
    void OnClickRight();
    void OnClickChoose();
    void OnClickBuyBtn();
    void RefreshModel(const std::string& path);
    void ClearModel();

    UiGunSkinViewBind* Bind() const { return _bind.Get(); }
    int32_t CurSelectIdx() const { return _curSelectIdx; }
    const std::vector<EquipIconData>& SkinList() const { return _skinList; }
    const std::vector<engine::Ref<UiEquipWord>>& WordIcons() const { return _wordIcons; }
    const UiGunModelPreview& Model() const { return _model; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    void BuildList();
    void RecycleWords();
    void CloseSelf();

    engine::Ref<UiGunSkinViewBind> _bind;
    int32_t _curSelectIdx = 0;
    std::vector<EquipIconData> _skinList;
    std::vector<engine::Ref<UiEquipWord>> _wordIcons;
    std::shared_ptr<SlotInfo> _slotInfo;
    UiGunModelPreview _model;
};
