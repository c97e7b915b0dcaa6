// The tree's and the load buttons' pictures stay recognisable on a light and on a dark palette:
// their outlines stand out from the ground they are drawn on.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <cmath>

#include <gtest/gtest.h>

#include "WindowSession.h"
#include "window/Pictures.h"
#include "window/SvgIconEngine.h"

namespace {

double Luminance(const QColor &c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The share of the picture's edge pixels (drawn pixels beside undrawn ones), laid on `ground`,
/// whose colour has a contrast of at least 3:1 with the ground: what makes a shape's outline
/// visible.
double VisibleOutline(const QIcon &icon, const QColor &ground)
{
    const int side = 32;
    const QImage picture = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage onGround(picture.size(), QImage::Format_ARGB32);
    onGround.fill(ground);
    {
        QPainter p(&onGround);
        p.drawImage(0, 0, picture);
    }
    int edge = 0, visible = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) < 128)
                continue;
            bool besideGround = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                besideGround |=
                    !picture.rect().contains(nx, ny) || qAlpha(picture.pixel(nx, ny)) < 128;
            }
            if (!besideGround)
                continue;
            ++edge;
            if (Contrast(onGround.pixelColor(x, y), ground) >= 3.0)
                ++visible;
        }
    }
    return edge ? double(visible) / edge : 0.0;
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    return dark;
}

QPalette LightPalette()
{
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    return light;
}

struct PaletteCase
{
    const char *name;
    QPalette (*palette)();
};

class PicturesOnPalette : public testing::TestWithParam<PaletteCase>
{
protected:
    void TearDown() override { QApplication::setPalette(saved); }
    QPalette saved = QApplication::palette();
};

TEST_P(PicturesOnPalette, OutlinesStandOutFromTheGround)
{
    QApplication::setPalette(GetParam().palette());
    const QColor ground = QApplication::palette().color(QPalette::Base);
    for (int number : {Pictures::Hierarchy, Pictures::Gear, Pictures::Drill}) {
        EXPECT_GE(VisibleOutline(Pictures::Icon(number), ground), 0.8)
            << "picture " << number << " on " << ground.name().toStdString();
        // The buttons show their drawings on their own face, no plate of another colour, and
        // the outlines stand out from that face.
        const QIcon buttonIcon = Pictures::ButtonIcon(number);
        const QImage button = buttonIcon.pixmap(32, 32).toImage();
        EXPECT_EQ(button.pixelColor(0, 0).alpha(), 0) << "button " << number;
        const QColor face = QApplication::palette().color(QPalette::Button);
        EXPECT_GE(VisibleOutline(buttonIcon, face), 0.8)
            << "button " << number << " on " << face.name().toStdString();
    }
}

TEST_P(PicturesOnPalette, TheWindowsLoadButtonsShowNoPlate)
{
    QApplication::setPalette(GetParam().palette());
    WindowSession session("buttons", WindowSession::Tables());
    ASSERT_TRUE(session.Start());
    for (int i = 0; i < 2; ++i) {
        QPushButton *button = session.Form()->LoadButton(i);
        const QImage icon = button->icon().pixmap(button->iconSize()).toImage();
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "cmdLoad(" << i << ")";
        EXPECT_EQ(icon.pixelColor(icon.width() - 1, icon.height() - 1).alpha(), 0)
            << "cmdLoad(" << i << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Window, PicturesOnPalette,
                         testing::Values(PaletteCase{"light", LightPalette},
                                         PaletteCase{"dark", DarkPalette}),
                         [](const testing::TestParamInfo<PaletteCase> &p) {
                             return std::string(p.param.name);
                         });

TEST(Pictures, TheLightDrawingsAloneWouldVanishOnTheDarkGround)
{
    // What the measure above catches: the drawings made for a light ground, on a dark one.
    const QColor ground = DarkPalette().color(QPalette::Base);
    for (int number : {Pictures::Hierarchy, Pictures::Gear, Pictures::Drill}) {
        const QIcon lightOnly(new SvgIconEngine(Pictures::Path(number)));
        EXPECT_LT(VisibleOutline(lightOnly, ground), 0.8) << "picture " << number;
    }
    EXPECT_TRUE(SvgIconEngine::IsDark(ground));
    EXPECT_FALSE(SvgIconEngine::IsDark(Qt::white));
}

}  // namespace
