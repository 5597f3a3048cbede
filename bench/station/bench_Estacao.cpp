// The weighing station on the demo plant (a clone of ENTRADA_DEMO, default
// entrada_demo, on the server the PG* variables name, dropped at the end),
// opened from the order list as ESTACAO01 by the demo operator on the
// started order 5002, its TOLEDO floor scale moved onto a pseudo-terminal
// this program writes:
//   FormShow  statements the show sends (counted in the client's protocol
//             trace) and its wall time;
//   FrameToNet  one scale frame written to the pseudo-terminal until its net
//             weight is on the screen, p50 and p99 over the run;
//   BoxConfirmed  one box of product 1001 with automatic confirmation: from
//             the stable reading that makes the box ready (the second of a
//             pair) to its row committed and its destination label taken by
//             printer-sink (PRINTER_SINK, default ../tools/printer-sink);
//             median and p99, the database round trips of one box (frontend
//             Sync and simple Query messages in the trace), and the median of
//             the same box recorded by one hand-written libpq call on the same
//             session in the same run, with the ratio of the two medians;
//             untimed, the round trips and the median time from the commit
//             until the screen is ready for the next box (totals, grid, next
//             number). BENCH_ROWS=N puts N earlier boxes on the order first, as
//             late in a shift.
//             BENCH_TRACE=1 lists what one box sends and when each answer
//             came, in ms since its frame was written.
//
//   bench_station --benchmark_filter='FormShow|FrameToNet|BoxConfirmed' (offscreen unless QT_QPA_PLATFORM says)

#include "../BenchPg.h"
#include "database/Database.h"
#include "database/RoundTrips.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "orders/U_PesagemDesossa.h"
#include "station/RegrasPesagem.h"
#include "station/U_PesagemDesossaDetalhe.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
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

using benchpg::connect;
using benchpg::run;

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
        benchpg::copiarBase(admin, env("ENTRADA_DEMO", "entrada_demo"), kBase);

        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre < 0 || grantpt(mestre) != 0 || unlockpt(mestre) != 0)
            throw std::runtime_error("no pseudo-terminal");
        termios t{};
        tcgetattr(mestre, &t);
        cfmakeraw(&t);
        tcsetattr(mestre, TCSANOW, &t);
        const std::string escravo = ptsname(mestre);

        PGconn *base = connect(std::string("dbname=") + kBase);
        // Room on the order for every box BoxConfirmed weighs (it plans some fifteen quarters).
        run(base, "UPDATE zelta_pcp.ordem_producao SET quantidade = 1000000 WHERE id_ordem_producao = "
                      + std::to_string(kOrdem));
        // Late in a shift the order's grid is long.
        if (const int linhas = std::atoi(env("BENCH_ROWS", "0").c_str()); linhas > 0)
            run(base, "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                      " sequencial_produto, forma_entrada, nome_terminal, usuario, data_movimento)"
                      " SELECT nextval('zelta_pec.sq_pesagem_desossa'), o.id_ordem_producao,"
                      " COALESCE((SELECT MAX(numero) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = o.id_ordem_producao), 0) + g,"
                      " 20, o.sequencial_produto, 'B', 'ESTACAO02', 'operador', LOCALTIMESTAMP(0)"
                      " FROM zelta_pcp.ordem_producao o CROSS JOIN generate_series(1, " + std::to_string(linhas) + ") g"
                      " WHERE o.id_ordem_producao = " + std::to_string(kOrdem));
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
            QString texto;
            for (const QLabel *l : d->findChildren<QLabel *>())
                texto += QLatin1Char(' ') + l->text();
            std::fprintf(stderr, "window shown: %s %s:%s\n", qPrintable(d->objectName()), qPrintable(d->windowTitle()),
                         qPrintable(texto));
            return int(QDialog::Accepted);
        });
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!lista->LocalizaOrdem(kOrdem))
            throw std::runtime_error("order 5002 is not on the demo plant's list");
    }

    ~Planta()
    {
        // This runs among the exit handlers, after Qt's own window statics are
        // gone: destroying a window now crashes, so the list is left to the
        // process's end (it owns nothing outside the process).
        (void)lista.release();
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
    // Never destroyed: windows cannot be torn down among the exit handlers.
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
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

/// A libpq trace line's fields, without its timestamp when it has one.
QStringList camposDoTrace(const QString &linha)
{
    QStringList campos = linha.split(u'\t');
    if (!campos.isEmpty() && !campos[0].isEmpty() && campos[0][0].isDigit())
        campos.removeFirst();
    return campos;
}

/// Database round trips in a libpq trace: frontend Sync and simple Query messages.
int idasEVoltasNoTrace(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList campos = camposDoTrace(in.readLine());
        if (campos.size() > 2 && campos[0] == QLatin1String("F")
            && (campos[2] == QLatin1String("Sync") || campos[2] == QLatin1String("Query")))
            ++n;
    }
    return n;
}

