// The module's life as a host drives it: DBSync on a real session, the
// session rows, the language, the clock check before the order list, LibExit.

#include "PgTestFixture.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "host/EntradaProducao.h"
#include "host/LanguageDispatcher.h"
#include "host/ModuleLifecycle.h"
#include "host/U_Erro.h"
#include "orders/U_PesagemDesossa.h"

#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <ostream>
#include <stdexcept>

// Readable failures for Qt texts.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// GoogleTest finds PrintTo through the namespace of the argument's type, so these two stay in the
// global namespace with the Qt types and outside the unnamed one below. A list of "a" and "b"
// prints as [a | b].
static void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

const QString kAvisoPt = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Every test here ends with LibExit, so the module's globals, its language and its hold on the
// connection do not reach the next test.
class Lifecycle : public PgTestFixture {
protected:
    void TearDown() override
    {
        // The responder goes first because it holds this fixture's pointer. LibExit then runs
        // while the borrowed connection is still open, before the base fixture tears down. One
        // test has already called LibExit by then, so a second call must cope with globals that
        // are already null.
        setModalResponder({});
        LibExit();
        PgTestFixture::TearDown();
    }

    // The order argument fills n_value, which decides the row's place in the parameter list,
    // whatever the order of insertion.
    void sessionRow(const QString &name, const QString &value, int order)
    {
        exec(QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('%1', '%2', %3)")
                 .arg(name, value)
                 .arg(order)
                 .toStdString());
    }

    // In LIKE only the percent sign is a wildcard here. The asterisks are literal, so rows of
    // other systems are not counted.
    int moduleRows() { return rowCount("SELECT 1 FROM zelta.zelta_session WHERE name LIKE '*BDE*%'"); }

    // Pins the server clock of the session the module works in.
    void pinServerClock(qint64 secondsFromNow)
    {
        // The offset is added to this computer's time: a negative value puts the server behind.
        // SET holds for one database session, so it must be given on the connection that DBSync
        // received.
        const QDateTime t = QDateTime::currentDateTime().addSecs(secondsFromNow);
        exec("SET zelta.sysdate_fixa = '" + t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() + "'");
    }

    // Records the object name of every modal window and closes it.
    void answerEveryDialog(int result = QDialog::Rejected)
    {
        // Clearing here lets a test call this once per case and compare the whole list each time.
        seen_.clear();
        texts_.clear();
        setModalResponder([this, result](QDialog *d) {
            seen_ << d->objectName();
            // Only message boxes add to texts_, so it can be shorter than seen_ and the two do not
            // match index by index.
            if (auto *box = qobject_cast<QMessageBox *>(d))
                texts_ << box->text();
            return result;
        });
    }

    QStringList seen_;
    QStringList texts_;
};

