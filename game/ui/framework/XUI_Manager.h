#pragma once
// The UI manager: opening and closing of views on their layers. Only its root and its
// no-op teardown exist so far; showing, closing, the layer canvases and the 3D UI camera
// come with the subsystems that need them.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class XUI_Manager {
public:
    // The root scene object of the UI, or none; relogin destroys it.
    static engine::Ref<engine::GameObject> UguiRoot;

    // Does nothing (spelled so).
    static void Destory();

    // After a language change: drops every view instance so that views are built again
    // with the new texts (there are none to drop until the view registry exists).
    static void OnLanguageChanged();
};
