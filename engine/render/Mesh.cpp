/*
 * Holds a mesh as plain arrays of vertex data plus one index list per sub-mesh, and fills them
 * from setters, from other meshes or from JSON. SetTriangles is where indices are checked against
 * the current vertex count, so vertices have to be in place before triangles; Read follows that
 * order. CombineMeshes builds its index lists itself by shifting the source indices, without going
 * through SetTriangles. A readable flag is shared by the getters, UploadMeshData and
 * CombineMeshes: clearing it drops the arrays, and combining into the mesh sets it again.
 */
#include "engine/render/Mesh.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER(Mesh) {}

namespace {
// GetTriangles returns a reference, so its failure case needs an empty list that outlives the
// call.
const std::vector<int> NoTriangles;
}

// Only reports: the array getters ignore the result and return their vector anyway, which is empty
// once UploadMeshData has dropped the data.
bool Mesh::CheckReadable(const char* what) const {
    if (readable_) return true;
    Log::Errorf("Mesh \"{}\": {} of a mesh that is not readable", MeshName(), what);
    return false;
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    if (!markNoLongerReadable) return;
    readable_ = false;
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    // Each list is emptied but kept, so SubMeshCount stays the same after the data is gone. The
    // bounds are kept too.
    for (auto& s : subMeshes_) s.clear();
}

const std::vector<Vector3>& Mesh::Vertices() const {
    CheckReadable("vertices");
    return vertices_;
}
const std::vector<Vector3>& Mesh::Normals() const {
    CheckReadable("normals");
    return normals_;
}
const std::vector<Vector2>& Mesh::Uv() const {
    CheckReadable("uv");
    return uv_;
}
const std::vector<Vector2>& Mesh::Uv2() const {
    CheckReadable("uv2");
    return uv2_;
}
const std::vector<Color>& Mesh::Colors() const {
    CheckReadable("colours");
    return colors_;
}

// A negative count acts as 0. Shrinking discards the triangles of the removed sub-meshes; growing
// adds empty ones.
void Mesh::SetSubMeshCount(int count) { subMeshes_.resize(static_cast<size_t>(std::max(0, count))); }

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Errorf("Mesh \"{}\": no sub-mesh {}", MeshName(), subMesh);
        return NoTriangles;
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

// Joins the lists in sub-mesh order. The indices need no shifting because all sub-meshes share one
// vertex array.
std::vector<int> Mesh::Triangles() const {
    std::vector<int> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

// Every check runs before anything is changed, so a refused call leaves the mesh as it was. An
// empty list passes and clears the sub-mesh.
bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) {
        Log::Errorf("Mesh \"{}\": sub-mesh {} out of range", MeshName(), subMesh);
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Errorf("Mesh \"{}\": {} triangle indices is not a multiple of 3", MeshName(), triangles.size());
        return false;
    }
    for (int i : triangles)
        if (i < 0 || i >= VertexCount()) {
            Log::Errorf("Mesh \"{}\": triangle index {} out of range ({} vertices)", MeshName(), i, VertexCount());
            return false;
        }
    // Setting a sub-mesh past the end creates those between as empty ones: with 1 sub-mesh,
    // setting number 3 gives 4, where 1 and 2 have no triangles.
    if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts as a zero-size box on the first vertex, so the origin is not drawn in: x values of 2
    // and 4 give a box from 2 to 4.
    Bounds b(vertices_[0], Vector3::Zero);
    for (const Vector3& v : vertices_) b.Encapsulate(v);
    bounds_ = b;
}

