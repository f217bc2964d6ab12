// A report laid out on pages, and the one routine that paints a page: the preview window, the
// printer and the PDF file all draw through paint_page. Coordinates are twips (1/1440 inch) on a
// US Letter page with half-inch margins; fonts are sized in twips too, so a page looks the same on
// every device.
//
// Page: a header (title, subtitle, the project's identification, the units), the column headings
// between two rules, the report's lines, and a footer (program and project file, the date and time
// of the run, "Page n of m"). A group header keeps at least one record with it; a page that starts
// inside a group repeats the group's header with "(continued)".
#pragma once

#include "platform/report/report_content.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QSizeF>

#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

class ReportDocument {
public:
    explicit ReportDocument(ReportContent content, QDateTime printed = QDateTime::currentDateTime());

    const ReportContent& content() const { return content_; }
    const std::string& title() const { return content_.layout.title; }
    int page_count() const { return static_cast<int>(pages_.size()); }
    QSizeF page_size() const { return page_size_; }   // twips, in the report's orientation
    Orientation orientation() const { return content_.layout.orientation; }
    double body_points() const { return body_points_; }   // the record font after fitting the columns

    // Paints page `page` (0-based) scaled into `target` (device coordinates of the painter).
    void paint_page(QPainter& painter, int page, const QRectF& target) const;

    // Writes every page to a PDF file, under a temporary name beside it that replaces the file only
    // when the whole document is written. OutputFileError (20530) when it may not or cannot be
    // written: the open project, the seed database, a missing folder, no permission.
    void write_pdf(const std::string& path) const;
    // Prints the printer's page range (all pages when none is set); ReportError 20526 when the
    // printer cannot be started, OutputFileError naming the file and the cause when it prints to a
    // file that cannot be written.
    void print(QPrinter& printer) const;

private:
    struct Column {
        double x = 0, width = 0;
        Align align = Align::Left;
        int line = 1;
    };
    struct Placed {
        int line = -1;          // index into content_.lines, or -1 for a repeated group header
        int level = 0;
        std::string text;       // repeated group header's text
        double y = 0;
    };
    struct Page {
        std::vector<Placed> items;
    };

    ReportContent content_;
    QDateTime printed_;
    QSizeF page_size_;
    double body_points_ = 9;
    QFont title_font_, subtitle_font_, info_font_, body_font_, bold_font_, footer_font_;
    double body_line_ = 0, heading_top_ = 0, body_top_ = 0, body_bottom_ = 0;
    std::vector<double> heading_line_tops_;   // per record line: top of its heading block
    std::vector<int> heading_lines_;          // per record line: heading lines it needs
    std::vector<Column> columns_;
    std::vector<Page> pages_;

    void lay_out_columns();
    void paginate();
    double height_of(const ReportLine& line) const;
    void paint_header(QPainter& p, int page) const;
    void paint_line(QPainter& p, const ReportLine& line, double y) const;
    void paint_cells(QPainter& p, const std::vector<std::string>& cells, double y, bool totals_only) const;
};

// The report fonts: a sans-serif face sized in twips (20 per point).
QFont report_font(double points, bool bold = false);

}  // namespace report
