// The labels of the welcome window and the about box that show the product name in its own face.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace pz {

// A label on parent in the given font family, size (points), weight and text colour. A script
// family falls back to a cursive face and a Times family to a serif one where the font is missing.
QLabel* title_label(QWidget* parent, const QString& text, const QString& family, int points, bool bold,
                    QColor colour);

}  // namespace pz
