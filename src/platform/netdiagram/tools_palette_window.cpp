#include "platform/netdiagram/tools_palette_window.h"

#include "platform/netdiagram/net_diagram.h"

#include "platform/forms/placement.h"

#include <QGridLayout>
#include <QToolButton>

namespace netdiagram {

namespace {
// Four buttons to a row: the palette is low enough to sit in a corner of the main window below the
// diagram's drawing.
constexpr int COLUMNS = 4;
}  // namespace

ToolsPaletteWindow::ToolsPaletteWindow(NetDiagram& control) : QWidget(&control, Qt::Tool), control_(control) {
    setObjectName("ToolsPaletteWindow");
    setWindowTitle(QStringLiteral("Palette"));
    layout_ = new QGridLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(1);
    rebuild();
}

void ToolsPaletteWindow::rebuild() {
    for (QToolButton* b : buttons_) delete b;
    buttons_.clear();
    auto add = [this](const QString& caption, std::function<void()> action) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, std::move(action));
        const int n = static_cast<int>(buttons_.size());
        layout_->addWidget(b, n / COLUMNS, n % COLUMNS);
        buttons_.push_back(b);
    };
    add(QStringLiteral("Pointer"), [this] { control_.use_select_tool(); });
    for (const auto& c : control_.model().entity_classes) {
        if (c->ShowFlag == 0) continue;
        const std::string name = c->Name();
        add(QString::fromStdString(name), [this, name] { control_.use_add_entity_tool(name); });
    }
    for (const auto& c : control_.model().relation_classes) {
        if (c->ShowFlag == 0) continue;
        const std::string name = c->Name();
        add(QString::fromStdString(name), [this, name] { control_.use_add_relation_tool(name); });
    }
    adjustSize();
    // Grown or shrunk with its buttons, it still lies whole in view.
    forms::keep_in_view(*this);
}

std::vector<std::string> ToolsPaletteWindow::button_captions() const {
    std::vector<std::string> captions;
    for (std::size_t i = 1; i < buttons_.size(); ++i) captions.push_back(buttons_[i]->text().toStdString());
    return captions;
}

bool ToolsPaletteWindow::press(const std::string& class_name) {
    for (QToolButton* b : buttons_)
        if (b->text().toStdString() == class_name) {
            b->click();
            return true;
        }
    return false;
}

}  // namespace netdiagram
