#include "diagram/windows/Diagi.h"

#include "shell/windows/listing_print.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/overview_view.h"
#include "platform/netdiagram/tools_palette_window.h"
#include "platform/printer/printer.h"
#include "database/engine/globals.h"
#include "diagram/windows/background_picture.h"
#include "diagram/engine/entity_names.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/shell_globals.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace pz {

namespace {

constexpr double LEFT = 3025;              // twips, in the main window's client area
constexpr double SMALLEST_RESIZED = 3000;  // a window at most this wide (high) keeps the diagram's size
constexpr double WIDTH_MARGIN = 130;
constexpr double HEIGHT_MARGIN = 405;
constexpr int LOG_LINES_PER_PAGE = 69;

QPushButton* log_button(QWidget* parent, const char* caption, double left) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    forms::set_twips_geometry(*b, left, 2880, 1155, 315);
    b->hide();
    return b;
}

}  // namespace

Diagi::Diagi() {
    setObjectName("Diagi");
    setWindowTitle(QStringLiteral("Storm Sewer Diagram"));
    forms::apply_layout_font(*this);

    ndNetDiagram41 = new netdiagram::NetDiagram(this);
    ndNetDiagram41->setObjectName("ndNetDiagram41");
    forms::set_twips_geometry(*ndNetDiagram41, 2460, 180, 9345, 5475);
    palette::Settings& s = ndNetDiagram41->settings();
    s.EditMode = -1;
    s.ToolsPalette = 0;
    s.RulesEnforced = 0;
    s.BackColor = 0xFFFFFF;
    s.GridLines = 0;
    s.GridWidth = 20;
    s.GridHeight = 20;
    s.SnapToGrid = 0;
    s.SnapExistingEntities = -1;
    s.HideInvisibleEntities = -1;
    s.HideInvisibleRelations = -1;
    s.HideDanglingRelations = -1;
    s.AllowAutoLayout = -1;
    s.AutoArrangeRelations = 0;
    s.DisplayImages = -1;
    s.UndoMaxOperations = 20;
    ndNetDiagram41->set_ZoomValue(100);

    Text1 = new QLineEdit(QStringLiteral("Click on any Node to view edit window."), this);
    Text1->setObjectName("Text1");
    forms::set_twips_geometry(*Text1, 240, 240, 5955, 315);
    Text1->hide();

    List2 = new QListWidget(this);
    List2->setObjectName("List2");
    // A drawing logs three lines an object: uniform sizes keep a long log quick to show.
    List2->setUniformItemSizes(true);
    forms::set_twips_geometry(*List2, 0, 0, 6495, 2790);
    List2->hide();
    Command5 = log_button(this, "Clear", 1560);
    Command6 = log_button(this, "List Entities", 2820);
    Command7 = log_button(this, "Print", 4080);
    Command8 = log_button(this, "Turn Off Log", 5340);

    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    forms::set_twips_geometry(*Label5, 0, 240, 255, 195);
    Label5->installEventFilter(this);

    forms::on(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    forms::on(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    forms::on(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    forms::on(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });

    if (on_created()) on_created()(*this);
    Form_Load();
}

std::function<void(Diagi&)>& Diagi::on_created() {
    static std::function<void(Diagi&)> hook;
    return hook;
}

Diagi::~Diagi() { DIAGRAM_WINDOW_LOADED = false; }

void Diagi::show_window() {
    const bool placed = loaded();
    Diagi& window = instance();
    QMdiSubWindow* frame = forms::show_mdi_child(window);
    if (!placed && frame != nullptr) forms::place_in_view(*frame, QPoint(forms::to_pixels(LEFT), 0));
}

void Diagi::log(const std::string& line, int empty_above) {
    QListWidget& list = *instance().List2;
    if (empty_above >= 0 && list.count() > empty_above) list.clear();
    list.addItem(QString::fromStdString(line));
}

std::vector<std::string> Diagi::log_lines() const {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(List2->count()));
    for (int i = 0; i < List2->count(); ++i) lines.push_back(List2->item(i)->text().toStdString());
    return lines;
}

void Diagi::Form_Load() {
    // Placement: 3/4 of the main window's width, its height less 1200 twips.
    if (MDIForm1::loaded()) {
        const MDIForm1& main = MDIForm1::instance();
        forms::set_twips_size(*this, forms::to_twips(main.width()) * 0.75, forms::to_twips(main.height()) - 1200);
    }
    ndNetDiagram41->move(0, 0);
    // The overview and the tools palette are made again with this window: they go back where the
    // user last put them, the first time the overview at 775, 69 and the palette into the corner
    // below it, both in the main window's visible area. They come up once this window is shown in
    // the main window (show_window), above the main window.
    netdiagram::OverviewView& overview = ndNetDiagram41->overview();
    if (!forms::restore_place(overview)) {
        overview.set_LeftPos(775);
        overview.set_TopPos(69);
    }
    ndNetDiagram41->set_overview_visible(true);
    Form_Resize();
    ndNetDiagram41->Palette.Reset();
    ndNetDiagram41->Palette.Read(DIAGRAM_PALETTE_FILE);
    netdiagram::ToolsPaletteWindow& tools = ndNetDiagram41->tools_palette();
    if (!forms::restore_place(tools)) forms::place_bottom_right(tools);
    // Windows opening in the MDI area open clear of both.
    forms::keep_clear_of(overview);
    forms::keep_clear_of(tools);
    ndNetDiagram41->Palette.set_Visible(true);
    DIAGRAM_WINDOW_LOADED = true;
    // The background picture of the current system.
    const std::string background = background_picture();
    if (!background.empty()) ndNetDiagram41->set_Graphic(background);
    ndNetDiagram41->lower();
    Label5->raise();
}

QWidget* Diagi::diagram_widget() { return ndNetDiagram41; }

QWidget* Diagi::outer_window() {
    QWidget* frame = forms::mdi_frame(*this);
    return frame != nullptr ? frame : this;
}

void Diagi::Form_Resize() {
    QWidget* diagram = diagram_widget();
    if (diagram == nullptr) return;
    const QWidget* outer = outer_window();
    const int width = forms::to_twips(outer->width());
    const int height = forms::to_twips(outer->height());
    QRect g = diagram->geometry();
    g.moveTo(0, 0);
    // The margins stand for the frame around the client area; the diagram never reaches past it.
    if (width > SMALLEST_RESIZED) g.setWidth(std::min(forms::to_pixels(width - WIDTH_MARGIN), this->width()));
    if (height > SMALLEST_RESIZED) g.setHeight(std::min(forms::to_pixels(height - HEIGHT_MARGIN), this->height()));
    diagram->setGeometry(g);
}

void Diagi::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    forms::run_event([this] { Form_Resize(); });
}

