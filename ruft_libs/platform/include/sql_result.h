// SQL_RESULT: the result record of a database query, owned by the caller.
#pragma once

#include "parameter.h"
#include "ruft_types.h"

struct SQL_RESULT {
    int32 row_count = 0;
    PARAMETER* values = nullptr;  // owned array (new[]), one value per field
    int32 value_count = 0;        // entries in values

    SQL_RESULT() = default;
    ~SQL_RESULT() { clear(); }
    SQL_RESULT(const SQL_RESULT&) = delete;
    SQL_RESULT& operator=(const SQL_RESULT&) = delete;

    // Row count 0, the owned values deleted.
    void clear();
    // The same for a result given by pointer; null does nothing.
    static void clear(SQL_RESULT* result);
};
