// The MySQL stub: every attempt fails with the fixed message and clears results.
#include <gtest/gtest.h>

#include "mysql_database.h"
#include "sql_result.h"

TEST(MysqlDatabase, ConstructionAndQueriesReportNoSupport)
{
    MYSQL_DATABASE db("127.0.0.1", "user", "secret", "varo", 3306);
    EXPECT_STREQ(db.get_error(), "MYSQL_DATABASE - Platform does not support MySQL");
    EXPECT_EQ(db.connection, nullptr);

    for (const char* sql : {"SELECT 1", "", "DROP TABLE players; --"}) {
        SQL_RESULT result;
        result.row_count = 3;
        result.values = new PARAMETER[2];
        result.value_count = 2;
        int32 count = 99;
        EXPECT_EQ(db.query(sql, &result, &count), 0) << sql;
        EXPECT_EQ(count, 0);
        EXPECT_EQ(result.row_count, 0);
        EXPECT_EQ(result.values, nullptr);
        EXPECT_EQ(result.value_count, 0);
    }
    EXPECT_EQ(db.query(nullptr, nullptr, nullptr), 0);  // nothing to clear
    db.close();
    EXPECT_STREQ(db.get_error(), "MYSQL_DATABASE - Platform does not support MySQL");
}

TEST(SqlResult, ClearDeletesOwnedValues)
{
    SQL_RESULT result;
    result.values = new PARAMETER[3]{PARAMETER("a"), PARAMETER("b"), PARAMETER("c")};
    result.value_count = 3;
    result.row_count = 1;
    SQL_RESULT::clear(&result);
    EXPECT_EQ(result.values, nullptr);
    EXPECT_EQ(result.row_count, 0);
    SQL_RESULT::clear(nullptr);
    result.clear();  // twice is harmless
}
