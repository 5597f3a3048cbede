// The built module loaded the way a host loads it: dlopen, the three exports
// by name, a real session handed over.

#include "PgTestFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDateTime>
#include <QStringList>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <ostream>

// GoogleTest finds this through the argument's type, so it stands outside the unnamed namespace; a
// failed comparison then reads like [F_Erro | F_PesquisaGlobal5].
static void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

// Hidden windows count too, since topLevelWidgets lists them as well. Qt promises no order for
// that list, hence the sort before it is compared.
QStringList moduleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith("F_"))
            names << w->objectName();
    }
    names.sort();
    return names;
}

class ModuleLibrary : public PgTestFixture {};

TEST_F(ModuleLibrary, HostCallsTheThreeExportsInOrder)
{
    // RTLD_NOW resolves every symbol at once, so an unresolved one fails here and not in the
    // middle of a later call.
    void *module = dlopen(ENTRADA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // dlsym returns a bare address: nothing checks these signatures against the module, so they
    // must be changed together with its exports.
    auto dbSync = reinterpret_cast<void (*)(void *, PGconn *, void *)>(dlsym(module, "DBSync"));
    auto abreTela = reinterpret_cast<void (*)(void *, unsigned char)>(dlsym(module, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(module, "LibExit"));
    ASSERT_TRUE(dbSync && abreTela && libExit);

    // This host already runs a QApplication: the load-time windows exist at once.
    EXPECT_EQ(moduleWindows(), (QStringList{"F_Erro", "F_PesquisaGlobal5"}));

    exec("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES "
         "('*BDE*DEFAULT COMPANY', '1', 2), ('*BDE*LANGUAGE', '3', 1)");
    // 3 * 3600 + 60 is 10860 seconds, so the server appears three hours and one minute late.
    const QString farBehind = QDateTime::currentDateTime().addSecs(-(3 * 3600 + 60)).toString("yyyy-MM-dd HH:mm:ss");
    exec("SET zelta.sysdate_fixa = '" + farBehind.toStdString() + "'");

    dbSync(nullptr, conn(), nullptr);
    // DBSync has to take the parameter rows out of the session table, not just read them.
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta.zelta_session WHERE name LIKE '*BDE*%'"), 0);

    // The module's own modal loop runs; close what it shows and read it.
    QString shown;
    // The screen call blocks until its window closes, so the timer must be running before it; it
    // fires inside the module's modal loop.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->objectName() + ": " + box->text();
            box->reject();
        }
    });
    closer.start(50);
    abreTela(nullptr, 1);
    closer.stop();
    EXPECT_EQ(shown, "AvisoRelogio: Server date/time is too different from the local computer.");

    // LibExit comes before dlclose because the windows' code lives in the library and must not be
    // unloaded under them.
    libExit();
    EXPECT_TRUE(moduleWindows().isEmpty()) << moduleWindows().join(", ").toStdString();
    // The host's session is still the host's.
    EXPECT_EQ(PQstatus(conn()), CONNECTION_OK);
    EXPECT_EQ(scalar("select 1"), "1");
    EXPECT_EQ(dlclose(module), 0);
}

TEST_F(ModuleLibrary, DBSyncFailure_ReachesTheHostOnlyThroughLastError)
{
    void *module = dlopen(ENTRADA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<void (*)(void *, PGconn *, void *)>(dlsym(module, "DBSync"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(module, "LibExit"));
    auto lastError = reinterpret_cast<const char *(*)()>(dlsym(module, "LastError"));
    ASSERT_TRUE(dbSync && libExit && lastError);

    // A session without the session table, as a host over a C interface meets it.
    exec("ALTER VIEW zelta.zelta_session RENAME TO zelta_session_fora");
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown << d->objectName();
            d->reject();
        }
    });
    closer.start(50);
    dbSync(nullptr, conn(), nullptr);
    closer.stop();

    // One entry means that the dialog appeared once and closed at the first reject.
    EXPECT_EQ(shown, QStringList{"F_Erro"});
    EXPECT_TRUE(QString::fromUtf8(lastError()).contains("ZELTA_SESSION", Qt::CaseInsensitive)) << lastError();

    exec("ALTER VIEW zelta.zelta_session_fora RENAME TO zelta_session");
    // The same session works again once the view is back, and a successful call empties the text
    // left by the failed one.
    dbSync(nullptr, conn(), nullptr);
    EXPECT_STREQ(lastError(), "");
    libExit();
    EXPECT_STREQ(lastError(), "");
    EXPECT_EQ(scalar("select 1"), "1");
    EXPECT_EQ(dlclose(module), 0);
}

} // namespace
