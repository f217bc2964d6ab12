#include "hydraulics/engine/node_loading.h"

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/impossible_values.h"
#include "platform/vb/text.h"

#include <string_view>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace pz {

namespace {

constexpr double kFeetPerMetre = 3.28083339792;
constexpr double kAcresPerHectare = 2.471;
constexpr double kCfsPerCms = 35.31467;
constexpr double kCmsPerCfs = 0.028317;

using field_reads::take;

// The fields every node's row is read for: read with the rows, in one statement.
const std::vector<std::string> kNodeReads = {
    "NAME",          "STATION",        "OFFSET",         "BASELINE",       "SEQUENCER",  "TC",
    "P_C1DA",        "P_C2DA",         "P_C3DA",         "INLET_ELEV",     "MIN_HGL",    "JUNC_LOSS_COEFF",
    "BASE_FLOW",     "NODE_TYPE",      "STRUCT_NAME",    "CALC_RUNOFF_C1", "CALC_RUNOFF_C2", "CALC_RUNOFF_C3",
    "RUNOFF_C1",     "RUNOFF_C2",      "RUNOFF_C3",      "DW_STAGE1",      "DW_STAGE2",  "DW_STAGE3",
    "DW_STAGE4",     "DW_STAGE5",      "DW_STAGE6",      "DW_STAGE7",      "DW_STAGE8",  "DW_DISCHARGE1",
    "DW_DISCHARGE2", "DW_DISCHARGE3",  "DW_DISCHARGE4",  "DW_DISCHARGE5",  "DW_DISCHARGE6", "DW_DISCHARGE7",
    "DW_DISCHARGE8"};
// The fields of the structure catalogue each node looks up, read with its rows.
const std::vector<std::string> kStructureReads = {"NAME", "HGL_CLEAR", "MAX_INLET_HYD_CAPACITY", "TYPE_OF_STR_SHORT"};

}  // namespace

NodeRows::NodeRows(const std::shared_ptr<jet::Database>& db, const std::string& system, bool metric)
    : nodes(db, jet::Source::table("NODE").where("SYSTEM", system), field_reads::present_fields(*db, "NODE", kNodeReads)),
      structures(db, jet::Source::table("T6").where("ENG_MET", metric ? 1 : 0),
                 field_reads::present_fields(*db, "T6", kStructureReads)),
      node_fields(nodes),
      structure_fields(structures) {}

NodeRows::NodeFields::NodeFields(const jet::Recordset& rs) {
    using field_reads::field_of;
    NAME = field_of(rs, "NAME");
    STATION = field_of(rs, "STATION");
    OFFSET = field_of(rs, "OFFSET");
    BASELINE = field_of(rs, "BASELINE");
    SEQUENCER = field_of(rs, "SEQUENCER");
    TC = field_of(rs, "TC");
    P_C1DA = field_of(rs, "P_C1DA");
    P_C2DA = field_of(rs, "P_C2DA");
    P_C3DA = field_of(rs, "P_C3DA");
    INLET_ELEV = field_of(rs, "INLET_ELEV");
    MIN_HGL = field_of(rs, "MIN_HGL");
    JUNC_LOSS_COEFF = field_of(rs, "JUNC_LOSS_COEFF");
    BASE_FLOW = field_of(rs, "BASE_FLOW");
    NODE_TYPE = field_of(rs, "NODE_TYPE");
    STRUCT_NAME = field_of(rs, "STRUCT_NAME");
    for (int k = 0; k < 3; ++k) {
        CALC_RUNOFF_C[k] = field_of(rs, "CALC_RUNOFF_C" + std::to_string(k + 1));
        RUNOFF_C[k] = field_of(rs, "RUNOFF_C" + std::to_string(k + 1));
    }
    for (int k = 0; k < 8; ++k) {
        DW_STAGE[k] = field_of(rs, "DW_STAGE" + std::to_string(k + 1));
        DW_DISCHARGE[k] = field_of(rs, "DW_DISCHARGE" + std::to_string(k + 1));
    }
}

NodeRows::StructureFields::StructureFields(const jet::Recordset& rs)
    : NAME(field_reads::field_of(rs, "NAME")),
      HGL_CLEAR(field_reads::field_of(rs, "HGL_CLEAR")),
      MAX_INLET_HYD_CAPACITY(field_reads::field_of(rs, "MAX_INLET_HYD_CAPACITY")),
      TYPE_OF_STR_SHORT(field_reads::field_of(rs, "TYPE_OF_STR_SHORT")) {}

