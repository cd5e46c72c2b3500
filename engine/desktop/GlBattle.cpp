/*
 * Draws the 3D scene of a BattleList, camera pass by camera pass, with one shader and one vertex
 * format. For each pass Draw rebuilds on the CPU what that camera sees, as one run of vertices cut
 * into segments that share a blend state. It then clears the pass's rect, uploads the vertices and
 * lets Submit draw the segments in the order they were begun. Each vertex carries a mode that
 * tells the shader how to colour it, so lit solids, lines, ribbons, puffs and outlines can share
 * one buffer. Init must have succeeded with a current GL context, or Draw returns at once.
 */
#include "engine/desktop/GlBattle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/desktop/BattleList.h"
#include "engine/desktop/GlProgram.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine::desktop {

namespace {

// How a fragment is coloured (the vertex's mode).
// Outline: unlit, moved on the screen by its uv in pixels.
enum Mode : int { Lit = 0, Unlit = 1, Puff = 2, Outline = 3 };

// About a third of the light reaches faces turned away from it.
constexpr float Ambient = 0.35f;
// The sky's gradient in this many steps (each under one level of 8-bit colour).
constexpr int SkyBands = 128;

// Thirteen floats, uploaded as they lie; the offsets in Init and the locations in VertexSource
// must change together with it. The uv places a fragment in a Puff's disc, is a pixel offset for
// Outline, and is unused by Lit and Unlit.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
    float mode;
};

// The outline offset is multiplied by w so that the perspective divide cancels it and the shift is
// the same at any distance. In a viewport 600 pixels wide an offset of 3 becomes 3 * 2 / 600 =
// 0.01 of a clip range of 2, which is 3 pixels again. The mode arrives as a float, so it is
// rounded before use. It is passed on flat, as an int cannot be interpolated.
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

// A lit face gets ambient plus its share of the rest: at lambert 0.5 that is 0.35 + 0.65 * 0.5 =
// 0.675 of the light. A puff is opaque up to 0.3 of its radius and gone at 1, so the corners of
// its quad, at about 1.41, do not show. Unlit and Outline both fall through to the plain colour.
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

// The unit sphere as triangles (positions are their own normals).
std::vector<Vector3> UnitSphere() {
    // Each ring repeats its first point as its last, so the triangle loop can use j + 1 without
    // wrapping. The even number of bands puts ring 5 on the equator, where Capsule splits the
    // sphere. The result holds 10 * 16 * 6 = 960 vertices.
    constexpr int Bands = 10, Segments = 16;
    std::vector<Vector3> ring;
    for (int i = 0; i <= Bands; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / Bands;
        for (int j = 0; j <= Segments; ++j) {
            const float phi = 2 * Mathf::PI * static_cast<float>(j) / Segments;
            ring.push_back({std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
        }
    }
    std::vector<Vector3> out;
    const auto at = [&](int i, int j) { return ring[static_cast<size_t>(i * (Segments + 1) + j)]; };
    for (int i = 0; i < Bands; ++i)
        for (int j = 0; j < Segments; ++j)
            for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}})
                out.push_back(at(i + di, j + dj));
    return out;
}

// A range of State's vertices drawn with one primitive and one blend state; first and count are in
// vertices.
struct Segment {
    GLenum primitive = GL_TRIANGLES;
    uint32_t first = 0, count = 0;
    // Overlay: alpha blended over everything drawn before it (no depth test).
    enum class Blend : uint8_t { Opaque, Alpha, Additive, Overlay } blend = Blend::Opaque;
};

}  // namespace

// A program of 0 means Init has not succeeded, and then no other GL object exists either. The
// sphere is built once; vertices and segments are refilled for each pass.
struct GlBattle::State {
    GLuint program = 0, vao = 0, vbo = 0;
    GLint viewProjection = -1, pixelToClip = -1, toLight = -1, lightColour = -1, ambient = -1;
    std::vector<Vector3> sphere = UnitSphere();
    std::vector<Vertex> vertices;
    std::vector<Segment> segments;

