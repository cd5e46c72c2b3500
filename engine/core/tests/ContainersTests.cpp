/*
 * Pins down how Queue and CheckedList behave in normal use and on misuse. Each test carries one
 * container through a chain of changes, so later expectations depend on the contents left by
 * earlier steps. Misuse shows up in two ways: a range loop over a changed list throws, while a bad
 * index or an empty dequeue logs an error and returns a fallback value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Log.h"

namespace {

using engine::CheckedList;
using engine::CollectionModifiedError;
using engine::Queue;

TEST(Queue, FirstInFirstOut) {
    Queue<std::string> q;
    q.Enqueue("a");
    q.Enqueue("b");
    q.Enqueue("c");
    ASSERT_NE(q.Peek(), nullptr);
    EXPECT_EQ(*q.Peek(), "a");
    EXPECT_EQ(q.Dequeue(), "a");
    q.Enqueue("d");
    EXPECT_EQ(std::vector<std::string>(q.begin(), q.end()), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_TRUE(q.Contains("c"));
    std::string out;
    EXPECT_TRUE(q.TryDequeue(out));
    EXPECT_EQ(out, "b");
    q.Clear();
    EXPECT_FALSE(q.TryDequeue(out));
    EXPECT_EQ(q.Peek(), nullptr);

    // The capture starts here so that it sees the error of the next Dequeue, which still returns a
    // default value, the empty string.
    engine::LogCapture log;
    EXPECT_EQ(q.Dequeue(), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "empty queue"));
}

TEST(CheckedList, IterationFailsWhenTheListChanges) {
    CheckedList<int> list{1, 2, 3};
    // Adding while iterating.
    EXPECT_THROW(
        {
            for (int v : list)
                if (v == 1) list.Add(4);
        },
        CollectionModifiedError);
    // Removing during the last element: caught when the iterator advances past it.
    std::vector<int> seen;
    // The list is now 1, 2, 3, 4, because the Add above took effect before its loop threw.
    EXPECT_THROW(
        {
            for (int v : list) {
                seen.push_back(v);
                if (v == 4) list.RemoveAt(0);
            }
        },
        CollectionModifiedError);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    // Replacing an element and clearing are changes too.
    EXPECT_THROW(
        {
            for (int v : list) list.Set(0, v);
        },
        CollectionModifiedError);
    // Iterating through a const reference is checked as well, even though the change is made
    // through the non-const name.
    const CheckedList<int>& view = list;
    EXPECT_THROW(
        {
            for (int v : view)
                if (v > 0) list.Clear();
        },
        CollectionModifiedError);
}

TEST(CheckedList, UncheckedWaysStillWork) {
    CheckedList<int> list{1, 2, 3};
    for (int& v : list) v *= 2;  // changing elements in place is not a change of the list
    EXPECT_EQ(list[2], 6);
    // An indexed walk sees what is added during it.
    int sum = 0;
    for (size_t i = 0; i < list.Count(); ++i) {
        sum += list[i];
        if (list[i] == 2) list.Add(100);
    }
    // Doubling gave 2, 4, 6 and the walk added 100, so the sum is 2 + 4 + 6 + 100.
    EXPECT_EQ(sum, 112);
    EXPECT_TRUE(list.Remove(100));
    EXPECT_FALSE(list.Remove(100));
    EXPECT_EQ(list.IndexOf(4), 1);
    EXPECT_EQ(list.IndexOf(5), -1);
    EXPECT_TRUE(list.Insert(0, 7));
    EXPECT_EQ(list[0], 7);

    engine::LogCapture log;
    EXPECT_FALSE(list.RemoveAt(10));
    EXPECT_FALSE(list.Insert(10, 1));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    // The two rejected calls left the list as it was: 7, 2, 4, 6.
    EXPECT_EQ(list.Count(), 4u);
}

}  // namespace
