#pragma once
// Plain libpq helpers the benchmarks share for setting up their plants.

#include <libpq-fe.h>

#include <stdexcept>
#include <string>

namespace benchpg {

/// Runs SQL; a server error throws with the statement quoted.
inline void run(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string msg = std::string(PQresultErrorMessage(r)) + "\nin: " + sql;
        PQclear(r);
        throw std::runtime_error(msg);
    }
    PQclear(r);
}

/// Opens a connection or throws with the server's reason.
inline PGconn *connect(const std::string &conninfo)
{
    PGconn *c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot connect (" + conninfo + "): " + msg);
    }
    return c;
}

} // namespace benchpg
