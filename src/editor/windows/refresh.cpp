// What the editor shows follows what is stored: after any change of NODE, REACH or T16 rows (a run,
// another window, the diagram, the editor's own lock buttons) the records on show are shown again
// from the project within a moment, once no transaction is open and no modal window is up.
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/editor_context.h"
#include "editor/windows/record_support.h"
#include "editor/windows/records.h"
#include "platform/forms/event_entry.h"
#include "platform/jet/jet.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace pz {

namespace {

// The tables each page shows: the node page NODE and the system's default coefficients in T16,
// the reach panel REACH, the Outfall/System page T16.
struct Page {
    std::vector<const char*> tables;
    void (*refresh)();
};
const Page PAGES[] = {{{"NODE", "T16"}, editor::refresh_node_page},
                      {{"REACH"}, editor::refresh_reach_page},
                      {{"T16"}, editor::refresh_outfall_page}};

// The project and the change counters of its tables as each page was last shown from them.
struct Seen {
    std::weak_ptr<jet::Database> db;
    std::vector<std::uint64_t> counters;
};

std::array<Seen, 3>& seen() {
    static std::array<Seen, 3> s;
    return s;
}

std::vector<std::uint64_t> counters_of(const jet::Database& db, const Page& page) {
    std::vector<std::uint64_t> c;
    for (const char* table : page.tables) c.push_back(db.change_counter(table));
    return c;
}

bool refreshing = false;

// Marks a refresh under way while it lives, however it ends.
struct Refreshing {
    Refreshing() { refreshing = true; }
    ~Refreshing() { refreshing = false; }
    Refreshing(const Refreshing&) = delete;
    Refreshing& operator=(const Refreshing&) = delete;
};

// Whether a page was shown from the project as it stands now.
bool up_to_date(std::size_t page, const std::shared_ptr<jet::Database>& db) {
    const Seen& s = seen()[page];
    return s.db.lock() == db && s.counters == counters_of(*db, PAGES[page]);
}

}  // namespace

void editor::note_shown(ShownPage page) {
    const std::shared_ptr<jet::Database> db = cursors().db;
    if (!db) return;
    const auto i = static_cast<std::size_t>(page);
    seen()[i].db = db;
    seen()[i].counters = counters_of(*db, PAGES[i]);
}

void refresh_editor() {
    if (!EDIT_NR::loaded() || refreshing) return;
    const Refreshing under_way;
    for (const Page& page : PAGES) page.refresh();
}

void refresh_editor_if_changed() {
    const std::shared_ptr<jet::Database> db = EDIT_NR::loaded() ? editor::cursors().db : nullptr;
    if (!db || db->in_transaction() || refreshing) return;
    const Refreshing under_way;
    // A page shown again writes back its pending edit first, which another page may show.
    for (std::size_t i = 0; i < std::size(PAGES); ++i)
        if (!up_to_date(i, db)) PAGES[i].refresh();
}

void watch_project_changes() {
    static QTimer* timer = nullptr;
    if (timer != nullptr || QCoreApplication::instance() == nullptr) return;
    // A look every 150 ms costs three counter reads; whatever wrote (a run, a window, a command
    // of the main window) the editor follows within that time.
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(150);
    QObject::connect(timer, &QTimer::timeout, [] {
        // Not under a modal window or a menu: what opened it may be half way, and the editor's own
        // messages are among them. Not while the engineer types in one of the editor's boxes.
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return;
        QWidget* focus = QApplication::focusWidget();
        if (EDIT_NR::loaded() && qobject_cast<QLineEdit*>(focus) != nullptr && EDIT_NR::instance().isAncestorOf(focus))
            return;
        forms::run_event([] { refresh_editor_if_changed(); });
    });
    timer->start();
}

}  // namespace pz
