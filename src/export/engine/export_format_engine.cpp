#include "export/engine/export_format_engine.h"

#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace pz::exchange {

namespace {

void add_text(std::string& line, const std::string& text) {
    line += ',';
    line += export_text_field(text);
}

void add_number(std::string& line, float value) {
    line += ',';
    line += vb::Format(value, "0.00");
}

void add_group(std::string& line, const EXPORT_PIPE_GROUP& g) {
    add_text(line, g.DIRECTION);
    add_text(line, g.CONNECTED);
    add_text(line, g.PIPE);
    add_number(line, g.LENGTH);
    add_number(line, g.INVERT);
    add_text(line, g.NSEW_WORD);
    add_text(line, g.NSEW_LETTER);
    line += ',';
    line += g.SINGLE_ANGLE ? vb::Format(static_cast<float>(g.ANGLE), "0") : vb::Format(g.ANGLE, "0");
}

// Columns 1 to 6, without a comma after them.
std::string structure_columns(const StructureColumns& s) {
    std::string line = export_text_field(vb::Trim(s.SYSTEM));
    add_text(line, vb::Trim(s.NAME));
    add_text(line, vb::Trim(s.STATION));
    add_number(line, s.OFFSET);
    add_text(line, s.STRUCT_NAME);
    add_number(line, s.TOP_ELEV);
    return line;
}

}  // namespace

const std::string& export_header_line() {
    static const std::string header = [] {
        std::string h = "SYS NAME,STR NUM,STATION,OFFSET,TYPE,TOP ELEV,DIRECTION,TO STR,PIPE,LENGTH,INVERT,NSEW,NSEW,ANGLE";
        for (int k = 0; k < 4; ++k) h += ",DIRECTION,FROM STR,PIPE,LENGTH,INVERT,NSEW,NSEW,ANGLE";
        return h;
    }();
    return header;
}

std::string export_text_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string export_node_line(const StructureColumns& node, const EXPORT_PIPE_GROUP& outgoing,
                             const EXPORT_PIPE_GROUP (&incoming)[4]) {
    std::string line = structure_columns(node);
    add_group(line, outgoing);
    for (const auto& g : incoming) add_group(line, g);
    return line;
}

std::string export_outfall_line(const StructureColumns& outfall, const EXPORT_PIPE_GROUP& incoming) {
    std::string line = structure_columns(outfall);
    for (int k = 0; k < 8; ++k) line += ", ";
    add_group(line, incoming);
    const EXPORT_PIPE_GROUP empty;
    for (int k = 0; k < 3; ++k) add_group(line, empty);
    return line;
}

}  // namespace pz::exchange