// Unlike UploadMeshData this removes the sub-meshes themselves and resets the bounds. The name and
// the readable flag are untouched.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes, bool useMatrices,
                         bool hasLightmapData) {
    // The result is gathered in locals and moved in at the end, so this mesh may itself be one of
    // the instances.
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv, uv2;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subs;
    if (mergeSubMeshes) subs.emplace_back();
    // The first pass finds which optional arrays the result needs. If one accepted instance has
    // normals, for example, every vertex must get one, or the arrays would no longer line up with
    // the vertices.
    bool anyNormals = false, anyUv = false, anyUv2 = false, anyColors = false;
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) {
            Log::Error("Mesh::CombineMeshes: an instance without a mesh is skipped");
            continue;
        }
        const Mesh& m = *ci.mesh;
        if (!m.readable_) {
            Log::Errorf("Mesh::CombineMeshes: \"{}\" is not readable and is skipped", m.MeshName());
            continue;
        }
        if (ci.subMeshIndex < 0 || ci.subMeshIndex >= m.SubMeshCount()) {
            Log::Errorf("Mesh::CombineMeshes: \"{}\" has no sub-mesh {}; skipped", m.MeshName(), ci.subMeshIndex);
            continue;
        }
        anyNormals |= !m.normals_.empty();
        anyUv |= !m.uv_.empty();
        // With lightmap data, uv alone is enough to call for uv2, since uv stands in for a missing
        // uv2 below.
        anyUv2 |= !m.uv2_.empty() || (hasLightmapData && !m.uv_.empty());
        anyColors |= !m.colors_.empty();
    }
    for (const CombineInstance& ci : instances) {
        // Must reject the same instances as the first pass, which has already logged them.
        if (!ci.mesh || !ci.mesh->readable_ || ci.subMeshIndex < 0 || ci.subMeshIndex >= ci.mesh->SubMeshCount())
            continue;
        const Mesh& m = *ci.mesh;
        // All vertices of a source are copied, even those its chosen sub-mesh does not use, so one
        // offset corrects its indices: after a mesh of 4 vertices, index 2 of the next becomes 6.
        const int base = static_cast<int>(vertices.size());
        for (size_t i = 0; i < m.vertices_.size(); ++i) {
            vertices.push_back(useMatrices ? ci.transform.MultiplyPoint3x4(m.vertices_[i]) : m.vertices_[i]);
            if (anyNormals) {
                const Vector3 n = i < m.normals_.size() ? m.normals_[i] : Vector3::Up;
                // Normalized again because a scale in the matrix would change the length.
                normals.push_back(useMatrices ? ci.transform.MultiplyVector(n).Normalized() : n);
            }
            const Vector2 u = i < m.uv_.size() ? m.uv_[i] : Vector2();
            if (anyUv) uv.push_back(u);
            if (anyUv2) {
                Vector2 u2 = i < m.uv2_.size() ? m.uv2_[i] : u;
                // x and y of the vector scale, z and w shift: (0.5, 0.5) with (0.5, 0.5, 0.25, 0)
                // becomes (0.5, 0.25).
                if (hasLightmapData)
                    u2 = {u2.x * ci.lightmapScaleOffset.x + ci.lightmapScaleOffset.z,
                          u2.y * ci.lightmapScaleOffset.y + ci.lightmapScaleOffset.w};
                uv2.push_back(u2);
            }
            if (anyColors) colors.push_back(i < m.colors_.size() ? m.colors_[i] : Color::White);
        }
        // Skipped instances add no sub-mesh, so later sub-mesh numbers can be lower than the
        // instance's position in the list.
        if (!mergeSubMeshes) subs.emplace_back();
        for (int idx : m.subMeshes_[static_cast<size_t>(ci.subMeshIndex)]) subs.back().push_back(base + idx);
    }
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    uv_ = std::move(uv);
    uv2_ = std::move(uv2);
    colors_ = std::move(colors);
    subMeshes_ = std::move(subs);
    // The arrays are filled anew, so a mesh marked non-readable earlier can be read again.
    readable_ = true;
    RecalculateBounds();
}

namespace {

// Appends items of N numbers to one flat list: [[0,1],[2,3]] gives 0, 1, 2, 3. A missing member is
// not an error and leaves the list empty.
template <size_t N>
bool ReadVectors(const nlohmann::json& j, const char* member, std::vector<float>& flat, std::string& error) {
    auto it = j.find(member);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + member + "\" must be an array";
        return false;
    }
    for (const auto& v : *it) {
        if (!v.is_array() || v.size() != N) {
            error = std::string("\"") + member + "\" holds an item of the wrong size";
            return false;
        }
        for (const auto& c : v) {
            if (!c.is_number()) {
                error = std::string("\"") + member + "\" holds a non-number";
                return false;
            }
            flat.push_back(c.get<float>());
        }
    }
    return true;
}

