#include "pipe_sizing/engine/messages.h"

#include "pipe_sizing/engine/units.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz::pipe_sizing::msg {

namespace {

const std::string TERMINATED = std::string(1, CR) + "Process terminated.";
const std::string TERMINATED_TABLE = std::string(1, CR) + "Process terminated";

std::string units_word(bool metric) { return metric ? "metric" : "English"; }

// Right-justified in a field of width characters; a longer text keeps its first width characters.
std::string right_justified(const std::string& text, long width) {
    if (vb::Len(text) >= width) return vb::Left(text, width);
    return vb::Space(width - vb::Len(text)) + text;
}

}  // namespace

RunMessage stop(const std::string& text) { return {"INVALID DATA", text, MessageIcon::critical, true}; }

std::string invalid_height_or_width(const std::string& pipe) {
    return "Pipe '" + vb::Trim(pipe) + "' has an invalid height or width." + TERMINATED_TABLE;
}

std::string invalid_n(const std::string& pipe, float n) {
    return "Pipe '" + vb::Trim(pipe) + "' has an invalid 'N' value (" + vb::Str(n) + ")." + TERMINATED_TABLE;
}

std::string no_group_chosen() {
    return "No pipe group is chosen. Choose the group of pipes to size with." + TERMINATED_TABLE;
}

std::string group_not_a_number(const std::string& group_text) {
    return "Pipe group '" + vb::Trim(group_text) + "' is not a group number." + TERMINATED_TABLE;
}

std::string group_without_pipes(const std::string& group_text, bool metric) {
    return "Pipe group '" + vb::Trim(group_text) + "' has no " + units_word(metric) +
           " pipes in the pipe table." + TERMINATED_TABLE;
}

std::string no_pipes(bool metric) {
    return "The pipe table has no " + units_word(metric) + " pipes." + TERMINATED_TABLE;
}

std::string too_many_pipes(int limit) {
    return "The pipe group holds more than " + std::to_string(limit) +
           " pipes, more than the pipe table of a run holds." + TERMINATED_TABLE;
}

std::string node_row_missing(const std::string& node, const std::string& system) {
    return "Node '" + vb::Trim(node) + "' of system '" + system + "' cannot be found in the node table." + TERMINATED;
}

std::string reach_row_missing(const std::string& node, const std::string& system) {
    return "The reach from node '" + vb::Trim(node) + "' of system '" + system +
           "' cannot be found in the reach table." + TERMINATED;
}

std::string idf_row_missing(const std::string& zone, const std::string& freq) {
    return "ZONE '" + zone + "' FREQ '" + freq + "' cannot be found in the IDF Table.";
}

std::string missing_pipe_name(const std::string& node) {
    return "Inlet '" + vb::Trim(node) + "' is missing the pipe name." + TERMINATED;
}

std::string pipe_not_in_table(const std::string& pipe) {
    return "Pipe '" + vb::Trim(pipe) + "' cannot be found in the pipe table." + TERMINATED;
}

std::string invalid_structure_loss(const std::string& node8) {
    return "Pipe '" + node8 + "' has an invalid Structure Loss Coefficient value. (0 min, 3 max)" + TERMINATED;
}

std::string invalid_exit_loss() { return "Invalid Exit Loss Coefficient value. (0 min, 3 max)" + TERMINATED; }

std::string missing_exit_loss() {
    return "Missing Exit Loss Coefficient value in the system header. (0 min, 3 max)" + TERMINATED;
}

std::string zero_length(const std::string& node, bool exit_loss) {
    return "Pipe '" + vb::Trim(node) + "' has a length of 0: its " + (exit_loss ? "exit" : "structure") +
           " loss cannot be spread over it." + TERMINATED;
}

std::string zero_area(const std::string& pipe) {
    return "Pipe '" + vb::Trim(pipe) + "' has no flow area (AREA is 0)." + TERMINATED;
}

std::string inlet_capacity_warning(float local_q, float capacity, const std::string& node, bool metric) {
    if (metric) {
        const float cms = static_cast<float>(static_cast<double>(local_q) * CMS_PER_CFS);
        return "Warning: Flow of " + vb::Format(cms, "0.0000") + "(cms) exceeds maximum inlet capacity of " +
               vb::Format(capacity, "0.0000") + "  Node: " + vb::Trim(node);
    }
    return "Warning: Flow of " + vb::Format(local_q, "0.0000") + "(cfs) exceeds maximum inlet capacity of " +
           vb::Format(capacity, "0.0000") + "  Node: " + vb::Trim(node);
}

std::string clearance_warning(float clearance_ft, const std::string& node, bool metric) {
    if (metric) {
        const double metres = static_cast<double>(clearance_ft) * METRES_PER_FOOT;
        return right_justified(vb::Format(metres, "0.000"), 8) + " meters (" + vb::Format(clearance_ft, "0.000") +
               " feet) clearence. Node: " + vb::Trim(node);
    }
    return right_justified(vb::Format(clearance_ft, "0.000"), 8) + " feet clearence. Node: " + vb::Trim(node);
}

std::string no_pipe_meets_limit(const std::string& node, const std::string& pipe) {
    const std::string kept = vb::Trim(pipe);
    return "         No pipe of the group meets the limit at '" + vb::Trim(node) + "': " +
           (kept.empty() ? std::string("the reach keeps no pipe.") : "the reach keeps pipe '" + kept + "'.");
}

// These notices show the row they looked for as the search reads; they are texts, not queries.
std::string node_result_row_missing(const std::string& node) {
    return "Node: NAME = '" + node + "' missing";  // layout-check: allow message text, not a query
}
std::string reach_result_row_missing(const std::string& node) {
    return "Reach: NODE1 = '" + node + "' missing";  // layout-check: allow message text, not a query
}
std::string pipe_result_row_missing(const std::string& pipe) {
    return "Pipe: NAME = '" + pipe + "' missing";  // layout-check: allow message text, not a query
}

}  // namespace pz::pipe_sizing::msg
