// Every line below the includes breaks a rule.
#include <QString>
#include "database/engine/load.h"

void load(Db& db, const std::string& system, const std::string& name)
{
    db.open("SELECT * FROM NODE WHERE SYSTEM = '" + system + "'");
    std::string sql = "DELETE * FROM T60 WHERE SYSTEM = ";
    sql += system;
    std::string query_sql = base + where;
    db.exec(std::format("UPDATE T16 SET OUT_NODE = {} ", name));
    db.exec(prefix + "INSERT INTO T60 VALUES (?)");
    qDebug() << "failed";
    rs.find_first("NAME = '" + name + "'");
    db.open(std::string("SELECT * FROM T7 WHERE GROUPP = ") + group);
}