/// A TOLEDO frame of a stable gross weight.
QByteArray quadroToledo(int gramas)
{
    return "\x02" "10 " + QByteArray::number(gramas).rightJustified(6, '0') + "000000\r";
}

template <typename Condicao>
bool aguarda(Condicao c, int ms)
{
    QElapsedTimer r;
    r.start();
    while (!c()) {
        if (r.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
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

void BoxConfirmed(benchmark::State &state)
{
    Planta &p = planta();
    // The label printer: printer-sink in its own process (a printer closes the
    // job's connection and the sender waits for that), one line per job.
    QProcess impressora;
    impressora.setProgram(qEnvironmentVariable("PRINTER_SINK",
                                                QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/printer-sink")));
    impressora.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--dir"),
                             p.pasta.filePath(QStringLiteral("etiquetas"))});
    impressora.start();
    if (!impressora.waitForStarted(5000) || !impressora.waitForReadyRead(5000)) {
        state.SkipWithError("printer-sink did not start (PRINTER_SINK names it)");
        return;
    }
    const int portaImpressora = QString::fromLocal8Bit(impressora.readLine()).trimmed().section(u':', -1).toInt();
    int trabalhos = 0;

    auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>(*p.lista);
    TF_PesagemDesossaDetalhe &t = *estacao;
    t.show();
    t.setFormaEntrada(0);
    t.cxRadioGroup1Click();
    if (!t.Pesando)
        t.SpeedButton10Click();
    t.F_PesagemQuarteioImpressora->setPorta(QStringLiteral("tcp://127.0.0.1:%1").arg(portaImpressora));
    t.Edit3->setText(QStringLiteral("1001"));
    t.Edit3Exit();
    t.CheckBox1->setChecked(true);
    if (!t.Pesando || t.v_erro) {
        state.SkipWithError("the weighing of product 1001 did not open");
        return;
    }

    int i = 0, caixas = 0;
    // The last box leaves the scale and the next one gives its first reading,
    // untimed. A scale sends a few frames a second, so the screen has painted
    // that reading before the next frame comes: the box is not charged with it.
    auto prepara = [&](int gramas) {
        const QString zero = RegrasPesagem::textoPeso(0);
        const QString bruto = RegrasPesagem::textoPeso(gramas / 1000.0);
        p.escreve(quadroToledo(0));
        if (!aguarda([&] { return t.Label8->text() == zero; }, 2000))
            return false;
        p.escreve(quadroToledo(gramas));
        if (!aguarda([&] { return t.Label8->text() == bruto; }, 2000))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return true;
    };
    // The box ends when it is committed with its label; getting the screen
    // ready for the next one (grids, number) comes after.
    QElapsedTimer relogio;
    qint64 gravadaNs = -1;
    // Round trips from the commit until the screen is ready for the next box
    // (totals, grid, next number): untimed, but every station's server pays them.
    quint64 idasNaGravacao = 0, idasDepois = 0;
    std::vector<double> prontaDepois; // ms from the commit until the screen is ready
    bool rastreando = false;
    // Wall clock of the traced box's frame, to place its messages in time.
    std::chrono::system_clock::time_point quadroEscrito;
    QObject::connect(&t, &TF_PesagemDesossaDetalhe::caixaGravada, &t, [&] {
        gravadaNs = relogio.nsecsElapsed();
        idasNaGravacao = RoundTrips::count();
        if (rastreando) {
            PQuntrace(p.sessao);
            rastreando = false;
        }
    });
    auto confirma = [&](int gramas) {
        gravadaNs = -1;
        quadroEscrito = std::chrono::system_clock::now();
        relogio.start();
        p.escreve(quadroToledo(gramas));
        const bool ok = aguarda([&] { return gravadaNs >= 0; }, 5000);
        if (ok) {
            idasDepois += RoundTrips::count() - idasNaGravacao;
            prontaDepois.push_back(double(relogio.nsecsElapsed() - gravadaNs) / 1e6);
        }
        caixas += ok;
        return ok;
    };
    std::vector<double> amostras;
    for (auto _ : state) {
        const int gramas = 95000 + (i++ % 200) * 13;
        if (!prepara(gramas)) {
            state.SkipWithError("the scale's reading never showed");
            return;
        }
        if (!confirma(gramas)) {
            state.SkipWithError("the box was not recorded");
            return;
        }
        const double s = double(gravadaNs) / 1e9;
        state.SetIterationTime(s);
        amostras.push_back(s * 1e3);
    }

    // One more box under the protocol trace, for its round trips.
    int idas = -1;
    if (prepara(94000)) {
        const QString arquivo = p.pasta.filePath(QStringLiteral("trace-caixa.txt"));
        FILE *trace = std::fopen(arquivo.toLocal8Bit().constData(), "w");
        PQtrace(p.sessao, trace);
        const bool listar = std::getenv("BENCH_TRACE");
        if (!listar)
            PQsetTraceFlags(p.sessao, PQTRACE_SUPPRESS_TIMESTAMPS);
        rastreando = true;
        const bool ok = confirma(94000);
        if (rastreando)
            PQuntrace(p.sessao);
        rastreando = false;
        std::fclose(trace);
        if (ok)
            idas = idasEVoltasNoTrace(arquivo);
        // BENCH_TRACE=1 lists what the box sent (statements and syncs) and when
        // each answer was complete, in ms since its frame was written.
        QFile f(arquivo);
        if (listar && f.open(QIODevice::ReadOnly)) {
            const double zeroUs = double(std::chrono::duration_cast<std::chrono::microseconds>(
                                             quadroEscrito.time_since_epoch()).count());
            for (const QByteArray &bruta : f.readAll().split('\n')) {
                const QString linha = QString::fromUtf8(bruta);
                const QStringList campos = camposDoTrace(linha);
                if (campos.size() < 3)
                    continue;
                const bool enviado = campos[0] == u"F" && (campos[2] == u"Query" || campos[2] == u"Parse"
                                                          || campos[2] == u"Sync" || campos[2] == u"Bind");
                const bool pronto = campos[0] == u"B" && campos[2] == u"ReadyForQuery";
                if (!enviado && !pronto)
                    continue;
                // "2026-12-18 07:55:01.123456": local time with microseconds.
                const QString carimbo = linha.section(u'\t', 0, 0);
                const QDateTime quando = QDateTime::fromString(carimbo.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
                const double us = quando.isValid() ? double(quando.toMSecsSinceEpoch()) * 1000.0 + carimbo.mid(23, 3).toDouble() : zeroUs;
                std::fprintf(stderr, "%+9.3f ms  %s\n", (us - zeroUs) / 1000.0,
                             qPrintable(campos.join(u'\t').left(160)));
            }
            std::fprintf(stderr, "%+9.3f ms  box committed with its label\n", double(gravadaNs) / 1e6);
        }
    }
    aguarda([&] {
        impressora.waitForReadyRead(10);
        while (impressora.canReadLine()) {
            const QString linha = QString::fromLocal8Bit(impressora.readLine());
            if (std::getenv("BENCH_JOBS"))
                std::fprintf(stderr, "%s", qPrintable(linha));
            // "job N: BYTES bytes -> FILE"; a connection that carried nothing is no label
            if (linha.startsWith(QLatin1String("job ")) && linha.section(u' ', 2, 2).toLongLong() > 0)
                ++trabalhos;
        }
        return trabalhos >= caixas;
    }, 3000);
    impressora.terminate();
    impressora.waitForFinished(2000);

    // The floor: the same box recorded by one hand-written libpq call on the
    // same session (no checks, no label, no screen), timed in the same run.
    std::vector<double> piso;
    {
        const std::string produto = benchpg::scalar(p.sessao, "SELECT sequencial_produto FROM zelta_ven.produto"
                                                              " WHERE codigo_produto = '1001'");
        const std::string ordem = std::to_string(kOrdem);
        const char *sql = "SELECT numero FROM pkg_pesagem_desossa.gravar_peca(p_id_ordem_producao => $1::numeric,"
                          " p_peso => $2::numeric, p_sequencial_produto => $3::numeric, p_forma_entrada => 'B',"
                          " p_nome_terminal => 'ESTACAO01')";
        for (int k = 0; k < int(amostras.size()); ++k) {
            const std::string peso = std::to_string(90.0 + k * 0.013);
            const char *valores[] = {ordem.c_str(), peso.c_str(), produto.c_str()};
            QElapsedTimer relogio;
            relogio.start();
            PGresult *r = PQexecParams(p.sessao, sql, 3, nullptr, valores, nullptr, nullptr, 0);
            const double ms = double(relogio.nsecsElapsed()) / 1e6;
            const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
            PQclear(r);
            if (!ok) {
                state.SkipWithError("the hand-written call failed");
                return;
            }
            piso.push_back(ms);
        }
        std::sort(piso.begin(), piso.end());
    }

    std::sort(amostras.begin(), amostras.end());
    auto quantil = [&](double q) { return amostras[std::min(amostras.size() - 1, size_t(q * double(amostras.size())))]; };
    if (!amostras.empty()) {
        state.counters["p50_ms"] = quantil(0.50);
        state.counters["p99_ms"] = quantil(0.99);
    }
    if (!piso.empty()) {
        const double pisoP50 = piso[piso.size() / 2];
        state.counters["one_call_p50_ms"] = pisoP50;
        if (!amostras.empty() && pisoP50 > 0)
            state.counters["ratio_to_one_call"] = quantil(0.50) / pisoP50;
    }
    state.counters["round_trips_per_box"] = idas;
    state.counters["round_trips_after_commit"] = caixas ? double(idasDepois) / caixas : -1;
    if (!prontaDepois.empty()) {
        std::sort(prontaDepois.begin(), prontaDepois.end());
        state.counters["ready_after_commit_p50_ms"] = prontaDepois[prontaDepois.size() / 2];
    }
    state.counters["boxes"] = caixas;
    state.counters["label_jobs"] = trabalhos;
}

void PalletFed(benchmark::State &state)
{
    Planta &p = planta();
    const int kCaixas = 40;
    const int kPallets = int(state.max_iterations);
    // Pallets of 40 boxes each, copies of the demo pallet 7002's first box
    // (numbers of the same layout), one pallet for each iteration.
    {
        PGconn *base = connect(std::string("dbname=") + kBase);
        run(base, "INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa, data_criacao, usuario_criacao,"
                  " desmontar_automatico) SELECT 9000 + g, 1, now(), 'supervisor', 0 FROM generate_series(1, "
                      + std::to_string(kPallets) + ") g");
        run(base, "INSERT INTO zelta_pcp.lote_entrada SELECT (jsonb_populate_record(l, jsonb_build_object("
                  "'id_lote_entrada', 300000 + g * 100 + b, 'numero_caixa', lpad((300000 + g * 100 + b)::text, 8, '0') || '001',"
                  " 'id_pallet', 9000 + g, 'peso', 90 + b * 0.125))).*"
                  " FROM zelta_pcp.lote_entrada l, generate_series(1, " + std::to_string(kPallets) + ") g,"
                  " generate_series(1, " + std::to_string(kCaixas) + ") b WHERE l.id_lote_entrada = 141");
        PQfinish(base);
    }
    auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>(*p.lista);
    TF_PesagemDesossaDetalhe &t = *estacao;
    t.show();
    t.setFormaEntrada(2);
    t.cxRadioGroup1Click();
    if (t.formaEntrada() != 2) {
        state.SkipWithError("the station did not take \"Leitor\"");
        return;
    }
    std::vector<double> amostras;
    quint64 idas = 0;
    int pallet = 9000, alimentadas = 0;
    for (auto _ : state) {
        const QString etiqueta = QStringLiteral("P%1").arg(++pallet);
        const int antes = std::stoi(benchpg::scalar(p.sessao, "SELECT count(*) FROM zelta_pec.pesagem_desossa"));
        const quint64 idasAntes = RoundTrips::count();
        QElapsedTimer relogio;
        relogio.start();
        t.Edit6->setText(etiqueta);
        t.DataPacketLeitorPacket(etiqueta);
        const double s = double(relogio.nsecsElapsed()) / 1e9;
        idas += RoundTrips::count() - idasAntes;
        state.SetIterationTime(s);
        amostras.push_back(s * 1e3);
        const int gravadas = std::stoi(benchpg::scalar(p.sessao, "SELECT count(*) FROM zelta_pec.pesagem_desossa"))
                             - antes;
        if (gravadas != kCaixas) {
            state.SkipWithError(("pallet " + etiqueta.toStdString() + " fed " + std::to_string(gravadas) + " boxes").c_str());
            return;
        }
        alimentadas += gravadas;
    }
    std::sort(amostras.begin(), amostras.end());
    if (!amostras.empty()) {
        state.counters["pallet_p50_ms"] = amostras[amostras.size() / 2];
        state.counters["ms_per_box_p50"] = amostras[amostras.size() / 2] / kCaixas;
    }
    state.counters["round_trips_per_box"] = alimentadas ? double(idas) / alimentadas : -1;
    state.counters["boxes"] = alimentadas;
}

BENCHMARK(FormShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(FrameToNet)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BoxConfirmed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PalletFed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
