// The loading stages of a pipe sizing run that are its own (the network loader, the incoming links
// and the downstream links are shared with the storm tabulation):
//   - the master pass, once per record as the shared loader hands it over: the record's reach row
//     (downstream node, length, pipe, calculate flag, barrels) and its node row (runoff coefficients
//     by the shared rule, node type, initial Tc, areas, inlet elevation, base flow, junction loss
//     coefficient, structure name);
//   - the structure step over all records: the HGL clearance and inlet capacity of each node's
//     structure among the structures of the project's units.
// A metric project's values come in with the run's factors (units.h): lengths and elevations
// x 3.2808, areas x 2.471, base flow x 35.31467; the structure values stay as stored.
#pragma once

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/node_loading.h"
#include "hydraulics/engine/run_reporter.h"
#include "platform/jet/jet.h"

#include <memory>
#include <string>

namespace pz::pipe_sizing {

// The rows the run reads and writes: the system's NODE and REACH rows and the catalogue structures
// of the project's units. Rows are found by name with the database's equality finds; the fields
// the run reads of every row are read with the rows, and read by position.
struct NetworkRows {
    NetworkRows(const std::shared_ptr<jet::Database>& db, const std::string& system, bool metric);
    std::string system;
    jet::Recordset nodes;
    jet::Recordset reaches;
    jet::Recordset structures;
    struct NodeFields {
        explicit NodeFields(const jet::Recordset& rs);
        field_reads::Field NAME, NODE_TYPE, TC, P_C1DA, P_C2DA, P_C3DA, INLET_ELEV, BASE_FLOW, JUNC_LOSS_COEFF,
            STRUCT_NAME, STATION, OFFSET;
        field_reads::Field CALC_RUNOFF_C[3], RUNOFF_C[3];
    } node_fields;
    struct ReachFields {
        explicit ReachFields(const jet::Recordset& rs);
        field_reads::Field NODE1, NAME, NODE2, LENGTH, PIPE_NAME, CALC_PIPESIZE, BARRELS, ELEV1, ELEV2, REACH_TYPE;
    } reach_fields;
    struct StructureFields {
        explicit StructureFields(const jet::Recordset& rs);
        field_reads::Field NAME, HGL_CLEAR, MAX_INLET_HYD_CAPACITY;
    } structure_fields;

    // Stand on the node row of name / the reach row whose NODE1 is name (trailing blanks ignored).
    bool find_node(const std::string& name);
    bool find_reach(const std::string& name);
};

// Master pass step for one record whose NAME the loader has set. Returns false after the stop
// message (naming node and system) when the node has no NODE row or no REACH row: no value is
// taken from another row.
bool load_reach_and_node_data(NODAL_RECORD& record, NetworkRows& rows, const DefaultRunoff& defaults, bool metric,
                              RunReporter& reporter);

// LOAD_STRUCTURE_DATA: HGL_CLEAR and MAX_INLET_HYD_CAPACITY of records 1..NODAL_COUNT; 0 and 0 for a
// node without a structure name, or one not among the structures of the project's units.
void LOAD_STRUCTURE_DATA(NodalArray& nodal, NetworkRows& rows);

}  // namespace pz::pipe_sizing
