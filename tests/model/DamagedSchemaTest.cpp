// A database without the expected tables or columns, or with text where numbers belong: every
// member gives its default, loading keeps what it can, and nothing throws.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "TreeText.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

class ForeignSchema : public ModelSuite<ForeignSchema>
{
public:
    static constexpr const char *kName = "foreign_schema";
    static std::string Sql()
    {
        // No MATL001 and no setup tables; PART000 without DESCR; PROCPLN000 without FIRSTJS;
        // JOBSTEP000 with nothing but its key and a text TYPE; QUANTITY held as text.
        return R"sql(
CREATE TABLE PART000 (PARTID TEXT(20));
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY TEXT(10));
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), TYPE TEXT(10));
INSERT INTO PART000 VALUES ('P');
INSERT INTO BOM000 VALUES ('P', 'A', '2.5'), ('P', 'B', 'abc'), ('P', 'C', ' 4 ');
INSERT INTO PROCPLN000 VALUES ('P');
INSERT INTO JOBSTEP000 VALUES ('P', 'J1', '12');
)sql";
    }
};

TEST_F(ForeignSchema, LoadKeepsTheComponentsItCanRead)
{
    const std::shared_ptr<TPart> root = Part("P");
    root->Load(true);  // the FIRSTJS query fails for every part
    EXPECT_EQ("\n" + TreeText(*root), R"(
TPart 'P' 1 Manufactured
  TPart 'A' 2 Purchased
  TPart 'B' 2 Purchased
  TPart 'C' 2 Purchased
)");
}

struct PartCase
{
    const char *id;
    double quantity;
};

TEST_F(ForeignSchema, PartMembersFallBackToTheirDefaults)
{
    const PartCase cases[] = {{"A", 2.5}, {"B", 0}, {"C", 4}};
    for (const PartCase &c : cases) {
        SCOPED_TRACE(c.id);
        const std::shared_ptr<TPart> part = Part(c.id, "P");
        EXPECT_EQ(part->Description(), c.id);  // no DESCR column, no MATL001 table
        EXPECT_EQ(part->Quantity(), c.quantity);
        EXPECT_EQ(part->QuantityOnHand(), 0);
    }
}

TEST_F(ForeignSchema, OperationMembersFallBackToTheirDefaults)
{
    const std::shared_ptr<TProc> op = Proc("P", "J1");
    EXPECT_EQ(op->Description(), "");
    EXPECT_EQ(op->Step(), "");
    EXPECT_EQ(op->ProcType(), 12);
    EXPECT_EQ(op->Setup(), "");  // JS12VR000 missing
    EXPECT_EQ(op->NextJS(), nullptr);
    EXPECT_TRUE(op->Resources().empty());
}

class NoModelTables : public ModelSuite<NoModelTables>
{
public:
    static constexpr const char *kName = "no_model_tables";
    static std::string Sql()
    {
        return "CREATE TABLE CUSTOMERS (NAME TEXT(20));\n"
               "INSERT INTO CUSTOMERS VALUES ('Anyone');\n";
    }
};

TEST_F(NoModelTables, EverythingIsADefault)
{
    const std::shared_ptr<TPart> root = Part("P");
    root->Load(true);
    EXPECT_EQ(TreeText(*root), "TPart 'P' 2 Purchased\n");
    EXPECT_EQ(root->Description(), "P");
    EXPECT_EQ(root->Quantity(), 0);
    const std::shared_ptr<TProc> op = Proc("P", "J1");
    EXPECT_EQ(op->Setup(), "");
    EXPECT_EQ(op->NextJS(), nullptr);
}

TEST(ForeignRealFile, ADatabaseOfAnotherApplicationGivesEmptyStructures)
{
    // A real Jet 3 file written by the original database engine, holding none of our tables.
    const std::string path = std::string(VANTOREL_REAL_FILES) + "/nwind.mdb";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "real Jet files not found at " << VANTOREL_REAL_FILES;
    }
    const std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
    connection->SetLookupIndexes(schema::LookupIndexes());
    connection->Open("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + path + ";");
    MainModule::gConnection = connection;
    {
        const std::shared_ptr<TPart> root = TPart::Create(MainModule::gConnection);
        root->SetID("ALFKI");
        root->Load(true);
        EXPECT_EQ(TreeText(*root), "TPart 'ALFKI' 2 Purchased\n");
        EXPECT_EQ(root->Description(), "ALFKI");
        const std::shared_ptr<TProc> op = TProc::Create(MainModule::gConnection);
        op->SetID("1");
        op->SetProcPlan("ALFKI");
        EXPECT_EQ(op->Setup(), "");
        EXPECT_TRUE(op->Resources().empty());
    }
    MainModule::gConnection.reset();
    EXPECT_EQ(TPart::LiveCount(), 0);
    EXPECT_EQ(TProc::LiveCount(), 0);
}

}  // namespace
