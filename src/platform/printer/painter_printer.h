// The printer object drawing with QPainter on a paged device: the system printer (the print dialog
// opens when the job starts) or a PDF file.
#pragma once

#include "platform/printer/printer.h"

#include <functional>
#include <memory>
#include <string>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QFont;

namespace prn {

class PainterPrinter : public Printer {
public:
    // A PDF file: US Letter, a quarter inch margin all round (a printable area of 11520 x 15120
    // twips). The file is written when the job ends.
    static std::unique_ptr<PainterPrinter> pdf(const std::string& path);
    // The system printer. setup runs when the job starts (the print dialog by default) and may
    // refuse it, which cancels the job.
    static std::unique_ptr<PainterPrinter> system(std::function<bool(QPrinter&)> setup);

    ~PainterPrinter() override;

protected:
    double printable_width() override;
    double printable_height() override;
    double measure_width(const Font& font, const std::string& text) override;
    double measure_height(const Font& font, const std::string& text) override;
    double average_char_width(const Font& font) override;
    bool begin_job() override;
    void draw_text(const Font& font, double x, double y, const std::string& text) override;
    void draw_line(double x1, double y1, double x2, double y2) override;
    void begin_next_page() override;
    PrintResult finish_job() override;
    PrintResult refused_result() override;

private:
    PainterPrinter();
    double dpi() const;
    double to_device(double twips) const;
    double to_twips(double device) const;
    QFont qt_font(const Font& font) const;

    std::unique_ptr<QPagedPaintDevice> device_;
    QPrinter* system_printer_ = nullptr;   // device_ when it is the system printer
    std::function<bool(QPrinter&)> setup_;
    std::unique_ptr<QPainter> painter_;
    std::string pdf_path_;
    PrintResult refusal_{PrintResult::Status::Cancelled, "Printing was cancelled."};
};

// Shows Qt's print dialog for the printer; false when the user cancels.
bool show_print_dialog(QPrinter& printer);

// Empty when what the printer prints may be written; else the message that refuses it: a printer
// that prints to a file (the print dialog's print to file) naming the open project or the seed
// database (platform/vb/kept_files.h).
std::string kept_output_refusal(const QPrinter& printer);

std::unique_ptr<Printer> make_system_printer();
std::unique_ptr<Printer> make_pdf_printer(const std::string& path);

}  // namespace prn
