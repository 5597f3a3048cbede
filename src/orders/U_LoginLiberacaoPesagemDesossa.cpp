/*
 * Asks for a user name and password and checks them by opening a separate database connection with
 * them. The base dialog builds the widgets and the derived one wires them, prefills the current
 * database user on every show and routes Enter and Esc to the same handlers as the buttons. On OK,
 * AbreConexaoLogin tries the login, Conected takes the outcome and the connection is dropped at
 * once. The caller reads Conected once the dialog has closed.
 */
#include "U_LoginLiberacaoPesagemDesossa.h"

#include "database/Database.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void ForcaMinusculas(QLineEdit *edit)
{
    // Listens to textEdited, which Qt emits for user edits but not for setText, so the rewrite
    // below does not call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString lower = text.toLower();
        if (lower != text) {
            // setText moves the cursor to the end, so its place is saved first; otherwise a
            // capital typed in the middle would throw the operator to the end of the text.
            const int pos = edit->cursorPosition();
            edit->setText(lower);
            edit->setCursorPosition(pos);
        }
    });
}

std::unique_ptr<Database> AbreConexaoLogin(const Database &shared, const QString &usuario, const QString &senha)
{
    // A name made of blanks counts as empty, while the password is not trimmed: blanks in it are
    // passed on as typed.
    if (usuario.trimmed().isEmpty() || senha.isEmpty())
        return nullptr;
    try {
        // Plant roles are lower case, as unquoted names fold on the server.
        auto db = shared.OpenWithCredentials(usuario.trimmed().toLower(), senha);
        if (db && db->Connected())
            return db;
    } catch (...) {
        // A refused login is an answer, not an error.
    }
    return nullptr;
}

TCF_Login::TCF_Login(QWidget *parent)
    : QDialog(parent)
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    ForcaMinusculas(Edit2);
    B_Ok = new QPushButton(tr("OK"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    // With auto-default left on, QDialog could press a button on Enter by itself; here
    // keyPressEvent decides what Enter does.
    B_Ok->setAutoDefault(false);
    B_Cancel = new QPushButton(tr("Cancelar"), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_Cancel->setAutoDefault(false);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(tr("Usuário"), this), 0, 0);
    form->addWidget(Edit1, 0, 1);
    form->addWidget(new QLabel(tr("Senha"), this), 1, 0);
    form->addWidget(Edit2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Cancel);
    buttons->addStretch(1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(buttons);
    main->addWidget(Label1);
    main->addLayout(form);
}

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(Database &shared, QWidget *parent)
    : TCF_Login(parent)
    , shared_(shared)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(tr("Login para Liberação"));
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    connectGuarded(B_Ok, &QPushButton::clicked, this, &TF_LoginLiberacaoPesagemDesossa::B_OkClick);
    connectGuarded(B_Cancel, &QPushButton::clicked, this, &TF_LoginLiberacaoPesagemDesossa::B_CancelClick);
}

TF_LoginLiberacaoPesagemDesossa::~TF_LoginLiberacaoPesagemDesossa() = default;

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *event)
{
    TCF_Login::showEvent(event);
    runGuarded(this, [this] { FormActivate(); });
}

void TF_LoginLiberacaoPesagemDesossa::FormActivate()
{
    Edit1->setText(UsuarioBanco());
    Edit2->setFocus();
}

// Enter confirms and Esc cancels whichever field has the focus. Both return without reaching
// QDialog, whose own handling of these keys would otherwise run as well.
void TF_LoginLiberacaoPesagemDesossa::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runGuarded(this, [this] { B_OkClick(); });
        return;
    case Qt::Key_Escape:
        runGuarded(this, [this] { B_CancelClick(); });
        return;
    default:
        TCF_Login::keyPressEvent(event);
    }
}

// Accepts the dialog whether or not the login opened, so the dialog result says just that OK was
// pressed; the answer is in Conected.
void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    Database_Login.reset();
    Database_Login = AbreConexaoLogin(shared_, Edit1->text(), Edit2->text());
    Conected = Database_Login != nullptr;
    // The connection only proves the credentials; nothing runs on it.
    Database_Login.reset();
    Edit2->clear();
    accept();
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    Database_Login.reset();
    reject();
}
