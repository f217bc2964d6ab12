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
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

namespace pz {

namespace {

constexpr std::array<const char*, 3> WATCHED = {"NODE", "REACH", "T16"};

// The project and its tables' change counters as the editor last showed them.
struct Seen {
    std::weak_ptr<jet::Database> db;
    std::array<std::uint64_t, 3> counters{};
};

Seen& seen() {
    static Seen s;
    return s;
}

std::array<std::uint64_t, 3> counters_of(const jet::Database& db) {
    std::array<std::uint64_t, 3> c{};
    for (std::size_t i = 0; i < WATCHED.size(); ++i) c[i] = db.change_counter(WATCHED[i]);
    return c;
}

bool refreshing = false;

}  // namespace

void refresh_editor() {
    if (!EDIT_NR::loaded() || refreshing) return;
    refreshing = true;
    try {
        editor::refresh_node_page();
        editor::refresh_reach_page();
        editor::refresh_outfall_page();
    } catch (...) {
        refreshing = false;
        throw;
    }
    refreshing = false;
}

void refresh_editor_if_changed() {
    const std::shared_ptr<jet::Database> db = EDIT_NR::loaded() ? editor::cursors().db : nullptr;
    if (!db || db->in_transaction() || refreshing) return;
    Seen& s = seen();
    if (s.db.lock() != db) {
        // Another project: its opening shows its records.
        s.db = db;
        s.counters = counters_of(*db);
        return;
    }
    if (counters_of(*db) == s.counters) return;
    refresh_editor();
    // What the refresh wrote back (a pending edit) is shown already.
    s.counters = counters_of(*db);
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
        // messages are among them.
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return;
        forms::run_event([] { refresh_editor_if_changed(); });
    });
    timer->start();
}

}  // namespace pz
