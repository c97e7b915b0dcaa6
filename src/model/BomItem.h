#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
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

    /// The part, or nullptr for an operation.
    const std::shared_ptr<TPart> &Part() const;
    /// The operation, or nullptr for a part.
    const std::shared_ptr<TProc> &Proc() const;

private:
    std::variant<std::shared_ptr<TPart>, std::shared_ptr<TProc>> m_item;
};
