#include "platform/printer/painter_printer.h"

#include "platform/vb/kept_files.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace prn {

namespace {
constexpr double TWIPS_PER_INCH = 1440.0;
constexpr int PDF_RESOLUTION = 1200;   // device units per inch of a PDF page
}  // namespace

PainterPrinter::PainterPrinter() = default;

PainterPrinter::~PainterPrinter() {
    if (painter_ && painter_->isActive()) painter_->end();
}

std::unique_ptr<PainterPrinter> PainterPrinter::pdf(const std::string& path) {
    std::unique_ptr<PainterPrinter> p(new PainterPrinter());
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    writer->setResolution(PDF_RESOLUTION);
    writer->setPageSize(QPageSize(QPageSize::Letter));
    writer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    writer->setCreator(QStringLiteral("Pymo Zq v3"));
    p->device_ = std::move(writer);
    p->pdf_path_ = path;
    return p;
}

std::unique_ptr<PainterPrinter> PainterPrinter::system(std::function<bool(QPrinter&)> setup) {
    std::unique_ptr<PainterPrinter> p(new PainterPrinter());
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->system_printer_ = printer.get();
    p->device_ = std::move(printer);
    p->setup_ = std::move(setup);
    return p;
}

double PainterPrinter::dpi() const { return device_->logicalDpiX(); }
double PainterPrinter::to_device(double twips) const { return twips * dpi() / TWIPS_PER_INCH; }
double PainterPrinter::to_twips(double device) const { return device * TWIPS_PER_INCH / dpi(); }

QFont PainterPrinter::qt_font(const Font& font) const {
    QFont f(QString::fromStdString(font.name));
    // Courier stands for a fixed pitch wherever that family is missing.
    if (f.family().startsWith(QStringLiteral("COURIER"), Qt::CaseInsensitive)) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    }
    f.setPointSizeF(font.size > 0 ? font.size : 1.0);
    f.setBold(font.bold);
    return f;
}

double PainterPrinter::printable_width() { return to_twips(device_->width()); }
double PainterPrinter::printable_height() { return to_twips(device_->height()); }

double PainterPrinter::measure_width(const Font& font, const std::string& text) {
    QFontMetricsF fm(qt_font(font), device_.get());
    return to_twips(fm.horizontalAdvance(QString::fromStdString(text)));
}

double PainterPrinter::measure_height(const Font& font, const std::string&) {
    QFontMetricsF fm(qt_font(font), device_.get());
    return to_twips(fm.lineSpacing());
}

double PainterPrinter::average_char_width(const Font& font) {
    QFontMetricsF fm(qt_font(font), device_.get());
    return to_twips(fm.averageCharWidth());
}

bool PainterPrinter::begin_job() {
    if (system_printer_ != nullptr && setup_ && !setup_(*system_printer_)) {
        refusal_ = {PrintResult::Status::Cancelled, "Printing was cancelled."};
        return false;
    }
    // Nothing is printed over the open project or the seed.
    const std::string kept = system_printer_ != nullptr ? kept_output_refusal(*system_printer_)
                                                        : vb::kept_file_refusal(pdf_path_);
    if (!kept.empty()) {
        refusal_ = {PrintResult::Status::Failed, kept};
        return false;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
        painter_.reset();
        std::string where = pdf_path_.empty() ? std::string("the printer") : "'" + pdf_path_ + "'";
        refusal_ = {PrintResult::Status::Failed, "The print job could not be started on " + where + "."};
        return false;
    }
    return true;
}

void PainterPrinter::draw_text(const Font& font, double x, double y, const std::string& text) {
    QFont f = qt_font(font);
    QFontMetricsF fm(f, device_.get());
    painter_->setFont(f);
    painter_->setPen(Qt::black);
    painter_->drawText(QPointF(to_device(x), to_device(y) + fm.ascent()), QString::fromStdString(text));
}

void PainterPrinter::draw_line(double x1, double y1, double x2, double y2) {
    QPen pen(Qt::black);
    pen.setWidthF(dpi() / 300.0);
    painter_->setPen(pen);
    painter_->drawLine(QPointF(to_device(x1), to_device(y1)), QPointF(to_device(x2), to_device(y2)));
}

void PainterPrinter::begin_next_page() { device_->newPage(); }

PrintResult PainterPrinter::finish_job() {
    bool ok = painter_ && painter_->end();
    painter_.reset();
    if (!ok) return {PrintResult::Status::Failed, "The print job could not be finished."};
    if (!pdf_path_.empty()) {
        QFileInfo info(QString::fromStdString(pdf_path_));
        if (!info.exists() || info.size() == 0)
            return {PrintResult::Status::Failed, "The file '" + pdf_path_ + "' could not be written."};
        return {PrintResult::Status::Printed, "Written to '" + pdf_path_ + "'."};
    }
    return {PrintResult::Status::Printed, "Sent to the printer."};
}

PrintResult PainterPrinter::refused_result() { return refusal_; }

bool show_print_dialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

std::string kept_output_refusal(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat) return {};
    return vb::kept_file_refusal(printer.outputFileName().toStdString());
}

std::unique_ptr<Printer> make_system_printer() { return PainterPrinter::system(show_print_dialog); }
std::unique_ptr<Printer> make_pdf_printer(const std::string& path) { return PainterPrinter::pdf(path); }

}  // namespace prn
