// The lines of the structure data export file: the header line, the node line and the outfall line,
// each of 46 comma-separated fields (the file's bytes and line ends are export_file_engine's).
//
// A node line: SYS NAME, STR NUM, STATION (trimmed texts), OFFSET (0.00), TYPE (text as stored),
// TOP ELEV (0.00), then the outgoing EXPORT_PIPE_GROUP and four incoming ones. An outfall line: the
// same six columns from the system's T16 row, a single blank in each column of the outgoing group, and
// four incoming groups of which only the first can hold a pipe.
//
// Numbers: "0.00" and "0", rounded half away from zero from the value's own precision (Single for
// lengths, elevations and offsets; an angle as the group holds it). A text field that holds a comma,
// a double quote or a line break is put between double quotes with each inner quote doubled, so that
// a spreadsheet reads it as one field; every other field is written as it stands.
#pragma once

#include <string>

namespace pz::exchange {

// One pipe at a structure (eight columns): its direction marker, the structure at its other end, the
// pipe, its length (ft or m as stored), its invert at this structure, the compass word and letter and
// the angle (degrees) of the direction towards the other end. A group without a pipe has empty texts
// and zero numbers.
struct EXPORT_PIPE_GROUP {
    std::string DIRECTION;        // "OUT", "IN" or ""
    std::string CONNECTED;        // TO STR (outgoing: NODE2) or FROM STR (incoming: NODE1), as stored
    std::string PIPE;             // PIPE_NAME as stored
    float LENGTH = 0;             // LENGTH
    float INVERT = 0;             // ELEV1 (outgoing) or ELEV2 (incoming)
    std::string NSEW_WORD;        // "NORTH", "EAST", "SOUTH", "WEST", "?" or ""
    std::string NSEW_LETTER;      // "N", "E", "S", "W", "?" or ""
    double ANGLE = 0;             // degrees
    bool SINGLE_ANGLE = false;    // the angle is held (and rounded) in single precision: incoming pipes
};

// The six structure columns of a node or outfall line, Nulls already replaced by "" and 0.
struct StructureColumns {
    std::string SYSTEM;           // SYS NAME (written trimmed)
    std::string NAME;             // STR NUM (written trimmed)
    std::string STATION;          // STATION (written trimmed)
    float OFFSET = 0;             // OFFSET
    std::string STRUCT_NAME;      // TYPE (written as stored)
    float TOP_ELEV = 0;           // TOP ELEV: INLET_ELEV of a node, OUT_EL of an outfall
};

// "SYS NAME,STR NUM,...,ANGLE": the 46 column headings (313 characters).
const std::string& export_header_line();

std::string export_node_line(const StructureColumns& node, const EXPORT_PIPE_GROUP& outgoing,
                             const EXPORT_PIPE_GROUP (&incoming)[4]);
std::string export_outfall_line(const StructureColumns& outfall, const EXPORT_PIPE_GROUP& incoming);

// A text field as written: between double quotes (inner quotes doubled) when it holds a comma, a
// double quote, a carriage return or a line feed; else unchanged.
std::string export_text_field(const std::string& text);

}  // namespace pz::exchange
