// EDIT_NR's event handlers: entering a field marks its record as pending, every change of a Text1
// box is traced in the diagnosis log, the storm event lists follow the chosen location and option,
// and "Browse" picks the diagram's background picture.
#include "editor/windows/EDIT_NR.h"

#include "editor/windows/diagnosis_log.h"
#include "editor/windows/editor_context.h"
#include "platform/forms/event_entry.h"
#include "platform/jet/errors.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/hooks.h"
#include "shell/windows/shell_globals.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace pz {

namespace {

// The captions of the change lines, by Text1 index.
const char* change_caption(int index) {
    switch (index) {
        case 0: return "Node Name '";
        case 1: return "Station '";
        case 2: return "Offset '";
        case 3: return "Inlet/Top Elev '";
        case 4: return "Min. HGL Elev '";
        case 5: return "Junc Loss Coef '";
        case 6: return "Area 1-Area '";
        case 7: return "Area 2-Area '";
        case 8: return "Area 3-Area '";
        case 9: return "Area 1-C '";
        case 10: return "Area 2-C '";
        case 11: return "Area 3-C '";
        case 12: return "Initial Tc '";
        case 13: return "Base Flow '";
        case 14: return "Length '";
        case 16: return "Invert-From '";
        case 17: return "Invert-To '";
        default: return "";
    }
}

// The reach cursor's current NAME; raises 3021 without a current record.
std::string current_reach_name() { return editor::cursors().Data52.recordset().field("NAME").to_string(); }

}  // namespace

void EDIT_NR::connect_handlers() {
    for (auto& [index, box] : Text1) {
        const int i = index;
        forms::on(box, &forms::TextBox::GotFocus, this, [this, i] { Text1_GotFocus(i); });
        forms::on(box, &forms::TextBox::Change, this, [this, i] { Text1_Change(i); });
    }
    // A coefficient typed where the system's default is shown becomes the node's own: its lock
    // closes at once, and the save point stores the value with the lock, so that the run uses
    // what was typed.
    for (int n = 0; n < 3; ++n) {
        connect(Text1[9 + n], &QLineEdit::textEdited, this, [this, n] {
            if (filling != 0 || !shows_computed(n)) return;
            set_lock(n, false);
            set_fore_colour(*Text1[9 + n], WINDOW_TEXT_COLOUR);
        });
    }
    forms::on(Combo1, &forms::ComboBox::GotFocus, this, [this] { Combo1_GotFocus(); });
    forms::on(Combo2, &forms::ComboBox::GotFocus, this, [this] { Combo2_GotFocus(); });
    forms::on(Combo3, &forms::ComboBox::GotFocus, this, [this] { Combo3_GotFocus(); });
    forms::on(Combo10, &forms::ComboBox::GotFocus, this, [this] { Combo10_GotFocus(); });
    for (forms::TextBox* t : {Text13, Text15, Text16, Text17, Text18, Text4, Text5, Text6, Text200, Text300, Text3})
        forms::on(t, &forms::TextBox::GotFocus, this, [this] { outfall_GotFocus(); });
    forms::on(Text2, &forms::TextBox::Change, this, [this] { Text2_Change(); });

    // The engineer's own changes of a list drop the stored value it could not show.
    auto engineer_changes = [this](forms::ComboBox* c, KeptValue& kept) {
        auto drop = [this, &kept] {
            if (filling == 0) kept.drop();
        };
        connect(c, &forms::ComboBox::Click, this, drop);
        connect(c, &forms::ComboBox::Change, this, drop);
    };
    engineer_changes(Combo1, kept_structure);
    engineer_changes(Combo2, kept_pipe);
    engineer_changes(Combo3, kept_barrels);
    engineer_changes(Combo10, kept_outfall_structure);
    engineer_changes(Combo11[0], kept_zone);
    engineer_changes(Combo12[0], kept_freq);
    engineer_changes(Combo11[1], kept_location);
    engineer_changes(Combo12[1], kept_frequency);
    for (int i = 0; i < 2; ++i) {
        forms::on(Combo11[i], &forms::ComboBox::GotFocus, this, [this, i] { Combo11_GotFocus(i); });
        forms::on(Combo12[i], &forms::ComboBox::GotFocus, this, [this, i] { Combo12_GotFocus(i); });
        forms::on(Combo11[i], &forms::ComboBox::Click, this, [this, i] {
            // A location the engineer chooses also replaces the frequency shown with it.
            if (i == 1 && filling == 0) kept_frequency.drop();
            Combo11_Click(i);
        });
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            if (filling == 0) kept_method.drop();
            forms::run_event([this, i] { Option1_Click(i); });
        });
        Option1[i]->installEventFilter(this);
    }
    for (auto& [index, b] : SSCommand1) {
        b->installEventFilter(this);
        const int i = index;
        forms::on(b, &QPushButton::clicked, this, [this, i] { SSCommand1_Click(i); });
    }
    forms::connect_clicks(Command3, this, [this](int i) { forms::run_event([this, i] { Command3_Click(i); }); });
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    SSIndexTab1->setMouseTracking(true);
    SSIndexTab1->tabBar()->setMouseTracking(true);
    SSIndexTab1->installEventFilter(this);
    SSIndexTab1->tabBar()->installEventFilter(this);
    for (int i = 0; i < SSIndexTab1->count(); ++i) {
        SSIndexTab1->widget(i)->setMouseTracking(true);
        SSIndexTab1->widget(i)->installEventFilter(this);
    }
}

