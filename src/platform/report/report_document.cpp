#include "platform/report/report_document.h"

#include "platform/report/report_error.h"
#include "platform/vb/kept_files.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double TWIPS_PER_POINT = 20.0;
constexpr double LETTER_WIDTH = 12240.0;    // 8.5 in
constexpr double LETTER_HEIGHT = 15840.0;   // 11 in
constexpr double MARGIN = 720.0;            // 0.5 in
constexpr double RULE = 10.0;               // rule thickness, 0.5 pt
constexpr double SMALLEST_POINTS = 5.0;
const char* const PROGRAM_NAME = "Pymo Zq v3";

QString q(const std::string& s) { return QString::fromStdString(s); }

Qt::Alignment qt_align(Align a) {
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

QFont report_font(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * TWIPS_PER_POINT))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

ReportDocument::ReportDocument(ReportContent content, QDateTime printed)
    : content_(std::move(content)), printed_(std::move(printed)) {
    page_size_ = content_.layout.orientation == Orientation::Landscape ? QSizeF(LETTER_HEIGHT, LETTER_WIDTH)
                                                                        : QSizeF(LETTER_WIDTH, LETTER_HEIGHT);
    title_font_ = report_font(14, true);
    subtitle_font_ = report_font(10);
    info_font_ = report_font(9);
    footer_font_ = report_font(8);
    lay_out_columns();
    paginate();
}

namespace {

bool same_field(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

void ReportDocument::lay_out_columns() {
    const ReportTemplate& t = content_.layout;
    const double printable = page_size_.width() - 2 * MARGIN;
    body_points_ = t.font_points;
    for (;;) {
        body_font_ = report_font(body_points_);
        const QFontMetricsF heading_metrics(report_font(body_points_, true));
        const double cw = QFontMetricsF(body_font_).horizontalAdvance(QLatin1Char('0'));
        const double gap = cw * 1.5;
        columns_.clear();
        std::vector<double> x(static_cast<std::size_t>(t.line_count()) + 1, MARGIN);
        double widest = 0;
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const ColumnSpec& c = t.columns[i];
            // A column is as wide as its template says, and at least as wide as its heading.
            double width = c.width * cw;
            for (const std::string& h : content_.headings[i])
                width = std::max(width, heading_metrics.horizontalAdvance(q(h)));
            double& at = x[static_cast<std::size_t>(c.line)];
            // A column placed under an earlier one of another line starts no further left than it.
            if (!c.under.empty())
                for (std::size_t k = 0; k < i; ++k)
                    if (t.columns[k].line != c.line && same_field(t.columns[k].field, c.under)) at = std::max(at, columns_[k].x);
            Column col{at, width, c.align, c.line};
            columns_.push_back(col);
            widest = std::max(widest, at + col.width - MARGIN);
            at += col.width + gap;
        }
        if (widest <= printable || body_points_ <= SMALLEST_POINTS) break;
        // Too wide for the page: a smaller font, in half points, until the columns fit.
        double smaller = std::floor(body_points_ * printable / widest * 2.0) / 2.0;
        body_points_ = std::max(SMALLEST_POINTS, std::min(smaller, body_points_ - 0.5));
    }
    bold_font_ = report_font(body_points_, true);
    body_line_ = QFontMetricsF(body_font_).lineSpacing();

    // Header block.
    double y = MARGIN + QFontMetricsF(title_font_).lineSpacing();
    if (!t.subtitle.empty()) y += QFontMetricsF(subtitle_font_).lineSpacing();
    const double info_line = QFontMetricsF(info_font_).lineSpacing();
    y += info_line * static_cast<double>(content_.notes.size());
    y += info_line * 0.4 + 3 * info_line + info_line * 0.3;
    heading_top_ = y;   // the first rule
    y += RULE * 4;
    heading_line_tops_.assign(static_cast<std::size_t>(t.line_count()) + 1, y);
    heading_lines_.assign(static_cast<std::size_t>(t.line_count()) + 1, 0);
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        int& n = heading_lines_[static_cast<std::size_t>(t.columns[i].line)];
        n = std::max(n, static_cast<int>(content_.headings[i].size()));
    }
    for (int l = 1; l <= t.line_count(); ++l) {
        heading_line_tops_[static_cast<std::size_t>(l)] = y;
        y += heading_lines_[static_cast<std::size_t>(l)] * body_line_;
    }
    body_top_ = y + RULE * 4 + body_line_ * 0.3;

