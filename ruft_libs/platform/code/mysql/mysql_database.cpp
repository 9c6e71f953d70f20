// MYSQL_DATABASE stub: this platform has no MySQL support (see mysql_database.h).
#include "mysql_database.h"

#include "debug_tools/debug_stream.h"
#include "sql_result.h"

const char* const MYSQL_UNSUPPORTED_MESSAGE = "MYSQL_DATABASE - Platform does not support MySQL";

MYSQL_DATABASE::MYSQL_DATABASE(const char* /*host*/, const char* /*user*/,
                               const char* /*password*/, const char* /*database*/,
                               int32 /*port*/)
    : error_text(MYSQL_UNSUPPORTED_MESSAGE)
{
    DEBUG_MESSAGE(&modules_debug_stream, "%s\n", error_text);
}

void MYSQL_DATABASE::close()
{
}

int32 MYSQL_DATABASE::query(const char* /*sql*/, SQL_RESULT* result, int32* count)
{
    SQL_RESULT::clear(result);
    if (count != nullptr)
        *count = 0;
    DEBUG_MESSAGE(&modules_debug_stream, "%s\n", error_text);
    return 0;
}
