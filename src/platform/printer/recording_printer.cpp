#include "platform/printer/recording_printer.h"

namespace prn {

double RecordingPrinter::measure_width(const Font& font, const std::string& text) {
    return static_cast<double>(text.size()) * font.size * 10.0;
}

double RecordingPrinter::measure_height(const Font& font, const std::string&) { return font.size * 24.0; }

double RecordingPrinter::average_char_width(const Font& font) { return font.size * 10.0; }

void RecordingPrinter::draw_text(const Font& font, double x, double y, const std::string& text) {
    Op op;
    op.kind = Op::Kind::Text;
    op.page = page();
    op.x = x;
    op.y = y;
    op.text = text;
    op.font = font;
    ops_.push_back(op);
}

void RecordingPrinter::draw_line(double x1, double y1, double x2, double y2) {
    Op op;
    op.kind = Op::Kind::Line;
    op.page = page();
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.font = font();
    ops_.push_back(op);
}

void RecordingPrinter::begin_next_page() {
    Op op;
    op.kind = Op::Kind::NewPage;
    op.page = page();
    ops_.push_back(op);
}

PrintResult RecordingPrinter::finish_job() {
    Op op;
    op.kind = Op::Kind::EndDoc;
    op.page = page();
    ops_.push_back(op);
    ++jobs_ended_;
    return {PrintResult::Status::Printed, "Recorded."};
}

std::vector<RecordingPrinter::Op> RecordingPrinter::texts() const {
    std::vector<Op> out;
    for (auto& op : ops_)
        if (op.kind == Op::Kind::Text) out.push_back(op);
    return out;
}

std::vector<RecordingPrinter::Op> RecordingPrinter::lines() const {
    std::vector<Op> out;
    for (auto& op : ops_)
        if (op.kind == Op::Kind::Line) out.push_back(op);
    return out;
}

}  // namespace prn
