/*
 * Renders a UI draw list, over a 3D world or a plain clear, into an offscreen target, which can
 * then be shown letterboxed in the window or read back as pixels. Init must succeed before Render
 * does anything. Each Render sizes the target, drops uploads of dead textures, sends new glyph
 * rows, draws the world and then submits the UI draws in list order from one shared vertex buffer.
 * Present and ReadPixels work from the target the last Render left, so neither draws the list
 * again. The GL context must be current throughout, destruction included.
 */
#include "engine/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlWorld.h"
#include "engine/desktop/GlyphCache.h"
#include "engine/desktop/Letterbox.h"
#include "engine/desktop/WorldList.h"
#include "engine/render/Texture.h"

namespace engine::desktop {

namespace {

// Positions are pixels from the bottom left: with a screen 1920 wide, x = 480 becomes 480 / 1920 *
// 2 - 1 = -0.5. The ink value picks the fragment branch: 1 the placeholder, 2 the image, 3 a
// glyph's coverage, anything else the plain colour. It is rounded and passed flat, so it reaches
// the fragment stage as an exact integer.
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
layout(location = 3) in float ink;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColour;
flat out int vMode;
void main() {
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColour = colour;
    vMode = int(ink + 0.5);
}
)";

// The placeholder of a sprite without pixels: a soft rounded edge, a darker rim and a
// lighter top, from the uvs, so an icon reads as an icon and not as a flat panel.
constexpr const char* FragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
flat in int vMode;
uniform sampler2D image;
uniform sampler2D glyphs;
out vec4 fragColour;
void main() {
    if (vMode == 1) {
        vec2 l = clamp(vUv, 0.0, 1.0);
        float d = min(min(l.x, 1.0 - l.x), min(l.y, 1.0 - l.y));
        float rim = smoothstep(0.0, 0.1, d);
        float shade = mix(0.6, 1.0, rim) * (0.86 + 0.14 * l.y);
        float edge = smoothstep(0.0, 0.025, d);
        fragColour = vec4(vColour.rgb * shade, vColour.a * edge);
    } else if (vMode == 2) {
        fragColour = vColour * texture(image, vUv);
    } else if (vMode == 3) {
        fragColour = vec4(vColour.rgb, vColour.a * texture(glyphs, vUv).r);
    } else {
        fragColour = vColour;
    }
}
)";

}  // namespace

struct GlRenderer::State {
    // Doubles as the sign that Init succeeded: Render and the destructor do nothing while it is 0.
    GLuint program = 0;
    GLint screenUniform = -1;
    GlVertices vertices;
    // The offscreen target, made by the first Render and rebuilt when the size changes; width and
    // height are its current size.
    GLuint fbo = 0, colour = 0, depthStencil = 0;
    int32_t width = 0, height = 0;
    GLuint glyphTexture = 0;
    // One white texel, bound when a draw has no texture or its texture has no pixels, so sampling
    // it leaves the vertex colour as it is.
    GLuint white = 0;
    GlyphCache glyphs;
    bool haveFont = false;
    GlWorld world;
    bool haveWorld = false;
    // The uploads of the textures drawn, told apart by their ownership (an address a freed
    // texture gives back may come again with another); an expired one's goes.
    struct Uploaded {
        // Weak, so the cache never keeps a texture alive; FreeExpired deletes the GL name once the
        // last owner is gone.
        std::weak_ptr<Texture> texture;
        GLuint name = 0;
    };
    std::vector<Uploaded> textures;

