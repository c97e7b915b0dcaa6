#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ItemKind.h"

class TPart;
class TProc;

/// One member of a part's BOM collection: a shared reference to a part or an operation.
/// The window treats both alike through ID, Description, Tag and TreeIndex and tells them apart
/// by Kind().
class BomItem
{
public:
    BomItem(std::shared_ptr<TPart> part);  // NOLINT(google-explicit-constructor)
    BomItem(std::shared_ptr<TProc> proc);  // NOLINT(google-explicit-constructor)

    ItemKind Kind() const;
    /// The kind's class name, "TPart" or "TProc"; for texts, not for telling kinds apart.
    const char *TypeName() const;

    std::string ID() const;
    std::string Description() const;
    std::int32_t Tag() const;
    std::int32_t TreeIndex() const;
    void SetTreeIndex(std::int32_t index);
    /// Non-empty when this object closes a loop in the data (see TPart::LoopNote).
    const std::string &LoopNote() const;

    /// The part, or nullptr for an operation: a new reference to it.
    std::shared_ptr<TPart> Part() const;
    /// The operation, or nullptr for a part: a new reference to it.
    std::shared_ptr<TProc> Proc() const;
    /// The part, or nullptr for an operation, without a new reference: valid as long as this
    /// item holds it.
    TPart *PartObject() const;
    /// The operation, or nullptr for a part, without a new reference: valid as long as this
    /// item holds it.
    TProc *ProcObject() const;
    /// How many references the object has, this item's included; 0 for no object.
    long UseCount() const { return m_item.use_count(); }

private:
    // The object's reference; its stored pointer is the object's address with the lowest bit
    // set for an operation (objects are aligned, so the bit is free), so that the kind costs
    // no room of its own, not even for a null reference.
    std::shared_ptr<void> m_item;
};
