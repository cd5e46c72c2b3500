#pragma once
// The UI root the root and pool tests run on: the test kit's root built in code as the
// launcher scene builds it, with XUI_Manager initialised on it.

#include "game/ui/framework/testing/TestUiRoot.h"

inline constexpr const auto& kAllLayers = TestUiRoot::Layers;

inline XUIManagerBind* MakeUiRoot(engine::Vector2 size = {1920, 1080}) { return TestUiRoot::Make(true, size); }
