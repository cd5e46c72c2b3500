/*
 * Runs a small combat world for one test: it seeds the random numbers, redirects table reads,
 * stores the profile in a temporary folder, replaces effect creation and puts down a few boxes.
 * Units are either assembled by hand or ordered from the real factories, whose answers arrive
 * frames later; the kit steps the engine with game time stopped until they do, then writes the
 * test's numbers over the factory's. The recorder listens to fight triggers and polls for deaths
 * to give a text trace. What the constructor redirects globally, the destructor undoes in a fixed
 * order.
 */
#include "game/combat/testing/CombatTestKit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Paths.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/passives/PassivitySkillMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterShield.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterFactory.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/waves/MissionAuthoring.h"
#include "game/missions/waves/MonsterGroupData.h"
#include "game/missions/waves/MonsterTriggerData.h"
#include "game/presentation/EffectFactory.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/weapons/fps/AimTarget.h"

ENGINE_REGISTER_COMPONENT(TestCreature) {}
ENGINE_REGISTER_COMPONENT(TestHuman) {}

namespace {

// An object that is null or no longer alive is written as "null", so a trace line can name a
// killer that has already left the world.
std::string NameOf(Creature* c) { return engine::IsAlive(c) ? c->Name() : std::string("null"); }

// The position is the box's centre: the ground at y = -0.5 with height 1 has its top at y = 0.
// With EntityMaterial::Null the collider gets no material.
engine::GameObject* Box(const char* name, engine::Vector3 at, engine::Vector3 size, int layer, EntityMaterial m) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    if (m != EntityMaterial::Null) ColliderUtility::SetEntityMaterial(box, m);
    return go;
}

// The offset is local to the parent, so the node keeps its place on the unit wherever the unit is
// spawned.
engine::Transform* Node(engine::Transform* parent, const char* name, engine::Vector3 local) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition(local);
    return go->GetTransform();
}

}  // namespace

// ---- Recorder ----

class CombatRecorder::Recording : public FightTriggerBase {
public:
    Recording(CombatRecorder* recorder, Creature* owner) : recorder_(recorder), owner_(owner) {}

    void AfterHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* d, EDamageType type) override {
        // Each trigger sweeps before it writes its own line, so a death or revival that has
        // already happened stands ahead of this event in the trace.
        recorder_->Sweep();
        recorder_->Add("hit " + NameOf(owner_.Get()) + " by=" + NameOf(attacker) +
                       " type=" + std::to_string(static_cast<int>(type)) + " hurt=" + std::to_string(d->HurtValue) +
                       " shield=" + std::to_string(d->ShieldHurtValue) + " crit=" + std::to_string(d->IsCirt) +
                       " head=" + std::to_string(d->HitHead) + " id=" + std::to_string(d->HitId));
    }
    void OnShieldBreak() override {
        recorder_->Sweep();
        recorder_->Add("shieldbreak " + NameOf(owner_.Get()));
    }
    void AfterKilledEnemy(Creature* killed, DamageParam* d, EDamageType type) override {
        recorder_->Sweep();
        recorder_->Add("killed " + NameOf(killed) + " by=" + NameOf(owner_.Get()) +
                       " type=" + std::to_string(static_cast<int>(type)));
    }
    void OnKillMonster(MonsterBase* monster) override {
        recorder_->Sweep();
        recorder_->Add("killmonster " + NameOf(monster) + " by=" + NameOf(owner_.Get()));
    }

private:
    CombatRecorder* recorder_;
    // Held as a Ref, so an owner that is gone prints as "null" and is not reached through a stale
    // pointer.
    engine::Ref<Creature> owner_;
};

void CombatRecorder::Track(Creature* creature) {
    NO_HOTFIX;  // test kit
    if (!creature) return;
    // The name is copied now, so later "die" and "alive" lines use it even if the creature is
    // renamed; the trigger lines read the current name. The present state is kept too, so a
    // creature that is already dead gives no "die" line.
    tracked_.push_back({creature, creature->Name(), creature->InDie()});
    triggers_.push_back(std::make_unique<Recording>(this, creature));
    // The creature's trigger list gets a plain pointer and the recorder stays the owner. Each
    // trigger is allocated on its own, so its address holds when the vector grows.
    creature->BuffMgr()->GetFightTriggers().Add(triggers_.back().get());
}

void CombatRecorder::Sweep() {
    NO_HOTFIX;  // test kit
    for (Tracked& t : tracked_) {
        Creature* c = t.creature.Get();
        // Only a change since the last sweep gives a line. A creature that dies and revives
        // between two sweeps leaves none, and one whose object is gone is passed over.
        if (!c || t.dead == c->InDie()) continue;
        t.dead = c->InDie();
        if (t.dead) Add("die " + t.name + " killer=" + NameOf(c->HitMgr()->Killer()));
        else Add("alive " + t.name);
    }
}

