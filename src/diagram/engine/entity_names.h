// How diagram objects are tied to the database: every entity and relation the program puts on the
// diagram gets its id from one counter, and an entity's text opens with the name of its node or
// outfall (lines are separated by a carriage return, character 13).
#pragma once

#include <cstdint>
#include <string>

namespace pz {

// The next object id: DIAGRAM_OBJECT_ID + 1, stored back. Past 2147483647 it raises the overflow
// error (vb::VbError 6) and the counter keeps its value.
std::int32_t NEXT_DIAGRAM_ID();

// The node or outfall name an entity's text stands for: the characters before the first carriage
// return, unchanged; a text without one is returned with its blanks removed at both ends.
std::string GET_ENTITY_NAME(const std::string& text);

}  // namespace pz
