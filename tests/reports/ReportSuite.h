#pragma once

#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelDatabase.h"
#include "start/MainModule.h"

/// Base of the report suites: `Suite` names its database (`kName`) and gives its SQL
/// (`Sql()`); the database is written and opened once per suite.
template <typename Suite>
class ReportSuite : public testing::Test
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
    void SetUp() override { ASSERT_TRUE(s_db) << "fixture database: " << s_error; }

    static std::shared_ptr<ado::Connection> Connection() { return MainModule::gConnection; }

    static inline std::unique_ptr<ModelDatabase> s_db;
    static inline std::string s_error;
};
