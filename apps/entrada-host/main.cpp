// entrada-host: the stand-in for the plant's business system. It opens the
// database session, leaves the session parameter rows for it, loads the
// module with dlopen and calls its three exports, as any host must.
//
// It makes no QApplication of its own: the module makes one, as it does for
// a host that does not use Qt. Qt is used here only after DBSync, for the
// non-modal event loop and the automation options.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef ENTRADA_LIBRARY_PATH
// Used when the build passes no path of its own. With no slash in the name, dlopen looks for it
// along the loader's library search path, not in the current directory.
#define ENTRADA_LIBRARY_PATH "libentrada_producao.so"
#endif

namespace {

// These values become the process's exit status and are listed in kUso, so the two change
// together. ErroModulo also covers session rows that could not be written.
enum Saida {
    Ok = 0,
    ErroModulo = 1,
    Uso = 2,
    BibliotecaAusente = 3,
    ServidorInacessivel = 4,
    ConexaoRecusada = 5,
};

const char *const kUso =
    "uso: entrada-host [opções] [conexão]\n"
    "  conexão            texto de conexão libpq (\"host=... dbname=...\" ou URI);\n"
    "                     sem ele valem as variáveis PG* padrão\n"
    "  --library CAMINHO  o módulo (padrão: ENTRADA_LIBRARY ou o da compilação)\n"
    "  --language N       1 português, 2 espanhol, 3 inglês (padrão 1)\n"
    "  --company N        empresa padrão (padrão 1)\n"
    "  --non-modal        abre a tela sem esperar e roda até a última janela fechar\n"
    "  --close-after MS   a partir de MS ms fecha cada janela que vier à frente\n"
    "                     e escreve qual foi (automação)\n"
    "  --screenshot ARQ   com --close-after: grava a imagem da lista de ordens\n"
    "  --logoff-after MS  a partir de MS ms pede o logoff na tela de parada e\n"
    "                     confirma a pergunta (automação)\n"
    "saída: 0 ok, 1 erro do módulo, 2 uso, 3 biblioteca ausente,\n"
    "       4 servidor inacessível, 5 conexão recusada\n";

// idioma and empresa stay text because they are sent as text values of the session rows. A delay
// of -1 means that automation is off; 0 is a valid delay and starts it as soon as events run.
struct Opcoes {
    std::string conexao;
    std::string biblioteca;
    std::string idioma = "1";
    std::string empresa = "1";
    bool modal = true;
    int fecharApos = -1;
    int logoffApos = -1;
    std::string imagem;
};

// Accepts a text that strtol reads to its end: "12" stops at the terminator and passes, "12a"
// stops at the "a" and fails. A sign is accepted, so "-5" passes too, and a negative delay leaves
// its automation off.
bool numeroInteiro(const std::string &s)
{
    // Without this test an empty text would pass, since strtol would leave fim on the terminator
    // at once.
    if (s.empty())
        return false;
    char *fim = nullptr;
    std::strtol(s.c_str(), &fim, 10);
    return *fim == '\0';
}

// False means "print the usage and exit with Uso", which covers a request for help as well as a
// bad argument. On false, o may be partly filled and must not be used.
bool leOpcoes(int argc, char **argv, Opcoes &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference and moves it forward, so the loop does not read the value again
        // as an option. The next argument is taken as it stands, even if it begins with a dash;
        // false means there is none.
        auto valor = [&](std::string &destino) {
            if (i + 1 >= argc)
                return false;
            destino = argv[++i];
            return true;
        };
        std::string numero;
        if (a == "--library") {
            if (!valor(o.biblioteca))
                return false;
        } else if (a == "--language") {
            if (!valor(o.idioma))
                return false;
        } else if (a == "--company") {
            if (!valor(o.empresa) || !numeroInteiro(o.empresa))
                return false;
        } else if (a == "--non-modal") {
            o.modal = false;
        } else if (a == "--close-after") {
            if (!valor(numero) || !numeroInteiro(numero))
                return false;
            o.fecharApos = std::atoi(numero.c_str());
        } else if (a == "--logoff-after") {
            if (!valor(numero) || !numeroInteiro(numero))
                return false;
            o.logoffApos = std::atoi(numero.c_str());
        } else if (a == "--screenshot") {
            if (!valor(o.imagem))
                return false;
        } else if (a == "-h" || a == "--help") {
            // A single bare argument is the connection text. Once conexao is filled, a second one
            // falls through to the last branch and is refused, so a connection text with spaces
            // has to be quoted in the shell.
            return false;
        } else if (!a.empty() && a[0] != '-' && o.conexao.empty()) {
            o.conexao = a;
        } else {
            return false;
        }
    }
    // The picture is taken by the closing timer just before it closes the list. Without
    // --close-after no timer would take it, so the pair is checked here, after the loop, and the
    // options may come in either order.
    if (!o.imagem.empty() && o.fecharApos < 0)
        return false;
    // The order of preference is --library, then a non-empty ENTRADA_LIBRARY, then the path fixed
    // at build time.
    if (o.biblioteca.empty()) {
        const char *env = std::getenv("ENTRADA_LIBRARY");
        o.biblioteca = env && *env ? env : ENTRADA_LIBRARY_PATH;
    }
    return true;
}

