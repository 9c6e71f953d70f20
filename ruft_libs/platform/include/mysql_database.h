// MYSQL_DATABASE: the platform's MySQL connection. This platform has no MySQL
// support: construction and every query fail with one fixed message, which also
// goes to the "RUFT Modules" channel, so callers report it and carry on.
#pragma once

#include "ruft_types.h"

struct SQL_RESULT;

extern const char* const MYSQL_UNSUPPORTED_MESSAGE;  // "MYSQL_DATABASE - Platform does not support MySQL"

class MYSQL_DATABASE {
public:
    // The connection settings are not kept (the password in particular).
    MYSQL_DATABASE(const char* host = nullptr, const char* user = nullptr,
                   const char* password = nullptr, const char* database = nullptr,
                   int32 port = 0);
    ~MYSQL_DATABASE() = default;
    MYSQL_DATABASE(const MYSQL_DATABASE&) = delete;
    MYSQL_DATABASE& operator=(const MYSQL_DATABASE&) = delete;

    void close();
    // Always fails (0): result (when given) cleared, *count (when given) 0.
    int32 query(const char* sql, SQL_RESULT* result, int32* count);
    const char* get_error() const { return error_text; }

    void* connection = nullptr;  // always null here
    const char* error_text;
};
