/*
 * Runs the scale simulator and the printer sink as real processes and checks the bytes that pass
 * over pseudo-terminals and loopback TCP. Programa starts a process, takes its address from the
 * first output line and then drives it with command lines that the process acknowledges on its
 * output. Scale frames go either through SerialPort, DataPacket and TBalanca, as in a station, or
 * straight into a QTcpSocket for comparison byte by byte. A command must be acknowledged before
 * the next request is written, otherwise the frame could still show the earlier state.
 */
#include "DeviceTestSupport.h"

#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "devices/U_RotinaBalanca.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>

namespace {

// Starts a simulator and returns its first line of output (the address it serves).
class Programa {
public:
    // Waits up to 5 seconds for the start and again for the first output. GoogleTest's ASSERT
    // macros cannot be used in a constructor, so a failure is recorded with ADD_FAILURE and
    // primeira stays empty, which the tests that check its prefix then stop on.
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
    // Covers a test that left early through an ASSERT; after a successful parar() the process is
    // no longer running and nothing is done.
    ~Programa()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(2000);
        }
    }
    /// Sends a command and waits for the simulator's acknowledgement ("ack
    /// WORD" or "error: ..."), which it returns; earlier output is kept in saida.
    QString comando(const QByteArray &linha)
    {
        p.write(linha + "\n");
        // The acknowledgement repeats only the first word in lower case: "weight 7.5 unstable" is
        // answered by "ack weight".
        const QString esperado = "ack " + QString::fromLatin1(linha.split(' ').first()).toLower();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            // A line that has arrived only in part stays in the process buffer until its newline
            // comes.
            while (p.canReadLine()) {
                const QString l = QString::fromLocal8Bit(p.readLine()).trimmed();
                saida << l;
                if (l == esperado || l.startsWith("error:"))
                    return l;
            }
            // Waits in short slices so that the 5-second limit is checked even when no output
            // arrives.
            p.waitForReadyRead(100);
        }
        ADD_FAILURE() << "no acknowledgement for " << linha.constData();
        return {};
    }
    /// SIGTERM, then the exit code (-1 when it did not stop).
    int parar()
    {
        ::kill(pid_t(p.processId()), SIGTERM);
        if (!p.waitForFinished(5000))
            return -1;
        // A process ended by the signal itself counts as a crash exit and gives -1 too, so a 0
        // proves that the program handled SIGTERM and left in order.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    quint16 porta() const { return quint16(primeira.section(':', -1).toUInt()); }

    /// Waits for an output line that starts with inicio.
    bool esperarLinha(const QString &inicio)
    {
        // Looks only at lines not yet read. One that comando() has already passed over is in saida
        // and will not be found here, so wait for a line before sending the next command. A
        // timeout returns false without recording a failure.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            while (p.canReadLine()) {
                const QString l = QString::fromLocal8Bit(p.readLine()).trimmed();
                saida << l;
                if (l.startsWith(inicio))
                    return true;
            }
            p.waitForReadyRead(100);
        }
        return false;
    }

    QProcess p;
    QString primeira;
    QStringList saida;
};

// A request the scale leaves unanswered: the simulator says it dropped the
// answer, and the next frame it does send is the first thing on the line.
void semResposta(Programa &sim, QTcpSocket &s, const QString &linhaDoSimulador)
{
    // Clears bytes left from an earlier exchange, which would otherwise be taken for an answer.
    s.readAll();
    s.write(QByteArray(1, char(5)));
    s.flush();
    // The simulator must have handled the request before it is unmuted; if unmute came first, the
    // request could be answered after all. An ASSERT in this helper leaves only the helper, and
    // the calling test goes on.
    ASSERT_TRUE(sim.esperarLinha(linhaDoSimulador));
    sim.comando("unmute");
    sim.comando("send");
    QByteArray depois;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        depois += s.readAll();
        return depois.endsWith('\x03');
    }, 3000));
    // This is a stable weight of 1.000, so the caller has to run the simulator with --weight 1.
    EXPECT_EQ(depois, QByteArray("\x02S 001000\x03"));
}

