#include "hydraulics/engine/user_storm.h"

#include "database/engine/field_table.h"
#include "database/engine/globals.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/intensity.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz {

namespace {

constexpr float LAST_ENTRY_TIME = 99999.0f;

// Reads one field of the current row; false after its message when it is Null or cannot be read.
// A value that is not a number raises field_reads::UnusableValue: the run stops on it.
bool read_field(const jet::Recordset& rs, const std::string& field, const std::string& caption, float& into,
                RunReporter& reporter) {
    std::string failure;
    try {
        const jet::Value v = rs.field(field);
        if (v.is_null()) {
            failure = "Missing data in '" + caption + "' field of User-Defined Time-Intensity table";
        } else {
            into = field_reads::single_of(rs, field, v);   // text that is no number stops the run
            return true;
        }
    } catch (const jet::JetError& e) {
        failure = "Error '" + std::to_string(e.number()) + "' occurred while reading the '" + caption +
                  "' field of User-Defined Time-Intensity table";
    }
    reporter.message_box({"", failure, MessageIcon::none, true});
    reporter.hourglass(false);
    return false;
}

}  // namespace

bool LOAD_USER_STORM(ProjectCursors& cursors, RunReporter& reporter, const std::string& location_argument,
                     const std::string& frequency_argument) {
    const std::string location = vb::Trim(location_argument);
    const std::string frequency = vb::Trim(frequency_argument);
    jet::DataControl& data85 = cursors.Data85;
    if (!data85.database()) data85.set_database(cursors.db);
    data85.set_record_source(jet::Source::table("T85")
                                 .where(jet::eq("LOCATION", location) && jet::eq("FREQUENCY", frequency))
                                 .order_by({"TIME"}));
    long rows = 0;
    try {
        data85.refresh();
        rows = data85.recordset().record_count();
    } catch (const jet::JetError& e) {
        if (e.number() != jet::err::TABLE_MISSING) throw;
    }

    USER_STORM_COUNT = static_cast<int>(rows);
    USER_STORM.assign(static_cast<std::size_t>(rows) + 2, USER_STORM_POINT{});
    if (rows == 0) {
        reporter.message_box({"INVALID DATA",
                              "The User-Defined Time-Intensity table for location '" + location + "' and frequency '" +
                                  frequency + "' has no rows.\rEnter the table, or choose another storm event for the system.",
                              MessageIcon::exclamation, true});
        return false;
    }

    jet::Recordset& rs = data85.recordset();
    rs.move_first();
    for (int i = 1; !rs.eof(); ++i, rs.move_next()) {
        USER_STORM_POINT& point = USER_STORM[static_cast<std::size_t>(i)];
        if (!read_field(rs, "TIME", "Time", point.TIME, reporter)) return true;
        if (!read_field(rs, "INTENSITY", "Intensity", point.INTENSITY, reporter)) return true;
        // A storm lasts some time, and rain does not fall upward.
        if (point.TIME <= 0.0f)
            field_reads::detail::unusable(rs, "TIME", "is " + vb::Trim(vb::Str(point.TIME)) + ", not a storm duration above 0");
        if (point.INTENSITY < 0.0f)
            field_reads::detail::unusable(rs, "INTENSITY", "is " + vb::Trim(vb::Str(point.INTENSITY)) +
                                                               ", below zero, a value no storm can have");
        if (i == 1) USER_STORM[0] = {0.0f, point.INTENSITY};
        if (i == USER_STORM_COUNT) USER_STORM[static_cast<std::size_t>(i) + 1] = {LAST_ENTRY_TIME, point.INTENSITY};
    }
    return true;
}

void CREATE_T85_TABLE(const std::function<void(const std::string&)>& tell_user) {
    {
        const std::shared_ptr<jet::Database> db = jet::Database::open(CURRENT_DATABASE);
        create_table_from_field_table(*db, "T85");
    }
    if (tell_user) tell_user(T85_ADDED_TEXT);
}

}  // namespace pz