std::vector<std::string> CombatRecorder::Trace() {
    NO_HOTFIX;  // test kit
    // The last sweep picks up deaths that no later trigger has reported. The caller gets a copy of
    // the lines, so a trace taken earlier does not grow.
    Sweep();
    return lines_;
}

// ---- Kit ----

CombatTestKit::CombatTestKit(uint32_t seed, std::map<std::string, std::string> tableOverrides) : seed(seed) {
    // Seeding comes first, so everything built below draws from the same sequence for the same
    // seed.
    engine::Random::InitState(static_cast<int32_t>(seed));
    TableSource::Reader folder = TableSource::Folder("content");
    // The kit's heroes start unarmed: without a default-equipment row an empty loadout
    // picks up no gun (a test that wants the default gun overrides the table).
    tableOverrides.emplace("battle/default_equip/default_equip", "Id\tGunItemId\r\n");
    // An override's key is the table's name without folder or extension; the full path is put
    // together here and compared exactly. Paths that match no key are read from the content
    // folder. The empty default-equipment table above was added with emplace, which leaves a
    // test's own entry for that table in place.
    TableSource::SetReader(
        [folder, overrides = std::move(tableOverrides)](const std::string& path) -> std::optional<std::string> {
            for (const auto& [name, text] : overrides) {
                const std::string full = std::string(TableDatabase::tablesPath) + name +
                                         std::string(TableDatabase::tableExtension);
                if (path == full) return text;
            }
            return folder(path);
        });
    // Tables loaded under an earlier reader are dropped after the new reader is set, so that the
    // next access reads through the overrides.
    TableDatabase::UnLoadAll();
    TableMgr::InitTableUrl();
    // The session's profile is stored at once: into a folder of the kit's own.
    std::string storage = (std::filesystem::temp_directory_path() / "combat-kit-XXXXXX").string();
    // mkdtemp writes the unique name into the string itself. If it fails, storageFolder_ stays
    // empty, which later tells the destructor that there is no folder to remove and no path to
    // reset.
    if (mkdtemp(storage.data())) {
        storageFolder_ = storage;
        engine::Paths::SetPersistentPath(storageFolder_);
    }
    PlayerData profile;
    profile.Pid = PlayerId;
    PlayerDataMgr::SetData(&profile);
    // The replacement answers at once, within the call, with an effect on a bare object of the
    // requested name. The name goes into effectsCreated and the effect into effects, so a test can
    // check both. The lambda captures this kit, which is why the destructor has to replace it.
    EffectFactory::SetCreator([this](const std::string& name, EffectFactory::CreatedNotify notify) {
        effectsCreated.push_back(name);
        engine::GameObject* go = engine::GameObject::Create(name);
        // A looping particle system keeps the effect playing until its user hands it back.
        go->AddComponent<engine::ParticleSystem>();
        Effect* effect = go->AddComponent<Effect>();
        effects.emplace_back(effect);
        if (notify) notify(effect);
    });
    // The cover is 1 high and centred on z = -3, and the wall is 4 high and centred on z = -10.
    // Both stand on the ground plane y = 0.
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, Layers::Ground, EntityMaterial::Concrete);
    Box("Cover", {0, 0.5f, -3}, {2, 1, 0.5f}, Layers::CoverMonster, EntityMaterial::Concrete);
    Box("Wall", {0, 2, -10}, {20, 4, 0.5f}, Layers::Obstacle, EntityMaterial::Concrete);
    engine.Step();
}

CombatTestKit::~CombatTestKit() {
    // The mission is left as a scene change leaves it, while the world still runs.
    if (Mission* mission = mission_.Get()) engine::Object::DestroyNow(mission->GetGameObject());
    // The region tree goes after the mission that was using it. Both are held as Refs, so a test
    // that has already destroyed either one causes no second destruction.
    if (engine::GameObject* root = regionRoot_.Get()) engine::Object::DestroyNow(root);
    // The flag is static and would carry over into the next test. It is lowered only if this kit's
    // own StartMission made a row.
    if (missionRow_) Mission::InitFinish = false;
    // Parked units and the pools (static) go with the session's world.
    MonsterFactory::ClearAll();
    // Loads still queued (a hero's gun asked for in the last frames) go with the session.
    ResourcesDatabase::ResetForTesting();
    // The constructor's creator points to this kit, so it gives way to one that makes nothing and
    // never calls notify. Effects asked for during the rest of the teardown are thus dropped.
    // Setting the creator to null is left to EffectSeamReset.
    EffectFactory::SetCreator([](const std::string&, EffectFactory::CreatedNotify) {});
    TableSource::ResetReader();
    if (!storageFolder_.empty()) {
        // The path is reset before the folder is deleted, and a failed deletion is ignored so that
        // it does not throw out of the destructor.
        engine::Paths::SetPersistentPath("");
        std::error_code ignored;
        std::filesystem::remove_all(storageFolder_, ignored);
    }
}