QByteArray pedirFrame(QTcpSocket &s, char pedido, char fim = '\x03')
{
    s.readAll();
    s.write(QByteArray(1, pedido));
    s.flush();
    // Empty when the scale stays silent for a second.
    QByteArray out;
    // TCP may deliver a frame in pieces, so bytes are collected until the end character appears.
    // That character differs by model: TOLEDO frames end in a carriage return.
    const bool completo = QTest::qWaitFor([&] {
        out += s.readAll();
        return out.endsWith(fim);
    }, 1000);
    // A frame cut short is returned with a prefix, so that it is neither equal to a good frame nor
    // mistaken for silence, and a failed comparison shows the bytes that did come.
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
    // The second word of the line is the device path, which is used below directly as the port
    // name, without a COM mapping.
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
    // The start and end characters stay in the packet, and the positions set below count on that.
    pacote.setIncludeStrings(true);
    ASSERT_TRUE(configurarPortaBalanca(&porta, r));

    TBalanca b;
    // Positions count from 1 and include the start character. In "\x02S 012345\x03" position 2 is
    // the S, positions 4 to 9 are 012345, and three decimals make that 12.345.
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
    // An unstable weight drifts around its value, so this waits for a frame that shows exactly
    // 007500. The equality test works because 7.5 is exact in binary, while 12.345 above needs a
    // tolerance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return double(b.Peso()) == 7.5; }, 3000));
    EXPECT_FALSE(b.PesoEstavel());
    fecharDispositivo(&porta);
    EXPECT_EQ(sim.parar(), 0);
}

TEST_F(Simulators, ScaleSimTcp_FixedModelFramesOnRequest)
{
    // The TOLEDO and LIDER literals are split after \x02 because a hex escape takes in every hex
    // digit that follows: "\x0218" would be read as one character.
    const struct { const char *modelo; QByteArray esperado; } casos[] = {
        {"TOLEDO", "\x02" "18 012345000000\r"},
        {"LIDER", "\x02" "12,345U\x03"},
        {"DIGITRON", "\x02U 012345\x03"},
        {"generic", "\x02U 012345\x03"},
    };
    for (const auto &c : casos) {
        // Port 0 lets the system choose a free one, which the first output line reports. With
        // --rate 0 the simulator sends nothing unasked, so the frame read is the answer to the
        // request byte 5.
        Programa sim(SCALE_SIM_PATH, {"--tcp-server", "0", "--rate", "0", "--request", "5", "--model", c.modelo,
                                       "--weight", "12.345"});
        ASSERT_TRUE(sim.primeira.startsWith("listening 127.0.0.1:")) << sim.primeira.toStdString();
        QTcpSocket s;
        s.connectToHost("127.0.0.1", sim.porta());
        ASSERT_TRUE(s.waitForConnected(2000));
        EXPECT_EQ(sim.comando("unstable"), "ack unstable");
        // The first frame after "unstable" still carries the base weight 12.345. Later ones may
        // differ, so only one is compared.
        EXPECT_EQ(pedirFrame(s, 5, c.esperado.back()), c.esperado) << c.modelo;
        EXPECT_EQ(sim.parar(), 0);
    }
}

TEST_F(Simulators, ScaleSimTcpClient_ScriptThenQuit)
{
    // The roles are reversed here: the test listens as the station and the simulator connects to
    // it.
    QTcpServer estacao;
    ASSERT_TRUE(estacao.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir dir;
    const QString script = dir.filePath("turno.txt");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# one box\nweight 3.5 stable\nsend\nwait 50\nquit\n");
    // Closing writes out the buffered text before the simulator opens the script.
    f.close();
    QProcess sim;
    sim.start(SCALE_SIM_PATH, {"--tcp-client", QString("127.0.0.1:%1").arg(estacao.serverPort()), "--rate", "0",
                               "--script", script});
    ASSERT_TRUE(estacao.waitForNewConnection(5000));
    // The socket is a child of the server, which deletes it.
    QTcpSocket *s = estacao.nextPendingConnection();
    QByteArray recebido;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        recebido += s->readAll();
        return recebido.endsWith('\x03');
    }, 3000));
    EXPECT_EQ(recebido, QByteArray("\x02S 003500\x03"));
    // The script's quit ends the process without a signal, and exitCode() has a meaning only once
    // it has finished.
    ASSERT_TRUE(sim.waitForFinished(3000));
    EXPECT_EQ(sim.exitCode(), 0);
}

