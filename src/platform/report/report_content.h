// The content of one report run, before any page layout: the project's identification, the
// column headings with their unit labels, and the report's lines (group headers, records, group
// footers with counts and subtotals, the report total) as printed texts. Reads the project
// through platform/jet; no Qt.
#pragma once

#include "platform/report/report_template.h"
#include "platform/report/selection_formula.h"

#include <string>
#include <vector>

namespace report {

// The project's identification from its setup row (T0); blank where the project has none.
struct ProjectIdentification {
    std::string number;        // PRJ_NUMBER, "Financial Project ID"
    std::string description;   // PRJ_DESC
    std::string county;        // PRJ_COUNTY
    std::string state_road;    // PRJ_STATE_ROAD
    bool metric = false;       // ENGLISH_METRIC
};

enum class LineKind { GroupHeader, Record, GroupFooter, ReportTotal, NoRecords };

struct ReportLine {
    LineKind kind = LineKind::Record;
    int level = 0;                     // group level of headers and footers, 0 outermost
    std::string text;                  // header, footer and total label
    std::vector<std::string> cells;    // one per template column; footers and totals: sums or ""
};

struct ReportContent {
    ReportTemplate layout;
    ProjectIdentification project;
    std::string database;                          // the data file the rows came from
    bool metric = false;                           // the report's units (the template's, else the project's)
    std::vector<std::string> notes;                // lines under the title given by the caller (design storm)
    std::vector<std::vector<std::string>> headings; // per column: heading lines, then "(unit)"
    std::vector<ReportLine> lines;
    long record_count = 0;
};

struct ReportQuery {
    std::string database;                   // the project file (data file 0)
    std::vector<SortField> sort_fields;     // before the template's own order, after its groups
    SelectionFormula formula;
};

// Opens the project read-only and builds the content. Raises ReportError: 20533 when the data
// file is missing or not a project, 20537 when the template's table is not in it, 20509 when a
// column, group, order or sort field is not a field of the table (or a sort field names another
// table), 20515 when the formula names another table or an unknown field or compares a text
// field with a number or a number field with a text, 20534 when reading fails.
ReportContent build_report_content(const ReportTemplate& layout, const ReportQuery& query);

}  // namespace report
