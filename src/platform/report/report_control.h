// The report control the print commands drive, with the properties of the old control:
//
//   report::ReportControl CrystalReport1;
//   CrystalReport1.ReportFileName = GET_REPORT_FILE_NAME("PIPES.RPT");
//   CrystalReport1.DataFiles[0] = CURRENT_DATABASE;
//   CrystalReport1.SortFields[0] = "+{T7.GROUPP}";
//   CrystalReport1.SelectionFormula = "{T7.ENG_MET} = 0";
//   try { CrystalReport1.Action = 1; }
//   catch (const report::ReportError& e) { CRYSTAL_ERROR_TEXT(e.number(), "Pipe Details"); }
//
// A run reads the template, parses the sort fields and the selection formula, reads the rows of
// data file 0 and shows them in a preview window (or prints them, or writes a PDF file). It raises
// ReportError with the engine's number when anything fails; nothing is shown then. The sort
// fields and the selection formula are cleared after every run, failed or not, so that a report
// never inherits them from an earlier one. Data files after the first are not read: every
// template reads one table of the project.
#pragma once

#include "platform/report/report_document.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace report {

class ReportPreview;

// An indexed text property: element i exists once it is set; reading an unset one gives "".
class IndexedText {
public:
    std::string& operator[](std::size_t i) {
        if (i >= items_.size()) items_.resize(i + 1);
        return items_[i];
    }
    std::string at(std::size_t i) const { return i < items_.size() ? items_[i] : std::string(); }
    std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }

private:
    std::vector<std::string> items_;
};

enum class ReportDestination { Window = 0, Printer = 1, File = 2 };

class ReportControl {
public:
    ReportControl() = default;
    ReportControl(const ReportControl&) = delete;
    ReportControl& operator=(const ReportControl&) = delete;

    std::string ReportFileName;          // full path of the template
    IndexedText DataFiles;               // element 0: the project database
    IndexedText SortFields;              // "+{TABLE.FIELD}" or "-{TABLE.FIELD}", applied in order
    std::string SelectionFormula;        // {TABLE.FIELD} = 'text' ... ; empty: every record
    std::string WindowTitle;             // caption of the preview window; empty: the report's title
    std::vector<std::string> HeadingNotes;  // lines printed under the title (the design storm); cleared by a run
    ReportDestination Destination = ReportDestination::Window;
    std::string PrintFileName;           // the PDF file when Destination is File

    // Setting Action to 1 runs the report; other values do nothing.
    class ActionProperty {
    public:
        explicit ActionProperty(ReportControl& owner) : owner_(owner) {}
        ActionProperty& operator=(int action);

    private:
        ReportControl& owner_;
    };
    ActionProperty Action{*this};

    void run();

    // The window that owns the preview windows (the main window); none: top-level.
    void set_parent_window(QWidget* parent) { parent_ = parent; }
    // The preview window of the last run while it is open; null otherwise.
    ReportPreview* preview() const;
    // The document of the last successful run.
    std::shared_ptr<const ReportDocument> last_document() const { return last_document_; }

private:
    QPointer<QWidget> parent_;
    QPointer<ReportPreview> preview_;
    std::shared_ptr<const ReportDocument> last_document_;
    bool running_ = false;

    std::shared_ptr<const ReportDocument> build() const;
};

}  // namespace report
