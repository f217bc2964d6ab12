#include "shell/title_label.h"

#include <QFont>
#include <QPalette>

namespace pz {

QLabel* title_label(QWidget* parent, const QString& text, const QString& family, int points, bool bold,
                    QColor colour) {
    auto* l = new QLabel(text, parent);
    QFont f(family);
    if (family.contains(QStringLiteral("Script"))) f.setStyleHint(QFont::Cursive);
    else if (family.contains(QStringLiteral("Times"))) f.setStyleHint(QFont::Serif);
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

}  // namespace pz
