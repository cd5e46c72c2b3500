/*
 * Takes damage for a breakable object and swaps its whole mesh for chunks when it dies. OnHit
 * spends the shield or CurrHp; a surviving object gets the hit effect, break masks and red flash,
 * a dead one goes through Death and LogicDeath to the ImpactChunks routine. _bDetached marks the
 * broken state and stops further damage until DoReset. Colour, masks and material all act on the
 * single mesh's renderer, and OnUpdate fades its colour. The rest serves authoring: preview
 * switching, chunk volumes, deletion and the set-up done by AutoGenFractured.
 */
#include "game/missions/objects/FracturedObject.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/config/CreatureHitDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/presentation/EffectFactory.h"
#include "game/storage/XGameSetting.h"

ENGINE_REGISTER_COMPONENT(FracturedObject) {
    r.Field("CurrHp", &FracturedObject::CurrHp)
        .Field("MaxHp", &FracturedObject::MaxHp)
        .Field("Mons_MaxHp", &FracturedObject::Mons_MaxHp)
        .Field("Char_MaxHp", &FracturedObject::Char_MaxHp)
        .Field("_currShield", &FracturedObject::_currShield)
        .Field("_maxShield", &FracturedObject::_maxShield)
        .Field("ChunkType", &FracturedObject::ChunkType)
        .Field("SourceObject", &FracturedObject::SourceObject)
        .Field("GenerateIslands", &FracturedObject::GenerateIslands)
        .Field("MinRandMass", &FracturedObject::MinRandMass)
        .Field("MaxRandMass", &FracturedObject::MaxRandMass)
        .Field("MinColliderVolumeForBox", &FracturedObject::MinColliderVolumeForBox)
        .Field("CapPrecisionFix", &FracturedObject::CapPrecisionFix)
        .Field("InvertCapNormals", &FracturedObject::InvertCapNormals)
        .Field("ChunkColliderType", &FracturedObject::ChunkColliderType)
        .Field("FracturePattern", &FracturedObject::FracturePattern)
        .Field("VoronoiVolumeOptimization", &FracturedObject::VoronoiVolumeOptimization)
        .Field("VoronoiProximityOptimization", &FracturedObject::VoronoiProximityOptimization)
        .Field("VoronoiMultithreading", &FracturedObject::VoronoiMultithreading)
        .Field("VoronoiCellsXCount", &FracturedObject::VoronoiCellsXCount)
        .Field("VoronoiCellsYCount", &FracturedObject::VoronoiCellsYCount)
        .Field("VoronoiCellsZCount", &FracturedObject::VoronoiCellsZCount)
        .Field("VoronoiCellsXSizeVariation", &FracturedObject::VoronoiCellsXSizeVariation)
        .Field("VoronoiCellsYSizeVariation", &FracturedObject::VoronoiCellsYSizeVariation)
        .Field("VoronoiCellsZSizeVariation", &FracturedObject::VoronoiCellsZSizeVariation)
        .Field("GenerateNumChunks", &FracturedObject::GenerateNumChunks)
        .Field("SplitsWorldSpace", &FracturedObject::SplitsWorldSpace)
        .Field("SplitRegularly", &FracturedObject::SplitRegularly)
        .Field("SplitXProbability", &FracturedObject::SplitXProbability)
        .Field("SplitYProbability", &FracturedObject::SplitYProbability)
        .Field("SplitZProbability", &FracturedObject::SplitZProbability)
        .Field("SplitSizeVariation", &FracturedObject::SplitSizeVariation)
        .Field("SplitXVariation", &FracturedObject::SplitXVariation)
        .Field("SplitYVariation", &FracturedObject::SplitYVariation)
        .Field("SplitZVariation", &FracturedObject::SplitZVariation)
        .Field("SplitMaterial", &FracturedObject::SplitMaterial)
        .Field("SplitMappingTileU", &FracturedObject::SplitMappingTileU)
        .Field("SplitMappingTileV", &FracturedObject::SplitMappingTileV)
        .Field("RandomSeed", &FracturedObject::RandomSeed)
        .Field("DecomposePreview", &FracturedObject::DecomposePreview)
        .Field("AlwaysComputeColliders", &FracturedObject::AlwaysComputeColliders)
        .Field("SaveMeshDataToAsset", &FracturedObject::SaveMeshDataToAsset)
        .Field("MeshAssetDataFile", &FracturedObject::MeshAssetDataFile)
        .Field("SwapCollider", &FracturedObject::SwapCollider)
        .Field("ListFracturedChunks", &FracturedObject::ListFracturedChunks)
        .Field("SingleMeshObject", &FracturedObject::SingleMeshObject)
        .Field("IsUsingSingleMeshObjectDraw", &FracturedObject::IsUsingSingleMeshObjectDraw)
        .Field("DecomposeRadius", &FracturedObject::DecomposeRadius)
        .Field("_invincible", &FracturedObject::_invincible);
}
ENGINE_REGISTER_COMPONENT(AutoGenFractured) {
    r.Field("ChunkType", &AutoGenFractured::ChunkType)
        .Field("CutMaterial", &AutoGenFractured::CutMaterial)
        .Field("CutCount", &AutoGenFractured::CutCount)
        .Field("Hp", &AutoGenFractured::Hp);
}

