#pragma once
// A small PostgreSQL cluster of a test's own, for tests that stop or restart
// the server: the shared test server is never touched. Socket only, trust
// logins; run as postgres when the test runs as root.

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

class TestCluster {
public:
    TestCluster();
    ~TestCluster();
    TestCluster(const TestCluster &) = delete;
    TestCluster &operator=(const TestCluster &) = delete;

    /// initdb and start; false with the reason in error().
    bool Create();
    /// pg_ctl restart -m fast, waiting until the server accepts connections.
    bool Restart();
    bool Stop();
    bool Start();
    /// Runs SQL as the superuser on a database of the cluster.
    bool Exec(const std::string &sql, const std::string &db = "postgres");

    std::string Conninfo(const std::string &db = "postgres", const std::string &user = "postgres") const;
    const QString &error() const { return error_; }

private:
    bool run(const QStringList &command);
    std::unique_ptr<QTemporaryDir> dir_;
    QString data_, socket_, error_;
};
