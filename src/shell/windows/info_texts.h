// The fixed texts of the information windows: the agreement (58 lines), the support contact rows
// (8 rows of caption and value), the support and fees text (54 lines) and the version history
// (32 releases, newest first, in 141 lines). A blank line is an item holding a single blank.
#pragma once

#include <string>
#include <vector>

namespace pz {

struct ContactRow {
    std::string caption;
    std::string value;
};

const std::vector<std::string>& license_agreement_lines();
const std::vector<ContactRow>& support_contact_rows();
const std::vector<std::string>& support_fees_lines();
const std::vector<std::string>& version_history_lines();

}  // namespace pz
