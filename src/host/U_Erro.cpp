/*
 * Turns an error into a modal dialog in the server's wording, and routes accounting
 * inconsistencies to a list screen instead. Two halves meet here: a libpq notice receiver collects
 * inconsistency details per connection as they arrive, and the dialog takes that collection when
 * an error text carries the accounting mark. An ordinary message is kept raw, sent to the server
 * for its wording when the session can answer, then shown. An inconsistency is recorded, listed
 * and cleared, in that order. A connection has to be watched before the work that raises the
 * notices, or the client holds no list for it.
 */
#include "host/U_Erro.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "host/U_ProcessarContabilizacaoInconsistencia.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cstring>
#include <map>
#include <memory>

TF_Erro *F_Erro = nullptr;

namespace {

constexpr const char *AvisoInconsistencia = "CTB_ONLINE_INCONSISTENCIA";

struct Vigia {
    PQnoticeReceiver anterior = nullptr;
    void *argAnterior = nullptr;
    QStringList pendentes; // one JSON object per inconsistency
};

// Watched connections, keyed by handle. The function-local static is built on first use, so it
// does not depend on the initialisation order of other globals.
std::map<PGconn *, Vigia> &vigias()
{
    static std::map<PGconn *, Vigia> v;
    return v;
}

void recebeAviso(void *arg, const PGresult *res)
{
    // The argument is the handle given at registration and serves only as a lookup key. A handle
    // without an entry makes the notice be dropped.
    auto it = vigias().find(static_cast<PGconn *>(arg));
    if (it == vigias().end())
        return;
    const char *primario = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
    // The whole primary text must match here, while TranslateMessage only looks for the shorter
    // mark inside a message. A match is consumed and never reaches the former receiver, even when
    // it carries no detail.
    if (primario && std::strcmp(primario, AvisoInconsistencia) == 0) {
        if (const char *detalhe = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL))
            it->second.pendentes << QString::fromUtf8(detalhe);
        return;
    }
    if (it->second.anterior)
        it->second.anterior(it->second.argAnterior, res);
}

// The client's list as a JSON array, emptied; a null text when nobody watches
// the handle (the session's own list is used then).
QString tomaPendentes(PGconn *handle)
{
    auto it = vigias().find(handle);
    if (it == vigias().end())
        return {};
    // Details are joined unparsed: {"a":1} and {"a":2} give [{"a":1},{"a":2}]. A watched handle
    // with nothing pending gives "[]", which is not null, so the caller can tell it from an
    // unwatched one.
    const QString lista = QLatin1Char('[') + it->second.pendentes.join(QLatin1Char(',')) + QLatin1Char(']');
    it->second.pendentes.clear();
    return lista;
}

} // namespace

void VigiaInconsistenciasContabeis(PGconn *handle)
{
    if (!handle)
        return;
    // A null function only reads the current one: a handle freed and another
    // opened at the same address is watched afresh.
    if (PQsetNoticeReceiver(handle, nullptr, nullptr) == recebeAviso && vigias().count(handle))
        return;
    Vigia &v = vigias()[handle];
    // An entry may remain from an earlier connection at this address. It is reset before the
    // former receiver is stored, so old details do not pass to the new connection.
    v = Vigia{};
    v.anterior = PQsetNoticeReceiver(handle, recebeAviso, handle);
    // libpq hands back only the function, not its argument; libpq's default
    // receiver ignores it, which is what a host normally leaves in place.
    v.argAnterior = nullptr;
}

void LiberaVigiaInconsistencias(PGconn *handle)
{
    // Erasing returns the next iterator, so the loop advances by hand only over skipped entries.
    // libpq writes into the handle here, so it must be released before the connection is closed.
    for (auto it = vigias().begin(); it != vigias().end();) {
        if (handle && it->first != handle) {
            ++it;
            continue;
        }
        PQsetNoticeReceiver(it->first, it->second.anterior, it->second.argAnterior);
        it = vigias().erase(it);
    }
}

TF_Erro::TF_Erro(QWidget *parent, Database *db)
    : TCF_Erro(parent)
    , db_(db)
{
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->exec(Memo1->mapToGlobal(p)); });
    Memo1->installEventFilter(this);
}

TF_Erro::~TF_Erro()
{
    if (F_Erro == this)
        F_Erro = nullptr;
}

