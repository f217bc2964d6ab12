// The fields a run reads of every row, read at once (jet::Recordset::prefetch: one statement per
// table instead of one per field, and no whole-row reads of a small catalogue between its updates).
#pragma once

#include "platform/jet/jet.h"

#include <string>
#include <vector>

namespace pz::flowline_cost {

// Prefetches those of `fields` the recordset's table has: a field a damaged project lacks is left
// to the run's own read, which treats it as unreadable as before.
void prefetch_present(jet::Recordset& rs, const std::vector<std::string>& fields);

}  // namespace pz::flowline_cost
