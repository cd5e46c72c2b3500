/*
 * Publishes the loaded background through the static Instannce and switches its main image on.
 */
#include "game/ui/maincity/UiMainCityBg.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(UiMainCityBgBind) { r.Field("Main", &UiMainCityBgBind::Main); }

ENGINE_REGISTER_COMPONENT(UiMainCityBg) {}

void UiMainCityBg::OnLoadFinish() {
    HOTFIX(UiMainCityBg, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    Instannce = this;
    _bind = GetGameObject()->GetComponent<UiMainCityBgBind>();
    if (XUI_Image* main = _bind ? _bind->Main.Get() : nullptr) main->GetGameObject()->SetActive(true);
}

void UiMainCityBg::OnDestroyed() {
    HOTFIX(UiMainCityBg, OnDestroyed);
    // Cleared only by the background it still points to, so a newer one that has replaced it stays
    // registered.
    if (Instannce.Get() == this) Instannce = nullptr;
    XUI_Instance::OnDestroyed();
}
