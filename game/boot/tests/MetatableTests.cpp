// The resource metadata table and its text form.

#include <gtest/gtest.h>

#include "game/boot/ResourcesMetatable.h"

namespace {

// These tests build small resource tables in memory and check how they are written to text and
// read back, then how they are queried, trimmed and merged. The sample table has one dependency
// inside the table, one outside it and one size beyond 32 bits, so a round trip meets those cases
// at once. In the text a dependency is a position in the table, so the order of the entries
// carries meaning.
ResourcesMetatable Sample() {
    ResourcesMetatable t("ui");
    auto a = t.RequireResourceMeta("a.prefab");
    a->type = ResourceType::prefab;
    a->hash = "h1";
    a->size = 10;
    // b.png is named here before it has an entry: positions are looked up when the table is
    // written, not when the list is filled.
    a->dependencies = {std::string("b.png"), std::string("elsewhere.png")};
    auto b = t.RequireResourceMeta("b.png");
    b->type = ResourceType::texture;
    b->hash = "h2";
    b->size = 20;
    auto c = t.RequireResourceMeta("c.tab");
    c->type = ResourceType::table;
    c->size = 5000000000;
    return t;
}

}  // namespace

TEST(ResourcesMetatable, TextForm) {
    ResourcesMetatable two("ui");
    auto a = two.RequireResourceMeta("a.prefab");
    *a = ResourceMeta{{std::string("b.png")}, ResourceType::prefab, "h1", 10};
    auto b = two.RequireResourceMeta("b.png");
    *b = ResourceMeta{{}, ResourceType::texture, "h2", 20};
    // The fields are path, type number, hash, size and dependencies. The final 1 under a.prefab is
    // the zero-based position of b.png.
    EXPECT_EQ(ResourcesMetatable::Serialize(two), "ui;a.prefab|6|h1|10|1;b.png|17|h2|20|");
    // An empty table still writes the separator after its target.
    EXPECT_EQ(ResourcesMetatable::Serialize(ResourcesMetatable("x")), "x;");
    EXPECT_EQ(ResourcesMetatable().target, "unknow");

    const ResourcesMetatable t = Sample();
    const std::string text = ResourcesMetatable::Serialize(t);
    EXPECT_EQ(text, "ui;a.prefab|6|h1|10|1,-1;b.png|17|h2|20|;c.tab|1||5000000000|");
    std::shared_ptr<ResourcesMetatable> back = ResourcesMetatable::deserialize(text);
    EXPECT_EQ(back->target, "ui");
    // The order read back must match the text, or the dependency positions would point at other
    // paths.
    EXPECT_EQ(back->metatable.Keys(), (std::vector<std::string>{"a.prefab", "b.png", "c.tab"}));
    auto ba = back->GetResourceMeta("a.prefab");
    ASSERT_TRUE(ba);
    EXPECT_EQ(ba->type, ResourceType::prefab);
    EXPECT_EQ(ba->hash, "h1");
    EXPECT_EQ(ba->size, 10);
    ASSERT_EQ(ba->dependencies.size(), 2u);
    EXPECT_EQ(ba->dependencies[0], "b.png");
    EXPECT_FALSE(ba->dependencies[1]);  // -1: not a path of the table
    EXPECT_TRUE(back->GetResourceMeta("b.png")->dependencies.empty());
    EXPECT_EQ(back->GetResourceMeta("c.tab")->size, 5000000000);
    // The unresolved dependency comes back empty and is written as -1 again, so the text is stable
    // although the name elsewhere.png is lost.
    EXPECT_EQ(ResourcesMetatable::Serialize(*back), text);
}

TEST(ResourcesMetatable, MalformedTexts) {
    // In order: a type that is no number, four fields instead of five, a path listed twice, a
    // dependency that is no number, and an empty size.
    for (const char* bad : {"ui;a|x|h|1|", "ui;a|1|h|1", "ui;a|1|h|1|;a|2|h|2|", "ui;a|1|h|1|z", "ui;a|1|h||"}) {
        EXPECT_THROW(ResourcesMetatable::deserialize(bad), MetatableError) << bad;
    }
    EXPECT_EQ(ResourcesMetatable::deserialize("ui;")->metaCount(), 0);
    // Empty segments, doubled or trailing, are skipped and do not count as entries.
    EXPECT_EQ(ResourcesMetatable::deserialize("ui;;a|1|h|1|;")->metaCount(), 1);
}

TEST(ResourcesMetatable, QueriesAndMerge) {
    ResourcesMetatable t = Sample();
    EXPECT_EQ(t.metaCount(), 3);
    EXPECT_EQ(t.GetResources(ResourceType::texture), (std::vector<std::string>{"b.png"}));
    EXPECT_EQ(t.GetTextResources(), (std::vector<std::string>{"c.tab"}));
    EXPECT_FALSE(t.GetResourceMeta("none"));
    t.DeleteResourceMeta("b.png");
    t.DeleteResourceMeta("none");
    EXPECT_FALSE(t.HasResourceMeta("b.png"));

    ResourcesMetatable dst("d");
    auto same = dst.RequireResourceMeta("a.prefab");
    same->hash = "h1";
    auto old = dst.RequireResourceMeta("c.tab");
    old->hash = "old";
    // The source now holds a.prefab with the same hash h1, and c.tab with an empty hash that
    // differs from "old", so just c.tab is replaced. The checks below compare pointers, not
    // contents.
    ResourcesMetatable::UpdateMetatable(dst, t);
    EXPECT_EQ(dst.GetResourceMeta("a.prefab"), same);                     // same hash: kept
    EXPECT_EQ(dst.GetResourceMeta("c.tab"), t.GetResourceMeta("c.tab"));  // changed: shared with the source
    ResourcesMetatable::UpdateMetatable(dst, dst);
    EXPECT_EQ(dst.metaCount(), 2);

    // Equality goes by the first member; differing lists do not matter.
    EXPECT_EQ((ResDependen{"p", {"x"}}), (ResDependen{"p", {}}));
    EXPECT_TRUE(ResourceMulitDependenceList().mAssetDependencies.empty());
}