CombatTestKit::EffectSeamReset::~EffectSeamReset() { EffectFactory::SetCreator(nullptr); }

void CombatTestKit::Step(int frames) {
    NO_HOTFIX;  // test kit
    engine.Step(frames);
}

void CombatTestKit::StepSeconds(float seconds) {
    NO_HOTFIX;  // test kit
    // Seconds become 0.02 s frames, rounded to the nearest: 1 s gives 50.5, cut to 50 frames. A
    // very short time such as 0.005 s gives 0.75, cut to 0, and is raised to one frame.
    const int frames = engine::TruncToI32(seconds / 0.02f + 0.5f);
    engine.Step(frames < 1 ? 1 : frames);
}

// Assembles a unit by hand, without factory, table or resource package, so it is ready when the
// call returns. The row is filled from the spec and must outlive the unit, since only its pointer
// is handed over.
template <class T>
T* CombatTestKit::Build(const SpawnSpec& spec, CreatureDeploy* row) {
    NO_HOTFIX;  // test kit
    row->name = spec.name;
    row->scale = spec.scale;
    row->lockCreatureDieId = spec.lockCreatureDieId;
    row->soundPlanId = spec.soundPlanId;
    row->showHurtNum = true;
    engine::GameObject* go = engine::GameObject::Create(spec.name);
    // The object stays inactive while its colliders, slots, team, level and row are put in place,
    // and is switched on only when all of that is there for the initialisation to read.
    go->SetActive(false);
    go->SetLayer(spec.team == ::TeamType::Self ? Layers::Character : Layers::Monster);
    go->GetTransform()->SetPosition(spec.position);
    auto* body = go->AddComponent<engine::CapsuleCollider>();
    // The body capsule covers y = 0 to 1.8. The head sphere at 1.7 with radius 0.2 covers 1.5 to
    // 1.9, so its top 0.1 stands clear of the body.
    body->SetRadius(0.4f);
    body->SetHeight(1.8f);
    body->SetCenter({0, 0.9f, 0});
    ColliderUtility::SetEntityMaterial(body, spec.material);
    engine::Transform* head = Node(go->GetTransform(), "Head", {0, 1.7f, 0});
    // The head takes the layer of the body, so a ray that is filtered for one also finds the
    // other.
    head->GetGameObject()->SetLayer(go->Layer());
    auto* headCollider = head->GetGameObject()->AddComponent<engine::SphereCollider>();
    headCollider->SetRadius(0.2f);
    ColliderUtility::SetEntityMaterial(headCollider, EntityMaterial::Head);
    auto* bind = go->AddComponent<CommonSlotBind>();
    bind->Center = Node(go->GetTransform(), "Center", {0, 1, 0});
    bind->Top = Node(go->GetTransform(), "Top", {0, 2, 0});
    bind->HeadColldier = head;
    bind->BodyColldier = go->GetTransform();
    T* c = go->AddComponent<T>();
    c->SetTeamType(spec.team);
    c->SetLevel(spec.level);
    // The qualified call runs GameEntity's own SetDeploy and bypasses whatever a derived class
    // defines under that name.
    c->GameEntity::SetDeploy(row);
    c->AutoSetRuntimeId();
    go->SetActive(true);
    c->FirstInit(false);
    c->InitAlways(false);
    CreatureAttrMgr* attr = c->AttrMgr();
    // The spec's numbers go in after both init calls, so they have the last word. The maximum hp
    // and the shield pass through int32_t and have to fit its range.
    attr->ResetMaxHp(static_cast<int32_t>(spec.hp));
    attr->SetHp(spec.hp);
    attr->AddMaxShield(static_cast<int32_t>(spec.shield));
    attr->SetAtk(spec.attack);
    return c;
}

TestCreature* CombatTestKit::SpawnCreature(const SpawnSpec& spec) {
    NO_HOTFIX;  // test kit
    auto row = std::make_unique<CreatureDeploy>();
    CreatureDeploy* raw = row.get();
    // The kit owns the row for as long as it lives. Moving the unique_ptr into the vector leaves
    // the row at the same address, so the raw pointer taken above stays valid.
    rows_.push_back(std::move(row));
    return Build<TestCreature>(spec, raw);
}

