#include "diagram/engine/coordinates.h"

#include "platform/vb/text.h"

#include <algorithm>

namespace pz {

namespace {

constexpr double ACCEPTED_MAX = ACCEPTED_MAX_POSITION;
constexpr double WORKING_MIN = 1;
constexpr double WORKING_MAX = 10000;
constexpr double SHIFTED_MIN = 50;
constexpr double DEFAULT_STEP = 50;

bool out_of_range(const jet::Value& v) {
    if (v.is_null()) return false;
    const double x = v.as_double();
    return x < 0 || x > ACCEPTED_MAX;
}

bool row_out_of_range(const jet::Recordset& rs) { return out_of_range(rs.field("XD")) || out_of_range(rs.field("YD")); }

void widen(CoordinateExtents& e, const jet::Recordset& rs) {
    const double x = rs.field("XD").to_double();
    const double y = rs.field("YD").to_double();
    if (x > e.max_x) e.max_x = x;
    if (x < e.min_x) e.min_x = x;
    if (y > e.max_y) e.max_y = y;
    if (y < e.min_y) e.min_y = y;
}

// A deleted outfall leaves an empty name: that is no outfall.
bool outfall_named(const jet::Recordset& t16) {
    const jet::Value name = t16.field("OUT_NODE");
    return !name.is_null() && !vb::Trim(name.as_string()).empty();
}

}  // namespace

std::pair<int, int> placed_position(int left, int top) {
    const int x = left < 0 ? 5 : left;
    const int y = top < 5 ? 5 : top;
    return {std::min(x, ACCEPTED_MAX_POSITION), std::min(y, ACCEPTED_MAX_POSITION)};
}

bool coordinates_in_range(ProjectCursors& cursors, const std::string& system) {
    bool valid = true;
    jet::Recordset& nodes = cursors.Data51.recordset();
    const jet::Criteria c = jet::eq("SYSTEM", system);
    for (bool found = nodes.find_first(c); found; found = nodes.find_next(c))
        if (row_out_of_range(nodes)) valid = false;
    jet::Recordset& t16 = cursors.Data16.recordset();
    if (t16.find_first(c) && row_out_of_range(t16)) valid = false;
    return valid;
}

CoordinateExtents coordinate_extents(ProjectCursors& cursors, const std::string& system) {
    CoordinateExtents e;
    const jet::Criteria c = jet::eq("SYSTEM", vb::Trim(system));
    jet::Recordset& nodes = cursors.Data51.recordset();
    if (!nodes.bof())
        for (bool found = nodes.find_first(c); found; found = nodes.find_next(c)) widen(e, nodes);
    jet::Recordset& t16 = cursors.Data16.recordset();
    if (!t16.bof() && t16.find_first(c) && outfall_named(t16)) widen(e, t16);
    e.shift = e.max_x > WORKING_MAX || e.max_y > WORKING_MAX || e.min_x < WORKING_MIN || e.min_y < WORKING_MIN;
    return e;
}

void normalise_coordinates(ProjectCursors& cursors, const std::string& system, const CoordinateExtents& e) {
    const jet::Criteria c = jet::eq("SYSTEM", vb::Trim(system));
    long cx = 0;
    long cy = 0;
    auto rewrite = [&](jet::Recordset& rs) {
        const jet::Value xd = rs.field("XD");
        const jet::Value yd = rs.field("YD");
        double x = xd.is_null() ? (++cx) * DEFAULT_STEP + DEFAULT_STEP : xd.as_double();
        double y = yd.is_null() ? (++cy) * DEFAULT_STEP + DEFAULT_STEP : yd.as_double();
        if (e.shift) {
            x = x - e.min_x + SHIFTED_MIN;
            y = y - e.min_y + SHIFTED_MIN;
        }
        // A row that keeps its position is left as it is, so a drawing changes nothing it need not.
        if (!xd.is_null() && !yd.is_null() && xd.as_double() == x && yd.as_double() == y) return;
        rs.edit();
        rs.set("YD", y);
        rs.set("XD", x);
        rs.update();
    };
    jet::Transaction transaction(*cursors.db);
    jet::Recordset& nodes = cursors.Data51.recordset();
    if (!nodes.bof())
        for (bool found = nodes.find_first(c); found; found = nodes.find_next(c)) rewrite(nodes);
    jet::Recordset& t16 = cursors.Data16.recordset();
    if (!t16.bof() && t16.find_first(c)) rewrite(t16);
    transaction.commit();
}

}  // namespace pz