bool EDIT_NR::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (auto& [i, b] : SSCommand1)
            if (watched == b) forms::run_event([this, i = i] { SSCommand1_GotFocus(i); });
        for (auto& [i, o] : Option1)
            if (watched == o) forms::run_event([this, i = i] { Option1_GotFocus(i); });
    } else if (event->type() == QEvent::MouseMove) {
        const bool tabs = watched == SSIndexTab1 || watched == SSIndexTab1->tabBar() ||
                          (SSIndexTab1->indexOf(qobject_cast<QWidget*>(watched)) >= 0);
        if (tabs) SSIndexTab1_MouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

void EDIT_NR::node_pattern() {
    NODE_RECORD_NEEDS_TO_BE_UPDATED = true;
    editor::log_add("NODE_RECORD_NEEDS_TO_BE_UPDATED = True");
    Label3[0]->setVisible(true);
}

void EDIT_NR::reach_pattern() {
    REACH_RECORD_NEEDS_TO_BE_UPDATED = true;
    editor::log_add("REACH_RECORD_NEEDS_TO_BE_UPDATED = True");
    Label3[1]->setVisible(true);
    // The reach the panel shows, wherever a run or another window has left the reach cursor.
    set_marker_caption(1, shown_reach.shown ? vb::Trim(shown_reach.name) : current_reach_name());
}

void EDIT_NR::outfall_pattern() {
    OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = true;
    editor::log_add("OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = True");
    Label3[2]->setVisible(true);
}

void EDIT_NR::Combo1_GotFocus() { node_pattern(); }

void EDIT_NR::Combo2_GotFocus() {
    try {
        reach_pattern();
    } catch (const std::exception&) {
        // No reach to name: the flag and the marker are set already.
    }
}

void EDIT_NR::Combo3_GotFocus() { Combo2_GotFocus(); }
void EDIT_NR::Combo10_GotFocus() { outfall_pattern(); }
void EDIT_NR::Combo11_GotFocus(int) { outfall_pattern(); }
void EDIT_NR::Combo12_GotFocus(int) { outfall_pattern(); }
void EDIT_NR::Option1_GotFocus(int) { outfall_pattern(); }
void EDIT_NR::outfall_GotFocus() { outfall_pattern(); }

void EDIT_NR::Text1_GotFocus(int Index) {
    if (Index >= 1 && Index <= 13) {
        node_pattern();
        return;
    }
    if (Index != 14 && Index != 16 && Index != 17) return;
    try {
        reach_pattern();
    } catch (const jet::JetError& e) {
        if (e.number() == jet::err::NO_CURRENT_RECORD) {
            editor::log_add("Error 3021 in Text1.Gotfocus");
            editor::set_status("Error 3021 - No record found. Text1.Gotfocus");
        } else {
            const std::string text = "Error " + vb::Str(e.number()) + " in Text1.Gotfocus";
            editor::log_add(text);
            editor::set_status(text);
        }
    }
}

void EDIT_NR::SSCommand1_GotFocus(int Index) {
    if (Index >= 0 && Index <= 2) {
        node_pattern();
        return;
    }
    if (Index < 3 || Index > 5) return;
    try {
        reach_pattern();
    } catch (const jet::JetError& e) {
        // No current reach: the reach leaving the node bears the node's name.
        if (e.number() == jet::err::NO_CURRENT_RECORD) set_marker_caption(1, vb::Trim(Text1[0]->text()));
    } catch (const std::exception&) {
    }
}

void EDIT_NR::Text1_Change(int Index) {
    editor::log_add("Form: EDIT_NR,  Node Name: " + vb::Trim(Text1[0]->text()) + ",  Change made to Field: " +
                    change_caption(Index) + Text1[Index]->text() + "'");
}

void EDIT_NR::set_marker_caption(int Index, const std::string& caption) {
    QLabel* marker = Label3[Index];
    if (marker->text().toStdString() == caption) return;
    marker->setText(QString::fromStdString(caption));
    Label3_Change(Index);
}

void EDIT_NR::Label3_Change(int Index) {
    const std::string caption = Label3[Index]->text().toStdString();
    const std::string value = caption == "*" ? "*" : caption.empty() ? "blank" : caption;
    const char* word = Index == 0 ? "Node" : Index == 1 ? "Reach" : "Outfall";
    editor::log_add(std::string("Update Trigger: ") + word + " changed to '" + vb::Trim(value) + "'");
}

void EDIT_NR::Combo11_Click(int Index) {
    if (Index != 1) return;
    ++filling;
    Combo12[1]->clear_list();
    const std::string location = vb::Trim(Combo11[1]->text());
    // The frequencies of the location, each once in ascending order, from the whole user storm table
    // (the computations narrow the user storm cursor to one table).
    const auto& db = editor::cursors().db;
    if (db) {
        jet::Recordset rs(db, jet::Source::table("T85")
                                  .where(jet::eq("LOCATION", location))
                                  .order_by({"LOCATION", "FREQUENCY", "TIME"}));
        std::string previous;
        for (; !rs.eof(); rs.move_next()) {
            const jet::Value f = rs.field("FREQUENCY");
            if (f.is_null()) continue;
            const std::string frequency = f.as_string();
            if (frequency != previous) Combo12[1]->add_item(frequency);
            previous = frequency;
        }
    }
    if (Combo12[1]->list_count() > 0) Combo12[1]->set_list_index(0);
    else Combo12[1]->set_list_index(-1);
    --filling;
}

void EDIT_NR::Option1_Click(int) {
    const bool idf = Option1[0]->isChecked();
    Label7[1]->setText(idf ? QStringLiteral("Zone") : QStringLiteral("Location"));
    Combo11[0]->setVisible(idf);
    Combo12[0]->setVisible(idf);
    Combo11[1]->setVisible(!idf);
    Combo12[1]->setVisible(!idf);
}

void EDIT_NR::Command1_Click() {
    CommonDialog1.Filter = "JPEG Images|*.jpg|GIF Images|*.gif|Bitmaps|*.bmp|Metefiles|*.wmf|All files (*.*)|*.*";
    CommonDialog1.FileName = "*.jpg";
    try {
        if (!CommonDialog1.ShowOpen()) return;
        Text3->set_text(CommonDialog1.FileName);
        OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = true;
        editor::log_add("OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = True");
        Label3[2]->setVisible(true);
        // The redraw gives the diagram the picture of Text3 and fits the drawing to the window.
        call_hook(shell_hooks().DRAW_DIAGRAM, true);
    } catch (const std::exception&) {
        // A picture that cannot be shown ends the command silently.
    }
}

}  // namespace pz
