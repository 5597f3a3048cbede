// The error dialog on the real server: the server's wording with the raw text
// kept for copying, the accounting-inconsistency flow and its report, and
// errors escaping a screen's handler reaching the dialog while the screen
// stays open.

#include "PgTestFixture.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/AppException.h"
#include "dialogs/C_Form5.h"
#include "dialogs/ModalHost.h"
#include "host/U_Erro.h"
#include "host/U_ProcessarContabilizacaoInconsistencia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

// Without this GoogleTest would treat a QString as a container and print it character by
// character.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Puts a library data module and an error dialog on the fixture's connection. The globals only
// borrow what the two unique_ptrs own, so code reaching the dialog through F_Erro works on the
// same object as the tests.
class ErrorDialog : public PgTestFixture {
protected:
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<TF_Erro> erro;

    void SetUp() override
    {
        PgTestFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before conn() is used.
        if (HasFatalFailure())
            return;
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        module->Database1->AttachHandle(conn());
        erro = std::make_unique<TF_Erro>();
        F_Erro = erro.get();
    }
    void TearDown() override
    {
        // The responder and the handler may hold references to locals of the test that just ended,
        // so they go first. The dialog goes before the module, and the handle is detached before
        // the base fixture takes down the connection.
        setModalResponder({});
        setApplicationExceptionHandler({});
        erro.reset();
        // The module is missing when SetUp stopped early.
        if (module)
            module->Database1->DetachHandle();
        DataModule_Library = nullptr;
        module.reset();
        PgTestFixture::TearDown();
    }

    // A real server error, as a screen would meet it.
    DatabaseError serverError(const QString &sql)
    {
        try {
            Query q(*module->Database1);
            q.SQL << sql;
            q.ExecSQL();
        } catch (const DatabaseError &e) {
            return e;
        }
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // a placeholder error lets the test run on.
        ADD_FAILURE() << "statement did not fail: " << sql.toStdString();
        return DatabaseError("no error");
    }

    // Asks the same server function for the expected wording, so the tests follow a change of the
    // texts on the server without being edited.
    QString translated(const QString &raw)
    {
        Query q(*module->Database1);
        q.SQL << "select pkg_erro.mensagem_erro(:m) t";
        q.ParamByName("m").AsString(raw);
        q.Open();
        return q.FieldByName("T").AsString();
    }

    // The arguments are pasted into the SQL as they are, so they must not contain a single quote.
    // The key also makes the document number: "K1" gives "DOC-K1".
    void registerInconsistency(const char *chave, const char *descricao)
    {
        exec(std::string("select pkg_inconsistencia_contabil.registrar_inconsistencia(1, '2026-12-14 10:00', '") + chave
             + "', 'NF', 'DOC-" + chave + "', '" + descricao + "')");
    }
};

} // namespace

TEST_F(ErrorDialog, ShowsTheServersWordingAndKeepsTheRawTextUntilOk)
{
    const DatabaseError e = serverError("insert into zelta_fis.empresa (codigo_empresa, razao_social) values (1, 'x')");
    QString caption, memo;
    bool openAfterEscape = false;
    // The responder plays the operator, and the order counts: Escape is tried first and the
    // visibility noted, and only then does the button close the window. Clicking first would make
    // the Escape check meaningless.
    setModalResponder([&](QDialog *d) {
        caption = d->windowTitle();
        memo = d->findChild<QPlainTextEdit *>("Memo1")->toPlainText();
        QTest::keyClick(d->findChild<QPlainTextEdit *>("Memo1"), Qt::Key_Escape);
        openAfterEscape = d->isVisible();
        d->findChild<QPushButton *>("SpeedButton1")->click();
        return d->result();
    });
    erro->Translate(nullptr, e);
    EXPECT_EQ(caption, "Mensagem");
    EXPECT_EQ(memo, translated(e.message()));
    EXPECT_FALSE(memo.isEmpty());
    // The memo holds the translated wording while this field keeps the server's text unchanged.
    EXPECT_EQ(erro->sMensagemTecnica, e.message());
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(erro->result(), mrOk);
}

TEST_F(ErrorDialog, EnterOnTheMemoCloses)
{
    setModalResponder([&](QDialog *d) {
        auto *memo = d->findChild<QPlainTextEdit *>("Memo1");
        memo->setFocus();
        // The key goes to the memo and nothing else here closes the window, so the result can only
        // come from Return being handled there.
        QTest::keyClick(memo, Qt::Key_Return);
        return d->result();
    });
    erro->Translate(nullptr, std::runtime_error("Falha qualquer"));
    EXPECT_FALSE(erro->isVisible());
    EXPECT_EQ(erro->result(), mrOk);
}

