// The renumber table: its rows as the Renumber window lists them (every outfall and node of every
// system), and the table steps that need no window: the multi-key sort, the fill of new names and
// the duplicate check. Row i of the table is element i - 1 of a RenumberTable.
#pragma once

#include "database/engine/project_cursors.h"

#include <string>
#include <vector>

namespace pz::renumber {

// One row of the table: the nine columns, as the renumber arrays held them.
struct RenumberRow {
    long long RENUM_LINE = 0;      // "Line": the leading whole number of the cell (no 16-bit limit)
    std::string RENUM_SYSTEM;      // "System"
    std::string RENUM_TYPE;        // "Type": "SS Outfall", "SS Node", "Ditch Node", "Cross Drain", ...
    std::string RENUM_NODE;        // "Node": the current name
    std::string RENUM_BASELINE;    // "Baseline"
    std::string RENUM_STATION;     // "Station"
    std::string RENUM_OFFSET;      // "Offset", format "0.00"
    std::string RENUM_NEW_NODE;    // "New Node #"
    std::string RENUM_NEW_REACH;   // "New Reach #"
};
using RenumberTable = std::vector<RenumberRow>;

// The rows of the whole project, system by system in the order of cursors.Data16 (a storm sewer
// system's outfall first, then its nodes in the order of cursors.Data51), Line 10, 20, 30, ...
// Data51 and Data16 must hold the whole tables. An empty T16 raises 3021 (no current record).
RenumberTable list_renumber_table(ProjectCursors& cursors);

// A sort key: column 1 "Line" (numeric), 2 "System", 3 "Type", 4 "Node", 5 "Baseline",
// 6 "Station", 7 "Offset" (texts, ordinal and case-sensitive); any other column sorts nothing.
struct SortKey {
    long column = 0;
    bool ascending = true;
};
// Orders the rows by key 1, then key 2, then key 3; rows equal in every key keep their order.
void SORT_RENUM_ARRAY(RenumberTable& rows, SortKey key1, SortKey key2, SortKey key3);

// The Fill dialog's answers as it hands them over (texts as typed).
struct FillAnswers {
    std::string Label8;    // fill mode: "0" bottom of table, "1" bottom of consecutive blank cells, "2" plus next
    std::string Label9;    // cell count for "Plus Next"
    std::string Label10;   // starting number
    std::string Label11;   // node prefix
    std::string Label12;   // reach prefix
};
// Fills "New Node #" and "New Reach #" from current_row down (rows counted from 1) with the prefixes
// and a running number; only rows that exist are touched. Names are cut to 8 characters.
void fill_renumber_table(RenumberTable& rows, const FillAnswers& answers, double current_row);

// The duplicate check over the final node names (the new name where a row has one, else the current
// name), the new reach names, and new names longer than 8 characters. Names compare as the database
// compares them: letter case and surrounding blanks do not count.
struct DuplicateReport {
    bool passed = false;
    std::vector<std::string> lines;   // the Results list
};
DuplicateReport duplicate_check(const RenumberTable& rows);

}  // namespace pz::renumber
