#include "database/engine/project_cursors.h"

#include <array>

namespace pz {

namespace {

struct CursorTable {
    jet::DataControl ProjectCursors::*control;
    const char* table;
};

// In the order the main window binds them.
constexpr std::array<CursorTable, 12> kCursorTables = {{
    {&ProjectCursors::Data0, "T0"},
    {&ProjectCursors::Data1, "T1"},
    {&ProjectCursors::Data2, "T2"},
    {&ProjectCursors::Data6, "T6"},
    {&ProjectCursors::Data7, "T7"},
    {&ProjectCursors::Data16, "T16"},
    {&ProjectCursors::Data27, "T27"},
    {&ProjectCursors::Data30, "T30"},
    {&ProjectCursors::Data51, "NODE"},
    {&ProjectCursors::Data52, "REACH"},
    {&ProjectCursors::DATA60, "T60"},
    {&ProjectCursors::Data85, "T85"},
}};

}  // namespace

void ProjectCursors::bind(std::shared_ptr<jet::Database> database,
                          const std::function<void(const std::string&, int)>& progress) {
    db = std::move(database);
    const int count = static_cast<int>(kCursorTables.size());
    for (int i = 0; i < count; ++i) {
        const auto& entry = kCursorTables[static_cast<std::size_t>(i)];
        if (progress) progress(entry.table, (i + 1) * 100 / count);
        jet::DataControl& control = this->*entry.control;
        control.set_database(db);
        control.set_record_source(jet::Source::table(entry.table));
        control.refresh();
    }
}

void ProjectCursors::select_system(const std::string& system) {
    Data51.set_record_source(jet::Source::table("NODE").where("SYSTEM", system));
    Data51.refresh();
    Data52.set_record_source(jet::Source::table("REACH").where("SYSTEM", system));
    Data52.refresh();
}

void ProjectCursors::close() {
    for (const auto& entry : kCursorTables) (this->*entry.control).close();
    db.reset();
}

}  // namespace pz