TEST_F(ErrorDialog, CopyingTechnicalInformationGivesBothBlocks)
{
    struct Case {
        const char *name;
        QString raw;
    };
    // The second raw text is three spaces: the technical block must still end with exactly those,
    // neither trimmed nor replaced.
    const Case cases[] = {
        {"translated message", "ERROR:  Produto 10 bloqueado para a linha\nCONTEXT:  PL/pgSQL function x line 3"},
        {"empty translation", "   "},
    };
    for (const Case &c : cases) {
        setModalResponder([&](QDialog *d) {
            // Copying happens while the window is open, before the button ends it; the clipboard
            // is read only after Translate has returned.
            d->findChild<QAction *>("Copiarinformaestcnicas1")->trigger();
            d->findChild<QPushButton *>("SpeedButton1")->click();
            return d->result();
        });
        erro->Translate(nullptr, std::runtime_error(c.raw.toStdString()));
        const QString shown = translated(c.raw);
        EXPECT_EQ(QApplication::clipboard()->text(),
                  "****** Mensagem Exibida ******\n" + shown + "\n\n****** Mensagem Técnica ******\n" + c.raw)
            << c.name;
    }
}

TEST_F(ErrorDialog, FailingTranslationReplacesTheMessageAndIsStillShown)
{
    // With the function gone the translation itself raises a server error, which names
    // mensagem_erro and so can be told apart from "original".
    exec("drop function pkg_erro.mensagem_erro(text)");
    QString memo;
    setModalResponder([&](QDialog *d) {
        memo = d->findChild<QPlainTextEdit *>("Memo1")->toPlainText();
        return int(mrOk);
    });
    EXPECT_NO_THROW(erro->Translate(nullptr, std::runtime_error("original")));
    EXPECT_TRUE(memo.contains("mensagem_erro")) << memo.toStdString();
    // The first error must survive at the end of the technical text although the memo now shows
    // the second.
    EXPECT_TRUE(erro->sMensagemTecnica.endsWith("original")) << erro->sMensagemTecnica.toStdString();
}

// The host's session dies under the operator: the module reopens it on the
// same handle, so the operator sees at most one window and the next action works.
TEST_F(ErrorDialog, LostConnectionIsToldAtMostOnceAndTheNextActionWorks)
{
    // A second session is needed because the test ends it from outside, and conn() has to stay
    // alive to send that command.
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    Database sessao("Sessao");
    sessao.AttachHandle(op);
    TF_Erro dialogo(nullptr, &sessao);
    setApplicationExceptionHandler([&](QObject *s, const std::exception &e) { dialogo.Translate(s, e); });
    // The process number identifies the server side of the session; a different one on the same
    // PGconn later proves a reconnection.
    const int antes = PQbackendPID(op);
    exec("select pg_terminate_backend(" + std::to_string(antes) + ")");

    QStringList shown;
    setModalResponder([&](QDialog *d) {
        shown << d->findChild<QPlainTextEdit *>("Memo1")->toPlainText();
        return int(mrOk);
    });
    // The first action meets the dead session and the second must already work, so both together
    // may show one window at most.
    for (int acao = 0; acao < 2; ++acao)
        runGuarded(nullptr, [&] {
            Query q(sessao);
            q.SQL << "select 1";
            q.Open();
        });
    EXPECT_LE(shown.size(), 1);
    for (const QString &m : shown)
        EXPECT_FALSE(m.trimmed().isEmpty());
    Query q(sessao);
    // Asking for the user checks that the session was reopened with the operator's login and not
    // with another one.
    q.SQL << "select current_user::text as u";
    q.Open();
    EXPECT_EQ(q.FieldByName("u").AsString(), "operador_teste");
    EXPECT_NE(PQbackendPID(op), antes);
    sessao.DetachHandle();
}

// Whatever breaks inside the error dialog, the operator still sees a window.
TEST_F(ErrorDialog, AFailingHandlerStillShowsAPlainWindow)
{
    // The handler stands for an error dialog that fails itself, which leaves runGuarded to show
    // something on its own.
    setApplicationExceptionHandler([](QObject *, const std::exception &) { throw std::runtime_error("sem dialogo"); });
    QString text, details;
    setModalResponder([&](QDialog *d) {
        // Any other kind of window leaves both texts empty, and the comparisons below then fail.
        auto *box = qobject_cast<QMessageBox *>(d);
        if (box) {
            text = box->text();
            details = box->detailedText();
        }
        return int(mrOk);
    });
    // The result is false because the action threw. The window's main text is the handler's error,
    // and the original one moves to the details.
    EXPECT_FALSE(runGuarded(nullptr, [] { throw std::runtime_error("falha original"); }));
    EXPECT_EQ(text, "sem dialogo");
    EXPECT_EQ(details, "falha original");
}

