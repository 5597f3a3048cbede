/*
 * Gives each test a PostgreSQL database of its own: SetUp clones the template under a unique name
 * and opens an administrative connection to it, and TearDown closes the connections and drops the
 * clone. The pgtest helpers build conninfo strings and open connections, while the query methods
 * turn server errors into test failures. Connections handed out by connectAs are kept in extra_,
 * so they are closed before the drop.
 */
#include "PgTestFixture.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace pgtest {

std::string templateName()
{
    const char *t = std::getenv("ENTRADA_TEMPLATE");
    // A variable that is set but empty counts as unset.
    return t && *t ? t : "entrada_template";
}

std::string quoteConninfo(const std::string &v)
{
    std::string out = "'";
    for (char c : v) {
        // Inside quotes libpq reads a backslash as an escape, so o'b\c becomes 'o\'b\\c'.
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

PGconn *connect(const std::string &conninfo)
{
    PGconn *c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot connect (" << conninfo << "): " << PQerrorMessage(c);
        // A failed connection object must be freed too, and only after its error text has been
        // read.
        PQfinish(c);
        return nullptr;
    }
    return c;
}

} // namespace pgtest

namespace {

void run(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok)
        ADD_FAILURE() << "SQL failed: " << sql << "\n" << PQresultErrorMessage(r);
    PQclear(r);
}

} // namespace

void PgTestFixture::SetUp()
{
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, the counter the tests within
    // one: process 4711 uses entrada_t_4711_0, then entrada_t_4711_1.
    db_ = "entrada_t_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    PGconn *maint = pgtest::connect("dbname=postgres");
    ASSERT_NE(maint, nullptr) << "is the database running? (scripts/db.sh)";
    run(maint, "DROP DATABASE IF EXISTS " + db_ + " WITH (FORCE)");
    // The server refuses the clone while another session is connected to the template.
    run(maint, "CREATE DATABASE " + db_ + " TEMPLATE " + modelo() + " STRATEGY FILE_COPY");
    PQfinish(maint);
    admin_ = pgtest::connect(conninfo());
    ASSERT_NE(admin_, nullptr);
}

void PgTestFixture::TearDown()
{
    for (PGconn *c : extra_)
        PQfinish(c);
    extra_.clear();
    if (admin_)
        PQfinish(admin_);
    admin_ = nullptr;
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the name may not be set
    // yet.
    if (db_.empty())
        return;
    if (PGconn *maint = PQconnectdb("dbname=postgres"); PQstatus(maint) == CONNECTION_OK) {
        PGresult *r = PQexec(maint, ("DROP DATABASE IF EXISTS " + db_ + " WITH (FORCE)").c_str());
        PQclear(r);
        PQfinish(maint);
    }
}

std::string PgTestFixture::conninfo(const std::string &user, const std::string &password) const
{
    std::string s = "dbname=" + pgtest::quoteConninfo(db_);
    if (!user.empty())
        s += " user=" + pgtest::quoteConninfo(user);
    if (!password.empty())
        s += " password=" + pgtest::quoteConninfo(password);
    return s;
}

PGconn *PgTestFixture::connectAs(const std::string &user, const std::string &password)
{
    PGconn *c = pgtest::connect(conninfo(user, password));
    if (c)
        extra_.push_back(c);
    return c;
}

void PgTestFixture::exec(const std::string &sql) { run(admin_, sql); }

std::string PgTestFixture::scalarOn(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    std::string out;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << "SQL failed: " << sql << "\n" << PQresultErrorMessage(r);
    else if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        out = PQgetvalue(r, 0, 0);
    PQclear(r);
    return out;
}

int PgTestFixture::rowCount(const std::string &sql)
{
    PGresult *r = PQexec(admin_, sql.c_str());
    // Stays -1 on a server error, which keeps a failed query apart from one with 0 rows.
    int n = -1;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << "SQL failed: " << sql << "\n" << PQresultErrorMessage(r);
    else
        n = PQntuples(r);
    PQclear(r);
    return n;
}
