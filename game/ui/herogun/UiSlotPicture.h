#pragma once
// The picture that stands in for a 3D preview: the window draws no 3D model, so a screen
// shows the hero or gun in its model area as a sprite, on the image of the given name
// beside the model slot (a child of the slot's parent). A template without that image
// shows nothing more; an empty sprite name hides the picture.
//
//   UiSlotPicture::Show(bind->ModelSlot.Get(), "GunPicture", EImagePath::Icon, icon, 1.0f);
//   UiSlotPicture::ShowHero(bind->ModelSlot.Get(), heroId);   // portrait, name and nick

#include <cstdint>
#include <string>
#include <string_view>

#include "game/ui/framework/XUI_Utility.h"

class XUI_Image;
class XUI_Text;
namespace engine {
class Transform;
}

class UiSlotPicture {
public:
    static constexpr const char* HeroPicture = "HeroPicture";

    static void Show(engine::Transform* slot, std::string_view name, EImagePath path, const std::string& sprite,
                     float tint);
    // The hero's (or skin's) portrait on "HeroPicture", and, where the template has them,
    // its name on "HeroName" and nickname on "HeroNick". An unknown hero hides the picture.
    static void ShowHero(engine::Transform* slot, int32_t heroId);
    // The icon of the gun, or the gun skin, whose menu model is uiModel; empty when none.
    static std::string GunIcon(const std::string& uiModel);

    static XUI_Image* FindImage(engine::Transform* slot, std::string_view name);
    static XUI_Text* FindText(engine::Transform* slot, std::string_view name);
};
