#pragma once
// One exception root for everything the database layer reports: the server's
// text and SQLSTATE, the statement that failed and whether the connection can
// still be used. Typed cases let callers react to the few errors they handle.

#include <QString>
#include <stdexcept>

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString &message, const QString &sqlState = {}, const QString &statement = {},
                  bool connectionUsable = true);

    /// The server's message (or ours for client-side errors), without a trailing newline.
    const QString &message() const { return message_; }
    /// Five-character SQLSTATE; empty for errors raised by this layer itself.
    const QString &sqlState() const { return sqlState_; }
    /// The statement as sent (after the parameter rewrite), when there was one.
    const QString &statement() const { return statement_; }
    /// False when the connection was lost: the session must be reopened.
    bool connectionUsable() const { return connectionUsable_; }

private:
    QString message_;
    QString sqlState_;
    QString statement_;
    bool connectionUsable_;
};

/// 23505
class UniqueViolation : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// 23503
class ForeignKeyViolation : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// 40001 and deadlocks (40P01): the transaction may be retried.
class SerializationFailure : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// The server went away or the handle is unusable; connectionUsable() is false.
class BrokenConnection : public DatabaseError {
public:
    BrokenConnection(const QString &message, const QString &sqlState = {}, const QString &statement = {});
};

/// Raises the typed error that matches the SQLSTATE (DatabaseError for the rest).
[[noreturn]] void throwDatabaseError(const QString &message, const QString &sqlState, const QString &statement,
                                     bool connectionUsable);
