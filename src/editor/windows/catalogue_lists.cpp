#include "editor/windows/catalogue_lists.h"

#include "database/engine/globals.h"
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/editor_context.h"
#include "editor/windows/record_support.h"
#include "platform/vb/text.h"

#include <QListWidget>

#include <unordered_set>

namespace pz::editor {

namespace {

// Each row of a bound cursor, first to last; nothing for an unbound cursor or an empty table.
template <class F>
void each_row(jet::DataControl& cursor, F&& f) {
    if (!cursor.bound()) return;
    jet::Recordset& rs = cursor.recordset();
    if (rs.record_count() == 0) return;
    rs.move_first();
    while (!rs.eof()) {
        f(rs);
        rs.move_next();
    }
}

// What a list shows before it is refilled, put back afterwards: the same entry selected, or the same
// text in an editable one; nothing when it showed nothing.
class KeepShown {
public:
    KeepShown(EDIT_NR& w, forms::ComboBox& list, bool keep)
        : w_(w), list_(list), keep_(keep), text_(list.text()), selected_(list.list_index() >= 0) {}
    ~KeepShown() {
        if (!keep_ || (text_.empty() && !selected_)) return;
        Filling filling(w_);
        for (int i = 0; i < list_.list_count(); ++i) {
            if (list_.list(i) == text_) {
                list_.set_list_index(i);
                return;
            }
        }
        if (list_.isEditable()) list_.set_text(text_);
    }
    KeepShown(const KeepShown&) = delete;
    KeepShown& operator=(const KeepShown&) = delete;

private:
    EDIT_NR& w_;
    forms::ComboBox& list_;
    bool keep_;
    std::string text_;
    bool selected_;
};

}  // namespace

void fill_structure_lists(EDIT_NR& w, bool keep_shown) {
    KeepShown node(w, *w.Combo1, keep_shown);
    KeepShown outfall(w, *w.Combo10, keep_shown);
    w.Combo1->clear_list();
    w.Combo10->clear_list();
    const std::int64_t units = METRIC_UNITS ? 1 : 0;
    each_row(cursors().Data6, [&](jet::Recordset& rs) {
        const jet::Value eng_met = rs.field("ENG_MET");
        if (eng_met.is_null() || eng_met.as_long() != units) return;
        const std::string name = rs.field("NAME").to_string();
        w.Combo1->add_item(name);
        w.Combo10->add_item(name);
    });
    w.Combo10->set_list_index(-1);
    w.Combo1->set_list_index(-1);
}

void fill_pipe_list(EDIT_NR& w, bool keep_shown) {
    KeepShown pipe(w, *w.Combo2, keep_shown);
    w.Combo2->clear_list();
    each_row(cursors().Data7, [&](jet::Recordset& rs) { w.Combo2->add_item(rs.field("NAME").to_string()); });
    w.Combo2->set_list_index(-1);
}

void fill_zone_list(EDIT_NR& w, bool keep_shown) {
    KeepShown zone(w, *w.Combo11[0], keep_shown);
    // Every distinct zone once, trimmed, in the order of its first row (letter case counts).
    w.List100->clear();
    std::unordered_set<std::string> seen;
    each_row(cursors().Data2, [&](jet::Recordset& rs) {
        const jet::Value zone = rs.field("ZONE");
        if (zone.is_null()) return;
        const std::string z = vb::Trim(zone.as_string());
        if (seen.insert(z).second) w.List100->addItem(QString::fromStdString(z));
    });
    w.Combo11[0]->clear_list();
    for (int i = 0; i < w.List100->count(); ++i)
        w.Combo11[0]->add_item(vb::Trim(w.List100->item(i)->text().toStdString()));
    if (w.Combo11[0]->list_count() > 0) w.Combo11[0]->set_list_index(-1);
}

}  // namespace pz::editor
