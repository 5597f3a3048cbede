#include "DeviceTestSupport.h"

#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "devices/U_RotinaBalanca.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>

namespace {

// Starts a simulator and returns its first line of output (the address it serves).
class Programa {
public:
    Programa(const QString &caminho, const QStringList &args)
    {
        p.setProgram(caminho);
        p.setArguments(args);
        p.start();
        if (!p.waitForStarted(5000)) {
            ADD_FAILURE() << "cannot start " << caminho.toStdString();
            return;
        }
        if (!p.waitForReadyRead(5000)) {
            ADD_FAILURE() << "no output from " << caminho.toStdString();
            return;
        }
        primeira = QString::fromLocal8Bit(p.readLine()).trimmed();
    }
    ~Programa()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(2000);
        }
    }
    void comando(const QByteArray &linha) { p.write(linha + "\n"); }
    /// SIGTERM, then the exit code (-1 when it did not stop).
    int parar()
    {
        ::kill(pid_t(p.processId()), SIGTERM);
        if (!p.waitForFinished(5000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    quint16 porta() const { return quint16(primeira.section(':', -1).toUInt()); }

    QProcess p;
    QString primeira;
};

QByteArray pedirFrame(QTcpSocket &s, char pedido)
{
    s.readAll();
    s.write(QByteArray(1, pedido));
    s.flush();
    // Empty when the scale stays silent for a second.
    QByteArray out;
    const bool completo = QTest::qWaitFor([&] {
        out += s.readAll();
        return out.endsWith('\x03');
    }, 1000);
    return completo ? out : out.isEmpty() ? QByteArray() : "incomplete:" + out;
}

} // namespace

class Simulators : public DeviceTest {};

// The simulator's generic frame, framed from a real pseudo-terminal and
// parsed with the station layout, gives the weight and stability it plays.
TEST_F(Simulators, ScaleSimPty_GenericLayoutParsedEndToEnd)
{
    Programa sim(SCALE_SIM_PATH, {"--pty", "--rate", "20", "--weight", "12.345"});
    ASSERT_TRUE(sim.primeira.startsWith("pty /dev/")) << sim.primeira.toStdString();
    const QString tty = sim.primeira.section(' ', 1, 1);

    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.PortaComunicacao = tty;
    r.BitsSegundos = 9600;
    r.BitsDados = 8;
    r.BitsParada = 1;
    SerialPort porta;
    DataPacket pacote;
    pacote.setComPort(&porta);
    pacote.setStartString(QString(QChar(2)));
    pacote.setStopString(QString(QChar(3)));
    pacote.setIncludeStrings(true);
    ASSERT_TRUE(configurarPortaBalanca(&porta, r));

    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel("S");
    b.setPosicaoInicioPeso(4);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setUtilizaEstabilizacaoBalanca(1);
    QObject::connect(&pacote, &DataPacket::OnPacket, [&](const QString &p) { b.processarString(p); });

    ASSERT_TRUE(QTest::qWaitFor([&] { return b.StringProcessada() && b.Peso() > 12.3L; }, 3000));
    EXPECT_NEAR(double(b.Peso()), 12.345, 1e-9);
    EXPECT_TRUE(b.PesoEstavel());

    sim.comando("weight 7.5 unstable");
    ASSERT_TRUE(QTest::qWaitFor([&] { return double(b.Peso()) == 7.5; }, 3000));
    EXPECT_FALSE(b.PesoEstavel());
    fecharDispositivo(&porta);
    EXPECT_EQ(sim.parar(), 0);
}

TEST_F(Simulators, ScaleSimTcp_FixedModelFramesOnRequest)
{
    const struct { const char *modelo; QByteArray esperado; } casos[] = {
        {"TOLEDO", "\x02" "AUB012345000000\x03"},
        {"LIDER", "\x02" "12,345U\x03"},
        {"DIGITRON", "\x02U 012345\x03"},
        {"generic", "\x02U 012345\x03"},
    };
    for (const auto &c : casos) {
        Programa sim(SCALE_SIM_PATH, {"--tcp-server", "0", "--rate", "0", "--request", "5", "--model", c.modelo,
                                       "--weight", "12.345"});
        ASSERT_TRUE(sim.primeira.startsWith("listening 127.0.0.1:")) << sim.primeira.toStdString();
        QTcpSocket s;
        s.connectToHost("127.0.0.1", sim.porta());
        ASSERT_TRUE(s.waitForConnected(2000));
        sim.comando("unstable");
        QTest::qWait(50);
        EXPECT_EQ(pedirFrame(s, 5), c.esperado) << c.modelo;
        EXPECT_EQ(sim.parar(), 0);
    }
}

TEST_F(Simulators, ScaleSimTcpClient_ScriptThenQuit)
{
    QTcpServer estacao;
    ASSERT_TRUE(estacao.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir dir;
    const QString script = dir.filePath("turno.txt");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# one box\nweight 3.5 stable\nsend\nwait 50\nquit\n");
    f.close();
    QProcess sim;
    sim.start(SCALE_SIM_PATH, {"--tcp-client", QString("127.0.0.1:%1").arg(estacao.serverPort()), "--rate", "0",
                               "--script", script});
    ASSERT_TRUE(estacao.waitForNewConnection(5000));
    QTcpSocket *s = estacao.nextPendingConnection();
    QByteArray recebido;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        recebido += s->readAll();
        return recebido.endsWith('\x03');
    }, 3000));
    EXPECT_EQ(recebido, QByteArray("\x02S 003500\x03"));
    ASSERT_TRUE(sim.waitForFinished(3000));
    EXPECT_EQ(sim.exitCode(), 0);
}