namespace {

// Colour steps of the flash and the tint end within this squared distance.
constexpr float ColorEpsilonSq = 1e-10f;

// Works on squares to save a root: 1e-10 is a distance of 1e-5. A difference of 0.000005 in one
// channel gives 2.5e-11 and counts as equal.
bool Near(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < ColorEpsilonSq;
}

std::string Lower(std::string s) {
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Force types without a row, each logged once per process.
std::set<EBreakForceType>& MissingForceRows() {
    static std::set<EBreakForceType> missing;
    return missing;
}

}  // namespace

FracturedObject::FracturedObject() = default;
FracturedObject::~FracturedObject() = default;

void FracturedObject::OnCreate() {
    HOTFIX(FracturedObject, OnCreate);
    SceneObjectBase::OnCreate();
    ObjectType = EObjectType::PhysicsBreak;
    _bDetached = false;
    // The registered CurrHp is not kept: the object starts with its full MaxHp.
    CurrHp = MaxHp;
    _canHitRed = false;
    if (engine::Renderer* renderer = SingleMeshRenderer()) {
        // Without a _Color property _canHitRed stays false, and the flash and tint methods leave
        // the material alone.
        if (std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
            shared && shared->HasProperty("_Color")) {
            _canHitRed = true;
            // Read before any flash or tint touches the material. This is the colour the fade and
            // the resets return to, so a later reading could fix a red tone as the default.
            _defaultMaterialColor = shared->GetColor("_Color");
            _hitRedColor = _defaultMaterialColor;
        }
    }
}

void FracturedObject::LogicSetCurrState(bool fromInsert) { HOTFIX(FracturedObject, LogicSetCurrState, fromInsert); }

FracturedChunk* FracturedObject::ChunkAt(int32_t index) const {
    HOTFIX(FracturedObject, ChunkAt, index);
    if (index < 0 || index >= static_cast<int32_t>(ListFracturedChunks.size())) return nullptr;
    return ListFracturedChunks[static_cast<size_t>(index)].Get();
}

void FracturedObject::OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt,
                            engine::Transform* attackerTransfom, EBreakForceType forceType, bool banHitEffect) {
    HOTFIX(FracturedObject, OnHit, hitChunk, pos, hurt, attackerTransfom, forceType, banHitEffect);
    // Recorded before the state test, so hits on a broken or invincible object are listed too,
    // until DoReset clears the list.
    Hits.push_back({hitChunk, pos, hurt, attackerTransfom, forceType, banHitEffect});
    if (_bDetached || _invincible) return;
    // Shield and health are never charged by the same hit. With a shield of 30, a hurt of 100
    // leaves the shield at 0 and CurrHp untouched; the next hit is the first to reach CurrHp.
    if (_currShield < 1) {
        CurrHp -= hurt;
    } else {
        // What exceeds the shield is lost with it.
        _currShield = std::clamp(_currShield - hurt, 0, std::max(_maxShield, 0));
    }
    const FracturedHitEffectDeploy* row = TableMgr::GetDeploy<FracturedHitEffectDeploy>(ChunkType);
    // A killing hit returns here, so it leads to the death effect and not to the hit effect and
    // the flash.
    if (HpPercent() <= 0) {
        Death(hitChunk, pos, forceType, attackerTransfom);
        return;
    }
    Hurt(pos, row, banHitEffect);
    UpdateBreakEffect();
    SetHitRed();
}