TestCreature* CombatTestKit::SpawnHero(SpawnSpec spec) {
    NO_HOTFIX;  // test kit
    // The spec is a copy, so forcing the team does not touch the caller's. The hero also takes the
    // session's player id as its unique id, which ties it to the stored profile.
    spec.team = ::TeamType::Self;
    TestCreature* hero = SpawnCreature(spec);
    hero->CreatureType = ::CreatureType::Character;
    hero->SetUniqueId(static_cast<uint64_t>(GamePlayer::Pid()));
    return hero;
}

// The type's registered name goes into the row and decides which class the factory makes; the cast
// then checks the result. A null unit has already been reported further down, so only a unit of
// the wrong class adds a failure here.
template <class T>
T* CombatTestKit::BuildMonster(const SpawnSpec& spec) {
    NO_HOTFIX;  // test kit
    MonsterBase* unit = SpawnOfClass(spec, T::StaticType().FullName());
    T* typed = dynamic_cast<T*>(unit);
    if (unit && !typed) ADD_FAILURE() << "the enemy factory made no " << T::StaticType().FullName();
    return typed;
}

MonsterBase* CombatTestKit::SpawnOfClass(const SpawnSpec& spec, const std::string& unitClass) {
    NO_HOTFIX;  // test kit
    std::shared_ptr<Table> table = TableMgr::GetTable(MonsterDeploy::StaticType());
    if (!table) {
        ADD_FAILURE() << "no monster table";
        return nullptr;
    }
    // A row of the kit's own for every unit: the spec's row values are the unit's alone.
    auto row = std::make_unique<MonsterDeploy>();
    // Ids are handed out in sequence, so two units with different specs never share a row.
    row->id = nextRowId_++;
    row->name = spec.name;
    row->model = UnitTemplate;
    row->entityClass = unitClass;
    row->scale = spec.scale;
    row->lockCreatureDieId = spec.lockCreatureDieId;
    row->soundPlanId = spec.soundPlanId;
    row->showHurtNum = true;
    row->ImmediateDestroy = spec.immediateDestroy;
    // The id is read before the row is moved into the table, because the pointer is empty
    // afterwards.
    const int32_t rowId = row->id;
    table->SetSection(rowId, std::move(row));
    MonsterBase* unit = SpawnMonsterOfRow(rowId, spec);
    if (!unit) return nullptr;
    // The template's ragdoll bones are off while the unit lives (the humanoid controller
    // switches them on at death): a living unit has one body capsule and one head sphere.
    if (CommonSlotBind* bind = unit->GetGameObject()->GetComponent<CommonSlotBind>())
        for (engine::Rigidbody* bone : {bind->RagdoolBody.Get(), bind->RagdoolHead.Get()})
            if (auto* collider = bone ? bone->GetGameObject()->GetComponent<engine::Collider>() : nullptr)
                collider->SetEnabled(false);
    // The body's surfaces take the spec's material; the head stays Head.
    for (engine::Collider* collider : unit->GetGameObject()->GetComponentsInChildren<engine::Collider>(true))
        if (ColliderUtility::GetEntityMaterial(collider) != EntityMaterial::Head)
            ColliderUtility::SetEntityMaterial(collider, spec.material);
    return unit;
}

MonsterBase* CombatTestKit::SpawnMonster(const SpawnSpec& spec) {
    NO_HOTFIX;  // test kit
    return BuildMonster<MonsterBase>(spec);
}

bool CombatTestKit::EnsureResources() {
    NO_HOTFIX;  // test kit
    // Opens the package only if no manifest is loaded yet, so a test that brought its own
    // BundledResources keeps it. The package and the database are checked separately. The result
    // is true only when the database was made here, and the caller passes it to AwaitLoads, which
    // then removes it again.
    if (!AssetBundles::AssetBundleManager::_assetBundleManifest) {
        resources_ = std::make_unique<BundledResources>();
        EXPECT_TRUE(resources_->ok) << resources_->error;
        // The package moves the persistent folder: the session's records stay in the kit's.
        if (!storageFolder_.empty()) engine::Paths::SetPersistentPath(storageFolder_);
    }
    if (ResourcesDatabase::_instance.Get()) return false;
    engine::GameObject* go = engine::GameObject::Create("ResourcesDatabase");
    engine::Scenes::KeepAcrossScenes(go);
    ResourcesDatabase::_instance = go->AddComponent<ResourcesDatabase>();
    return true;
}

