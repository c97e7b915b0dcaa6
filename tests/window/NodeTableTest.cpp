// The node table on its own: each node keeps its own text whatever else was added (texts
// shown by many nodes kept once, through the growth of the text index and of the node array
// beyond the room reserved), parents, rows and depths as added, and nodes added after
// EndAdding.

#include <QString>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/piecelist/NodeTable.h"

namespace {

QString TextOf(int i)
{
    // Some texts repeat (every 7th node shows one of 50 texts), some are long, two longer
    // than a block of the text store, one is empty.
    if (i % 7 == 0)
        return QStringLiteral("shared %1").arg(i % 50);
    if (i == 3)
        return QString();
    if (i == 5 || i == 40001)
        return QString(70000, QChar(u'a' + i % 3));
    return QStringLiteral("node %1 ").arg(i) + QString(i % 13 == 0 ? 300 : 2, QChar(0x00e9));
}

TEST(NodeTable, EveryNodeKeepsItsTextAndPlaceAcrossGrowthAndAfterEndAdding)
{
    NodeTable table;
    const int count = 60000;
    table.Reserve(count / 3);
    for (int i = 1; i <= count; ++i) {
        const std::int32_t parent = i == 1 ? 0 : i / 2;  // a binary tree
        ASSERT_EQ(table.Append(parent, TextOf(i)), i);
    }
    table.EndAdding();
    for (int i = count + 1; i <= count + 100; ++i)
        ASSERT_EQ(table.Append(1, TextOf(i)), i);

    ASSERT_EQ(table.Count(), count + 100);
    EXPECT_EQ(table.RootCount(), 1);
    for (int i = 1; i <= table.Count(); ++i) {
        const NodeTable::Entry &entry = table.At(i);
        ASSERT_EQ(table.Text(entry), TextOf(i)) << i;
        const std::int32_t parent = i == 1 ? 0 : i <= count ? i / 2 : 1;
        ASSERT_EQ(entry.parent, parent) << i;
        ASSERT_EQ(table.Child(parent, table.Row(i)), i) << i;
    }
    EXPECT_EQ(table.At(2).depth, 1);
    EXPECT_EQ(table.At(count).depth, 15);
    EXPECT_EQ(table.Child(1, table.At(1).childCount), 0);
}

}  // namespace
