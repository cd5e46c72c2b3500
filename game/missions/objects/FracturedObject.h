#pragma once
// A fracturing object: trees, rocks, crates, drums and the blocks of covers that break
// apart under fire. Intact it draws one whole mesh; at death the mesh hides and its chunks
// (FracturedChunk, cut when the scene was authored) fly off, one per frame.
//
//   if (FracturedObject* o = chunk->FracturedObjectSource.Get())
//       o->OnHit(chunk, point, hurt, attacker->GetTransform(), EBreakForceType::Bullet, false);
//   cover->OnDie.Add([this] { OnFracturedObjectDie(); });
//   object->DoReset(0.25f);                          // whole again, shield 25 % of MaxHp
//
// Hits take the shield first (whatever exceeds it is lost), then the hit points; each hit
// flashes the whole mesh red and plays its kind's hit effect; the break looks change below
// 70 % and 30 %. Nested fracturing objects break with their parent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/missions/objects/SceneObjectBase.h"

namespace engine {
class Material;
class Mesh;
class PhysicMaterial;
class Renderer;
}  // namespace engine

class FracturedChunk;
class FracturedHitEffectDeploy;

// The object's material kind: the key of the hit-effect table (also FracturedChunk::EFrancturedChunkType).
enum class EFrancturedChunkType : int32_t {
    None = 0,
    Tree = 1,
    Rock = 2,
    Container = 3,
    Wood = 4,
    Metal = 5,
    Glass = 6,
    Brick = 7,
    BiohazardDrum = 8,
    FireDrum = 9,
};
ENGINE_ENUM(EFrancturedChunkType, None, Tree, Rock, Container, Wood, Metal, Glass, Brick, BiohazardDrum, FireDrum)

// What broke the object: the key of the force table.
enum class EBreakForceType : int32_t {
    Bullet = 1,
    Explorsion = 2,
    Vehicles = 3,
    Crash = 4,
    Hammer = 5,
    Skill = 6,
    Grenades = 7,
};
ENGINE_ENUM(EBreakForceType, Bullet, Explorsion, Vehicles, Crash, Hammer, Skill, Grenades)

// The break looks.
enum class EBreakEffectState : int32_t { None = 0, Small = 1, Large = 2 };
ENGINE_ENUM(EBreakEffectState, None, Small, Large)

// Authoring settings of the chunk generator.
enum class EFracturePattern : int32_t { Bsp = 0, Voronoi = 1 };
ENGINE_ENUM(EFracturePattern, Bsp, Voronoi)
enum class ColliderType : int32_t { Collider = 0, Trigger = 1 };
ENGINE_ENUM(ColliderType, Collider, Trigger)

class FracturedObject : public SceneObjectBase {
    ENGINE_COMPONENT(FracturedObject, SceneObjectBase)
public:
    // One hit taken, as the callers handed it in (every call, also an ignored one).
    struct HitRecord {
        engine::Ref<FracturedChunk> Chunk;
        engine::Vector3 Position;
        int32_t Force = 0;
        engine::Ref<engine::Transform> Attacker;
        EBreakForceType ForceType = EBreakForceType::Bullet;
        bool BanHitEffect = false;
    };

    FracturedObject();
    ~FracturedObject() override;

    int64_t CurrHp = 0;
    int64_t MaxHp = 0;
    // The full hit points as an enemy's and as the hero's cover, before the wave's factors.
    int64_t Mons_MaxHp = 800;
    int64_t Char_MaxHp = 5000;

    int32_t CurrShield() const { return _currShield; }
    void SetCurrShield(int32_t v) { _currShield = v; }
    int32_t MaxShield() const { return _maxShield; }
    void SetMaxShield(int32_t v) { _maxShield = v; }

    // The kind of material: the key of the hit-effect table.
    EFrancturedChunkType ChunkType = EFrancturedChunkType::None;

    // An unbroken copy, kept inactive (authoring).
    engine::Ref<engine::GameObject> SourceObject;

    // ---- Chunk generator settings (authoring; the mass range and GenerateNumChunks are
    // read at play time) ----
    bool GenerateIslands = true;
    float MinRandMass = 950;
    float MaxRandMass = 1150;
    std::shared_ptr<engine::PhysicMaterial> ChunkPhysicMaterial;
    float MinColliderVolumeForBox = 1;
    float CapPrecisionFix = 0;
    bool InvertCapNormals = false;
    ::ColliderType ChunkColliderType = ::ColliderType::Collider;
    EFracturePattern FracturePattern = EFracturePattern::Voronoi;
    bool VoronoiVolumeOptimization = true;
    bool VoronoiProximityOptimization = true;
    bool VoronoiMultithreading = true;
    int32_t VoronoiCellsXCount = 3;
    int32_t VoronoiCellsYCount = 3;
    int32_t VoronoiCellsZCount = 3;
    float VoronoiCellsXSizeVariation = 0.5f;
    float VoronoiCellsYSizeVariation = 0.5f;
    float VoronoiCellsZSizeVariation = 0.5f;
    // 1 makes the death a fake one: the chunks fly invisible.
    int32_t GenerateNumChunks = 20;
    bool SplitsWorldSpace = true;
    bool SplitRegularly = false;
    float SplitXProbability = 0.3333f;
    float SplitYProbability = 0.3333f;
    float SplitZProbability = 0.3333f;
    float SplitSizeVariation = 0;
    float SplitXVariation = 0.6f;
    float SplitYVariation = 0.6f;
    float SplitZVariation = 0.6f;
    engine::AssetRef<engine::Material> SplitMaterial;
    float SplitMappingTileU = 1;
    float SplitMappingTileV = 1;
    int32_t RandomSeed = 0;
    float DecomposePreview = 0;
    bool AlwaysComputeColliders = true;
    bool SaveMeshDataToAsset = false;
    std::string MeshAssetDataFile;
    bool SwapCollider = false;

