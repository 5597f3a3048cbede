/*
 * Manages a PostgreSQL session through libpq, either opened here and owned or borrowed from a
 * host, and brings it back after an outage. Statements pass through UsableHandle, which reconnects
 * a lost session, and their results through checkResult, which turns failures into exceptions. A
 * reconnect replays the role and settings held in role_ and settings_. If the session dies inside
 * a transaction, lostInTransaction_ makes later statements fail until the owner ends it or the
 * event loop runs, so half a transaction is not continued on a new session. Transaction wraps
 * begin, commit and rollback in a scope.
 */
#include "Database.h"

#include "DatabaseError.h"
#include "Query.h"
#include "RoundTrips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>

#include <poll.h>

namespace {

// Every live Database, so a routine can reach a connection by name.
QMutex registryMutex;
// The static is built on first use, so a Database created during static initialisation still finds
// it. Callers hold registryMutex while they use the list.
std::vector<Database *> &registry()
{
    static std::vector<Database *> r;
    return r;
}

QString trimmedMessage(const char *m)
{
    return QString::fromUtf8(m ? m : "").trimmed();
}

// libpq's own keywords, looked up once.
const QHash<QString, QString> &libpqKeywords()
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> w;
        // PQconndefaults returns null when memory runs out; the map is then empty and stays so,
        // because the static is filled once.
        if (PQconninfoOption *opts = PQconndefaults()) {
            for (PQconninfoOption *o = opts; o->keyword; ++o)
                w.insert(QString::fromLatin1(o->keyword).toLower(), QString::fromLatin1(o->keyword));
            PQconninfoFree(opts);
        }
        return w;
    }();
    return words;
}

using Keywords = std::vector<std::pair<std::string, std::string>>;

void setKeyword(Keywords &kw, const std::string &key, const std::string &value)
{
    // Replacing an existing pair keeps each key single, so the last value set wins. The connect
    // functions rely on this to override what came from the parameters.
    for (auto &p : kw)
        if (p.first == key) {
            p.second = value;
            return;
        }
    kw.emplace_back(key, value);
}

// What the live handle was opened with (libpq keeps host, port, database, user and password).
Keywords keywordsOfHandle(PGconn *h)
{
    Keywords kw;
    PQconninfoOption *opts = PQconninfo(h);
    if (!opts)
        return kw;
    for (PQconninfoOption *o = opts; o->keyword; ++o)
        if (o->val && *o->val)
            kw.emplace_back(o->keyword, o->val);
    PQconninfoFree(opts);
    return kw;
}

QString lostTransactionText()
{
    return QCoreApplication::translate("Database",
                                       "A conexão com o servidor caiu no meio da gravação: nada dela foi gravado.");
}

// PQreset without waiting longer than ms for the server to answer.
bool resetWithin(PGconn *h, int ms)
{
    // Closes the old connection and starts a new one on the same PGconn, so pointers to the handle
    // stay valid.
    if (!PQresetStart(h))
        return false;
    QElapsedTimer clock;
    clock.start();
    // libpq asks callers to behave as if the first poll had returned WRITING, so the loop waits
    // for a writable socket before calling PQresetPoll.
    PostgresPollingStatusType st = PGRES_POLLING_WRITING;
    for (;;) {
        if (st == PGRES_POLLING_OK)
            return PQstatus(h) == CONNECTION_OK;
        if (st == PGRES_POLLING_FAILED)
            return false;
        // The budget covers the whole handshake, not each step: with ms at 2000 and 1500 already
        // spent, the next poll waits at most 500.
        const qint64 left = ms - clock.elapsed();
        if (left <= 0)
            return false;
        // The socket is read again on each turn, because libpq may switch to another one while it
        // tries further addresses.
        pollfd p{PQsocket(h), short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (p.fd < 0 || ::poll(&p, 1, int(left)) <= 0)
            return false;
        st = PQresetPoll(h);
    }
}

} // namespace

namespace {
// Shared by all connections and threads. Relaxed ordering is enough, as the count guards no other
// data.
std::atomic<quint64> g_idasEVoltas{0};
}

