#include "shell/windows/title_label.h"

#include "platform/forms/twips.h"

#include <QFont>
#include <QPalette>

namespace pz {

QLabel* title_label(QWidget* parent, const QString& text, const QString& family, int points, bool bold,
                    QColor colour) {
    auto* l = new QLabel(text, parent);
    QFont f = forms::design_font(family, points);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

}  // namespace pz