    // The chunks, in generation order, and the whole mesh shown while intact.
    std::vector<engine::Ref<FracturedChunk>> ListFracturedChunks;
    engine::Ref<engine::GameObject> SingleMeshObject;
    bool IsUsingSingleMeshObjectDraw = false;
    float DecomposeRadius = 1;

    // Raised at death and after a reset.
    engine::Event<> OnDie;
    engine::Event<> OnReset;

    // The hits taken since the last reset and the last shield factor (read by the callers'
    // checks).
    std::vector<HitRecord> Hits;
    float LastShieldFac = 0;

    // ---- Damage ----
    // The single entry of damage; ignored while broken or invincible.
    virtual void OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt,
                       engine::Transform* attackerTransfom, EBreakForceType forceType, bool banHitEffect);
    void Death(FracturedChunk* hitChunk, const engine::Vector3& pos, EBreakForceType forceType,
               engine::Transform* fromTransform);
    void LogicDeath(int32_t chunkIdx, engine::Vector3 pos, EBreakForceType forceType,
                    engine::Transform* attackerTransfom);
    void Hurt(const engine::Vector3& pos, const FracturedHitEffectDeploy* deploy, bool banHitEffect);
    // Breaks the object and releases its chunks, one breakable chunk per frame; without
    // push the chunks drop without the explosion.
    engine::Routine ImpactChunks(engine::Vector3 pos, float radius, float force, float upModify, bool fakeDeath,
                                 bool push = true);
    void PlayDeathEffect();
    void OnChunkDeath();
    void PlayDetachedEffect();
    void RemoveOtherCompents();
    // Breaks at once without force, effect or event.
    void DeathObjectImmediately();

    // ---- Reset, shield, invincibility ----
    void DoReset(float shieldFac);
    void RefreshShiled(float shieldFac);
    bool Invincible() const { return _invincible; }
    void SetInvincible(bool b);

    float HpPercent() const { return static_cast<float>(CurrHp) / static_cast<float>(MaxHp); }
    float ShieldPercent() const {
        return _maxShield < 1 ? 0.0f : static_cast<float>(_currShield) / static_cast<float>(_maxShield);
    }
    bool HasDetachedChunks() const { return _bDetached; }
    EBreakEffectState BreakEffectState() const { return _breakEffectState; }
    bool InRed() const { return _inRed; }
    bool CanHitRed() const { return _canHitRed; }

    // ---- Looks ----
    void UpdateBreakEffect();
    void ChangeShader();
    void SetHitRed();
    void ResetSingleMeshColor();

    // A random chunk mass between MinRandMass and MaxRandMass.
    float CalcChunkMass();
    // The whole mesh's renderer and mesh, found on first use (null, logged, without a
    // whole mesh).
    engine::Renderer* SingleMeshRenderer();
    engine::Mesh* SingleMesh();

    // ---- Authoring ----
    void OnCreateFracturedObject();
    void SetSingleMeshVisibility(bool bEnabled);
    void ComputeChunksRelativeVolume();
    void DeleteChunks();

    // Scene objects keep no state of their own beyond what they show.
    void LogicSetCurrState(bool fromInsert) override;
    void OnCreate() override;
    void OnUpdate() override;

    static inline const engine::Color InvincibleColor{0.29f, 0.27f, 0.75f, 1.0f};

private:
    int32_t _currShield = 0;
    int32_t _maxShield = 0;
    bool _bDetached = false;
    EBreakEffectState _breakEffectState = EBreakEffectState::None;
    engine::Ref<engine::Renderer> _singleMeshRenderer;
    std::shared_ptr<engine::Mesh> _singleMesh;
    engine::Color _defaultMaterialColor{1, 1, 1, 1};
    bool _canHitRed = false;
    engine::Color _invincibleColor = InvincibleColor;
    bool _invincible = false;
    bool _inRed = false;
    engine::Color _hitRedColor{1, 1, 1, 1};
    bool _bShaderChnaged = false;

    FracturedChunk* ChunkAt(int32_t index) const;
};

// Prepares a scene object for splitting (authoring): keeps an inactive copy and sets up
// its FracturedObject.
class AutoGenFractured : public engine::Component {
    ENGINE_COMPONENT(AutoGenFractured, engine::Component)
public:
    EFrancturedChunkType ChunkType = EFrancturedChunkType::None;
    engine::AssetRef<engine::Material> CutMaterial;
    std::shared_ptr<engine::PhysicMaterial> PhysicMaterial;
    int32_t CutCount = 2;
    int32_t Hp = 200;

    FracturedObject* Gen();
};
