#include "pipe_sizing/engine/loading.h"

#include "database/engine/reach_type.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/impossible_values.h"
#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/units.h"
#include "platform/vb/text.h"

namespace pz::pipe_sizing {

namespace {

using field_reads::need;
using field_reads::take;

float scaled(float value, double factor) { return static_cast<float>(value * factor); }

// The fields of every row the run reads (the loader's NODE1 and NODE2 among them, and those the
// results of a full-flow run read): read with the rows, in one statement.
const std::vector<std::string> kNodeReads = {"NAME",       "CALC_RUNOFF_C1", "CALC_RUNOFF_C2", "CALC_RUNOFF_C3",
                                             "RUNOFF_C1",  "RUNOFF_C2",      "RUNOFF_C3",      "NODE_TYPE",
                                             "TC",         "P_C1DA",         "P_C2DA",         "P_C3DA",
                                             "INLET_ELEV", "BASE_FLOW",      "JUNC_LOSS_COEFF", "STRUCT_NAME",
                                             "STATION",    "OFFSET"};
const std::vector<std::string> kReachReads = {"NODE1",         "NODE2",   "NAME",  "LENGTH", "PIPE_NAME",
                                              "CALC_PIPESIZE", "BARRELS", "ELEV1", "ELEV2", "REACH_TYPE"};

}  // namespace

NetworkRows::NetworkRows(const std::shared_ptr<jet::Database>& db, const std::string& system_name, bool metric)
    : system(system_name),
      nodes(db, jet::Source::table("NODE").where("SYSTEM", system_name),
            field_reads::present_fields(*db, "NODE", kNodeReads)),
      reaches(db, jet::Source::table("REACH").where("SYSTEM", system_name),
              field_reads::present_fields(*db, "REACH", kReachReads)),
      structures(db, jet::Source::table("T6").where("ENG_MET", metric ? 1 : 0).order_by({"NAME"})),
      node_fields(nodes),
      reach_fields(reaches),
      structure_fields(structures) {}

NetworkRows::NodeFields::NodeFields(const jet::Recordset& rs) {
    using field_reads::field_of;
    NAME = field_of(rs, "NAME");
    NODE_TYPE = field_of(rs, "NODE_TYPE");
    TC = field_of(rs, "TC");
    P_C1DA = field_of(rs, "P_C1DA");
    P_C2DA = field_of(rs, "P_C2DA");
    P_C3DA = field_of(rs, "P_C3DA");
    INLET_ELEV = field_of(rs, "INLET_ELEV");
    BASE_FLOW = field_of(rs, "BASE_FLOW");
    JUNC_LOSS_COEFF = field_of(rs, "JUNC_LOSS_COEFF");
    STRUCT_NAME = field_of(rs, "STRUCT_NAME");
    STATION = field_of(rs, "STATION");
    OFFSET = field_of(rs, "OFFSET");
    for (int k = 0; k < 3; ++k) {
        CALC_RUNOFF_C[k] = field_of(rs, "CALC_RUNOFF_C" + std::to_string(k + 1));
        RUNOFF_C[k] = field_of(rs, "RUNOFF_C" + std::to_string(k + 1));
    }
}

NetworkRows::ReachFields::ReachFields(const jet::Recordset& rs)
    : NODE1(field_reads::field_of(rs, "NODE1")),
      NAME(field_reads::field_of(rs, "NAME")),
      NODE2(field_reads::field_of(rs, "NODE2")),
      LENGTH(field_reads::field_of(rs, "LENGTH")),
      PIPE_NAME(field_reads::field_of(rs, "PIPE_NAME")),
      CALC_PIPESIZE(field_reads::field_of(rs, "CALC_PIPESIZE")),
      BARRELS(field_reads::field_of(rs, "BARRELS")),
      ELEV1(field_reads::field_of(rs, "ELEV1")),
      ELEV2(field_reads::field_of(rs, "ELEV2")),
      REACH_TYPE(field_reads::field_of(rs, "REACH_TYPE")) {}

NetworkRows::StructureFields::StructureFields(const jet::Recordset& rs)
    : NAME(field_reads::field_of(rs, "NAME")),
      HGL_CLEAR(field_reads::field_of(rs, "HGL_CLEAR")),
      MAX_INLET_HYD_CAPACITY(field_reads::field_of(rs, "MAX_INLET_HYD_CAPACITY")) {}

bool NetworkRows::find_node(const std::string& name) {
    return field_reads::find_text(nodes, node_fields.NAME, field_reads::without_trailing_blanks(name));
}

bool NetworkRows::find_reach(const std::string& name) {
    return field_reads::find_text(reaches, reach_fields.NODE1, field_reads::without_trailing_blanks(name));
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
    const NetworkRows::ReachFields& rf = rows.reach_fields;
    take(reach, rf.NODE2, r.TO, 8);
    need(reach, rf.LENGTH, r.LENGTH);
    if (metric) r.LENGTH = scaled(r.LENGTH, FEET_PER_METRE);
    take(reach, rf.PIPE_NAME, r.PIPE_NAME, 8);
    take(reach, rf.CALC_PIPESIZE, r.CALC_PIPESIZE);
    take(reach, rf.BARRELS, r.BARRELS);
    // Only whether the reach is a ditch counts here: 2 for a ditch, 0 for any pipe.
    r.REACH_TYPE = is_ditch_reach(field_reads::read(reach, rf.REACH_TYPE)) ? DITCH_REACH_TYPE : std::int16_t{0};
    const std::string reach_name = vb::Trim(field_reads::as_text(reach, rf.NAME).value_or(r.NAME));
    if (const std::string impossible =
            below_zero("REACH", reach_name, {{"LENGTH", r.LENGTH}, {"BARRELS", double(r.BARRELS)}});
        !impossible.empty()) {
        reporter.message_box(msg::stop(impossible));
        return false;
    }

    // The node.
    const jet::Recordset& node = rows.nodes;
    const NetworkRows::NodeFields& nf = rows.node_fields;
    take_runoff_coefficients(node, nf.CALC_RUNOFF_C, nf.RUNOFF_C, defaults, r);
    take(node, nf.NODE_TYPE, r.NODE_TYPE);
    take(node, nf.TC, r.INITIAL_TC);
    take(node, nf.P_C1DA, r.P_C1DA);
    take(node, nf.P_C2DA, r.P_C2DA);
    take(node, nf.P_C3DA, r.P_C3DA);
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
    take(node, nf.INLET_ELEV, r.INLET_ELEV);
    take(node, nf.BASE_FLOW, r.BASE_FLOW);
    r.JUNC_LOSS_COEFF = 0;
    take(node, nf.JUNC_LOSS_COEFF, r.JUNC_LOSS_COEFF);
    if (const std::string impossible =
            below_zero("NODE", r.NAME, {{"JUNC_LOSS_COEFF", r.JUNC_LOSS_COEFF}, {"BASE_FLOW", r.BASE_FLOW}});
        !impossible.empty()) {
        reporter.message_box(msg::stop(impossible));
        return false;
    }
    if (metric) {
        r.INLET_ELEV = scaled(r.INLET_ELEV, FEET_PER_METRE);
        r.BASE_FLOW = scaled(r.BASE_FLOW, CFS_PER_CMS);
    }
    take(node, nf.STRUCT_NAME, r.STRUCT_NAME, 8);  // for the structure step; stays empty when Null
    return true;
}

void LOAD_STRUCTURE_DATA(NodalArray& nodal, NetworkRows& rows) {
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        r.HGL_CLEAR = 0;
        r.MAX_INLET_HYD_CAPACITY = 0;
        if (r.STRUCT_NAME.empty()) continue;  // the node's STRUCT_NAME is Null
        const NetworkRows::StructureFields& sf = rows.structure_fields;
        if (!field_reads::find_text(rows.structures, sf.NAME, vb::Trim(r.STRUCT_NAME))) continue;
        r.HGL_CLEAR = field_reads::as_single(rows.structures, sf.HGL_CLEAR).value_or(0.0f);
        r.MAX_INLET_HYD_CAPACITY = field_reads::as_single(rows.structures, sf.MAX_INLET_HYD_CAPACITY).value_or(0.0f);
    }
}

}  // namespace pz::pipe_sizing
