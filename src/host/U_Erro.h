#pragma once
// The module's error dialog. Every exception that escapes a screen's handler
// is shown here in the server's wording, with the raw text kept as technical
// information the operator can copy. Online-accounting inconsistencies
// ("CTB_ONLINE") are recorded, listed and cleared instead.

#include "host/C_Erro.h"

#include <exception>

#include <libpq-fe.h>

class Database;

class TF_Erro : public TCF_Erro {
    Q_OBJECT
public:
    /// db: the connection used; nullptr = the shared "Data_Base".
    explicit TF_Erro(QWidget *parent = nullptr, Database *db = nullptr);
    ~TF_Erro() override;

    /// Raw message of the last error shown.
    QString sMensagemTecnica;

    /// The application's exception handler. A failure of the translation
    /// itself is raised from here in place of the error being shown.
    void Translate(QObject *Sender, const std::exception &E);
    /// Same, for a message text.
    void TranslateMessage(QObject *Sender, const QString &message);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    /// The clipboard text of the technical information.
    QString InformacoesTecnicas() const;

    static constexpr const char *MarcaContabilizacao = "CTB_ONLINE";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Database &db() const;
    void ProcessaInconsistencias();
    Database *db_;
};

/// Keeps, on the client, every accounting inconsistency the server reports on
/// handle, so the list reaches the operator even when the transaction that
/// found it rolls back. Other notices go on to the receiver there was before.
void VigiaInconsistenciasContabeis(PGconn *handle);
/// Gives the handle its former notice receiver back (nullptr: every handle).
void LiberaVigiaInconsistencias(PGconn *handle = nullptr);

/// The error dialog created at module load.
extern TF_Erro *F_Erro;
