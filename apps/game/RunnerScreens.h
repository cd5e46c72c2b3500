#pragma once
// What the game's runners read of the screens they tap through.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_Manager.h"

class UILuckyEventBind;
class XUI_Button;

namespace runner {

// In the main city with its shell up and no loading view in front.
bool InCity();

// The newest shown view of that class, or null. Views are shown on their class's UI layer,
// so that layer is searched rather than every object of the world (asked every frame of a
// fight); a class the UI list does not name is looked for everywhere.
template <class T>
T* NewestShown() {
    engine::GameObject* within = nullptr;
    // Read from the list itself: the runners ask before the game has registered its views.
    if (auto it = XUI_Manager::RegisteredUi.find(T::StaticType().FullName()); it != XUI_Manager::RegisteredUi.end())
        if (engine::RectTransform* canvas = XUI_Manager::GetCanvas(it->second.Layer)) within = canvas->GetGameObject();
    // A kept list: asked several times a frame.
    engine::ScratchList<engine::Component*> held;
    std::vector<engine::Component*>& views = *held;
    if (within) within->GetComponentsInChildren(T::StaticType(), views, false);
    else engine::GameObject::FindObjectsOfType(T::StaticType(), views, false);
    return views.empty() ? nullptr : static_cast<T*>(views.back());
}

// The newest view of that class, open (grown in) and bound; null otherwise.
template <class T>
T* OpenView() {
    T* v = NewestShown<T>();
    return v && v->InOpen && v->Bind() ? v : nullptr;
}

// A view of that class on screen, open or still growing in: a tap on its button meanwhile
// would show it anew and start its opening over.
template <class T>
bool Showing() {
    T* v = NewestShown<T>();
    return v && v->GetGameObject()->ActiveInHierarchy();
}

// The pop-up of the reward queue in front, if any (a timed gift, a season score or rank
// box, a rank change, a reward window, the seven-day sign-in): the button a player would tap to close or take it.
engine::Component* RewardPopUpButton();

// The reward queue has a pop-up up or about to open one: the screens behind it wait.
bool RewardQueueBusy();

// Fight tapped on the open loadout page; false while the page is not open (yet).
bool TapLoadoutFight();

// The entered mission has finished its start and holds its hero.
bool MissionStarted();

// A new profile's hero id has no row in the bundled heroes: it gets the first street's hero.
void EnsureHero();

// The gun item worn in the main slot, made in the bag first when the player has none (as a
// gun bought in the shop lands there).
void WearGun(int32_t itemId);

// Auto-attack and auto-select allowed in the running mission (as the auto-attack
// consumable allows them) and switched on (as the HUD's two buttons switch them).
void SwitchOnAutoPlay();

// The death screen, when it shows, tapped at most every 0.25 s of real time (it counts
// down faster with each tap, then ends the mission); lastTap is the caller's, -1 before
// the first tap. True when it tapped.
bool TapDeathScreen(float& lastTap);

// The button a player taps next on a lucky event's window: its first choice, then the
// button of the outcome it shows; null while none of its sections shows.
XUI_Button* LuckyEventNextButton(const UILuckyEventBind& bind);

// The phone stand-in held upright (1080 x 1920), as the runners tap the screens.
void HoldPhoneUpright();

}  // namespace runner