quint64 RoundTrips::count()
{
    return g_idasEVoltas.load(std::memory_order_relaxed);
}

void RoundTrips::note()
{
    g_idasEVoltas.fetch_add(1, std::memory_order_relaxed);
}

Database::Database(const QString &name) : name_(name)
{
    QMutexLocker lock(&registryMutex);
    registry().push_back(this);
}

Database::~Database()
{
    try {
        // Closing datasets runs Query code that may throw, and an exception must not leave a
        // destructor.
        Close();
    } catch (...) {
    }
    // Queries can outlive their connection; clearing the back pointer keeps them from reaching a
    // dead Database.
    for (Query *q : queries_)
        q->db_ = nullptr;
    // Locked only after Close, since QMutex is not recursive and a FindDatabase call made while
    // datasets close would otherwise deadlock.
    QMutexLocker lock(&registryMutex);
    auto &r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Database *Database::FindDatabase(const QString &name)
{
    // The lock covers the search, not the later use of the pointer, so the caller must know the
    // Database stays alive. With duplicate names the earliest registered one is returned.
    QMutexLocker lock(&registryMutex);
    for (Database *d : registry())
        if (d->name_.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void Database::AttachHandle(PGconn *handle)
{
    if (handle_ == handle)
        return;
    // An owned session is finished before it is replaced. A borrowed one is just forgotten, and
    // its datasets are not closed here.
    if (owned_)
        Close();
    forgetPrepared();
    handle_ = handle;
    owned_ = false;
    if (handle_) {
        // Encoding and date style are set first, then the role and settings are recorded for a
        // later reconnect. A null handle skips both and leaves the connection closed.
        prepareSession();
        captureSession();
    }
}

void Database::DetachHandle()
{
    if (owned_) {
        Close();
        return;
    }
    forgetPrepared();
    handle_ = nullptr;
}

void Database::forgetPrepared()
{
    // Statements prepared on a borrowed session stay there until it ends: the
    // host may have closed the handle already, so it is never touched here.
    prepared_.clear();
    described_.clear();
}

void Database::SetParams(const QStringList &params)
{
    // Tests the handle and not Connected(), so a broken session also has to be closed before its
    // parameters can change.
    if (handle_)
        throw DatabaseError(QStringLiteral("Cannot change the parameters of connection '%1' while it is connected")
                                .arg(name_));
    params_ = params;
}

QString Database::ParamValue(const QString &key) const
{
    for (const QString &line : params_) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // The first matching line wins and its value is returned untrimmed. ConnectKeywords
        // differs on both points: given port=1 and then port=2, this returns 1 while the
        // connection uses 2.
        if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

std::vector<std::pair<std::string, std::string>> Database::ConnectKeywords(const QStringList &params)
{
    // Keys the original connection lists used, in libpq's words.
    static const QHash<QString, QString> bde = {
        {QStringLiteral("user name"), QStringLiteral("user")},
        {QStringLiteral("username"), QStringLiteral("user")},
        {QStringLiteral("password"), QStringLiteral("password")},
        {QStringLiteral("server name"), QStringLiteral("host")},
        {QStringLiteral("host name"), QStringLiteral("host")},
        {QStringLiteral("hostname"), QStringLiteral("host")},
        {QStringLiteral("database name"), QStringLiteral("dbname")},
        {QStringLiteral("database"), QStringLiteral("dbname")},
        {QStringLiteral("port"), QStringLiteral("port")},
    };
    Keywords kw;
    for (const QString &line : params) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines without '=' or with nothing before it carry no key and are skipped.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        // "db1:5433/plant" becomes host db1, port 5433 and dbname plant. A value that starts with
        // '/' is a socket directory to libpq, so it is not split and goes on as a plain host.
        if (key == QLatin1String("server name") && value.contains(QLatin1Char('/')) &&
            !value.startsWith(QLatin1Char('/'))) {
            // host[:port]/database, the way a server alias names both
            const QString hostPort = value.section(QLatin1Char('/'), 0, 0);
            const QString db = value.section(QLatin1Char('/'), 1);
            const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
            setKeyword(kw, "host", (colon > 0 ? hostPort.left(colon) : hostPort).toStdString());
            if (colon > 0)
                setKeyword(kw, "port", hostPort.mid(colon + 1).toStdString());
            if (!db.isEmpty())
                setKeyword(kw, "dbname", db.toStdString());
            continue;
        }
        QString word;
        // The older names are tried first, then libpq's own. Other keys are dropped, because libpq
        // refuses to connect when it meets an option it does not know.
        if (auto it = bde.find(key); it != bde.end())
            word = it.value();
        else if (auto lp = libpqKeywords().find(key); lp != libpqKeywords().end())
            word = lp.value();
        else
            continue;
        setKeyword(kw, word.toStdString(), value.toStdString());
    }
    return kw;
}

std::unique_ptr<Database> Database::connectWith(const Keywords &keywords, const QString &name)
{
    Keywords kw = keywords;
    // Set last so that it overrides an encoding given in the parameters; texts are read as UTF-8
    // throughout.
    setKeyword(kw, "client_encoding", "UTF8");
    // These arrays point into the strings of kw, so kw must not change until PQconnectdbParams
    // returns.
    std::vector<const char *> keys, values;
    for (const auto &p : kw) {
        keys.push_back(p.first.c_str());
        values.push_back(p.second.c_str());
    }
    // libpq finds the end of the list by a null keyword.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *h = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!h)
        throw BrokenConnection(QStringLiteral("Out of memory while connecting"), QStringLiteral("08001"));
    if (PQstatus(h) != CONNECTION_OK) {
        // The text belongs to the connection object, so it is copied before PQfinish frees it.
        const QString msg = trimmedMessage(PQerrorMessage(h));
        PQfinish(h);
        throw BrokenConnection(msg, QStringLiteral("08001"));
    }
    auto db = std::make_unique<Database>(name);
    db->handle_ = h;
    db->owned_ = true;
    db->prepareSession();
    db->captureSession();
    return db;
}

void Database::Open()
{
    if (Connected())
        return;
    // A handle that exists but is broken is discarded together with its datasets before a new
    // session is opened.
    if (handle_)
        Close();
    // The session is opened in a temporary Database and then taken over, so a failed connect
    // throws before any member here is changed.
    std::unique_ptr<Database> tmp = connectWith(ConnectKeywords(params_), QString());
    handle_ = tmp->handle_;
    owned_ = true;
    role_ = tmp->role_;
    settings_ = tmp->settings_;
    lostInTransaction_ = false;
    waitedThisOutage_ = false;
    // The temporary must give up the handle, or its destructor would finish the session just taken
    // over.
    tmp->handle_ = nullptr;
    tmp->owned_ = false;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A session whose setup hook failed is not left open half prepared.
            closeOwned();
            throw;
        }
    }
}

void Database::closeOwned()
{
    forgetPrepared();
    // A borrowed handle is dropped without PQfinish, since the host that lent it decides when it
    // ends.
    if (handle_ && owned_)
        PQfinish(handle_);
    handle_ = nullptr;
    owned_ = false;
}

void Database::Close()
{
    // Datasets are closed while the handle still exists, in case closing one needs the session.
    CloseDataSets();
    closeOwned();
    handle_ = nullptr;
}

bool Database::Connected() const
{
    return handle_ && PQstatus(handle_) == CONNECTION_OK;
}

void Database::prepareSession()
{
    // Values are converted as UTF-8 and dates read in ISO form; a session set
    // otherwise (a host's choice) is brought to that once.
    const char *enc = PQparameterStatus(handle_, "client_encoding");
    if (!enc || QByteArray(enc) != "UTF8")
        PQsetClientEncoding(handle_, "UTF8");
    // Day before month in date texts, as the plant writes them ("dd/mm/yyyy").
    const char *ds = PQparameterStatus(handle_, "DateStyle");
    // The comparison is with the exact text the server reports. Under DMY, "05/03/2024" is read as
    // 5 March, not May 3rd. The server reports this parameter by itself, so a session already set
    // right costs no round trip.
    if (!ds || QByteArray(ds) != "ISO, DMY") {
        RoundTrips::note();
        PQclear(PQexec(handle_, "SET DateStyle TO ISO, DMY"));
    }
}

void Database::checkResult(PGresult *res, const QString &statement, bool clearOnSuccess) const
{
    // Records a loss before anything is thrown, so the caller's error handling already sees
    // lostInTransaction_.
    noteState();
    const bool usable = handle_ && PQstatus(handle_) == CONNECTION_OK;
    if (!res) {
        const QString msg = trimmedMessage(PQerrorMessage(handle_));
        throwDatabaseError(msg.isEmpty() ? QStringLiteral("No answer from the server") : msg, QString(), statement,
                           usable);
    }
    const ExecStatusType st = PQresultStatus(res);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) {
        // By default a good result stays with the caller, who reads it and clears it. A failed one
        // is cleared here before the throw.
        if (clearOnSuccess)
            PQclear(res);
        return;
    }
    // The primary message is preferred because it lacks the severity prefix; the full result text
    // and then the connection's text are fallbacks for when it is empty.
    QString msg = trimmedMessage(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
    if (msg.isEmpty())
        msg = trimmedMessage(PQresultErrorMessage(res));
    if (msg.isEmpty())
        msg = trimmedMessage(PQerrorMessage(handle_));
    const QString detail = trimmedMessage(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL));
    if (!detail.isEmpty())
        msg += QLatin1Char('\n') + detail;
    // All fields are copied out before PQclear, which frees the memory they point to.
    const QString state = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    PQclear(res);
    throwDatabaseError(msg, state, statement, usable);
}

