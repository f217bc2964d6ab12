// The printer object of the old runtime: text and lines placed in twips on pages.
//
// Coordinates are twips (1/1440 inch) from the top left of the printable area; ScaleWidth and
// ScaleHeight are that area's size. Printing a line of text draws it with its top at
// (CurrentX, CurrentY) and moves the position to the left edge of the next line, one line height
// (TextHeight) of the current font lower. Line leaves the position at its end point. NewPage and a
// new job start at (0, 0).
//
// The job starts with the first output and lasts until EndDoc, which reports how it went.
// Concrete printers: PainterPrinter (system printer or PDF file, painter_printer.h) and
// RecordingPrinter (tests, recording_printer.h).
#pragma once

#include <memory>
#include <string>

namespace prn {

struct PrintResult {
    enum class Status { Printed, NothingPrinted, Cancelled, Failed };
    Status status = Status::NothingPrinted;
    std::string message;
};

struct Font {
    std::string name = "ARIAL";
    double size = 9.0;    // points
    bool bold = false;
};

class Printer {
public:
    virtual ~Printer() = default;

    const Font& font() const { return font_; }
    void set_font_name(const std::string& name) { font_.name = name; }
    void set_font_size(double points) { font_.size = points; }
    void set_font_bold(bool bold) { font_.bold = bold; }
    const std::string& font_name() const { return font_.name; }
    double font_size() const { return font_.size; }
    bool font_bold() const { return font_.bold; }

    double current_x() const { return x_; }
    double current_y() const { return y_; }
    void set_current_x(double twips) { x_ = twips; }
    void set_current_y(double twips) { y_ = twips; }

    double scale_width() { return printable_width(); }
    double scale_height() { return printable_height(); }
    double text_width(const std::string& text) { return measure_width(font_, text); }
    double text_height(const std::string& text = "X") { return measure_height(font_, text); }
    // The position of print column n (1-based): n - 1 average character widths from the left edge.
    double column_x(int column) { return (column - 1) * average_char_width(font_); }

    // Prints text at the position and moves to the start of the next line.
    void print_line(const std::string& text = {});
    // Prints text at the position and stays on the line, after the text.
    void print_text(const std::string& text);
    // Prints text from print column n (Tab(n)) and moves to the next line.
    void print_at_column(int column, const std::string& text);
    // Line (x1, y1)-(x2, y2): a thin black line; the position ends at (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void new_page();
    PrintResult end_doc();

    // Pages begun in the current job (1 during the first page); 0 before the first output.
    int page() const { return page_; }

protected:
    virtual double printable_width() = 0;
    virtual double printable_height() = 0;
    virtual double measure_width(const Font& font, const std::string& text) = 0;
    virtual double measure_height(const Font& font, const std::string& text) = 0;
    virtual double average_char_width(const Font& font) = 0;
    // Called before the first output of a job; false when the job cannot start (cancelled).
    virtual bool begin_job() = 0;
    virtual void draw_text(const Font& font, double x, double y, const std::string& text) = 0;
    virtual void draw_line(double x1, double y1, double x2, double y2) = 0;
    virtual void begin_next_page() = 0;
    // Ends a job that has begun; the result says whether it reached the printer.
    virtual PrintResult finish_job() = 0;
    // Ends a job that never began (nothing printed).
    virtual void discard_job() {}
    // What EndDoc reports after begin_job said no.
    virtual PrintResult refused_result() { return {PrintResult::Status::Cancelled, "Printing was cancelled."}; }

private:
    bool ensure_job();

    Font font_;
    double x_ = 0;
    double y_ = 0;
    int page_ = 0;
    bool started_ = false;
    bool refused_ = false;   // begin_job said no: output is dropped until EndDoc
};

// The printer that printing code uses (the old global Printer): the system printer unless a test
// or a PDF export has installed another one.
Printer& printer();
// Installs a printer; nullptr puts the system printer back.
void set_printer(std::unique_ptr<Printer> p);

}  // namespace prn
