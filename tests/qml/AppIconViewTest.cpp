#include "VemoLibrary/screens/AppIconView.h"
#include "VemoLibrary/screens/KeloSine.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QPainterPath>

namespace vemo::test {
namespace {

TEST(KeloSine, HangsFromTheTopAndTouchesTheBottomAtTheCentre) {
    const QPainterPath wave = KeloSine::path(QRectF(0, 0, 100, 100));
    // Move, the corner, 101 curve points (0 ... 100), the middle of the right edge, close.
    const int curvePoints = wave.elementCount() - 4;
    EXPECT_GE(curvePoints, 100);
    EXPECT_LE(curvePoints, 102);
    EXPECT_EQ(QPointF(wave.elementAt(0)), QPointF(0, 50));
    EXPECT_EQ(QPointF(wave.elementAt(1)), QPointF(0, 0));

    QPointF lowest(0, -1);
    for (int i = 0; i < wave.elementCount(); ++i)
        if (wave.elementAt(i).y > lowest.y()) lowest = wave.elementAt(i);
    EXPECT_EQ(lowest, QPointF(50, 100));
    EXPECT_EQ(wave.boundingRect(), QRectF(0, 0, 100, 100));
}

TEST(KeloSine, StepsOnePointAtATimeFromTheRectanglesOrigin) {
    const QPainterPath wave = KeloSine::path(QRectF(10, 20, 40.5, 30));
    // x = 10, 11, ..., 50; 50.5 is no step of its own. The first step lies on the top-left
    // corner, which the path has reached already: 40 more points along the curve.
    EXPECT_EQ(wave.elementCount() - 4, 40);
    EXPECT_EQ(QPointF(wave.elementAt(wave.elementCount() - 3)).x(), 50.0);
    EXPECT_EQ(QPointF(wave.elementAt(wave.elementCount() - 2)), QPointF(50.5, 35));
    EXPECT_TRUE(KeloSine::path(QRectF(0, 0, 0, 10)).boundingRect().width() == 0.0);
}

TEST(AppIconViewMeasures, RoundsByThreeThirteenthsOfItsSide) {
    EXPECT_DOUBLE_EQ(AppIconView::cornerRadius(80, true), 240.0 / 13.0);
    EXPECT_NEAR(AppIconView::cornerRadius(80, true), 18.46, 0.005);
    EXPECT_EQ(AppIconView::cornerRadius(80, false), 0.0);
    EXPECT_EQ(AppIconView::shapeRect(80), QRectF(12, 12, 56, 56));
    const AppIconView::Measures measures = AppIconView::measures(40, 1.5);
    EXPECT_EQ(measures.internalWidth, 60.0);
    EXPECT_EQ(measures.overallWidth, 40.0);
}

using AppIconViewTest = QmlViewTest;

TEST_F(AppIconViewTest, TakesItsGradientsFromTheTheme) {
    const VemoColor c = theme().controlForeground();
    const VemoColor b = theme().background();
    const QList<QColor> background = AppIconView::defaultBackgroundColors(theme());
    const QList<QColor> foreground = AppIconView::defaultForegroundColors(theme());
    ASSERT_EQ(background.size(), 5);
    ASSERT_EQ(foreground.size(), 5);
    EXPECT_EQ(background[0], VemoColor::white.mixColor(0.12, b).toQColor());
    EXPECT_EQ(background[1], b.toQColor());
    EXPECT_EQ(background[2], c.mixColor(0.12, b).toQColor());
    EXPECT_EQ(background[3], b.toQColor());
    EXPECT_EQ(background[4], b.toQColor());
    EXPECT_EQ(foreground[0], c.toQColor());
    EXPECT_EQ(foreground[1], c.mixColor(0.88, b).toQColor());
    EXPECT_EQ(foreground[2], c.toQColor());
    EXPECT_EQ(foreground[3], c.mixColor(0.88, b).toQColor());
    EXPECT_EQ(foreground[4], c.toQColor());
}

TEST_F(AppIconViewTest, DrawsAnIconLargerThanItsFrameCentredOverIt) {
    // width 40, zoom 1.5: a 60-point icon over a 40-point frame in the middle of the window.
    QQuickItem* view =
        load(QStringLiteral("import QtQuick\nimport Vemo.Screens\nItem {\n"
                            "  AppIconView { objectName: \"icon\"; x: 30; y: 30;"
                            " internalWidth: 60; overallWidth: 40; isRounded: false }\n}"),
             {100, 100});
    ASSERT_NE(view, nullptr);
    auto* icon = find<AppIconView>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 40.0);
    EXPECT_EQ(icon->iconRect(), QRectF(-10, -10, 60, 60));

    // The square's top row is the first background stop, outside the frame too; the window
    // around it keeps its own colour.
    const QColor top = AppIconView::defaultBackgroundColors(theme()).front();
    const QColor atTop = pixel({50, 20});
    EXPECT_NEAR(atTop.red(), top.red(), 2);
    EXPECT_NEAR(atTop.green(), top.green(), 2);
    EXPECT_NEAR(atTop.blue(), top.blue(), 2);
    EXPECT_EQ(pixel({50, 18}), pixel({5, 5}));
    // A sharp corner: the very corner pixel is the icon's.
    EXPECT_NE(pixel({20, 20}), pixel({5, 5}));
}

TEST_F(AppIconViewTest, GivenColoursReplaceTheThemes) {
    QQuickItem* view =
        load(QStringLiteral("import QtQuick\nimport Vemo.Screens\nItem {\n"
                            "  AppIconView { objectName: \"icon\"; internalWidth: 80;"
                            " overallWidth: 80; isRounded: true;"
                            " backgroundColors: [\"#ff0000\"]; foregroundColors: [\"#0000ff\","
                            " \"#00ff00\"] }\n}"),
             {80, 80});
    ASSERT_NE(view, nullptr);
    auto* icon = find<AppIconView>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->backgroundStops(), QList<QColor>{QColor(Qt::red)});
    EXPECT_EQ(icon->foregroundStops().size(), 2);
    EXPECT_EQ(pixel({40, 4}), QColor(Qt::red));
    // The rounded corner leaves the window's colour.
    EXPECT_NE(pixel({1, 1}), QColor(Qt::red));
}

} // namespace
} // namespace vemo::test
