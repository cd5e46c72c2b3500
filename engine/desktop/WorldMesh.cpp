// The 3D view's triangles and lines, built from its solids, ribbons and puffs.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/desktop/WorldList.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine::desktop {

namespace {

// The unit sphere as triangles (positions are their own normals).
std::vector<Vector3> UnitSphere() {
    // Ten bands, an even number, put ring 5 on the equator, where Capsule splits the sphere into
    // its two halves. The result holds 10 * 16 * 6 = 960 vertices.
    constexpr int Bands = 10, Segments = 16;
    std::vector<Vector3> ring;
    for (int i = 0; i <= Bands; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / Bands;
        // Each ring repeats its first point at j = 16, so the last segment can read at(i, j + 1)
        // without wrapping; that makes 17 points a ring and at(1, 0) is ring[17].
        for (int j = 0; j <= Segments; ++j) {
            const float phi = 2 * Mathf::PI * static_cast<float>(j) / Segments;
            ring.push_back({std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
        }
    }
    std::vector<Vector3> out;
    const auto at = [&](int i, int j) { return ring[static_cast<size_t>(i * (Segments + 1) + j)]; };
    // Two triangles for each cell of the grid. In the first and last bands one of the two
    // collapses at the pole, which draws nothing but keeps the count regular.
    for (int i = 0; i < Bands; ++i)
        for (int j = 0; j < Segments; ++j)
            for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}})
                out.push_back(at(i + di, j + dj));
    return out;
}

// Built on the first call and shared from then on, since each sphere and capsule of each frame
// walks it.
const std::vector<Vector3>& Sphere() {
    static const std::vector<Vector3> sphere = UnitSphere();
    return sphere;
}

}  // namespace

// Appends world-space vertices to the list it is given, with no index buffer: three for a
// triangle, two for a line. Nothing here marks which is which, so the caller notes Size() before
// and after a shape and makes the batch from the difference.
class WorldList::Mesher {
public:
    explicit Mesher(std::vector<WorldVertex>& out) : out_(out) {}

    uint32_t Size() const { return static_cast<uint32_t>(out_.size()); }

    void Solid(const WorldSolid& solid) {
        switch (solid.shape) {
            case SolidShape::Box: Box(solid.model, solid.color); break;
            // A sphere only fills in `a`, so it is passed as both ends; the capsule of zero length
            // is the sphere.
            case SolidShape::Sphere: Capsule(solid.a, solid.a, solid.radius, solid.color); break;
            case SolidShape::Capsule: Capsule(solid.a, solid.b, solid.radius, solid.color); break;
            case SolidShape::Mesh:
                // Without a mesh nothing is appended, and BuildMeshes then records no range for
                // the solid.
                if (solid.mesh) Mesh(*solid.mesh, solid.model, solid.color);
                break;
        }
    }

    // An overlay mesh, unlit: its outline as eight copies moved around it on the screen
    // (fading with the mesh), then the mesh itself.
    void Overlay(const WorldSolid& solid) {
        if (!solid.mesh) return;
        if (solid.outlinePixels > 0) {
            // The alphas multiply: an outline of 0.8 around a mesh at 0.5 is drawn at 0.4.
            const Color c = solid.outline.WithAlpha(solid.outline.a * solid.color.a);
            // The diagonal copies move by w / sqrt(2) on each axis so that they travel as far as
            // the straight ones: for w = 2, (1.41, 1.41) is again 2 pixels long.
            const float w = solid.outlinePixels, d = w * 0.7071f;
            for (const auto& [dx, dy] :
                 {std::pair{w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w}, {d, d}, {d, -d}, {-d, d}, {-d, -d}})
                Flat(*solid.mesh, solid.model, c, WorldShade::Outline, {dx, dy});
        }
        // Has to come after the copies: overlays have no depth test, so the later triangles cover
        // the middle of the outline and leave only its rim.
        Flat(*solid.mesh, solid.model, solid.color, WorldShade::Unlit, {});
    }

    // A trigger's outline.
    void Wire(const WorldSolid& solid) {
        // The solid's own alpha is replaced, so trigger lines are see-through whatever their
        // colour; their batches are alpha blended for this.
        const Color c{solid.color.r, solid.color.g, solid.color.b, 0.6f};
        if (solid.shape == SolidShape::Box) WireBox(solid.model, c);
        else if (solid.shape != SolidShape::Mesh)
            WireRound(solid.a, solid.shape == SolidShape::Capsule ? solid.b : solid.a, solid.radius, c);
    }

