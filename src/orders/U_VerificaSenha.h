#pragma once
// User check before a guarded operation: the typed user and password must
// open a connection to the plant database. A failed check keeps the dialog
// open for another try.

#include "dialogs/C_Filter5.h"

#include <memory>

class Database;
class QLabel;
class QLineEdit;

class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(Database &shared, QWidget *parent = nullptr);
    ~TF_VerificaSenha() override;

    QLabel *Label1 = nullptr;
    QLineEdit *Usuario = nullptr; ///< upper case
    QLineEdit *Senha = nullptr;   ///< "*", typed text forced to lower case

    /// The last check succeeded.
    bool Conectou = false;

    void FormShow();
    void UsuarioExit();
    void SpeedButton2Click();

public slots:
    void B_OKClick() override;
    void B_CancelaClick() override;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Database &shared_;
    /// Open after a successful check until the dialog is freed.
    std::unique_ptr<Database> Database_Login;
};
