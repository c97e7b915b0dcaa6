#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class TPart;
class TProc;

/// One member of a part's BOM collection: a shared reference to a part or an operation.
/// The window treats both alike through ID, Description, Tag and TreeIndex and tells them apart
/// by TypeName(), "TPart" or "TProc".
class BomItem
{
public:
    BomItem(std::shared_ptr<TPart> part);  // NOLINT(google-explicit-constructor)
    BomItem(std::shared_ptr<TProc> proc);  // NOLINT(google-explicit-constructor)

    /// "TPart" or "TProc".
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
    std::shared_ptr<TPart> m_part;
    std::shared_ptr<TProc> m_proc;
};

/// A part's child collection: ordered, without keys; components first, then operations.
using BomCollection = std::vector<BomItem>;