PGconn *Database::RequireHandle(const QString &statement) const
{
    // This check does not reconnect. It tells a connection that was not opened (08003) from one
    // that was lost (08006).
    if (!handle_)
        throw BrokenConnection(QStringLiteral("Connection '%1' is not open").arg(name_), QStringLiteral("08003"),
                               statement);
    if (PQstatus(handle_) != CONNECTION_OK)
        throw BrokenConnection(trimmedMessage(PQerrorMessage(handle_)).isEmpty()
                                   ? QStringLiteral("Connection '%1' was lost").arg(name_)
                                   : trimmedMessage(PQerrorMessage(handle_)),
                               QStringLiteral("08006"), statement);
    return handle_;
}

void Database::ExecSimple(const QString &sql)
{
    if (lostInTransaction_) {
        // The owner of the transaction the lost session took ends it: nothing is left to undo.
        const QString word = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (word == QLatin1String("ROLLBACK") || word == QLatin1String("ABORT")) {
            lostInTransaction_ = false;
            return;
        }
        if (word == QLatin1String("COMMIT") || word == QLatin1String("END")) {
            // Cleared before the throw, so the owner hears of the loss once and the next statement
            // may reconnect.
            lostInTransaction_ = false;
            throw BrokenConnection(lostTransactionText(), QStringLiteral("08006"), sql);
        }
        // A new BEGIN shows that the old transaction has been given up, so it goes on below and
        // may reconnect.
        if (word == QLatin1String("BEGIN") || word == QLatin1String("START"))
            lostInTransaction_ = false;
    }
    PGconn *h = UsableHandle(sql);
    RoundTrips::note();
    PGresult *res = PQexec(h, sql.toUtf8().constData());
    checkResult(res, sql);
    // checkResult has returned, so the result is good and still has to be freed here.
    PQclear(res);
}

