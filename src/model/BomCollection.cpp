/*
 * Stores a growable sequence of BomItem in one heap block: a small header with size and capacity,
 * then the members directly behind it. A null block pointer stands for a collection without room,
 * so code that reads the header either checks for null or runs where a block must exist.
 * Reallocate is the one place that allocates a block; push_back, reserve and shrink_to_fit go
 * through it, and it invalidates iterators and references when it runs. Memory and member
 * lifetimes are handled apart: members are built with placement new and destroyed by hand, and the
 * block is raw memory from operator new.
 */
#include "BomCollection.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

// m_block starts as nullptr through its default initializer, which reserve and push_back rely on
// here.
BomCollection::BomCollection(const BomCollection &other)
{
    // Makes one allocation of exactly the needed size, so the pushes below do not reallocate.
    // Copying an empty collection allocates nothing, even when the other one still holds spare
    // room.
    reserve(other.size());
    for (const BomItem &item : other)
        push_back(item);
}

// The parameter is taken by value, so one operator serves both copy and move assignment. A copy is
// made before the body runs; if that fails, this collection has not been touched.
BomCollection &BomCollection::operator=(BomCollection other) noexcept
{
    // The old block leaves with the parameter, whose destructor destroys its members and frees it.
    // Assigning a collection to itself works too, as the swap is with a separate copy.
    std::swap(m_block, other.m_block);
    return *this;
}

BomCollection::~BomCollection()
{
    // operator delete gives back raw memory and runs no destructors, so the members must be
    // destroyed first. For a null block both steps do nothing.
    clear();
    ::operator delete(m_block);
}

BomItem &BomCollection::at(size_type i)
{
    // i is unsigned, so this one comparison covers the whole range; an empty collection throws for
    // every i, before Items() could give a null pointer to index.
    if (i >= size())
        throw std::out_of_range("The collection has no member " + std::to_string(i) + ".");
    return Items()[i];
}

const BomItem &BomCollection::at(size_type i) const
{
    // Shares the check and the message with the other overload. The cast is harmless because that
    // overload changes nothing, and the result is const again.
    return const_cast<BomCollection *>(this)->at(i);
}

// The item comes by value, so pushing a member of this same collection works: it is copied out
// before a reallocation can move the original away.
BomItem &BomCollection::push_back(BomItem item)
{
    // A collection without a block has size and capacity 0, so the first push also comes through
    // here and m_block is not null below.
    if (size() == capacity()) {
        // Doubling keeps the number of moves per push constant on average. From nothing the
        // capacity goes 4, 8, 16; after a shrink to 5 members the next push makes it 10.
        const size_type grown = std::max<size_type>(4, capacity() * 2);
        // The header keeps the capacity in 32 bits, so doubling is cut to that range: from
        // 3,000,000,000 it goes to 4,294,967,295, not to 6,000,000,000.
        Reallocate(std::min<size_type>(grown, std::numeric_limits<std::uint32_t>::max()));
    }
    BomItem *slot = Items() + m_block->size;
    // The slot is raw memory, so the member is constructed in place; assigning would treat the
    // bytes there as a living BomItem. The size is raised only afterwards, so it counts
    // constructed members only.
    new (slot) BomItem(std::move(item));
    ++m_block->size;
    return *slot;
}

void BomCollection::pop_back()
{
    // The size is lowered first and the new value is the index of the last member: with 3 members
    // it becomes 2 and Items()[2] is destroyed. The capacity stays. On an empty collection there
    // is no member to destroy and perhaps no header to change, hence the precondition.
    Items()[--m_block->size].~BomItem();
}

void BomCollection::reserve(size_type count)
{
    // Allocates exactly `count`, without the doubling of push_back, so reserving one more before
    // each push would move all members each time. A smaller count changes nothing; it does not
    // shrink.
    if (count > capacity())
        Reallocate(count);
}

void BomCollection::shrink_to_fit()
{
    // An empty collection that still has a block ends up with a null pointer again, since
    // Reallocate(0) frees the block without making another.
    if (capacity() > size())
        Reallocate(size());
}

BomCollection::iterator BomCollection::erase(const_iterator first, const_iterator last)
{
    // Turns the const iterators into changeable pointers by their distance from begin(), so no
    // const_cast is needed.
    BomItem *from = begin() + (first - begin());
    BomItem *to = begin() + (last - begin());
    // An empty range leaves here, which also covers a collection without a block, whose header
    // could not be written below.
    if (from == to)
        return from;
    // Moves the tail down over the gap and returns the new end. With A B C D E and the range B to
    // C, D and E move to places 1 and 2, and `kept` points at place 3.
    BomItem *kept = std::move(to, end(), from);
    // The places from `kept` on still hold constructed objects, moved from or erased, and must be
    // destroyed. end() still gives the old end because the size is set only after this loop.
    for (BomItem *item = kept; item != end(); ++item)
        item->~BomItem();
    m_block->size = static_cast<std::uint32_t>(kept - begin());
    return from;
}

// Destroys the members but keeps the block and its capacity for later pushes; shrink_to_fit
// afterwards gives the memory back.
void BomCollection::clear()
{
    for (BomItem &item : *this)
        item.~BomItem();
    if (m_block != nullptr)
        m_block->size = 0;
}

void BomCollection::Reallocate(size_type newCapacity)
{
    // Checked before anything is allocated or moved, so a refused capacity leaves the collection
    // as it was. The upper bound also keeps the cast to 32 bits below from cutting the number.
    if (newCapacity < size() || newCapacity > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A collection of members holds at most 2^32 - 1 of them.");
    Block *block = nullptr;
    if (newCapacity > 0) {
        // This may throw std::bad_alloc; the old block is still in place and whole at this point.
        block = static_cast<Block *>(::operator new(sizeof(Block) + newCapacity * sizeof(BomItem)));
        block->size = 0;
        block->capacity = static_cast<std::uint32_t>(newCapacity);
        // The members begin right behind the header; the static_assert in the class makes its size
        // a multiple of BomItem's alignment, so this address suits them.
        auto *items = reinterpret_cast<BomItem *>(block + 1);
        // Moving a member cannot fail: it moves a shared reference.
        for (BomItem &item : *this) {
            new (items + block->size) BomItem(std::move(item));
            ++block->size;
        }
    }
    // Moved-from members are still objects, so the old block's are destroyed before its memory is
    // freed. This must come after the loop above, which reads them, and before m_block is
    // replaced, as clear() works on m_block.
    clear();
    ::operator delete(m_block);
    m_block = block;
}
