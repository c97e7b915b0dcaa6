// Every form of time text the routing report reads, and texts that are not times.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "reports/TimeText.h"

namespace {

using reports::TimeText;
using reports::TimeUnit;

// One row of the table below. The seconds are compared only for the kinds Bare and WithUnit, so
// the 0 in the Empty and Invalid rows is never checked.
struct TimeCase
{
    const char *text;
    TimeText::Kind kind;
    double seconds;  // with minutes as the bare unit
};

TEST(TimeText, ReadsNumbersWithAnOptionalUnit)
{
    // Comma and point both serve as the decimal sign, once per text: "1,25 Std" is 1.25 * 3600 =
    // 4500 seconds, while "1,5,0" is Invalid. Units match in any case shown here, with or without
    // a blank before them. A unit without a number is Invalid, not Empty.
    const TimeCase cases[] = {
        {"", TimeText::Kind::Empty, 0},
        {"   ", TimeText::Kind::Empty, 0},
        {"12", TimeText::Kind::Bare, 720},
        {" 1.5 ", TimeText::Kind::Bare, 90},
        {"1,5", TimeText::Kind::Bare, 90},
        {".5", TimeText::Kind::Bare, 30},
        {"30s", TimeText::Kind::WithUnit, 30},
        {"30 S", TimeText::Kind::WithUnit, 30},
        {"45 sec", TimeText::Kind::WithUnit, 45},
        {"45 SEC", TimeText::Kind::WithUnit, 45},
        {"2 min", TimeText::Kind::WithUnit, 120},
        {"2 Min", TimeText::Kind::WithUnit, 120},
        {"2,5 MIN", TimeText::Kind::WithUnit, 150},
        {"1 h", TimeText::Kind::WithUnit, 3600},
        {"0.5 hr", TimeText::Kind::WithUnit, 1800},
        {"2 hrs", TimeText::Kind::WithUnit, 7200},
        {"1,25 Std", TimeText::Kind::WithUnit, 4500},
        {"1 STD", TimeText::Kind::WithUnit, 3600},
        {"abc", TimeText::Kind::Invalid, 0},
        {"-5", TimeText::Kind::Invalid, 0},
        {"1.2.3", TimeText::Kind::Invalid, 0},
        {"1,5,0", TimeText::Kind::Invalid, 0},
        {"5 days", TimeText::Kind::Invalid, 0},
        {"min", TimeText::Kind::Invalid, 0},
        {"1e3", TimeText::Kind::Invalid, 0},
        {"ca. 5", TimeText::Kind::Invalid, 0},
        {"5 min 30 s", TimeText::Kind::Invalid, 0},
        {"0x10", TimeText::Kind::Invalid, 0},
    };
    for (const TimeCase &c : cases) {
        // Minutes matter only to the Bare rows: "12" becomes 12 * 60 = 720, while "30s" stays 30.
        const TimeText time = TimeText::Parse(c.text, TimeUnit::Minutes);
        EXPECT_EQ(time.kind(), c.kind) << '"' << c.text << '"';
        if (c.kind == TimeText::Kind::Bare || c.kind == TimeText::Kind::WithUnit) {
            EXPECT_DOUBLE_EQ(time.Seconds(), c.seconds) << '"' << c.text << '"';
        }
    }
}

TEST(TimeText, BareNumbersTakeTheChosenUnit)
{
    // The same "3" is 3 or 3 * 3600 = 10800 seconds by the chosen unit, but a written unit wins
    // over it: "3 min" stays 180 with hours chosen. In() converts the result back, here 90 / 60 =
    // 1.5.
    EXPECT_DOUBLE_EQ(TimeText::Parse("3", TimeUnit::Seconds).Seconds(), 3);
    EXPECT_DOUBLE_EQ(TimeText::Parse("3", TimeUnit::Hours).Seconds(), 10800);
    EXPECT_DOUBLE_EQ(TimeText::Parse("3 min", TimeUnit::Hours).Seconds(), 180);
    EXPECT_DOUBLE_EQ(TimeText::Parse("90 s", TimeUnit::Seconds).In(TimeUnit::Minutes), 1.5);
}

}  // namespace
