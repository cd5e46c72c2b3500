#pragma once
// Draws the engine's screen with GL 3.3 core into an off-screen target of the logical
// screen's size (the engine's Screen, not the window), then shows it letterboxed in the
// window: the 3D view's camera passes (GlWorld.h) or else the clear of the first camera that
// clears, then the UI's DrawList as it inked it (its overlay last). It keeps the glyph atlas
// the list's texts are set from and uploads what is new in it.
//
// Needs a current GL 3.3 core context for its whole life.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::desktop {

class WorldList;
class DrawList;
class GlyphSource;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and opens the font; false (logged) when the shaders fail.
    bool Init();

    // The glyphs the UI's list is inked from (their atlas is uploaded here); null without a font.
    GlyphSource* Glyphs();
    // Draws one frame of the logical screen (width x height): the 3D view's camera passes
    // when given, the UI's list over them (its overlay last).
    void Render(const DrawList& list, int32_t width, int32_t height, const WorldList* world = nullptr);
    // Shows the last frame letterboxed in the drawable (the window's pixels).
    void Present(int32_t drawableWidth, int32_t drawableHeight);

    // The last frame's pixels, RGBA rows from the top; empty before the first.
    std::vector<uint8_t> ReadPixels(int32_t& width, int32_t& height) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::desktop
