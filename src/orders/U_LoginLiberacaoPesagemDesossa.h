#pragma once
// Release login: a second person proves a database login before an order is
// closed by hand. The check opens a separate, short-lived connection with the
// typed credentials and passes exactly when it opens; the password is never
// kept or logged.

#include <QDialog>
#include <memory>

class Database;
class QLabel;
class QLineEdit;
class QPushButton;

/// Layout of the login dialogs.
class TCF_Login : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;   ///< user name
    QLineEdit *Edit2 = nullptr;   ///< password: shown as "*", typed text forced to lower case
    QPushButton *B_Ok = nullptr;
    QPushButton *B_Cancel = nullptr;
};

class TF_LoginLiberacaoPesagemDesossa : public TCF_Login {
    Q_OBJECT
public:
    /// `shared` names the server and database the login is checked against.
    explicit TF_LoginLiberacaoPesagemDesossa(Database &shared, QWidget *parent = nullptr);
    ~TF_LoginLiberacaoPesagemDesossa() override;

    /// A login succeeded.
    bool Conected = false;

    void FormActivate();
    void B_OkClick();
    void B_CancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Database &shared_;
    std::unique_ptr<Database> Database_Login;
};

/// Forces the typed text of an edit to lower case, keeping the cursor.
void ForcaMinusculas(QLineEdit *edit);
/// Opens a connection as user/password on the server of `shared`; nullptr when
/// it does not open. Empty names and passwords are refused without trying, so
/// the client's stored or default credentials can never stand in for them.
std::unique_ptr<Database> AbreConexaoLogin(const Database &shared, const QString &usuario, const QString &senha);