bool Diagi::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label5 && event->type() == QEvent::MouseButtonDblClick) {
        forms::run_event([this] { Label5_DblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Diagi::set_log_visible(bool visible, bool all_buttons) {
    for (QWidget* w : {static_cast<QWidget*>(List2), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6)})
        w->setVisible(visible);
    if (all_buttons) {
        Command7->setVisible(visible);
        Command8->setVisible(visible);
    }
    if (visible) {
        for (QWidget* w : {static_cast<QWidget*>(List2), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6),
                           static_cast<QWidget*>(Command7), static_cast<QWidget*>(Command8)})
            w->raise();
    }
}

void Diagi::Label5_DblClick() { set_log_visible(List2->isHidden(), false); }

void Diagi::toggle_log() { set_log_visible(List2->isHidden(), true); }

void Diagi::Command8_Click() { set_log_visible(false, true); }

void Diagi::Command5_Click() { List2->clear(); }

void Diagi::Command6_Click() {
    List2->clear();
    netdiagram::NetDiagram::EntityListObject& entities = ndNetDiagram41->EntityList;
    List2->addItem(QString::fromStdString("Total Entities = " + std::to_string(entities.Count())));
    if (!entities.Reset()) return;
    const int count = entities.Count();
    for (int i = 1; i <= count; ++i) {
        const palette::Entity* e = entities.Next();
        if (e == nullptr) break;
        std::string line = " ";   // appended: a literal + std::string&& draws GCC 12's false -Wrestrict
        line += std::to_string(i);
        line += ": ";
        line += GET_ENTITY_NAME(e->Text);
        List2->addItem(QString::fromStdString(line));
    }
}

void Diagi::Command7_Click() {
    print_listing(prn::printer(), "DIAGNOSIS MESSAGE LOG", log_lines(), LOG_LINES_PER_PAGE, std::string(10, ' '),
                  [this](int i) { List2->setCurrentRow(i); });
}

void Diagi::show_hint() {
    Text1->show();
    Text1->raise();
}

}  // namespace pz