TEST_F(Simulators, ScaleSim_FailureModes)
{
    Programa sim(SCALE_SIM_PATH, {"--tcp-server", "0", "--rate", "0", "--request", "5", "--weight", "1"});
    QTcpSocket s;
    s.connectToHost("127.0.0.1", sim.porta());
    ASSERT_TRUE(s.waitForConnected(2000));
    EXPECT_EQ(sim.comando("ignore 1"), "ack ignore");
    semResposta(sim, s, "request ignored"); // reply only on retry
    // "ignore 1" swallowed one request only, so the repeated one is answered.
    EXPECT_EQ(pedirFrame(s, 5), QByteArray("\x02S 001000\x03"));
    EXPECT_EQ(sim.comando("mute"), "ack mute");
    semResposta(sim, s, "dropped frame");
    // No request is written for this frame: garble sends it by itself. Its length of 10 and its
    // end character are those of a good frame, so only the comparison of the content tells them
    // apart.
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
    // Holds all 256 byte values, among them zero, line feed and carriage return, so a sink that
    // treats data as text or stops at a zero fails.
    QByteArray binario;
    for (int i = 0; i < 256; ++i)
        binario.append(char(i));
    // The second job has 300 times 256, or 76800 bytes, too many for one TCP segment, so the sink
    // has to join several pieces into one file.
    const QList<QByteArray> jobs = {"^XA^FO50,50^FDCaixa 1^FS^XZ", binario.repeated(300)};
    for (const QByteArray &job : jobs) {
        QTcpSocket s;
        s.connectToHost("127.0.0.1", sink.porta());
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(job);
        ASSERT_TRUE(s.waitForBytesWritten(2000));
        // Bytes still waiting are sent before the socket closes. The end of the connection is what
        // separates one job from the next.
        s.disconnectFromHost();
        // Waiting on a socket that is already unconnected is an error in Qt, and a quick close can
        // reach that state at once.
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
    // Counted after the sink has stopped, so a leftover working file would show as a third entry.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 2);
}

// What the simulator puts on the line for a command, as a scale would send it.
TEST_F(Simulators, ScaleSim_SignWidthCommaAndRange_Table)
{
    // The weight field has 6 characters including the sign: -1.5 becomes -01500, while -123.456
    // would need 7. In the TOLEDO rows the second character of the status differs: 0 for a stable
    // weight, 2 for a negative one, 4 for overload and 6 for underload.
    const struct {
        const char *nome, *modelo, *comando, *resposta;
        QByteArray frame;
    } casos[] = {
        {"negative, generic", "generic", "weight -1.5 stable", "ack weight", "\x02S -01500\x03"},
        {"negative, TOLEDO sign bit", "TOLEDO", "weight -1.5 stable", "ack weight", "\x02" "12 001500000000\r"},
        {"negative, LIDER", "LIDER", "weight -1.5 stable", "ack weight", "\x02-1,500S\x03"},
        {"comma decimal", "generic", "weight 1,25 stable", "ack weight", "\x02S 001250\x03"},
        {"too wide: refused, previous weight kept", "generic", "weight 1234.567",
         "error: weight 1234.567 does not fit the 6-character field", "\x02S 012345\x03"},
        {"too wide with its sign", "generic", "weight -123.456",
         "error: weight -123.456 does not fit the 6-character field", "\x02S 012345\x03"},
        {"too wide, TOLEDO", "TOLEDO", "weight 1234.567", "error: weight 1234.567 does not fit the 6-character field",
         "\x02" "10 012345000000\r"},
        {"not a number", "generic", "weight abc", "error: not a weight: abc", "\x02S 012345\x03"},
        {"overload", "generic", "overload", "ack overload", "\x02S ^^^^^^\x03"},
        {"underload", "generic", "underload", "ack underload", "\x02S ______\x03"},
        {"overload, TOLEDO", "TOLEDO", "overload", "ack overload", "\x02" "14 000000000000\r"},
        {"underload, TOLEDO", "TOLEDO", "underload", "ack underload", "\x02" "16 000000000000\r"},
        {"overload, LIDER", "LIDER", "overload", "ack overload", "\x02OLS\x03"},
    };
    for (const auto &c : casos) {
        // Each row gets a new process starting at 12.345, so a refused command must leave 012345
        // in the frame and no row depends on the one before.
        Programa sim(SCALE_SIM_PATH, {"--tcp-server", "0", "--rate", "0", "--request", "5", "--model", c.modelo,
                                       "--weight", "12.345"});
        QTcpSocket s;
        s.connectToHost("127.0.0.1", sim.porta());
        ASSERT_TRUE(s.waitForConnected(2000)) << c.nome;
        EXPECT_EQ(sim.comando(c.comando), c.resposta) << c.nome;
        EXPECT_EQ(pedirFrame(s, 5, c.frame.back()), c.frame) << c.nome;
        EXPECT_EQ(sim.parar(), 0) << c.nome;
    }
    // A start-up weight that does not fit is refused too.
    QProcess largo;
    largo.start(SCALE_SIM_PATH, {"--tcp-server", "0", "--weight", "1234.567"});
    // The process has to end by itself here instead of going on to serve the port.
    ASSERT_TRUE(largo.waitForFinished(5000));
    EXPECT_EQ(largo.exitCode(), 2);
    EXPECT_TRUE(largo.readAll().contains("does not fit"));
}

// An unstable weight really varies, so a station that judges stability by
// repeated readings does not take it for stable; a ramp settles stable.
TEST_F(Simulators, ScaleSim_UnstableDriftsAndRampSettles)
{
    Programa sim(SCALE_SIM_PATH, {"--tcp-server", "0", "--rate", "0", "--request", "5", "--weight", "5"});
    QTcpSocket s;
    s.connectToHost("127.0.0.1", sim.porta());
    ASSERT_TRUE(s.waitForConnected(2000));
    TBalanca porRepeticao;
    porRepeticao.setPosicaoInicioPeso(4);
    porRepeticao.setTamanhoPeso(6);
    porRepeticao.setCasasDecimaisPeso(3);
    // Ignores the stability character of the frame and goes by two agreeing readings, so only a
    // weight that really varies keeps this one unstable.
    porRepeticao.setUtilizaEstabilizacaoBalanca(0);
    porRepeticao.setQuantidadeVerificacoesPeso(2);

    EXPECT_EQ(sim.comando("unstable"), "ack unstable");
    QSet<QByteArray> campos;
    for (int i = 0; i < 14; ++i) {
        const QByteArray f = pedirFrame(s, 5);
        ASSERT_EQ(f.size(), 10) << f.constData();
        EXPECT_EQ(f[1], 'U');
        // mid() counts from 0, so index 3 is the same field as position 4 above.
        campos.insert(f.mid(3, 6));
        porRepeticao.processarString(QString::fromLatin1(f));
        EXPECT_FALSE(porRepeticao.PesoEstavel()) << i;
        EXPECT_NEAR(double(porRepeticao.Peso()), 5.0, 0.01);
    }
    EXPECT_GE(campos.size(), 3);

    EXPECT_EQ(sim.comando("ramp 6 300"), "ack ramp");
    QList<QByteArray> rampa;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Each pass requests a new frame and can itself wait a second for it. A silent or cut
        // answer does not start like a stable frame, so the loop simply asks again.
        rampa << pedirFrame(s, 5);
        return rampa.last().startsWith("\x02S");
    }, 5000));
    EXPECT_EQ(rampa.last(), QByteArray("\x02S 006000\x03"));
    // At least one frame must have been caught on the way; the first one is still marked U and
    // lies below the target of 6000.
    ASSERT_GE(rampa.size(), 2);
    EXPECT_EQ(rampa.first()[1], 'U');
    EXPECT_LT(rampa.first().mid(3, 6).toInt(), 6000);
    EXPECT_EQ(sim.parar(), 0);
}