Database &TF_Erro::db() const
{
    // The dialog's own connection wins over the shared one. TranslateMessage repeats this choice
    // without the throw, because it can still show the raw text with no connection.
    Database *d = db_ ? db_ : (DataModule_Library ? DataModule_Library->Database1 : nullptr);
    if (!d)
        throw DatabaseError(QStringLiteral("Conexão \"Data_Base\" não disponível"));
    return *d;
}

void TF_Erro::Translate(QObject *Sender, const std::exception &E)
{
    // EAbort ends an operation silently, so nothing is shown for it.
    if (dynamic_cast<const EAbort *>(&E))
        return;
    TranslateMessage(Sender, exceptionMessage(E));
}

void TF_Erro::TranslateMessage(QObject *, const QString &message)
{
    if (message.contains(QLatin1String(MarcaContabilizacao))) {
        ProcessaInconsistencias();
        return;
    }
    // Stored before the server is asked, so the original text survives whichever branch follows.
    sMensagemTecnica = message;
    Memo1->clear();
    Database *d = db_ ? db_ : (DataModule_Library ? DataModule_Library->Database1 : nullptr);
    PGconn *handle = d ? d->Handle() : nullptr;
    if (!handle || PQstatus(handle) != CONNECTION_OK || PQtransactionStatus(handle) == PQTRANS_INERROR) {
        // The server cannot be asked (no session, a lost one, or a failed
        // transaction its owner must end first): the raw text is shown.
        Memo1->setPlainText(message);
    } else {
        try {
            Query q(*d);
            q.SQL << QStringLiteral("select pkg_erro.mensagem_erro(:mensagem) mensagem");
            q.ParamByName(QStringLiteral("mensagem")).AsString(message);
            q.Open();
            Memo1->setPlainText(q.FieldByName(QStringLiteral("MENSAGEM")).AsString());
        } catch (const std::exception &falha) {
            // The translation's own failure replaces the message; the
            // original stays in the technical information.
            Memo1->setPlainText(exceptionMessage(falha));
            sMensagemTecnica = exceptionMessage(falha) + QStringLiteral("\n\n") + message;
        }
    }
    showModal(this);
}

void TF_Erro::ProcessaInconsistencias()
{
    Database &d = db();
    {
        Query q(d);
        q.SQL << QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia(cast(:lista as jsonb))");
        // Taking the list also empties it, so the same details are not recorded again by a later
        // error.
        const QString lista = tomaPendentes(d.Handle());
        if (lista.isNull())
            q.ParamByName(QStringLiteral("lista")).SetNull();
        else
            q.ParamByName(QStringLiteral("lista")).AsString(lista);
        q.Open();
    }
    // An error from the list screen is held back until the clearing below has run, then raised
    // again.
    std::exception_ptr falha;
    try {
        auto tela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(nullptr, &d);
        tela->Q_Inconsistencia->Close();
        tela->Q_Inconsistencia->Open();
        if (!tela->Q_Inconsistencia->IsEmpty())
            showModal(tela.get());
    } catch (...) {
        falha = std::current_exception();
    }
    // Cleared whatever happened to the list.
    {
        std::unique_ptr<Transaction> t;
        // With a transaction already open the clearing joins it and its owner decides the commit.
        // Only a transaction begun here is committed here.
        if (!d.InTransaction())
            t = std::make_unique<Transaction>(d);
        Query zera(d);
        zera.SQL << QStringLiteral("select pkg_inconsistencia_contabil.zera_inconsistencia()");
        zera.Open();
        Query apaga(d);
        apaga.SQL << QStringLiteral("delete from zelta_fis.inconsistencia_contabilizacao");
        apaga.ExecSQL();
        if (t)
            t->Commit();
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click()
{
    done(mrOk);
}

QString TF_Erro::InformacoesTecnicas() const
{
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
        .join(QLatin1Char('\n'));
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(InformacoesTecnicas());
}

bool TF_Erro::eventFilter(QObject *watched, QEvent *event)
{
    // Memo1 receives the focus when the dialog is shown, so keys reach it before the dialog. Enter
    // is turned into the close action and Escape is swallowed.
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Fechar1->trigger();
            return true;
        }
        if (key == Qt::Key_Escape)
            return true; // only "&OK" and "Fechar" close it
    }
    return TCF_Erro::eventFilter(watched, event);
}

void TF_Erro::keyPressEvent(QKeyEvent *event)
{
    // Covers Escape when another widget has the focus: QDialog would otherwise reject the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TCF_Erro::keyPressEvent(event);
}

void TF_Erro::showEvent(QShowEvent *event)
{
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    TCF_Erro::showEvent(event);
    Memo1->setFocus();
}
