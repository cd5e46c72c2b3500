#pragma once
// What the game's runners read of the screens they tap through.

#include <vector>

#include "engine/core/GameObject.h"

namespace runner {

// In the main city with its shell up and no loading view in front.
bool InCity();

// The newest view of that class, open (grown in) and bound; null otherwise.
template <class T>
T* OpenView() {
    std::vector<T*> views = engine::GameObject::FindObjectsOfType<T>(false);
    T* v = views.empty() ? nullptr : views.back();
    return v && v->InOpen && v->Bind() ? v : nullptr;
}

// A view of that class on screen, open or still growing in: a tap on its button meanwhile
// would show it anew and start its opening over.
template <class T>
bool Showing() {
    std::vector<T*> views = engine::GameObject::FindObjectsOfType<T>(false);
    return !views.empty() && views.back()->GetGameObject()->ActiveInHierarchy();
}

// The phone stand-in held upright (1080 x 1920), as the runners tap the screens.
void HoldPhoneUpright();

}  // namespace runner
