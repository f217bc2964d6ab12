#include "flowline_cost/windows/CALCCOST.h"

#include "shell/windows/results_title.h"

#include "database/engine/globals.h"
#include "flowline_cost/engine/cost.h"
#include "flowline_cost/windows/list_printing.h"
#include "shell/windows/window_reporter.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/colour.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/shell_globals.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace pz::flowline_cost {

namespace {

constexpr double WINDOW_WIDTH = 7950;    // twips
constexpr double WINDOW_HEIGHT = 4490;
constexpr int DETAIL_LINE_CHARACTERS = 80;   // the narrowest detail line, Node to Total
constexpr vb::Colour DEFAULT_BACK_COLOUR = 8421376;    // teal: red 0, green 128, blue 128
constexpr vb::Colour DEFAULT_FORE_COLOUR = 16777215;   // white

QColor qt_colour(vb::Colour c) { return QColor(vb::red_of(c), vb::green_of(c), vb::blue_of(c)); }

// A result colour of the project record; a Null one takes its default, which is stored.
vb::Colour result_colour(jet::DataControl& data0, const char* field, vb::Colour fallback) {
    if (!data0.bound()) return fallback;
    jet::Recordset& rs = data0.recordset();
    if (!rs.has_current()) {
        if (rs.record_count() == 0) return fallback;
        rs.move_first();
    }
    const jet::Value v = rs.field(field);
    if (!v.is_null()) return static_cast<vb::Colour>(v.as_long());
    rs.edit();
    rs.set(field, static_cast<long long>(fallback));
    rs.update();
    return fallback;
}

QPushButton* button(QWidget* parent, const char* caption, double left, double top) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    forms::set_twips_geometry(*b, left, top, 975, 315);
    return b;
}

}  // namespace

CALCCOST::CALCCOST() {
    forms::apply_layout_font(*this);
    setObjectName("CALCCOST");
    setAttribute(Qt::WA_DeleteOnClose);

    Panel3D2 = new QFrame(this);
    Panel3D2->setFrameShape(QFrame::Panel);
    Panel3D2->setFrameShadow(QFrame::Raised);
    forms::set_twips_geometry(*Panel3D2, 75, 120, 2745, 870);
    const char* captions[] = {"Node\\Reach Details", "Node\\Reach Sub-Totals", "Grand Totals"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[i]), Panel3D2);
        forms::set_twips_geometry(*box, 144, 120 + 240 * i, 2500, 255);
        box->setChecked(true);
        Check3D1.add(i, box);
    }
    Command3D12 = button(this, "Compute", 3024, 120);
    Command3D11 = button(this, "Close", 4176, 120);
    Command3D9 = button(this, "Print", 3030, 540);

    Panel3D1 = new QFrame(this);
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Sunken);
    forms::set_twips_geometry(*Panel3D1, 75, 1080, WINDOW_WIDTH - 225, WINDOW_HEIGHT - 1475);
    List2 = new QListWidget(Panel3D1);
    List2->setObjectName("List2");
    List2->setFont(forms::fixed_font());

    forms::on(Command3D12, &QPushButton::clicked, this, [this] { Command3D12_Click(); });
    forms::on(Command3D11, &QPushButton::clicked, this, [this] { Command3D11_Click(); });
    forms::on(Command3D9, &QPushButton::clicked, this, [this] { Command3D9_Click(); });

    Form_Load();
}

CALCCOST::~CALCCOST() { Form_Unload(); }

void CALCCOST::show_window() { forms::show_mdi_child(instance()); }

