/*
 * Turns a WorldList into GL calls. Init builds the one shader program and records its uniform
 * locations and vertex layout; Draw then sets the frame's light, uploads the vertex array and
 * walks the camera passes in list order. A pass narrows viewport and scissor to its rect, clears,
 * sets its matrix and hands its batches to Submit, which picks depth and blend state for each.
 * State left by one pass carries into the next, so the order of clears, scissor changes and depth
 * mask resets matters.
 */
#include "engine/desktop/GlWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/WorldList.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine::desktop {

namespace {

// About a third of the light reaches faces turned away from it.
constexpr float Ambient = 0.35f;
// The sky's gradient in this many steps (each under one level of 8-bit colour).
constexpr int SkyBands = 128;

// In mode 3 uv is not a texture coordinate but an offset in pixels, added after projection so its
// size on screen does not depend on distance. Multiplying by w cancels the later perspective
// divide: in a viewport 800 wide, uv.x = 4 adds 4 * 2 / 800 = 0.01 of clip space, which is 4
// pixels. The mode arrives as a float, so 0.5 is added before truncating.
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 colour;
layout(location = 4) in float mode;
uniform mat4 viewProjection;
uniform vec2 pixelToClip;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
flat out int vMode;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    if (int(mode + 0.5) == 3) gl_Position.xy += uv * pixelToClip * gl_Position.w;
    vNormal = normal;
    vUv = uv;
    vColour = colour;
    vMode = int(mode + 0.5);
}
)";

// Mode 0 is lit: a face square to the light gets 0.35 + 0.65 = 1 times the light colour, one
// turned away 0.35. Mode 2 fades a quad into a round spot, full out to 0.3 of the radius and gone
// at its edge, so the corners vanish too. Other modes output the vertex colour as it is.
constexpr const char* FragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
flat in int vMode;
uniform vec3 toLight;
uniform vec3 lightColour;
uniform float ambient;
out vec4 fragColour;
void main() {
    if (vMode == 0) {
        float lambert = max(dot(normalize(vNormal), toLight), 0.0);
        fragColour = vec4(vColour.rgb * lightColour * (ambient + (1.0 - ambient) * lambert), vColour.a);
    } else if (vMode == 2) {
        float d = length(vUv * 2.0 - 1.0);
        fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.3, 1.0, d)));
    } else {
        fragColour = vColour;
    }
}
)";

}  // namespace

struct GlWorld::State {
    // Stays 0 until Init succeeds; Draw does nothing while it is 0.
    GLuint program = 0;
    GLint viewProjection = -1, pixelToClip = -1, toLight = -1, lightColour = -1, ambient = -1;
    GlVertices vertices;

