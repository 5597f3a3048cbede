// A host that runs its own QApplication, the way a Qt business system does,
// and loads the module with dlopen. It opens the order list, breaks the
// order list's table on the server, clicks "&Localizar" or "I&niciar" with
// the mouse, repairs the table and searches again, writing on standard output
// every window the module showed and whether the list stayed open and usable.
//
// usage: entrada-qt-host CONNINFO ADMIN_CONNINFO localizar|iniciar modal|non-modal
// (the module works in CONNINFO's session; the table is broken through ADMIN_CONNINFO)

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstdio>

namespace {

QWidget *janela(const char *nome)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible())
            return w;
    return nullptr;
}

bool executa(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::printf("sql failed: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    QApplication app(argc, argv);
    const QString acao = QString::fromLocal8Bit(argv[3]);
    const bool modal = QString::fromLocal8Bit(argv[4]) == QLatin1String("modal");

    PGconn *conn = PQconnectdb(argv[1]);
    PGconn *admin = PQconnectdb(argv[2]);
    if (PQstatus(conn) != CONNECTION_OK || PQstatus(admin) != CONNECTION_OK)
        return 4;
    executa(conn, "INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*DEFAULT COMPANY', '1', 1)");

    void *modulo = dlopen(ENTRADA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!modulo)
        return 3;
    auto dbSync = reinterpret_cast<void (*)(void *, PGconn *, void *)>(dlsym(modulo, "DBSync"));
    auto abreTela = reinterpret_cast<void (*)(void *, unsigned char)>(dlsym(modulo, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(modulo, "LibExit"));

    // Answers every window the module puts in front of the list.
    QTimer fechador;
    QObject::connect(&fechador, &QTimer::timeout, [] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || d->objectName() == QLatin1String("F_PesagemDesossa"))
            return;
        QString texto;
        if (auto *box = qobject_cast<QMessageBox *>(d))
            texto = box->text();
        else if (auto *memo = d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
            texto = memo->toPlainText();
        std::printf("shown: %s: %s\n", qPrintable(d->objectName()), qPrintable(texto.simplified()));
        d->reject();
    });
    fechador.start(30);

    QTimer::singleShot(300, [&] {
        QWidget *lista = janela("F_PesagemDesossa");
        if (!lista) {
            std::printf("no order list\n");
            QApplication::exit(1);
            return;
        }
        auto *botao = lista->findChild<QPushButton *>(acao == QLatin1String("iniciar") ? "btnIniciar" : "B_Localiza");
        auto *grade = lista->findChild<QTreeView *>(QStringLiteral("cxGrid1"));
        std::printf("rows before: %d\n", grade->model()->rowCount());
        executa(admin, "ALTER TABLE zelta_pec.pesagem_desossa RENAME TO pesagem_desossa_fora");
        QTest::mouseClick(botao, Qt::LeftButton);
        std::printf("open after error: %s\n", janela("F_PesagemDesossa") ? "yes" : "no");
        executa(admin, "ALTER TABLE zelta_pec.pesagem_desossa_fora RENAME TO pesagem_desossa");
        QTest::mouseClick(lista->findChild<QPushButton *>(QStringLiteral("B_Localiza")), Qt::LeftButton);
        std::printf("rows after repair: %d\n", grade->model()->rowCount());
        std::fflush(stdout);
        lista->close();
        if (!modal)
            QApplication::quit();
    });

    dbSync(nullptr, conn, nullptr);
    abreTela(nullptr, modal ? 1 : 0);
    if (!modal)
        QApplication::exec();
    fechador.stop();
    libExit();
    PQfinish(conn);
    PQfinish(admin);
    std::printf("host ended\n");
    return 0;
}
