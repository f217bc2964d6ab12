#include "diagram/engine/display_sets.h"

#include <string>

namespace pz {

const std::vector<DisplaySwitch>& display_switches() {
    using G = SwitchGroup;
    static const std::vector<DisplaySwitch> table = {
        {G::NodeEntered, 0, "Node Name", "LVSSTRD10"},
        {G::NodeEntered, 1, "Station && Offset", "LVSINT2"},
        {G::NodeEntered, 2, "Structure Name", "LVSINT3"},
        {G::NodeEntered, 3, "Inlet/Top Elevation", "LVSINT4"},
        {G::NodeEntered, 4, "Min HGL Elev.", "LVSINT5"},
        {G::NodeEntered, 5, "Junction Loss Coefficient", "LVSINT6"},
        {G::NodeEntered, 6, "Initial Tc", "LVSINT7"},
        {G::NodeEntered, 7, "Base Flow", "LVSINT8"},
        {G::NodeEntered, 8, "Area 1 with 'C' value", "LVSINT9"},
        {G::NodeEntered, 9, "Area 2 with 'C' value", "LVSINT10"},
        {G::NodeEntered, 10, "Area 3 with 'C' value", "LVSINT11"},
        {G::NodeEntered, 11, "Total Area with Weighted 'C'", "LVSINT12"},
        {G::NodeComputed, 0, "Local CA (Area * C)", "LVSINT13"},
        {G::NodeComputed, 8, "Local Q (CIA)", "LVSSGL18"},
        {G::NodeComputed, 1, "Upstream CA (Area * C)", "LVSINT14"},
        {G::NodeComputed, 2, "Total CA (Area * C)", "LVSINT15"},
        {G::NodeComputed, 3, "Tc (Computed)", "LVSINT16"},
        {G::NodeComputed, 4, "Intensity", "LVSINT17"},
        {G::NodeComputed, 5, "Junction Loss", "LVSINT18"},
        {G::NodeComputed, 6, "HGL", "LVSINT19"},
        {G::NodeComputed, 7, "Clearance (Inlet El - HGL)", "LVSINT20"},
        {G::ReachEntered, 0, "Reach Name", "LVSINT21"},
        {G::ReachEntered, 1, "Pipe Name && Lock Status", "LVSINT22"},
        {G::ReachEntered, 2, "Pipe Length", "LVSINT23"},
        {G::ReachEntered, 3, "Mannings 'N'", "LVSINT24"},
        {G::ReachEntered, 4, "Crown Elevations", "LVSINT25"},
        {G::ReachEntered, 5, "Invert Elevations", "LVSINT26"},
        {G::ReachEntered, 6, "Invert Elevation && Lock Status", "LVSINT27"},
        {G::ReachEntered, 7, "Pipe Slope (%)", "LVSINT28"},
        {G::ReachComputed, 0, "Travel Time", "LVSINT29"},
        {G::ReachComputed, 1, "Summ. of Base Flows (S-Qb)", "LVSINT30"},
        {G::ReachComputed, 2, "Summ. of CIA (CIA)", "LVSSGL1"},
        {G::ReachComputed, 3, "Total Flow - Q (TOTAL)", "LVSSGL2"},
        {G::ReachComputed, 4, "HGL (Upst && Dnst)", "LVSSGL3"},
        {G::ReachComputed, 5, "HGL Slope %", "LVSSGL4"},
        {G::ReachComputed, 6, "Flow Type (Full, Partial, etc.)", "LVSSGL5"},
        {G::ReachComputed, 7, "Velocity - Actual", "LVSSGL6"},
        {G::ReachComputed, 8, "Velocity - Physical", "LVSSGL7"},
        {G::ReachComputed, 9, "Capacity", "LVSSGL8"},
        {G::OutfallEntered, 0, "Node Name", "LVSSGL9"},
        {G::OutfallEntered, 1, "Station && Offset", "LVSSGL10"},
        {G::OutfallEntered, 2, "Structure Name", "LVSSGL11"},
        {G::OutfallEntered, 3, "Inlet/Top Elevation", "LVSSGL12"},
        {G::OutfallEntered, 5, "Exit Loss Coefficient", "LVSSGL14"},
        {G::OutfallEntered, 4, "Tailwater/Weir Elevation", "LVSSGL13"},
        {G::OutfallComputed, 0, "Outfall Tailwater Elevation", "LVSSGL15"},
        {G::OutfallComputed, 1, "Exit Loss", "LVSSGL16"},
        {G::OutfallComputed, 2, "Storm Sewer Control Elevation", "LVSSGL17"},
    };
    return table;
}

int display_set_record(int list_index) { return list_index + 101; }

std::string missing_display_set_message(int list_index) {
    return "Display option '" + std::to_string(list_index + 1) + "' cannot be found.\r" +
           "Use 'Display Options' button to define this option.";
}

bool switch_on(const jet::Value& value) { return value.is_number() && value.as_double() == -1.0; }

DisplaySet DisplaySet::read(const jet::Recordset& t27) {
    DisplaySet set;
    set.switches_.reserve(display_switches().size());
    for (const DisplaySwitch& s : display_switches()) {
        const jet::Value v = t27.field(s.field);
        // The text slot of the node name box counts as on when it holds the text of True.
        const bool on = v.is_text() ? (v.as_string() == "-1" || v.as_string() == "True") : switch_on(v);
        set.switches_.emplace(s.field, on);
    }
    return set;
}

bool DisplaySet::on(const std::string& field) const {
    const auto it = switches_.find(field);
    return it != switches_.end() && it->second;
}

}  // namespace pz