// A server that answered and refused (bad password, unknown role or database)
// is told apart from one that could not be reached.
Saida classificaFalha(PGconn *conn)
{
    // The text belongs to conn, so it has to be read before PQfinish.
    const char *msg = PQerrorMessage(conn);
    // A refusal sent by the server carries the severity word FATAL. When the server asks for a
    // password and none was given, the message comes from libpq without that word, hence the
    // separate test.
    if (PQconnectionNeedsPassword(conn) || std::strstr(msg, "FATAL"))
        return ConexaoRecusada;
    return ServidorInacessivel;
}

// Writes one row in a statement of its own, with no transaction opened here: if a later row fails,
// the earlier ones are not undone by this code. ordem goes to n_value and records the position in
// the list.
bool gravaLinhaSessao(PGconn *conn, const std::string &nome, const std::string &valor, int ordem)
{
    // The name LANGUAGE, for example, is stored as "*BDE*LANGUAGE".
    const std::string n = "*BDE*" + nome;
    const std::string ordemTexto = std::to_string(ordem);
    // These are bare pointers into n, valor and ordemTexto, so the three strings must live until
    // PQexecParams returns. No types are given, and the server infers them from the columns.
    const char *valores[] = {n.c_str(), valor.c_str(), ordemTexto.c_str()};
    PGresult *r = PQexecParams(conn,
                               "INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                               3, nullptr, valores, nullptr, nullptr, 0);
    // A null result, as when memory runs out, also counts as a failure here, and PQclear accepts
    // null.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "entrada-host: não foi possível gravar os parâmetros da sessão: %s",
                     PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// The rows the module turns into its connection's parameter list. The
// password is never written: it stays in this process (PGPASSWORD), where the
// module's own extra connections find it.
bool gravaParametrosSessao(PGconn *conn, const Opcoes &o)
{
    std::vector<std::pair<std::string, std::string>> linhas = {
        {"LANGUAGE", o.idioma},
        {"DEFAULT COMPANY", o.empresa},
    };
    // The values are read back from the open connection, not from o.conexao, so they include what
    // libpq took from the PG* variables or its defaults.
    const std::pair<const char *, const char *> chaves[] = {
        {"host", PQhost(conn)}, {"port", PQport(conn)}, {"dbname", PQdb(conn)}, {"user", PQuser(conn)}};
    for (const auto &[chave, valor] : chaves) {
        if (valor && *valor)
            linhas.emplace_back(chave, valor);
    }
    // Empty values were left out before the numbering, so it has no gaps: with all four connection
    // values present the rows are numbered 1 to 6, and without a host they run from 1 to 5.
    int ordem = 1;
    for (const auto &[nome, valor] : linhas) {
        if (!gravaLinhaSessao(conn, nome, valor, ordem++))
            return false;
    }
    // A PGPASSWORD that is already set is kept, by the test and again by setenv's last argument of
    // 0. This runs before the module is loaded, so the variable is in place for its first call.
    const char *senha = PQpass(conn);
    if (senha && *senha && !std::getenv("PGPASSWORD"))
        setenv("PGPASSWORD", senha, 0);
    return true;
}

// A modal window comes first because it blocks input to the ones beneath it. Otherwise the first
// visible top-level widget named "F_..." is taken, which leaves out other top-level widgets such
// as popups. Returns null when neither exists.
QWidget *janelaEmPrimeiroPlano()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName().startsWith(QLatin1String("F_")))
            return w;
    }
    return nullptr;
}