PGconn *Database::UsableHandle(const QString &statement)
{
    if (handle_) {
        // Once the session is lost libpq no longer reports the transaction state, so the last
        // known one is kept for noteState to judge by.
        if (PQstatus(handle_) == CONNECTION_OK)
            lastTx_ = PQtransactionStatus(handle_);
        if (sessionGone()) {
            noteState();
            // Reconnecting here would run the statement outside the transaction it was meant for,
            // and it could be saved on its own without the earlier ones.
            if (lostInTransaction_)
                throw BrokenConnection(lostTransactionText(), QStringLiteral("08006"), statement);
            // Once per outage the statement waits for the server; later ones try once.
            const bool back = Reconnect(waitedThisOutage_ ? 0 : reconnectWaitMs_);
            if (!back) {
                // Stays set until a connection succeeds, so during a long outage just the first
                // statement bears the full wait.
                waitedThisOutage_ = true;
                const QString why = trimmedMessage(PQerrorMessage(handle_));
                throw BrokenConnection(
                    QCoreApplication::translate("Database", "Sem conexão com o servidor de banco de dados.")
                        + (why.isEmpty() ? QString() : QLatin1Char('\n') + why),
                    QStringLiteral("08006"), statement);
            }
        }
    }
    // With no handle at all nothing is reconnected, and this call throws the "not open" error.
    return RequireHandle(statement);
}