    // Returns early when the size is unchanged, without binding the target, so Render binds it
    // itself. An incomplete target is logged and not retried until the size changes.
    void Target(int32_t w, int32_t h) {
        if (fbo && w == width && h == height) return;
        if (fbo) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &colour);
            glDeleteRenderbuffers(1, &depthStencil);
        }
        width = w;
        height = h;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and the default minifying filter expects mipmaps, so without this
        // the texture would be incomplete for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        // The 8 stencil bits hold the mask depth that Submit counts up and down.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Errorf("desktop: the {}x{} screen target is incomplete", w, h);
    }

    // The uploads of textures that are gone are deleted.
    void FreeExpired() {
        std::erase_if(textures, [](const Uploaded& u) {
            if (!u.texture.expired()) return false;
            glDeleteTextures(1, &u.name);
            return true;
        });
    }

    // Uploads a texture on its first draw and returns the same name from then on. Two pointers
    // match when neither orders before the other by owner, which works on the weak pointer without
    // locking it. Pixels, filter and wrap are read only at that first upload. A new upload binds
    // to the active unit, which is unit 0 while Submit runs.
    GLuint TextureOf(const std::shared_ptr<Texture>& t) {
        if (!t || !t->HasPixels()) return white;
        for (const Uploaded& u : textures)
            if (!u.texture.owner_before(t) && !t.owner_before(u.texture)) return u.name;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Texture pixels go row by row from the bottom, as GL reads them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->Pixels().data());
        const GLint filter = t->Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        const GLint wrap = t->Wrap() == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                           : t->Wrap() == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                  : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        textures.push_back({t, name});
        return name;
    }

    // Sends just the atlas rows changed since the last call, as the half-open range first to end.
    // With first = 10 and end = 14, four rows go up, read from byte 10 * AtlasSize, since a texel
    // is one byte.
    void UploadGlyphs() {
        int32_t first = 0, end = 0;
        glyphs.TakeDirty(first, end);
        if (first >= end) return;
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphCache::AtlasSize, end - first, GL_RED, GL_UNSIGNED_BYTE,
                        glyphs.Pixels().data() + static_cast<size_t>(first) * GlyphCache::AtlasSize);
    }

    // One draw of the list with its scissor, stencil and colour mask.
    void Submit(const UiDraw& d) {
        // Sets scissor, stencil, colour mask and texture afresh for each draw, so a draw never
        // depends on the one before, except through the stencil values that masks leave behind.
        if (d.vertexCount == 0) return;
        if (d.clipped) {
            const float x0 = std::floor(d.clip.x), y0 = std::floor(d.clip.y);
            // The rect grows outward to whole pixels, so partly covered edges stay visible: x =
            // 10.4 with width 20.2 gives x0 = 10, right edge ceil(30.6) = 31 and w = 21. Negative
            // sizes become 0, because glScissor rejects them.
            const GLsizei w = std::max(0, static_cast<int32_t>(std::ceil(d.clip.x + d.clip.width) - x0));
            const GLsizei h = std::max(0, static_cast<int32_t>(std::ceil(d.clip.y + d.clip.height) - y0));
            if (w == 0 || h == 0) return;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), w, h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A mask changes the stencil only where it already equals the draw's level, which makes
        // masks nest. A push at 0 lifts the pixels it covers to 1, draws at 1 then show only
        // there, and a pop at 1 takes them back to 0.
        if (d.kind == UiDrawKind::MaskPush || d.kind == UiDrawKind::MaskPop) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, d.stencil, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, d.kind == UiDrawKind::MaskPush ? GL_INCR : GL_DECR);
        } else if (d.stencil > 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, d.stencil, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        // With colour writes off, a mask still shapes the stencil but stays unseen.
        const GLboolean c = d.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(c, c, c, c);
        glBindTexture(GL_TEXTURE_2D, d.texture ? TextureOf(d.texture) : white);
        glDrawArrays(d.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(d.firstVertex),
                     static_cast<GLsizei>(d.vertexCount));
    }
};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
    State& s = *state_;
    // Without a program, Init made no other GL objects and Render never made a target, so there is
    // nothing to delete.
    if (!s.program) return;
    for (const State::Uploaded& u : s.textures) glDeleteTextures(1, &u.name);
    glDeleteTextures(1, &s.glyphTexture);
    glDeleteTextures(1, &s.white);
    if (s.fbo) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.colour);
        glDeleteRenderbuffers(1, &s.depthStencil);
    }
    // The vertex array and buffer go later, when state_ itself is destroyed, so the context must
    // outlast this body.
    glDeleteProgram(s.program);
}

