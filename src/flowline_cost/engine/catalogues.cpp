#include "flowline_cost/engine/catalogues.h"

#include "database/engine/project_open.h"

namespace pz::flowline_cost {

jet::Source structure_catalogue(bool metric) {
    return jet::Source::table("T6").where("ENG_MET", metric ? 1 : 0).order_by({"NAME"});
}

jet::Source pipe_catalogue(bool metric) { return pipe_catalogue_source(metric); }

}  // namespace pz::flowline_cost