TEST_F(Lifecycle, SessionRowsBecomeTheParameterListInOrderAndAreConsumed)
{
    // This row goes in first but carries 2, so it must come out after SERVER NAME, which carries
    // 1.
    sessionRow("*BDE*USER NAME", "operador", 2);
    sessionRow("*BDE*SERVER NAME", "planta", 1);
    // The marker is taken out wherever it stands, not just at the start, which turns this name
    // into "AB".
    sessionRow("*BDE*A*BDE*B", "x", 3);
    sessionRow("*BDE*LANGUAGE", "2", 4);
    // This row has the lowest order number, so it would head the list if rows without the marker
    // were taken. It must also still be in the table afterwards.
    sessionRow("OUTRO SISTEMA", "fica", 0);

    DBSync(nullptr, conn(), nullptr);

    Database *db = DataModule_Library->Database1;
    EXPECT_EQ(db->Params(), (QStringList{"SERVER NAME=planta", "USER NAME=operador", "AB=x", "LANGUAGE=2"}));
    EXPECT_EQ(db->Handle(), conn());
    // The host keeps ownership of the connection: the module attaches to it and must not close it.
    EXPECT_FALSE(db->OwnsHandle());
    EXPECT_EQ(moduleRows(), 0);
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta.zelta_session WHERE name = 'OUTRO SISTEMA'"), 1);
    EXPECT_EQ(siLangDispatcher_Main->ActiveLanguage(), 2);

    // Nothing new from the host: the list empties and Portuguese returns.
    DBSync(nullptr, conn(), nullptr);
    EXPECT_TRUE(db->Params().isEmpty());
    EXPECT_EQ(siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST_F(Lifecycle, LanguageComesFromTheLanguageRow)
{
    struct Case {
        const char *value; // nullptr: no row at all
        int language;
        QString warning;
        QString errorCaption; // the load-time error dialog follows the language too
    };
    // The order of the cases matters: "x" follows "3", so its Portuguese result shows that an
    // unreadable value resets the language and does not leave English in force. An empty text and
    // the out-of-range "7" end in Portuguese as well.
    const Case cases[] = {
        {nullptr, 1, kAvisoPt, "Mensagem"},
        {"1", 1, kAvisoPt, "Mensagem"},
        {"2", 2, QStringLiteral("La fecha/hora del servidor es muy diferente de la del ordenador local."), "Mensaje"},
        {"3", 3, QStringLiteral("Server date/time is too different from the local computer."), "Message"},
        {"x", 1, kAvisoPt, "Mensagem"},
        {"", 1, kAvisoPt, "Mensagem"},
        {"7", 1, kAvisoPt, "Mensagem"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(no row)");
        // The row needs no clean-up, because the DBSync below consumes it before the next case
        // adds its own.
        if (c.value)
            sessionRow("*BDE*LANGUAGE", c.value, 1);
        DBSync(nullptr, conn(), nullptr);
        EXPECT_EQ(siLangDispatcher_Main->ActiveLanguage(), c.language);
        EXPECT_EQ(entrada::AvisoRelogio(), c.warning);
        EXPECT_EQ(F_Erro->windowTitle(), c.errorCaption);
    }
}

TEST_F(Lifecycle, SecondDBSyncClosesOpenDataSetsAndReattaches)
{
    DBSync(nullptr, conn(), nullptr);
    // This query is left open on purpose across the next DBSync. The Database object stays the
    // same, so a second query can be built on it after the session has been attached again.
    Query open(*DataModule_Library->Database1);
    open.SQL << "select 1 as um";
    open.Open();
    ASSERT_TRUE(open.Active());

    sessionRow("*BDE*DEFAULT COMPANY", "1", 1);
    DBSync(nullptr, conn(), nullptr);

    EXPECT_FALSE(open.Active());
    EXPECT_EQ(DataModule_Library->Database1->Params(), QStringList{"DEFAULT COMPANY=1"});
    Query again(*DataModule_Library->Database1);
    again.SQL << "select 2 as dois";
    again.Open();
    // The column is named in lower case in the SQL and asked for in capitals, so the field lookup
    // must ignore case.
    EXPECT_EQ(again.FieldByName("DOIS").AsInteger(), 2);
}

TEST_F(Lifecycle, DBSyncError_IsShownLeavesTheModuleDetachedAndIsReportedByLastError)
{
    sessionRow("*BDE*LANGUAGE", "3", 1);
    DBSync(nullptr, conn(), nullptr);
    EXPECT_STREQ(LastError(), "");
    // With the view renamed, DBSync fails while reading the session rows, although the connection
    // itself is still good.
    exec("ALTER VIEW zelta.zelta_session RENAME TO zelta_session_fora");
    answerEveryDialog();

    DBSync(nullptr, conn(), nullptr); // returns: nothing crosses the C boundary

    EXPECT_EQ(seen_, QStringList{"F_Erro"});
    EXPECT_TRUE(QString::fromUtf8(LastError()).contains("ZELTA_SESSION", Qt::CaseInsensitive)) << LastError();
    // A failed DBSync must not leave the module half connected: the handle it had from the earlier
    // successful call is dropped too.
    EXPECT_EQ(DataModule_Library->Database1->Handle(), nullptr);
    // Detached, the list refuses to open and says why.
    seen_.clear();
    // The refusal opens no window. Its reason replaces the database error in LastError, which is
    // the only place the host can read it.
    Ex_F_PesagemDesossa(nullptr, 0);
    EXPECT_EQ(F_PesagemDesossa, nullptr);
    EXPECT_TRUE(seen_.isEmpty());
    EXPECT_STREQ(LastError(), "Ex_F_PesagemDesossa chamada antes de DBSync");

    // Once the server is right again, the same call simply works.
    exec("ALTER VIEW zelta.zelta_session_fora RENAME TO zelta_session");
    // PostgreSQL refuses further commands inside a failed transaction, so this insert and the
    // DBSync after it also depend on the failed call having left none open.
    sessionRow("*BDE*LANGUAGE", "2", 1);
    DBSync(nullptr, conn(), nullptr);
    EXPECT_STREQ(LastError(), "");
    EXPECT_EQ(DataModule_Library->Database1->Handle(), conn());
    EXPECT_EQ(DataModule_Library->Database1->Params(), QStringList{"LANGUAGE=2"});
    EXPECT_EQ(siLangDispatcher_Main->ActiveLanguage(), 2);
}

TEST_F(Lifecycle, DBSyncWithoutAConnection_IsRefusedAndReported)
{
    answerEveryDialog();
    // The second argument is the connection. Null is treated as an error to report in the dialog
    // and in LastError, not as a request to detach.
    DBSync(nullptr, nullptr, nullptr);
    EXPECT_EQ(seen_, QStringList{"F_Erro"});
    EXPECT_TRUE(QString::fromUtf8(LastError()).startsWith("DBSync sem conexão")) << LastError();
}

TEST_F(Lifecycle, DatesAreDayMonthYearAndNumbersUseAPoint)
{
    DBSync(nullptr, conn(), nullptr);
    // Day 5 and month 3 could each be read as the other, so an exchanged order would show as
    // "03/05/2026".
    const QDate d(2026, 3, 5);
    EXPECT_EQ(QLocale().toString(d, QLocale::ShortFormat), "05/03/2026");
    EXPECT_EQ(QLocale().toDate("05/03/2026", QLocale::ShortFormat), d);
    // Numbers read and written as the scale screens expect.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 3), "1234.500");
    // A locale with a decimal comma could take the point for a thousands mark and read 12345. The
    // text "1234.500" above likewise shows that no thousands mark is written.
    EXPECT_EQ(QLocale().toDouble("12.345"), 12.345);
}

TEST(LifecycleClock, ThreeHoursApartIsTheLimit)
{
    const QDateTime local(QDate(2026, 12, 15), QTime(12, 0, 0));
    struct Case {
        qint64 seconds;
        bool accepted;
    };
    // The limit is inclusive on both sides: 10800 seconds pass and 10801 do not. Minus 24 hours
    // lands on noon of the day before, the same time of day, so it is refused only if the dates
    // are compared as well.
    const Case cases[] = {
        {0, true},
        {3 * 3600, true},
        {-3 * 3600, true},
        {3 * 3600 + 1, false},
        {-3 * 3600 - 1, false},
        {-24 * 3600, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(entrada::RelogioAceito(local.addSecs(c.seconds), local), c.accepted);
    }
    // Across midnight the date counts, not just the time of day.
    EXPECT_TRUE(entrada::RelogioAceito(QDateTime(QDate(2026, 12, 16), QTime(1, 0)), QDateTime(QDate(2026, 12, 15), QTime(23, 0))));
}

TEST_F(Lifecycle, ModalOpeningChecksTheServerClock)
{
    struct Case {
        const char *name;
        qint64 serverOffset;
        bool opens;
    };
    // The offsets keep one minute away from the limit because time passes between pinning the
    // server clock and the comparison. The exact boundary is left to the test without a database.
    const Case cases[] = {
        {"2h59 ahead", 2 * 3600 + 59 * 60, true},
        {"2h59 behind", -(2 * 3600 + 59 * 60), true},
        {"3h01 behind", -(3 * 3600 + 60), false},
        {"3h01 ahead", 3 * 3600 + 60, false},
    };
    DBSync(nullptr, conn(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pinServerClock(c.serverOffset);
        answerEveryDialog();

        // With 1 as the second argument the call returns after the modal list has been answered.
        // With 0, as in the next test, it returns with the list still open.
        Ex_F_PesagemDesossa(nullptr, 1);

        if (c.opens) {
            // The list may raise windows of its own when it opens, so its name only has to be
            // among those seen. In the refused case the warning must be the single window.
            EXPECT_TRUE(seen_.contains("F_PesagemDesossa")) << seen_.join(", ").toStdString();
            EXPECT_FALSE(seen_.contains("AvisoRelogio"));
        } else {
            // The list is never shown, so nothing of it runs.
            EXPECT_EQ(seen_, QStringList{"AvisoRelogio"});
            EXPECT_EQ(texts_, QStringList{kAvisoPt});
        }
        // Freed either way.
        EXPECT_EQ(F_PesagemDesossa, nullptr);
    }
}

TEST_F(Lifecycle, NonModalOpeningNeverComparesClocksAndStaysOpen)
{
    DBSync(nullptr, conn(), nullptr);
    // Ten hours is far beyond the three-hour limit, so a modal opening would be refused with this
    // clock.
    pinServerClock(-10 * 3600);
    answerEveryDialog();

    Ex_F_PesagemDesossa(nullptr, 0);

    // Whatever the list itself reports on that date, the clock warning never comes.
    EXPECT_FALSE(seen_.contains("AvisoRelogio")) << seen_.join(", ").toStdString();
    // The window outlives the call and stays reachable through the global until LibExit, in
    // TearDown, frees it.
    ASSERT_NE(F_PesagemDesossa, nullptr);
    EXPECT_TRUE(F_PesagemDesossa->isVisible());
    EXPECT_EQ(F_PesagemDesossa->windowTitle(), QString("Entrada Produção"));
}

TEST_F(Lifecycle, NoScreenOpensBeforeDBSync)
{
    // Loaded into a Qt host: the load-time objects exist, no session yet.
    entrada::CriaObjetosCarga();
    answerEveryDialog();

    // Both ways of opening are tried. No window at all may appear, which rules out the error
    // dialog and the clock warning as well as the list.
    Ex_F_PesagemDesossa(nullptr, 1);
    Ex_F_PesagemDesossa(nullptr, 0);

    EXPECT_TRUE(seen_.isEmpty()) << seen_.join(", ").toStdString();
    EXPECT_EQ(F_PesagemDesossa, nullptr);
}

TEST_F(Lifecycle, LibExitFreesInOrderClearingEachGlobalFirst)
{
    DBSync(nullptr, conn(), nullptr);
    Ex_F_PesagemDesossa(nullptr, 0);
    ASSERT_NE(F_PesagemDesossa, nullptr);

    QStringList order;
    // Qt emits destroyed from inside the QObject destructor, so the lambda sees whether the global
    // was already null at that moment. If not, the name gets a suffix and the final comparison
    // fails with it readable. The lambdas refer to the local list, so the four objects must die
    // before this test ends.
    auto watch = [&order](QObject *o, const QString &name, std::function<bool()> globalCleared) {
        QObject::connect(o, &QObject::destroyed, [&order, name, globalCleared] {
            order << name + (globalCleared() ? "" : " (global still set)");
        });
    };
    watch(F_PesagemDesossa, "F_PesagemDesossa", [] { return F_PesagemDesossa == nullptr; });
    watch(F_PesquisaGlobal5, "F_PesquisaGlobal5", [] { return F_PesquisaGlobal5 == nullptr; });
    watch(F_Erro, "F_Erro", [] { return F_Erro == nullptr; });
    watch(DataModule_Library, "DataModule_Library", [] { return DataModule_Library == nullptr; });

    LibExit();

    EXPECT_EQ(order, (QStringList{"F_PesagemDesossa", "F_PesquisaGlobal5", "F_Erro", "DataModule_Library"}));
    // The dispatcher is not watched, so this checks that its global is cleared but says nothing
    // about its place in the order.
    EXPECT_EQ(siLangDispatcher_Main, nullptr);
    // The borrowed session survives the module.
    EXPECT_EQ(PQstatus(conn()), CONNECTION_OK);
    // PQstatus only reports what the client library last knew. A query that comes back proves that
    // the server side still answers.
    EXPECT_EQ(scalar("select 1"), "1");
}

TEST_F(Lifecycle, AfterDBSyncEscapedErrorsAreShownByTheErrorDialog)
{
    DBSync(nullptr, conn(), nullptr);
    answerEveryDialog(QDialog::Accepted);
    QObject screen;

    // runGuarded stops the exception, hands it to the handler that DBSync put in place and returns
    // false because the action did not finish. The technical message keeps the server's text
    // alone, without the code given as second argument.
    const bool finished = runGuarded(&screen, [] { throw DatabaseError("relation \"zelta.nada\" does not exist", "42P01"); });

    EXPECT_FALSE(finished);
    EXPECT_EQ(seen_, QStringList{"F_Erro"});
    EXPECT_EQ(F_Erro->sMensagemTecnica, "relation \"zelta.nada\" does not exist");
}

TEST(LifecycleErrors, EscapedExceptionGoesToTheInstalledHandler)
{
    QString shown;
    setApplicationExceptionHandler([&shown](QObject *, const std::exception &e) { shown = QString::fromUtf8(e.what()); });
    QObject receiver;

    // The exception is thrown where an event would be handled. It must not leave the call: it
    // reaches the handler and the event counts as not delivered.
    const bool delivered = entrada::EntregaProtegida(&receiver, []() -> bool { throw std::runtime_error("falhou aqui"); });

    EXPECT_FALSE(delivered);
    EXPECT_EQ(shown, "falhou aqui");
    // There is no fixture here to do this, and the handler refers to a local variable that is
    // about to disappear.
    setApplicationExceptionHandler({});
}

} // namespace