    void Add(const Vector3& p, const Vector3& n, float u, float v, const Color& c, Mode mode) {
        vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v, c.r, c.g, c.b, c.a, static_cast<float>(mode)});
    }
    uint32_t Size() const { return static_cast<uint32_t>(vertices.size()); }
    // Begin and End must come in pairs around the shapes they cover, without nesting, since End
    // closes the last segment begun. All shapes between them must suit the primitive: the wire
    // shapes add line pairs, the others triangles.
    void Begin(GLenum primitive, Segment::Blend blend) { segments.push_back({primitive, Size(), 0, blend}); }
    void End() { segments.back().count = Size() - segments.back().first; }

    // The box is the unit cube around the origin, 36 vertices in all, and m gives it its size and
    // place.
    void Box(const Matrix4x4& m, const Color& c) {
        static constexpr float Faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const auto& f : Faces) {
            // s must be at right angles to n, so the faces along y take Right and the rest take
            // Up. For n = (1, 0, 0), s is (0, 1, 0) and t is (0, 0, 1), so the first corner is
            // (0.5, 0.5, 0.5).
            const Vector3 n{f[0], f[1], f[2]};
            // Two axes across the face.
            const Vector3 s = std::abs(n.y) > 0.5f ? Vector3::Right : Vector3::Up;
            const Vector3 t = Vector3::Cross(n, s);
            const Vector3 corner[4] = {n * 0.5f + (s + t) * 0.5f, n * 0.5f + (s - t) * 0.5f, n * 0.5f - (s + t) * 0.5f,
                                       n * 0.5f - (s - t) * 0.5f};
            // Scaling changes the length of the normal, so it is normalised again before the
            // shader uses it as the light's angle.
            const Vector3 wn = m.MultiplyVector(n).Normalized();
            for (int i : {0, 1, 2, 0, 2, 3}) Add(m.MultiplyPoint3x4(corner[i]), wn, 0, 0, c, Lit);
        }
    }

    // A capsule from the unit sphere: its upper half around b, its lower half around a;
    // the band that spans the equator becomes the side.
    void Capsule(const Vector3& a, const Vector3& b, float r, const Color& c) {
        Vector3 axis = b - a;
        // With a and b together there is no axis to normalise; the unturned sphere is right for
        // that case, which is how Draw makes spheres.
        const Quaternion q = axis.SqrMagnitude() > 1e-10f ? Quaternion::FromToRotation(Vector3::Up, axis.Normalized())
                                                          : Quaternion::Identity;
        for (const Vector3& u : sphere) {
            const Vector3 n = q * u;
            // The equator's y comes out of a cosine and may miss 0 by rounding, so the small
            // threshold keeps that whole ring with a. From a = (0, 0, 0) to b = (0, 2, 0) with
            // radius 0.5, the top pole lands at y 2.5 and the equator's points at y 0.
            Add((u.y > 1e-4f ? b : a) + n * r, n, 0, 0, c, Lit);
        }
    }

    // Triangles are written out corner by corner, without an index buffer, and an incomplete
    // triple at the end of a submesh is ignored.
    void Mesh(const engine::Mesh& mesh, const Matrix4x4& m, const Color& c) {
        const auto& v = mesh.Vertices();
        const auto& normals = mesh.Normals();
        for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
            const auto& tris = mesh.GetTriangles(sub);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                Vector3 p[3];
                bool ok = true;
                for (int k = 0; k < 3; ++k) {
                    const int index = tris[i + static_cast<size_t>(k)];
                    if (index < 0 || static_cast<size_t>(index) >= v.size()) ok = false;
                    else p[k] = m.MultiplyPoint3x4(v[static_cast<size_t>(index)]);
                }
                // One index outside the vertices drops the whole triangle, before its missing
                // point could enter the face normal.
                if (!ok) continue;
                const Vector3 face = Vector3::Cross(p[1] - p[0], p[2] - p[0]).Normalized();
                for (int k = 0; k < 3; ++k) {
                    const size_t index = static_cast<size_t>(tris[i + static_cast<size_t>(k)]);
                    // A vertex without a normal of its own takes the triangle's. That one comes
                    // from points already in the world, so m is not applied to it again.
                    const Vector3 n = index < normals.size() ? m.MultiplyVector(normals[index]).Normalized() : face;
                    Add(p[k], n, 0, 0, c, Lit);
                }
            }
        }
    }

    // An overlay mesh, unlit; an outline copy moved by (dx, dy) pixels on the screen.
    void FlatMesh(const engine::Mesh& mesh, const Matrix4x4& m, const Color& c, Mode mode, float dx, float dy) {
        // The offset travels in the uv, which the vertex shader reads only in Outline mode; the
        // plain copy passes 0, 0. Bad indices drop their triangle as in Mesh.
        const auto& v = mesh.Vertices();
        for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
            const auto& tris = mesh.GetTriangles(sub);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                bool ok = true;
                for (size_t k = 0; k < 3; ++k)
                    if (tris[i + k] < 0 || static_cast<size_t>(tris[i + k]) >= v.size()) ok = false;
                if (!ok) continue;
                for (size_t k = 0; k < 3; ++k)
                    Add(m.MultiplyPoint3x4(v[static_cast<size_t>(tris[i + k])]), {}, dx, dy, c, mode);
            }
        }
    }

    // The twelve edges of the box.
    void WireBox(const Matrix4x4& m, const Color& c) {
        // The bits of i choose the side on x, y and z: corner 5 (binary 101) is (0.5, -0.5, 0.5).
        const auto corner = [&](int i) {
            return m.MultiplyPoint3x4({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
        };
        // An edge is added only from the corner where its bit is clear, so it comes once: corner 0
        // starts three edges, corner 7 none.
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) {
                    Add(corner(i), {}, 0, 0, c, Unlit);
                    Add(corner(i | bit), {}, 0, 0, c, Unlit);
                }
    }

    // A wire ring around each axis (spheres and capsules of triggers).
    void WireRound(const Vector3& a, const Vector3& b, float r, const Color& c) {
        // Each ring is 24 separate lines of 15 degrees. The rings lie along the world's axes
        // whatever way the capsule points, and no lines join its two ends.
        constexpr int N = 24;
        for (const Vector3& centre : {a, b})
            for (int axis = 0; axis < 3; ++axis)
                for (int i = 0; i < N; ++i) {
                    for (int k : {i, i + 1}) {
                        const float t = 2 * Mathf::PI * static_cast<float>(k) / N;
                        const float x = std::cos(t) * r, y = std::sin(t) * r;
                        const Vector3 p = axis == 0   ? Vector3{0, x, y}
                                          : axis == 1 ? Vector3{x, 0, y}
                                                      : Vector3{x, y, 0};
                        Add(centre + p, {}, 0, 0, c, Unlit);
                    }
                }
    }

    // A strip that turns its flat side to the eye, two triangles between neighbouring points.
    // Fewer than two points draw nothing.
    void Ribbon(const BattleRibbon& ribbon, const Vector3& eye) {
        const size_t n = ribbon.points.size();
        std::vector<Vector3> left(n), right(n);
        for (size_t i = 0; i < n; ++i) {
            // The tangent runs from the previous point to the next; at either end the point itself
            // stands in for the missing neighbour.
            const Vector3 tangent = ribbon.points[std::min(i + 1, n - 1)] - ribbon.points[i > 0 ? i - 1 : 0];
            Vector3 side = Vector3::Cross(tangent, eye - ribbon.points[i]);
            // The cross product vanishes where points coincide or the ribbon runs straight at the
            // eye; Up then stands in, as a zero vector has no direction.
            side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : Vector3::Up;
            // Points beyond the end of widths are 0.1 wide.
            const float half = (i < ribbon.widths.size() ? ribbon.widths[i] : 0.1f) * 0.5f;
            left[i] = ribbon.points[i] - side * half;
            right[i] = ribbon.points[i] + side * half;
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            const Color c0 = i < ribbon.colors.size() ? ribbon.colors[i] : Color::White;
            const Color c1 = i + 1 < ribbon.colors.size() ? ribbon.colors[i + 1] : c0;
            Add(left[i], {}, 0, 0, c0, Unlit);
            Add(right[i], {}, 0, 0, c0, Unlit);
            Add(right[i + 1], {}, 0, 0, c1, Unlit);
            Add(left[i], {}, 0, 0, c0, Unlit);
            Add(right[i + 1], {}, 0, 0, c1, Unlit);
            Add(left[i + 1], {}, 0, 0, c1, Unlit);
        }
    }

    // The size is the puff's full width, so each axis goes half of it to either side. The 0 to 1
    // uvs are what the fragment shader turns into a disc.
    void Billboard(const BattlePuff& puff, const Vector3& right, const Vector3& up) {
        const Vector3 r = right * (puff.size * 0.5f), u = up * (puff.size * 0.5f);
        const Vector3 p[4] = {puff.center - r - u, puff.center + r - u, puff.center + r + u, puff.center - r + u};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : {0, 1, 2, 0, 2, 3}) Add(p[i], {}, uv[i][0], uv[i][1], puff.color, Puff);
    }

    // Must run before Submit, which draws from the vertex array bound here. Giving the buffer new
    // storage each time lets the driver avoid waiting for draws that still read the last pass's
    // data.
    void Upload() {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
    }

    // Blended segments test depth but do not write it: solids in front hide them, while they do
    // not cut holes into each other.
    void Submit() {
        for (const Segment& s : segments) {
            if (s.count == 0) continue;
            if (s.blend == Segment::Blend::Overlay) glDisable(GL_DEPTH_TEST);
            else glEnable(GL_DEPTH_TEST);
            switch (s.blend) {
                case Segment::Blend::Opaque:
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                    break;
                case Segment::Blend::Alpha:
                case Segment::Blend::Overlay:
                    glEnable(GL_BLEND);
                    // Alpha has its own factors so that blending leaves an opaque target opaque:
                    // 0.6 drawn over 1 gives 0.6 + 1 * 0.4 = 1.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                    break;
                case Segment::Blend::Additive:
                    glEnable(GL_BLEND);
                    // Adds the colour times its alpha and leaves the target's alpha as it was.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                    glDepthMask(GL_FALSE);
                    break;
            }
            glDrawArrays(s.primitive, static_cast<GLint>(s.first), static_cast<GLsizei>(s.count));
        }
        // glClear obeys the depth mask, so a mask left off here would keep the next pass from
        // clearing its depth.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
};

