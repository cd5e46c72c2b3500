// Collection helpers and the sorted insertion index.

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "game/kernel/BinaryChopUtility.h"
#include "game/kernel/CollectionUtility.h"

namespace {

using IntSet = std::unordered_set<int>;

TEST(CollectionUtility, SetDifferences) {
    IntSet more{9}, less;
    // The third argument gains what only the first set holds (1) and the fourth what only the
    // second holds (3). The shared 2 goes to neither.
    CollectionUtility::Different(IntSet{1, 2}, IntSet{2, 3}, more, less);
    EXPECT_EQ(more, (IntSet{9, 1}));  // not cleared first
    EXPECT_EQ(less, (IntSet{3}));
    EXPECT_EQ(CollectionUtility::Except(IntSet{1, 2, 3}, IntSet{2, 4}), (IntSet{1, 3}));
}

TEST(CollectionUtility, ArraysRemoveResizeEqualAndHash) {
    // Removing by value takes out every equal element, so both 2s go. The next case shows that the
    // survivors keep their duplicates: 1, 1 is not reduced to a single 1.
    EXPECT_EQ(CollectionUtility::Remove(std::vector<int>{1, 2, 2, 3}, std::vector<int>{2}), (std::vector<int>{1, 3}));
    EXPECT_EQ(CollectionUtility::Remove(std::vector<int>{1, 1, 3}, std::vector<int>{3}), (std::vector<int>{1, 1}));

    const std::vector<std::string> three{"a", "b", "c"};
    // Growing pads the end with default elements, here empty strings, and shrinking drops the
    // tail. The input is const, so the result is a separate array.
    EXPECT_EQ(CollectionUtility::Resize(three, 5), (std::vector<std::string>{"a", "b", "c", "", ""}));
    EXPECT_EQ(CollectionUtility::Resize(three, 2), (std::vector<std::string>{"a", "b"}));

    const std::vector<int> empty, ab{4, 9}, ba{9, 4}, aa{4, 4};
    // Two null arrays are equal, but null and an empty array are not. Order and repetition both
    // count: 4, 9 differs from 9, 4 and from 4, 4.
    EXPECT_TRUE(CollectionUtility::ArrayEqual<int>(nullptr, nullptr));
    EXPECT_FALSE(CollectionUtility::ArrayEqual<int>(nullptr, &empty));
    EXPECT_TRUE(CollectionUtility::ArrayEqual(&empty, &empty));
    EXPECT_FALSE(CollectionUtility::ArrayEqual(&ab, &ba));
    EXPECT_FALSE(CollectionUtility::ArrayEqual(&ab, &aa));

    // The hash ignores order, unlike ArrayEqual. The pair 4, 4 gives 0, just as null does, so
    // equal hashes do not prove equal arrays.
    EXPECT_EQ(CollectionUtility::ArrayHash(&ab), CollectionUtility::ArrayHash(&ba));
    EXPECT_EQ(CollectionUtility::ArrayHash(&aa), 0u);
    EXPECT_EQ(CollectionUtility::ArrayHash<int>(nullptr), 0u);
}

TEST(CollectionUtility, BulkInsertAndRemoveSkipNulls) {
    std::vector<int> dest{1, 2, 1};
    const std::vector<int> src{1, 5};
    CollectionUtility::Remove(&dest, &src);  // one removal each, the first equal element
    EXPECT_EQ(dest, (std::vector<int>{2, 1}));
    // Inserting into a vector appends without looking for duplicates, so the 1 from src joins the
    // 1 already there.
    CollectionUtility::Insert(&dest, &src);
    EXPECT_EQ(dest, (std::vector<int>{2, 1, 1, 5}));
    // A bare nullptr gives the compiler nothing to deduce from, hence the explicit template
    // arguments. A null on either side leaves dest as it was.
    CollectionUtility::Insert<std::vector<int>, std::vector<int>>(&dest, nullptr);
    CollectionUtility::Remove<std::vector<int>, std::vector<int>>(nullptr, &src);
    EXPECT_EQ(dest.size(), 4u);

    IntSet set{1};
    CollectionUtility::Insert(&set, &src);
    EXPECT_EQ(set, (IntSet{1, 5}));
    // The source may be another container type than the destination. The 7 is not in the set and
    // is passed over.
    const std::list<int> drop{5, 7};
    CollectionUtility::Remove(&set, &drop);
    EXPECT_EQ(set, (IntSet{1}));

    EXPECT_TRUE(CollectionUtility::NullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_TRUE(CollectionUtility::NullOrEmpty(&std::as_const(src)) == false);
    EXPECT_TRUE(CollectionUtility::Contains(src, 5));
    EXPECT_FALSE(CollectionUtility::Contains(src, 6));
    std::vector<int> swapped{1, 2, 3};
    CollectionUtility::Swap(swapped, 0, 2);
    EXPECT_EQ(swapped, (std::vector<int>{3, 2, 1}));
}

TEST(CollectionUtility, DictionaryCopyKeepsTheSourceOrder) {
    engine::OrderedMap<std::string, int> src;
    src["z"] = 1;
    src["a"] = 2;
    engine::OrderedMap<std::string, int> dst;
    dst["old"] = 0;
    // The old entry disappears, so Copy replaces the contents rather than merging, and it returns
    // the destination itself. The keys z, a stand in the reverse of sorted order, which tells kept
    // insertion order from sorting.
    auto& same = CollectionUtility::Copy(dst, src);
    EXPECT_EQ(&same, &dst);
    auto keys = [](const engine::OrderedMap<std::string, int>& m) {
        std::vector<std::string> out;
        for (const auto& kv : m) out.push_back(kv.first);
        return out;
    };
    EXPECT_EQ(keys(dst), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(keys(CollectionUtility::Clone(src)), (std::vector<std::string>{"z", "a"}));

    std::unordered_map<int, int> plain{{1, 2}}, copy{{5, 5}};
    CollectionUtility::Copy(copy, plain);
    EXPECT_EQ(copy, plain);
}

TEST(CollectionUtility, RandomPicksAnElementAndReportsAnEmptyArray) {
    // With one element the random pick has a single possible outcome, so no seed is needed.
    const std::vector<int> one{42};
    EXPECT_EQ(CollectionUtility::Random(one), 42);
    // The capture has to exist before the call whose error it should record. The value returned
    // for an empty array is a default int, 0.
    engine::LogCapture log;
    EXPECT_EQ(CollectionUtility::Random(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "empty"));
}

struct Item {
    float key;
};
float KeyOf(const Item& i) { return i.key; }

std::vector<Item> Items(std::initializer_list<float> keys) {
    std::vector<Item> out;
    for (float k : keys) out.push_back({k});
    return out;
}

// The expected index is the number of elements with a key not above the new one, so an equal key
// goes in behind its equals. For 5 in 1, 3, 5, 5, 7 that is 4; for 4 it is 2; a key past the end
// gives the list's size.
TEST(BinaryChopUtility, InsertionIndexAfterEqualKeys) {
    struct Case {
        std::vector<Item> list;
        float key;
        int32_t ascending;  // BinaryChop
    };
    const auto sorted = Items({1, 3, 5, 5, 7});
    for (const Case& c :
         {Case{sorted, 5, 4}, Case{sorted, 0, 0}, Case{sorted, 7, 5}, Case{sorted, 4, 2}, Case{sorted, 1, 1},
          Case{sorted, 8, 5}, Case{Items({}), 3, 0}, Case{Items({2}), 2, 1}, Case{Items({1, 1, 1, 2}), 1, 3}})
        EXPECT_EQ(BinaryChopUtility<Item>::BinaryChop({c.key}, c.list, KeyOf), c.ascending) << c.key;

    // In a descending list the index counts the keys not below the new one: 5 in 9, 5, 5, 2 gives
    // 3, 6 gives 1, and 1 gives 4, the end of the list.
    const auto descending = Items({9, 5, 5, 2});
    struct Down {
        float key;
        int32_t index;
    };
    for (Down d : {Down{5, 3}, Down{10, 0}, Down{2, 4}, Down{1, 4}, Down{9, 1}, Down{6, 1}})
        EXPECT_EQ(BinaryChopUtility<Item>::BinaryChopMaxToMin({d.key}, descending, KeyOf), d.index) << d.key;
}

TEST(BinaryChopUtility, NoKeyFunctionIsReported) {
    engine::LogCapture log;
    const auto list = Items({1, 2});
    // The result -1 cannot be mistaken for a position, since insertion indices start at 0. Each of
    // the two calls logs one error.
    EXPECT_EQ(BinaryChopUtility<Item>::BinaryChop({1}, list, nullptr), -1);
    EXPECT_EQ(BinaryChopUtility<Item>::BinaryChopMaxToMin({1}, list, nullptr), -1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains("BinaryChopUtility.BinaryChop getItem is Null!! "));
}

}  // namespace
