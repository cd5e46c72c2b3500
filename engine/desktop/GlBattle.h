#pragma once
// Draws a BattleList with GL 3.3 core into the bound framebuffer: each camera pass in
// its pixel rect with its clear, then the solids it sees lit by one directional light
// with ambient, trigger outlines, camera-facing ribbons (alpha blended) and puffs
// (additive), then the overlays over all of it (unlit, outlined). Needs a current GL 3.3
// core context for its whole life.

#include <cstdint>
#include <memory>

namespace engine::desktop {

class BattleList;

class GlBattle {
public:
    GlBattle();
    ~GlBattle();
    GlBattle(const GlBattle&) = delete;
    GlBattle& operator=(const GlBattle&) = delete;

    // Compiles the shader; false (logged) when it fails.
    bool Init();
    // Every pass of the list, into the bound target of width x height pixels.
    void Draw(const BattleList& list, int32_t width, int32_t height);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::desktop
