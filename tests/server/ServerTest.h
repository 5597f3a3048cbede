#pragma once
// Fixture for the server routines: a fresh plant database plus helpers that run SQL on
// any connection and report a server error instead of failing the test.

#include "PgTestFixture.h"

#include <libpq-fe.h>
#include <optional>
#include <string>

class ServerTest : public PgTestFixture {
protected:
    /// Runs SQL on a connection; returns the server's error text, or nullopt on success.
    static std::optional<std::string> errorOf(PGconn *c, const std::string &sql)
    {
        PGresult *r = PQexec(c, sql.c_str());
        const auto st = PQresultStatus(r);
        std::optional<std::string> err;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            err = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                                                 : PQerrorMessage(c);
        PQclear(r);
        return err;
    }
    std::optional<std::string> errorOf(const std::string &sql) { return errorOf(conn(), sql); }

    /// First value of a query with one text parameter $1, on the superuser connection.
    std::string scalarWith(const std::string &sql, const std::string &p1)
    {
        const char *params[] = {p1.c_str()};
        PGresult *r = PQexecParams(conn(), sql.c_str(), 1, nullptr, params, nullptr, nullptr, 0);
        std::string out;
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            ADD_FAILURE() << "SQL failed: " << sql << "\n" << PQresultErrorMessage(r);
        else if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
            out = PQgetvalue(r, 0, 0);
        PQclear(r);
        return out;
    }
    /// True when the query's single value is SQL NULL.
    bool isNull(const std::string &sql)
    {
        PGresult *r = PQexec(conn(), sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
        if (!ok)
            ADD_FAILURE() << "SQL failed or not one row: " << sql << "\n" << PQresultErrorMessage(r);
        const bool null = ok && PQgetisnull(r, 0, 0);
        PQclear(r);
        return null;
    }
};