// Calling it again after success is harmless, and after a shader failure it tries afresh, since
// program is still 0.
bool GlRenderer::Init() {
    State& s = *state_;
    if (s.program) return true;
    s.program = BuildProgram(VertexSource, FragmentSource, "UI");
    if (!s.program) return false;
    s.screenUniform = glGetUniformLocation(s.program, "screen");
    // glUniform1i writes to the program in use, so this comes first. The samplers keep units 0 and
    // 1, which Render must match when it binds.
    glUseProgram(s.program);
    glUniform1i(glGetUniformLocation(s.program, "image"), 0);
    glUniform1i(glGetUniformLocation(s.program, "glyphs"), 1);
    // The order gives the shader locations 0 to 3, so it must follow the layout lines of
    // VertexSource.
    s.vertices.Init(sizeof(UiVertex), {{2, offsetof(UiVertex, position)},
                                       {2, offsetof(UiVertex, uv)},
                                       {4, offsetof(UiVertex, color)},
                                       {1, offsetof(UiVertex, ink)}});

    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &s.glyphTexture);
    glBindTexture(GL_TEXTURE_2D, s.glyphTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphCache::AtlasSize, GlyphCache::AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A missing font or world does not fail Init: Glyphs then returns null and Render falls back
    // to the plain clear.
    s.haveFont = s.glyphs.Open();
    s.haveWorld = s.world.Init();
    return true;
}

// The pointer belongs to this renderer and must not outlive it.
GlyphSource* GlRenderer::Glyphs() { return state_->haveFont ? &state_->glyphs : nullptr; }

void GlRenderer::Render(const DrawList& list, int32_t width, int32_t height, const WorldList* world) {
    State& s = *state_;
    if (!s.program || width <= 0 || height <= 0) return;
    s.Target(width, height);
    s.FreeExpired();
    // Runs before any draw, so glyphs the list already uses are in the texture this frame.
    s.UploadGlyphs();

    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(0, 0, width, height);
    // Scissor, colour mask and stencil mask all limit glClear, so they are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Without the 3D view: the clear of the first camera that clears to a colour (the UI
    // draws over it). With it, the cameras clear their own rects.
    const bool passes = world && s.haveWorld;
    const Color clear = passes ? ScreenClear : FirstClearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (passes) s.world.Draw(*world, width, height);
    // Set after the world has drawn, as the UI is layered by list order rather than depth and its
    // triangles may wind either way.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target stays opaque: alpha 0.5 over 1 gives 0.5 * 1 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(s.program);
    glUniform2f(s.screenUniform, static_cast<float>(width), static_cast<float>(height));
    const std::vector<UiVertex>& vertices = list.Vertices();
    s.vertices.Upload(vertices.data(), vertices.size() * sizeof(UiVertex));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.glyphTexture);
    // Back to unit 0, where Submit binds each image, leaving the glyph atlas in place on unit 1.
    glActiveTexture(GL_TEXTURE0);
    for (const UiDraw& d : list.Draws()) s.Submit(d);
    for (const UiDraw& d : list.OverlayDraws()) s.Submit(d);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::Present(int32_t dw, int32_t dh) {
    State& s = *state_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    // Paints the bars black, and the whole window when nothing has been rendered yet.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!s.fbo || s.width <= 0 || s.height <= 0) return;
    // Centred, so the bar below is the bar on top.
    const Letterbox::Area a = Letterbox{dw, dh, s.width, s.height}.Shown();
    // Only the read binding changes; the window stays the draw target of the blit.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBlitFramebuffer(0, 0, s.width, s.height, a.x, a.y, a.x + a.width, a.y + a.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Returns tightly packed RGBA rows, top row first, or an empty vector with both sizes 0 before the
// first Render.
std::vector<uint8_t> GlRenderer::ReadPixels(int32_t& width, int32_t& height) const {
    const State& s = *state_;
    width = s.width;
    height = s.height;
    if (!s.fbo) return {};
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<uint8_t> rows(bottomUp.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    // GL reads from the bottom row up, so the rows are flipped: with height 3, output row 0 takes
    // source row 2.
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * stride], stride,
                    &rows[static_cast<size_t>(y) * stride]);
    return rows;
}

}  // namespace engine::desktop
