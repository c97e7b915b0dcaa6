// Setup table names are formed from the job step type alone.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "schema/Schema.h"

namespace {

struct SetupCase
{
    std::int16_t type;
    const char *table;
};

TEST(Schema, SetupTableNameIsTheTypeInPlainDecimal)
{
    const SetupCase cases[] = {
        {0, "JS0VR000"},   {3, "JS3VR000"},         {12, "JS12VR000"},
        {-1, "JS-1VR000"}, {32767, "JS32767VR000"}, {-32768, "JS-32768VR000"},
    };
    for (const SetupCase &c : cases) {
        EXPECT_EQ(schema::SetupTable(c.type), c.table);
    }
}

}  // namespace
