#pragma once
// The data module: owner of the shared connection "Data_Base" for the module's
// whole life, plus the grid captions and shared grid font.

#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

#include "Database.h"

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    /// The shared connection, named "Data_Base"; attached to the host's session by DBSync.
    Database *Database1;

    /// After a connection of our own opens: SET ROLE zelta_user (membership is
    /// the server's check; PostgreSQL roles carry no password of their own), the
    /// session's national settings, and the company from "DEFAULT COMPANY" (1 by default).
    void Database1AfterConnect(Database &db);
    /// Loads the grid captions from "traducaodevexpress.ini" beside the executable, when present.
    void DataModuleCreate();
    /// Makes the company current in the session (pkg_zelta.set_empresa).
    void SetEmpresa(double empresa);

    /// Grid captions of the localiser file (its second language), when loaded.
    bool LocalizadorAtivo() const { return localizerActive_; }
    QString TextoLocalizado(const QString &key, const QString &fallback = {}) const;
    /// Loads a localiser file; false when it is missing or has no second language.
    bool CarregaLocalizador(const QString &path);
    /// Font of the shared grid styles (Verdana 8 pt).
    QFont FonteGrade() const;

private:
    std::unique_ptr<Database> database_;
    QHash<QString, QString> captions_;
    bool localizerActive_ = false;
};

extern TDataModule_Library *DataModule_Library;
