// The weighing station on the demo plant (a clone of ENTRADA_DEMO, default
// entrada_demo, on the server the PG* variables name, dropped at the end),
// opened from the order list as ESTACAO01 by the demo operator on the
// started order 5002, its TOLEDO floor scale moved onto a pseudo-terminal
// this program writes:
//   FormShow  statements the show sends (counted in the client's protocol
//             trace) and its wall time;
//   FrameToNet  one scale frame written to the pseudo-terminal until its net
//             weight is on the screen, p50 and p99 over the run.
//
//   bench_station --benchmark_filter='FormShow|FrameToNet' (offscreen unless QT_QPA_PLATFORM says)

#include "database/Database.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/ModalHost.h"
#include "orders/U_PesagemDesossa.h"
#include "station/RegrasPesagem.h"
#include "station/U_PesagemDesossaDetalhe.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const kBase = "entrada_bench_station";
const int kOrdem = 5002;

void run(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string msg = std::string(PQresultErrorMessage(r)) + "\nin: " + sql;
        PQclear(r);
        throw std::runtime_error(msg);
    }
    PQclear(r);
}

PGconn *connect(const std::string &conninfo)
{
    PGconn *c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot connect (" + conninfo + "): " + msg);
    }
    return c;
}

std::string env(const char *nome, const char *padrao)
{
    const char *v = std::getenv(nome);
    return v && *v ? v : padrao;
}

/// The station on the clone and the master side of its scale's pseudo-terminal.
struct Planta {
    PGconn *admin = nullptr;
    PGconn *sessao = nullptr;
    int mestre = -1;
    std::unique_ptr<TDataModule_Library> modulo;
    std::unique_ptr<TF_PesagemDesossa> lista;
    QTemporaryDir pasta;

    Planta()
    {
        admin = connect("dbname=postgres");
        run(admin, std::string("DROP DATABASE IF EXISTS ") + kBase);
        run(admin, std::string("CREATE DATABASE ") + kBase + " TEMPLATE " + env("ENTRADA_DEMO", "entrada_demo"));

        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre < 0 || grantpt(mestre) != 0 || unlockpt(mestre) != 0)
            throw std::runtime_error("no pseudo-terminal");
        termios t{};
        tcgetattr(mestre, &t);
        cfmakeraw(&t);
        tcsetattr(mestre, TCSANOW, &t);
        const std::string escravo = ptsname(mestre);

        PGconn *base = connect(std::string("dbname=") + kBase);
        run(base, "UPDATE zelta_pcp.parametro_balanca_item SET padrao = 0");
        run(base, "UPDATE zelta_pcp.parametro_balanca_item SET padrao = 1, porta = '" + escravo
                      + "' WHERE id_parametro_balanca_item = 2");
        PQfinish(base);

        qputenv("ClientName", "ESTACAO01");
        qputenv("ENTRADA_STATION_DIR", pasta.path().toLocal8Bit());
        const std::string usuario = env("DEMO_USER", "operador");
        sessao = connect(std::string("dbname=") + kBase + " user=" + usuario + " password="
                         + env("DEMO_PASSWORD", usuario.c_str()));
        modulo = std::make_unique<TDataModule_Library>();
        DataModule_Library = modulo.get();
        modulo->Database1->AttachHandle(sessao);
        run(sessao, "SELECT pkg_zelta.set_empresa(1)");
        // A bench answers every window at once; none is expected.
        setModalResponder([](QDialog *d) {
            std::fprintf(stderr, "window shown: %s %s\n", qPrintable(d->objectName()), qPrintable(d->windowTitle()));
            return int(QDialog::Accepted);
        });
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!lista->LocalizaOrdem(kOrdem))
            throw std::runtime_error("order 5002 is not on the demo plant's list");
    }

    ~Planta()
    {
        lista.reset();
        if (modulo)
            modulo->Database1->DetachHandle();
        DataModule_Library = nullptr;
        modulo.reset();
        setModalResponder({});
        if (sessao)
            PQfinish(sessao);
        if (mestre >= 0)
            ::close(mestre);
        if (admin) {
            run(admin, std::string("DROP DATABASE IF EXISTS ") + kBase + " WITH (FORCE)");
            PQfinish(admin);
        }
    }

    void escreve(const QByteArray &dados) const
    {
        if (::write(mestre, dados.constData(), size_t(dados.size())) != dados.size())
            throw std::runtime_error("pseudo-terminal write failed");
    }
};

