// The containers behind a user action's answers: the open-addressing map (colliding hashes,
// growth, a repeated insert, erasing) and the text arena (block boundaries, long texts, stable
// views).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "model/FlatMap.h"
#include "model/IdentTable.h"
#include "model/TextArena.h"

namespace {

/// Hashes that collide on purpose: every key in one of a few slots, the zero hash included.
struct FewSlots
{
    std::size_t operator()(int key) const { return std::size_t(key % 3) * 16; }
};
/// Every key in one of the last slots of the array, so that probe runs wrap around its end.
struct EndSlots
{
    std::size_t operator()(int key) const { return ~std::size_t(0) - std::size_t(key % 3); }
};
struct Mixed
{
    std::size_t operator()(int key) const { return std::size_t(key) * 0x9E3779B97F4A7C15ULL; }
};

template <typename Hash>
void ExpectKeepsEveryEntry(int count)
{
    FlatMap<int, std::string, Hash> map;
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(map.Insert(i, std::to_string(i)), std::to_string(i));
    ASSERT_EQ(map.Size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::string *found = map.Find(i);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, std::to_string(i));
    }
    EXPECT_EQ(map.Find(count), nullptr);
    EXPECT_EQ(map.Find(-1), nullptr);
}

TEST(FlatMap, KeepsEveryEntryThroughGrowthAndCollidingHashes)
{
    ExpectKeepsEveryEntry<Mixed>(100000);
    ExpectKeepsEveryEntry<FewSlots>(500);  // long probe runs
    ExpectKeepsEveryEntry<EndSlots>(500);  // across the end of the array
}

template <typename Hash>
void ExpectErasingKeepsTheOthers(int count)
{
    FlatMap<int, std::string, Hash> map;
    for (int i = 0; i < count; ++i)
        map.Insert(i, std::to_string(i));
    for (int i = 0; i < count; i += 2)
        ASSERT_TRUE(map.Erase(i)) << i;
    EXPECT_FALSE(map.Erase(0));
    EXPECT_FALSE(map.Erase(count));
    EXPECT_EQ(map.Size(), std::size_t(count / 2));
    for (int i = 0; i < count; ++i) {
        const std::string *found = map.Find(i);
        if (i % 2 == 0) {
            EXPECT_EQ(found, nullptr) << i;
        } else {
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, std::to_string(i));
        }
    }
    // Erased keys come back as new entries.
    for (int i = 0; i < count; i += 2)
        EXPECT_EQ(map.Insert(i, "again"), "again");
    EXPECT_EQ(map.Size(), std::size_t(count));
    EXPECT_EQ(*map.Find(count - 1), std::to_string(count - 1));
}

TEST(FlatMap, ErasingMovesTheProbeRunBackAndKeepsEveryOtherEntry)
{
    ExpectErasingKeepsTheOthers<Mixed>(50000);
    ExpectErasingKeepsTheOthers<FewSlots>(300);
    ExpectErasingKeepsTheOthers<EndSlots>(300);  // runs across the end of the array
}

TEST(FlatMap, AnEmptyMapFindsNothingAndASecondInsertKeepsTheFirstValue)
{
    FlatMap<int, std::string, Mixed> map;
    EXPECT_EQ(map.Find(0), nullptr);
    EXPECT_EQ(map.Insert(7, "first"), "first");
    EXPECT_EQ(map.Insert(7, "second"), "first");
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(*map.Find(7), "first");
}

TEST(IdentTable, GivesOneIdentifierPerTextThroughGrowth)
{
    IdentTable table;
    EXPECT_EQ(table.Find("P1"), nullptr);
    std::vector<const void *> keys;
    for (int i = 0; i < 50000; ++i) {
        const Ident &ident = table.FindOrAdd("P" + std::to_string(i));
        ASSERT_EQ(ident.Text(), "P" + std::to_string(i));
        keys.push_back(ident.Key());
    }
    EXPECT_EQ(table.Size(), 50000u);
    for (int i = 0; i < 50000; ++i) {
        const std::string text = "P" + std::to_string(i);
        const Ident *found = table.Find(text);
        ASSERT_NE(found, nullptr) << i;
        ASSERT_EQ(found->Key(), keys[std::size_t(i)]) << i;  // the same identifier, not a copy
        ASSERT_EQ(table.FindOrAdd(text).Key(), keys[std::size_t(i)]) << i;
        // Numbered in the order made, and known as the table's own by the number alone.
        ASSERT_EQ(found->Number(), std::uint32_t(i + 1)) << i;
        ASSERT_TRUE(table.Owns(*found)) << i;
        ASSERT_EQ(table.ByNumber(std::uint32_t(i + 1)).Key(), keys[std::size_t(i)]) << i;
        ASSERT_FALSE(table.Owns(Ident(text, std::uint32_t(i + 1)))) << i;  // equal, made apart
    }
    EXPECT_EQ(table.Size(), 50000u);
    EXPECT_EQ(table.Find("P50000"), nullptr);
    EXPECT_EQ(table.Find("P1 "), nullptr);
}

TEST(TextArena, ViewsStayValidAcrossBlocksAndLongTexts)
{
    TextArena arena;
    EXPECT_TRUE(arena.Keep("").empty());
    EXPECT_EQ(arena.KeepCounted(""), nullptr);
    EXPECT_TRUE(TextArena::Counted(nullptr).empty());
    std::vector<std::string> texts;
    std::vector<std::string_view> kept;
    std::vector<const char *> counted;
    for (int i = 0; i < 20000; ++i) {
        // Mostly short texts, now and then one longer than a block's quarter or a whole block;
        // every other one kept with its length in front, in between the others.
        std::string text = i % 997 == 0   ? std::string(70000 + i, char('a' + i % 26))
                           : i % 211 == 0 ? std::string(17000, char('A' + i % 26))
                                          : "text " + std::to_string(i) + std::string(i % 40, 'x');
        kept.push_back(i % 2 == 0 ? arena.Keep(text) : std::string_view());
        counted.push_back(i % 2 == 1 ? arena.KeepCounted(text) : nullptr);
        texts.push_back(std::move(text));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view view = i % 2 == 0 ? kept[i] : TextArena::Counted(counted[i]);
        ASSERT_EQ(view, texts[i]) << i;
    }
}

}  // namespace
