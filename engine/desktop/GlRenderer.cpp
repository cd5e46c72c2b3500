#include "engine/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/desktop/BattleList.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/GlBattle.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlyphCache.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Texture.h"

namespace engine::desktop {

namespace {

// How a fragment is coloured (the vertex's mode).
enum Mode : int { Solid = 0, Placeholder = 1, Textured = 2, GlyphInk = 3 };

struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode;
};

constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
layout(location = 3) in float mode;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColour;
flat out int vMode;
void main() {
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColour = colour;
    vMode = int(mode + 0.5);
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

// One run of vertices drawn with one state.
struct Segment {
    GLenum primitive = GL_TRIANGLES;
    uint32_t first = 0, count = 0;
    bool clipped = false;
    int32_t clip[4] = {};
    int32_t stencil = 0;
    enum class Stencil : uint8_t { Off, Test, Increment, Decrement } stencilOp = Stencil::Off;
    bool colorWrite = true;
    GLuint texture = 0;
};

}  // namespace

struct GlRenderer::State {
    GLuint program = 0, vao = 0, vbo = 0;
    GLint screenUniform = -1;
    GLuint fbo = 0, colour = 0, depthStencil = 0;
    int32_t width = 0, height = 0;
    GLuint glyphTexture = 0;
    GLuint white = 0;
    GlyphCache glyphs;
    bool haveFont = false;
    GlBattle battle;
    bool haveBattle = false;
    struct Uploaded {
        std::weak_ptr<Texture> texture;
        GLuint name = 0;
    };
    std::unordered_map<const Texture*, Uploaded> textures;
    std::vector<Vertex> vertices;
    std::vector<Segment> segments;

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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Errorf("desktop: the {}x{} screen target is incomplete", w, h);
    }

    GLuint TextureOf(const std::shared_ptr<Texture>& t) {
        if (!t || !t->HasPixels()) return white;
        auto it = textures.find(t.get());
        if (it != textures.end() && !it->second.texture.expired()) return it->second.name;
        if (it != textures.end()) glDeleteTextures(1, &it->second.name);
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
        textures[t.get()] = {t, name};
        return name;
    }

    void Add(float x, float y, float u, float v, const Color& c, Mode mode) {
        vertices.push_back({x, y, u, v, c.r, c.g, c.b, c.a, static_cast<float>(mode)});
    }

    // Two triangles over the quad's corners.
    void Quad(const Vector2 (&p)[4], const Vector2 (&uv)[4], const Color (&c)[4], Mode mode) {
        for (int i : {0, 1, 2, 0, 2, 3}) Add(p[i].x, p[i].y, uv[i].x, uv[i].y, c[i], mode);
    }

