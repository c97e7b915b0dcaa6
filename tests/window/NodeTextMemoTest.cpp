// The memo of the texts a tree has shown: a part is found again by its identifier's number
// and shared text, never by a number alone that another action's identifier of another text
// also has; an operation by its plan and step.

#include <QString>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "model/LookupCache.h"
#include "model/TPart.h"
#include "model/UserAction.h"
#include "start/MainModule.h"
#include "window/piecelist/ImageList.h"
#include "window/piecelist/NodeTextMemo.h"
#include "window/piecelist/Nodes.h"

namespace {

class NodeTextMemoTest : public ModelSuite<NodeTextMemoTest>
{
public:
    static constexpr const char *kName = "node_text_memo";
    static std::string Sql()
    {
        // P's lines and Q's lines name A and B in the other order, so that each action
        // numbers them the other way round.
        return ModelDatabase::Tables() + R"sql(
INSERT INTO BOM000 VALUES ('P', 'A', 1), ('P', 'B', 1), ('P', 'A', 2), ('Q', 'B', 1), ('Q', 'A', 1);
INSERT INTO PROCPLN000 VALUES ('P', 'O1');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, NEXTJSID, TYPE) VALUES ('P', 'O1', 'O2', 0), ('P', 'O2', NULL, 0);
)sql";
    }
};

std::shared_ptr<TPart> Loaded(const std::string &id)
{
    std::shared_ptr<TPart> part = TPart::Create(MainModule::gConnection);
    part->SetID(id);
    part->Load(true);
    return part;
}

TEST_F(NodeTextMemoTest, FindsAnObjectByItsOwnIdentifierOnly)
{
    // Read key by key, so that each action numbers its identifiers in the order it meets them.
    UserAction::SetBulkReadMode(UserAction::BulkReads::Never);
    std::shared_ptr<TPart> p;
    {
        const UserAction first(MainModule::gConnection);
        p = Loaded("P");
    }
    {
        const UserAction second(MainModule::gConnection);
        const std::shared_ptr<TPart> q = Loaded("Q");
        UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
        // P: A, B, A, O1, O2; Q: B, A.
        ASSERT_EQ(p->BOM().size(), 5u);
        ASSERT_EQ(q->BOM().size(), 2u);
        const BomItem &pA = p->BOM()[0];
        const BomItem &pB = p->BOM()[1];
        const BomItem &pA2 = p->BOM()[2];
        const BomItem &qB = q->BOM()[0];
        const BomItem &qA = q->BOM()[1];
        // The case this guards: another action gave P's A the number that this one gave B.
        ASSERT_EQ(pA.PartObject()->IDKey().Number(), qB.PartObject()->IDKey().Number());
        ASSERT_NE(pA.PartObject()->IDKey().Number(), 0u);

        QTreeView tree;
        ImageList images;
        Nodes nodes(&tree, &images);
        NodeTextMemo memo(UserAction::ActiveCache(MainModule::gConnection.get()), nodes);
        const auto add = [&](const BomItem &item) {
            Node node = nodes.Add(QString::fromStdString(item.ID()));
            node.SetObject(item);
            memo.Remember(item, node.Index());
            return node.Index();
        };
        EXPECT_EQ(memo.Shown(qB), 0);
        const std::int32_t qBNode = add(qB);
        EXPECT_EQ(memo.Shown(qB), qBNode);
        EXPECT_EQ(memo.Shown(pA), 0) << "A by B's number";
        const std::int32_t pANode = add(pA);
        EXPECT_EQ(memo.Shown(pA), pANode);
        EXPECT_EQ(memo.Shown(pA2), pANode) << "one identifier, shared by both lines of P";
        EXPECT_EQ(memo.Shown(qB), qBNode);
        // Equal texts made apart only miss.
        EXPECT_EQ(memo.Shown(qA), 0);
        EXPECT_EQ(memo.Shown(pB), 0);
        const std::int32_t qANode = add(qA);
        const std::int32_t pBNode = add(pB);
        EXPECT_EQ(memo.Shown(qA), qANode);
        EXPECT_EQ(memo.Shown(pB), pBNode);
        EXPECT_EQ(memo.Shown(pA), pANode);
        // Operations by their plan and step.
        const BomItem &o1 = p->BOM()[3];
        const BomItem &o2 = p->BOM()[4];
        ASSERT_NE(o1.ProcObject(), nullptr);
        EXPECT_EQ(memo.Shown(o1), 0);
        const std::int32_t o1Node = add(o1);
        EXPECT_EQ(memo.Shown(o1), o1Node);
        EXPECT_EQ(memo.Shown(o2), 0);
    }
    UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
}

TEST_F(NodeTextMemoTest, FindsNothingWithoutKeptLookups)
{
    const std::shared_ptr<TPart> p = Loaded("P");
    QTreeView tree;
    ImageList images;
    Nodes nodes(&tree, &images);
    NodeTextMemo memo(nullptr, nodes);
    const BomItem &a = p->BOM()[0];
    Node node = nodes.Add(QStringLiteral("A"));
    node.SetObject(a);
    memo.Remember(a, node.Index());
    EXPECT_EQ(memo.Shown(a), 0);
}

}  // namespace
