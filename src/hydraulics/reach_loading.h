// The reach half of a nodal record, filled during the master reload of the storm tabulation run:
// downstream node, lengths, barrels, French-drain length, section kind; for a pipe its catalogue
// section (T7), inverts from crown elevations, crowns and exfiltration trench data; for a ditch
// its shape, roughness, dimensions, warning limits and report texts. A metric project's lengths,
// elevations and pipe area are converted to ft and ft² (x 3.28083339792, area x 10.763911); the
// French-drain length, exfiltration data, ditch dimensions and warning limits stay as stored.
#pragma once

#include "hydraulics/nodal_record.h"
#include "hydraulics/run_reporter.h"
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
