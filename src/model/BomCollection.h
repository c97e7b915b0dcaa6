#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "BomItem.h"

/// A part's child collection: ordered, without keys; components first, then operations. Used
/// like a std::vector<BomItem> (the members below behave as the vector's do), but one pointer
/// wide, its count kept with the members: a million parts, most of them without members, cost
/// a pointer each. Growing throws std::bad_alloc when memory runs out; the collection is then
/// as it was. At most 2^32 - 1 members.
class BomCollection
{
public:
    using value_type = BomItem;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = BomItem &;
    using const_reference = const BomItem &;
    using iterator = BomItem *;
    using const_iterator = const BomItem *;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    BomCollection() = default;
    BomCollection(const BomCollection &other);
    BomCollection(BomCollection &&other) noexcept : m_block(other.m_block)
    {
        other.m_block = nullptr;
    }
    BomCollection &operator=(BomCollection other) noexcept;
    ~BomCollection();

    size_type size() const { return m_block != nullptr ? m_block->size : 0; }
    size_type capacity() const { return m_block != nullptr ? m_block->capacity : 0; }
    bool empty() const { return size() == 0; }

    iterator begin() { return Items(); }
    iterator end() { return Items() + size(); }
    const_iterator begin() const { return Items(); }
    const_iterator end() const { return Items() + size(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    BomItem &operator[](size_type i) { return Items()[i]; }
    const BomItem &operator[](size_type i) const { return Items()[i]; }
    /// Throws std::out_of_range for i >= size().
    BomItem &at(size_type i);
    const BomItem &at(size_type i) const;
    BomItem &front() { return Items()[0]; }
    const BomItem &front() const { return Items()[0]; }
    BomItem &back() { return Items()[size() - 1]; }
    const BomItem &back() const { return Items()[size() - 1]; }

    /// Appends a member made from `object` (a part or an operation).
    template <typename Object>
    BomItem &emplace_back(Object &&object)
    {
        return push_back(BomItem(std::forward<Object>(object)));
    }
    BomItem &push_back(BomItem item);
    /// Removes the last member; the collection must not be empty.
    void pop_back();
    /// Makes room for `count` members in all.
    void reserve(size_type count);
    /// Lets go of the room beyond the members.
    void shrink_to_fit();
    /// Removes the members in [first, last); the later ones move up. Returns what follows.
    iterator erase(const_iterator first, const_iterator last);
    void clear();

private:
    struct Block
    {
        std::uint32_t size;
        std::uint32_t capacity;
        // The members follow, aligned as BomItem.
    };
    static_assert(sizeof(Block) % alignof(BomItem) == 0);

    BomItem *Items() const
    {
        return m_block != nullptr ? reinterpret_cast<BomItem *>(m_block + 1) : nullptr;
    }
    /// Moves the members into a block of `capacity` (nullptr for 0), which replaces the old.
    void Reallocate(size_type capacity);

    Block *m_block = nullptr;
};
