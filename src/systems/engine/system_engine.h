// Storm sewer systems as units, without windows: adding a system, deleting it with its nodes and
// reaches, giving it a new name, moving picked nodes to another system (divide) and merging one
// system into another (combine). Every change runs in one transaction: a failure part way leaves
// the project as it was. Names are bound as values, so any character (an apostrophe too) is safe;
// names compare without regard to case, as the database compares them.
//
// Each change takes a progress sink (status text, percentage 0 to 100) that the window shows on the
// main window's status line and progress panel; an exception thrown from it aborts the change.
#pragma once

#include "platform/jet/jet.h"

#include <functional>
#include <string>
#include <vector>

namespace pz {

struct EditProgress {
    std::function<void(const std::string& text)> status;
    std::function<void(int percent)> percent;
    void say(const std::string& text) const { if (status) status(text); }
    void show(int p) const { if (percent) percent(p); }
};

constexpr long SYSTEM_NAME_SIZE = 8;   // T16.SYSTEM, NODE.SYSTEM, REACH.SYSTEM: Text(8)

// Why a typed new system name cannot be used (the refusal's message and title), or nothing.
struct NameRefusal {
    std::string message;   // empty: the name can be used
    std::string title;
    explicit operator bool() const { return !message.empty(); }
};
// A name made only of blanks, or longer than 8 characters as typed, is refused.
NameRefusal check_new_system_name(const std::string& typed);

// A T16 row of that name exists (letter case ignored).
bool system_exists(jet::Database& db, const std::string& name);

// Adds the T16 row of a new system (SYSTEM alone set) and removes the NODE, REACH, T1, T30 and T60
// rows that an earlier system of that name left behind, so that the new one starts empty.
void add_system(jet::Database& db, const std::string& name);

// Removes the system's T16 row with all its NODE and REACH rows.
void delete_system(jet::Database& db, const std::string& name);

struct RenameCounts {
    long nodes = 0;
    long reaches = 0;
};
// Gives the system's T16, NODE and REACH rows the new name. T60, T30 and T1 keep the old one.
// Status texts "Updating system header and outfall record" (0), "Updating nodes" (5, then one a
// node up to 50), "Updating reaches" (50, then one a reach up to 100), "System name change
// complete" (100).
RenameCounts rename_system(jet::Database& db, const std::string& old_name, const std::string& new_name,
                           const EditProgress& progress = {});

struct DivideResult {
    long nodes_moved = 0;
    long reaches_moved = 0;
    std::vector<std::string> missing_nodes;         // picked names without a node of the system
    std::vector<std::string> nodes_without_reach;   // moved nodes with no reach leaving them
};
// Moves each picked node of system `from` (found by name among that system's nodes only) and the
// reach leaving it to system `to`. No other field changes: a moved reach keeps its NODE2.
DivideResult divide_system(jet::Database& db, const std::string& from, const std::string& to,
                           const std::vector<std::string>& node_names, const EditProgress& progress = {});

// Node names of system `from` that system `into` already has (letter case ignored), in `from`'s
// order: a combine would give the merged system two nodes of one name.
std::vector<std::string> colliding_node_names(jet::Database& db, const std::string& from, const std::string& into);

struct CombineCounts {
    long nodes = 0;
    long reaches = 0;
};
// Gives every NODE and REACH row of system `from` to system `into` and deletes `from`'s T16 row.
// The percentage is the number of rows moved so far, held at 100 once it gets there.
CombineCounts combine_systems(jet::Database& db, const std::string& from, const std::string& into,
                              const EditProgress& progress = {});

}  // namespace pz
