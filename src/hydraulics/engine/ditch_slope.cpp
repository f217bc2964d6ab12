#include "hydraulics/engine/ditch_slope.h"

#include "database/engine/reach_type.h"
#include "hydraulics/engine/field_reads.h"
#include "platform/vb/text.h"

#include <optional>

namespace pz {

void CHECK_DITCH_SLOPES(ProjectCursors& cursors, const std::string& current_system, std::int16_t& SLOPE_ERROR,
                        std::int16_t CHECK_SLOPES, const std::function<void(const std::string&)>& add_line) {
    SLOPE_ERROR = 0;
    const std::string system = vb::Trim(current_system);
    if (system.empty() || system == "<drains>") return;

    jet::Recordset nodes(cursors.db, jet::Source::table("NODE").where("SYSTEM", system));
    // The node's inlet elevation, when the name is not empty, the node exists and the value is set.
    auto inlet_elevation = [&](const std::optional<std::string>& name) -> std::optional<float> {
        if (!name || vb::Trim(*name).empty()) return std::nullopt;
        if (!nodes.find_first(jet::eq("NAME", vb::Trim(*name)))) return std::nullopt;
        return field_reads::as_single(nodes, "INLET_ELEV");
    };

    jet::Recordset& reaches = cursors.Data52.recordset();
    const jet::Criteria ditches = jet::eq("SYSTEM", system) && jet::eq("REACH_TYPE", int{DITCH_REACH_TYPE});
    jet::Transaction transaction(*cursors.db);
    for (bool found = reaches.find_first(ditches); found; found = reaches.find_next(ditches)) {
        const std::string name = vb::Trim(field_reads::as_text(reaches, "NAME").value_or(""));
        const auto upstream = inlet_elevation(field_reads::as_text(reaches, "NODE1"));
        const auto downstream = inlet_elevation(field_reads::as_text(reaches, "NODE2"));
        if (!upstream && !downstream) continue;

        reaches.edit();
        if (upstream) {
            reaches.set("ELEV1", *upstream);
            reaches.set("FROM_FL_CL", true);
        }
        if (downstream) {
            reaches.set("ELEV2", *downstream);
            reaches.set("TO_FL_CL", true);
        }
        reaches.update();

        if (CHECK_SLOPES != -1) continue;
        const auto elev1 = field_reads::as_single(reaches, "ELEV1");
        const auto elev2 = field_reads::as_single(reaches, "ELEV2");
        if (elev1 && elev2 && *elev2 >= *elev1) {
            if (add_line) add_line("Ditch Reach: " + name + " has a Downstream Flow Line HIGHER than the Upstream");
            SLOPE_ERROR = -1;
        }
    }
    transaction.commit();
}

}  // namespace pz
