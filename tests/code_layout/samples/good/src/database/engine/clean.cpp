// The old code ran "SELECT * FROM NODE WHERE SYSTEM = '" + system + "'"; the values are bound now.
/* qDebug() << x;
   "DELETE FROM T60 " + name */
#include "database/engine/clean.h"

const char* SQL_NODES = "SELECT * FROM NODE WHERE SYSTEM = ? ORDER BY NAME";

void clean(Db& db, const std::string& suffix, int count, long n)
{
    std::string sql = "UPDATE T16 SET TAIL = TAIL + 1 WHERE SYSTEM = ?";   // the '+' is SQL's own
    sql += " AND NAME = ?";
    std::string title = "Select a system" + suffix;
    int total = count + 1;
    const char plus = '+';
    const char quote = '"';
    long big = 1'000'000 + n;
    std::string raw = R"(SELECT * FROM T6
        WHERE NAME = ?)";
    std::string text = "qDebug() is not used";
    std::string from = "SELECT * FROM " + quote_identifier(table);   // layout-check: allow identifier quoted by the database layer
    auto path = "C:\\" + suffix + "\"UPDATE\" ";
}
