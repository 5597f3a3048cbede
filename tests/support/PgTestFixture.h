#pragma once
// A fresh plant database for every test, cloned from the template that
// scripts/db.sh builds (schema, server objects and the small test fixture).
// The server is the one the standard PG* variables name; test.sh sets them.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace pgtest {
/// Template database that tests clone (ENTRADA_TEMPLATE, default entrada_template).
std::string templateName();
/// Opens a connection from a conninfo string, or fails the current test.
PGconn *connect(const std::string &conninfo);
/// Quotes a value for a conninfo string.
std::string quoteConninfo(const std::string &v);
}

class PgTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Superuser connection to this test's database (owned by the fixture).
    PGconn *conn() const { return admin_; }
    /// Name of this test's database.
    const std::string &dbName() const { return db_; }
    /// libpq connection string for this test's database, as a given role.
    std::string conninfo(const std::string &user = {}, const std::string &password = {}) const;
    /// Connects to this test's database as a plant user; closed in TearDown.
    /// Fails the test (and returns nullptr) when the login is refused.
    PGconn *connectAs(const std::string &user, const std::string &password);

    /// Runs SQL as the superuser; a server error fails the test with its text.
    void exec(const std::string &sql);
    /// First column of the first row, or an empty string for no row or NULL.
    std::string scalar(const std::string &sql) { return scalarOn(admin_, sql); }
    /// The same on any connection (a plant user's, another database's).
    static std::string scalarOn(PGconn *c, const std::string &sql);
    /// Number of rows a query returns.
    int rowCount(const std::string &sql);

    /// Database this test's copy is cloned from (a fixture of the demo plant
    /// clones the demo).
    virtual std::string modelo() const { return pgtest::templateName(); }

private:
    std::string db_;
    PGconn *admin_ = nullptr;
    std::vector<PGconn *> extra_;
};


