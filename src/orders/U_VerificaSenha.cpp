/*
 * Checks a user and password by opening a separate database connection with them. Showing the
 * dialog fills in the connected user; the OK button and the keys handled in the two fields all
 * lead to SpeedButton2Click, which makes the attempt and sets Conectou. The caller reads Conectou
 * or the dialog result.
 */
#include "U_VerificaSenha.h"

#include "dialogs/Avisos.h"
#include "database/Database.h"
#include "database/Query.h"
#include "U_LoginLiberacaoPesagemDesossa.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"

#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TF_VerificaSenha::TF_VerificaSenha(Database &shared, QWidget *parent)
    : TFilter5(parent)
    , shared_(shared)
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(tr("Login"));

    Label1 = new QLabel(tr("Digite o nome do usuário e a senha"), pnlClient);
    Label1->setObjectName(QStringLiteral("Label1"));
    Usuario = new QLineEdit(pnlClient);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(pnlClient);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    ForcaMinusculas(Senha);

    auto *form = new QFormLayout;
    form->addRow(tr("Usuário"), Usuario);
    form->addRow(tr("Senha"), Senha);
    auto *layout = new QVBoxLayout(pnlClient);
    layout->addWidget(Label1);
    layout->addLayout(form);

    Usuario->installEventFilter(this);
}

// Defined here because freeing the unique_ptr needs the full Database type, which the header only
// declares.
TF_VerificaSenha::~TF_VerificaSenha() = default;

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    runGuarded(this, [this] { FormShow(); });
}

void TF_VerificaSenha::FormShow()
{
    Usuario->setText(UsuarioBanco());
    Conectou = false;
    Senha->setFocus();
}

void TF_VerificaSenha::UsuarioExit()
{
    Usuario->setText(Usuario->text().toUpper());
}

bool TF_VerificaSenha::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched: it still goes on to the base class, so the field handles its loss
    // of focus as usual.
    if (watched == Usuario && event->type() == QEvent::FocusOut)
        runGuarded(this, [this] { UsuarioExit(); });
    return TFilter5::eventFilter(watched, event);
}

// Enter in the user field moves on to the password. Enter in the password field, and Escape in
// either field, run the check. Returning true keeps the base class from handling the key as well.
bool TF_VerificaSenha::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if (focusWidget() == Usuario) {
        if (enter) {
            UsuarioExit();
            Senha->setFocus();
            return true;
        }
        if (escape) {
            SpeedButton2Click();
            return true;
        }
    } else if (focusWidget() == Senha && (enter || escape)) {
        SpeedButton2Click();
        return true;
    }
    return TFilter5::FormKeyDown(event);
}

void TF_VerificaSenha::B_OKClick()
{
    SpeedButton2Click();
}

void TF_VerificaSenha::B_CancelaClick()
{
    Conectou = false;
    TFilter5::B_CancelaClick();
}

void TF_VerificaSenha::SpeedButton2Click()
{
    // The check can start while the user field still has the focus, so the upper case is applied
    // here too.
    UsuarioExit();
    try {
        // Makes sure the shared connection is alive before copying its server.
        Query query1(shared_);
        query1.SQL << QStringLiteral("SELECT /*PRG #4760*/ 1");
        // A failure here is dropped on purpose of the flow: the login attempt below decides the
        // result.
        query1.Open();
    } catch (...) {
    }
    // Frees the connection of an earlier check before the next one opens; the assignment alone
    // would free it only afterwards.
    Database_Login.reset();
    Database_Login = AbreConexaoLogin(shared_, Usuario->text(), Senha->text());
    if (Database_Login) {
        Conectou = true;
        done(QDialog::Accepted);
        return;
    }
    Conectou = false;
    Erro(this, tr("Senha e usuário não combinam !"));
    Senha->setFocus();
}
