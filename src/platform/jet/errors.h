// Errors of the project database, numbered as the old database engine and runtime numbered them,
// so that callers that tested an error number still can.
#pragma once

#include <stdexcept>
#include <string>

namespace jet {

namespace err {
constexpr int OVERFLOW_ = 6;              // "Overflow"
constexpr int TYPE_MISMATCH = 13;         // "Type mismatch"
constexpr int INVALID_USE_OF_NULL = 94;   // "Invalid use of Null"
constexpr int NOT_A_DATABASE = 3343;      // "Unrecognized database format '<path>'."
constexpr int FILE_NOT_FOUND = 3024;      // "Couldn't find file '<path>'."
constexpr int NO_PERMISSION = 3051;       // "The database engine couldn't open the file '<path>'..."
constexpr int NO_CURRENT_RECORD = 3021;   // "No current record."
constexpr int TABLE_MISSING = 3078;       // "The database engine can't find the input table or query '<name>'..."
constexpr int FIELD_NOT_FOUND = 3265;     // "Item not found in this collection."
constexpr int FIELD_TOO_SMALL = 3163;     // "The field is too small to accept the amount of data you attempted to add..."
constexpr int DATA_TYPE_CONVERSION = 3421;// "Data type conversion error."
constexpr int UPDATE_WITHOUT_EDIT = 3020; // "Update or CancelUpdate without AddNew or Edit."
constexpr int TABLE_EXISTS = 3010;        // "Table '<name>' already exists."
constexpr int FIELD_EXISTS = 3191;        // "Cannot define field more than once."
constexpr int DISK_IO = 3043;             // "Disk or network error."
constexpr int DUPLICATE_KEY = 3022;      // "The changes you requested to the table were not successful because they would create duplicate values..."
constexpr int READ_ONLY = 3027;          // "Cannot update. Database or object is read-only."
constexpr int NO_TRANSACTION = 3034;     // "You tried to commit or rollback a transaction without first beginning a transaction."
constexpr int INVALID_PATH = 3044;       // "'<path>' isn't a valid path."
constexpr int FILE_IN_USE = 3045;        // "Could not use '<path>'; file already in use."
constexpr int INVALID_NAME = 3125;       // "'<name>' isn't a valid name..."
constexpr int INVALID_BOOKMARK = 3159;   // "Not a valid bookmark."
constexpr int RECORD_DELETED = 3167;     // "Record is deleted."
constexpr int DATABASE_EXISTS = 3204;    // "Database already exists."
constexpr int CRITERIA_TYPE_MISMATCH = 3464; // "Data type mismatch in criteria expression."
constexpr int OBJECT_INVALID = 3420;     // "Object invalid or no longer set."
constexpr int INVALID_ARGUMENT = 3001;   // "Invalid argument."
constexpr int GENERAL = 3000;             // any other engine failure; the text says what
}  // namespace err

class JetError : public std::runtime_error {
public:
    JetError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// The error with its standard text. `subject` (a path, a table or a field as "TABLE.FIELD") is put
// where the text names one; texts that name nothing ignore it, except GENERAL, whose text it is.
JetError make_error(int number, const std::string& subject = {});

}  // namespace jet