    // A glyph drawn into a character cell: `origin` the cell's lower-left corner, `ex`/`ey`
    // one pixel along the cell's bottom and left edges, `size` its height in pixels.
    void GlyphInCell(char32_t cp, Vector2 origin, Vector2 ex, Vector2 ey, float size, FontStyle style,
                     const Color& colour, Vector2 offset = {}) {
        if (!haveFont || size < 1) return;
        const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
        const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
        const Glyph* g = glyphs.Get(cp, static_cast<int32_t>(std::lround(size)), bold, italic);
        if (!g || g->width == 0 || g->height == 0) return;
        const float baseline = size * 0.12f;
        const auto at = [&](float dx, float dy) { return origin + offset + ex * dx + ey * dy; };
        const float x0 = static_cast<float>(g->left), x1 = x0 + static_cast<float>(g->width);
        const float y1 = baseline + static_cast<float>(g->top), y0 = y1 - static_cast<float>(g->height);
        const Vector2 p[4] = {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
        const Vector2 uv[4] = {{g->uv.x, g->uv.y},
                               {g->uv.x + g->uv.width, g->uv.y},
                               {g->uv.x + g->uv.width, g->uv.y + g->uv.height},
                               {g->uv.x, g->uv.y + g->uv.height}};
        const Color c[4] = {colour, colour, colour, colour};
        Quad(p, uv, c, GlyphInk);
    }

    // The glyphs of a text's quads (cells) in the vertex colours, moved by `offset`, in
    // `effect` colour when given.
    void TextRun(const DrawList& list, const UiDraw& d, Vector2 offset, const Color* effect) {
        for (uint32_t q = d.firstQuad; q < d.firstQuad + d.quadCount; ++q) {
            const UiQuad& quad = list.Quads()[q];
            const UiGlyph& glyph = list.Glyphs()[q];
            Color colour = quad.color[3];
            if (effect) colour = {effect->r, effect->g, effect->b, effect->a * (quad.color[3].a > 0 ? 1.0f : 0.0f)};
            if (glyph.kind == TextCharKind::Quad || glyph.codePoint == 0) {
                if (effect) continue;
                Quad(quad.position, quad.uv, quad.color, glyph.kind == TextCharKind::Quad ? Placeholder : Solid);
                continue;
            }
            if (TextMetrics::IsSpace(glyph.codePoint)) continue;
            const Vector2 up = quad.position[0] - quad.position[3];
            const Vector2 along = quad.position[2] - quad.position[3];
            const float size = up.Magnitude(), width = along.Magnitude();
            if (size <= 0 || width <= 0) continue;
            GlyphInCell(glyph.codePoint, quad.position[3], along / width, up / size, size, glyph.style, colour, offset);
        }
    }

    void Begin(const Segment& s) { segments.push_back(s), segments.back().first = Size(); }
    uint32_t Size() const { return static_cast<uint32_t>(vertices.size()); }
    void End() { segments.back().count = Size() - segments.back().first; }

    void Build(const DrawList& list) {
        vertices.clear();
        segments.clear();
        for (const UiDraw& d : list.Draws()) {
            Segment s;
            s.clipped = d.clipped;
            if (d.clipped) {
                const float x0 = std::floor(d.clip.x), y0 = std::floor(d.clip.y);
                s.clip[0] = static_cast<int32_t>(x0);
                s.clip[1] = static_cast<int32_t>(y0);
                s.clip[2] = std::max(0, static_cast<int32_t>(std::ceil(d.clip.x + d.clip.width) - x0));
                s.clip[3] = std::max(0, static_cast<int32_t>(std::ceil(d.clip.y + d.clip.height) - y0));
            }
            s.stencil = d.stencil;
            s.stencilOp = d.kind == UiDrawKind::MaskPush  ? Segment::Stencil::Increment
                          : d.kind == UiDrawKind::MaskPop ? Segment::Stencil::Decrement
                          : d.stencil > 0                 ? Segment::Stencil::Test
                                                          : Segment::Stencil::Off;
            s.colorWrite = d.colorWrite;
            s.texture = d.texture ? TextureOf(d.texture) : white;
            Begin(s);
            const uint32_t end = d.firstQuad + d.quadCount;
            switch (d.kind) {
                case UiDrawKind::Text:
                    for (const TextEffect& e : d.effects) TextRun(list, d, e.offset, &e.color);
                    TextRun(list, d, {}, nullptr);
                    break;
                case UiDrawKind::Digit:
                    for (uint32_t q = d.firstQuad; q < end; ++q) {
                        const UiQuad& quad = list.Quads()[q];
                        // Image quads start at the lower left; the digit is centred in the cell.
                        const Vector2 up = quad.position[1] - quad.position[0];
                        const Vector2 along = quad.position[3] - quad.position[0];
                        const float h = up.Magnitude(), w = along.Magnitude();
                        if (h <= 0 || w <= 0) continue;
                        const Vector2 ex = along / w, ey = up / h;
                        const float size = std::min(h, w * 2.0f);
                        const Vector2 origin = quad.position[0] + ex * ((w - size * 0.5f) / 2) + ey * ((h - size) / 2);
                        GlyphInCell(static_cast<char32_t>(U'0' + d.digit), origin, ex, ey, size, FontStyle::Bold,
                                    quad.color[0]);
                    }
                    break;
                case UiDrawKind::Sprite:
                case UiDrawKind::MaskPush:
                case UiDrawKind::MaskPop:
                case UiDrawKind::Solid: {
                    Mode mode = Solid;
                    if (d.kind == UiDrawKind::Sprite) mode = d.texture ? Textured : Placeholder;
                    for (uint32_t q = d.firstQuad; q < end; ++q) {
                        const UiQuad& quad = list.Quads()[q];
                        Vector2 uv[4];
                        for (int i = 0; i < 4; ++i)
                            uv[i] = {d.textureUv.x + quad.uv[i].x * d.textureUv.width,
                                     d.textureUv.y + quad.uv[i].y * d.textureUv.height};
                        Quad(quad.position, uv, quad.color, mode);
                    }
                    break;
                }
            }
            End();
        }
    }

    // The labels (pixels from the top-left) and the debug shapes, over everything.
    void BuildOverlay() {
        Segment s;
        Begin(s);
        for (const GuiLabel& label : Gui::Labels()) {
            const float size = label.style.fontSize > 0 ? static_cast<float>(label.style.fontSize) : 28.0f;
            const float top = static_cast<float>(height) - label.rect.y;
            const Color background = label.style.background.a > 0 ? label.style.background : Color{0, 0, 0, 0.5f};
            const Color bc[4] = {background, background, background, background};
            const Vector2 p[4] = {{label.rect.x, top},
                                  {label.rect.x + label.rect.width, top},
                                  {label.rect.x + label.rect.width, top - label.rect.height},
                                  {label.rect.x, top - label.rect.height}};
            const Vector2 uv[4] = {};
            Quad(p, uv, bc, Solid);
            float x = label.rect.x + 2, lineTop = top - 2;
            for (size_t pos = 0; pos < label.text.size();) {
                const char32_t cp = utf8::Next(label.text, pos);
                if (cp == U'\n') {
                    x = label.rect.x + 2;
                    lineTop -= size * 1.2f;
                    continue;
                }
                GlyphInCell(cp, {x, lineTop - size}, {1, 0}, {0, 1}, size, FontStyle::Normal, label.style.color);
                x += cp < 0x80 ? size * 0.5f : size;
            }
        }
        End();
        Camera* camera = Camera::Main();
        if (!camera) return;
        for (const DebugShape& shape : DebugDraw::Shapes()) {
            Segment line;
            line.primitive = shape.primitive == DebugPrimitive::Lines ? GL_LINES : GL_TRIANGLES;
            Begin(line);
            auto add = [&](size_t i) {
                const Vector3 p = camera->WorldToScreenPoint(shape.vertices[i]);
                if (p.z <= 0) return false;
                Add(p.x, p.y, 0, 0, i < shape.colors.size() ? shape.colors[i] : Color::White, Solid);
                return true;
            };
            const size_t n = shape.vertices.size();
            if (shape.primitive == DebugPrimitive::Quads) {
                for (size_t q = 0; q + 3 < n; q += 4)
                    for (size_t i : {q, q + 1, q + 2, q, q + 2, q + 3}) add(i);
            } else {
                const size_t per = shape.primitive == DebugPrimitive::Lines ? 2 : 3;
                for (size_t i = 0; i + per <= n; i += per) {
                    const uint32_t at = Size();
                    bool ok = true;
                    for (size_t k = 0; k < per; ++k) ok = add(i + k) && ok;
                    if (!ok) vertices.resize(at);  // behind the camera
                }
            }
            End();
        }
    }

    void UploadGlyphs() {
        int32_t first = 0, end = 0;
        glyphs.TakeDirty(first, end);
        if (first >= end) return;
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphCache::AtlasSize, end - first, GL_RED, GL_UNSIGNED_BYTE,
                        glyphs.Pixels().data() + static_cast<size_t>(first) * GlyphCache::AtlasSize);
    }
};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
    State& s = *state_;
    if (!s.program) return;
    for (auto& [t, u] : s.textures) glDeleteTextures(1, &u.name);
    glDeleteTextures(1, &s.glyphTexture);
    glDeleteTextures(1, &s.white);
    if (s.fbo) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.colour);
        glDeleteRenderbuffers(1, &s.depthStencil);
    }
    glDeleteBuffers(1, &s.vbo);
    glDeleteVertexArrays(1, &s.vao);
    glDeleteProgram(s.program);
}