void take_runoff_coefficients(const jet::Recordset& node, const field_reads::Field (&calc_flag)[3],
                              const field_reads::Field (&coefficient)[3], const DefaultRunoff& defaults,
                              NODAL_RECORD& r) {
    const float default_c[3] = {defaults.C1, defaults.C2, defaults.C3};
    float* runoff[3] = {&r.RUNOFF_C1, &r.RUNOFF_C2, &r.RUNOFF_C3};
    for (int k = 0; k < 3; ++k) {
        const auto calc = field_reads::as_integer(node, calc_flag[k]);
        if (calc && *calc == 0)
            take(node, coefficient[k], *runoff[k]);
        else
            *runoff[k] = default_c[k];
    }
}

bool load_node_data(NODAL_RECORD& r, NodeRows& rows, const DefaultRunoff& defaults, bool metric,
                    RunReporter& reporter, const std::string& system) {
    jet::Recordset& node = rows.nodes;
    if (!field_reads::find_text(node, rows.node_fields.NAME, field_reads::without_trailing_blanks(r.NAME))) {
        reporter.message_box({"INVALID DATA",
                              "Node '" + vb::Trim(r.NAME) + "' of system '" + system + "' cannot be found." + "\r" +
                                  " Correct this node and rerun this calculation.",
                              MessageIcon::critical, true});
        return false;
    }
    const NodeRows::NodeFields& f = rows.node_fields;
    take(node, f.STATION, r.STATION, 12);
    take(node, f.OFFSET, r.OFFSET);
    take(node, f.BASELINE, r.BASELINE, 20);
    take(node, f.SEQUENCER, r.SEQUENCER);

    take_runoff_coefficients(node, f.CALC_RUNOFF_C, f.RUNOFF_C, defaults, r);

    take(node, f.TC, r.INITIAL_TC);
    take(node, f.P_C1DA, r.P_C1DA);
    take(node, f.P_C2DA, r.P_C2DA);
    take(node, f.P_C3DA, r.P_C3DA);
    if (const std::string impossible =
            below_zero("NODE", r.NAME, {{"P_C1DA", r.P_C1DA}, {"P_C2DA", r.P_C2DA}, {"P_C3DA", r.P_C3DA}});
        !impossible.empty()) {
        reporter.message_box({"INVALID DATA", impossible, MessageIcon::critical, true});
        return false;
    }
    take(node, f.INLET_ELEV, r.INLET_ELEV);   // Null: 0, which only the clearance and its warning read
    take(node, f.MIN_HGL, r.MIN_HGL);
    for (std::size_t k = 0; k < 8; ++k) take(node, f.DW_STAGE[k], r.DW_STAGE[k]);
    for (std::size_t k = 0; k < 8; ++k) take(node, f.DW_DISCHARGE[k], r.DW_DISCHARGE[k]);
    if (metric) {
        r.P_C1DA = static_cast<float>(r.P_C1DA * kAcresPerHectare);
        r.P_C2DA = static_cast<float>(r.P_C2DA * kAcresPerHectare);
        r.P_C3DA = static_cast<float>(r.P_C3DA * kAcresPerHectare);
        r.INLET_ELEV = static_cast<float>(r.INLET_ELEV * kFeetPerMetre);
        r.MIN_HGL = r.MIN_HGL * kFeetPerMetre;
    }
    r.JUNC_LOSS_COEFF = 0;
    take(node, f.JUNC_LOSS_COEFF, r.JUNC_LOSS_COEFF);
    take(node, f.BASE_FLOW, r.BASE_FLOW);
    if (const std::string impossible =
            below_zero("NODE", r.NAME, {{"JUNC_LOSS_COEFF", r.JUNC_LOSS_COEFF}, {"BASE_FLOW", r.BASE_FLOW}});
        !impossible.empty()) {
        reporter.message_box({"INVALID DATA", impossible, MessageIcon::critical, true});
        return false;
    }
    if (metric) r.BASE_FLOW = static_cast<float>(r.BASE_FLOW * kCfsPerCms);
    return true;
}

