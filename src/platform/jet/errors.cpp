// Standard texts of the database errors, with the path, table or field they concern.
#include "errors.h"

#include <initializer_list>
#include <string_view>

namespace jet {

namespace {

// Joins pieces by appending (GCC 12 warns wrongly about operator+ chains of literals and strings).
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p.data(), p.size());
    return out;
}

// The text with the subject, or the plain text when there is no subject.
std::string with(const std::string& s, std::string_view plain, std::initializer_list<std::string_view> parts) {
    return s.empty() ? std::string(plain) : cat(parts);
}

}  // namespace

JetError make_error(int number, const std::string& subject) {
    const std::string& s = subject;
    std::string text;
    switch (number) {
    case err::OVERFLOW_: text = with(s, "Overflow", {"Overflow: the value does not fit in field '", s, "'."}); break;
    case err::TYPE_MISMATCH: text = "Type mismatch"; break;
    case err::INVALID_USE_OF_NULL: text = "Invalid use of Null"; break;
    case err::NOT_A_DATABASE: text = cat({"Unrecognized database format '", s, "'."}); break;
    case err::FILE_NOT_FOUND: text = cat({"Couldn't find file '", s, "'."}); break;
    case err::NO_PERMISSION:
        text = cat({"The database engine cannot open the file '", s,
                    "'. It is already opened exclusively by another user, or you need permission to view and "
                    "change its data."});
        break;
    case err::NO_CURRENT_RECORD: text = "No current record."; break;
    case err::TABLE_MISSING:
        text = cat({"The database engine cannot find the input table or query '", s,
                    "'. Make sure it exists and that its name is spelled correctly."});
        break;
    case err::FIELD_NOT_FOUND:
        text = with(s, "Item not found in this collection.", {"Item '", s, "' not found in this collection."});
        break;
    case err::FIELD_TOO_SMALL:
        text = cat({"The field ", s.empty() ? "" : "'", s, s.empty() ? "" : "' ",
                    "is too small to accept the amount of data you attempted to add. Try inserting or pasting "
                    "less data."});
        break;
    case err::DATA_TYPE_CONVERSION:
        text = with(s, "Data type conversion error.", {"Data type conversion error (field '", s, "')."});
        break;
    case err::UPDATE_WITHOUT_EDIT: text = "Update or CancelUpdate without AddNew or Edit."; break;
    case err::TABLE_EXISTS: text = cat({"Table '", s, "' already exists."}); break;
    case err::FIELD_EXISTS:
        text = with(s, "Cannot define field more than once.", {"Cannot define field '", s, "' more than once."});
        break;
    case err::DISK_IO: text = with(s, "Disk or network error.", {"Disk or network error (", s, ")."}); break;
    case err::DUPLICATE_KEY:
        text = cat({"The changes you requested to the table were not successful because they would create "
                    "duplicate values in the index, primary key, or relationship.",
                    s.empty() ? "" : " (", s, s.empty() ? "" : ")"});
        break;
    case err::READ_ONLY:
        text = with(s, "Cannot update. Database or object is read-only.",
                    {"Cannot update. The project '", s,
                     "' is read-only (the file or its folder cannot be written), so nothing can be saved in it."});
        break;
    case err::NO_TRANSACTION:
        text = "You tried to commit or rollback a transaction without first beginning a transaction.";
        break;
    case err::INVALID_PATH: text = cat({"'", s, "' isn't a valid path."}); break;
    case err::FILE_IN_USE: text = cat({"Could not use '", s, "'; file already in use."}); break;
    case err::INVALID_NAME:
        text = cat({"'", s,
                    "' isn't a valid name. Make sure it doesn't include invalid characters or punctuation and "
                    "that it isn't too long."});
        break;
    case err::INVALID_BOOKMARK: text = "Not a valid bookmark."; break;
    case err::RECORD_DELETED: text = "Record is deleted."; break;
    case err::DATABASE_EXISTS:
        text = with(s, "Database already exists.", {"Database '", s, "' already exists."});
        break;
    case err::CRITERIA_TYPE_MISMATCH:
        text = with(s, "Data type mismatch in criteria expression.",
                    {"Data type mismatch in criteria expression (field '", s, "')."});
        break;
    case err::OBJECT_INVALID: text = "Object invalid or no longer set."; break;
    case err::INVALID_ARGUMENT: text = with(s, "Invalid argument.", {"Invalid argument: ", s}); break;
    default: text = s.empty() ? "Database engine error." : s; break;
    }
    return JetError(number, text);
}

}  // namespace jet
