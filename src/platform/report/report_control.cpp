#include "platform/report/report_control.h"

#include "platform/forms/placement.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

ReportControl::ActionProperty& ReportControl::ActionProperty::operator=(int action) {
    if (action == 1) owner_.run();
    return *this;
}

ReportPreview* ReportControl::preview() const { return preview_.data(); }

std::shared_ptr<const ReportDocument> ReportControl::build() const {
    ReportTemplate layout = load_report_template(ReportFileName);
    ReportQuery query;
    query.database = DataFiles.at(0);
    for (std::size_t i = 0; i < SortFields.size(); ++i) {
        std::string s = SortFields.at(i);
        if (s.find_first_not_of(" \t") == std::string::npos) continue;   // an empty sort field sorts nothing
        query.sort_fields.push_back(parse_sort_field(s));
    }
    query.formula = parse_selection_formula(SelectionFormula);
    ReportContent content = build_report_content(layout, query);
    content.notes = HeadingNotes;
    return std::make_shared<const ReportDocument>(std::move(content));
}

void ReportControl::run() {
    if (running_) throw ReportError(err::PRINT_JOB_BUSY, "a report is running on this control");
    running_ = true;
    struct Reset {
        ReportControl& c;
        ~Reset() {
            c.SortFields.clear();
            c.SelectionFormula.clear();
            c.HeadingNotes.clear();
            c.running_ = false;
        }
    } reset{*this};

    if (Destination != ReportDestination::Window && Destination != ReportDestination::Printer &&
        Destination != ReportDestination::File)
        throw ReportError(err::NO_PRINT_DESTINATION, "unknown destination");
    if (Destination == ReportDestination::File && PrintFileName.empty())
        throw ReportError(err::NO_PRINT_DESTINATION, "no file name for the report");

    auto document = build();
    switch (Destination) {
    case ReportDestination::Window: {
        auto* window = new ReportPreview(document, WindowTitle, parent_.data());
        preview_ = window;
        // Its pages scroll: a preview taller than the main window's visible area is made to fit it.
        forms::centre_in_view(*window, 2.0, forms::Oversize::Shrink);
        window->show();
        break;
    }
    case ReportDestination::Printer: {
        if (QPrinterInfo::defaultPrinter().isNull()) throw ReportError(err::NO_DEFAULT_PRINTER, "no printer");
        QPrinter printer(QPrinter::HighResolution);
        document->print(printer);
        break;
    }
    case ReportDestination::File:
        document->write_pdf(PrintFileName);
        break;
    }
    last_document_ = document;
}

}  // namespace report
