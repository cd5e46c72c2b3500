/*
 * Gives region roots their link to the wave above them, the wave's display name and a test for a
 * circle on the screen. GetWaveName goes through FindWaveRoot, which fills the shared
 * WaveRootEditor reference on first need. The set-up, enable and drawing methods hold nothing but
 * their hot-patch hook, so without a patch they have no effect.
 */
#include "game/missions/scene/MissionBaseRegionRoot.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/ColorUtility.h"

ENGINE_REGISTER_COMPONENT(MissionBaseRegionRoot) {
    r.Field("WaveRootEditor", &MissionBaseRegionRoot::WaveRootEditor)
        .Field("regionLabelStyle", &MissionBaseRegionRoot::regionLabelStyle)
        .Field("regionMaterialAlways", &MissionBaseRegionRoot::regionMaterialAlways);
}

// These are built during static initialisation, so a static initialiser in another source file
// must not rely on them being ready.
const engine::Color MissionBaseRegionRoot::BornColor = ColorUtility::RGBA(68, 143, 100, 127);
const engine::Color MissionBaseRegionRoot::BlindageColor = ColorUtility::RGBA(68, 105, 185, 127);
const engine::Color MissionBaseRegionRoot::MonsterBornColor = ColorUtility::RGBA(255, 91, 163, 127);
const engine::Color MissionBaseRegionRoot::MonsterBornSelectColor = ColorUtility::RGBA(91, 255, 163, 127);
const engine::Color MissionBaseRegionRoot::MonsterRandomColor = ColorUtility::RGBA(255, 30, 30, 127);
const engine::Color MissionBaseRegionRoot::MonsterRandomSelectColor = ColorUtility::RGBA(30, 255, 30, 127);
const engine::Color MissionBaseRegionRoot::MonsterColor = ColorUtility::RGBA(161, 91, 163, 127);
const engine::Color MissionBaseRegionRoot::MonsterSelectColor = ColorUtility::RGBA(91, 161, 163, 127);
const engine::Color MissionBaseRegionRoot::CameraColor = ColorUtility::RGBA(247, 125, 14, 127);

void MissionBaseRegionRoot::Init() { HOTFIX(MissionBaseRegionRoot, Init); }

void MissionBaseRegionRoot::OnEnable() { HOTFIX(MissionBaseRegionRoot, OnEnable); }

void MissionBaseRegionRoot::OnDisable() { HOTFIX(MissionBaseRegionRoot, OnDisable); }

MissionWaveRoot* MissionBaseRegionRoot::FindWaveRoot() {
    HOTFIX(MissionBaseRegionRoot, FindWaveRoot);
    // An authored reference wins, and the search up the parents runs just when it is empty. A wave
    // that is found is stored for later calls; when none is found the reference stays empty and
    // the next call searches again.
    if (!WaveRootEditor && GetGameObject())
        WaveRootEditor = GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    return WaveRootEditor.Get();
}

std::string MissionBaseRegionRoot::GetWaveName() {
    HOTFIX(MissionBaseRegionRoot, GetWaveName);
    MissionWaveRoot* wave = FindWaveRoot();
    // Without a wave the number falls back to 0, giving "第0关"; a wave with id 3 gives "第3关".
    return "第" + std::to_string(wave ? wave->WaveId : 0) + "关";
}

bool MissionBaseRegionRoot::IsInScreen(const engine::Vector3& pos, float screenRadius, float minPercent,
                                       float maxPercent) {
    HOTFIX_STATIC(MissionBaseRegionRoot, IsInScreen, pos, screenRadius, minPercent, maxPercent);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The radius narrows the band on both sides. On a 1000 pixel wide screen with 0.1 to 0.9 and a
    // radius of 50, x must lie between 150 and 850; exactly 150 fails, as 100 is not greater than
    // 100. A circle as wide as the band or wider never passes. pos.z is not read, so the test
    // cannot tell a point behind the camera from one in front.
    return pos.x - screenRadius > width * minPercent && pos.x + screenRadius < width * maxPercent &&
           pos.y - screenRadius > height * minPercent && pos.y + screenRadius < height * maxPercent;
}

void MissionBaseRegionRoot::DrawAllLabel(engine::Transform* node, const std::vector<std::string>& labels) const {
    HOTFIX(MissionBaseRegionRoot, DrawAllLabel, node, labels);
}

void MissionBaseRegionRoot::DrawPointLine(engine::Transform* startT, engine::Transform* endT,
                                          const engine::Color& color) const {
    HOTFIX(MissionBaseRegionRoot, DrawPointLine, startT, endT, color);
}

void MissionBaseRegionRoot::DrawPoint(engine::Transform* node, const engine::Color& color, float extraY) const {
    HOTFIX(MissionBaseRegionRoot, DrawPoint, node, color, extraY);
}

void MissionBaseRegionRoot::LogicDrawPoint(const engine::Vector3& pos, const engine::Vector3& forward,
                                           const engine::Color& color) const {
    HOTFIX(MissionBaseRegionRoot, LogicDrawPoint, pos, forward, color);
}
