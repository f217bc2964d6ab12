#include "hydraulics/results.h"

#include "database/globals.h"
#include "hydraulics/results_warnings.h"
#include "hydraulics/upstream_sweep.h"
#include "platform/vb/text.h"

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pz {

namespace {

using Row = std::vector<std::pair<std::string, jet::Value>>;

// Names of a field in the rows of a source, trimmed and upper-cased (text compares ignore case).
std::unordered_set<std::string> names_in(const std::shared_ptr<jet::Database>& db, jet::Source source,
                                         const std::string& field) {
    std::unordered_set<std::string> names;
    jet::Recordset rs(db, std::move(source));
    rs.prefetch({field});
    for (; !rs.eof(); rs.move_next()) {
        const jet::Value v = rs.field(field);
        if (!v.is_null()) names.insert(vb::UCase(vb::Trim(v.as_string())));
    }
    return names;
}

bool has(const std::unordered_set<std::string>& names, const std::string& name) {
    return names.count(vb::UCase(vb::Trim(name))) != 0;
}

// Whether the velocity printed is the full-flow one: the state in which the last downstream sweep
// timed the reach, so that the velocity and the travel time beside it come from one pass (they
// differ from the grade line's state only for a reach that changed state in the last pass).
bool printed_full_velocity(const NODAL_RECORD& r) { return r.TIMED_FULL < 0 ? flows_full(r) : r.TIMED_FULL == 1; }

Row t60_row(const NODAL_RECORD& r, const std::string& system, std::int16_t pipe_length_choice) {
    const bool pipe = r.REACH_TYPE == 0 || r.REACH_TYPE == 1;
    Row row = {
        {"SYSTEM", system},
        {"FROM", vb::Trim(r.NAME)},
        {"TO", vb::Trim(r.TO)},
        {"STATION", r.STATION},
        {"OFFSET", r.OFFSET},
        {"BL_NAME", r.BASELINE},
        {"TYPE_OF_STR_SHORT", vb::Trim(r.TYPE_OF_STR_SHORT)},
        {"TYPE", pipe ? jet::Value(r.STRUCT_NAME) : jet::Value("DITCH")},
        {"SEQUENCER", static_cast<int>(r.SEQUENCER)},
        {"LENGTH", pipe_length_choice == 1 ? r.LENGTH : r.HYD_LENGTH},
        {"C1DA", r.P_C1DA}, {"C2DA", r.P_C2DA}, {"C3DA", r.P_C3DA},
        {"C1DS", r.C1DS}, {"C2DS", r.C2DS}, {"C3DS", r.C3DS},
        {"C1CA", r.C1CA}, {"C2CA", r.C2CA}, {"C3CA", r.C3CA},
        {"RUNOFF_C1", r.RUNOFF_C1}, {"RUNOFF_C2", r.RUNOFF_C2}, {"RUNOFF_C3", r.RUNOFF_C3},
        {"P_DRAINAGE_AREA", r.P_DRAINAGE_AREA},
        {"P_WEIGHTED_C", r.P_WEIGHTED_C},
        {"TOTAL_DRAINAGE_AREA", r.TOTAL_DRAINAGE_AREA},
        {"TOTAL_WEIGHTED_C", r.TOTAL_WEIGHTED_C},
        {"TOTAL_TOTALCA", r.TOTAL_TOTALCA},
        {"P_LOCAL_CA", r.P_LOCAL_CA},
        {"P_UPSTREAM_CA", r.P_UPSTREAM_CA},
        {"DITCH_TYPE_RPT", r.DITCH_TYPE_RPT},
        {"DITCH_DESC_1_RPT", r.DITCH_DESC_1_RPT},
        {"DITCH_DESC_2_RPT", r.DITCH_DESC_2_RPT},
        {"P_EGL_DEPTH", r.P_EGL_DEPTH},
        {"P_NORMAL_DEPTH", r.P_NORMAL_DEPTH},
        {"WARN_VELOCITY_MAX", r.WARN_VELOCITY_MAX},
        {"WARN_NORMAL_DEPTH_MAX", r.WARN_NORMAL_DEPTH_MAX},
        {"WARN_EGL_DEPTH_MAX", r.WARN_EGL_DEPTH_MAX},
        {"P_CRIT_DEPTH", r.P_CRIT_DEPTH},
        {"TC", r.TC}, {"TF", r.TF}, {"INTENSITY", r.INTENSITY}, {"TOTALCA", r.TOTALCA}, {"Q", r.Q},
        {"Qbase", r.BASE_FLOW}, {"Qbasetot", r.Qbasetot}, {"Qro", r.Qro},
        {"INLET_EL", r.INLET_ELEV},
        {"FL_UP", r.ELEV1}, {"FL_DN", r.ELEV2},
        {"CL_UP", r.CL_UP}, {"CL_DN", r.CL_DN},
        {"JLOSS", r.JLOSS}, {"HGL_UP", r.HGL_UP}, {"HGL_DN", r.HGL_DN}, {"HGL_AT_NODE", r.HGL_AT_NODE},
        {"MIN_HGL", r.MIN_HGL},
        {"MIN_HGL_TEXT", " "},
        {"MIN_PHYSICAL_VELOCITY", r.MIN_PHYSICAL_VELOCITY},
        {"DW_FLOW_REDUCTION", r.DW_FLOW_REDUCTION},
        {"DW_FLOW_REDUCTION_SUB", r.DW_FLOW_REDUCTION_SUB},
        {"FD_FLOW_REDUCTION", r.FD_FLOW_REDUCTION},
        {"FD_FLOW_REDUCTION_SUB", r.FD_FLOW_REDUCTION_SUB},
        {"CLEARENCE", static_cast<float>(static_cast<double>(r.INLET_ELEV) - r.HGL_AT_NODE)},
        {"WIDTH", r.WIDTH},
        {"HEIGHT", r.HEIGHT},
        {"VELOCITY", printed_full_velocity(r) ? r.VELOCITY : r.NORMAL_VELOCITY},
        {"FLOW_COND", flow_condition(r)},
        {"BARRELS", static_cast<int>(r.BARRELS)},
        {"N", pipe ? r.N : r.DITCH_MANNINGS},
        {"P_PHY_SLOPE", r.P_PHY_SLOPE},
    };
    if (pipe) {
        row.push_back({"CAPACITY", r.CAPACITY});
        row.push_back({"VELOCITY_PHYS", r.VELOCITY_PHYS});
    }
    return row;
}

}  // namespace

std::string flow_condition(const NODAL_RECORD& r) {
    if (flows_full(r)) return "FULL";
    const double yn = r.P_NORMAL_DEPTH;
    const double yc = r.P_CRIT_DEPTH;
    if (yc == 0.0) return "ZERO";
    if (static_cast<float>(100.0 * (yn - yc) / yc) > 5.0f) return "SUB";
    if (static_cast<float>(100.0 * (yn - yc) / std::fabs(yc)) < -5.0f) return "SUPER";
    return "CRITICAL";
}

void WRITE_HYD_RESULTS(RunContext& ctx, std::int16_t PIPE_LENGTH_CHOICE) {
    RunReporter& reporter = ctx.reporter;
    reporter.status_text("Writing results to database");
    reporter.progress(95);

    const std::string system = vb::Trim(ctx.system_name);
    const std::shared_ptr<jet::Database>& db = ctx.cursors.db;
    const NodalArray& nodal = ctx.nodal;
    const int count = nodal.NODAL_COUNT;

    // The rows the checks look for: the system's nodes and reaches, the pipes of the project's units.
    const auto nodes = names_in(db, jet::Source::table("NODE").where("SYSTEM", system), "NAME");
    const auto reaches = names_in(db, jet::Source::table("REACH").where("SYSTEM", system), "NODE1");
    const auto pipes = names_in(db, jet::Source::table("T7").where("ENG_MET", METRIC_UNITS ? 1 : 0), "NAME");

    std::vector<std::string> lines;
    {
        jet::Transaction transaction(*db);
        db->delete_where("T60", jet::eq("SYSTEM", system));
        for (int i = 1; i <= count; ++i) {
            const NODAL_RECORD& r = nodal.record(i);
            const std::string name = vb::Trim(r.NAME);
            if (!has(nodes, name)) lines.push_back("Node: " + name + " missing");
            if (!has(reaches, name)) lines.push_back("Reach: " + name + " missing");
            if ((r.REACH_TYPE == 0 || r.REACH_TYPE == 1) && !has(pipes, r.PIPE_NAME))
                lines.push_back("Pipe: " + vb::Trim(r.PIPE_NAME) + " missing");
            db->insert("T60", t60_row(r, system, PIPE_LENGTH_CHOICE));
            for (std::string& line : result_warning_lines(r, METRIC_UNITS)) lines.push_back(std::move(line));
        }
        transaction.commit();
    }
    // The lines go to the list once the rows are stored, in the order of the records.
    for (const std::string& line : lines) reporter.add_message_line(line);
    if (ctx.cursors.DATA60.bound()) ctx.cursors.DATA60.refresh();
    reporter.progress(0);
}

}  // namespace pz
