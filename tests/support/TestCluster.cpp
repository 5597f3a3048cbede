/*
 * Runs a throwaway PostgreSQL server in a temporary folder that holds both its data and its
 * socket. Create must come first, since it sets the paths the other methods use and then starts
 * the server. The server tools go through run, which waits for them and keeps the failure text in
 * error_, while Exec talks to the server through libpq. A later success does not clear error_, so
 * it is meaningful only after a call returned false.
 */
#include "TestCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <libpq-fe.h>
#include <unistd.h>

namespace {

QString binario(const QString &nome)
{
    const QString versao15 = QStringLiteral("/usr/lib/postgresql/15/bin/") + nome;
    // The bare name leaves the search to PATH.
    return QFileInfo::exists(versao15) ? versao15 : nome;
}

} // namespace

TestCluster::TestCluster() = default;

TestCluster::~TestCluster()
{
    // The pid file exists while the server runs. It has to be stopped here, before the dir_ member
    // is destroyed and removes the folder; an immediate stop skips the final checkpoint, which
    // data about to be deleted does not need.
    if (dir_ && QFileInfo::exists(data_ + QStringLiteral("/postmaster.pid")))
        run({binario(QStringLiteral("pg_ctl")), QStringLiteral("-D"), data_, QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool TestCluster::run(const QStringList &command)
{
    QStringList args = command;
    QString program = args.takeFirst();
    if (::geteuid() == 0) {
        // The server refuses to run as root.
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // The limit is two minutes, above the 60 seconds pg_ctl is given to start the server, so
    // pg_ctl can report its own timeout first.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error_ = command.join(QLatin1Char(' ')) + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).trimmed()
                 + p.errorString();
        return false;
    }
    return true;
}

bool TestCluster::Create()
{
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/entrada-cluster-XXXXXX"));
    if (!dir_->isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    // QTemporaryDir creates the folder for its owner alone, but under root the server runs as
    // postgres and must create its data and socket in it.
    QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    data_ = dir_->filePath(QStringLiteral("data"));
    socket_ = dir_->path();
    if (!run({binario(QStringLiteral("initdb")), QStringLiteral("-D"), data_, QStringLiteral("-U"),
              QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}))
        return false;
    // Only what a few sessions need, so several of these fit beside the shared server.
    const QString conf = QStringLiteral("listen_addresses = ''\nunix_socket_directories = '%1'\nfsync = off\n"
                                        "max_connections = 20\nshared_buffers = 16MB\nlog_min_messages = fatal\n")
                             .arg(socket_);
    // The settings are passed as $1 and the file as $2, so the shell does not interpret their
    // quotes and newlines; the second "sh" only fills $0. Appending is enough because the last
    // value of a setting wins.
    if (!run({QStringLiteral("sh"), QStringLiteral("-c"),
              QStringLiteral("printf '%s' \"$1\" >> \"$2\""), QStringLiteral("sh"), conf,
              data_ + QStringLiteral("/postgresql.conf")}))
        return false;
    return Start();
}

bool TestCluster::Start()
{
    return run({binario(QStringLiteral("pg_ctl")), QStringLiteral("-D"), data_, QStringLiteral("-l"),
                data_ + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                QStringLiteral("start")});
}

bool TestCluster::Stop()
{
    // A fast stop disconnects open sessions instead of waiting for them. The data stays, so Start
    // can bring the same cluster back.
    return run({binario(QStringLiteral("pg_ctl")), QStringLiteral("-D"), data_, QStringLiteral("-m"),
                QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool TestCluster::Restart()
{
    // Sessions opened before this are cut off, so their clients have to connect again.
    return run({binario(QStringLiteral("pg_ctl")), QStringLiteral("-D"), data_, QStringLiteral("-l"),
                data_ + QStringLiteral("/server.log"), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("restart")});
}

std::string TestCluster::Conninfo(const std::string &db, const std::string &user) const
{
    // A host that starts with a slash is taken by libpq as the socket folder, and the port then
    // only selects the socket file's name.
    return "host='" + socket_.toStdString() + "' port=5432 dbname='" + db + "' user='" + user + "'";
}

bool TestCluster::Exec(const std::string &sql, const std::string &db)
{
    // Each call has its own connection, so it works straight after a restart, but session settings
    // do not carry over to the next call.
    PGconn *c = PQconnectdb(Conninfo(db).c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult *r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok)
            error_ = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    } else {
        error_ = QString::fromUtf8(PQerrorMessage(c));
    }
    PQfinish(c);
    return ok;
}
