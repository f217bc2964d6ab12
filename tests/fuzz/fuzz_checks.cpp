#include "fuzz_checks.h"

#include "database/engine/globals.h"
#include "database/engine/settings_file.h"
#include "import/engine/import_file_engine.h"
#include "platform/jet/jet.h"
#include "platform/report/report_error.h"
#include "platform/report/report_template.h"
#include "platform/report/selection_formula.h"
#include "platform/vb/codepage.h"
#include "platform/vb/errors.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace pz::fuzz {

namespace {

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of this process's own under the temporary folder, made once and removed at exit.
struct WorkFolder {
    std::string path;
    WorkFolder() {
        std::string base = std::filesystem::temp_directory_path().string() + "/pz-fuzz-XXXXXX";
        if (!mkdtemp(base.data())) throw std::runtime_error("cannot create a temporary folder");
        path = base;
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& work_folder() {
    static const WorkFolder folder;
    return folder.path;
}

// The table the formulas select from: every field type, Null, blanks, case and quotes in texts.
struct FormulaTable {
    std::string path;
    std::shared_ptr<jet::Database> db;
    std::string bytes;   // the file as made
};

FormulaTable& formula_table() {
    static FormulaTable table = [] {
        FormulaTable t;
        t.path = work_folder() + "/formula.mdb";
        std::filesystem::remove(t.path);
        {
            auto db = jet::Database::create(t.path);
            using jet::FieldType;
            db->create_table({"NODE",
                              {{"SYSTEM", FieldType::Text, 8}, {"NAME", FieldType::Text, 8}, {"NOTE", FieldType::Memo, 0},
                               {"BARRELS", FieldType::Integer, 0}, {"NUMBER", FieldType::Long, 0},
                               {"P_C1DA", FieldType::Single, 0}, {"LENGTH", FieldType::Double, 0},
                               {"FLAG", FieldType::YesNo, 0}, {"WHEN", FieldType::DateTime, 0}}});
            const jet::Value null;
            const std::vector<std::vector<jet::Value>> rows = {
                {"MAIN", "CI-1", "a note", 1, 7, 0.5, 120.0, true, 45000.5},
                {"main", "O'NEIL", "", 0, -3, -0.25, 0.0, false, 0.0},
                {" MAIN ", "x\"y", null, null, null, null, null, null, null},
                {"EAST", "", "'x'='x", 32767, 2147483647, 1e30, -1e300, true, 2958465.0},
                {null, "MH-1", "\xC3\xA9t\xC3\xA9", -32768, 0, 3.5, 1.5, false, -657434.0},
            };
            const char* fields[] = {"SYSTEM", "NAME", "NOTE", "BARRELS", "NUMBER", "P_C1DA", "LENGTH", "FLAG", "WHEN"};
            for (const auto& row : rows) {
                std::vector<std::pair<std::string, jet::Value>> values;
                for (std::size_t i = 0; i < row.size(); ++i) values.emplace_back(fields[i], row[i]);
                db->insert("NODE", values);
            }
        }
        t.bytes = file_bytes(t.path);
        t.db = jet::Database::open(t.path, true);
        return t;
    }();
    return table;
}

// The errors a formula's criteria may raise on a table: a field it lacks, a constant that does not
// fit the field.
bool criteria_error(int number) {
    return number == jet::err::FIELD_NOT_FOUND || number == jet::err::CRITERIA_TYPE_MISMATCH ||
           number == jet::err::DATA_TYPE_CONVERSION || number == jet::err::TYPE_MISMATCH ||
           number == jet::err::OVERFLOW_;
}

bool has_line_break(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::string check_report_template(std::string_view text) {
    try {
        const report::ReportTemplate t = report::parse_report_template(text);
        if (t.groups.size() > 3) return "more than three groups";
        (void)t.line_count();
    } catch (const report::ReportError& e) {
        if (e.number() != report::err::UNABLE_TO_LOAD_REPORT) return "error " + std::to_string(e.number());
    } catch (const std::exception& e) {
        return std::string("unexpected exception: ") + e.what();
    }
    return {};
}

std::string check_selection_formula(std::string_view text) {
    FormulaTable& table = formula_table();
    report::SelectionFormula formula;
    try {
        formula = report::parse_selection_formula(text);
    } catch (const report::ReportError& e) {
        if (e.number() != report::err::ERROR_IN_FORMULA) return "error " + std::to_string(e.number());
        return {};
    } catch (const std::exception& e) {
        return std::string("unexpected exception while parsing: ") + e.what();
    }
    try {
        // In SQL: the rows the criteria select, in row order.
        std::vector<jet::Bookmark> in_sql;
        {
            jet::Recordset rs(table.db, jet::Source::table("NODE").where(formula.criteria));
            for (; !rs.eof(); rs.move_next()) in_sql.push_back(rs.bookmark());
            if (static_cast<std::int64_t>(in_sql.size()) != table.db->count(jet::Source::table("NODE").where(formula.criteria)))
                return "the count differs from the rows";
        }
        // In memory: the rows a find visits.
        std::vector<jet::Bookmark> in_memory;
        {
            jet::Recordset rs(table.db, jet::Source::table("NODE"));
            for (bool found = rs.find_first(formula.criteria); found; found = rs.find_next(formula.criteria))
                in_memory.push_back(rs.bookmark());
        }
        if (in_sql != in_memory) return "SQL and the in-memory find select different rows";
    } catch (const jet::JetError& e) {
        if (!criteria_error(e.number())) return "database error " + std::to_string(e.number()) + ": " + e.what();
    } catch (const std::exception& e) {
        return std::string("unexpected exception while selecting: ") + e.what();
    }
    if (file_bytes(table.path) != table.bytes) return "the table's file changed";
    return {};
}

std::string check_settings_file(std::string_view bytes) {
    const std::string folder = work_folder() + "/settings";
    std::filesystem::create_directories(folder);
    setenv("PYMOZQ_SYSTEM_DIR", folder.c_str(), 1);
    const std::string path = folder + "/PymoZqV3.INI";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    try {
        reset_globals();
        const IniSettings first = READ_INI_FILE(0);
        const std::string palette = DIAGRAM_PALETTE_FILE, reports = REPORT_FILE_PATH;
        for (const auto& recent : first.recent)
            if (recent && has_line_break(*recent)) return "a recent file holds a line break";
        if (has_line_break(palette) || has_line_break(reports)) return "a folder holds a line break";
        if (!WRITE_INI_FILE("unused", 3)) return "the settings file could not be rewritten";
        reset_globals();
        const IniSettings second = READ_INI_FILE(0);
        for (std::size_t k = 0; k < 4; ++k)
            if (second.recent[k].value_or("") != first.recent[k].value_or("")) return "a recent file changed on rewrite";
        if (DIAGRAM_PALETTE_FILE != palette || REPORT_FILE_PATH != reports) return "a folder changed on rewrite";
    } catch (const std::exception& e) {
        return std::string("unexpected exception: ") + e.what();
    }
    return {};
}

std::string check_import_file(std::string_view bytes) {
    using namespace pz::exchange;
    auto clean = [](std::string_view t) {
        return vb::is_utf8(t) && t.find_first_of("\r\n\"'") == std::string_view::npos;
    };
    try {
        const auto file = std::make_shared<const LoadedFile>(split_file_lines(bytes));
        std::size_t line_ends = 0;
        for (char c : bytes) line_ends += c == '\n' || c == '\r';
        if (file->size() > line_ends + 1) return "more lines than line ends";
        for (std::size_t i = 0; i < file->size(); ++i) {
            if (file->raw(i).find_first_of("\r\n") != std::string_view::npos) return "a line holds a line end";
            if (!clean(file->text(i))) return "a preview line is not UTF-8 or holds a line end or a quote mark";
        }
        const std::string first = file->size() > 0 ? file->text(0) : std::string();
        for (const std::string& start : {std::string("0"), std::string("1"), std::string("2"), std::string("1e300"), first}) {
            const LineList lines = line_list(file, start);
            if (lines.size() > file->size() + 1) return "a line list longer than the file";
            const bool refused = start_row_refusal(start).has_value();
            if (refused && !lines.empty()) return "a refused start row gave lines";
            for (const int delimiter : {44, 9, 59, 32, 34, 0}) {
                const ImportGrid grid = split_lines(lines, delimiter);
                if (grid.column_count > MAX_IMPORT_COLUMNS) return "more than 32 columns";
                if (grid.column_count == 0) continue;
                if (static_cast<std::size_t>(grid.rows()) != lines.size()) return "a grid row per line";
                for (int r = 0; r < grid.rows(); ++r)
                    for (int k = 1; k <= grid.column_count; ++k) {
                        const std::string_view cell = grid.cell(r, k);
                        if (!clean(cell)) return "a cell is not UTF-8 or holds a line end or a quote mark";
                        has_control_character(cell);
                        try {
                            cell_number(cell);
                        } catch (const vb::VbError&) {
                            // a number beyond the double range: the run reports it
                        }
                    }
                build_row_listing(grid.rows(), first);
                excluded_row_refusal(first);
            }
        }
        RowRanges ranges;
        if (parse_row_listing(first, ranges) == ListingResult::Ok)
            for (std::size_t k = 1; k <= 10; ++k)
                if (ranges.RangeStart[k] < 0 || ranges.RangeEnd[k] < 0) return "a negative row in the listing";
    } catch (const std::exception& e) {
        return std::string("unexpected exception: ") + e.what();
    }
    return {};
}

}  // namespace pz::fuzz
