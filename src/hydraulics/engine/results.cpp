#include "hydraulics/engine/results.h"

#include "database/engine/globals.h"
#include "database/engine/reach_type.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/results_warnings.h"
#include "hydraulics/engine/upstream_sweep.h"
#include "platform/vb/text.h"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pz {

namespace {

// The trimmed, upper-cased text of a name (text compares ignore case).
std::string name_key(std::string_view name) { return vb::UCase(vb::Trim(name)); }

// Adds the names of a field in the rows of a source to a map, marking each with `flag`.
void mark_names(std::unordered_map<std::string, unsigned>& names, jet::Database& db, const jet::Source& source,
                const std::string& field, unsigned flag) {
    for (const jet::Value& v : db.field_values(source, field)) {
        if (v.is_null()) continue;
        if (v.is_text()) names[name_key(std::get<std::string>(v.raw()))] |= flag;
        else names[name_key(v.as_string())] |= flag;
    }
}

// The velocity printed: the pipe's own full-flow velocity or the normal velocity, by the state in
// which the last downstream sweep timed the reach, so that it and the travel time beside it come
// from one pass (a reach not timed, into the outfall, by its flow type). A full reach slower than
// the minimum velocity for travel time is timed at that minimum, yet prints its own velocity.
float printed_velocity(const NODAL_RECORD& r) {
    const bool full = r.TIMED_FULL < 0 ? flows_full(r) : r.TIMED_FULL == 1;
    return full ? r.VELOCITY : r.NORMAL_VELOCITY;
}

template <class Put>
void t60_values(const NODAL_RECORD& r, const std::string& system, std::int16_t pipe_length_choice, Put& put) {
    const bool pipe = !is_ditch_reach(r.REACH_TYPE);
    put("SYSTEM", system);
    put("FROM", vb::Trim(r.NAME));
    put("TO", vb::Trim(r.TO));
    put("STATION", r.STATION);
    put("OFFSET", r.OFFSET);
    put("BL_NAME", r.BASELINE);
    put("TYPE_OF_STR_SHORT", vb::Trim(r.TYPE_OF_STR_SHORT));
    put("TYPE", pipe ? jet::Value(r.STRUCT_NAME) : jet::Value("DITCH"));
    put("SEQUENCER", static_cast<int>(r.SEQUENCER));
    put("LENGTH", pipe_length_choice == 1 ? r.LENGTH : r.HYD_LENGTH);
    put("C1DA", r.P_C1DA);
    put("C2DA", r.P_C2DA);
    put("C3DA", r.P_C3DA);
    put("C1DS", r.C1DS);
    put("C2DS", r.C2DS);
    put("C3DS", r.C3DS);
    put("C1CA", r.C1CA);
    put("C2CA", r.C2CA);
    put("C3CA", r.C3CA);
    put("RUNOFF_C1", r.RUNOFF_C1);
    put("RUNOFF_C2", r.RUNOFF_C2);
    put("RUNOFF_C3", r.RUNOFF_C3);
    put("P_DRAINAGE_AREA", r.P_DRAINAGE_AREA);
    put("P_WEIGHTED_C", r.P_WEIGHTED_C);
    put("TOTAL_DRAINAGE_AREA", r.TOTAL_DRAINAGE_AREA);
    put("TOTAL_WEIGHTED_C", r.TOTAL_WEIGHTED_C);
    put("TOTAL_TOTALCA", r.TOTAL_TOTALCA);
    put("P_LOCAL_CA", r.P_LOCAL_CA);
    put("P_UPSTREAM_CA", r.P_UPSTREAM_CA);
    put("DITCH_TYPE_RPT", r.DITCH_TYPE_RPT);
    put("DITCH_DESC_1_RPT", r.DITCH_DESC_1_RPT);
    put("DITCH_DESC_2_RPT", r.DITCH_DESC_2_RPT);
    put("P_EGL_DEPTH", r.P_EGL_DEPTH);
    put("P_NORMAL_DEPTH", r.P_NORMAL_DEPTH);
    put("WARN_VELOCITY_MAX", r.WARN_VELOCITY_MAX);
    put("WARN_NORMAL_DEPTH_MAX", r.WARN_NORMAL_DEPTH_MAX);
    put("WARN_EGL_DEPTH_MAX", r.WARN_EGL_DEPTH_MAX);
    put("P_CRIT_DEPTH", r.P_CRIT_DEPTH);
    put("TC", r.TC);
    put("TF", r.TF);
    put("INTENSITY", r.INTENSITY);
    put("TOTALCA", r.TOTALCA);
    put("Q", r.Q);
    put("Qbase", r.BASE_FLOW);
    put("Qbasetot", r.Qbasetot);
    put("Qro", r.Qro);
    put("INLET_EL", r.INLET_ELEV);
    put("FL_UP", r.ELEV1);
    put("FL_DN", r.ELEV2);
    put("CL_UP", r.CL_UP);
    put("CL_DN", r.CL_DN);
    put("JLOSS", r.JLOSS);
    put("HGL_UP", r.HGL_UP);
    put("HGL_DN", r.HGL_DN);
    put("HGL_AT_NODE", r.HGL_AT_NODE);
    put("MIN_HGL", r.MIN_HGL);
    put("MIN_HGL_TEXT", " ");
    put("MIN_PHYSICAL_VELOCITY", r.MIN_PHYSICAL_VELOCITY);
    put("DW_FLOW_REDUCTION", r.DW_FLOW_REDUCTION);
    put("DW_FLOW_REDUCTION_SUB", r.DW_FLOW_REDUCTION_SUB);
    put("FD_FLOW_REDUCTION", r.FD_FLOW_REDUCTION);
    put("FD_FLOW_REDUCTION_SUB", r.FD_FLOW_REDUCTION_SUB);
    put("CLEARENCE", static_cast<float>(static_cast<double>(r.INLET_ELEV) - r.HGL_AT_NODE));
    put("WIDTH", r.WIDTH);
    put("HEIGHT", r.HEIGHT);
    put("VELOCITY", printed_velocity(r));
    put("FLOW_COND", flow_condition(r));
    put("BARRELS", static_cast<int>(r.BARRELS));
    put("N", pipe ? r.N : r.DITCH_MANNINGS);
    put("P_PHY_SLOPE", r.P_PHY_SLOPE);
    if (pipe) {
        put("CAPACITY", r.CAPACITY);
        put("VELOCITY_PHYS", r.VELOCITY_PHYS);
    }
}

}  // namespace