void CombatTestKit::AwaitLoads(const bool& arrived, bool startedDatabase, int settleFrames) {
    NO_HOTFIX;  // test kit
    // The loads take frames but no game time: the test's clock starts where it was.
    const float timeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    // The flag is taken by reference because the load callback sets it during these steps. After
    // 60 frames without an answer the wait ends quietly and the settle frames are skipped; the
    // caller notices by its empty Ref.
    for (int i = 0; i < 60 && !arrived; ++i) Step();
    if (arrived && settleFrames > 0) Step(settleFrames);
    engine::Time::SetTimeScale(timeScale);
    // A test without a database of its own keeps none: what it requests stays queued.
    if (startedDatabase) {
        if (ResourcesDatabase* db = ResourcesDatabase::_instance.Get()) engine::Object::DestroyNow(db->GetGameObject());
        ResourcesDatabase::ResetForTesting();
    }
}

Character* CombatTestKit::SpawnCharacter(SpawnSpec spec) {
    NO_HOTFIX;  // test kit
    const bool startedDatabase = EnsureResources();
    // The spawn call below names no hero row, so the wanted one is put into the profile
    // beforehand.
    if (PlayerData* profile = PlayerDataMgr::Data()) profile->RoleId = HeroRowId;
    // Equipment data that a test has already set is kept; otherwise the hero is given an empty
    // set.
    if (!EquipDataMgr::Data()) {
        EquipsSourceData nothingWorn;
        EquipDataMgr::SetData(&nothingWorn);
    }
    // The active character is remembered and put back after the spawn, so making a hero does not
    // change whom the test has active. It is held as a Ref because frames pass in between.
    engine::Ref<Creature> active = GamePlayer::ActiveCharacter();
    bool arrived = false;
    engine::Ref<Character> spawned;
    CharacterFactory::SpawnLocalCharacter(spec.position, false, 1, 0, [&arrived, &spawned](Character* hero) {
        arrived = true;
        spawned = hero;
    });
    AwaitLoads(arrived, startedDatabase);
    GamePlayer::SetActiveCharacter(active.Get());
    Character* hero = spawned.Get();
    if (!hero) {
        ADD_FAILURE() << "the hero factory did not spawn row " << HeroRowId;
        return nullptr;
    }
    // The kit's hero has only the spec's numbers: none of the profile hero's attributes
    // and passives (a test that wants passives equips them).
    if (hero->EquipsData) {
        for (const HeroDataMgr::PasivityInfo& p : hero->EquipsData->BattlePassivitys)
            if (p.Deploy) hero->PassivitySkillMgr()->UnEquip(p.Deploy->id);
        // The list is emptied only after the loop, which needs its entries to know which passives
        // to take off.
        hero->EquipsData->BattlePassivitys.clear();
    }
    auto flat = std::make_shared<AttrData>();
    auto percent = std::make_shared<AttrPercentData>();
    // Newly made attribute sets replace the profile's, and the properties are worked out again
    // from them. The spec's hp, shield and attack follow below, so that this calculation cannot
    // overwrite them.
    hero->SetChrAttrData(flat, percent);
    if (hero->EquipsData) hero->AttrMgr()->InitCharacterProperty(*hero->EquipsData, *flat, *percent);
    hero->GetGameObject()->SetName(spec.name);
    hero->SetLevel(spec.level);
    CreatureAttrMgr* attr = hero->AttrMgr();
    attr->ResetMaxHp(static_cast<int32_t>(spec.hp));
    attr->SetHp(spec.hp);
    attr->AddMaxShield(static_cast<int32_t>(spec.shield));
    attr->SetAtk(spec.attack);
    return hero;
}

MonsterBase* CombatTestKit::SpawnMonsterOfRow(int32_t rowId, SpawnSpec spec) {
    NO_HOTFIX;  // test kit
    const bool startedDatabase = EnsureResources();
    bool arrived = false;
    engine::Ref<MonsterBase> spawned;
    // Team and level go to the factory, while hp, shield and attack are set once the unit has
    // arrived and replace what the row gave it. Everything else about the unit still comes from
    // the row.
    MonsterFactory::CreateMonster(rowId, spec.team, spec.level, MonsterIntensity::Normal, spec.position, nullptr, false,
                                  [&arrived, &spawned](MonsterBase* unit) {
                                      arrived = true;
                                      spawned = unit;
                                  });
    AwaitLoads(arrived, startedDatabase);
    MonsterBase* unit = spawned.Get();
    if (!unit) {
        ADD_FAILURE() << "the enemy factory did not spawn row " << rowId;
        return nullptr;
    }
    unit->GetGameObject()->SetName(spec.name);
    CreatureAttrMgr* attr = unit->AttrMgr();
    attr->ResetMaxHp(static_cast<int32_t>(spec.hp));
    attr->SetHp(spec.hp);
    attr->AddMaxShield(static_cast<int32_t>(spec.shield));
    attr->SetAtk(spec.attack);
    return unit;
}