bool Database::sessionGone()
{
    if (PQstatus(handle_) != CONNECTION_OK)
        return true;
    // Inside a transaction a lost session is the failing statement's to tell.
    if (PQtransactionStatus(handle_) != PQTRANS_IDLE || PQisBusy(handle_))
        return false;
    // Anything waiting on an idle session is a notification or the server's
    // goodbye (a restart ends idle sessions with a message, then the stream).
    for (int i = 0; i < 4; ++i) {
        // A timeout of zero makes this a glance at the socket, so a healthy idle session costs no
        // wait and no round trip.
        pollfd p{PQsocket(handle_), POLLIN, 0};
        if (p.fd < 0)
            return true;
        if (::poll(&p, 1, 0) <= 0)
            return false;
        // After the server has closed the stream the socket counts as readable, and it is this
        // read that fails and reveals the loss.
        if (!PQconsumeInput(handle_))
            return true;
        PQisBusy(handle_); // parses it: a goodbye goes to the notice receiver
        if (PQstatus(handle_) != CONNECTION_OK)
            return true;
    }
    // Input was still arriving after four reads and the connection reports OK, so it is taken as
    // alive.
    return false;
}

void Database::noteState() const
{
    if (!handle_)
        return;
    if (PQstatus(handle_) == CONNECTION_OK) {
        lastTx_ = PQtransactionStatus(handle_);
        return;
    }
    // The session was idle when it went, so no transaction was lost and a reconnect can go ahead
    // unseen.
    if (lastTx_ == PQTRANS_IDLE)
        return;
    // Set to idle so that a second call for the same loss does not raise the flag again after the
    // owner has cleared it.
    lastTx_ = PQTRANS_IDLE;
    lostInTransaction_ = true;
    // Whoever owned the transaction has had its error by the time the event
    // loop runs again; a session must not stay closed because an owner gave
    // up without ending it.
    if (QCoreApplication::instance()) {
        const Database *self = this;
        // The Database may be destroyed before the timer fires. The pointer is therefore only
        // compared with the registry's live entries, and is used through the one that matches.
        QTimer::singleShot(0, QCoreApplication::instance(), [self] {
            QMutexLocker lock(&registryMutex);
            for (Database *d : registry())
                if (d == self)
                    d->lostInTransaction_ = false;
        });
    }
}

bool Database::Reconnect(int waitMs)
{
    if (!handle_)
        return false;
    lostInTransaction_ = false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int left = int(std::max<qint64>(0, waitMs - clock.elapsed()));
        // An attempt gets between 2 and 5 seconds: waitMs 0 still allows one try of 2 seconds, and
        // waitMs 10000 gives the first try 5.
        if (resetWithin(handle_, std::clamp(left, 2000, 5000))) {
            // Prepared statements died with the old session, so the caches must be emptied before
            // anything is run on the new one.
            forgetPrepared();
            lastTx_ = PQTRANS_IDLE;
            waitedThisOutage_ = false;
            std::fprintf(stderr, "entrada: conexão com o servidor restabelecida\n");
            restoreSession();
            return true;
        }
        // Tested after the attempt, so at least one try is made even with no time to wait.
        if (clock.elapsed() >= waitMs)
            return false;
        QThread::msleep(quint64(std::min<qint64>(200, waitMs - clock.elapsed())));
    }
}

void Database::RememberSetting(const QByteArray &name, const QByteArray &value)
{
    for (auto &s : settings_)
        if (s.first == name) {
            // Only the remembered value changes; nothing is sent until restoreSession replays it.
            // A repeated name overwrites, so the latest value is the one restored.
            s.second = value;
            return;
        }
    settings_.emplace_back(name, value);
}