    void Ribbon(const WorldRibbon& ribbon, const Vector3& eye) {
        const size_t n = ribbon.points.size();
        std::vector<Vector3> left(n), right(n);
        for (size_t i = 0; i < n; ++i) {
            // The direction at a point runs from its previous to its next neighbour, which shares
            // the bend between both segments; at the ends the point stands in for the missing
            // neighbour. Of three points, the middle one uses points[2] - points[0] and the first
            // points[1] - points[0].
            const Vector3 tangent = ribbon.points[std::min(i + 1, n - 1)] - ribbon.points[i > 0 ? i - 1 : 0];
            // Perpendicular to both the strip and the line to the eye, so the strip's width is
            // turned to the camera.
            Vector3 side = Vector3::Cross(tangent, eye - ribbon.points[i]);
            // The cross product vanishes where the strip points straight at the eye or its points
            // coincide; normalizing that would give no usable direction.
            side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : Vector3::Up;
            // A point without a width of its own gets 0.1; half goes to each side.
            const float half = (i < ribbon.widths.size() ? ribbon.widths[i] : 0.1f) * 0.5f;
            left[i] = ribbon.points[i] - side * half;
            right[i] = ribbon.points[i] + side * half;
        }
        // Written as i + 1 < n because n is unsigned: n - 1 would wrap for an empty ribbon. With
        // no points or one, nothing is added.
        for (size_t i = 0; i + 1 < n; ++i) {
            const Color c0 = i < ribbon.colors.size() ? ribbon.colors[i] : Color::White;
            const Color c1 = i + 1 < ribbon.colors.size() ? ribbon.colors[i + 1] : c0;
            Add(left[i], {}, {}, c0, WorldShade::Unlit);
            Add(right[i], {}, {}, c0, WorldShade::Unlit);
            Add(right[i + 1], {}, {}, c1, WorldShade::Unlit);
            Add(left[i], {}, {}, c0, WorldShade::Unlit);
            Add(right[i + 1], {}, {}, c1, WorldShade::Unlit);
            Add(left[i + 1], {}, {}, c1, WorldShade::Unlit);
        }
    }

    void Billboard(const WorldPuff& puff, const Vector3& right, const Vector3& up) {
        // `size` is the full edge of the square, so with unit axes a size of 2 reaches 1 from the
        // centre each way.
        const Vector3 r = right * (puff.size * 0.5f), u = up * (puff.size * 0.5f);
        const Vector3 p[4] = {puff.center - r - u, puff.center + r - u, puff.center + r + u, puff.center - r + u};
        // The uvs have to span 0 to 1 over the square, as the Puff shade fades from their middle
        // to their edge.
        const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : {0, 1, 2, 0, 2, 3}) Add(p[i], {}, uv[i], puff.color, WorldShade::Puff);
    }