TEST_F(Simulators, ScaleSim_FailureModes)
{
    Programa sim(SCALE_SIM_PATH, {"--tcp-server", "0", "--rate", "0", "--request", "5", "--weight", "1"});
    QTcpSocket s;
    s.connectToHost("127.0.0.1", sim.porta());
    ASSERT_TRUE(s.waitForConnected(2000));
    sim.comando("ignore 1");
    QTest::qWait(50);
    EXPECT_EQ(pedirFrame(s, 5), QByteArray()); // reply only on retry
    EXPECT_EQ(pedirFrame(s, 5), QByteArray("\x02S 001000\x03"));
    sim.comando("mute");
    QTest::qWait(50);
    EXPECT_EQ(pedirFrame(s, 5), QByteArray());
    sim.comando("unmute");
    sim.comando("garble");
    QByteArray lixo;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        lixo += s.readAll();
        return lixo.endsWith('\x03');
    }, 2000));
    EXPECT_NE(lixo, QByteArray("\x02S 001000\x03"));
    EXPECT_EQ(lixo.size(), 10);
    EXPECT_EQ(sim.parar(), 0);
}

TEST_F(Simulators, PrinterSink_EachJobItsOwnFileByteForByte)
{
    QTemporaryDir saida;
    Programa sink(PRINTER_SINK_PATH, {"--port", "0", "--dir", saida.path()});
    ASSERT_TRUE(sink.primeira.startsWith("listening 127.0.0.1:")) << sink.primeira.toStdString();
    QByteArray binario;
    for (int i = 0; i < 256; ++i)
        binario.append(char(i));
    const QList<QByteArray> jobs = {"^XA^FO50,50^FDCaixa 1^FS^XZ", binario.repeated(300)};
    for (const QByteArray &job : jobs) {
        QTcpSocket s;
        s.connectToHost("127.0.0.1", sink.porta());
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(job);
        ASSERT_TRUE(s.waitForBytesWritten(2000));
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState)
            s.waitForDisconnected(2000);
    }
    const QString f1 = saida.filePath("job-0001.prn"), f2 = saida.filePath("job-0002.prn");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(f1) && QFile::exists(f2); }, 3000));
    QFile a(f1), b(f2);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), jobs[0]);
    EXPECT_EQ(b.readAll(), jobs[1]);
    EXPECT_EQ(sink.parar(), 0);
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 2);
}
