#pragma once
// Meshes on the CPU: vertices, normals, UVs, colours, triangles per sub-mesh,
// bounds; combining instances; marking non-readable. Nothing is uploaded.
//
//   auto m = std::make_shared<engine::Mesh>();
//   m->SetVertices({{0,0,0},{1,0,0},{0,1,0}});
//   m->SetTriangles({0, 1, 2}, 0);
//   m->RecalculateBounds();
//
// Once UploadMeshData(true) marked a mesh non-readable, its arrays read empty
// (logged) and combining skips it, as a GPU-only mesh would.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Mesh;

struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::Identity;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};          // applied to uv2 (or uv) when asked
    Vector4 realtimeLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};  // recorded; no real-time lightmaps here
};

class Mesh final : public Asset {
    ENGINE_TYPE(Mesh, Asset)
public:
    Mesh() = default;

    const std::string& MeshName() const { return meshName_.empty() ? Name() : meshName_; }
    void SetMeshName(std::string name) { meshName_ = std::move(name); }

    bool IsReadable() const { return readable_; }
    // Marks the mesh non-readable when asked: the CPU arrays are dropped.
    void UploadMeshData(bool markNoLongerReadable);

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Vertices() const;
    const std::vector<Vector3>& Normals() const;
    const std::vector<Vector2>& Uv() const;
    const std::vector<Vector2>& Uv2() const;
    const std::vector<Color>& Colors() const;
    void SetVertices(std::vector<Vector3> v) { vertices_ = std::move(v); }
    void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); }
    void SetUv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    void SetUv2(std::vector<Vector2> uv) { uv2_ = std::move(uv); }
    void SetColors(std::vector<Color> c) { colors_ = std::move(c); }

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Triangles of one sub-mesh (vertex indices, three per triangle); all of
    // them for -1. Indices out of range or a count not a multiple of 3 are
    // refused (logged, false).
    const std::vector<int>& GetTriangles(int subMesh) const;
    std::vector<int> Triangles() const;
    bool SetTriangles(std::vector<int> triangles, int subMesh);

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    void Clear();

    // Joins the instances into this mesh (replacing its content). mergeSubMeshes:
    // one sub-mesh; otherwise one per instance. useMatrices: vertices through each
    // instance's matrix. hasLightmapData: uv2 = (uv2 or uv) * scale + offset.
    // Non-readable or missing meshes and bad sub-mesh indices are skipped (logged).
    void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                       bool useMatrices = true, bool hasLightmapData = false);

    // Mesh JSON: {"vertices":[[x,y,z],..],"normals":..,"uv":[[u,v],..],"uv2":..,
    // "triangles":[..] or "submeshes":[[..],[..]],"bounds":{"center":[..],"size":[..]}}
    // (arrays or bounds only).
    static std::shared_ptr<Mesh> Read(std::string_view json, std::string& error);

private:
    bool CheckReadable(const char* what) const;

    std::string meshName_;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_, uv2_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    bool readable_ = true;
};

}  // namespace engine
