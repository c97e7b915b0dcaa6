// Parts and operations hold their connection by its number: the connection lives as long as an
// object holds it, whoever else lets it go, and goes with the last one.

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "ado/Connection.h"
#include "model/ObjectConnections.h"
#include "model/TPart.h"
#include "model/TProc.h"

namespace {

TEST(ObjectConnections, AConnectionLivesAsLongAsAnObjectHoldsIt)
{
    const long before = ado::Connection::LiveCount();
    std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
    ado::Connection *const raw = connection.get();
    std::shared_ptr<TPart> part = TPart::Create(connection);
    std::shared_ptr<TProc> op = TProc::Create(connection);
    std::shared_ptr<ado::Connection> other = ado::Connection::Create();
    std::shared_ptr<TPart> onOther = TPart::Create(other);
    EXPECT_EQ(TPart::Create(nullptr)->Connection(), nullptr);

    connection.reset();
    other.reset();
    EXPECT_EQ(part->Connection().get(), raw);
    EXPECT_EQ(op->Connection().get(), raw);
    EXPECT_NE(onOther->Connection().get(), raw);
    EXPECT_EQ(ado::Connection::LiveCount(), before + 2);

    part.reset();
    EXPECT_EQ(op->Connection().get(), raw);  // still held by the operation
    op.reset();
    EXPECT_EQ(ado::Connection::LiveCount(), before + 1);
    onOther.reset();
    EXPECT_EQ(ado::Connection::LiveCount(), before);

    // The number is free again: a new connection takes it, and holds no trace of the old one.
    std::shared_ptr<ado::Connection> next = ado::Connection::Create();
    std::shared_ptr<TPart> again = TPart::Create(next);
    EXPECT_EQ(again->Connection(), next);
}

TEST(ObjectConnections, AtMost255ConnectionsHaveObjectsAtOnce)
{
    std::vector<std::shared_ptr<TPart>> parts;
    std::vector<std::shared_ptr<ado::Connection>> connections;
    for (int i = 0; i < 255; ++i) {
        connections.push_back(ado::Connection::Create());
        parts.push_back(TPart::Create(connections.back()));
    }
    const long partsBefore = TPart::LiveCount();
    EXPECT_THROW(TPart::Create(ado::Connection::Create()), std::length_error);
    EXPECT_THROW(TProc::Create(ado::Connection::Create()), std::length_error);
    EXPECT_EQ(TPart::LiveCount(), partsBefore);
    // A connection that has objects already still takes more.
    EXPECT_EQ(TPart::Create(connections[7])->Connection(), connections[7]);
    parts.pop_back();
    EXPECT_NE(TPart::Create(ado::Connection::Create()), nullptr);  // a number was freed
}

}  // namespace
