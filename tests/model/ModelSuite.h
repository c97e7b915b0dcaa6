#pragma once

#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelDatabase.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "start/MainModule.h"

/// Base of the model's test suites. `Suite` names its database file (`kName`) and gives its
/// SQL (`Sql()`); the database is written and opened once per suite. Every test must leave no
/// part or operation alive behind it.
template <typename Suite>
class ModelSuite : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        try {
            s_db = std::make_unique<ModelDatabase>(Suite::kName, Suite::Sql());
        } catch (const std::exception &e) {
            s_error = e.what();
        }
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_db) << "The test database could not be made: " << s_error;
    }
    void TearDown() override
    {
        EXPECT_EQ(TPart::LiveCount(), 0) << "parts left alive";
        EXPECT_EQ(TProc::LiveCount(), 0) << "operations left alive";
    }

    static ModelDatabase &Db() { return *s_db; }

    /// A new part with ID (and ProcPlan) assigned, as a creator does it.
    static std::shared_ptr<TPart> Part(const std::string &id, const std::string &plan = {})
    {
        std::shared_ptr<TPart> part = TPart::Create(MainModule::gConnection);
        part->SetID(id);
        if (!plan.empty()) {
            part->SetProcPlan(plan);
        }
        return part;
    }

    /// A new operation with ID, then ProcPlan assigned, as both creators do it.
    static std::shared_ptr<TProc> Proc(const std::string &plan, const std::string &id)
    {
        std::shared_ptr<TProc> op = TProc::Create(MainModule::gConnection);
        op->SetID(id);
        op->SetProcPlan(plan);
        return op;
    }

private:
    static inline std::unique_ptr<ModelDatabase> s_db;
    static inline std::string s_error;
};
