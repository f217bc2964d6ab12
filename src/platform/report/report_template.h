// A report template: what a report prints, read from a template file in our own text format
// (described in README.md in this folder). Parsing needs no database; the field names are checked
// against the project when the report runs.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

enum class Align { Left, Right, Center };
enum class Orientation { Portrait, Landscape };
// The units a report prints in: the project's, or always English or always metric (a sheet that
// converts the stored values itself).
enum class ReportUnits { Project, English, Metric };

struct ColumnSpec {
    std::string field;
    std::vector<std::string> heading;        // heading lines, top first
    std::vector<std::string> heading_metric; // in a metric project, when given; else heading
    std::string units_english;               // unit label under the heading in an English project
    std::string units_metric;                // ... in a metric project
    double scale_english = 1.0;              // factor applied to the stored number before printing
    double scale_metric = 1.0;
    int width = 10;                          // in average digit widths of the report font
    std::string format;                      // number format pattern as vb::Format takes it; empty: as stored
    Align align = Align::Left;
    bool total = false;                      // summed in group footers and the report total
    bool yes_no = false;                     // a Yes/No value printed as "Yes" or "No"
    int line = 1;                            // line of the record the column prints on (1 to 3)
    std::vector<std::pair<std::string, std::string>> map;   // stored value ("null": Null) -> printed text
    std::string under;                       // starts no further left than this field's column of another line
    std::string blank_if;                    // a text field of the record: the cell prints blank
                                             // where that field holds a text (a ditch row's pipe sizes)
};

struct GroupSpec {
    std::string field;
    std::string heading;                     // printed before the value in the group's header
    std::string format;
    std::vector<std::pair<std::string, std::string>> map;
    bool numeric = false;                    // a text field holding numbers, ordered by its number
};

struct OrderKey {
    std::string field;
    bool descending = false;
    bool numeric = false;                    // a text field ordered by the number it holds
};

struct ReportTemplate {
    std::string title;
    std::string subtitle;
    std::string table;
    Orientation orientation = Orientation::Portrait;
    double font_points = 9.0;
    ReportUnits units = ReportUnits::Project;
    std::vector<OrderKey> order;             // after the groups and the caller's sort fields
    std::string count_singular;              // "pipe": group footers and the total count rows
    std::string count_plural;                // "pipes"
    std::string total_label = "Report total";
    std::vector<GroupSpec> groups;           // outermost first, at most 3
    std::vector<ColumnSpec> columns;

    int line_count() const;                  // lines per record: the highest column line
};

// Reads a template file. Raises ReportError 20507 (invalid file name) when the file is missing or
// not a regular file, 20530 (file I/O error) when it cannot be read, 20525 (unable to load report)
// when it is not in the report format.
ReportTemplate load_report_template(const std::string& path);

// Parses template text; raises ReportError 20525 naming the line that is wrong.
ReportTemplate parse_report_template(std::string_view text);

}  // namespace report
