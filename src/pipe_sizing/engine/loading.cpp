#include "pipe_sizing/engine/loading.h"

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/impossible_values.h"
#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/units.h"
#include "platform/vb/text.h"

namespace pz::pipe_sizing {

namespace {

using field_reads::take;

float scaled(float value, double factor) { return static_cast<float>(value * factor); }

}  // namespace

NetworkRows::NetworkRows(const std::shared_ptr<jet::Database>& db, const std::string& system_name, bool metric)
    : system(system_name),
      nodes(db, jet::Source::table("NODE").where("SYSTEM", system_name)),
      reaches(db, jet::Source::table("REACH").where("SYSTEM", system_name)),
      structures(db, jet::Source::table("T6").where("ENG_MET", metric ? 1 : 0).order_by({"NAME"})) {}

bool NetworkRows::find_node(const std::string& name) {
    return nodes.find_first(jet::eq("NAME", field_reads::without_trailing_blanks(name)));
}

bool NetworkRows::find_reach(const std::string& name) {
    return reaches.find_first(jet::eq("NODE1", field_reads::without_trailing_blanks(name)));
}

bool load_reach_and_node_data(NODAL_RECORD& r, NetworkRows& rows, const DefaultRunoff& defaults, bool metric,
                              RunReporter& reporter) {
    if (!rows.find_node(r.NAME)) {
        reporter.message_box(msg::stop(msg::node_row_missing(r.NAME, rows.system)));
        return false;
    }
    if (!rows.find_reach(r.NAME)) {
        reporter.message_box(msg::stop(msg::reach_row_missing(r.NAME, rows.system)));
        return false;
    }

    // The reach.
    const jet::Recordset& reach = rows.reaches;
    take(reach, "NODE2", r.TO, 8);
    field_reads::need(reach, "LENGTH", r.LENGTH);
    if (metric) r.LENGTH = scaled(r.LENGTH, FEET_PER_METRE);
    take(reach, "PIPE_NAME", r.PIPE_NAME, 8);
    take(reach, "CALC_PIPESIZE", r.CALC_PIPESIZE);
    take(reach, "BARRELS", r.BARRELS);
    const std::string reach_name = vb::Trim(field_reads::as_text(reach, "NAME").value_or(r.NAME));
    if (const std::string impossible =
            below_zero("REACH", reach_name, {{"LENGTH", r.LENGTH}, {"BARRELS", double(r.BARRELS)}});
        !impossible.empty()) {
        reporter.message_box(msg::stop(impossible));
        return false;
    }

    // The node.
    const jet::Recordset& node = rows.nodes;
    take_runoff_coefficients(node, defaults, r);
    take(node, "NODE_TYPE", r.NODE_TYPE);
    take(node, "TC", r.INITIAL_TC);
    take(node, "P_C1DA", r.P_C1DA);
    take(node, "P_C2DA", r.P_C2DA);
    take(node, "P_C3DA", r.P_C3DA);
    if (const std::string impossible =
            below_zero("NODE", r.NAME, {{"P_C1DA", r.P_C1DA}, {"P_C2DA", r.P_C2DA}, {"P_C3DA", r.P_C3DA}});
        !impossible.empty()) {
        reporter.message_box(msg::stop(impossible));
        return false;
    }
    if (metric) {
        r.P_C1DA = scaled(r.P_C1DA, ACRES_PER_HECTARE);
        r.P_C2DA = scaled(r.P_C2DA, ACRES_PER_HECTARE);
        r.P_C3DA = scaled(r.P_C3DA, ACRES_PER_HECTARE);
    }
    take(node, "INLET_ELEV", r.INLET_ELEV);
    take(node, "BASE_FLOW", r.BASE_FLOW);
    if (metric) {
        r.INLET_ELEV = scaled(r.INLET_ELEV, FEET_PER_METRE);
        r.BASE_FLOW = scaled(r.BASE_FLOW, CFS_PER_CMS);
    }
    r.JUNC_LOSS_COEFF = 0;
    take(node, "JUNC_LOSS_COEFF", r.JUNC_LOSS_COEFF);
    take(node, "STRUCT_NAME", r.STRUCT_NAME, 8);  // for the structure step; stays empty when Null
    return true;
}

void LOAD_STRUCTURE_DATA(NodalArray& nodal, NetworkRows& rows) {
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        r.HGL_CLEAR = 0;
        r.MAX_INLET_HYD_CAPACITY = 0;
        if (r.STRUCT_NAME.empty()) continue;  // the node's STRUCT_NAME is Null
        if (!rows.structures.find_first(jet::eq("NAME", vb::Trim(r.STRUCT_NAME)))) continue;
        r.HGL_CLEAR = field_reads::as_single(rows.structures, "HGL_CLEAR").value_or(0.0f);
        r.MAX_INLET_HYD_CAPACITY = field_reads::as_single(rows.structures, "MAX_INLET_HYD_CAPACITY").value_or(0.0f);
    }
}

}  // namespace pz::pipe_sizing
