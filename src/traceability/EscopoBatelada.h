#pragma once
// A batch's own transaction, or a savepoint of the one the caller already
// holds; undone whichever way it leaves unless confirmed. A connection lost
// while undoing takes the batch with it.

#include "database/Database.h"
#include "database/DatabaseError.h"

class EscopoBatelada {
public:
    explicit EscopoBatelada(Database &db) : db_(db), propria_(!db.InTransaction())
    {
        db_.ExecSimple(propria_ ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT batelada"));
    }
    ~EscopoBatelada()
    {
        if (ativo_)
            desfaz();
    }
    EscopoBatelada(const EscopoBatelada &) = delete;
    EscopoBatelada &operator=(const EscopoBatelada &) = delete;

    void confirma()
    {
        db_.ExecSimple(propria_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT batelada"));
        ativo_ = false;
    }
    void desfaz()
    {
        ativo_ = false;
        try {
            if (db_.Connected())
                db_.ExecSimple(propria_ ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO SAVEPOINT batelada"));
        } catch (const DatabaseError &) {
        }
    }

private:
    Database &db_;
    bool propria_;
    bool ativo_ = true;
};