    // Draws the pass's slice of the list's batches in order, setting blend and depth state afresh
    // for each, so no batch depends on the one before it. The caller must have set the program,
    // uniforms and viewport.
    void Submit(const WorldList& list, const WorldPass& pass) const {
        for (uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
            const WorldBatch& batch = list.Batches()[b];
            if (batch.blend == WorldBatch::Blend::Overlay) glDisable(GL_DEPTH_TEST);
            else glEnable(GL_DEPTH_TEST);
            switch (batch.blend) {
                case WorldBatch::Blend::Opaque:
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                    break;
                case WorldBatch::Blend::Alpha:
                case WorldBatch::Blend::Overlay:
                    glEnable(GL_BLEND);
                    // The separate alpha factors keep an opaque target opaque: over alpha 1, a
                    // source alpha of 0.5 gives 0.5 + 1 * (1 - 0.5) = 1. Depth is tested for Alpha
                    // but not written, so blended surfaces do not hide each other.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                    break;
                case WorldBatch::Blend::Additive:
                    glEnable(GL_BLEND);
                    // Adds light to the colour and leaves the target's alpha untouched.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                    glDepthMask(GL_FALSE);
                    break;
            }
            glDrawArrays(batch.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                         static_cast<GLsizei>(batch.vertexCount));
        }
        // glClear obeys the depth mask, so leaving it off after a blended batch would make the
        // next pass's depth clear do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
};

GlWorld::GlWorld() : state_(std::make_unique<State>()) {}

GlWorld::~GlWorld() {
    State& s = *state_;
    if (s.program) glDeleteProgram(s.program);
}

bool GlWorld::Init() {
    State& s = *state_;
    // A second call keeps the program already built; after a failure the program is still 0, so
    // calling again retries.
    if (s.program) return true;
    s.program = BuildProgram(VertexSource, FragmentSource, "3D");
    if (!s.program) return false;
    s.viewProjection = glGetUniformLocation(s.program, "viewProjection");
    s.pixelToClip = glGetUniformLocation(s.program, "pixelToClip");
    s.toLight = glGetUniformLocation(s.program, "toLight");
    s.lightColour = glGetUniformLocation(s.program, "lightColour");
    s.ambient = glGetUniformLocation(s.program, "ambient");
    // The widths 3, 3, 2, 4, 1 and their order mirror the shader's locations 0 to 4; a change to
    // the vertex layout has to be made in both places.
    s.vertices.Init(sizeof(WorldVertex), {{3, offsetof(WorldVertex, position)},
                                          {3, offsetof(WorldVertex, normal)},
                                          {2, offsetof(WorldVertex, uv)},
                                          {4, offsetof(WorldVertex, color)},
                                          {1, offsetof(WorldVertex, shade)}});
    return true;
}

void GlWorld::Draw(const WorldList& list, int32_t width, int32_t height) {
    State& s = *state_;
    if (!s.program) return;
    glUseProgram(s.program);
    // The shader wants the direction towards the light and does not normalise it, so it is
    // reversed and brought to unit length here.
    const Vector3 toLight = (list.LightDirection() * -1.0f).Normalized();
    glUniform3f(s.toLight, toLight.x, toLight.y, toLight.z);
    const Color light = list.LightColor();
    glUniform3f(s.lightColour, light.r, light.g, light.b);
    glUniform1f(s.ambient, Ambient);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    // Clears obey the colour mask as well as draws, so it must be fully open before the first
    // pass.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    const std::vector<WorldVertex>& vertices = list.Vertices();
    // One upload serves all passes, as each batch's firstVertex indexes this whole array.
    s.vertices.Upload(vertices.data(), vertices.size() * sizeof(WorldVertex));

    const std::vector<WorldPass>& passes = list.Passes();
    for (size_t index = 0; index < passes.size(); ++index) {
        const WorldPass& pass = passes[index];
        const float x0 = std::clamp(pass.pixelRect.x, 0.0f, static_cast<float>(width));
        const float y0 = std::clamp(pass.pixelRect.y, 0.0f, static_cast<float>(height));
        const float x1 = std::clamp(pass.pixelRect.x + pass.pixelRect.width, 0.0f, static_cast<float>(width));
        const float y1 = std::clamp(pass.pixelRect.y + pass.pixelRect.height, 0.0f, static_cast<float>(height));
        const GLint vx = static_cast<GLint>(std::lround(x0)), vy = static_cast<GLint>(std::lround(y0));
        // Both edges are rounded and then subtracted, rather than rounding the width, so
        // neighbouring rects meet exactly: halves of an 801 pixel target share the edge 400.5,
        // which rounds to 401 for both, giving 401 and 400 pixels.
        const GLsizei vw = static_cast<GLsizei>(std::lround(x1)) - vx, vh = static_cast<GLsizei>(std::lround(y1)) - vy;
        if (vw <= 0 || vh <= 0) continue;
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        // The viewport does not limit glClear; the scissor is what keeps a pass's clear inside its
        // own rect.
        glScissor(vx, vy, vw, vh);

        // A camera that draws nothing here, under one that clears its whole rect next, would
        // only be painted over: its clear is skipped.
        const WorldPass* next = index + 1 < passes.size() ? &passes[index + 1] : nullptr;
        // Only the directly following pass is considered. Skipping the depth clear as well is fine
        // because both clear modes accepted here also clear depth.
        const bool overwritten = pass.batchCount == 0 && next &&
                                 (next->clear == CameraClearFlags::Skybox ||
                                  next->clear == CameraClearFlags::SolidColor) &&
                                 next->pixelRect.x <= pass.pixelRect.x && next->pixelRect.y <= pass.pixelRect.y &&
                                 next->pixelRect.x + next->pixelRect.width >= pass.pixelRect.x + pass.pixelRect.width &&
                                 next->pixelRect.y + next->pixelRect.height >= pass.pixelRect.y + pass.pixelRect.height;
        switch (overwritten ? CameraClearFlags::Nothing : pass.clear) {
            case CameraClearFlags::Skybox: {
                // A vertical gradient over the rect in thin bands of cleared colour, each
                // the gradient at its middle: a clear fills far faster than a quad on a
                // software rasteriser, and the steps stay below one level of 8-bit colour.
                const GLint bands = std::max<GLint>(1, std::min<GLint>(vh, SkyBands));
                for (GLint i = 0; i < bands; ++i) {
                    // Multiplying before dividing makes each band start where the last ended and
                    // the final one end at the top: with vh = 1080 and 128 bands the first rows
                    // are 0 to 8, then 8 to 16, and band 127 ends at 1080.
                    const GLint b0 = vy + vh * i / bands, b1 = vy + vh * (i + 1) / bands;
                    if (b1 <= b0) continue;
                    const float middle = (static_cast<float>(b0 + b1) * 0.5f - static_cast<float>(vy)) / vh;
                    const Color c = SkyColor(pass.background, middle);
                    glScissor(vx, b0, vw, b1 - b0);
                    glClearColor(c.r, c.g, c.b, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                // The loop leaves the scissor on the last band; without widening it again the
                // depth clear and the pass's batches would be cut to that strip.
                glScissor(vx, vy, vw, vh);
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraClearFlags::SolidColor:
                glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }

        if (pass.batchCount == 0) continue;
        const Matrix4x4 viewProjection = pass.projection * pass.view;
        glUniformMatrix4fv(s.viewProjection, 1, GL_FALSE, viewProjection.m);
        // Clip space spans 2 units across the viewport, so this is one pixel's size in it, taken
        // from this pass's rect and not the whole target.
        glUniform2f(s.pixelToClip, 2.0f / static_cast<float>(vw), 2.0f / static_cast<float>(vh));
        glEnable(GL_DEPTH_TEST);
        s.Submit(list, pass);
    }
    // Leaves depth test and scissor off and the viewport on the full target, so later drawing is
    // not confined to the last camera's rect.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

}  // namespace engine::desktop