MonsterBase* CombatTestKit::SpawnRowUnit(int32_t rowId, const engine::Vector3& at, int settleFrames,
                                         bool enableRigidbody, bool rowSons) {
    NO_HOTFIX;  // test kit
    // Unlike SpawnMonsterOfRow, this leaves the unit with its row's own numbers and name, and
    // returns null without adding a test failure, so the caller has to check.
    const bool startedDatabase = EnsureResources();
    // The sons are made while the unit sets up: the row lists none for that moment only.
    MonsterDeploy* row = rowSons ? nullptr : TableMgr::GetDeploy<MonsterDeploy>(rowId);
    std::vector<int32_t> sons;
    // Swapping empties the table's list without copying it. The row is shared, so the list is
    // swapped back after the wait whether or not the unit came. With rowSons true, or with no such
    // row, the pointer is null and nothing is touched.
    if (row) sons.swap(row->sonMonster);
    bool arrived = false;
    engine::Ref<MonsterBase> spawned;
    MonsterFactory::CreateMonster(rowId, ::TeamType::Monster, 1, MonsterIntensity::Normal, at, nullptr, enableRigidbody,
                                  [&arrived, &spawned](MonsterBase* unit) {
                                      arrived = true;
                                      spawned = unit;
                                  });
    AwaitLoads(arrived, startedDatabase, settleFrames);
    if (row) row->sonMonster.swap(sons);
    return spawned.Get();
}

void CombatTestKit::WalkHero(Character* hero, bool moving, const engine::Vector3& direction) {
    NO_HOTFIX;  // test kit
    const bool initFinish = Mission::InitFinish;
    Mission::InitFinish = true;  // the hero's frame step runs only in a set-up mission
    hero->SetMove(moving, direction);
    // Steps until the hero's state agrees with the request, for at most 20 frames. If it agrees
    // already, no frame runs. The mission flag then returns to its earlier value, so a test
    // without a mission is left as it was.
    for (int i = 0; i < 20 && hero->InMove() != moving; ++i) Step();
    Mission::InitFinish = initFinish;
}

TestHuman* CombatTestKit::SpawnHuman(const SpawnSpec& spec) {
    NO_HOTFIX;  // test kit
    TestHuman* human = BuildMonster<TestHuman>(spec);
    if (!human) return nullptr;
    // The template's animator takes the humanoid's parameters and layers, so the
    // controller's parameter writes can be read back.
    auto* animator = human->GetGameObject()->GetComponent<engine::Animator>();
    if (!animator) animator = human->GetGameObject()->AddComponent<engine::Animator>();
    animator->SetController(HumanoidAnimatorController());
    // The controller is initialised again after the animator has its new parameters, because the
    // factory's setup ran against the template's own.
    human->controller.Init(false);
    return human;
}

std::shared_ptr<engine::AnimatorController> CombatTestKit::HumanoidAnimatorController() {
    NO_HOTFIX;  // test kit
    using P = ThirdPersonController::EAnimatorParam;
    // Parameters that are not listed count as float, so a new bool or int one has to be added here
    // to get its proper type.
    auto type = [](P p) -> const char* {
        switch (p) {
            case P::InCrouch:
            case P::IsDead:
            case P::IsAiming:
            case P::Reload:
            case P::ShootLoop:
            case P::InAttack:
            case P::NearCover:
            case P::TakeDown:
            case P::PackUp: return "bool";
            case P::GunTypeId:
            case P::HitTypeId:
            case P::EquipItemId:
            case P::FullActionType:
            case P::FullLoopActionType:
            case P::DeadType:
            case P::ThrowState:
            case P::AttackType: return "int";
            default: return "float";
        }
    };
    std::string json = R"({"format":"anim/1","parameters":[)";
    // Casting the counter to the enum relies on its values running from 0 to ParamCount - 1
    // without gaps. A comma goes before each entry except the first, which keeps the JSON valid.
    // Bools default to false and the rest to 0.
    for (int32_t v = 0; v < ThirdPersonController::ParamCount; ++v) {
        const P p = static_cast<P>(v);
        const std::string t = type(p);
        json += std::string(v ? "," : "") + R"({"name":")" + ThirdPersonController::ParamName(p) + R"(","type":")" + t +
                R"(","default":)" + (t == "bool" ? "false" : "0") + "}";
    }
    json += R"(],"layers":[)";
    // The order in this array is the layers' order in the controller. The loop's 5 has to change
    // along with the array. Each layer has a single looping state, Empty, which plays the one clip
    // defined at the end.
    const char* layers[] = {"BaseLayer", "Aiming", "UpperBody", "Shot", "FullBody"};
    for (int i = 0; i < 5; ++i)
        json += std::string(i ? "," : "") + R"({"name":")" + layers[i] +
                R"(","weight":1,"default":"Empty","states":[{"name":"Empty","clip":"Empty","loop":true}]})";
    json += R"(],"clips":{"Empty":{"length":1,"loop":true}}})";
    std::string error;
    std::shared_ptr<engine::AnimatorController> controller = engine::AnimatorController::Read(
        json, "test/humanoid.controller", error);
    // A text that cannot be read fails the test with the reader's message, and the null pointer is
    // still returned.
    EXPECT_TRUE(controller) << error;
    return controller;
}

