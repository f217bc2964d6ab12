#include "pipe_sizing/engine/results.h"

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/results.h"
#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/units.h"
#include "platform/vb/text.h"

#include <optional>
#include <utility>
#include <vector>

namespace pz::pipe_sizing {

namespace {

using field_reads::Field;

// A stored value, or Null when the row was not found or the value cannot be read.
jet::Value stored(const jet::Recordset* rs, const Field& field) {
    if (!rs) return {};
    return field_reads::value(*rs, field).value_or(jet::Value());
}

// A stored length in feet: x 3.2808 in a metric project; Null stays Null.
jet::Value stored_feet(const jet::Recordset* rs, const Field& field, bool metric) {
    const auto v = rs ? field_reads::as_double(*rs, field) : std::nullopt;
    if (!v) return {};
    return metric ? jet::Value(*v * FEET_PER_METRE) : stored(rs, field);
}

void notice(RunReporter& reporter, const std::string& text) {
    reporter.message_box({"", text, MessageIcon::none, true});
}

void write_results_table(RunContext& ctx, NetworkRows& rows, const std::string& system, bool metric) {
    jet::Database& db = *ctx.cursors.db;
    jet::Recordset& pipes = ctx.cursors.Data7.recordset();
    jet::Transaction transaction(db);
    delete_t60_rows(db, system);
    jet::RowWriter writer(db, "T60");
    field_reads::FiniteValues<jet::RowWriter> row(writer, "T60");
    const NetworkRows::NodeFields& nf = rows.node_fields;
    const NetworkRows::ReachFields& rf = rows.reach_fields;
    const Field pipe_name = field_reads::field_of(pipes, "NAME");
    const Field width = field_reads::field_of(pipes, "WIDTH");
    const Field height = field_reads::field_of(pipes, "HEIGHT");
    for (int i = 1; i <= ctx.nodal.NODAL_COUNT; ++i) {
        const NODAL_RECORD& r = ctx.nodal.record(i);
        const std::string name = vb::Trim(r.NAME);
        const std::string pipe = vb::Trim(r.PIPE_NAME);
        const jet::Recordset* node = nullptr;
        const jet::Recordset* reach = nullptr;
        const jet::Recordset* pipe_row = nullptr;
        if (rows.find_node(name)) node = &rows.nodes;
        else notice(ctx.reporter, msg::node_result_row_missing(name));
        if (rows.find_reach(name)) reach = &rows.reaches;
        else notice(ctx.reporter, msg::reach_result_row_missing(name));
        if (field_reads::find_text(pipes, pipe_name, pipe)) pipe_row = &pipes;
        else notice(ctx.reporter, msg::pipe_result_row_missing(pipe));

        row.row(name);
        const jet::Value inlet = stored_feet(node, nf.INLET_ELEV, metric);
        const jet::Value clearance =
            inlet.is_null() ? jet::Value() : jet::Value(inlet.as_double() - static_cast<double>(r.HGL_UP));
        row("SYSTEM", system);
        row("FROM", name);
        row("TO", vb::Trim(r.TO));
        row("STATION", stored(node, nf.STATION));
        row("OFFSET", stored(node, nf.OFFSET));
        row("TYPE", stored(node, nf.STRUCT_NAME));
        row("LENGTH", r.LENGTH);
        row("C1DA", r.P_C1DA);
        row("C2DA", r.P_C2DA);
        row("C3DA", r.P_C3DA);
        row("C1DS", r.C1DS);
        row("C2DS", r.C2DS);
        row("C3DS", r.C3DS);
        row("C1CA", r.C1CA);
        row("C2CA", r.C2CA);
        row("C3CA", r.C3CA);
        row("TC", r.TC);
        row("TF", r.TF);
        row("INTENSITY", r.INTENSITY);
        row("TOTALCA", r.TOTALCA);
        row("Q", r.Q);
        row("INLET_EL", inlet);
        row("FL_UP", stored_feet(reach, rf.ELEV1, metric));
        row("FL_DN", stored_feet(reach, rf.ELEV2, metric));
        row("HGL_UP", r.HGL_UP);
        row("HGL_DN", r.HGL_DN);
        row("CLEARENCE", clearance);
        row("WIDTH", stored_feet(pipe_row, width, metric));
        row("HEIGHT", stored_feet(pipe_row, height, metric));
        row("VELOCITY", r.VELOCITY);   // the pipe's own, below the minimum velocity of a travel time too
        row("N", r.N);
        writer.insert();
    }
    transaction.commit();
    if (ctx.cursors.DATA60.bound()) ctx.cursors.DATA60.refresh();
}

const char* const NODE_RESULT_FIELDS[] = {"P_C1DS", "P_C2DS", "P_C3DS", "P_C1CA", "P_C2CA",
                                          "P_C3CA", "P_TOTALCA", "P_INTENSITY", "P_Q", "P_N",
                                          "P_VELOCITY", "P_HGL_SLOPE", "P_HGL_DN", "P_HGL_UP", "P_TF"};

bool write_network(RunContext& ctx, NetworkRows& rows) {
    std::vector<Field> node_results;
    for (const char* field : NODE_RESULT_FIELDS) node_results.push_back(field_reads::field_of(rows.nodes, field));
    const jet::Value zero(0);
    jet::Transaction transaction(*ctx.cursors.db);
    for (int i = 1; i <= ctx.nodal.NODAL_COUNT; ++i) {
        const NODAL_RECORD& r = ctx.nodal.record(i);
        if (!rows.find_node(r.NAME)) {
            ctx.reporter.message_box(msg::stop(msg::node_row_missing(r.NAME, rows.system)));
            return false;  // the transaction rolls back: nothing of the run is written
        }
        rows.nodes.edit();
        for (const Field& field : node_results) field_reads::set(rows.nodes, field, zero);
        rows.nodes.update();

        if (!rows.find_reach(r.NAME)) {
            ctx.reporter.message_box(msg::stop(msg::reach_row_missing(r.NAME, rows.system)));
            return false;
        }
        const std::string pipe = vb::Trim(r.PIPE_NAME);
        rows.reaches.edit();
        field_reads::set(rows.reaches, rows.reach_fields.PIPE_NAME, pipe.empty() ? jet::Value() : jet::Value(pipe));
        rows.reaches.update();
    }
    transaction.commit();
    return true;
}

}  // namespace

bool WRITE_PIPE_SIZING_RESULTS(RunContext& ctx, NetworkRows& rows, bool full_flow, const std::string& system,
                               bool metric) {
    ctx.reporter.status_text("Writing results to database");
    ctx.reporter.progress(85);
    if (full_flow) {
        write_results_table(ctx, rows, system, metric);
        return true;
    }
    return write_network(ctx, rows);
}

}  // namespace pz::pipe_sizing