std::int64_t delete_t60_rows(jet::Database& db, const std::string& system) {
    const jet::Source rows = jet::Source::table("T60").where("SYSTEM", system);
    if (db.count(rows) == db.count(jet::Source::table("T60"))) return db.delete_where("T60", jet::Criteria());
    return db.delete_where("T60", rows.criteria());
}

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

    // The rows the checks look for: the system's nodes and reaches (one map, a flag for each), the
    // pipes of the project's units; none when the run's loading has found them all.
    constexpr unsigned NODE_ROW = 1, REACH_ROW = 2;
    const bool check_rows = !ctx.rows_found_by_load;
    std::unordered_map<std::string, unsigned> rows;
    std::unordered_map<std::string, unsigned> pipes;
    if (check_rows) {
        mark_names(rows, *db, jet::Source::table("NODE").where("SYSTEM", system), "NAME", NODE_ROW);
        mark_names(rows, *db, jet::Source::table("REACH").where("SYSTEM", system), "NODE1", REACH_ROW);
        mark_names(pipes, *db, jet::Source::table("T7").where("ENG_MET", METRIC_UNITS ? 1 : 0), "NAME", 1);
    }

    std::vector<std::string> lines;
    {
        jet::Transaction transaction(*db);
        delete_t60_rows(*db, system);
        // Rows of pipes and of ditches (without CAPACITY and VELOCITY_PHYS): a writer for each shape.
        jet::RowWriter ditches(*db, "T60");
        jet::RowWriter pipes_rows(*db, "T60");
        for (int i = 1; i <= count; ++i) {
            const NODAL_RECORD& r = nodal.record(i);
            const bool pipe = !is_ditch_reach(r.REACH_TYPE);
            if (check_rows) {
                const std::string name = vb::Trim(r.NAME);
                const auto found = rows.find(vb::UCase(name));
                const unsigned has = found == rows.end() ? 0 : found->second;
                if (!(has & NODE_ROW)) lines.push_back("Node: " + name + " missing");
                if (!(has & REACH_ROW)) lines.push_back("Reach: " + name + " missing");
                if (pipe && !pipes.count(name_key(r.PIPE_NAME)))
                    lines.push_back("Pipe: " + vb::Trim(r.PIPE_NAME) + " missing");
            }
            jet::RowWriter& row = pipe ? pipes_rows : ditches;
            field_reads::FiniteValues<jet::RowWriter> finite(row, "T60");
            finite.row(vb::Trim(r.NAME));
            t60_values(r, system, PIPE_LENGTH_CHOICE, finite);
            row.insert();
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
