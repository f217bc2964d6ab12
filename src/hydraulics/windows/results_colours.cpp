#include "hydraulics/windows/results_colours.h"

namespace pz {

namespace {

vb::Colour colour_of(jet::Recordset& rs, const char* field, vb::Colour fallback) {
    const jet::Value v = rs.field(field);
    if (!v.is_null()) return static_cast<vb::Colour>(v.as_long());
    rs.edit();
    rs.set(field, static_cast<long long>(fallback));
    rs.update();
    return fallback;
}

}  // namespace

ResultsColours results_colours(ProjectCursors& cursors) {
    ResultsColours c;
    if (!cursors.Data0.bound()) return c;
    jet::Recordset& rs = cursors.Data0.recordset();
    if (!rs.has_current()) {
        if (rs.record_count() == 0) return c;
        rs.move_first();
    }
    c.back = colour_of(rs, "RESULTS_BACKCOLOR", RESULTS_BACKCOLOR_DEFAULT);
    c.fore = colour_of(rs, "RESULTS_FORECOLOR", RESULTS_FORECOLOR_DEFAULT);
    return c;
}

}  // namespace pz