void FracturedObject::Hurt(const engine::Vector3& pos, const FracturedHitEffectDeploy* deploy, bool banHitEffect) {
    HOTFIX(FracturedObject, Hurt, pos, deploy, banHitEffect);
    // No row for the kind: no hit effect.
    if (banHitEffect || !deploy || deploy->path.empty()) return;
    if (!XGameSetting::QualityLimit(XGameSetting::EQuality::Mid)) return;
    // pos is captured by value because the callback may run after Hurt has returned, when the
    // reference could dangle.
    EffectFactory::CreateEffect(
        deploy->path,
        [pos](Effect* effect) {
            if (!effect) return;
            effect->GetTransform()->SetPosition(pos);
            EffectFactory::DestroyEffect(effect, 0);
        },
        true, pos);
}

// Breaks this object, then the unbroken ones below it. The nested ones go straight to LogicDeath,
// so their shield, health and _invincible are not asked, and only the object that was hit plays a
// death effect.
void FracturedObject::Death(FracturedChunk* hitChunk, const engine::Vector3& pos, EBreakForceType forceType,
                            engine::Transform* fromTransform) {
    HOTFIX(FracturedObject, Death, hitChunk, pos, forceType, fromTransform);
    int32_t index = -1;
    for (size_t i = 0; i < ListFracturedChunks.size(); ++i)
        if (hitChunk && ListFracturedChunks[i].Get() == hitChunk) index = static_cast<int32_t>(i);
    LogicDeath(index, pos, forceType, fromTransform);
    PlayDeathEffect();
    for (FracturedObject* nested : GetGameObject()->GetComponentsInChildren<FracturedObject>(false)) {
        if (nested == this || nested->_bDetached || nested->ListFracturedChunks.empty()) continue;
        nested->LogicDeath(0, pos, forceType, fromTransform);
    }
}

void FracturedObject::LogicDeath(int32_t chunkIdx, engine::Vector3 pos, EBreakForceType forceType,
                                 engine::Transform* attackerTransfom) {
    HOTFIX(FracturedObject, LogicDeath, chunkIdx, pos, forceType, attackerTransfom);
    FracturedChunk* chunk = ChunkAt(chunkIdx);
    if (!chunk) chunk = ChunkAt(0);
    // Only this chunk receives the attacker, and so only it can carry the break on in
    // FracturedChunk::OnTriggerEnter.
    if (chunk) chunk->SetAttacker(attackerTransfom);

    const FracturedForceDeploy* row = TableMgr::GetDeploy<FracturedForceDeploy>(static_cast<int32_t>(forceType));
    // insert().second is true only for a type not yet in the set, which limits the log to one line
    // per type. The break goes on with push set to false.
    if (!row && MissingForceRows().insert(forceType).second)
        engine::Log::Errorf("FracturedForceDeploy has no row for force type {}: chunks detach without a push",
                            static_cast<int32_t>(forceType));
    if (row && row->CharacterOffset > 0 && engine::IsAlive(attackerTransfom)) {
        const engine::Vector3 at = attackerTransfom->Position();
        // Moves the centre of the push level towards the attacker, so the chunks fly away from
        // that side. With pos (0, 1, 0), the attacker at (3, 5, 4) and an offset of 2, the
        // direction is (0.6, 0, 0.8) and the centre becomes (1.2, 1, 1.6).
        const engine::Vector3 direction = engine::Vector3(at.x - pos.x, 0, at.z - pos.z).Normalized();
        pos = pos + direction * row->CharacterOffset;
    }
    // An object cut into one chunk passes fakeDeath as true, so DetachFromObject does not show
    // that chunk.
    engine::Routines::Start(*this,
                            row ? ImpactChunks(pos, row->Radius, row->Force, row->UpModify, GenerateNumChunks == 1)
                                : ImpactChunks(pos, 0, 0, 0, GenerateNumChunks == 1, false));
    // Raised once the routine has been started, without waiting for the last chunk to leave.
    OnDie.Raise();
}

