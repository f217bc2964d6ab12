// The results table T60 of a storm tabulation: one row per reach of the system, in flow order,
// taken from the records the grade line passes left, in the engine's units (ft, cfs, ft/s, minutes),
// metric projects included.
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_context.h"

#include <cstdint>
#include <string>

namespace pz {

// Flow condition of a reach: "FULL" when it flowed full; otherwise by normal depth yn against
// critical depth yc: "ZERO" when yc is 0, "SUB" (subcritical) when yn lies more than 5 % above yc,
// "SUPER" (supercritical) when more than 5 % below, "CRITICAL" within ±5 %.
std::string flow_condition(const NODAL_RECORD& r);

// Deletes the T60 rows of a system (its name as stored); the number deleted. When they are all the rows
// the table holds it is emptied at once, which costs far less than deleting row by row.
std::int64_t delete_t60_rows(jet::Database& db, const std::string& system);

// Replaces the T60 rows of ctx.system_name (trimmed) with one row per record of ctx.nodal, in one
// transaction: a failure rolls back and leaves the previous rows whole (the error passes on).
// PIPE_LENGTH_CHOICE 1 writes LENGTH into T60.LENGTH, any other value HYD_LENGTH. A record whose
// node, reach (NODE1) or pipe (catalogue rows of the project's units) has no row is still written,
// with a Messages line naming it ("Node: A missing"), unless ctx.rows_found_by_load says the run's
// loading found them all; each record's design warnings follow its row (results_warnings.h).
// Status "Writing results to database", progress 95, then 0.
void WRITE_HYD_RESULTS(RunContext& ctx, std::int16_t PIPE_LENGTH_CHOICE);

}  // namespace pz