private:
    void Add(const Vector3& p, const Vector3& n, Vector2 uv, const Color& c, WorldShade shade) {
        // The shade travels in the vertex, so lit and unlit vertices can lie in one list and only
        // blending and topology split batches.
        out_.push_back({p, n, uv, c, static_cast<float>(shade)});
    }

    void Box(const Matrix4x4& m, const Color& c) {
        static constexpr float Faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const auto& f : Faces) {
            const Vector3 n{f[0], f[1], f[2]};
            // Two axes across the face.
            const Vector3 s = std::abs(n.y) > 0.5f ? Vector3::Right : Vector3::Up;
            // With s never parallel to n, s and t span the face and the corners go around it in
            // order. For n = (1, 0, 0), s is (0, 1, 0) and t is (0, 0, 1), so the first corner is
            // (0.5, 0.5, 0.5) and the second (0.5, 0.5, -0.5).
            const Vector3 t = Vector3::Cross(n, s);
            const Vector3 corner[4] = {n * 0.5f + (s + t) * 0.5f, n * 0.5f + (s - t) * 0.5f, n * 0.5f - (s + t) * 0.5f,
                                       n * 0.5f - (s - t) * 0.5f};
            const Vector3 wn = m.MultiplyVector(n).Normalized();
            for (int i : {0, 1, 2, 0, 2, 3}) Add(m.MultiplyPoint3x4(corner[i]), wn, {}, c, WorldShade::Lit);
        }
    }

    // A capsule from the unit sphere: its upper half around b, its lower half around a;
    // the band that spans the equator becomes the side.
    void Capsule(const Vector3& a, const Vector3& b, float r, const Color& c) {
        Vector3 axis = b - a;
        // A zero axis, as for a sphere, has no direction to turn to, so the unit sphere stays as
        // it is.
        const Quaternion q = axis.SqrMagnitude() > 1e-10f ? Quaternion::FromToRotation(Vector3::Up, axis.Normalized())
                                                          : Quaternion::Identity;
        for (const Vector3& u : Sphere()) {
            const Vector3 n = q * u;
            // The threshold keeps the equator's ring, whose cosine is zero only up to rounding,
            // wholly with `a`. For a = (0, 0, 0), b = (0, 2, 0) and r = 1, ring 4 (y = 0.309)
            // lands at 2.309 and ring 5 at 0, and the band between them is the side.
            Add((u.y > 1e-4f ? b : a) + n * r, n, {}, c, WorldShade::Lit);
        }
    }

    void Mesh(const engine::Mesh& mesh, const Matrix4x4& m, const Color& c) {
        const auto& v = mesh.Vertices();
        const auto& normals = mesh.Normals();
        for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
            const auto& tris = mesh.GetTriangles(sub);
            // Indices left over after the last full triple are ignored: seven make two triangles.
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                Vector3 p[3];
                bool ok = true;
                for (int k = 0; k < 3; ++k) {
                    const int index = tris[i + static_cast<size_t>(k)];
                    // One bad index drops the whole triangle, while the rest of the mesh is still
                    // drawn.
                    if (index < 0 || static_cast<size_t>(index) >= v.size()) ok = false;
                    else p[k] = m.MultiplyPoint3x4(v[static_cast<size_t>(index)]);
                }
                if (!ok) continue;
                // Taken from the transformed corners, so it is already in world space; it serves
                // vertices that the mesh has no normal for.
                const Vector3 face = Vector3::Cross(p[1] - p[0], p[2] - p[0]).Normalized();
                for (int k = 0; k < 3; ++k) {
                    const size_t index = static_cast<size_t>(tris[i + static_cast<size_t>(k)]);
                    const Vector3 n = index < normals.size() ? m.MultiplyVector(normals[index]).Normalized() : face;
                    Add(p[k], n, {}, c, WorldShade::Lit);
                }
            }
        }
    }

    // A mesh's triangles in one colour, each vertex carrying the same uv.
    void Flat(const engine::Mesh& mesh, const Matrix4x4& m, const Color& c, WorldShade shade, Vector2 uv) {
        const auto& v = mesh.Vertices();
        for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
            const auto& tris = mesh.GetTriangles(sub);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                bool ok = true;
                // All three indices are checked before any vertex is added: a partly added
                // triangle would shift every later one in the list.
                for (size_t k = 0; k < 3; ++k)
                    if (tris[i + k] < 0 || static_cast<size_t>(tris[i + k]) >= v.size()) ok = false;
                if (!ok) continue;
                for (size_t k = 0; k < 3; ++k)
                    Add(m.MultiplyPoint3x4(v[static_cast<size_t>(tris[i + k])]), {}, uv, c, shade);
            }
        }
    }

    // The twelve edges of the box.
    void WireBox(const Matrix4x4& m, const Color& c) {
        // The bits of i choose the side on x, y and z: corner 5 (binary 101) is (0.5, -0.5, 0.5).
        const auto corner = [&](int i) {
            return m.MultiplyPoint3x4({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
        };
        // An edge joins two corners that differ in one bit, and is added only from the one where
        // the bit is clear. That gives 8 * 3 / 2 = 12 edges, none twice.
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) {
                    Add(corner(i), {}, {}, c, WorldShade::Unlit);
                    Add(corner(i | bit), {}, {}, c, WorldShade::Unlit);
                }
    }

    // A wire ring around each axis (spheres and capsules of triggers).
    void WireRound(const Vector3& a, const Vector3& b, float r, const Color& c) {
        constexpr int N = 24;
        for (const Vector3& centre : {a, b})
            for (int axis = 0; axis < 3; ++axis)
                for (int i = 0; i < N; ++i) {
                    // Each segment adds both its ends, as lines share no vertices; k = 24 comes
                    // back to the starting angle and closes the ring.
                    for (int k : {i, i + 1}) {
                        const float t = 2 * Mathf::PI * static_cast<float>(k) / N;
                        const float x = std::cos(t) * r, y = std::sin(t) * r;
                        const Vector3 p = axis == 0   ? Vector3{0, x, y}
                                          : axis == 1 ? Vector3{x, 0, y}
                                                      : Vector3{x, y, 0};
                        Add(centre + p, {}, {}, c, WorldShade::Unlit);
                    }
                }
    }

    std::vector<WorldVertex>& out_;
};