// Lets go of one breakable chunk, then waits for the end of the frame, which spreads the cost: 12
// chunks take 12 waits. The parameters are values because a routine can outlive the call that
// started it, and references could dangle.
engine::Routine FracturedObject::ImpactChunks(engine::Vector3 pos, float radius, float force, float upModify,
                                              bool fakeDeath, bool push) {
    HOTFIX_ROUTINE(FracturedObject, ImpactChunks, pos, radius, force, upModify, fakeDeath, push);
    OnChunkDeath();
    // A copy: the list may change while the routine waits.
    const std::vector<engine::Ref<FracturedChunk>> chunks = ListFracturedChunks;
    for (const engine::Ref<FracturedChunk>& ref : chunks) {
        FracturedChunk* chunk = ref.Get();
        // Tested on each turn, since a chunk can be destroyed or detached by other means during
        // the waits.
        if (!chunk || chunk->IsDetachedChunk) continue;
        if (!chunk->CanBeBreak) {
            // Set directly and not through DetachFromObject, which would turn the colliders into
            // triggers; an unbreakable chunk stays solid.
            chunk->IsDetachedChunk = true;
            if (engine::Renderer* r = chunk->Renderer()) r->SetEnabled(true);
            continue;
        }
        chunk->DetachFromObject(fakeDeath);
        if (push) chunk->AddExplostionForce(force, pos, radius, upModify);
        else chunk->AddRigidBody();
        co_await engine::WaitEndOfFrame();
    }
}

// The flag lets the switch from whole mesh to chunks happen once per life, and OnHit reads it to
// ignore later damage. DoReset clears it.
void FracturedObject::OnChunkDeath() {
    HOTFIX(FracturedObject, OnChunkDeath);
    if (_bDetached) return;
    _bDetached = true;
    PlayDetachedEffect();
    if (engine::GameObject* mesh = SingleMeshObject.Get()) mesh->SetActive(false);
    RemoveOtherCompents();
}

void FracturedObject::PlayDetachedEffect() { HOTFIX(FracturedObject, PlayDetachedEffect); }

void FracturedObject::RemoveOtherCompents() {
    HOTFIX(FracturedObject, RemoveOtherCompents);
    const std::vector<engine::Component*> components = GetGameObject()->Components();
    for (engine::Component* c : components) {
        // The transform and the fracturing component have to stay: the running routine and a later
        // DoReset work on them. Only this object's own components are walked, so those of the
        // chunk objects are not touched.
        if (c == this || c->IsExactly(FracturedObject::StaticType()) || c->IsA<engine::Transform>()) continue;
        engine::Object::Destroy(c);
    }
}

void FracturedObject::PlayDeathEffect() {
    HOTFIX(FracturedObject, PlayDeathEffect);
    const std::string name = Lower(Name());
    for (const FracturedDieEffectDeploy* row : TableMgr::GetTable<FracturedDieEffectDeploy>()) {
        // The first row whose id occurs in the object's name wins, whatever the case: id "brick"
        // matches "Wall_Brick_02". Row order therefore matters, and a matching row with an empty
        // path ends the search without an effect.
        if (!row || name.find(Lower(row->id)) == std::string::npos) continue;
        if (!row->path.empty()) EffectFactory::PlayAt(row->path, GetTransform()->Position());
        return;
    }
}

// Jumps to the broken state without a routine, push, effect or OnDie. Breakable chunks are made
// inactive instead of flying off, and DoReset makes them active again.
void FracturedObject::DeathObjectImmediately() {
    HOTFIX(FracturedObject, DeathObjectImmediately);
    _bDetached = true;
    if (engine::GameObject* mesh = SingleMeshObject.Get()) mesh->SetActive(false);
    for (const engine::Ref<FracturedChunk>& ref : ListFracturedChunks) {
        FracturedChunk* chunk = ref.Get();
        if (!chunk) continue;
        if (chunk->CanBeBreak) {
            chunk->GetGameObject()->SetActive(false);
        } else if (engine::Renderer* r = chunk->Renderer()) {
            r->SetEnabled(true);
        }
    }
    RemoveOtherCompents();
}

