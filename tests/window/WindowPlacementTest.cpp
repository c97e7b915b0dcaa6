// The window opens as the user left it: size, place and maximised state kept between runs in
// the user's settings (here a folder of each session's own); the first start and damaged
// settings give the size as created.

#include <unistd.h>

#include <QSettings>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "WindowSession.h"

namespace {

struct Left
{
    const char *name;
    std::function<void(frmMain &form)> leave;  // what the user does before closing
    bool maximised;                            // how the next start shows the window
};

class WindowPlacementAcrossRuns : public testing::TestWithParam<Left>
{
};

TEST_P(WindowPlacementAcrossRuns, TheNextStartShowsTheWindowAsItWasLeft)
{
    const std::string kept = testing::TempDir() + "vantorel_placement_" + GetParam().name + "_" +
                             std::to_string(::getpid());
    std::filesystem::remove_all(kept);
    QRect normal;
    {
        WindowSession first("placement_first", WindowSession::Tables());
        ASSERT_TRUE(first.Start());
        frmMain &form = *first.Form();
        // A normal size and place first; a maximised window keeps them as its normal ones.
        form.SetOuterWidthTwips(9900);
        form.SetOuterHeightTwips(6600);
        form.move(40, 50);
        normal = form.geometry();
        GetParam().leave(form);
        form.close();
        std::filesystem::copy(first.Folder() + "/config", kept,
                              std::filesystem::copy_options::recursive);
    }
    WindowSession next("placement_next", WindowSession::Tables());
    std::filesystem::copy(kept, next.Folder() + "/config",
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(next.Start());
    frmMain &form = *next.Form();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.isMaximized(), GetParam().maximised);
    if (GetParam().maximised)
        form.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.geometry() == normal; }, 5000))
        << "normal geometry " << form.geometry().x() << "," << form.geometry().y() << " "
        << form.width() << "x" << form.height();
    EXPECT_EQ(form.OuterWidthTwips(), 9900);
    std::filesystem::remove_all(kept);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowPlacementAcrossRuns,
    testing::Values(Left{"normal", [](frmMain &) {}, false},
                    Left{"maximised",
                         [](frmMain &form) {
                             form.showMaximized();
                             ASSERT_TRUE(QTest::qWaitFor([&] { return form.isMaximized(); }));
                         },
                         true}),
    [](const testing::TestParamInfo<Left> &p) { return std::string(p.param.name); });

struct Kept
{
    const char *name;
    const char *value;  // the settings' geometry entry, or nullptr for none
};

class WindowPlacementFirstStart : public testing::TestWithParam<Kept>
{
};

TEST_P(WindowPlacementFirstStart, WithoutUsableSettingsTheWindowHasItsSizeAsCreated)
{
    WindowSession session("placement_none", WindowSession::Tables());
    if (GetParam().value != nullptr) {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Vantorel", "vantorel");
        store.setValue("window/geometry", QByteArray(GetParam().value));
        store.sync();
    }
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    if (form.logicalDpiX() != 96 || form.logicalDpiY() != 96)
        GTEST_SKIP() << "the expected twips are those of a 96 dpi screen";
    EXPECT_FALSE(form.isMaximized());
    // The client area as created (8175 x 4620 twips), widened to the smallest outer size.
    EXPECT_EQ(form.OuterWidthTwips(), 8310);
    EXPECT_EQ(form.OuterHeightTwips(), 5010);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowPlacementFirstStart,
                         testing::Values(Kept{"no_settings", nullptr},
                                         Kept{"damaged_entry", "\x01\xd9\xd0\xcb garbage"},
                                         Kept{"empty_entry", ""}),
                         [](const testing::TestParamInfo<Kept> &p) {
                             return std::string(p.param.name);
                         });

}  // namespace