// Appends to vertices_ and batches_ without emptying them, and reads passes_, solids_, ribbons_
// and puffs_, which have to be complete by then. Solids are meshed once and the passes share their
// ranges; ribbons and puffs are meshed again for each pass.
void WorldList::BuildMeshes() {
    Mesher mesher(vertices_);
    // Every solid once, for all passes: the opaque ones, then the outlines, then the overlays.
    struct Range {
        uint32_t first, count;
        int layer;
    };
    std::vector<Range> opaque, wires, overlays;
    // Two sweeps keep ranges of one kind next to each other in the vertex list, which is what lets
    // `seen` join them.
    for (const bool wire : {false, true})
        for (const WorldSolid& solid : solids_) {
            if (solid.wire != wire || solid.overlay) continue;
            const uint32_t first = mesher.Size();
            wire ? mesher.Wire(solid) : mesher.Solid(solid);
            if (mesher.Size() > first) (wire ? wires : opaque).push_back({first, mesher.Size() - first, solid.layer});
        }
    for (const WorldSolid& solid : solids_) {
        if (!solid.overlay) continue;
        const uint32_t first = mesher.Size();
        mesher.Overlay(solid);
        if (mesher.Size() > first) overlays.push_back({first, mesher.Size() - first, solid.layer});
    }

    for (WorldPass& pass : passes_) {
        pass.firstBatch = static_cast<uint32_t>(batches_.size());
        // What of a run of ranges the pass sees, as few batches as it takes.
        const auto seen = [&](const std::vector<Range>& ranges, bool lines, WorldBatch::Blend blend) {
            for (const Range& r : ranges) {
                if (!pass.Sees(r.layer)) continue;
                // Only a batch of this pass may grow; without the check the first range could
                // extend the previous pass's last batch, or read back() of an empty list.
                if (batches_.size() > pass.firstBatch) {
                    WorldBatch& last = batches_.back();
                    // Ranges join only when they touch. A box (0, 36), a sphere (36, 960) and a
                    // box (996, 36) make one batch of 1032 vertices; if the pass can't see the
                    // sphere's layer, they make two batches of 36.
                    if (last.lines == lines && last.blend == blend && last.firstVertex + last.vertexCount == r.first) {
                        last.vertexCount += r.count;
                        continue;
                    }
                }
                batches_.push_back({r.first, r.count, lines, blend});
            }
        };
        // Opaque solids go first because blended batches mix with what is already on the screen.
        seen(opaque, false, WorldBatch::Blend::Opaque);
        seen(wires, true, WorldBatch::Blend::Alpha);
        // Ribbons turned to this camera, puffs as its billboards.
        const auto own = [&](auto&& add, WorldBatch::Blend blend) {
            // These vertices depend on the camera, so they go at the end of the shared list and
            // belong to this pass alone.
            const uint32_t first = mesher.Size();
            add();
            if (mesher.Size() > first) batches_.push_back({first, mesher.Size() - first, false, blend});
        };
        own(
            [&] {
                for (const WorldRibbon& ribbon : ribbons_)
                    if (pass.Sees(ribbon.layer)) mesher.Ribbon(ribbon, pass.position);
            },
            WorldBatch::Blend::Alpha);
        // The camera's right and up in the world: the view matrix's first two rows.
        const Vector3 right{pass.view(0, 0), pass.view(0, 1), pass.view(0, 2)};
        const Vector3 up{pass.view(1, 0), pass.view(1, 1), pass.view(1, 2)};
        own(
            [&] {
                for (const WorldPuff& puff : puffs_)
                    if (pass.Sees(puff.layer)) mesher.Billboard(puff, right, up);
            },
            WorldBatch::Blend::Additive);
        // Overlays last, over the scene.
        seen(overlays, false, WorldBatch::Blend::Overlay);
        // Zero for a pass that sees nothing.
        pass.batchCount = static_cast<uint32_t>(batches_.size()) - pass.firstBatch;
    }
}

}  // namespace engine::desktop
