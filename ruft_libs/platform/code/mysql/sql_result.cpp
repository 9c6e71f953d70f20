// SQL_RESULT: a query result owned by the caller (see sql_result.h).
#include "sql_result.h"

void SQL_RESULT::clear()
{
    row_count = 0;
    delete[] values;
    values = nullptr;
    value_count = 0;
}

void SQL_RESULT::clear(SQL_RESULT* result)
{
    if (result != nullptr)
        result->clear();
}