void Database::captureSession()
{
    role_.clear();
    settings_.clear();
    lostInTransaction_ = false;
    waitedThisOutage_ = false;
    lastTx_ = PQTRANS_IDLE;
    if (!handle_ || PQstatus(handle_) != CONNECTION_OK)
        return;
    lastTx_ = PQtransactionStatus(handle_);
    // In a failed transaction or with a command still running the query below could not succeed,
    // so role and settings stay empty.
    if (lastTx_ != PQTRANS_IDLE && lastTx_ != PQTRANS_INTRANS)
        return;
    RoundTrips::note();
    PGresult *r = PQexec(handle_, "SELECT current_user, session_user, current_setting('pkg_zelta.empresa', true)");
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
        // The two names differ when SET ROLE is in force; just then is there a role to restore.
        if (std::strcmp(PQgetvalue(r, 0, 0), PQgetvalue(r, 0, 1)) != 0)
            role_ = PQgetvalue(r, 0, 0);
        // The second argument of current_setting gives NULL for an unknown setting instead of an
        // error; an empty value is treated the same way.
        if (!PQgetisnull(r, 0, 2) && *PQgetvalue(r, 0, 2))
            settings_.emplace_back("pkg_zelta.empresa", PQgetvalue(r, 0, 2));
    }
    PQclear(r);
}

