/*
 * Builds the database layer's exceptions and picks the class to throw: a lost connection is
 * decided first, then the SQLSTATE selects the type.
 */
#include "DatabaseError.h"

DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &statement,
                             bool connectionUsable)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState), statement_(statement),
      connectionUsable_(connectionUsable)
{
}

BrokenConnection::BrokenConnection(const QString &message, const QString &sqlState, const QString &statement)
    : DatabaseError(message, sqlState, statement, false)
{
}

void throwDatabaseError(const QString &message, const QString &sqlState, const QString &statement,
                        bool connectionUsable)
{
    // Tested before the other codes, so an error on an unusable connection is a BrokenConnection
    // whatever its code; class 08 states such as 08006 count as lost even when the caller passed
    // true.
    if (!connectionUsable || sqlState.startsWith(QLatin1String("08")))
        throw BrokenConnection(message, sqlState, statement);
    if (sqlState == QLatin1String("23505"))
        throw UniqueViolation(message, sqlState, statement);
    if (sqlState == QLatin1String("23503"))
        throw ForeignKeyViolation(message, sqlState, statement);
    if (sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01"))
        throw SerializationFailure(message, sqlState, statement);
    throw DatabaseError(message, sqlState, statement, true);
}