TEST_F(ErrorDialog, AccountingInconsistenciesAreListedThenCleared)
{
    registerInconsistency("K2", "Conta contábil do produto não cadastrada");
    registerInconsistency("K1", "Centro de custo inválido");
    QString caption, total;
    int rows = -1;
    setModalResponder([&](QDialog *d) {
        caption = d->windowTitle();
        rows = d->findChild<QTableView *>("cxGrid1")->model()->rowCount();
        total = d->findChild<QLabel *>("lblTotal")->text();
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    });
    // A marker value: Translate must leave it alone, since the accounting flow lists the entries
    // and translates nothing.
    erro->sMensagemTecnica = "anterior";
    // CTB_ONLINE inside the text selects the accounting flow. Here it stands in mid-sentence and
    // in the next test alone, so neither its position nor the words around it matter.
    erro->Translate(nullptr, std::runtime_error("ORA-20001: falha na contabilizacao CTB_ONLINE lote 7"));
    EXPECT_EQ(caption, "Inconsistências Contábeis");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(total, "Total:2");
    EXPECT_EQ(erro->sMensagemTecnica, "anterior") << "no translation in this flow";
    EXPECT_EQ(rowCount("select 1 from zelta_fis.inconsistencia_contabilizacao"), 0);
    // The table alone would not prove the clearing: entries still pending would be written by this
    // call and come back with the next accounting error.
    EXPECT_EQ(scalar("select pkg_inconsistencia_contabil.grava_inconsistencia()"), "0") << "pending list cleared";
}

TEST_F(ErrorDialog, AccountingErrorWithoutInconsistenciesShowsNothing)
{
    int shown = 0;
    setModalResponder([&](QDialog *) {
        ++shown;
        return int(mrOk);
    });
    erro->Translate(nullptr, std::runtime_error("CTB_ONLINE"));
    // Nothing was registered, so not even an empty list may open.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(rowCount("select 1 from zelta_fis.inconsistencia_contabilizacao"), 0);
}

TEST_F(ErrorDialog, ClearingStillRunsWhenTheListFails)
{
    registerInconsistency("K1", "Centro de custo inválido");
    // Throwing from the responder imitates a list screen that breaks while open. The exception has
    // to leave Translate, yet the entries must be gone, or the next accounting error would list
    // them again.
    setModalResponder([&](QDialog *) -> int { throw std::runtime_error("tela falhou"); });
    EXPECT_THROW(erro->Translate(nullptr, std::runtime_error("x CTB_ONLINE y")), std::runtime_error);
    EXPECT_EQ(rowCount("select 1 from zelta_fis.inconsistencia_contabilizacao"), 0);
}

