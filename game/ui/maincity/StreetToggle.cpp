/*
 * Draws one street's toggle and passes its selection on. Refresh binds it to a street and compares
 * that street with the current one to set the lock, the picture and whether it can be used. Later
 * switches arrive through the listener added in OnCreate, which restyles the toggle and, when it
 * goes on, calls the action stored by Refresh.
 */
#include "game/ui/maincity/StreetToggle.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(StreetToggle) {
    r.Field("LockObj", &StreetToggle::LockObj);
    r.Field("Text", &StreetToggle::Text);
    r.Field("Bg", &StreetToggle::Bg);
    r.Field("SelectImg", &StreetToggle::SelectImg);
    r.Field("IconNew", &StreetToggle::IconNew);
    r.Field("Toggle", &StreetToggle::Toggle);
    r.Field("StreetId", &StreetToggle::StreetId);
}

namespace {}  // namespace

void StreetToggle::OnCreate() {
    HOTFIX(StreetToggle, OnCreate);
    if (XUI_Toggle* toggle = Toggle.Get()) toggle->onValueChanged.AddListener(this, &StreetToggle::OnValueChange);
    if (engine::GameObject* mark = IconNew.Get()) mark->SetActive(false);
}

// The current street itself counts as reached. With current street 3, toggle 3 is unlocked and
// usable, while toggle 4 shows its lock and can be used only if allowSelectUnlock is set.
void StreetToggle::Refresh(int32_t streetId, Action valueChangeAction, bool allowSelectUnlock) {
    HOTFIX(StreetToggle, Refresh, streetId, valueChangeAction, allowSelectUnlock);
    StreetId = streetId;
    _valueChangeAction = std::move(valueChangeAction);
    const int32_t current = StreetDataMgr::GetCurrentStreetId();
    if (engine::GameObject* lock = LockObj.Get()) lock->SetActive(current < streetId);
    // Every toggle carries its street's name: the toggles share one picture, so a nameless
    // one could not be told apart.
    XUI_Utility::SetActive(Text.Get(), true);
    XUI_Utility::SetActive(SelectImg.Get(), current >= streetId);
    if (XUI_Toggle* toggle = Toggle.Get()) toggle->SetInteractable(allowSelectUnlock || current >= streetId);
    // A street without a table row gets an empty name and an empty picture name instead of a null
    // access.
    const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(streetId);
    if (XUI_Text* text = Text.Get()) text->SetText(row ? row->streetName : std::string());
    XUI_Utility::SetSprite(Bg.Get(), EImagePath::IconStreet, row ? row->toggleBg : std::string(), false);
}

void StreetToggle::SetNewIcon(bool show) {
    HOTFIX(StreetToggle, SetNewIcon, show);
    if (engine::GameObject* mark = IconNew.Get()) mark->SetActive(show);
}

void StreetToggle::OnValueChange(bool on) {
    HOTFIX(StreetToggle, OnValueChange, on);
    Sound::PlayUiAudioOneShot(ChangeSound);
    XUI_Utility::SetActive(SelectImg.Get(), on);
    // Being on is not enough: with current street 3, switching on street 5 shows its select image
    // but keeps scale 1 and the default material.
    const bool raised = StreetDataMgr::GetCurrentStreetId() >= StreetId && on;
    DefaultMaterials* materials = GameWorld::Materials.Get();
    // Stays null when the world has no materials, and the graphics are then given that null.
    std::shared_ptr<engine::Material> material;
    if (materials) material = raised ? materials->UiTop.Shared() : materials->ImageDefualt.Shared();
    GetTransform()->SetLocalScale(engine::Vector3::One * (raised ? SelectedScale : 1.0f));
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(Bg.Get()), static_cast<engine::Graphic*>(SelectImg.Get()),
                               static_cast<engine::Graphic*>(Text.Get())})
        if (g) g->SetMaterial(material);
    // Going off is not reported, so moving from one street to another reports only the new one.
    if (on && _valueChangeAction) _valueChangeAction(StreetId);
}