void CALCCOST::Form_Load() {
    forms::set_twips_size(*this, window_width_for(DETAIL_LINE_CHARACTERS), WINDOW_HEIGHT);
    forms::centre_in_view(*this);
    setWindowTitle(QStringLiteral("COMPUTE SYSTEM COST"));
    MDIForm1& main = MDIForm1::instance();
    QPalette colours = List2->palette();
    colours.setColor(QPalette::Base, qt_colour(result_colour(main.Data0, "RESULTS_BACKCOLOR", DEFAULT_BACK_COLOUR)));
    colours.setColor(QPalette::Text, qt_colour(result_colour(main.Data0, "RESULTS_FORECOLOR", DEFAULT_FORE_COLOUR)));
    List2->setPalette(colours);
    Panel3D1->setAutoFillBackground(true);
    QPalette grey = Panel3D1->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel3D1->setPalette(grey);
    Panel3D1->update();
    forms::set_mouse_pointer(forms::MousePointer::Default);
    CALCCOST_LOADED = true;
    QFont f = List2->font();
    f.setBold(false);
    f.setItalic(false);
    List2->setFont(f);
}

double CALCCOST::window_width_for(int characters) const {
    const QFontMetrics metrics(List2->font());
    // The text, the item's margins, the list's frame and its vertical scroll bar; the panel's and the
    // window's borders around the list (24 and 225 twips, as Form_Resize lays them out).
    const int list = metrics.horizontalAdvance(QString(characters, QLatin1Char('0'))) + 12 +
                     2 * List2->frameWidth() + List2->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List2);
    return std::max(WINDOW_WIDTH, forms::to_twips(list) + 24.0 + 225.0);
}

void CALCCOST::fit_list_width(int characters) {
    const int grow = forms::to_pixels(window_width_for(characters)) - this->width();
    if (grow <= 0) return;
    if (QMdiSubWindow* frame = forms::mdi_frame(*this)) {
        frame->resize(frame->size() + QSize(grow, 0));
        forms::keep_clear_after_growing(*frame);
    } else {
        resize(size() + QSize(grow, 0));
    }
}

void CALCCOST::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void CALCCOST::Form_Resize() {
    const double width = forms::to_twips(this->width());
    const double height = forms::to_twips(this->height());
    const QRect panel = Panel3D1->geometry();
    double panel_width = forms::to_twips(panel.width());
    double panel_height = forms::to_twips(panel.height());
    if (width > 2000) panel_width = width - 225;
    if (height > 2000) panel_height = height - 1475;
    forms::set_twips_geometry(*Panel3D1, 75, 1080, panel_width, panel_height);
    forms::set_twips_geometry(*List2, 12, 12, std::max(0.0, panel_width - 24), std::max(0.0, panel_height - 24));
}

void CALCCOST::Form_Unload() { CALCCOST_LOADED = false; }

void CALCCOST::Command3D11_Click() {
    if (QMdiSubWindow* frame = forms::mdi_frame(*this)) frame->close();
    else close();
}

void CALCCOST::Command3D12_Click() {
    MDIForm1& main = MDIForm1::instance();
    const auto chosen = main.checked_system();   // a typed name that was never chosen is refused
    if (!chosen) return;
    CostOptions options;
    options.SYSTEM = *chosen;
    options.details = Check3D1[0]->isChecked();
    options.subtotals = Check3D1[1]->isChecked();
    options.grand_totals = Check3D1[2]->isChecked();
    options.metric = METRIC_UNITS;
    List2->clear();
    List2->repaint();
    pz::WindowReporter reporter;   // the run returns its lines
    std::vector<std::string> lines;
    compute_system_cost(main.cursors(), reporter, options, lines);
    int widest = DETAIL_LINE_CHARACTERS;
    for (const auto& line : lines) {
        const QString text = QString::fromStdString(line);
        widest = std::max(widest, static_cast<int>(text.size()));
        List2->addItem(text);
    }
    fit_list_width(widest);
    listed_system_ = options.SYSTEM;
    setWindowTitle(QString::fromStdString(results_title("COMPUTE SYSTEM COST", options.SYSTEM)));
}

std::string CALCCOST::print_title() const {
    const std::string system = listed_system_.empty() ? MDIForm1::instance().current_system() : listed_system_;
    return "SYSTEM COST REPORT - " + system;
}

void CALCCOST::Command3D9_Click() { print_list_pages(prn::printer(), *List2, print_title()); }

void CALCCOST::clear_listing() {
    List2->clear();
    listed_system_.clear();
    setWindowTitle(QStringLiteral("COMPUTE SYSTEM COST"));
}

}  // namespace pz::flowline_cost
