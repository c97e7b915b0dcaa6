/*
 * Holds a part or an operation in one type-erased shared pointer and passes each query on to the
 * object behind it. The constructors mark the kind in the pointer's lowest bit, Kind reads that
 * mark, and PartObject and ProcObject turn the stored address back into a typed pointer for the
 * forwarding calls. A null reference still has a kind, but both typed pointers are then null, so
 * reads give fallbacks and SetTreeIndex does nothing.
 */
#include "BomItem.h"

#include <cstdint>
#include <utility>

#include "TPart.h"
#include "TProc.h"

namespace {
// LoopNote returns a reference, so its fallback must outlive the call.
const std::string kNoNote;

constexpr std::uintptr_t OperationBit = 1;
static_assert(alignof(TPart) > OperationBit && alignof(TProc) > OperationBit);
static_assert(sizeof(BomItem) == sizeof(std::shared_ptr<void>), "an item is one reference wide");

/// The reference `object` as the item keeps it (see m_item).
template <typename Object>
std::shared_ptr<void> Held(std::shared_ptr<Object> &&object, bool operation)
{
    // An operation at 0x1000 is stored as 0x1001, a part there as 0x1000; a null operation becomes
    // 1.
    void *tagged = reinterpret_cast<void *>(reinterpret_cast<std::uintptr_t>(object.get()) |
                                            (operation ? OperationBit : 0));
    // The aliasing constructor takes over the object's count and deleter, so the tagged address is
    // only what get() returns and is never deleted.
    return std::shared_ptr<void>(std::move(object), tagged);
}

std::uintptr_t Address(const std::shared_ptr<void> &item)
{
    return reinterpret_cast<std::uintptr_t>(item.get());
}

/// What `visit` gives for the part or the operation; `fallback` for a null reference.
template <typename Result, typename Visitor>
Result Visit(const BomItem &item, Result fallback, Visitor &&visit)
{
    if (const TPart *part = item.PartObject())
        return visit(*part);
    if (const TProc *proc = item.ProcObject())
        return visit(*proc);
    return fallback;
}
}  // namespace

BomItem::BomItem(std::shared_ptr<TPart> part) : m_item(Held(std::move(part), false)) {}

BomItem::BomItem(std::shared_ptr<TProc> proc) : m_item(Held(std::move(proc), true)) {}

ItemKind BomItem::Kind() const
{
    return (Address(m_item) & OperationBit) != 0 ? ItemKind::Operation : ItemKind::Part;
}

const char *BomItem::TypeName() const
{
    return Kind() == ItemKind::Part ? "TPart" : "TProc";
}

TPart *BomItem::PartObject() const
{
    return Kind() == ItemKind::Part ? reinterpret_cast<TPart *>(Address(m_item)) : nullptr;
}

TProc *BomItem::ProcObject() const
{
    // Clearing the bit turns 0x1001 back into 0x1000, and the 1 of a null operation into nullptr.
    return Kind() == ItemKind::Operation
               ? reinterpret_cast<TProc *>(Address(m_item) & ~OperationBit)
               : nullptr;
}

std::shared_ptr<TPart> BomItem::Part() const
{
    TPart *part = PartObject();
    // Shares m_item's count, so the result keeps the object alive after this item is gone.
    return part != nullptr ? std::shared_ptr<TPart>(m_item, part) : nullptr;
}

std::shared_ptr<TProc> BomItem::Proc() const
{
    TProc *proc = ProcObject();
    return proc != nullptr ? std::shared_ptr<TProc>(m_item, proc) : nullptr;
}

std::string BomItem::ID() const
{
    return Visit<std::string>(*this, {}, [](const auto &object) { return object.ID(); });
}

std::string BomItem::Description() const
{
    return Visit<std::string>(*this, {}, [](const auto &object) { return object.Description(); });
}

std::int32_t BomItem::Tag() const
{
    return Visit<std::int32_t>(*this, 0, [](const auto &object) { return object.Tag(); });
}

std::int32_t BomItem::TreeIndex() const
{
    return Visit<std::int32_t>(*this, -1, [](const auto &object) { return object.TreeIndex(); });
}

void BomItem::SetTreeIndex(std::int32_t index)
{
    if (TPart *part = PartObject())
        part->SetTreeIndex(index);
    else if (TProc *proc = ProcObject())
        proc->SetTreeIndex(index);
}

const std::string &BomItem::LoopNote() const
{
    // Visit returns by value, so a pointer goes through it to avoid copying the text.
    return *Visit<const std::string *>(*this, &kNoNote,
                                       [](const auto &object) { return &object.LoopNote(); });
}
