#include "platform/printer/printer.h"

#include "platform/printer/painter_printer.h"

#include <memory>

namespace prn {

bool Printer::ensure_job() {
    if (refused_) return false;
    if (!started_) {
        if (!begin_job()) {
            refused_ = true;
            return false;
        }
        started_ = true;
        page_ = 1;
    }
    return true;
}

void Printer::print_text(const std::string& text) {
    if (!ensure_job()) return;
    if (!text.empty()) draw_text(font_, x_, y_, text);
    x_ += measure_width(font_, text);
}

void Printer::print_line(const std::string& text) {
    if (!ensure_job()) return;
    if (!text.empty()) draw_text(font_, x_, y_, text);
    x_ = 0;
    y_ += measure_height(font_, text.empty() ? std::string("X") : text);
}

void Printer::print_at_column(int column, const std::string& text) {
    x_ = column_x(column);
    print_line(text);
}

void Printer::line(double x1, double y1, double x2, double y2) {
    if (!ensure_job()) return;
    draw_line(x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void Printer::new_page() {
    if (!ensure_job()) return;
    begin_next_page();
    ++page_;
    x_ = 0;
    y_ = 0;
}

PrintResult Printer::end_doc() {
    PrintResult result;
    if (refused_) {
        result = refused_result();
    } else if (started_) {
        result = finish_job();
    } else {
        discard_job();
        result = {PrintResult::Status::NothingPrinted, "Nothing was printed."};
    }
    started_ = false;
    refused_ = false;
    page_ = 0;
    x_ = 0;
    y_ = 0;
    return result;
}

namespace {
std::unique_ptr<Printer>& slot() {
    static std::unique_ptr<Printer> p;
    return p;
}
}  // namespace

Printer& printer() {
    auto& p = slot();
    if (!p) p = make_system_printer();
    return *p;
}

void set_printer(std::unique_ptr<Printer> p) { slot() = std::move(p); }

}  // namespace prn
