#pragma once
// The common base of a wave's region roots (cover root, hero areas, born path, box-throw
// pairs, camera points): the wave that holds the root, the wave's name, a screen test, and
// the authoring view's colours and drawing (which do nothing in the game).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MissonBaseEditor.h"

namespace engine {
class Transform;
}

class MissionBaseRegionRoot : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionBaseRegionRoot, MissonBaseEditor)
public:
    // The wave that holds the root.
    engine::Ref<MissionWaveRoot> WaveRootEditor;
    // The authoring view's label style and material (names of assets).
    std::string regionLabelStyle;
    std::string regionMaterialAlways;

    static const engine::Color BornColor;
    static const engine::Color BlindageColor;
    static const engine::Color MonsterBornColor;
    static const engine::Color MonsterBornSelectColor;
    static const engine::Color MonsterRandomColor;
    static const engine::Color MonsterRandomSelectColor;
    static const engine::Color MonsterColor;
    static const engine::Color MonsterSelectColor;
    static const engine::Color CameraColor;

    void OnCreate() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    // Run when the component is created; nothing to set up in the game.
    virtual void Init();

    // "第{0}关" with the wave's id.
    std::string GetWaveName();
    // The circle of screenRadius pixels around the screen point pos lies strictly inside
    // the band from minPercent to maxPercent of the screen's width and height.
    static bool IsInScreen(const engine::Vector3& pos, float screenRadius, float minPercent, float maxPercent);

    // The authoring view's drawing: no effect in the game.
    void DrawAllLabel(engine::Transform* node, const std::vector<std::string>& labels) const;
    void DrawPointLine(engine::Transform* startT, engine::Transform* endT, const engine::Color& color) const;
    void DrawPoint(engine::Transform* node, const engine::Color& color, float extraY) const;
    void LogicDrawPoint(const engine::Vector3& pos, const engine::Vector3& forward, const engine::Color& color) const;

protected:
    // WaveRootEditor, looked up above the root when missing.
    MissionWaveRoot* FindWaveRoot();
};