// Automation: from the given moment on, closes whatever window comes to the
// front and says which it was (with a message box's text), so a script or a
// test can follow the run. The order list is pictured before it closes.
void agendaFechamento(const Opcoes &o)
{
    // qApp exists only after DBSync, so this must not be called earlier. As its parent, the
    // application also deletes the timer.
    auto *timer = new QTimer(qApp);
    timer->setInterval(150);
    const QString imagem = QString::fromStdString(o.imagem);
    // Handles one window per tick: a message box over the order list is closed first, and the list
    // on a later tick. The image path is captured by value, so the handler does not depend on o.
    QObject::connect(timer, &QTimer::timeout, timer, [imagem] {
        QWidget *w = janelaEmPrimeiroPlano();
        if (!w)
            return;
        // The picture is taken whenever this window is the one found, so if it comes to the front
        // again the new picture overwrites the old one.
        if (!imagem.isEmpty() && w->objectName() == QLatin1String("F_PesagemDesossa")) {
            if (w->grab().save(imagem))
                std::printf("screenshot: %s\n", qPrintable(imagem));
            else
                std::fprintf(stderr, "entrada-host: não foi possível gravar %s\n", qPrintable(imagem));
        }
        std::printf("closed: %s", qPrintable(w->objectName()));
        if (auto *box = qobject_cast<QMessageBox *>(w))
            std::printf(": %s", qPrintable(box->text()));
        std::printf("\n");
        // Output to a pipe is held in a buffer; flushing lets a script see the line while the
        // program is still running.
        std::fflush(stdout);
        // reject() ends a dialog's own exec() loop with the Rejected result, as Escape would.
        // Other widgets have no such result and are just closed.
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    });
    // The delay only starts the repeating timer, which first fires one interval later: with
    // --close-after 1000 the first look comes at about 1150 ms.
    QTimer::singleShot(o.fecharApos, timer, [timer] { timer->start(); });
}

// Automation of a logoff from the stoppage screen, as the operator does it:
// "&Logoff", then Yes on the question.
void agendaLogoff(const Opcoes &o)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(150);
    // Keeps no state between ticks and acts on what is on screen. The question is looked for first
    // because the stoppage screen is still visible behind it, and the button would otherwise be
    // pressed again.
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Whatever the box asks, it is answered if it has a Yes button. One without it is left
            // alone, and the return below keeps the screen behind it from being clicked.
            if (QAbstractButton *sim = box->button(QMessageBox::Yes)) {
                std::printf("logoff: %s\n", qPrintable(box->text()));
                std::fflush(stdout);
                QMetaObject::invokeMethod(sim, &QAbstractButton::click, Qt::QueuedConnection);
            }
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QLatin1String("F_ControleParadaProducao")) {
                // Queued: the question it opens runs its own loop, in which
                // this timer must fire again to answer it.
                if (auto *b = w->findChild<QAbstractButton *>(QStringLiteral("B_Logoff")))
                    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
                return;
            }
        }
    });
    QTimer::singleShot(o.logoffApos, timer, [timer] { timer->start(); });
}

// Counts all top-level widgets, whatever their name, unlike janelaEmPrimeiroPlano, so a visible
// message box also keeps the event loop running.
bool algumaJanelaVisivel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return true;
    }
    return false;
}

