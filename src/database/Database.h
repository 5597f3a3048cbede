#pragma once
// A named connection over libpq. It either borrows a handle opened by someone
// else (the host's session: never closed here) or opens its own from a list of
// KEY=value parameters. Outside an explicit transaction every statement commits
// by itself, as libpq does.
//
// A lost session (server restarted, network cut) is opened again on the same
// handle with PQreset, so the host's PGconn* stays valid and host and module
// keep sharing one session. The next statement does it by itself when no
// transaction went with the old session; the role, the company and the date
// style found at attach are set again and statements are prepared again on use.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include <libpq-fe.h>

class Query;

class Database {
public:
    explicit Database(const QString &name = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    /// The connection's name ("Data_Base" for the shared one).
    const QString &DatabaseName() const { return name_; }
    /// The live connection of that name created on this thread, or nullptr.
    static Database *FindDatabase(const QString &name);

    /// Adopts a handle someone else owns; after-connect steps do not run.
    void AttachHandle(PGconn *handle);
    /// Forgets the handle without closing a borrowed one.
    void DetachHandle();
    PGconn *Handle() const { return handle_; }
    bool OwnsHandle() const { return owned_; }

    /// KEY=value lines as given.
    const QStringList &Params() const { return params_; }
    /// Replaces the whole list; an error while a handle is attached.
    void SetParams(const QStringList &params);
    /// Value of KEY (case-insensitive), or an empty string.
    QString ParamValue(const QString &key) const;

    /// Opens a connection of our own from Params(), then runs AfterConnect.
    void Open();
    /// Closes the open data sets, then our own connection (a borrowed one is only detached).
    void Close();
    /// A handle is attached and its status is OK.
    bool Connected() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    /// True while the session is inside a transaction block (ours or the host's).
    bool InTransaction() const;

    /// Opens a lost session again on the same handle, waiting up to waitMs for
    /// the server; false when it did not come back. Sets again what the module
    /// relies on in the session (role, company, date style; our own connections
    /// run AfterConnect). A transaction that went with the old session is over.
    bool Reconnect(int waitMs);
    /// How long the first statement after a lost session waits for the server
    /// before it fails (later ones try once until the server answers again).
    void SetReconnectWait(int ms) { reconnectWaitMs_ = ms; }
    /// The session was lost while a transaction was open and its owner has not
    /// ended it yet: no statement reopens the session until then.
    bool TransactionLost() const { return lostInTransaction_; }
    /// A session setting (set_config) to set again after a reconnection.
    void RememberSetting(const QByteArray &name, const QByteArray &value);

    /// A new connection to the same server and database as another user (login checks).
    /// Refused logins raise DatabaseError; AfterConnect does not run.
    std::unique_ptr<Database> OpenWithCredentials(const QString &user, const QString &password) const;
    /// A new connection with the same parameters and credentials, for a worker thread.
    /// AfterConnect runs on it.
    std::unique_ptr<Database> Clone() const;

    /// Closes every open Query on this connection.
    void CloseDataSets();
    /// The open Query objects created on this connection.
    std::vector<Query *> DataSets() const;

    /// Runs after Open() (and on clones), in the manner of the original after-connect event.
    std::function<void(Database &)> AfterConnect;

    /// libpq connection keywords for a KEY=value list: BDE-style keys
    /// ("USER NAME", "PASSWORD", "SERVER NAME", "DATABASE NAME", ...) are mapped,
    /// libpq keywords pass as they are, anything else is dropped.
    static std::vector<std::pair<std::string, std::string>> ConnectKeywords(const QStringList &params);

    /// Raises the matching DatabaseError when there is no usable handle.
    PGconn *RequireHandle(const QString &statement = {}) const;
    /// Runs a statement without parameters and checks the result (used for BEGIN/COMMIT...).
    void ExecSimple(const QString &sql);
    /// The handle for the next statement: a session found lost is opened again
    /// first (see Reconnect); raises BrokenConnection when it cannot be.
    PGconn *UsableHandle(const QString &statement);

private:
    friend class Query;
    void registerQuery(Query *q);
    void unregisterQuery(Query *q);
    void closeOwned();
    void prepareSession();
    // What the module relies on in the session, read at attach and set again after a reconnection.
    void captureSession();
    void restoreSession();
    // True when the idle session was ended by the server since the last statement.
    bool sessionGone();
    // Remembers whether a transaction was open, to know what a lost session took with it.
    void noteState() const;
    /// Throws the matching DatabaseError (clearing res) unless res succeeded.
    /// With clearOnSuccess the result is freed when it succeeded too.
    void checkResult(PGresult *res, const QString &statement, bool clearOnSuccess = false) const;
    static std::unique_ptr<Database> connectWith(const std::vector<std::pair<std::string, std::string>> &keywords,
                                                 const QString &name);

    QString name_;
    QStringList params_;
    PGconn *handle_ = nullptr;
    bool owned_ = false;
    std::vector<Query *> queries_;
    // Statements prepared on the attached session: text and parameter types -> name.
    QHash<QByteArray, QByteArray> prepared_;
    // Their result columns, for Query::Describe (same key).
    QHash<QByteArray, std::shared_ptr<PGresult>> described_;
    void forgetPrepared();
    mutable PGTransactionStatusType lastTx_ = PQTRANS_IDLE;
    mutable bool lostInTransaction_ = false;
    bool waitedThisOutage_ = false;
    int reconnectWaitMs_ = 15000;
    QByteArray role_; // current_user when the session had taken a role
    std::vector<std::pair<QByteArray, QByteArray>> settings_;
};

/// Rolls back when destroyed unless committed; starts one on construction.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void Commit();
    void Rollback();
    bool Active() const { return active_; }

private:
    Database &db_;
    bool active_ = false;
};