bool GlRenderer::Init() {
    State& s = *state_;
    if (s.program) return true;
    s.program = BuildProgram(VertexSource, FragmentSource, "UI");
    if (!s.program) return false;
    s.screenUniform = glGetUniformLocation(s.program, "screen");
    glUseProgram(s.program);
    glUniform1i(glGetUniformLocation(s.program, "image"), 0);
    glUniform1i(glGetUniformLocation(s.program, "glyphs"), 1);
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const auto attribute = [](GLuint index, GLint n, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 1, offsetof(Vertex, mode));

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
    s.haveFont = s.glyphs.Open();
    s.haveBattle = s.battle.Init();
    return true;
}

void GlRenderer::Render(const DrawList& list, int32_t width, int32_t height, bool overlay, const BattleList* battle) {
    State& s = *state_;
    if (!s.program || width <= 0 || height <= 0) return;
    s.Target(width, height);
    // A full glyph atlas starts again while the frame is built: build it once more.
    const int64_t generation = s.glyphs.Generation();
    s.Build(list);
    if (overlay) s.BuildOverlay();
    if (s.glyphs.Generation() != generation) {
        s.Build(list);
        if (overlay) s.BuildOverlay();
    }
    s.UploadGlyphs();

    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Without the 3D view: the clear of the first camera that clears to a colour (the UI
    // draws over it). With it, the cameras clear their own rects.
    Color clear{0.19f, 0.30f, 0.47f, 1.0f};
    const bool passes = battle && s.haveBattle;
    const Camera* first = nullptr;
    if (!passes) {
        for (const Camera* cam : Camera::AllCameras()) {
            if (!cam->IsActiveAndEnabled() || cam->targetTexture) continue;
            if (cam->clearFlags != CameraClearFlags::Skybox && cam->clearFlags != CameraClearFlags::SolidColor)
                continue;
            if (!first || cam->depth < first->depth) first = cam;
        }
    }
    if (first) clear = {first->backgroundColor.r, first->backgroundColor.g, first->backgroundColor.b, 1.0f};
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (passes) s.battle.Draw(*battle, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(s.program);
    glUniform2f(s.screenUniform, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.glyphTexture);
    glActiveTexture(GL_TEXTURE0);
    for (const Segment& seg : s.segments) {
        if (seg.count == 0) continue;
        if (seg.clipped) {
            if (seg.clip[2] == 0 || seg.clip[3] == 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(seg.clip[0], seg.clip[1], seg.clip[2], seg.clip[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        switch (seg.stencilOp) {
            case Segment::Stencil::Off: glDisable(GL_STENCIL_TEST); break;
            case Segment::Stencil::Test:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, seg.stencil, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case Segment::Stencil::Increment:
            case Segment::Stencil::Decrement:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, seg.stencil, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, seg.stencilOp == Segment::Stencil::Increment ? GL_INCR : GL_DECR);
                break;
        }
        const GLboolean c = seg.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(c, c, c, c);
        glBindTexture(GL_TEXTURE_2D, seg.texture ? seg.texture : s.white);
        glDrawArrays(seg.primitive, static_cast<GLint>(seg.first), static_cast<GLsizei>(seg.count));
    }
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
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!s.fbo || s.width <= 0 || s.height <= 0) return;
    const float scale = std::min(static_cast<float>(dw) / s.width, static_cast<float>(dh) / s.height);
    const int32_t w = static_cast<int32_t>(std::lround(s.width * scale));
    const int32_t h = static_cast<int32_t>(std::lround(s.height * scale));
    const int32_t x = (dw - w) / 2, y = (dh - h) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBlitFramebuffer(0, 0, s.width, s.height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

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
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * stride], stride,
                    &rows[static_cast<size_t>(y) * stride]);
    return rows;
}

}  // namespace engine::desktop
