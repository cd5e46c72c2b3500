// Presentation records (sounds, hit and break effects, camera, interface rows) over the
// bundled content.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/CameraDeploy.h"
#include "game/config/CreatureHitDeploy.h"
#include "game/config/GuideDeploy.h"
#include "game/config/LanguageMgr.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"

namespace {

// Runs each test on the bundled tables. The reader is global, so it is installed before a test and
// taken back after it.
class PresentationRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { TableSource::SetReader(TableSource::Folder("content")); }
    void TearDown() override {
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        // Leaves no table cached. HitEffectsLinkByIdAndSkipIdZero relies on this, as it checks
        // that a table has not been loaded yet.
        TableDatabase::UnLoadAll();
    }
};

TEST_F(PresentationRecordsTest, BundledTablesLoadWithoutErrors) {
    // Has to exist before the first load, since cell and row errors are logged while a table is
    // read and a cached table is not read again.
    engine::LogCapture log;
    EXPECT_GT(TableMgr::GetTable<SoundDeploy>().count(), 0);
    EXPECT_EQ(TableMgr::GetTable<EneityMeterialDeploy>().count(), 16);
    EXPECT_GT(TableMgr::GetTable<CreatureSoundDeploy>().count(), 0);
    EXPECT_EQ(TableMgr::GetTable<GunSoundDeploy>().count(), 3);
    EXPECT_GT(BulletSoundDeploy::GetTabel().count(), 0);
    EXPECT_GT(EffectSoundDeploy::GetTable().count(), 0);
    EXPECT_GT(TableMgr::GetTable<CreatureHitDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<BattleEffectDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<ScreenHitRedDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<SelfTalkDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<FracturedHitEffectDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<FracturedDieEffectDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<FracturedForceDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<BeforeFightDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<AutoCommonDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<FaceDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<OperateDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<GuideDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<InitMailDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<CommentDeploy>().count(), 0);
    // These three tables share one record class, so the type alone cannot tell them apart and they
    // are loaded by path.
    for (const char* path : {CreatureHitEffectDeploy::HitEffectTable, CreatureHitEffectDeploy::DieEffectTable,
                             CreatureHitEffectDeploy::BulletHitObstacleTable})
        EXPECT_GT(TableDatabase::Load<CreatureHitEffectDeploy>(path).count(), 0) << path;
    // Fatal on failure, because the next line reads through the result.
    ASSERT_TRUE(CameraDeploy::Inst());
    EXPECT_FLOAT_EQ(CameraDeploy::Inst()->DefaultFov, 60);
    // Any error fails the test, except those that mention the language table, which may be absent
    // from the bundled content. Each remaining message is added as its own failure, so one run
    // shows all bad cells.
    for (const engine::LogMessage& m : log.Messages())
        if (m.type == engine::LogType::Error && m.text.find("ui/language/Language") == std::string::npos)
            ADD_FAILURE() << m.text;

    // Tables are keyed by different types: an enum value here, a string such as "drum" or a plain
    // number further down.
    EXPECT_EQ(TableMgr::GetDeploy<EneityMeterialDeploy>(EntityMaterial::Metal)->material, "metal");
    EXPECT_EQ(TableMgr::GetDeploy<FracturedHitEffectDeploy>(FracturedChunk::EFrancturedChunkType::FireDrum)->path,
              "effect/break/firedrum.prefab");
    EXPECT_EQ(TableMgr::GetDeploy<FracturedDieEffectDeploy>("drum")->path, "effect/break/drum_die.prefab");
    // One cell holds several pairs, which are read as a list of two-number lists.
    EXPECT_EQ(TableMgr::GetDeploy<InitMailDeploy>(1)->attachment,
              (std::vector<std::vector<int32_t>>{{1, 1000}, {2, 100}}));
    ASSERT_TRUE(TableMgr::GetDeploy<GuideDeploy>(1001));
    EXPECT_EQ(TableMgr::GetDeploy<GuideDeploy>(1001)->imagePath, EImagePath::IconHero);
    EXPECT_EQ(EffectSoundDeploy::GetTable().GetSection("explosion_grenade")->soundId, std::vector<int32_t>{15});
}

TEST_F(PresentationRecordsTest, SoundPlansReachTheirSubTables) {
    GunSoundDeploy* rifle = GunSoundDeploy::GetDeploy(1);
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->fire_sound, std::vector<int32_t>{1});
    // An id without a row gives null; callers have to check before use.
    EXPECT_FALSE(GunSoundDeploy::GetDeploy(404));

    BulletSoundDeploy* bullet = BulletSoundDeploy::GetDeploy(1);
    ASSERT_TRUE(bullet);
    // The path to a hit sound has two steps: the bullet's row gives the name of a sub-table, and
    // that table is keyed by the material that was hit.
    TableT<BulletHitSoundDeploy> hits = BulletSoundDeploy::GetBulletHitTable(bullet->hit_table);
    ASSERT_TRUE(hits);
    EXPECT_EQ(hits.GetSection(EntityMaterial::Metal)->hit_sounds, std::vector<int32_t>{13});
    // The sub-table has no row for Snow and offers no substitute, so the caller gets null.
    EXPECT_FALSE(hits.GetSection(EntityMaterial::Snow));

    CreatureSoundDeploy* human = CreatureSoundDeploy::GetDeploy(1);
    ASSERT_TRUE(human);
    // Works like the bullet table, but the name comes from the creature's footstep cell.
    TableT<CreatureFootStepSoundDeploy> steps = CreatureFootStepSoundDeploy::GetTable(human->footStepTable);
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps.GetSection(EntityMaterial::Metal)->normal, (std::vector<int32_t>{12, 13}));

    // A name taken from a cell stays below its folder.
    for (const char* bad : {"../../system/http", "/etc/passwd", "a/../../b", "", "hit\\x"}) {
        // A new capture for each name, so an error logged for one bad name cannot satisfy the
        // check of the next.
        engine::LogCapture log;
        // Names that climb out of the folder, start at the root, are empty or hold a backslash are
        // refused before a path is built from them.
        EXPECT_FALSE(BulletSoundDeploy::GetBulletHitTable(bad)) << bad;
        EXPECT_FALSE(CreatureFootStepSoundDeploy::GetTable(bad)) << bad;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "bad sound table name")) << bad;
    }
    // A well-formed name without a file is a different case: it passes the name check and fails in
    // the load.
    EXPECT_FALSE(BulletSoundDeploy::GetBulletHitTable("missing"));  // logged by the loader
}

