// Label printing costs: one ZPL box label filled from its data query and sent
// to a printer-sink over TCP (median and p99), and 1,000 labels in a row.
// The database is ENTRADA_BENCH_DB (default entrada_demo, which holds the demo
// layouts) on the server the standard PG* variables name.

#include "database/Database.h"
#include "labels/Impressora.h"
#include "labels/U_EtiquetaZPL.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace {

// Holds the database session and the running printer-sink that the benchmarks here share. A
// failure in the constructor is not thrown: it leaves database unattached or canal empty, and
// pronto() turns that into a skip message.
struct Ambiente {
    Ambiente()
    {
        const char *db = std::getenv("ENTRADA_BENCH_DB");
        handle = PQconnectdb((std::string("dbname=") + (db && *db ? db : "entrada_demo")).c_str());
        if (PQstatus(handle) == CONNECTION_OK) {
            database.AttachHandle(handle);
            // Runs on the handle itself, so it applies to the session that the labels are later
            // printed from. The result is freed unread.
            PQclear(PQexec(handle, "SELECT pkg_zelta.set_empresa(1)"));
        }
        // The sink of the same build folder, or the one PRINTER_SINK names.
        const QString programa = qEnvironmentVariable("PRINTER_SINK",
                                                      QCoreApplication::applicationDirPath() + "/../tools/printer-sink");
        sink.setProgram(programa);
        // The sink is started with port 0, so its real port is not known in advance and has to be
        // read from the log below.
        sink.setArguments({"--port", "0", "--dir", dir.path()});
        // Its job lines go to a file: an unread pipe would stop it after a few thousand jobs.
        const QString log = dir.filePath("sink.log");
        sink.setStandardOutputFile(log);
        sink.start();
        if (sink.waitForStarted(5000)) {
            // Tries up to 100 times with 50 ms between them, about 5 seconds, and stops once canal
            // is filled. The log is opened anew each time, so reading starts again from its first
            // line.
            for (int i = 0; i < 100 && canal.isEmpty(); ++i) {
                QThread::msleep(50);
                QFile f(log);
                if (f.open(QIODevice::ReadOnly)) {
                    const QByteArray linha = f.readLine().trimmed();
                    if (linha.startsWith("listening "))
                        canal = QStringLiteral("tcp://127.0.0.1:%1").arg(QString::fromLatin1(linha.mid(linha.lastIndexOf(':') + 1)));
                }
            }
        }
    }
    ~Ambiente()
    {
        // Asks the sink to stop and waits for it while the members are still whole, before
        // QProcess and the folder are destroyed.
        sink.terminate();
        sink.waitForFinished(5000);
        database.DetachHandle();
        PQfinish(handle);
    }
    PGconn *handle = nullptr;
    Database database{QStringLiteral("Bench_Labels")};
    // Declared before sink, so it is destroyed after it: the folder is deleted once the process
    // object that writes there is gone.
    QTemporaryDir dir;
    QProcess sink;
    QString canal;
};

// Built at the first call, which comes from a running benchmark, so the QCoreApplication of main
// already exists. Later calls return the same object, and the sink is started once for the whole
// program.
Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

// Builds the values for one label. The caller owns the list and has to keep it alive during the
// print call, which takes it by reference.
std::unique_ptr<TParametrosEtiquetaList> parametros(int n)
{
    auto l = std::make_unique<TParametrosEtiquetaList>();
    const QDateTime hoje = QDateTime::currentDateTime();
    // Pads the number with zeros to 11 digits, so 42 becomes "00000000042" and each n gives a box
    // number of its own.
    l->Add("NUMERO_CAIXA", QStringLiteral("%1").arg(n, 11, 10, QChar(u'0')), ftString);
    for (const char *nome : {"PESO_LIQUIDO", "PESO_BRUTO", "TARA_CAIXA", "TARA_EMBALAGEM", "QUANTIDADE", "NUMERO_LOTE",
                             "ID_TABELA_PCP", "CODIGO_EMPRESA", "SEQUENCIAL_PRODUTO"})
        l->Add(nome, 1.0, ftFloat);
    l->Add("PESO_LIQUIDO", 18.45, ftFloat);
    for (const char *nome : {"DATA_PRODUCAO", "DATA_VALIDADE", "DATA_ABATE"})
        l->Add(nome, hoje, ftDateTime);
    for (const char *nome : {"CRACHA", "MAQUINA", "RASTREABILIDADE"})
        l->Add(nome, "0042", ftString);
    return l;
}

// The first call also starts the environment, which can take seconds, so it has to come before the
// timed loop.
bool pronto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.database.Connected()) {
        state.SkipWithError("no database: build it with scripts/db.sh demo and export PGHOST PGPORT PGUSER");
        return false;
    }
    if (a.canal.isEmpty()) {
        state.SkipWithError("printer-sink did not start");
        return false;
    }
    return true;
}

void BM_EtiquetaParaSink(benchmark::State &state)
{
    if (!pronto(state))
        return;
    Ambiente &a = ambiente();
    std::vector<double> tempos;
    int n = 0;
    for (auto _ : state) {
        // Built before t0, so the median and p99 cover printing alone, while the benchmark's own
        // time per iteration includes building the list.
        auto p = parametros(++n);
        const auto t0 = std::chrono::steady_clock::now();
        imprimirEtiquetaZPL(a.database, *p, a.canal, {}, "1", 20);
        tempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(tempos.begin(), tempos.end());
    if (!tempos.empty()) {
        state.counters["median_ms"] = tempos[tempos.size() / 2];
        // The 300 fixed iterations put the median at index 150 and p99 at index 297.
        state.counters["p99_ms"] = tempos[std::min(tempos.size() - 1, size_t(double(tempos.size()) * 0.99))];
    }
}
BENCHMARK(BM_EtiquetaParaSink)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MilEtiquetas(benchmark::State &state)
{
    if (!pronto(state))
        return;
    Ambiente &a = ambiente();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Numbers run from 100000 to 100999, apart from the 1 to 300 used by the single-label
            // benchmark.
            auto p = parametros(100000 + i);
            imprimirEtiquetaZPL(a.database, *p, a.canal, {}, "1", 20);
        }
    }
    // A rate counter is divided by the elapsed time: 1,000 labels in 20 seconds would show as 50.
    state.counters["labels_per_s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
// One iteration is already 1,000 labels, so the count is fixed at 1 to keep the library from
// repeating it.
BENCHMARK(BM_MilEtiquetas)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// The application object comes first because Ambiente uses applicationDirPath() and QProcess when
// a benchmark first asks for it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
