// A part's collection of members on its own: members kept in order through growth, reserve
// and shrinking, removal of ranges, copies that share the members, and every object let go
// when the collection goes; and one member on its own, which keeps its kind in its reference.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/BomCollection.h"
#include "model/TPart.h"
#include "model/TProc.h"

namespace {

// The null connection lets a test build a part without a database; the identifier is all these
// tests need to tell members apart.
std::shared_ptr<TPart> PartNamed(const std::string &id)
{
    auto part = TPart::Create(nullptr);
    part->SetID(id);
    return part;
}

std::vector<std::string> IDs(const BomCollection &bom)
{
    std::vector<std::string> ids;
    for (const BomItem &item : bom)
        ids.push_back(item.ID());
    return ids;
}

// The range is half open, as erase takes it: Numbered(2, 6) gives P2 to P5, and equal bounds give
// an empty list.
std::vector<std::string> Numbered(int from, int to)
{
    std::vector<std::string> ids;
    for (int i = from; i < to; ++i)
        ids.push_back("P" + std::to_string(i));
    return ids;
}

TEST(BomCollection, KeepsItsMembersInOrderThroughGrowthAndLetsThemGo)
{
    // Counts are compared with this baseline, so objects alive before the test don't matter.
    const long before = TPart::LiveCount();
    {
        // The inner scope ends before the last count is taken, so every collection declared in it
        // has been destroyed by then.
        BomCollection bom;
        EXPECT_TRUE(bom.empty());
        EXPECT_EQ(bom.begin(), bom.end());
        for (int i = 0; i < 1000; ++i)
            bom.emplace_back(PartNamed("P" + std::to_string(i)));
        bom.emplace_back(TProc::Create(nullptr));  // an operation after the parts
        ASSERT_EQ(bom.size(), 1001u);
        EXPECT_GE(bom.capacity(), bom.size());
        EXPECT_EQ(bom.back().Kind(), ItemKind::Operation);
        bom.pop_back();
        EXPECT_EQ(IDs(bom), Numbered(0, 1000));
        EXPECT_EQ(TPart::LiveCount(), before + 1000);

        // The exact capacity is expected here, where std::vector promises only at least the amount
        // asked for.
        bom.reserve(5000);
        EXPECT_EQ(bom.capacity(), 5000u);
        // Shrinking must really happen: capacity falls from 5000 to the 1000 members left after
        // the pop, whereas std::vector treats the call as a request it may ignore.
        bom.shrink_to_fit();
        EXPECT_EQ(bom.capacity(), 1000u);
        EXPECT_EQ(IDs(bom), Numbered(0, 1000));
        EXPECT_EQ(bom.front().ID(), "P0");
        EXPECT_EQ(bom.rbegin()->ID(), "P999");
        EXPECT_EQ(bom.at(999).ID(), "P999");
        EXPECT_THROW(bom.at(1000), std::out_of_range);

        const BomCollection copy = bom;  // shares the members
        // Comparing shared pointers compares addresses, so this proves one object behind both
        // collections, which equal identifiers would not.
        EXPECT_EQ(copy[7].Part(), bom[7].Part());
        BomCollection moved = std::move(bom);
        EXPECT_TRUE(bom.empty());  // NOLINT(bugprone-use-after-move): moved from is empty
        EXPECT_EQ(IDs(moved), IDs(copy));
    }
    EXPECT_EQ(TPart::LiveCount(), before);
}

TEST(BomCollection, ErasesARangeAndMovesTheRestUp)
{
    struct Case
    {
        // Erases the members from first up to but not including last: 2 and 4 take out P2 and P3
        // of the six, leaving P0, P1, P4 and P5.
        int first, last;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {0, 0, Numbered(0, 6)},
        {0, 2, Numbered(2, 6)},
        {2, 4, {"P0", "P1", "P4", "P5"}},
        {3, 6, Numbered(0, 3)},
        {0, 6, {}},
    };
    for (const Case &c : cases) {
        const long before = TPart::LiveCount();
        BomCollection bom;
        for (int i = 0; i < 6; ++i)
            bom.emplace_back(PartNamed("P" + std::to_string(i)));
        const auto next = bom.erase(bom.begin() + c.first, bom.begin() + c.last);
        EXPECT_EQ(IDs(bom), c.left) << c.first << ".." << c.last;
        // The returned iterator stands at the first member after the gap, now at index first;
        // where the tail was erased, as with 3 and 6, that is end().
        EXPECT_EQ(next, bom.begin() + c.first);
        // Erased parts must go at once, not with the collection: erasing 2 to 4 leaves four of the
        // six alive.
        EXPECT_EQ(TPart::LiveCount(), before + long(c.left.size()));
        // Appending after the erase shows that the end was moved back correctly, even when nothing
        // is left.
        bom.emplace_back(PartNamed("new"));
        EXPECT_EQ(bom.back().ID(), "new");
    }
}

TEST(BomItem, KeepsTheKindAndTheObjectInOneReference)
{
    const long partsBefore = TPart::LiveCount();
    const long procsBefore = TProc::LiveCount();
    {
        auto part = PartNamed("P");
        // The address is taken before the move below, which leaves the local pointer null.
        TPart *partAddress = part.get();
        auto proc = TProc::Create(nullptr);
        proc->SetID("O");
        TProc *procAddress = proc.get();
        // Moving hands over the only reference, which is why the use count further down starts at
        // 1.
        const BomItem partItem(std::move(part));
        const BomItem procItem(std::move(proc));

        EXPECT_EQ(partItem.Kind(), ItemKind::Part);
        EXPECT_EQ(partItem.PartObject(), partAddress);
        EXPECT_EQ(partItem.ProcObject(), nullptr);
        EXPECT_EQ(procItem.Kind(), ItemKind::Operation);
        EXPECT_EQ(procItem.ProcObject(), procAddress);
        EXPECT_EQ(procItem.PartObject(), nullptr);
        EXPECT_EQ(procItem.ID(), "O");
        EXPECT_EQ(procItem.Tag(), 3);

        // A reference given out shares the item's: the object stays while either holds it.
        EXPECT_EQ(partItem.UseCount(), 1);
        // This second owner raises the count from 1 to 2, and the copied item below raises it to
        // 3.
        std::shared_ptr<TProc> kept = procItem.Proc();
        EXPECT_EQ(kept.get(), procAddress);
        EXPECT_EQ(procItem.UseCount(), 2);
        EXPECT_EQ(partItem.Proc(), nullptr);
        EXPECT_EQ(procItem.Part(), nullptr);

        const BomItem copy = procItem;
        EXPECT_EQ(copy.Kind(), ItemKind::Operation);
        EXPECT_EQ(copy.ProcObject(), procAddress);
        EXPECT_EQ(procItem.UseCount(), 3);
    }
    EXPECT_EQ(TPart::LiveCount(), partsBefore);
    EXPECT_EQ(TProc::LiveCount(), procsBefore);

    // A null reference keeps its kind and answers with the defaults.
    const BomItem noPart(std::shared_ptr<TPart>{});
    // With no object to ask, the kind can come only from the pointer type given to the
    // constructor.
    const BomItem noProc(std::shared_ptr<TProc>{});
    EXPECT_EQ(noPart.Kind(), ItemKind::Part);
    EXPECT_EQ(noProc.Kind(), ItemKind::Operation);
    for (const BomItem *item : {&noPart, &noProc}) {
        EXPECT_EQ(item->PartObject(), nullptr);
        EXPECT_EQ(item->ProcObject(), nullptr);
        EXPECT_EQ(item->UseCount(), 0);
        EXPECT_EQ(item->ID(), "");
        EXPECT_EQ(item->Tag(), 0);
        EXPECT_EQ(item->TreeIndex(), -1);
        EXPECT_EQ(item->LoopNote(), "");
    }
}

}  // namespace
