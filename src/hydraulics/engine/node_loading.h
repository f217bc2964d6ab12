// The node half of the nodal records, in three steps of the storm tabulation run:
//  - the node step, per record during the master reload: station, offset, baseline, print order,
//    runoff coefficients (the node's own, or the system's defaults where the node leaves them to the
//    program), time of concentration, areas, inlet elevation, minimum grade line, deep-well rating,
//    junction loss coefficient and base flow; a metric project's areas x 2.471 (ha to acres),
//    elevations x 3.28083339792 (m to ft) and base flow x 35.31467 (m³/s to cfs);
//  - the structure step over all records: node kind, structure name and the structure's limits
//    from the catalogue structures of the project's units (T6);
//  - the incoming-link step: IN1..IN4, the records whose reach drains into the node.
#pragma once

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"
#include "platform/jet/jet.h"

#include <memory>
#include <string>

namespace pz {

// The rows the node stages read: the system's NODE rows and the catalogue structures of the
// project's units (T6 rows whose ENG_MET is 1 in a metric project, 0 otherwise).
struct NodeRows {
    NodeRows(const std::shared_ptr<jet::Database>& db, const std::string& system, bool metric);
    jet::Recordset nodes;
    jet::Recordset structures;
    // The fields the steps read, by position in their tables.
    struct NodeFields {
        explicit NodeFields(const jet::Recordset& rs);
        field_reads::Field NAME, STATION, OFFSET, BASELINE, SEQUENCER, TC, P_C1DA, P_C2DA, P_C3DA, INLET_ELEV, MIN_HGL,
            JUNC_LOSS_COEFF, BASE_FLOW, NODE_TYPE, STRUCT_NAME;
        field_reads::Field CALC_RUNOFF_C[3], RUNOFF_C[3], DW_STAGE[8], DW_DISCHARGE[8];
    } node_fields;
    struct StructureFields {
        explicit StructureFields(const jet::Recordset& rs);
        field_reads::Field NAME, HGL_CLEAR, MAX_INLET_HYD_CAPACITY, TYPE_OF_STR_SHORT;
    } structure_fields;
};

// The system's default runoff coefficients of area classes 1..3 (T16.AREA1..AREA3, 0 when Null).
struct DefaultRunoff {
    float C1 = 0, C2 = 0, C3 = 0;
};

// The runoff rule, shared with pipe sizing: for area class k = 1..3 the node's own RUNOFF_Ck (on
// which node stands) where its CALC_RUNOFF_Ck is False (kept as it was when that value is Null),
// else the system's default (True, Null or any other flag value). The flags and coefficients are
// the fields CALC_RUNOFF_C1..3 and RUNOFF_C1..3 of node's table.
void take_runoff_coefficients(const jet::Recordset& node, const field_reads::Field (&calc_flag)[3],
                              const field_reads::Field (&coefficient)[3], const DefaultRunoff& defaults,
                              NODAL_RECORD& record);

// Node step for one record. A Null or unconvertible NODE value leaves its field fresh. Returns
// false after a stop message naming the node when the system has no NODE row of that name.
bool load_node_data(NODAL_RECORD& record, NodeRows& rows, const DefaultRunoff& defaults, bool metric,
                    RunReporter& reporter, const std::string& system);

// Structure step for records 1..NODAL_COUNT. A ditch node (NODE_TYPE 1) gets "<none>" and limits
// of 9999; a structure node the limits of its T6 row (capacity / 0.028317 in a metric project),
// or 0, 0 and "??" when its name is Null or not in the catalogue of the project's units.
void load_structure_data(NodalArray& nodal, NodeRows& rows, bool metric);
// The structure step of one record; on_node: the node cursor stands where load_node_data left it
// for this record (no find again).
void load_node_structure(NODAL_RECORD& r, NodeRows& rows, bool metric, bool on_node);

// Incoming-link step: IN1..IN4 of each record, in increasing index order. Returns false after the
// stop message when a node has a fifth incoming reach. Linear in the number of records.
bool find_incoming_links(NodalArray& nodal, RunReporter& reporter);

// The stop of a node with more than four incoming reaches, naming the node ("INVALID DATA", the
// critical icon); every run that holds a node's incoming reaches in four slots stops with it.
RunMessage too_many_incoming(const std::string& node);

}  // namespace pz
