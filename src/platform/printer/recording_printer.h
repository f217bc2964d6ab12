// A printer for tests: it records every text and line with its place, font and page, and measures
// text with fixed metrics that a test can work out by hand:
//   width of a text = number of characters x size (points) x 10 twips  (half an em per character)
//   line height     = size (points) x 24 twips                          (1.2 em)
// so at 9 points a character is 90 twips wide and a line 216 twips high.
// The printable area is 11520 x 15120 twips unless given (US Letter less quarter-inch margins).
#pragma once

#include "platform/printer/printer.h"

#include <string>
#include <vector>

namespace prn {

class RecordingPrinter : public Printer {
public:
    struct Op {
        enum class Kind { Text, Line, NewPage, EndDoc } kind = Kind::Text;
        int page = 0;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        std::string text;
        Font font;
    };

    explicit RecordingPrinter(double width = 11520, double height = 15120) : width_(width), height_(height) {}

    const std::vector<Op>& ops() const { return ops_; }
    std::vector<Op> texts() const;   // the Text ops only
    std::vector<Op> lines() const;   // the Line ops only
    int jobs_ended() const { return jobs_ended_; }
    void clear() { ops_.clear(); jobs_ended_ = 0; }

protected:
    double printable_width() override { return width_; }
    double printable_height() override { return height_; }
    double measure_width(const Font& font, const std::string& text) override;
    double measure_height(const Font& font, const std::string& text) override;
    double average_char_width(const Font& font) override;
    bool begin_job() override { return true; }
    void draw_text(const Font& font, double x, double y, const std::string& text) override;
    void draw_line(double x1, double y1, double x2, double y2) override;
    void begin_next_page() override;
    PrintResult finish_job() override;

private:
    double width_;
    double height_;
    std::vector<Op> ops_;
    int jobs_ended_ = 0;
};

}  // namespace prn
