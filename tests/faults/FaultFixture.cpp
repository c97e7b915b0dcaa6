/*
 * Gives a test a temporary folder whose name joins the test name, the process id and a running
 * counter, fills it with a database when SQL is given, and deletes it at destruction.
 */
#include "FaultFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include <gtest/gtest.h>

#include "ProductTables.h"

namespace {
std::atomic<int> g_fixtures{0};
}

FaultFixture::FaultFixture(const std::string &name, const std::optional<std::string> &sql,
                           jet::Format format)
    : m_folder(testing::TempDir() + "vantorel_faults_" + name + "_" + std::to_string(::getpid()) +
               "_" + std::to_string(g_fixtures++))
{
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    if (sql)
        jet::WriteFromSqlScript(*sql, DatabasePath(), format);
}

FaultFixture::~FaultFixture()
{
    // With the error_code overload a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string FaultFixture::Tables()
{
    return ProductTables();
}
