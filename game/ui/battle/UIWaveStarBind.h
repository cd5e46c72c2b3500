#pragma once
// The widgets of the wave templates: the wave-progress line of the top bar uses the
// texts, the anchor, the line and the escape hint; the wave-start and wave-end banners
// use the text, the animated body and the tap area.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIWaveStarBind : public engine::Component {
    ENGINE_COMPONENT(UIWaveStarBind, engine::Component)
public:
    engine::Ref<XUI_Text> WaveText;
    engine::Ref<XUI_Text> MonsterAlive;
    engine::Ref<XUI_Text> BestWave;
    // The banner body; animated, with its own visibility group.
    engine::Ref<XUI_Image> Bg;
    // Covers the banner: a tap closes a pausing wave-start banner.
    engine::Ref<XUI_Button> ButtonBg;
    // Where flying counters land.
    engine::Ref<engine::Transform> AniPos;
    // The whole progress line; hidden while a boss bar is up.
    engine::Ref<engine::GameObject> Root;
    // The escape hint.
    engine::Ref<engine::GameObject> WaveTips;
    engine::Ref<XUI_Text> WaveTipsText;
};