TEST_F(ErrorDialog, InconsistencyReportHoldsHeaderRowsAndTotal)
{
    registerInconsistency("K1", "Centro de custo inválido");
    registerInconsistency("K2", "Conta contábil do produto não cadastrada");
    // Translate is not involved here, so the test itself has the server write the registered
    // entries before the query opens.
    exec("select pkg_inconsistencia_contabil.grava_inconsistencia()");
    // The fixed date makes the printed period predictable, with 14/12/2026 at both ends. The last
    // argument, false, keeps the setting for the whole session and not just for this statement.
    exec("select set_config('zelta.sysdate_fixa', '2026-12-14 08:30:00', false)");

    TF_ProcessarContabilizacaoInconsistencia tela;
    tela.Q_Inconsistencia->Open();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    // Printing to a PDF file needs no printer and leaves a document whose text can be read back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    tela.Relatorio(printer);

    QProcess p;
    // Needs pdftotext on the machine; without it the wait below fails and stops the test.
    // "-layout" keeps the columns in place and "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QString hoje = "14/12/2026";
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização")) << text.toStdString();
    EXPECT_TRUE(text.contains("Empresa: FRIGORIFICO TESTE LTDA")) << text.toStdString();
    EXPECT_TRUE(text.contains("Período: " + hoje + " a " + hoje)) << text.toStdString();
    for (const char *s : {"DOC-K1", "DOC-K2", "Centro de custo inválido", "Descrição", "Espécie", "Total:2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(ErrorDialog, ErrorEscapingAScreenHandlerIsShownAndTheScreenStaysOpen)
{
    setApplicationExceptionHandler([](QObject *s, const std::exception &e) { F_Erro->Translate(s, e); });
    TF_Single_Form5 tela;
    QPushButton *b = tela.addToolButton("B_Falha", "Falha");
    QObject::connect(b, &QPushButton::clicked, &tela, [&] {
        // The guard sits inside the slot because Qt does not support exceptions passing through
        // its signal delivery; the error must be caught before control returns to the button.
        runGuarded(&tela, [&] {
            Query q(*module->Database1);
            q.SQL << "select 1/0";
            q.Open();
        });
    });
    tela.show();
    QString seenTechnical;
    setModalResponder([&](QDialog *d) {
        // The cast relies on the handler above, which shows errors through F_Erro.
        seenTechnical = static_cast<TF_Erro *>(d)->sMensagemTecnica;
        return int(mrOk);
    });
    b->click();
    EXPECT_TRUE(seenTechnical.contains("division by zero")) << seenTechnical.toStdString();
    EXPECT_TRUE(tela.isVisible());

    // An aborted operation is silent.
    seenTechnical.clear();
    // The first slot has to be removed, or the click would still run the division and fill the
    // text that must stay empty.
    QObject::disconnect(b, nullptr, nullptr, nullptr);
    QObject::connect(b, &QPushButton::clicked, &tela, [&] { runGuarded(&tela, [] { throw EAbort(); }); });
    b->click();
    EXPECT_TRUE(seenTechnical.isEmpty());
}

TEST_F(ErrorDialog, InsideAFailedTransactionTheRawTextIsShown)
{
    // The transaction is opened directly through libpq, so the Database object did not start it.
    // The server refuses further statements after the division, so no translation can be fetched
    // and the memo falls back to the raw text.
    PQclear(PQexec(conn(), "begin"));
    PQclear(PQexec(conn(), "select 1/0"));
    ASSERT_EQ(PQtransactionStatus(conn()), PQTRANS_INERROR);
    QString memo;
    setModalResponder([&](QDialog *d) {
        memo = d->findChild<QPlainTextEdit *>("Memo1")->toPlainText();
        return int(mrOk);
    });
    EXPECT_NO_THROW(erro->Translate(nullptr, std::runtime_error("ERROR:  division by zero")));
    EXPECT_EQ(memo, "ERROR:  division by zero");
    EXPECT_EQ(PQtransactionStatus(conn()), PQTRANS_INERROR) << "the owner of the transaction ends it";
    // Ends the transaction so that TearDown gets a session that accepts statements again.
    PQclear(PQexec(conn(), "rollback"));
}

// The online accounting records its inconsistencies inside the transaction it
// then fails: the list must reach the operator although that transaction
// rolled back.
TEST_F(ErrorDialog, InconsistenciesOfARolledBackTransactionStillReachTheOperator)
{
    // Must come before the entry is registered, so that the connection is already being watched
    // when the transaction records it.
    VigiaInconsistenciasContabeis(conn());
    // Releases the watch however the test ends, including the early return of a failed ASSERT.
    struct Libera {
        PGconn *c;
        ~Libera() { LiberaVigiaInconsistencias(c); }
    } libera{conn()};
    Database &d = *module->Database1;
    std::exception_ptr falha;
    try {
        // The exception leaves this block before any commit, so the transaction is rolled back on
        // the way to the catch and the registered row is lost with it.
        Transaction t(d);
        Query registra(d);
        registra.SQL << "select pkg_inconsistencia_contabil.registrar_inconsistencia(1, '2026-12-14 10:00', 'K9', "
                        "'NF', 'DOC-K9', 'Conta contábil do produto não cadastrada')";
        registra.Open();
        Query falhou(d);
        falhou.SQL << "do $$ begin raise exception 'CTB_ONLINE: contabilizacao falhou'; end $$";
        falhou.ExecSQL();
    } catch (...) {
        // Keeping the exception lets the test confirm that the transaction is over, and set the
        // responder, before the error is handed to the dialog.
        falha = std::current_exception();
    }
    ASSERT_TRUE(falha);
    ASSERT_FALSE(d.InTransaction());

    int rows = -1;
    setModalResponder([&](QDialog *dlg) {
        rows = dlg->findChild<QTableView *>("cxGrid1")->model()->rowCount();
        return int(mrOk);
    });
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception &e) {
        erro->Translate(nullptr, e);
    }
    // One row although the insert was rolled back: the entry must have been kept outside the
    // transaction. The initial -1 would mean that no list was shown.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(rowCount("select 1 from zelta_fis.inconsistencia_contabilizacao"), 0) << "cleared after the list";
}
