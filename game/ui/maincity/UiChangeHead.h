#pragma once
// The avatar window: every avatar of the face table in a grid; a tap selects one, only
// the save button stores it. Opened from the profile.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUI_OpenView.h"

class FaceDeploy;
class XUI_Button;
class XUI_Image;

// One avatar cell.
class UIChangeHeadItemBind : public engine::Component {
    ENGINE_COMPONENT(UIChangeHeadItemBind, engine::Component)
public:
    engine::Ref<XUI_Button> Button;
    engine::Ref<XUI_Image> Icon;
    // The selection mark (spelled so in the templates).
    engine::Ref<XUI_Image> Seleceted;

    int32_t FaceId() const { return _faceId; }

    void Refresh(const FaceDeploy& row, std::function<void(int32_t)> onClick);
    void OnClick();
    void SetSelected(bool selected);
    void OnCreate() override;

private:
    std::function<void(int32_t)> _onClick;
    int32_t _faceId = 0;
};

class UIChangeHeadBind : public engine::Component {
    ENGINE_COMPONENT(UIChangeHeadBind, engine::Component)
public:
    engine::Ref<XUI_Button> Close;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<XUI_Button> BtnSave;
    engine::Ref<engine::Transform> Grid;
    // The cell template.
    engine::Ref<UIChangeHeadItemBind> Item;
};

class UiChangeHead : public XUI_OpenView {
    ENGINE_COMPONENT(UiChangeHead, XUI_OpenView)
public:
    void Init();
    void AutoSelect(int32_t id);
    void OnClickFace(int32_t id);
    void SaveHead();
    void OnClickClose();

    void OnLoadFinish() override;
    void OnShow() override;

    UIChangeHeadBind* Bind() const { return _bind.Get(); }
    int32_t SelectedFace() const { return _faceId; }
    const std::vector<engine::Ref<UIChangeHeadItemBind>>& FaceItems() const { return _faceItems; }

private:
    engine::Ref<UIChangeHeadBind> _bind;
    int32_t _faceId = 0;
    std::vector<engine::Ref<UIChangeHeadItemBind>> _faceItems;
};