MonsterZombie* CombatTestKit::SpawnZombie(const SpawnSpec& spec) {
    NO_HOTFIX;  // test kit
    return BuildMonster<MonsterZombie>(spec);
}

MonsterShield* CombatTestKit::SpawnShield(const SpawnSpec& spec) {
    NO_HOTFIX;  // test kit
    return BuildMonster<MonsterShield>(spec);
}

MonsterHuman* CombatTestKit::SpawnMonsterHuman(const SpawnSpec& spec) {
    NO_HOTFIX;  // test kit
    return BuildMonster<MonsterHuman>(spec);
}

AimTarget* CombatTestKit::PlaceCrosshair() {
    NO_HOTFIX;  // test kit
    bool arrived = false;
    engine::AssetPtr loaded;
    ResourcesDatabase::Load("fps/crosshair.prefab", [&](engine::AssetPtr asset) {
        arrived = true;
        loaded = asset;
    });
    // Unlike the unit spawns, this starts no database. Without a running one the request stays
    // queued and the result is null after 20 frames. Game time runs on during the wait, so the
    // test's clock moves.
    for (int i = 0; i < 20 && !arrived; ++i) Step();
    engine::GameObject* go = loaded ? ResourcesDatabase::Instantiate(loaded) : nullptr;
    AimTarget* aim = go ? go->GetComponent<AimTarget>() : nullptr;
    if (!aim) return nullptr;
    // With a main camera the crosshair hangs below it and keeps its local pose; without one it
    // stays where it was made and is still registered as the aim target.
    if (engine::Camera* camera = CameraMain::MainCamera()) go->GetTransform()->SetParent(camera->GetTransform(), false);
    CameraMain::SetAimTarget(aim);
    return aim;
}

SceneCover* CombatTestKit::AnyCover() {
    NO_HOTFIX;  // test kit
    // One bare cover, attached to no game object, serves every call and lives until the program
    // ends. Anything written to it is still there in later tests.
    static SceneCover cover;
    return &cover;
}

TestRule* CombatTestKit::AddRule(Creature* creature) {
    NO_HOTFIX;  // test kit
    rules_.push_back(std::make_unique<TestRule>());
    // The kit owns the rule and the creature's trigger list only points to it. The creature must
    // not be null here, unlike in the recorder's Track.
    creature->BuffMgr()->GetFightTriggers().Add(rules_.back().get());
    return rules_.back().get();
}

// ---- Fixture ----

uint32_t CombatTest::SeedOf(const std::string& testName) {
    NO_HOTFIX;                 // test kit
    uint32_t h = 2166136261u;  // FNV-1a: the same seed on every machine
    // Reading the bytes as unsigned gives the same hash where plain char is signed. The product
    // wraps at 32 bits, as unsigned arithmetic is defined to do. An empty name skips the loop and
    // returns the starting value.
    for (unsigned char ch : testName) h = (h ^ ch) * 16777619u;
    return h;
}

// The seed comes from "Suite.Name", so a test draws the same random numbers whether it runs alone
// or among others. The kit member is a reference into kitPtr, which therefore has to be
// initialised first.
CombatTest::CombatTest()
    : kitPtr(std::make_unique<CombatTestKit>(SeedOf([] {
          const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
          return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
      }()))),
      kit(*kitPtr) {}

void CombatTest::TearDown() {
    NO_HOTFIX;  // test kit
    if (HasFailure()) std::printf("combat test seed: %u\n", kit.seed);
}

