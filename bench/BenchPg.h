#pragma once
// Plain libpq helpers the benchmarks share for setting up their plants.

#include <libpq-fe.h>

#include <cstdlib>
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

/// The first value of a query (empty when none); a server error throws.
inline std::string scalar(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string msg = std::string(PQresultErrorMessage(r)) + "\nin: " + sql;
        PQclear(r);
        throw std::runtime_error(msg);
    }
    std::string v = PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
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

/// Copies database `origem` into a new `destino`. A template copy is quick
/// but needs the source idle; when someone has it open (the demo running in
/// another session) a dump of it is restored instead, which needs no one to
/// leave. pg_dump and psql reach the server through the same PG* variables.
inline void copiarBase(PGconn *admin, const std::string &origem, const std::string &destino)
{
    PGresult *r = PQexec(admin, ("CREATE DATABASE " + destino + " TEMPLATE " + origem).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string estado = PQresultErrorField(r, PG_DIAG_SQLSTATE) ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : "";
    const std::string erro = PQresultErrorMessage(r);
    PQclear(r);
    if (ok)
        return;
    if (estado != "55006") // object_in_use: the source has other sessions
        throw std::runtime_error("cannot copy " + origem + ": " + erro);
    run(admin, "CREATE DATABASE " + destino);
    const std::string comando = "pg_dump --dbname='" + origem + "' | psql -q -X -v ON_ERROR_STOP=1 --dbname='"
                                + destino + "' >/dev/null";
    if (std::system(comando.c_str()) != 0) {
        run(admin, "DROP DATABASE IF EXISTS " + destino);
        throw std::runtime_error("cannot copy " + origem + " while it is in use (pg_dump | psql failed)");
    }
}

} // namespace benchpg