void FracturedObject::DoReset(float shieldFac) {
    HOTFIX(FracturedObject, DoReset, shieldFac);
    Hits.clear();  // the record of one life: a long mission resets its covers each wave
    // Shield and health come first, because UpdateBreakEffect derives its state from HpPercent and
    // returns early at 0; called sooner, it would leave the old masks in place.
    RefreshShiled(shieldFac);
    CurrHp = MaxHp;
    SetInvincible(false);
    UpdateBreakEffect();
    ResetSingleMeshColor();
    for (const engine::Ref<FracturedChunk>& ref : ListFracturedChunks)
        if (FracturedChunk* chunk = ref.Get()) chunk->DoReset();
    _bDetached = false;
    if (engine::GameObject* mesh = SingleMeshObject.Get()) mesh->SetActive(true);
    OnReset.Raise();
}

void FracturedObject::RefreshShiled(float shieldFac) {
    HOTFIX(FracturedObject, RefreshShiled, shieldFac);
    LastShieldFac = shieldFac;
    if (shieldFac > 0) {
        // The fraction is cut off: MaxHp 150 with a factor of 0.25 gives 37.5, hence a shield of
        // 37.
        _maxShield = engine::TruncToI32(static_cast<float>(MaxHp) * shieldFac);
        _currShield = _maxShield;
    } else {
        _maxShield = 0;
        _currShield = 0;
    }
}

void FracturedObject::SetInvincible(bool b) {
    HOTFIX(FracturedObject, SetInvincible, b);
    _invincible = b;
    // Switching on only sets the flag, and OnUpdate then fades the tint in. Switching off puts the
    // default colour back at once, since OnUpdate has no fade from the tint to the default.
    if (b || !_canHitRed) return;
    if (engine::Renderer* r = SingleMeshRenderer()) r->GetMaterial()->SetColor("_Color", _defaultMaterialColor);
}

void FracturedObject::UpdateBreakEffect() {
    HOTFIX(FracturedObject, UpdateBreakEffect);
    if (!SingleMeshObject.Get()) return;
    engine::Renderer* renderer = SingleMeshRenderer();
    if (!renderer || !renderer->SharedMaterial() || HpPercent() <= 0) return;
    const float hp = HpPercent();
    EBreakEffectState state = EBreakEffectState::None;
    float mask01 = 0, mask02 = 0;
    // A share of 0.8 leaves both masks at 0, 0.5 sets _mask01 and 0.2 sets _mask02; the two are
    // never set together.
    if (hp < 0.3f) {
        state = EBreakEffectState::Large;
        mask02 = 1;
    } else if (hp < 0.7f) {
        state = EBreakEffectState::Small;
        mask01 = 1;
    }
    if (state == _breakEffectState) return;
    _breakEffectState = state;
    ChangeShader();
    // Fetched after ChangeShader, which may have put a new material on the renderer; the masks
    // would otherwise go to the replaced one.
    std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    material->SetFloat("_mask01", mask01);
    material->SetFloat("_mask02", mask02);
}

void FracturedObject::ChangeShader() {
    HOTFIX(FracturedObject, ChangeShader);
    if (_bShaderChnaged) return;
    engine::Renderer* renderer = SingleMeshRenderer();
    if (!renderer) return;
    DefaultMaterials* materials = GameWorld::Materials.Get();
    if (!materials || !materials->WallBreak) {
        engine::Log::Error("FracturedObject: the WallBreak material is missing, gameObjName:" + Name());
        return;
    }
    // Set only after the material was found, so a failed attempt is repeated at the next change of
    // state.
    _bShaderChnaged = true;
    std::shared_ptr<engine::Material> current = renderer->GetMaterial();
    std::shared_ptr<engine::Texture> texture = current ? current->MainTexture() : nullptr;
    // A copy, because the texture and masks belong to this object and would otherwise change the
    // shared WallBreak material.
    std::shared_ptr<engine::Material> instance = engine::Material::Copy(*materials->WallBreak);
    instance->SetMainTexture(texture);
    renderer->SetMaterial(instance);
}

