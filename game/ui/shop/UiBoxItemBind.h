#pragma once
// One box of the shop's box strip: title, pictures, description, price and an open
// button. Opening pays through the box service; the drawn rewards follow the box's
// opening effect (its own UiOpenBoxEffect), or go straight to the reward view for a box
// without one.
//
//   entry->Refersh(1);   // spelled so
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/shop/UiOpenBoxEffect.h"

class BoxDeploy;

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiBoxItemBind : public engine::Component {
    ENGINE_COMPONENT(UiBoxItemBind, engine::Component)
public:
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Image> IconBg;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<XUI_Text> NeedTxt;
    engine::Ref<XUI_Image> NeedIcon;
    int32_t BoxId = 0;

    void Refersh(int32_t boxId);
    void OnClickGet();
    void OnOpenedBox(const std::vector<ItemIconData>& rewards);

    const BoxDeploy* Deploy() const { return _deploy; }
    UiOpenBoxEffect* OpenBoxEffect() const { return _openBoxEffect.Get(); }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The box's row; rows live as long as their table.
    const BoxDeploy* _deploy = nullptr;
    engine::Ref<UiOpenBoxEffect> _openBoxEffect;
};
