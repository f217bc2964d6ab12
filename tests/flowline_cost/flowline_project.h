// A small project on disk with the main window's cursors bound to it as a project opening and a
// system change leave them: the node and reach cursors on one system's rows, the pipe cursor on the
// project's units ordered by GROUPP and AREA, the structure cursor on the project's units by NAME.
#pragma once

#include "database/engine/project_open.h"
#include "support/system_project.h"

#include <map>
#include <optional>
#include <string>

namespace pz::test {

struct FlowlineProject : SystemProject<> {
    using SystemProject<>::SystemProject;

    void open(const std::string& system) {
        SystemProject<>::open(system);
        cursors.Data7.set_record_source(pipe_catalogue_source(METRIC_UNITS));
        cursors.Data7.refresh();
        cursors.Data6.set_record_source(
            jet::Source::table("T6").where("ENG_MET", METRIC_UNITS ? 1 : 0).order_by({"NAME"}));
        cursors.Data6.refresh();
    }

    std::optional<float> elev(const std::string& reach, const std::string& field) {
        const jet::Value v = value("REACH", "NAME", reach, field);
        if (v.is_null()) return std::nullopt;
        return v.as_single();
    }

    // ELEV1 and ELEV2 of every reach, by name (Null as -1e30, text that is no number as -2e30), to
    // compare before and after a run.
    std::map<std::string, std::pair<double, double>> elevations() {
        const auto number = [](const jet::Value& v) { return v.is_text() ? -2e30 : v.to_double(-1e30); };
        std::map<std::string, std::pair<double, double>> all;
        jet::Recordset rs(db, jet::Source::table("REACH"));
        for (; !rs.eof(); rs.move_next())
            all[rs.field("NAME").as_string()] = {number(rs.field("ELEV1")), number(rs.field("ELEV2"))};
        return all;
    }
};

}  // namespace pz::test
