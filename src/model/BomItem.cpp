#include "BomItem.h"

#include "TPart.h"
#include "TProc.h"

namespace {
const std::string kNoNote;
}

BomItem::BomItem(std::shared_ptr<TPart> part) : m_part(std::move(part)) {}

BomItem::BomItem(std::shared_ptr<TProc> proc) : m_proc(std::move(proc)) {}

const char *BomItem::TypeName() const
{
    if (m_part) {
        return "TPart";
    }
    return m_proc ? "TProc" : "";
}

std::string BomItem::ID() const
{
    if (m_part) {
        return m_part->ID();
    }
    return m_proc ? m_proc->ID() : std::string();
}

std::string BomItem::Description() const
{
    if (m_part) {
        return m_part->Description();
    }
    return m_proc ? m_proc->Description() : std::string();
}

std::int32_t BomItem::Tag() const
{
    if (m_part) {
        return m_part->Tag();
    }
    return m_proc ? m_proc->Tag() : 0;
}

std::int32_t BomItem::TreeIndex() const
{
    if (m_part) {
        return m_part->TreeIndex();
    }
    return m_proc ? m_proc->TreeIndex() : -1;
}

void BomItem::SetTreeIndex(std::int32_t index)
{
    if (m_part) {
        m_part->SetTreeIndex(index);
    } else if (m_proc) {
        m_proc->SetTreeIndex(index);
    }
}

const std::string &BomItem::LoopNote() const
{
    if (m_part) {
        return m_part->LoopNote();
    }
    return m_proc ? m_proc->LoopNote() : kNoNote;
}

const std::shared_ptr<TPart> &BomItem::Part() const
{
    return m_part;
}

const std::shared_ptr<TProc> &BomItem::Proc() const
{
    return m_proc;
}
