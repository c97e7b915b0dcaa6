#include "BomItem.h"

#include "TPart.h"
#include "TProc.h"

namespace {
const std::shared_ptr<TPart> kNoPart;
const std::shared_ptr<TProc> kNoProc;

const std::string kNoNote;

/// What `visit` gives for the part or the operation; `fallback` for a null reference.
template <typename Result, typename Visitor>
Result Visit(const std::variant<std::shared_ptr<TPart>, std::shared_ptr<TProc>> &item,
             Result fallback, Visitor &&visit)
{
    return std::visit(
        [&](const auto &object) -> Result { return object ? visit(*object) : fallback; }, item);
}
}  // namespace

BomItem::BomItem(std::shared_ptr<TPart> part) : m_item(std::move(part)) {}

BomItem::BomItem(std::shared_ptr<TProc> proc) : m_item(std::move(proc)) {}

ItemKind BomItem::Kind() const
{
    return m_item.index() == 0 ? ItemKind::Part : ItemKind::Operation;
}

const char *BomItem::TypeName() const
{
    return Kind() == ItemKind::Part ? "TPart" : "TProc";
}

std::string BomItem::ID() const
{
    return Visit<std::string>(m_item, {}, [](const auto &object) { return object.ID(); });
}

std::string BomItem::Description() const
{
    return Visit<std::string>(m_item, {}, [](const auto &object) { return object.Description(); });
}

std::int32_t BomItem::Tag() const
{
    return Visit<std::int32_t>(m_item, 0, [](const auto &object) { return object.Tag(); });
}

std::int32_t BomItem::TreeIndex() const
{
    return Visit<std::int32_t>(m_item, -1, [](const auto &object) { return object.TreeIndex(); });
}

void BomItem::SetTreeIndex(std::int32_t index)
{
    std::visit(
        [&](const auto &object) {
            if (object)
                object->SetTreeIndex(index);
        },
        m_item);
}

const std::string &BomItem::LoopNote() const
{
    return *Visit<const std::string *>(m_item, &kNoNote,
                                       [](const auto &object) { return &object.LoopNote(); });
}

const std::shared_ptr<TPart> &BomItem::Part() const
{
    return m_item.index() == 0 ? std::get<0>(m_item) : kNoPart;
}

const std::shared_ptr<TProc> &BomItem::Proc() const
{
    return m_item.index() == 1 ? std::get<1>(m_item) : kNoProc;
}