void FracturedObject::SetHitRed() {
    HOTFIX(FracturedObject, SetHitRed);
    if (!_canHitRed) return;
    engine::Renderer* renderer = SingleMeshRenderer();
    if (!renderer) return;
    _inRed = true;
    _hitRedColor = engine::Color(1, 0, 0, 1);
    renderer->GetMaterial()->SetColor("_Color", _hitRedColor);
}

void FracturedObject::ResetSingleMeshColor() {
    HOTFIX(FracturedObject, ResetSingleMeshColor);
    if (!_canHitRed) return;
    _inRed = false;
    _hitRedColor = _defaultMaterialColor;
    if (engine::Renderer* renderer = SingleMeshRenderer())
        renderer->GetMaterial()->SetColor("_Color", _defaultMaterialColor);
}

void FracturedObject::OnUpdate() {
    HOTFIX(FracturedObject, OnUpdate);
    if (!_canHitRed || (!_invincible && !_inRed)) return;
    // Reads the cached reference directly: SingleMeshRenderer would log an error on each update
    // without a mesh.
    engine::Renderer* renderer = _singleMeshRenderer.Get();
    if (!renderer) return;
    // A frame of 0.02 s gives t = 0.3, so a flash on a white mesh takes green from 0 to 0.3 and
    // then to 0.51.
    const float t = engine::Time::DeltaTime() * 15.0f;
    std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    if (_invincible) {
        const engine::Color c = material->GetColor("_Color");
        if (!Near(c, _invincibleColor)) {
            const engine::Color next = engine::Color::Lerp(c, _invincibleColor, t);
            // Lerp covers only a part of the remaining way each time, so the last step snaps to
            // the target; after that the Near test above ends the writing.
            material->SetColor("_Color", Near(next, _invincibleColor) ? _invincibleColor : next);
        }
    }
    if (_inRed) {
        _hitRedColor = engine::Color::Lerp(_hitRedColor, _defaultMaterialColor, t);
        if (Near(_hitRedColor, _defaultMaterialColor)) {
            _hitRedColor = _defaultMaterialColor;
            _inRed = false;
        }
        // Written after the tint, so a fading flash covers the tint while it lasts.
        material->SetColor("_Color", _hitRedColor);
    }
}

float FracturedObject::CalcChunkMass() {
    HOTFIX(FracturedObject, CalcChunkMass);
    return engine::Random::Range(MinRandMass, MaxRandMass);
}

engine::Renderer* FracturedObject::SingleMeshRenderer() {
    HOTFIX(FracturedObject, SingleMeshRenderer);
    engine::GameObject* mesh = SingleMeshObject.Get();
    if (!mesh) {
        engine::Log::Error("SingleMeshObject == null, gameObjName:" + Name());
        return nullptr;
    }
    if (!_singleMeshRenderer.Get()) _singleMeshRenderer = mesh->GetComponent<engine::Renderer>();
    return _singleMeshRenderer.Get();
}

engine::Mesh* FracturedObject::SingleMesh() {
    HOTFIX(FracturedObject, SingleMesh);
    engine::GameObject* mesh = SingleMeshObject.Get();
    if (!mesh) return nullptr;
    if (!_singleMesh)
        if (engine::MeshFilter* filter = mesh->GetComponent<engine::MeshFilter>()) _singleMesh = filter->GetMesh();
    return _singleMesh.get();
}

void FracturedObject::OnCreateFracturedObject() {
    HOTFIX(FracturedObject, OnCreateFracturedObject);
    IsUsingSingleMeshObjectDraw = true;
    _bDetached = false;
}

void FracturedObject::SetSingleMeshVisibility(bool bEnabled) {
    HOTFIX(FracturedObject, SetSingleMeshVisibility, bEnabled);
    engine::GameObject* mesh = SingleMeshObject.Get();
    if (!mesh || bEnabled == IsUsingSingleMeshObjectDraw) return;
    if (engine::Renderer* r = mesh->GetComponent<engine::Renderer>()) r->SetEnabled(bEnabled);
    for (const engine::Ref<FracturedChunk>& ref : ListFracturedChunks) {
        FracturedChunk* chunk = ref.Get();
        if (!chunk) continue;
        if (engine::Renderer* r = chunk->Renderer()) r->SetEnabled(!bEnabled);
        chunk->ResetPos();
    }
    IsUsingSingleMeshObjectDraw = bEnabled;
}

