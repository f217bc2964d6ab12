// The reach half of a nodal record, filled during the master reload of the storm tabulation run:
// downstream node, lengths, barrels, French-drain length, section kind; for a pipe its catalogue
// section (T7), inverts from crown elevations, crowns and exfiltration trench data; for a ditch
// its shape, roughness, dimensions, warning limits and report texts. A metric project's lengths,
// elevations and pipe area are converted to ft and ft² (x 3.28083339792, area x 10.763911); the
// French-drain length, exfiltration data, ditch dimensions and warning limits stay as stored.
#pragma once

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"
#include "platform/jet/jet.h"

#include <memory>
#include <string>

namespace pz {

// The rows the reach stage reads: the system's REACH rows and the catalogue pipes of the
// project's units (T7 rows whose ENG_MET is 1 in a metric project, 0 otherwise).
struct ReachRows {
    ReachRows(const std::shared_ptr<jet::Database>& db, const std::string& system, bool metric);
    jet::Recordset reaches;
    jet::Recordset pipes;
    // The run's hydraulics take the center-to-center lengths (HYD_LENGTH): a reach needs one.
    bool centre_to_centre = false;
    // The fields the stage reads, by position in their tables.
    struct ReachFields {
        explicit ReachFields(const jet::Recordset& rs);
        field_reads::Field NODE1, NAME, NODE2, LENGTH, HYD_LENGTH, BARRELS, FR_LEN_OPTION, FR_LEN_LESS, FR_LEN_FIXED,
            FR_LEN_PERCENT, REACH_TYPE, PIPE_NAME, ELEV1, FROM_FL_CL, ELEV2, TO_FL_CL, FD_DESIGN_GW_EL, FD_TO_DEPTH1,
            FD_TO_DEPTH2, FD_TO_DEPTH3, FD_K1, FD_K2, FD_K3, FD_GND_EL, DITCH_TYPE, DITCH_MANNINGS,
            WARN_VELOCITY_MAX_OPTION, WARN_NORMAL_DEPTH_MAX_OPTION, WARN_EGL_DEPTH_MAX_OPTION, WARN_VELOCITY_MAX,
            WARN_NORMAL_DEPTH_MAX, WARN_EGL_DEPTH_MAX;
        field_reads::Field DITCH_DIM[7];
    } reach_fields;
    struct PipeFields {
        explicit PipeFields(const jet::Recordset& rs);
        field_reads::Field NAME, WIDTH, HEIGHT, AREA, N;
    } pipe_fields;
};

// Fills record's reach half from the reach whose NODE1 is record.NAME. A field whose value is
// Null or does not convert keeps its fresh value. Returns false after a stop message naming the
// reach when it has no REACH row, or when a pipe reach's PIPE_NAME is Null, blank or not among the
// catalogue pipes of the project's units.
bool load_reach_data(NODAL_RECORD& record, ReachRows& rows, bool metric, RunReporter& reporter);

// The ditch report texts of DITCH_TYPE 0..5 from the dimensions as stored (other types: none).
struct DitchTexts {
    std::string type, first, second;  // empty when not set
};
DitchTexts ditch_report_texts(int ditch_type, const double (&dims)[7]);

}  // namespace pz
