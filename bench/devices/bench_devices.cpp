// Scale parser throughput, the latency from a frame written to a
// pseudo-terminal to the parsed weight in the station's event loop, and how
// fast the device simulators come up.

#include "devices/PacketFramer.h"
#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "devices/U_RotinaBalanca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Positions count from 1 and include the start byte. In "\x02S 012345\x03" the S is at 2 and the
// weight is the six characters from 4 to 9, "012345", which three decimals make 12.345. Frames
// built elsewhere in the benchmarks must keep this layout.
TBalanca balancaGenerica()
{
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel("S");
    b.setPosicaoInicioPeso(4);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setUtilizaEstabilizacaoBalanca(1);
    b.setQuantidadeVerificacoesPeso(2);
    return b;
}

void BM_ParserReadings(benchmark::State &state)
{
    TBalanca b = balancaGenerica();
    // A stable reading, one with U in place of S, one with a line break in front and a letter
    // among the digits, and one padded with a space and holding its own decimal point. The \x02
    // escape ends at S or U because neither is a hex digit; a letter from A to F there would be
    // read as part of it.
    const QVariant leituras[] = {QString("\x02S 012345\x03"), QString("\x02U 012300\x03"),
                                 QString("\r\n\x02S 0X2345\x03"), QString("\x02S  1.234\x03")};
    size_t i = 0;
    for (auto _ : state) {
        // The mask cycles through indexes 0 to 3, so it fits only an array of exactly four
        // readings.
        b.processarString(leituras[i++ & 3]);
        benchmark::DoNotOptimize(b.Peso());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParserReadings);

void BM_FramerBytes(benchmark::State &state)
{
    // One hundred frames of 10 bytes: the start byte, "S 0", five digits and the stop byte, 1,000
    // bytes in all.
    QByteArray fluxo;
    for (int i = 0; i < 100; ++i)
        fluxo += QByteArray("\x02S 0") + QByteArray::number(10000 + i) + "\x03";
    PacketFramer f("\x02", "\x03");
    for (auto _ : state) {
        // Pieces of 7 bytes do not line up with frames of 10, so frames arrive split and the
        // framer has to keep the remainder between calls. A pass makes 143 calls, the last with 6
        // bytes, and ends on a stop byte, so the next pass starts on a clean frame.
        for (qsizetype p = 0; p < fluxo.size(); p += 7)
            benchmark::DoNotOptimize(f.alimentar(fluxo.mid(p, 7)));
    }
    state.SetBytesProcessed(state.iterations() * fluxo.size());
}
BENCHMARK(BM_FramerBytes);

// Each iteration writes one frame on the master side and waits in the event
// loop until the station's parser holds the new weight.
void BM_FrameToWeightLatency(benchmark::State &state)
{
    QTemporaryDir pasta;
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    int mestre = -1, escravo = -1;
    char nome[256] = {};
    termios raw{};
    // Raw mode passes the bytes unchanged. In line mode the input would wait for a newline, and
    // \x03 is usually the interrupt character.
    cfmakeraw(&raw);
    if (openpty(&mestre, &escravo, nome, &raw, nullptr) != 0) {
        state.SkipWithError("openpty failed");
        return;
    }
    SerialPort porta;
    porta.setPort(QString::fromLocal8Bit(nome));
    DataPacket pacote;
    pacote.setComPort(&porta);
    pacote.setStartString(QString(QChar(2)));
    pacote.setStopString(QString(QChar(3)));
    // The parser's positions count the start byte, so it has to stay in the packet; without it the
    // S would move from position 2 to 1.
    pacote.setIncludeStrings(true);
    if (!porta.Open()) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    TBalanca b = balancaGenerica();
    QEventLoop loop;
    long double esperado = 0;
    // Leaves the loop only when the weight equals esperado exactly, with no tolerance, so a packet
    // that gives another weight does not end the wait.
    QObject::connect(&pacote, &DataPacket::OnPacket, [&](const QString &p) {
        b.processarString(p);
        if (b.Peso() == esperado)
            loop.quit();
    });
    // Ends the wait if the frame never arrives, since loop.exec() would otherwise not return. Both
    // exits lead to the same place, so the weight is compared again after the loop.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);

    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Runs from 10001 to 14999, then 10000, and repeats. Neighbouring values always differ, so
        // the weight left by the previous frame cannot pass for the new one. For n = 1 the frame
        // holds "010001" and esperado is 10.001.
        const int unidades = 10000 + (n % 5000);
        esperado = unidades / 1000.0L;
        const QByteArray frame = "\x02S 0" + QByteArray::number(unidades) + "\x03";
        const auto t0 = std::chrono::steady_clock::now();
        // The bytes wait in the pseudo-terminal until loop.exec() starts reading, so writing first
        // loses nothing. A partial write counts as a failure.
        if (::write(mestre, frame.constData(), size_t(frame.size())) != frame.size()) {
            state.SkipWithError("write failed");
            break;
        }
        // Starting a running timer restarts it, so each frame gets a full second.
        limite.start(1000);
        loop.exec();
        const auto t1 = std::chrono::steady_clock::now();
        if (b.Peso() != esperado) {
            state.SkipWithError("frame lost");
            break;
        }
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
    }
    porta.Close();
    ::close(mestre);
    ::close(escravo);
    if (!us.empty()) {
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us[us.size() / 2];
        // With 2,000 samples the median is at index 1000 and the 99th percentile at 1980. The
        // minimum keeps the index inside the vector.
        state.counters["p99_us"] = us[std::min(us.size() - 1, size_t(double(us.size()) * 0.99))];
    }
}
BENCHMARK(BM_FrameToWeightLatency)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// From start to the first line the simulator prints (it serves from then on),
// then a clean stop on SIGTERM.
void iniciarFerramenta(benchmark::State &state, const char *nome, const QStringList &args)
{
    // The tools are found relative to the benchmark's own program, in a tools folder beside its
    // own, so the current directory does not matter.
    const QString caminho = QCoreApplication::applicationDirPath() + "/../tools/" + nome;
    for (auto _ : state) {
        QProcess p;
        const auto t0 = std::chrono::steady_clock::now();
        p.start(caminho, args);
        if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000)) {
            state.SkipWithError("the tool did not start");
            return;
        }
        const auto t1 = std::chrono::steady_clock::now();
        // Taken before the signal is sent, so stopping the tool is not part of the reported time.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ::kill(pid_t(p.processId()), SIGTERM);
        // Waiting here means that the next start does not overlap with this process. An exit code
        // other than 0 also ends the benchmark.
        if (!p.waitForFinished(5000) || p.exitCode() != 0) {
            state.SkipWithError("the tool did not stop cleanly");
            return;
        }
    }
}

void BM_ScaleSimStartup(benchmark::State &state)
{
    iniciarFerramenta(state, "scale-sim", {"--pty", "--rate", "0"});
}
BENCHMARK(BM_ScaleSimStartup)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PrinterSinkStartup(benchmark::State &state)
{
    // Lives until all the starts are done and is then deleted with whatever the tool wrote there.
    QTemporaryDir pasta;
    iniciarFerramenta(state, "printer-sink", {"--port", "0", "--dir", pasta.path()});
}
BENCHMARK(BM_PrinterSinkStartup)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

// A main of its own is needed because the event loop, QProcess and applicationDirPath() rely on a
// QCoreApplication. Initialize removes the options it knows from argv, so what is left is reported
// and ends the program with 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