// The constructor and destructor are defined here because the pointer to State needs the complete
// type to make and delete it.
GlBattle::GlBattle() : state_(std::make_unique<State>()) {}

GlBattle::~GlBattle() {
    State& s = *state_;
    // Init creates the buffer and vertex array only after the program was built, so without one
    // there is nothing to delete. Otherwise the GL context must still be current.
    if (!s.program) return;
    glDeleteBuffers(1, &s.vbo);
    glDeleteVertexArrays(1, &s.vao);
    glDeleteProgram(s.program);
}

// May be called again: once it has succeeded it returns true at once, and after a failure it tries
// to build the program anew.
bool GlBattle::Init() {
    State& s = *state_;
    if (s.program) return true;
    s.program = BuildProgram(VertexSource, FragmentSource, "3D");
    if (!s.program) return false;
    s.viewProjection = glGetUniformLocation(s.program, "viewProjection");
    s.pixelToClip = glGetUniformLocation(s.program, "pixelToClip");
    s.toLight = glGetUniformLocation(s.program, "toLight");
    s.lightColour = glGetUniformLocation(s.program, "lightColour");
    s.ambient = glGetUniformLocation(s.program, "ambient");
    glGenVertexArrays(1, &s.vao);
    // The vertex array and the buffer must be bound before the attributes are set, since each
    // attribute records the buffer bound at that moment.
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const auto attribute = [](GLuint index, GLint n, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, x));
    attribute(1, 3, offsetof(Vertex, nx));
    attribute(2, 2, offsetof(Vertex, u));
    attribute(3, 4, offsetof(Vertex, r));
    attribute(4, 1, offsetof(Vertex, mode));
    return true;
}

