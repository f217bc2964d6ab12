// Label display sets: ten numbered sets of switches, one T27 record each (RECNUM 101 to 110), that
// say which lines the node, reach and outfall labels show. A switch is on only when its stored value
// equals True (-1); 0, Null and any other value are off. The table below is the Display Options
// window's layout too: its check-box groups, in the order the window shows them.
#pragma once

#include "platform/jet/jet.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pz {

// The check-box groups: entered and computed values of nodes, reaches and the outfall.
enum class SwitchGroup { NodeEntered, NodeComputed, ReachEntered, ReachComputed, OutfallEntered, OutfallComputed };

struct DisplaySwitch {
    SwitchGroup group;
    int box;               // index in its check-box array (SSCheck1 ... SSCheck6)
    const char* caption;   // as the window shows it
    const char* field;     // the T27 field it is stored in
};

// The 48 switches, group by group, each group in the order its boxes stand in the window.
const std::vector<DisplaySwitch>& display_switches();

// The T27 record number of the set chosen at list position list_index of a set selector
// (-1, no selection, gives 100).
int display_set_record(int list_index);

// The message for a missing set at list position list_index.
std::string missing_display_set_message(int list_index);

// The switches of one set as stored.
class DisplaySet {
public:
    // Reads the switch fields of the current row of a T27 recordset.
    static DisplaySet read(const jet::Recordset& t27);
    bool on(const std::string& field) const;

private:
    std::unordered_map<std::string, bool> switches_;
};

// True when a stored switch value is True (-1).
bool switch_on(const jet::Value& value);

}  // namespace pz
