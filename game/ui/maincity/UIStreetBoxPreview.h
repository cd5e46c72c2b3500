#pragma once
// The pop-up listing a street's first-pass reward and the hero that opens with the next
// street. A new pop-up at each opening, destroyed on close.
//
//   UIStreetBoxPreview::Show(streetId);

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIMainBoxItem;
class XUI_Button;

class UIStreetBoxPreviewBind : public engine::Component {
    ENGINE_COMPONENT(UIStreetBoxPreviewBind, engine::Component)
public:
    engine::Ref<XUI_Button> previewCloseBtn;
    engine::Ref<UIMainBoxItem> itemSample;
    engine::Ref<engine::Transform> itemGrid;
};

class UIStreetBoxPreview : public XUI_OpenView {
    ENGINE_COMPONENT(UIStreetBoxPreview, XUI_OpenView)
public:
    int32_t streetID = 0;

    static void Show(int32_t streetId);
    void Init();
    void InitBoxReward();
    UIStreetBoxPreviewBind* Bind() const { return _bind.Get(); }

private:
    void OnClickClose();
    engine::Ref<UIStreetBoxPreviewBind> _bind;
};
