/*
 * Checks the ordering rules of OrderedMap and OrderedSet: iteration follows insertion, overwriting
 * a value leaves its key in place, and a key that is removed and added again goes to the end. The
 * tests change a container step by step and compare a text dump, indexed reads or exported
 * vectors, so a wrong order fails just as a wrong value does.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace {

using engine::OrderedMap;
using engine::OrderedSet;

// Works for string keys only, since the key is joined with +. Each entry ends with a space, so
// expected strings need the trailing one too.
template <class Map>
std::string Dump(const Map& m) {
    std::string out;
    for (auto [key, value] : m) out += key + "=" + std::to_string(value) + " ";
    return out;
}

TEST(OrderedMap, KeepsInsertionOrderThroughRemoveAndReAdd) {
    OrderedMap<std::string, int> m;
    m["c"] = 1;
    m["a"] = 2;
    m["b"] = 3;
    m["a"] = 20;  // assigning keeps the place
    m.Set("c", 10);
    EXPECT_FALSE(m.TryAdd("b", 99));
    EXPECT_EQ(Dump(m), "c=10 a=20 b=3 ");

    EXPECT_TRUE(m.Remove("c"));
    EXPECT_FALSE(m.Remove("c"));
    EXPECT_EQ(Dump(m), "a=20 b=3 ");
    m["c"] = 5;  // a removed key comes back at the end
    EXPECT_TRUE(m.TryAdd("d", 6));
    EXPECT_EQ(Dump(m), "a=20 b=3 c=5 d=6 ");
    EXPECT_EQ(m.KeyAt(2), "c");
    EXPECT_EQ(m.ValueAt(3), 6);
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(m.Values(), (std::vector<int>{20, 3, 5, 6}));
}

TEST(OrderedMap, LookupsAndMutationThroughIteration) {
    OrderedMap<std::string, int> m{{"x", 1}, {"y", 2}};
    const std::string_view key = "y";
    ASSERT_NE(m.Find(key), nullptr);  // string keys are looked up without a copy
    EXPECT_EQ(*m.Find("y"), 2);
    EXPECT_EQ(m.Find("z"), nullptr);
    EXPECT_TRUE(m.Contains(key));
    int out = -1;
    EXPECT_FALSE(m.TryGetValue("z", out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(m.TryGetValue("x", out));
    EXPECT_EQ(out, 1);

    // The pair is taken by value, yet writing v changes the map, so the pair must hold a reference
    // to the stored value. x goes 1, 10, 11 and y goes 2, 20, 21.
    for (auto [k, v] : m) v *= 10;
    for (auto it = m.begin(); it != m.end(); ++it) it->second += 1;
    EXPECT_EQ(Dump(m), "x=11 y=21 ");

    OrderedMap<int, std::string> byId;
    byId[3] = "three";
    byId[1] = "one";
    // Later entries close the gap: 1 moves down to index 0, and the re-added 3 lands at index 1.
    byId.Remove(3);
    byId[3] = "again";
    EXPECT_EQ(byId.KeyAt(0), 1);
    EXPECT_EQ(byId.KeyAt(1), 3);
    byId.Clear();
    EXPECT_TRUE(byId.Empty());
}

TEST(OrderedSet, KeepsInsertionOrderThroughRemoveAndReAdd) {
    OrderedSet<int> s{5, 1, 3};
    EXPECT_FALSE(s.Add(1));
    EXPECT_TRUE(s.Remove(5));
    EXPECT_TRUE(s.Add(5));
    EXPECT_TRUE(s.Add(2));
    EXPECT_EQ(s.ToVector(), (std::vector<int>{1, 3, 5, 2}));
    EXPECT_EQ(s.At(2), 5);
    EXPECT_TRUE(s.Contains(3));
    EXPECT_FALSE(s.Contains(4));

    OrderedSet<std::string> names;
    names.Add("b");
    names.Add("a");
    EXPECT_TRUE(names.Contains(std::string_view("a")));
    EXPECT_EQ(*names.begin(), "b");
}

}  // namespace
