#pragma once
// Draws a WorldList with GL 3.3 core into the bound framebuffer: the list's vertices
// uploaded once, then each camera pass in its pixel rect with its clear and the batches
// the list made for it: solids lit by one directional light with ambient, trigger
// outlines and ribbons alpha blended, puffs additive, then the overlays over all of it
// (unlit, outlined, no depth test). Needs a current GL 3.3 core context for its whole life.

#include <cstdint>
#include <memory>

namespace engine::desktop {

class WorldList;

class GlWorld {
public:
    GlWorld();
    ~GlWorld();
    GlWorld(const GlWorld&) = delete;
    GlWorld& operator=(const GlWorld&) = delete;

    // Compiles the shader; false (logged) when it fails.
    bool Init();
    // Every pass of the list, into the bound target of width x height pixels.
    void Draw(const WorldList& list, int32_t width, int32_t height);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::desktop
