/*
 * Builds the avatar window from the face table and keeps the player's choice pending until it is
 * saved. Init copies the template cell for the rows of the table, and each copy reports a tap with
 * its own face id. The window keeps that id in _faceId and moves the mark, while SaveHead is the
 * step that hands it to PlayerDataMgr. OnLoadFinish has to come before OnShow, which marks cells
 * that must already exist.
 */
#include "game/ui/maincity/UiChangeHead.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/GuideDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIChangeHeadItemBind) {
    r.Field("Button", &UIChangeHeadItemBind::Button);
    r.Field("Icon", &UIChangeHeadItemBind::Icon);
    r.Field("Seleceted", &UIChangeHeadItemBind::Seleceted);
}

ENGINE_REGISTER_COMPONENT(UIChangeHeadBind) {
    r.Field("Close", &UIChangeHeadBind::Close);
    r.Field("CloseBg", &UIChangeHeadBind::CloseBg);
    r.Field("BtnSave", &UIChangeHeadBind::BtnSave);
    r.Field("Grid", &UIChangeHeadBind::Grid);
    r.Field("Item", &UIChangeHeadBind::Item);
}

ENGINE_REGISTER_COMPONENT(UiChangeHead) {}

void UIChangeHeadItemBind::OnCreate() {
    HOTFIX(UIChangeHeadItemBind, OnCreate);
    engine::Component::OnCreate();
    // Added once per cell; Refresh merely swaps the stored callback, so refilling a cell does not
    // stack listeners.
    if (XUI_Button* b = Button.Get()) b->onClick.AddListener(this, &UIChangeHeadItemBind::OnClick);
}

// Clears the mark as well, so a selection has to be applied after this call, as OnShow does after
// Init.
void UIChangeHeadItemBind::Refresh(const FaceDeploy& row, std::function<void(int32_t)> onClick) {
    HOTFIX(UIChangeHeadItemBind, Refresh, row, onClick);
    _onClick = std::move(onClick);
    _faceId = row.id;
    SetSelected(false);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::IconHead, row.icon, false);
}

void UIChangeHeadItemBind::OnClick() {
    HOTFIX(UIChangeHeadItemBind, OnClick);
    if (_onClick) _onClick(_faceId);
}

void UIChangeHeadItemBind::SetSelected(bool selected) {
    HOTFIX(UIChangeHeadItemBind, SetSelected, selected);
    if (XUI_Image* mark = Seleceted.Get()) mark->SetActiveByCanvasGroup(selected);
}

void UiChangeHead::OnLoadFinish() {
    HOTFIX(UiChangeHead, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIChangeHeadBind>();
    UIChangeHeadBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UiChangeHead: the template has no UIChangeHeadBind");
        return;
    }
    for (const engine::Ref<XUI_Button>* button : {&b->Close, &b->CloseBg})
        if (XUI_Button* x = button->Get()) x->onClick.AddListener(this, &UiChangeHead::OnClickClose);
    if (XUI_Button* save = b->BtnSave.Get()) save->onClick.AddListener(this, &UiChangeHead::SaveHead);
    Init();
}

// Must run once per window: it appends to _faceItems without clearing, so a second call would add
// a second set of cells.
void UiChangeHead::Init() {
    HOTFIX(UiChangeHead, Init);
    UIChangeHeadBind* b = _bind.Get();
    UIChangeHeadItemBind* sample = b ? b->Item.Get() : nullptr;
    if (!sample) {
        Dbg::LogError("UiChangeHead: no avatar cell template");
        return;
    }
    // Hidden so that the sample itself does not appear as an extra avatar.
    sample->GetGameObject()->SetActive(false);
    // Empty rows and failed copies are skipped, so an index in _faceItems need not match the table
    // row; find cells by FaceId().
    for (FaceDeploy* row : TableMgr::GetTable<FaceDeploy>()) {
        if (!row) continue;
        UIChangeHeadItemBind* cell = XUI_Utility::CopyCell(sample, b->Grid.Get());
        if (!cell) continue;
        cell->Refresh(*row, [this](int32_t id) { OnClickFace(id); });
        _faceItems.push_back(cell);
    }
}

void UiChangeHead::OnShow() {
    HOTFIX(UiChangeHead, OnShow);
    XUI_OpenView::OnShow();
    // Starts again from the stored face, so a choice dropped by closing does not come back.
    _faceId = PlayerDataMgr::FaceId();
    AutoSelect(_faceId);
}

// Sets every cell, not just the two that change: with ids 1, 2, 3 and id 2 the marks become off,
// on, off. An id without a cell leaves nothing marked.
void UiChangeHead::AutoSelect(int32_t id) {
    HOTFIX(UiChangeHead, AutoSelect, id);
    for (engine::Ref<UIChangeHeadItemBind>& cell : _faceItems)
        if (cell) cell->SetSelected(cell->FaceId() == id);
}

void UiChangeHead::OnClickFace(int32_t id) {
    HOTFIX(UiChangeHead, OnClickFace, id);
    _faceId = id;
    AutoSelect(id);
}

// Saving without a tap writes back the id that OnShow read.
void UiChangeHead::SaveHead() {
    HOTFIX(UiChangeHead, SaveHead);
    PlayerDataMgr::SetFaceId(_faceId);
    XUI_Manager::Close(this, nullptr);
}

void UiChangeHead::OnClickClose() {
    HOTFIX(UiChangeHead, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}