Mission* CombatTestKit::StartMission(const MissionSpec& spec) {
    NO_HOTFIX;  // test kit
    // The mission gets only a plain pointer to this row, so the kit keeps it. A row being present
    // also tells the destructor to lower InitFinish.
    missionRow_ = std::make_unique<::MissionDeploy>();
    missionRow_->id = spec.id;
    missionRow_->SceneType = spec.type;
    missionRow_->WaveCount = spec.waveCount;
    missionRow_->Regions = {"region_a"};
    auto under = [](const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    };
    engine::GameObject* root = engine::GameObject::Create("RegionRoot");
    // The tree is built while inactive, so its waves do not come to life before the authoring step
    // has run over them.
    root->SetActive(false);
    regionRoot_ = root;
    engine::GameObject* region = under("region_a", root);
    auto* waves = region->AddComponent<MissionWaveMgr>();
    waves->CommObject = under("CommObject", region);
    // A wave count of 3 gives nodes "1", "2" and "3" with matching WaveId. The region node above
    // them has the name listed in the row's Regions.
    for (int32_t id = 1; id <= spec.waveCount; ++id)
        under(std::to_string(id), region)->AddComponent<MissionWaveRoot>()->WaveId = id;
    // The authoring step, as the bundled scenes had it before they were stored.
    MissionAuthoring::Run(root);
    root->SetActive(true);

    Mission* mission = engine::GameObject::Create("gameScene")->AddComponent<Mission>();
    mission_ = mission;
    // The row has to be set before LoadRegion, as it names the regions. InitFinish is raised last,
    // once the region is loaded and the listeners are on.
    mission->SetMissionDeploy(missionRow_.get());
    mission->LoadRegion(false);
    mission->AddEventListener();
    Mission::InitFinish = true;
    return mission;
}

MissionWaveMgr* CombatTestKit::MissionWaves() {
    NO_HOTFIX;  // test kit
    engine::GameObject* root = regionRoot_.Get();
    // Gives null when StartMission has not run or when the region tree has been destroyed, and
    // MissionWave passes that null on.
    engine::Transform* region = root ? root->GetTransform()->Find("region_a") : nullptr;
    return region ? region->GetGameObject()->GetComponent<MissionWaveMgr>() : nullptr;
}

MissionCreateMonsterEvent* CombatTestKit::PlanWaveEnemies(int32_t waveId, int32_t slots, int32_t monsterRowId) {
    NO_HOTFIX;  // test kit
    // A wave that is not found reaches the other overload as null and comes back as null.
    return PlanWaveEnemies(MissionWave(waveId), slots, monsterRowId);
}

MissionCreateMonsterEvent* CombatTestKit::PlanWaveEnemies(MissionWaveRoot* wave, int32_t slots, int32_t monsterRowId) {
    NO_HOTFIX;  // test kit
    if (!wave) return nullptr;
    // A wave built in code as a bare component (a test scene's) has no node to hang the
    // event under: the event gets a hidden root node of its own and joins the wave's list.
    engine::GameObject* waveNode = wave->GetGameObject();
    engine::GameObject* holder = engine::GameObject::Create("PlannedEnemies");
    holder->SetActive(false);
    if (waveNode) holder->GetTransform()->SetParent(waveNode->GetTransform(), false);
    engine::GameObject* groupNode = engine::GameObject::Create("Group");
    groupNode->GetTransform()->SetParent(holder->GetTransform(), false);
    auto* group = groupNode->AddComponent<MonsterGroupData>();
    // Each slot is one child with trigger data: 3 slots give Trigger1 to Trigger3, and 0 slots
    // give an empty group.
    for (int32_t i = 0; i < slots; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Trigger" + std::to_string(i + 1));
        slot->GetTransform()->SetParent(groupNode->GetTransform(), false);
        slot->AddComponent<MonsterTriggerData>();
    }
    auto* event = holder->AddComponent<MissionCreateMonsterEvent>();
    event->MonsterGroupData = group;
    event->MonsterId = monsterRowId;
    // Its deaths reach the wave as the wave's own events' do (the wave binds those when it
    // first becomes active, which may have passed).
    const engine::Ref<MissionWaveRoot> waveRef(wave);
    // The action holds a Ref, so an enemy that dies after its wave has gone reports to no one.
    event->DieAction = [waveRef](MonsterBase* unit) {
        if (MissionWaveRoot* w = waveRef.Get()) w->OnMonsterDestroy(unit);
    };
    if (waveNode) {
        // With a node, the authoring step runs over the whole wave, the new event included.
        // Without one it sees only the holder, so the event is put into the wave's list by hand.
        MissionAuthoring::Run(waveNode);
    } else {
        MissionAuthoring::Run(holder);
        wave->CreateMonsterEvents.emplace_back(event);
    }
    // The count is reset only now, when the slots, the row id and the authoring are all in place.
    event->ResetMonsterCount();
    return event;
}

MissionWaveRoot* CombatTestKit::MissionWave(int32_t waveId) {
    NO_HOTFIX;  // test kit
    MissionWaveMgr* waves = MissionWaves();
    return waves ? waves->GetWave(waveId) : nullptr;
}