void Database::restoreSession()
{
    prepareSession();
    if (!role_.isEmpty()) {
        // SET ROLE takes no bound parameter, so the name is quoted as an identifier. The settings
        // below go through set_config, which does accept parameters.
        char *id = PQescapeIdentifier(handle_, role_.constData(), size_t(role_.size()));
        const QByteArray sql = QByteArray("SET ROLE ") + (id ? id : "");
        PQfreemem(id);
        RoundTrips::note();
        checkResult(PQexec(handle_, sql.constData()), QString::fromUtf8(sql), true);
    }
    for (const auto &[name, value] : settings_) {
        // The false in the call makes the value last for the session and not just for the current
        // transaction.
        const char *values[] = {name.constData(), value.constData()};
        RoundTrips::note();
        checkResult(PQexecParams(handle_, "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0),
                    QStringLiteral("set_config"), true);
    }
    // The hook belongs to sessions opened here; a borrowed one did not go through it when it was
    // attached either.
    if (owned_ && AfterConnect)
        AfterConnect(*this);
}

void Database::StartTransaction()
{
    // After a loss InTransaction is false, so BEGIN goes through ExecSimple, which clears the lost
    // flag and may reconnect.
    if (InTransaction())
        throw DatabaseError(QStringLiteral("A transaction is already active on connection '%1'").arg(name_));
    ExecSimple(QStringLiteral("BEGIN"));
}

void Database::Commit()
{
    if (lostInTransaction_) {
        lostInTransaction_ = false;
        throw BrokenConnection(lostTransactionText(), QStringLiteral("08006"), QStringLiteral("COMMIT"));
    }
    // RequireHandle is used and not UsableHandle, because a fresh session would have no
    // transaction to commit.
    PGconn *h = RequireHandle(QStringLiteral("COMMIT"));
    const PGTransactionStatusType ts = PQtransactionStatus(h);
    if (ts == PQTRANS_IDLE)
        throw DatabaseError(QStringLiteral("No transaction is active on connection '%1'").arg(name_));
    if (ts == PQTRANS_INERROR) {
        // The server would answer COMMIT with a silent rollback: say so instead.
        ExecSimple(QStringLiteral("ROLLBACK"));
        throw DatabaseError(QStringLiteral("The transaction was rolled back because a statement in it failed"),
                            QStringLiteral("25P02"), QStringLiteral("COMMIT"));
    }
    RoundTrips::note();
    PGresult *res = PQexec(h, "COMMIT");
    checkResult(res, QStringLiteral("COMMIT"));
    // The tag is copied before the result is freed. A COMMIT that ended in a rollback still counts
    // as a successful command, and only the tag tells them apart.
    const QByteArray tag = PQcmdStatus(res);
    PQclear(res);
    if (tag == "ROLLBACK")
        throw DatabaseError(QStringLiteral("The transaction was rolled back by the server"), QStringLiteral("40000"),
                            QStringLiteral("COMMIT"));
}

void Database::Rollback()
{
    if (lostInTransaction_) {
        lostInTransaction_ = false; // the server dropped it with the session
        return;
    }
    PGconn *h = RequireHandle(QStringLiteral("ROLLBACK"));
    if (PQtransactionStatus(h) == PQTRANS_IDLE)
        throw DatabaseError(QStringLiteral("No transaction is active on connection '%1'").arg(name_));
    ExecSimple(QStringLiteral("ROLLBACK"));
}

bool Database::InTransaction() const
{
    if (!handle_ || PQstatus(handle_) != CONNECTION_OK)
        return false;
    const PGTransactionStatusType ts = PQtransactionStatus(handle_);
    // A failed transaction counts as open too, since it still has to be ended with a rollback.
    return ts == PQTRANS_INTRANS || ts == PQTRANS_INERROR || ts == PQTRANS_ACTIVE;
}

std::unique_ptr<Database> Database::OpenWithCredentials(const QString &user, const QString &password) const
{
    // A live handle is preferred because an attached session may have been opened with values that
    // params_ does not hold.
    Keywords kw = Connected() ? keywordsOfHandle(handle_) : ConnectKeywords(params_);
    kw.erase(std::remove_if(kw.begin(), kw.end(),
                            [](const auto &p) { return p.first == "user" || p.first == "password" || p.first == "passfile"; }),
             kw.end());
    setKeyword(kw, "user", user.toStdString());
    setKeyword(kw, "password", password.toStdString());
    // A password file could log in with a wrong password typed: never consult it here.
    setKeyword(kw, "passfile", "/dev/null");
    auto db = connectWith(kw, name_ + QStringLiteral("_Login"));
    db->params_ = params_;
    return db;
}

std::unique_ptr<Database> Database::Clone() const
{
    static std::atomic<int> counter{0};
    Keywords kw = Connected() ? keywordsOfHandle(handle_) : ConnectKeywords(params_);
    // The counter is shared by all connections, so clones of "Main" get distinct names such as
    // Main_Clone1 and Main_Clone2.
    auto db = connectWith(kw, name_ + QStringLiteral("_Clone") + QString::number(++counter));
    db->params_ = params_;
    db->AfterConnect = AfterConnect;
    // connectWith does not call the hook, so it is run here. If it throws, db is destroyed and its
    // session closed.
    if (db->AfterConnect)
        db->AfterConnect(*db);
    return db;
}

void Database::CloseDataSets()
{
    // Works on a copy, so the loop stays valid if closing a query changes queries_.
    const std::vector<Query *> open = queries_;
    for (Query *q : open)
        if (q->Active())
            q->Close();
}

std::vector<Query *> Database::DataSets() const
{
    std::vector<Query *> out;
    for (Query *q : queries_)
        if (q->Active())
            out.push_back(q);
    return out;
}

void Database::registerQuery(Query *q)
{
    // The list holds plain pointers and owns nothing, so a query must be unregistered before it is
    // destroyed.
    queries_.push_back(q);
}

void Database::unregisterQuery(Query *q)
{
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

Transaction::Transaction(Database &db) : db_(db)
{
    db_.StartTransaction();
    // If StartTransaction throws, the object was not built and its destructor does not run, so
    // nothing is rolled back by mistake.
    active_ = true;
}

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        // InTransaction is false once the session is gone; the second test still leads to
        // Rollback, which then just clears the lost flag.
        if (db_.InTransaction() || db_.TransactionLost())
            db_.Rollback();
    } catch (...) {
        // Nothing to undo on a lost connection: the server dropped the transaction.
    }
}

void Transaction::Commit()
{
    // Cleared first, so a Commit that throws is not followed by a rollback from the destructor;
    // Database::Commit has already rolled back a failed transaction itself.
    active_ = false;
    db_.Commit();
}

void Transaction::Rollback()
{
    active_ = false;
    db_.Rollback();
}