void load_node_structure(NODAL_RECORD& r, NodeRows& rows, bool metric, bool on_node) {
    jet::Recordset& node = rows.nodes;
    // The node step found the row by the name without its trailing blanks: the same row unless the
    // name starts with a blank.
    const std::string name_trimmed = vb::Trim(r.NAME);
    if (!(on_node && name_trimmed == field_reads::without_trailing_blanks(r.NAME) && node.has_current()) &&
        !field_reads::find_text(node, rows.node_fields.NAME, name_trimmed))
        return;   // the node step has stopped such a run

    const NodeRows::NodeFields& f = rows.node_fields;
    const NodeRows::StructureFields& sf = rows.structure_fields;
    const auto kind = field_reads::as_integer(node, f.NODE_TYPE);
    r.NODE_TYPE = (kind && *kind >= 0 && *kind <= 1) ? *kind : 0;
    if (r.NODE_TYPE == 1) {
        r.STRUCT_NAME = fixed_text("<none>", 8);
        r.HGL_CLEAR = 9999;
        r.MAX_INLET_HYD_CAPACITY = 9999;
        return;
    }
    const auto name = field_reads::as_text(node, f.STRUCT_NAME);
    if (!name || !field_reads::find_text(rows.structures, sf.NAME, vb::Trim(*name))) {
        if (name) r.STRUCT_NAME = fixed_text(*name, 8);
        r.HGL_CLEAR = 0;
        r.MAX_INLET_HYD_CAPACITY = 0;
        r.TYPE_OF_STR_SHORT = fixed_text("??", 6);
        return;
    }
    r.STRUCT_NAME = fixed_text(*name, 8);
    jet::Recordset& structure = rows.structures;
    r.HGL_CLEAR = field_reads::as_single(structure, sf.HGL_CLEAR).value_or(0.0f);
    r.MAX_INLET_HYD_CAPACITY = field_reads::as_single(structure, sf.MAX_INLET_HYD_CAPACITY).value_or(0.0f);
    if (metric) r.MAX_INLET_HYD_CAPACITY = static_cast<float>(r.MAX_INLET_HYD_CAPACITY / kCmsPerCfs);
    const auto short_type = field_reads::as_text(structure, sf.TYPE_OF_STR_SHORT);
    const std::string text = (!short_type || short_type->empty()) ? vb::Left(*name, 5) + "?" : vb::Trim(*short_type);
    r.TYPE_OF_STR_SHORT = fixed_text(text, 6);
}

void load_structure_data(NodalArray& nodal, NodeRows& rows, bool metric) {
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) load_node_structure(nodal.record(i), rows, metric, false);
}

RunMessage too_many_incoming(const std::string& node) {
    return {"INVALID DATA",
            "Maximum(4) number of incoming pipes has been exceeded at inlet '" + vb::Trim(node) + "'." + "\r" +
                " Correct this situation and rerun this calculation.",
            MessageIcon::critical, true};
}

bool find_incoming_links(NodalArray& nodal, RunReporter& reporter) {
    // Records by downstream node, in increasing index order.
    std::pmr::monotonic_buffer_resource arena;   // the map's entries and lists, freed at once
    std::pmr::unordered_map<std::string_view, std::pmr::vector<int>> draining_into(&arena);
    draining_into.reserve(static_cast<std::size_t>(nodal.NODAL_COUNT));
    for (int j = 1; j <= nodal.NODAL_COUNT; ++j) draining_into[nodal.record(j).TO].push_back(j);

    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        auto it = draining_into.find(r.NAME);
        if (it == draining_into.end()) continue;
        const std::pmr::vector<int>& incoming = it->second;
        if (incoming.size() > 4) {
            // Links are set up to the fourth, as far as the search got.
            r.IN1 = static_cast<std::int16_t>(incoming[0]);
            r.IN2 = static_cast<std::int16_t>(incoming[1]);
            r.IN3 = static_cast<std::int16_t>(incoming[2]);
            r.IN4 = static_cast<std::int16_t>(incoming[3]);
            reporter.message_box(too_many_incoming(r.NAME));
            return false;
        }
        std::int16_t* links[4] = {&r.IN1, &r.IN2, &r.IN3, &r.IN4};
        for (std::size_t k = 0; k < incoming.size(); ++k) *links[k] = static_cast<std::int16_t>(incoming[k]);
    }
    return true;
}

}  // namespace pz
