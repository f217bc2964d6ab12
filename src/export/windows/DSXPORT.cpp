#include "export/windows/DSXPORT.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace pz::exchange {

namespace {

// The run's listing and message boxes on the window.
class WindowReporter : public ExportReporter {
public:
    explicit WindowReporter(QListWidget& list) : list_(list) {}
    void clear_listing() override { list_.clear(); }
    void add_listing_line(const std::string& line) override { list_.addItem(QString::fromStdString(line)); }
    void message_box(const ExportMessage& m) override {
        if (m.beep) forms::Beep();
        forms::MsgBox(m.text, forms::Buttons::OkOnly, forms::Icon::None, m.title);
    }

private:
    QListWidget& list_;
};

QPushButton* button(QWidget* parent, const char* caption, double left, double top, double width, double height) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    forms::set_twips_geometry(*b, left, top, width, height);
    return b;
}

}  // namespace

DSXPORT::DSXPORT() {
    setObjectName(QStringLiteral("DSXPORT"));
    setWindowTitle(QStringLiteral("Drainage Structure Data Exporter"));
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    forms::apply_layout_font(*this);

    auto* label0 = new QLabel(QStringLiteral("System to be Exported"), this);
    forms::set_twips_geometry(*label0, 60, 240, 1935, 195);
    Label1.add(0, label0);
    Combo1 = new forms::ComboBox(this, true);
    forms::set_twips_geometry(*Combo1, 2100, 180, 1755, 315);
    auto* label1 = new QLabel(QStringLiteral("Export filename and path "), this);
    forms::set_twips_geometry(*label1, 60, 600, 1935, 195);
    Label1.add(1, label1);
    Text5 = new forms::TextBox(this);
    forms::set_twips_geometry(*Text5, 2100, 600, 4155, 285);
    Command3 = button(this, "Browse", 6300, 600, 795, 300);
    Command1 = button(this, "Export", 7920, 600, 855, 315);
    Command2 = button(this, "Close", 8880, 600, 855, 315);
    List1 = new QListWidget(this);
    forms::set_twips_geometry(*List1, 60, 1080, 8775, 5715);

    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, List1);
    setTabOrder(List1, Text5);
    setTabOrder(Text5, Command2);
    setTabOrder(Command2, Command3);

    auto wire = [this](QPushButton* b, void (DSXPORT::*handler)()) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] { forms::run_event([this, handler] { (this->*handler)(); }); });
    };
    wire(Command1, &DSXPORT::Command1_Click);
    wire(Command2, &DSXPORT::Command2_Click);
    wire(Command3, &DSXPORT::Command3_Click);
    Form_Load();
}

void DSXPORT::Form_Load() {
    forms::set_twips_size(*this, 9945, 7305);
    if (MDIForm1::loaded() && MDIForm1::instance().cursors().db) cursors.bind(MDIForm1::instance().cursors().db);
    forms::centre_in_view(*this);

    Combo1->add_item("<ALL>");
    // The main window's systems cursor, from its first row to past its last; an empty table lists
    // "<ALL>" only, and a row without a name adds nothing.
    if (MDIForm1::loaded() && MDIForm1::instance().cursors().Data16.bound()) {
        jet::Recordset& systems = MDIForm1::instance().cursors().Data16.recordset();
        if (!(systems.bof() && systems.eof())) {   // rows, wherever an earlier walk left the cursor
            systems.move_first();
            for (; !systems.eof(); systems.move_next()) {
                const std::string name = systems.field("SYSTEM").to_string("");
                if (!name.empty()) Combo1->add_item(name);
            }
        }
    }
    Combo1->set_list_index(0);
    Combo1->setFocus();
}

void DSXPORT::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void DSXPORT::Form_Resize() {
    if (List1 == nullptr) return;
    const int width = forms::to_twips(this->width());
    const int height = forms::to_twips(this->height());
    const QRect list = List1->geometry();
    if (width > 4000) List1->resize(forms::to_pixels(width - 225), list.height());
    if (height > 5000) List1->resize(List1->width(), forms::to_pixels(height - 1593));
}

void DSXPORT::Command1_Click() {
    WindowReporter reporter(*List1);
    ExportOptions options;
    options.SYSTEM = Combo1->text();
    options.FILE_NAME = Text5->text();
    last_result_ = run_structure_export(cursors, reporter, options);
}

void DSXPORT::Command2_Click() { reject(); }

void DSXPORT::Command3_Click() {
    CommonDialog1.Filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
    CommonDialog1.FileName = "*.txt";
    CommonDialog1.CancelError = true;
    try {
        CommonDialog1.ShowSave();
    } catch (const std::exception&) {
        return;   // cancelled, or the dialog failed: Text5 keeps its text
    }
    Text5->set_text(CommonDialog1.FileName);
}

void register_DSXPORT() {
    shell_hooks().show_DSXPORT = [] { forms::show_modal<DSXPORT>(); };
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz::exchange
