// Area and runoff accumulation down the network (rational method preparation), and the link of
// each record to the record of its downstream node.
//
// For each record R in flow order, with k the area class 1..3:
//   INITIAL_TC: 0 becomes 10 min, then below 3 becomes 3 min; TC = INITIAL_TC
//   CkCA = P_CkDA x RUNOFF_Ck (own C x A);  P_LOCAL_CA = C1CA + C2CA + C3CA
//   own drainage area and C x A count only the classes whose CkCA is not 0
//   CkDS, Qbasetot: own value plus those of the incoming records IN1..IN4
//   TOTAL_DRAINAGE_AREA, TOTAL_WEIGHTED_C: running area-weighted mean over the incoming records'
//     totals;  TOTAL_TOTALCA = TOTAL_DRAINAGE_AREA x TOTAL_WEIGHTED_C = TOTALCA
//   P_UPSTREAM_CA = TOTALCA - P_LOCAL_CA
// Areas in acres, flows in cfs, times in minutes; every stored value is single precision.
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"

#include <functional>
#include <string>

namespace pz {

// One pass over records 1..NODAL_COUNT; every incoming record, all four links included, is added.
void accumulate_areas(NodalArray& nodal);

// The time of concentration defaults of one record, shared with pipe sizing: an INITIAL_TC of 0
// becomes 10 min, then one below 3 becomes 3 min; TC = INITIAL_TC.
void APPLY_TC_DEFAULTS(NODAL_RECORD& record);

// DOWN_INDEX of every record but the last: the first record whose NAME equals its TO (exact).
// One reach, the last in flow order, leaves the network, into the system's outfall. At the first
// other record whose TO names no record, returns false after "Missing or invalid 'TO' inlet ..."
// naming it; when that record drains into the outfall and the last drains to a node that is
// neither the system's nor its outfall, the message names that last reach and its node instead.
// `outfall` is the system's outfall node (T16.OUT_NODE), "" when it has none.
bool link_downstream(NodalArray& nodal, RunReporter& reporter, const std::string& outfall);

// Of the records whose reach leaves the network (`leaves`: it drains to no node of the array), the
// one at fault when more than one does: the first whose downstream node is not the outfall
// (`is_outfall`), else the first of them. 0 when at most one reach leaves the network.
int stray_outlet(const NodalArray& nodal, const std::function<bool(const NODAL_RECORD&)>& leaves,
                 const std::function<bool(const std::string&)>& is_outfall);

// The stop of record's reach at fault as stray_outlet finds it, naming the reach and the node it
// drains to.
std::string stray_outlet_text(const NODAL_RECORD& record, bool into_outfall);

}  // namespace pz
