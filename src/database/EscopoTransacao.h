#pragma once
// Work that is all or nothing: its own transaction when none is open, else a
// savepoint of the caller's. Undone whichever way it leaves unless confirmed;
// a connection lost while undoing takes the work with it on the server.

#include <QString>

class Database;

class EscopoTransacao {
public:
    /// `savepoint` names the savepoint used inside a caller's transaction.
    EscopoTransacao(Database &db, const char *savepoint);
    ~EscopoTransacao();
    EscopoTransacao(const EscopoTransacao &) = delete;
    EscopoTransacao &operator=(const EscopoTransacao &) = delete;

    void confirma();
    void desfaz();

private:
    Database &db_;
    QString savepoint_;
    bool propria_;
    bool ativo_ = true;
};
