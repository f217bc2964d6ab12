// The layout font: a family wider than the 8 point font the twips layouts were drawn for (its 52
// letters averaging 5.75 pixels on a 13 pixel line) is set to the largest size that fits, and a line
// taller than the design's likewise; a control's own smaller design size is fitted by the same rule.
// The families are named ones, whatever the window was given or the machine offers.
#include "platform/forms/test_application.h"
#include "platform/forms/twips.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

double letter_width(const QFont& f) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(f).horizontalAdvance(letters) / letters.size();
}

}  // namespace

TEST(LayoutFont, AWideFamilyIsSetSmallerUntilItsLettersFitTheDesignWidth) {
    QWidget w;
    QFont wide(QStringLiteral("DejaVu Sans"));   // about 6.8 pixels a letter at 8 points
    w.setFont(wide);
    QFont eight = wide;
    eight.setPointSizeF(8.0);
    ASSERT_GT(letter_width(eight), 5.75) << "the test needs a family wider than the design font";
    forms::apply_layout_font(w);
    EXPECT_EQ(w.font().family(), wide.family());
    EXPECT_LT(w.font().pointSizeF(), 8.0);
    EXPECT_GE(w.font().pointSizeF(), 5.0);
    EXPECT_LE(letter_width(w.font()), 5.75 + 1e-6);
    EXPECT_LE(QFontMetricsF(w.font()).height(), 13.0 + 1e-6);
    // The largest size that fits: a tenth of a point more no longer fits the design width or line.
    QFont larger = w.font();
    larger.setPointSizeF(w.font().pointSizeF() + 0.1);
    EXPECT_TRUE(letter_width(larger) > 5.75 || QFontMetricsF(larger).height() > 13.0) << larger.pointSizeF();
    // A 7 point design size of the same family: fitted to 7/8 of the design width.
    const QFont seven = forms::layout_font(w, 7.0);
    EXPECT_LT(seven.pointSizeF(), 7.0);
    EXPECT_LE(letter_width(seven), 5.75 * 7 / 8 + 1e-6);
}

TEST(LayoutFont, ALineTallerThanTheDesignsIsSetSmallerUntilItFits) {
    // Liberation Mono's line is 2320/2048 of the em: 14.73 pixels at 9.75 points (13 pixels to the
    // em). Against a 12 pixel design line, with letters that never bind, it fits at about
    // 12 / (2320/2048 * 96/72) = 7.9 points.
    const forms::DesignFont short_line{100.0, 12.0, 9.75};
    const QFont font = forms::fitted_font(QFont(QStringLiteral("Liberation Mono")), short_line, 9.75);
    EXPECT_LE(QFontMetricsF(font).height(), 12.0 + 1e-6);
    EXPECT_NEAR(font.pointSizeF(), 7.9, 0.25);
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() + 0.1);
    EXPECT_GT(QFontMetricsF(larger).height(), 12.0) << larger.pointSizeF();
}

TEST(LayoutFont, TheWindowsFamilyIsTheNamedSansWhateverItWasGiven) {
    for (const char* given : {"Sans Serif", "Nimbus Sans", "Noto Sans Mono", "MS Sans Serif"}) {
        QWidget w;
        w.setFont(QFont(QString::fromLatin1(given)));
        forms::apply_layout_font(w);
        EXPECT_EQ(w.font().family().toStdString(), forms::SANS_FAMILY) << given;
        EXPECT_EQ(QFontInfo(w.font()).family().toStdString(), forms::SANS_FAMILY) << given << ": not installed";
    }
}

TEST(LayoutFont, EachDesignFamilyHasAnInstalledStandIn) {
    struct Case {
        const char* designed;
        const char* installed;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier", "Liberation Mono"},
        {"Courier New", "Liberation Mono"},  {"Liberation Sans", "Liberation Sans"},
        {"MS Sans Serif", "DejaVu Sans"},    {"Brush Script MT", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const QFont font = forms::design_font(QString::fromLatin1(c.designed), 9.0);
        EXPECT_EQ(font.family().toStdString(), c.installed) << c.designed;
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.installed) << c.designed << ": not installed";
        EXPECT_EQ(font.pointSizeF(), 9.0);
    }
}

TEST(FixedFont, TheFixedFamilyHasCourierNewsWidthsAndIsLeftAtItsSize) {
    // Courier New at 9.75 points: 13 pixels to the em, a letter 0.6 of it (7.8 pixels), a 15 pixel line.
    const QFont font = forms::fixed_font(9.75);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), forms::FIXED_FAMILY);
    EXPECT_EQ(font.pointSizeF(), 9.75);
    EXPECT_NEAR(letter_width(font), 7.8, 0.05);
    EXPECT_LE(QFontMetricsF(font).height(), 15.0);
}
