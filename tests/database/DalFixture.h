#pragma once
// A Database attached to the fixture's own superuser connection, for tests of
// the layer itself (temporary tables, no plant rows needed).

#include "database/Database.h"
#include "PgTestFixture.h"

class DalFixture : public PgTestFixture {
protected:
    void SetUp() override
    {
        PgTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        db = std::make_unique<Database>(QStringLiteral("Test_Base"));
        db->AttachHandle(conn());
    }
    void TearDown() override
    {
        db.reset();
        PgTestFixture::TearDown();
    }

    /// KEY=value lines that reach this test's database as a given role.
    QStringList paramsFor(const QString &user, const QString &password) const
    {
        QStringList p{QStringLiteral("DATABASE NAME=") + QString::fromStdString(dbName()),
                      QStringLiteral("USER NAME=") + user};
        if (!password.isEmpty())
            p << QStringLiteral("PASSWORD=") + password;
        if (const char *h = getenv("PGHOST"))
            p << QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(h);
        if (const char *port = getenv("PGPORT"))
            p << QStringLiteral("port=") + QString::fromLocal8Bit(port);
        return p;
    }

    std::unique_ptr<Database> db;
};
