#include "flowline_cost/prefetch.h"

#include "platform/vb/text.h"

#include <algorithm>
#include <unordered_set>

namespace pz::flowline_cost {

void prefetch_present(jet::Recordset& rs, const std::vector<std::string>& fields) {
    std::unordered_set<std::string> present;
    for (const std::string& name : rs.field_names()) present.insert(vb::UCase(name));
    std::vector<std::string> wanted;
    std::copy_if(fields.begin(), fields.end(), std::back_inserter(wanted),
                 [&present](const std::string& f) { return present.count(vb::UCase(f)) != 0; });
    if (!wanted.empty()) rs.prefetch(wanted);
}

}  // namespace pz::flowline_cost
