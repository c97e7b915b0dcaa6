/*
 * Renders a part tree as text that tests can compare, lists children whose plan is not their
 * parent's identifier, and copies out an operation's resource texts. Both tree walks keep their
 * own stack of raw pointers, so the objects must stay alive and unchanged until the walk returns.
 * Each child item is taken as a part if Part() is set and as an operation otherwise.
 */
#include "TreeText.h"

#include <utility>
#include <vector>

#include "model/TPart.h"
#include "model/TProc.h"

namespace {

std::string Line(const BomItem &item, std::size_t depth)
{
    std::string line(2 * depth, ' ');
    line += std::string(item.TypeName()) + " '" + item.ID() + "' " + std::to_string(item.Tag());
    if (item.Part()) {
        line += " " + item.Part()->PartType();
    }
    if (!item.LoopNote().empty()) {
        line += " (loop)";
    }
    return line + "\n";
}

}  // namespace

std::string TreeText(const TPart &root)
{
    std::string text = "TPart '" + root.ID() + "' " + std::to_string(root.Tag()) + " " +
                       root.PartType() + (root.LoopNote().empty() ? "" : " (loop)") + "\n";
    // Pending items in reverse order, so the back is the next one in pre-order.
    std::vector<std::pair<const BomItem *, std::size_t>> pending;
    for (auto it = root.BOM().rbegin(); it != root.BOM().rend(); ++it) {
        pending.emplace_back(&*it, 1);
    }
    while (!pending.empty()) {
        // This has to be a copy: pop_back destroys the element that a reference would point to.
        const auto [item, depth] = pending.back();
        pending.pop_back();
        text += Line(*item, depth);
        if (item->Part()) {
            const BomCollection &bom = item->Part()->BOM();
            for (auto it = bom.rbegin(); it != bom.rend(); ++it) {
                // Children land above the siblings still waiting, so a whole subtree is printed
                // before the next sibling.
                pending.emplace_back(&*it, depth + 1);
            }
        }
    }
    return text;
}

std::string ForeignPlans(const TPart &root)
{
    std::string offenders;
    // Taken from the back, so the last sub-part is visited first and offenders are not in tree
    // order.
    std::vector<const TPart *> parts{&root};
    while (!parts.empty()) {
        const TPart *part = parts.back();
        parts.pop_back();
        for (const BomItem &item : part->BOM()) {
            const std::string plan =
                item.Part() ? item.Part()->ProcPlan() : item.Proc()->ProcPlan();
            if (plan != part->ID()) {
                offenders += item.ID() + " under " + part->ID() + " has plan " + plan + "\n";
            }
            if (item.Part()) {
                parts.push_back(item.Part().get());
            }
        }
    }
    return offenders;
}

std::vector<std::string> ResourceTexts(const TProc &proc)
{
    std::vector<std::string> texts;
    for (const Ident &resource : proc.Resources())
        texts.push_back(resource.Text());
    return texts;
}