// "hangup" drops the line: the station's serial port is lost, a network
// station is disconnected.
TEST_F(Simulators, ScaleSim_HangUp)
{
    Programa pty(SCALE_SIM_PATH, {"--pty", "--rate", "20"});
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.PortaComunicacao = pty.primeira.section(' ', 1, 1);
    r.BitsSegundos = 9600;
    SerialPort porta;
    QString erro;
    ASSERT_TRUE(configurarPortaBalanca(&porta, r, &erro)) << erro.toStdString();
    QSignalSpy perdida(&porta, &SerialPort::portaPerdida);
    EXPECT_EQ(pty.comando("hangup"), "ack hangup");
    // The spy's wait runs the event loop, where the port can notice the closed line; comando()
    // above waits on the process only.
    ASSERT_TRUE(perdida.wait(5000));
    EXPECT_FALSE(porta.Connected());
    // The simulator outlives its own hangup and still stops in order.
    EXPECT_EQ(pty.parar(), 0);

    Programa rede(SCALE_SIM_PATH, {"--tcp-server", "0", "--rate", "0"});
    QTcpSocket s;
    s.connectToHost("127.0.0.1", rede.porta());
    ASSERT_TRUE(s.waitForConnected(2000));
    QSignalSpy caiu(&s, &QTcpSocket::disconnected);
    EXPECT_EQ(rede.comando("hangup"), "ack hangup");
    ASSERT_TRUE(caiu.wait(5000));
    EXPECT_EQ(rede.parar(), 0);
}