TEST_F(PresentationRecordsTest, MaterialEffectsFallBackToDefault) {
    // Filled by hand so that Flesh stays empty; the fallback cases depend on that.
    CreatureHitEffectDeploy row;
    row.Default = {"d"};
    row.Armor = {"armor"};
    row.Metal = {"metal"};
    row.Wood = {"wood"};
    row.Concrete = {"concrete"};
    // A material and the first effect name expected for it.
    struct Case {
        EntityMaterial material;
        const char* first;
    };
    for (Case c :
         {Case{EntityMaterial::Armor, "armor"}, Case{EntityMaterial::Metal, "metal"},
          Case{EntityMaterial::MetalHead, "metal"}, Case{EntityMaterial::Wood, "wood"},
          Case{EntityMaterial::Concrete, "concrete"}, Case{EntityMaterial::Head, "d"},  // empty Flesh
          Case{EntityMaterial::Flesh, "d"}, Case{EntityMaterial::Glass, "d"}, Case{EntityMaterial::Snow, "d"},
          Case{EntityMaterial::Ice, "d"}, Case{EntityMaterial::WaterDeep, "d"}, Case{EntityMaterial::Null, "d"}}) {
        // MetalHead shares the Metal list and Head shares the Flesh list. A list that is empty, or
        // a material without a list of its own, leads to Default.
        const std::vector<std::string>* names = CreatureHitEffectDeploy::GetMeterialEffect(c.material, &row);
        ASSERT_TRUE(names && !names->empty()) << static_cast<int>(c.material);
        EXPECT_EQ(names->front(), c.first) << static_cast<int>(c.material);
    }
    // With Flesh filled, Head no longer falls through to Default, which shows that the emptiness
    // of the list decided before.
    row.Flesh = {"blood"};
    EXPECT_EQ(CreatureHitEffectDeploy::GetMeterialEffect(EntityMaterial::Head, &row)->front(), "blood");
    // Without a row there is not even a default, so the result is null.
    EXPECT_FALSE(CreatureHitEffectDeploy::GetMeterialEffect(EntityMaterial::Flesh, nullptr));
}

TEST_F(PresentationRecordsTest, HitEffectsLinkByIdAndSkipIdZero) {
    // Id 0 means no effect and returns before the table is touched. This must stay the first call,
    // since the next check needs the table to be unloaded.
    EXPECT_FALSE(CreatureHitEffectDeploy::GetHitDeploy(0));
    EXPECT_FALSE(TableDatabase::IsCached(CreatureHitEffectDeploy::HitEffectTable));  // not even loaded
    ASSERT_TRUE(CreatureHitEffectDeploy::GetHitDeploy(2));
    EXPECT_EQ(CreatureHitEffectDeploy::GetHitDeploy(2)->Flesh,
              (std::vector<std::string>{"effect/hit/blood_head.prefab", "effect/hit/blood.prefab"}));
    EXPECT_EQ(CreatureHitEffectDeploy::GetDieEffect(2)->Default,
              std::vector<std::string>{"effect/die/explosion.prefab"});
    // Unlike 0, id 9 is looked up, and finds no row.
    EXPECT_FALSE(CreatureHitEffectDeploy::GetBulletHitObstacleEffect(9));

    CreatureHitDeploy* head = TableMgr::GetDeploy<CreatureHitDeploy>(2);
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->HitHead);
    // The record stores ids and resolves them on request. The hit effect and the die effect come
    // from different tables, so their ids are independent: 2 and 1 here.
    ASSERT_TRUE(head->HitEffectDeploy());
    EXPECT_EQ(head->HitEffectDeploy()->id, 2);
    EXPECT_EQ(head->DieEffectDeploy()->id, 1);

    CreatureHitDeploy none;
    // A new record links to no hit effect, so its lookup gives null.
    EXPECT_FALSE(none.HitEffectDeploy());
    none.hitEffectId = 3;  // a null result was not kept
    // The lookup runs again with the new id. Had the earlier null been kept, the row would stay
    // without an effect.
    ASSERT_TRUE(none.HitEffectDeploy());
    EXPECT_EQ(none.HitEffectDeploy()->id, 3);
}

TEST_F(PresentationRecordsTest, SmallLookups) {
    EXPECT_EQ(BattleEffectDeploy::GetPath(2), "effect/ui/kill.prefab");
    // An id without a row gives no path instead of an empty text.
    EXPECT_FALSE(BattleEffectDeploy::GetPath(77));
    CommentDeploy c;
    // The switch is a number and not a flag: 1 means open, and 2 counts as closed although it is
    // not zero.
    c.comment_open = 1;
    EXPECT_TRUE(c.IsOpen());
    c.comment_open = 2;
    EXPECT_FALSE(c.IsOpen());
    EXPECT_TRUE(TableMgr::GetDeploy<CommentDeploy>(1)->IsOpen());
}

}  // namespace
