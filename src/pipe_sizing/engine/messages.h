// The stops, warnings and listing notes of the pipe sizing run, together. Each names the pipe,
// group, node or reach it is about. A line break in a message is one carriage return (character 13).
// Stops show the critical icon under "INVALID DATA" after a beep; the tailwater warning the
// exclamation icon under "WARNING"; the missing-row notices of the results no icon and no title.
#pragma once

#include "hydraulics/engine/run_reporter.h"

#include <string>

namespace pz::pipe_sizing::msg {

inline constexpr char CR = '\r';

// A stop: beep, critical icon, title "INVALID DATA".
RunMessage stop(const std::string& text);

// Pipe table (the texts end with "Process terminated", without a point).
std::string invalid_height_or_width(const std::string& pipe);
std::string invalid_n(const std::string& pipe, float n);
std::string no_group_chosen();
std::string group_not_a_number(const std::string& group_text);
std::string group_without_pipes(const std::string& group_text, bool metric);
std::string no_pipes(bool metric);
std::string too_many_pipes(int limit);

// Network and node data (the texts end with "Process terminated.").
std::string node_row_missing(const std::string& node, const std::string& system);
std::string reach_row_missing(const std::string& node, const std::string& system);

// Rainfall: the IDF row of the zone and frequency is missing (z and f as Str gives them).
std::string idf_row_missing(const std::string& zone, const std::string& freq);

// Validation of the reaches' pipes.
std::string missing_pipe_name(const std::string& node);
std::string pipe_not_in_table(const std::string& pipe);

// Full-flow hydraulics and selection.
std::string invalid_structure_loss(const std::string& node8);   // the name as held, 8 characters
std::string invalid_exit_loss();
std::string missing_exit_loss();
std::string zero_length(const std::string& node, bool exit_loss);
std::string zero_area(const std::string& pipe);

// Warning lines of the hydraulics window's message list.
std::string inlet_capacity_warning(float local_q, float capacity, const std::string& node, bool metric);
std::string clearance_warning(float clearance_ft, const std::string& node, bool metric);

// Listing note after a reach for which no pipe of the group meets the limit.
std::string no_pipe_meets_limit(const std::string& node, const std::string& pipe);

// Results writing: "Node: NAME = 'A1' missing", "Reach: NODE1 = 'A1' missing", "Pipe: NAME = 'P18' missing".
std::string node_result_row_missing(const std::string& node);
std::string reach_result_row_missing(const std::string& node);
std::string pipe_result_row_missing(const std::string& pipe);

}  // namespace pz::pipe_sizing::msg