// Uses the box around each mesh as its volume, and needs two passes because the shares depend on
// the total: 2, 3 and 5 give 0.2, 0.3 and 0.5. Chunks without a mesh are left out and keep their
// old values.
void FracturedObject::ComputeChunksRelativeVolume() {
    HOTFIX(FracturedObject, ComputeChunksRelativeVolume);
    std::vector<std::pair<FracturedChunk*, float>> volumes;
    float total = 0;
    for (const engine::Ref<FracturedChunk>& ref : ListFracturedChunks) {
        FracturedChunk* chunk = ref.Get();
        engine::MeshFilter* filter = chunk ? chunk->GetComponent<engine::MeshFilter>() : nullptr;
        std::shared_ptr<engine::Mesh> mesh = filter ? filter->sharedMesh.Shared() : nullptr;
        if (!mesh) continue;
        const engine::Vector3 size = mesh->GetBounds().Size();
        const float v = size.x * size.y * size.z;
        volumes.emplace_back(chunk, v);
        total += v;
    }
    for (auto& [chunk, v] : volumes) {
        chunk->Volume = v;
        chunk->RelativeVolume = v / total;
    }
}

void FracturedObject::DeleteChunks() {
    HOTFIX(FracturedObject, DeleteChunks);
    for (const engine::Ref<FracturedChunk>& ref : ListFracturedChunks)
        if (FracturedChunk* chunk = ref.Get()) engine::Object::DestroyNow(chunk->GetGameObject());
    ListFracturedChunks.clear();
    if (engine::GameObject* mesh = SingleMeshObject.Get()) engine::Object::DestroyNow(mesh);
}

// Prepares the object for cutting: an inactive copy becomes the source and a FracturedObject gets
// its settings. No chunks are made here.
FracturedObject* AutoGenFractured::Gen() {
    HOTFIX(AutoGenFractured, Gen);
    engine::GameObject* self = GetGameObject();
    engine::Transform* transform = GetTransform();
    engine::GameObject* copy = engine::Instantiate(*self);
    copy->SetName("SourceObject");
    copy->GetTransform()->SetPosition(transform->Position());
    copy->GetTransform()->SetRotation(transform->Rotation());
    copy->GetTransform()->SetParent(transform, true);
    // Now that the copy hangs below the original, a local scale of 1 gives it the original's size;
    // repeating a scale of 2 would double it to 4.
    copy->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
    const std::vector<engine::Transform*> children = transform->Children();
    // Clears the original's children, sparing the copy by its name. The copy was taken earlier and
    // has its own duplicates of them.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->GetGameObject()->Name() != copy->Name()) engine::Object::DestroyNow((*it)->GetGameObject());
    if (AutoGenFractured* own = copy->GetComponent<AutoGenFractured>()) engine::Object::DestroyNow(own);
    copy->SetActive(false);

    FracturedObject* fractured = self->GetComponent<FracturedObject>();
    // Added after the copy was taken, so the source does not receive this new component. One that
    // is already there is set up again.
    if (!fractured) fractured = self->AddComponent<FracturedObject>();
    fractured->SourceObject = copy;
    fractured->GenerateIslands = false;
    fractured->ChunkType = ChunkType;
    fractured->FracturePattern = EFracturePattern::Bsp;
    fractured->SplitRegularly = true;
    fractured->GenerateNumChunks = CutCount;
    fractured->MinColliderVolumeForBox = 1000;
    // Each run draws a new seed; a random value of 0.25 gives 250000.
    fractured->RandomSeed = static_cast<int32_t>(std::lround(engine::Random::Value() * 1000000.0f));
    fractured->ChunkPhysicMaterial = PhysicMaterial;
    fractured->SplitMaterial = CutMaterial;
    fractured->AlwaysComputeColliders = true;
    fractured->SplitSizeVariation = 0.5f;
    fractured->CurrHp = Hp;
    // OnCreate refills CurrHp from MaxHp, so the two have to agree for Hp to last.
    fractured->MaxHp = Hp;
    return fractured;
}