    const double footer_line = QFontMetricsF(footer_font_).lineSpacing();
    body_bottom_ = page_size_.height() - MARGIN - footer_line - RULE * 6 - body_line_ * 0.3;
}

double ReportDocument::height_of(const ReportLine& line) const {
    switch (line.kind) {
    case LineKind::Record: return content_.layout.line_count() * body_line_;
    case LineKind::GroupHeader: return body_line_ * 1.6;
    case LineKind::GroupFooter: return body_line_ * 1.5;
    case LineKind::ReportTotal: return body_line_ * 2.0;
    case LineKind::NoRecords: return body_line_ * 2.0;
    }
    return body_line_;
}

void ReportDocument::paginate() {
    pages_.assign(1, Page{});
    const std::size_t ngroup = content_.layout.groups.size();
    std::vector<std::string> open(ngroup);
    const double record_height = content_.layout.line_count() * body_line_;
    double y = body_top_;
    const auto& lines = content_.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReportLine& line = lines[i];
        const double h = height_of(line);
        const double need = h + (line.kind == LineKind::GroupHeader ? record_height : 0.0);
        if (y + need > body_bottom_ && !pages_.back().items.empty()) {
            pages_.push_back(Page{});
            y = body_top_;
            const std::size_t limit = line.kind == LineKind::GroupHeader ? static_cast<std::size_t>(line.level) : ngroup;
            for (std::size_t l = 0; l < std::min(limit, ngroup); ++l) {
                if (open[l].empty()) continue;
                pages_.back().items.push_back({-1, static_cast<int>(l), open[l] + " (continued)", y});
                y += body_line_ * 1.6;
            }
        }
        pages_.back().items.push_back({static_cast<int>(i), line.level, "", y});
        y += h;
        if (line.kind == LineKind::GroupHeader || line.kind == LineKind::GroupFooter) {
            for (std::size_t l = static_cast<std::size_t>(line.level); l < ngroup; ++l) open[l].clear();
            if (line.kind == LineKind::GroupHeader) open[static_cast<std::size_t>(line.level)] = line.text;
        }
    }
}

void ReportDocument::paint_page(QPainter& p, int page, const QRectF& target) const {
    if (page < 0 || page >= page_count()) return;
    p.save();
    p.translate(target.topLeft());
    p.scale(target.width() / page_size_.width(), target.height() / page_size_.height());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(QPointF(0, 0), page_size_), Qt::white);
    p.setPen(QPen(Qt::black, RULE));
    paint_header(p, page);
    for (const Placed& item : pages_[static_cast<std::size_t>(page)].items) {
        if (item.line < 0) {
            ReportLine repeated{LineKind::GroupHeader, item.level, item.text, {}};
            paint_line(p, repeated, item.y);
        } else {
            paint_line(p, content_.lines[static_cast<std::size_t>(item.line)], item.y);
        }
    }
    p.restore();
}

