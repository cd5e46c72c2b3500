/*
 * Registers each widget reference under a string equal to its member name.
 */
#include "game/ui/battle/UIWaveStarBind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

// UIWaveProgress and UIWaveStart share this component and check a widget before using it, so a
// template may leave out those it lacks. Renaming a member means keeping its string in step.
ENGINE_REGISTER_COMPONENT(UIWaveStarBind) {
    r.Field("WaveText", &UIWaveStarBind::WaveText);
    r.Field("MonsterAlive", &UIWaveStarBind::MonsterAlive);
    r.Field("BestWave", &UIWaveStarBind::BestWave);
    r.Field("Bg", &UIWaveStarBind::Bg);
    r.Field("ButtonBg", &UIWaveStarBind::ButtonBg);
    r.Field("AniPos", &UIWaveStarBind::AniPos);
    r.Field("Root", &UIWaveStarBind::Root);
    r.Field("WaveTips", &UIWaveStarBind::WaveTips);
    r.Field("WaveTipsText", &UIWaveStarBind::WaveTipsText);
}
