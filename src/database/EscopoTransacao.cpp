/*
 * Opens a transaction or a savepoint, as the session's state at construction decides, and ends it
 * with the matching statement; the destructor undoes what was not confirmed.
 */
#include "EscopoTransacao.h"

#include "Database.h"
#include "DatabaseError.h"

EscopoTransacao::EscopoTransacao(Database &db, const char *savepoint)
    : db_(db), savepoint_(QString::fromLatin1(savepoint)), propria_(!db.InTransaction())
{
    db_.ExecSimple(propria_ ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + savepoint_);
}

EscopoTransacao::~EscopoTransacao()
{
    if (ativo_)
        desfaz();
}

void EscopoTransacao::confirma()
{
    db_.ExecSimple(propria_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    // Reached only when the statement succeeded: if COMMIT throws, the destructor still tries to
    // undo.
    ativo_ = false;
}

void EscopoTransacao::desfaz()
{
    ativo_ = false;
    try {
        if (db_.Connected())
            db_.ExecSimple(propria_ ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
    } catch (const DatabaseError &) {
        // The connection went while undoing: the server drops the work with it.
    }
}