void ReportDocument::paint_header(QPainter& p, int page) const {
    const ReportTemplate& t = content_.layout;
    const double left = MARGIN, right = page_size_.width() - MARGIN, width = right - left;
    double y = MARGIN;

    p.setFont(title_font_);
    double lh = QFontMetricsF(title_font_).lineSpacing();
    p.drawText(QRectF(left, y, width, lh), Qt::AlignHCenter | Qt::AlignVCenter, q(t.title));
    y += lh;
    if (!t.subtitle.empty()) {
        p.setFont(subtitle_font_);
        lh = QFontMetricsF(subtitle_font_).lineSpacing();
        p.drawText(QRectF(left, y, width, lh), Qt::AlignHCenter | Qt::AlignVCenter, q(t.subtitle));
        y += lh;
    }

    p.setFont(info_font_);
    lh = QFontMetricsF(info_font_).lineSpacing();
    for (const std::string& note : content_.notes) {
        p.drawText(QRectF(left, y, width, lh), Qt::AlignHCenter | Qt::AlignVCenter,
                   QFontMetricsF(info_font_).elidedText(q(note), Qt::ElideRight, width));
        y += lh;
    }
    y += lh * 0.4;
    const ProjectIdentification& id = content_.project;
    const QString file = QFileInfo(q(content_.database)).fileName();
    const QString left_lines[3] = {QStringLiteral("Financial Project ID: ") + q(id.number),
                                   QStringLiteral("Description: ") + q(id.description),
                                   QStringLiteral("Project file: ") + file};
    const QString right_lines[3] = {QStringLiteral("County: ") + q(id.county),
                                    QStringLiteral("State Road: ") + q(id.state_road),
                                    QStringLiteral("Units: ") + (content_.metric ? QStringLiteral("Metric") : QStringLiteral("English"))};
    for (int i = 0; i < 3; ++i) {
        p.drawText(QRectF(left, y, width * 0.62, lh), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(info_font_).elidedText(left_lines[i], Qt::ElideRight, width * 0.62));
        p.drawText(QRectF(left + width * 0.62, y, width * 0.38, lh), Qt::AlignRight | Qt::AlignVCenter,
                   QFontMetricsF(info_font_).elidedText(right_lines[i], Qt::ElideRight, width * 0.38));
        y += lh;
    }

    // Column headings between two rules.
    p.drawLine(QPointF(left, heading_top_), QPointF(right, heading_top_));
    p.drawLine(QPointF(left, heading_top_ + RULE * 2.5), QPointF(right, heading_top_ + RULE * 2.5));
    p.setFont(bold_font_);
    const QFontMetricsF bold(bold_font_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        const auto& lines = content_.headings[i];
        const std::size_t block = static_cast<std::size_t>(c.line);
        double hy = heading_line_tops_[block] +
                    (heading_lines_[block] - static_cast<int>(lines.size())) * body_line_;
        for (const std::string& text : lines) {
            p.drawText(QRectF(c.x, hy, c.width, body_line_), qt_align(c.align) | Qt::AlignBottom,
                       bold.elidedText(q(text), Qt::ElideRight, c.width));
            hy += body_line_;
        }
    }
    const double under = body_top_ - body_line_ * 0.3 - RULE * 2;
    p.drawLine(QPointF(left, under), QPointF(right, under));

    // Footer.
    p.setFont(footer_font_);
    lh = QFontMetricsF(footer_font_).lineSpacing();
    const double fy = page_size_.height() - MARGIN - lh;
    p.drawLine(QPointF(left, fy - RULE * 3), QPointF(right, fy - RULE * 3));
    p.drawText(QRectF(left, fy, width / 3, lh), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(footer_font_).elidedText(QString::fromLatin1(PROGRAM_NAME) + QStringLiteral(" - ") + file,
                                                      Qt::ElideRight, width / 3));
    p.drawText(QRectF(left + width / 3, fy, width / 3, lh), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Printed ") + printed_.toString(QStringLiteral("MM-dd-yyyy  hh:mm")));
    p.drawText(QRectF(left + 2 * width / 3, fy, width / 3, lh), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Page %1 of %2").arg(page + 1).arg(page_count()));
}

void ReportDocument::paint_cells(QPainter& p, const std::vector<std::string>& cells, double y, bool totals_only) const {
    const QFontMetricsF m(p.font());
    for (std::size_t i = 0; i < columns_.size() && i < cells.size(); ++i) {
        const Column& c = columns_[i];
        if (cells[i].empty()) continue;
        if (totals_only && !content_.layout.columns[i].total) continue;
        const QRectF cell(c.x, y + (c.line - 1) * body_line_, c.width, body_line_);
        // Numbers are never cut: a right-aligned value wider than its column runs into the gap.
        const QString text = c.align == Align::Right ? q(cells[i]) : m.elidedText(q(cells[i]), Qt::ElideRight, c.width);
        p.drawText(cell, qt_align(c.align) | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
}

void ReportDocument::paint_line(QPainter& p, const ReportLine& line, double y) const {
    const double left = MARGIN, right = page_size_.width() - MARGIN;
    const double indent = QFontMetricsF(body_font_).horizontalAdvance(QLatin1Char('0')) * 2;
    const double h = height_of(line);
    switch (line.kind) {
    case LineKind::Record:
        p.setFont(body_font_);
        paint_cells(p, line.cells, y, false);
        if (content_.layout.line_count() > 1) {
            p.save();
            p.setPen(QPen(Qt::lightGray, RULE / 2));
            p.drawLine(QPointF(left, y + h - RULE), QPointF(right, y + h - RULE));
            p.restore();
        }
        break;
    case LineKind::GroupHeader:
        p.setFont(bold_font_);
        p.drawText(QRectF(left + line.level * indent, y + h - body_line_ * 1.1, right - left, body_line_),
                   Qt::AlignLeft | Qt::AlignVCenter, q(line.text));
        break;
    case LineKind::GroupFooter:
    case LineKind::ReportTotal: {
        const double top = y + body_line_ * (line.kind == LineKind::ReportTotal ? 0.5 : 0.25);
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (!content_.layout.columns[i].total) continue;
            const Column& c = columns_[i];
            const double ry = top - RULE * 2 + (c.line - 1) * body_line_;
            p.drawLine(QPointF(c.x, ry), QPointF(c.x + c.width, ry));
            if (line.kind == LineKind::ReportTotal)
                p.drawLine(QPointF(c.x, ry - RULE * 2.5), QPointF(c.x + c.width, ry - RULE * 2.5));
        }
        p.setFont(bold_font_);
        // The label runs up to the first column with a total on the first line.
        double label_end = right;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (content_.layout.columns[i].total && columns_[i].line == 1) {
                label_end = columns_[i].x - indent / 2;
                break;
            }
        const double lx = left + line.level * indent;
        p.drawText(QRectF(lx, top, std::max(0.0, label_end - lx), body_line_), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(bold_font_).elidedText(q(line.text), Qt::ElideRight, std::max(0.0, label_end - lx)));
        paint_cells(p, line.cells, top, true);
        break;
    }
    case LineKind::NoRecords: {
        QFont f = body_font_;
        f.setItalic(true);
        p.setFont(f);
        p.drawText(QRectF(left, y + body_line_ * 0.5, right - left, body_line_), Qt::AlignHCenter | Qt::AlignVCenter,
                   q(line.text));
        break;
    }
    }
}

void ReportDocument::write_pdf(const std::string& path) const {
    if (const std::string kept = vb::kept_file_refusal(path); !kept.empty()) throw OutputFileError(kept);
    const auto failed = [&path](const QString& cause) {
        return OutputFileError("The report could not be saved as '" + path + "': " + cause.toStdString() + ".");
    };
    QSaveFile file(q(path));
    if (!file.open(QIODevice::WriteOnly)) throw failed(file.errorString());
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageOrientation(orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    writer.setTitle(q(title()));
    writer.setCreator(QString::fromLatin1(PROGRAM_NAME));
    QPainter p;
    if (!p.begin(&writer)) throw failed(QStringLiteral("the PDF could not be started"));
    const QRectF target(0, 0, writer.width(), writer.height());
    for (int i = 0; i < page_count(); ++i) {
        if (i > 0) writer.newPage();
        paint_page(p, i, target);
    }
    if (!p.end()) throw failed(QStringLiteral("the PDF could not be finished"));
    if (!file.commit()) throw failed(file.errorString());
}

void ReportDocument::print(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageOrientation(orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (printer.docName().isEmpty()) printer.setDocName(q(title()));
    int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    int to = printer.toPage() > 0 ? std::min(printer.toPage(), page_count()) - 1 : page_count() - 1;
    QPainter p;
    if (!p.begin(&printer)) {
        // Printed to a file: the file and why it cannot be written, found by opening it as the PDF
        // would (the trial leaves nothing behind).
        const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
        if (!file.isEmpty()) {
            QSaveFile trial(file);
            const QString cause = trial.open(QIODevice::WriteOnly) ? QStringLiteral("the PDF could not be started")
                                                                   : trial.errorString();
            trial.cancelWriting();
            throw OutputFileError("The report could not be printed to '" + file.toStdString() + "': " +
                                  cause.toStdString() + ".");
        }
        throw ReportError(err::NO_DEFAULT_PRINTER, "the printer cannot be started");
    }
    const QRectF target(QPointF(0, 0), printer.pageLayout().fullRectPixels(printer.resolution()).size());
    for (int i = from; i <= to; ++i) {
        if (i > from) printer.newPage();
        paint_page(p, i, target);
    }
    p.end();
}

}  // namespace report