bool ReadIndices(const nlohmann::json& j, std::vector<int>& out, std::string& error) {
    if (!j.is_array()) {
        error = "triangles must be an array of indices";
        return false;
    }
    for (const auto& i : j) {
        // A number written as 2.0 is refused too, as the parser stores it as floating point.
        if (!i.is_number_integer()) {
            error = "a triangle index must be an integer";
            return false;
        }
        out.push_back(i.get<int>());
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Read(std::string_view json, std::string& error) {
    nlohmann::json j;
    if (!ParseJson(json, j, &error)) return nullptr;
    if (!j.is_object()) {
        error = "mesh JSON must be an object";
        return nullptr;
    }
    auto m = std::make_shared<Mesh>();
    std::vector<float> v, n, uv, uv2;
    if (!ReadVectors<3>(j, "vertices", v, error) || !ReadVectors<3>(j, "normals", n, error) ||
        !ReadVectors<2>(j, "uv", uv, error) || !ReadVectors<2>(j, "uv2", uv2, error))
        return nullptr;
    for (size_t i = 0; i + 2 < v.size(); i += 3) m->vertices_.emplace_back(v[i], v[i + 1], v[i + 2]);
    for (size_t i = 0; i + 2 < n.size(); i += 3) m->normals_.emplace_back(n[i], n[i + 1], n[i + 2]);
    for (size_t i = 0; i + 1 < uv.size(); i += 2) m->uv_.emplace_back(uv[i], uv[i + 1]);
    for (size_t i = 0; i + 1 < uv2.size(); i += 2) m->uv2_.emplace_back(uv2[i], uv2[i + 1]);
    std::vector<std::vector<int>> subs;
    // "triangles" becomes sub-mesh 0 and wins when both members are present; "submeshes" is then
    // not looked at.
    if (auto t = j.find("triangles"); t != j.end()) {
        subs.emplace_back();
        if (!ReadIndices(*t, subs.back(), error)) return nullptr;
    } else if (auto s = j.find("submeshes"); s != j.end()) {
        if (!s->is_array()) {
            error = "\"submeshes\" must be an array";
            return nullptr;
        }
        for (const auto& sub : *s) {
            subs.emplace_back();
            if (!ReadIndices(sub, subs.back(), error)) return nullptr;
        }
    }
    // Runs after the vertices are filled, as SetTriangles checks against them. It logs the exact
    // cause, while the error text names only the sub-mesh.
    for (size_t i = 0; i < subs.size(); ++i)
        if (!m->SetTriangles(std::move(subs[i]), static_cast<int>(i))) {
            error = "bad triangles in sub-mesh " + std::to_string(i);
            return nullptr;
        }
    // Bounds given in the file are taken as they are, without comparing them to the vertices;
    // otherwise they are computed.
    if (auto b = j.find("bounds"); b != j.end()) {
        float c[3] = {0, 0, 0}, s[3] = {0, 0, 0};
        auto read = [&](const char* member, float* out) {
            auto it = b->find(member);
            if (it == b->end() || !it->is_array() || it->size() != 3) return false;
            for (size_t i = 0; i < 3; ++i) {
                if (!(*it)[i].is_number()) return false;
                out[i] = (*it)[i].get<float>();
            }
            return true;
        };
        if (!b->is_object() || !read("center", c) || !read("size", s)) {
            error = "\"bounds\" must be {\"center\":[x,y,z],\"size\":[x,y,z]}";
            return nullptr;
        }
        m->bounds_ = Bounds({c[0], c[1], c[2]}, {s[0], s[1], s[2]});
    } else {
        m->RecalculateBounds();
    }
    return m;
}

}  // namespace engine