/// Built on first use, with the application the screens need, and torn
/// down (clone dropped) at exit.
Planta &planta()
{
    static int argc = 1;
    static char nome[] = "bench_station";
    static char *argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static Planta p;
    return p;
}

/// Frontend messages that run a statement (simple Query or Execute) in a
/// libpq trace.
int statementsNoTrace(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList campos = in.readLine().split(u'\t');
        if (campos.size() > 2 && campos[0] == QLatin1String("F")
            && (campos[2] == QLatin1String("Query") || campos[2] == QLatin1String("Execute")))
            ++n;
    }
    return n;
}

void FormShow(benchmark::State &state)
{
    Planta &p = planta();
    int statements = 0, contados = 0;
    for (auto _ : state) {
        auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>(*p.lista);
        const QString arquivo = p.pasta.filePath(QStringLiteral("trace.txt"));
        FILE *trace = std::fopen(arquivo.toLocal8Bit().constData(), "w");
        PQtrace(p.sessao, trace);
        PQsetTraceFlags(p.sessao, PQTRACE_SUPPRESS_TIMESTAMPS);
        const auto inicio = std::chrono::steady_clock::now();
        estacao->show(); // FormShow runs on the first show
        const auto fim = std::chrono::steady_clock::now();
        PQuntrace(p.sessao);
        std::fclose(trace);
        state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
        statements = statementsNoTrace(arquivo);
        contados = estacao->statementsFormShow;
        estacao.reset();
        QCoreApplication::processEvents();
    }
    state.counters["statements"] = statements;
    state.counters["statements_counted_by_FormShow"] = contados;
}

void FrameToNet(benchmark::State &state)
{
    Planta &p = planta();
    auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>(*p.lista);
    TF_PesagemDesossaDetalhe &t = *estacao;
    t.show();
    // The demo order has a slaughter date and opens in "Leitor"; the operator
    // switches to "Balança" and opens the weighing with F1.
    t.setFormaEntrada(0);
    t.cxRadioGroup1Click();
    if (!t.Pesando)
        t.SpeedButton10Click();
    if (!t.Pesando) {
        state.SkipWithError("the weighing did not open");
        return;
    }
    std::vector<double> amostras;
    int i = 0;
    for (auto _ : state) {
        // Alternate weights so each frame changes the screen.
        const int gramas = 12000 + (i++ % 500) * 7;
        const QByteArray frame = "\x02" "10 " + QByteArray::number(gramas).rightJustified(6, '0') + "000000\r";
        const QString esperado = RegrasPesagem::textoPeso(gramas / 1000.0 - t.taraTotal());
        QElapsedTimer relogio;
        relogio.start();
        p.escreve(frame);
        while (t.Label22->text() != esperado) {
            QCoreApplication::processEvents();
            if (relogio.elapsed() > 2000) {
                state.SkipWithError("the net weight never showed");
                return;
            }
        }
        const double s = double(relogio.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        amostras.push_back(s * 1e3);
    }
    std::sort(amostras.begin(), amostras.end());
    auto quantil = [&](double q) { return amostras[std::min(amostras.size() - 1, size_t(q * double(amostras.size())))]; };
    if (!amostras.empty()) {
        state.counters["p50_ms"] = quantil(0.50);
        state.counters["p99_ms"] = quantil(0.99);
    }
}

BENCHMARK(FormShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(FrameToNet)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
