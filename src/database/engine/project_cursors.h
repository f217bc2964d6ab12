// The twelve table cursors of the main window, one per table, bound to the open project.
// Engines and windows take them by reference; a test builds one over a test database.
#pragma once

#include "platform/jet/jet.h"

#include <functional>
#include <memory>
#include <string>

namespace pz {

struct ProjectCursors {
    std::shared_ptr<jet::Database> db;

    jet::DataControl Data0;    // T0   project setup (one row)
    jet::DataControl Data1;    // T1   per system
    jet::DataControl Data2;    // T2   IDF coefficients
    jet::DataControl Data6;    // T6   structure catalogue
    jet::DataControl Data7;    // T7   pipe catalogue
    jet::DataControl Data16;   // T16  systems
    jet::DataControl Data27;   // T27  setting records
    jet::DataControl Data30;   // T30  bypass segments
    jet::DataControl Data51;   // NODE
    jet::DataControl Data52;   // REACH
    jet::DataControl DATA60;   // T60  hydraulics results
    jet::DataControl Data85;   // T85  user storms

    // Binds every cursor to db with its table name as record source and refreshes it.
    // progress(table name, percent) is told of each table before it is bound (percent of the
    // twelve bound once it is: 8, 16, ... 100). A missing table raises TABLE_MISSING (3078).
    void bind(std::shared_ptr<jet::Database> database,
              const std::function<void(const std::string&, int)>& progress = {});
    // Points the node and reach cursors (Data51, Data52) at one system's rows, in stored order, and
    // refreshes them.
    void select_system(const std::string& system);
    void close();
};

}  // namespace pz
