#include "support/caption_check.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdlib>
#include <filesystem>

namespace pz_test {

namespace {

// Room a push button's text needs: the text and the button's frame on each side (the style's
// minimum width for buttons, wider than many laid-out buttons, is not the caption's need).
QSize push_button_need(const QPushButton& button) {
    const QFontMetrics metrics(button.font());
    const QSize text = metrics.size(Qt::TextShowMnemonic, button.text());
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    QSize icon;
    if (!button.icon().isNull()) icon = button.iconSize() + QSize(4, 0);
    return QSize(text.width() + icon.width() + 2 * frame + 2, std::max(text.height(), icon.height()));
}

// Room a frame title needs: its width as the group box measures it (text and the style's margins);
// the title's own height.
QSize group_box_need(const QGroupBox& box) {
    const QFontMetrics metrics(box.font());
    return QSize(box.minimumSizeHint().width(), metrics.height());
}

QSize label_need(const QLabel& label) {
    if (label.wordWrap()) {
        const int width = label.width();
        return QSize(std::min(width, label.sizeHint().width()), label.heightForWidth(width));
    }
    return label.sizeHint();
}

std::string describe(const QWidget& control) {
    std::string name = control.objectName().toStdString();
    if (name.empty()) name = control.metaObject()->className();
    return name;
}

std::string caption_of(const QWidget& control) {
    if (auto* l = qobject_cast<const QLabel*>(&control)) return l->text().toStdString();
    if (auto* b = qobject_cast<const QAbstractButton*>(&control)) return b->text().toStdString();
    if (auto* g = qobject_cast<const QGroupBox*>(&control)) return g->title().toStdString();
    return {};
}

}  // namespace

std::vector<std::string> cut_captions(const QWidget& window, const std::string& window_name) {
    std::vector<std::string> out;
    const auto controls = window.findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        if (!control->isVisibleTo(&window)) continue;
        QSize need;
        if (auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull()) continue;
            need = label_need(*label);
        } else if (auto* push = qobject_cast<const QPushButton*>(control)) {
            if (push->text().isEmpty()) continue;
            need = push_button_need(*push);
        } else if (qobject_cast<const QCheckBox*>(control) != nullptr || qobject_cast<const QRadioButton*>(control) != nullptr) {
            auto* button = static_cast<const QAbstractButton*>(control);
            if (button->text().isEmpty()) continue;
            need = button->sizeHint();
            // The indicator may stand taller than a laid-out line; the text is what must show.
            need.setHeight(QFontMetrics(button->font()).height());
        } else if (auto* box = qobject_cast<const QGroupBox*>(control)) {
            if (box->title().isEmpty()) continue;
            need = group_box_need(*box);
        } else {
            continue;
        }
        const QSize has = control->size();
        if (need.width() <= has.width() && need.height() <= has.height()) continue;
        out.push_back(window_name + ": " + describe(*control) + " \"" + caption_of(*control) + "\" needs " +
                      std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
                      std::to_string(has.width()) + "x" + std::to_string(has.height()));
    }
    return out;
}

void expect_no_cut_captions(const QWidget& window, const std::string& window_name) {
    for (const std::string& cut : cut_captions(window, window_name)) ADD_FAILURE() << cut;
}

std::string screens_folder() {
    const char* build = std::getenv("PZ_BUILD_DIR");
    const char* chosen = std::getenv("PZ_SCREENS_DIR");
    std::string folder = chosen != nullptr ? std::string(chosen) : std::string(build != nullptr ? build : ".") + "/screens";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace pz_test