using FnDBSync = void (*)(void *, PGconn *, void *);
using FnAbreTela = void (*)(void *, unsigned char);
using FnLibExit = void (*)();

} // namespace

int main(int argc, char **argv)
{
    Opcoes o;
    if (!leOpcoes(argc, argv, o)) {
        std::fputs(kUso, stderr);
        return Uso;
    }

    PGconn *conn = PQconnectdb(o.conexao.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The classification and the message both read conn, so PQfinish has to come after them.
        // It is needed even for a failed connection, because PQconnectdb still allocated the
        // object.
        const Saida saida = classificaFalha(conn);
        std::fprintf(stderr, "entrada-host: %s: %s",
                     saida == ConexaoRecusada ? "o servidor recusou a conexão" : "servidor de banco inacessível",
                     PQerrorMessage(conn));
        PQfinish(conn);
        return saida;
    }
    // The rows have to be in place before DBSync, as the module builds its connection's parameter
    // list from them.
    if (!gravaParametrosSessao(conn, o)) {
        PQfinish(conn);
        return ErroModulo;
    }

    // RTLD_NOW resolves the module's symbols here, so an undefined function is reported as a load
    // failure instead of stopping the program at its first call. RTLD_LOCAL keeps the module's
    // symbols from being used by libraries loaded later.
    void *modulo = dlopen(o.biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        std::fprintf(stderr, "entrada-host: não foi possível carregar o módulo %s: %s\n", o.biblioteca.c_str(),
                     dlerror());
        PQfinish(conn);
        return BibliotecaAusente;
    }
    auto dbSync = reinterpret_cast<FnDBSync>(dlsym(modulo, "DBSync"));
    auto abreTela = reinterpret_cast<FnAbreTela>(dlsym(modulo, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<FnLibExit>(dlsym(modulo, "LibExit"));
    // LastError is optional: it is absent from the check below and is called only if it was found.
    auto ultimoErro = reinterpret_cast<const char *(*)()>(dlsym(modulo, "LastError"));
    if (!dbSync || !abreTela || !libExit) {
        std::fprintf(stderr, "entrada-host: %s não é o módulo Entrada Produção (faltam exportações)\n",
                     o.biblioteca.c_str());
        dlclose(modulo);
        PQfinish(conn);
        return BibliotecaAusente;
    }

    int saida = Ok;
    try {
        dbSync(nullptr, conn, nullptr);
        // A non-empty text means that DBSync failed. It is turned into an exception so that it
        // takes the same path as a failure thrown by the module, and no screen is opened.
        if (ultimoErro && *ultimoErro())
            throw std::runtime_error(ultimoErro());
        // The timers are set up between the two calls: they need the application that DBSync made,
        // and a modal abreTela does not return until the screen has closed.
        if (o.fecharApos >= 0)
            agendaFechamento(o);
        if (o.logoffApos >= 0)
            agendaLogoff(o);
        abreTela(nullptr, o.modal ? 1 : 0);
        if (!o.modal) {
            // Runs until every window of the module has closed.
            QTimer vigia;
            // Looks every 200 ms and leaves the loop at the first look that finds nothing visible.
            // The timer is local to this block, so it is gone before libExit runs.
            QObject::connect(&vigia, &QTimer::timeout, [] {
                if (!algumaJanelaVisivel())
                    QCoreApplication::quit();
            });
            vigia.start(200);
            QApplication::exec();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "entrada-host: o módulo falhou: %s\n", e.what());
        saida = ErroModulo;
    } catch (...) {
        std::fprintf(stderr, "entrada-host: o módulo falhou com um erro desconhecido\n");
        saida = ErroModulo;
    }
    // Reached on success and after a caught exception alike. The order matters: the module shuts
    // down while its code is still mapped and the connection it was given is still open, then it
    // is unloaded, and the connection is closed last.
    libExit();
    dlclose(modulo);
    PQfinish(conn);
    return saida;
}
