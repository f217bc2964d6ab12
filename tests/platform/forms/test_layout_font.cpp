// The layout font: a family wider than the 8 point font the twips layouts were drawn for (its 52
// letters averaging 5.75 pixels on a 13 pixel line) is set to the largest size that fits; a
// control's own smaller design size is fitted by the same rule.
#include "platform/forms/test_application.h"
#include "platform/forms/twips.h"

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
