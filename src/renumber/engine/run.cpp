#include "renumber/engine/run.h"

#include "platform/vb/text.h"

namespace pz::renumber {

RenameRequest table_request(const RenumberTable& rows) {
    RenameRequest request;
    request.reach_key = ReachKey::upstream_node;
    request.outfalls = true;
    request.step_texts = true;
    for (const RenumberRow& r : rows) {
        const std::string label = "Line " + std::to_string(r.RENUM_LINE);
        if (!vb::Trim(r.RENUM_NEW_NODE).empty())
            request.nodes.push_back({r.RENUM_SYSTEM, r.RENUM_NODE, r.RENUM_NEW_NODE, label});
        if (!vb::Trim(r.RENUM_NEW_REACH).empty())
            request.reaches.push_back({r.RENUM_SYSTEM, r.RENUM_NODE, r.RENUM_NEW_REACH, label});
    }
    return request;
}

RenameOutcome renumbering_run(const std::shared_ptr<jet::Database>& db, const RenumberTable& rows,
                              RunReporter& reporter) {
    return apply_renames(db, table_request(rows), reporter);
}

}  // namespace pz::renumber