void GlBattle::Draw(const BattleList& list, int32_t width, int32_t height) {
    State& s = *state_;
    if (!s.program) return;
    glUseProgram(s.program);
    // The shader wants the direction towards the light, so the light's own direction is turned
    // round.
    const Vector3 toLight = (list.LightDirection() * -1.0f).Normalized();
    glUniform3f(s.toLight, toLight.x, toLight.y, toLight.z);
    const Color light = list.LightColor();
    glUniform3f(s.lightColour, light.r, light.g, light.b);
    glUniform1f(s.ambient, Ambient);
    // The shapes do not share a winding: a box face winds clockwise about its outward normal, a
    // ribbon counter-clockwise as the eye sees it. Culling either side would lose one of them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    // The colour mask holds back clears as well as draws, so it must be fully open before the
    // first pass clears.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);

    const std::vector<BattlePass>& passes = list.Passes();
    for (size_t index = 0; index < passes.size(); ++index) {
        const BattlePass& pass = passes[index];
        // The edges are rounded, not the size, so cameras side by side share a border. Rects from
        // 0 to 400.5 and from 400.5 to 801 both round it to 401 and come out 401 and 400 pixels
        // wide, without gap or overlap.
        const float x0 = std::clamp(pass.pixelRect.x, 0.0f, static_cast<float>(width));
        const float y0 = std::clamp(pass.pixelRect.y, 0.0f, static_cast<float>(height));
        const float x1 = std::clamp(pass.pixelRect.x + pass.pixelRect.width, 0.0f, static_cast<float>(width));
        const float y1 = std::clamp(pass.pixelRect.y + pass.pixelRect.height, 0.0f, static_cast<float>(height));
        const GLint vx = static_cast<GLint>(std::lround(x0)), vy = static_cast<GLint>(std::lround(y0));
        const GLsizei vw = static_cast<GLsizei>(std::lround(x1)) - vx, vh = static_cast<GLsizei>(std::lround(y1)) - vy;
        // A rect wholly outside the target clamps to nothing, and its pass is skipped.
        if (vw <= 0 || vh <= 0) continue;
        glViewport(vx, vy, vw, vh);
        // The viewport does not limit glClear; the scissor does, and keeps this camera's clear
        // inside its own rect.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);

        // A mask of 5 (binary 101) sees layers 0 and 2. The range test comes first because
        // shifting by a negative or too large amount is undefined.
        const auto sees = [&](int layer) { return layer >= 0 && layer < 32 && ((pass.cullingMask >> layer) & 1); };
        // The geometry is rebuilt for each pass because the culling mask, the eye the ribbons turn
        // to and the puffs' axes belong to the camera.
        s.vertices.clear();
        s.segments.clear();
        // Opaque solids go first, so that their depth is in place when the blended segments are
        // tested against it.
        s.Begin(GL_TRIANGLES, Segment::Blend::Opaque);
        for (const BattleSolid& solid : list.Solids()) {
            if (solid.wire || solid.overlay || !sees(solid.layer)) continue;
            switch (solid.shape) {
                case SolidShape::Box: s.Box(solid.model, solid.color); break;
                case SolidShape::Sphere: s.Capsule(solid.a, solid.a, solid.radius, solid.color); break;
                case SolidShape::Capsule: s.Capsule(solid.a, solid.b, solid.radius, solid.color); break;
                case SolidShape::Mesh:
                    if (solid.mesh) s.Mesh(*solid.mesh, solid.model, solid.color);
                    break;
            }
        }
        s.End();
        s.Begin(GL_LINES, Segment::Blend::Alpha);
        for (const BattleSolid& solid : list.Solids()) {
            if (!solid.wire || !sees(solid.layer)) continue;
            // Wire shapes keep their colour but have a fixed alpha of 0.6. Wire solids with a mesh
            // shape add nothing in this segment.
            const Color c{solid.color.r, solid.color.g, solid.color.b, 0.6f};
            if (solid.shape == SolidShape::Box) s.WireBox(solid.model, c);
            else if (solid.shape != SolidShape::Mesh)
                s.WireRound(solid.a, solid.shape == SolidShape::Capsule ? solid.b : solid.a, solid.radius, c);
        }
        s.End();
        s.Begin(GL_TRIANGLES, Segment::Blend::Alpha);
        for (const BattleRibbon& ribbon : list.Ribbons())
            if (sees(ribbon.layer)) s.Ribbon(ribbon, pass.position);
        s.End();
        // The camera's right and up in the world: the view matrix's first two rows.
        const Vector3 right{pass.view(0, 0), pass.view(0, 1), pass.view(0, 2)};
        const Vector3 up{pass.view(1, 0), pass.view(1, 1), pass.view(1, 2)};
        // Additive colours sum to the same result in any order, so the puffs need no sorting by
        // distance.
        s.Begin(GL_TRIANGLES, Segment::Blend::Additive);
        for (const BattlePuff& puff : list.Puffs())
            if (sees(puff.layer)) s.Billboard(puff, right, up);
        s.End();
        // Overlays last, over the scene: every outline (eight copies around each mesh, the
        // outline fading with its mesh), then every mesh.
        s.Begin(GL_TRIANGLES, Segment::Blend::Overlay);
        for (const BattleSolid& solid : list.Solids()) {
            if (!solid.overlay || !solid.mesh || solid.outlinePixels <= 0 || !sees(solid.layer)) continue;
            // An outline of alpha 0.8 around a mesh faded to 0.5 is drawn at 0.4.
            const Color c = solid.outline.WithAlpha(solid.outline.a * solid.color.a);
            // The diagonal copies move by w * 0.7071 on each axis, so all eight lie at the same
            // distance: for 2 pixels that is 1.414 each way, again 2 in all.
            const float w = solid.outlinePixels, d = w * 0.7071f;
            for (const auto& [dx, dy] :
                 {std::pair{w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w}, {d, d}, {d, -d}, {-d, d}, {-d, -d}})
                s.FlatMesh(*solid.mesh, solid.model, c, Outline, dx, dy);
        }
        for (const BattleSolid& solid : list.Solids())
            if (solid.overlay && solid.mesh && sees(solid.layer))
                s.FlatMesh(*solid.mesh, solid.model, solid.color, Unlit, 0, 0);
        s.End();
        // A camera that draws nothing here, under one that clears its whole rect next, would
        // only be painted over: its clear is skipped.
        const BattlePass* next = index + 1 < passes.size() ? &passes[index + 1] : nullptr;
        // Just these two clears replace both colour and depth. A next pass that clears depth
        // alone, or nothing, would leave this pass's background in view, so its clear has to run.
        const bool overwritten = s.vertices.empty() && next &&
                                 (next->clear == CameraClearFlags::Skybox ||
                                  next->clear == CameraClearFlags::SolidColor) &&
                                 next->pixelRect.x <= pass.pixelRect.x && next->pixelRect.y <= pass.pixelRect.y &&
                                 next->pixelRect.x + next->pixelRect.width >= pass.pixelRect.x + pass.pixelRect.width &&
                                 next->pixelRect.y + next->pixelRect.height >= pass.pixelRect.y + pass.pixelRect.height;
        // The clear comes after the geometry was gathered, because the test above needs to know
        // whether there is any, but before it is drawn.
        switch (overwritten ? CameraClearFlags::Nothing : pass.clear) {
            case CameraClearFlags::Skybox: {
                // A vertical gradient over the rect in thin bands of cleared colour, each
                // the gradient at its middle: a clear fills far faster than a quad on a
                // software rasteriser, and the steps stay below one level of 8-bit colour.
                const GLint bands = std::max<GLint>(1, std::min<GLint>(vh, SkyBands));
                for (GLint i = 0; i < bands; ++i) {
                    // Multiplying before dividing makes each band end where the next begins, and
                    // the last one at the top of the rect. With vh 600 and 128 bands, the first
                    // covers rows 0 to 4, the second 4 to 9 and the last 595 to 600; a rect 100
                    // pixels high gets 100 bands of one row.
                    const GLint b0 = vy + vh * i / bands, b1 = vy + vh * (i + 1) / bands;
                    if (b1 <= b0) continue;
                    // The height runs from 0 at the bottom of the rect to 1 at its top; the last
                    // band of 600 rows has its middle at 597.5 / 600, about 0.996.
                    const float middle = (static_cast<float>(b0 + b1) * 0.5f - static_cast<float>(vy)) / vh;
                    const Color c = SkyColor(pass.background, middle);
                    glScissor(vx, b0, vw, b1 - b0);
                    glClearColor(c.r, c.g, c.b, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                // The scissor still covers just the last band; without this, the depth clear and
                // the pass's draws would be cut to it.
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

        // A pass that sees nothing has still done its clear by now.
        if (s.vertices.empty()) continue;
        s.Upload();
        const Matrix4x4 viewProjection = pass.projection * pass.view;
        glUniformMatrix4fv(s.viewProjection, 1, GL_FALSE, viewProjection.m);
        // Clip space is 2 wide across the viewport, so one pixel is 2 / vw; it differs from pass
        // to pass with the rect.
        glUniform2f(s.pixelToClip, 2.0f / static_cast<float>(vw), 2.0f / static_cast<float>(vh));
        glEnable(GL_DEPTH_TEST);
        s.Submit();
    }
    // Whatever draws next finds no depth test, no scissor and the viewport over the whole target.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

}  // namespace engine::desktop
