/*
 * Exercises the channels to scales and code readers from end to end: port name mapping, serial and
 * TCP setup, packet framing, stored settings and the messages shown on failure. A test usually
 * fills a record, hands it with a port object to a configuring function, then feeds bytes from the
 * far end and watches signals through spies. Logical names such as COM4 are first mapped to a
 * pseudo-terminal, so the code under test goes through its normal open path. Delivery depends on
 * the Qt event loop, which is why the checks wait on spies or conditions instead of reading
 * results straight after a write. Failures are judged by the recorded message boxes, whose count
 * matters as much as their text.
 */
#include "DeviceTestSupport.h"

#include "devices/PortMap.h"
#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "devices/TcpPort.h"
#include "dialogs/ModalHost.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Gives a valid scale record as a baseline: 19200 baud, 7 data bits, 1 stop bit, even parity and
// no flow control. Tests override just the fields they are about, so a changed default here shifts
// the settings expected elsewhere, such as the 19200 and Data7 checks.
TParametrizacaoPeriferico registroBalanca(const QString &porta)
{
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.PortaComunicacao = porta;
    r.BitsSegundos = 19200;
    r.BitsDados = 7;
    r.BitsParada = 1;
    r.Paridade = ppPar;
    r.ControleFluxo = cfNenhum;
    return r;
}

const QString kAdvertencia = QString::fromUtf8(".:: Advertência ::.");

} // namespace

// Each test gets a fresh environment from the fixture, so messages start empty and the station
// folder holding the mappings and PORT.INI is new. That lets tests reuse the same COM names.
class Channels : public DeviceTest {};

// Logical numbers count from one and device numbers from zero, so COM1 becomes ttyS0, com12
// becomes ttyS11 and LPT2 becomes lp1. Names match in either case, while device paths and tcp
// addresses pass through as they are.
TEST_F(Channels, PortMap_DefaultsPathsAndMappings)
{
    EXPECT_EQ(PortMap::resolver("COM1"), "/dev/ttyS0");
    EXPECT_EQ(PortMap::resolver("com12"), "/dev/ttyS11");
    EXPECT_EQ(PortMap::resolver("LPT2"), "/dev/lp1");
    EXPECT_EQ(PortMap::resolver("/dev/pts/9"), "/dev/pts/9");
    EXPECT_EQ(PortMap::resolver("tcp://10.1.1.1:9100"), "tcp://10.1.1.1:9100");
    PortMap::definir("com3", "/dev/pts/77");
    EXPECT_EQ(PortMap::resolver("COM3"), "/dev/pts/77");
    // Defining an empty target drops the mapping, and COM3 falls back to its default, ttyS2.
    PortMap::definir("COM3", "");
    EXPECT_EQ(PortMap::resolver("COM3"), "/dev/ttyS2");
}

TEST_F(Channels, Scale_SettingsAppliedAndFramesAcrossSplitReads)
{
    Pty pty;
    PortMap::definir("COM4", pty.slave());
    SerialPort porta;
    // A rate set beforehand makes the "unchanged" rule visible: 9601 is not accepted below, so
    // 4800 must survive.
    porta.setBaudRate(4800);
    DataPacket pacote;
    TParametrizacaoPeriferico comCaracteres;
    comCaracteres.CaracterInicio = 2;
    comCaracteres.CaracterFim = 3;
    // The packet is attached to the port before the port is opened, with byte 2 as start and byte
    // 3 as stop character.
    configurarPacoteBalanca(&pacote, &porta, comCaracteres);

    // Stop-bit rule and the "unchanged" rule for values outside the tables.
    const struct { double parada; SerialPort::StopBits esperado; } paradas[] = {
        {1, SerialPort::OneStop}, {1.5, SerialPort::OneAndHalfStop}, {2, SerialPort::TwoStop}, {2.5, SerialPort::TwoStop}};
    // Reconfigures the same port object on every pass, including while it is still open from the
    // pass before. 9 data bits is refused like the rate, leaving 8, and 2.5 stop bits maps to two.
    for (const auto &c : paradas) {
        auto r = registroBalanca("COM4");
        r.BitsSegundos = 9601;
        r.BitsDados = 9;
        r.BitsParada = c.parada;
        ASSERT_TRUE(configurarPortaBalanca(&porta, r)) << c.parada;
        EXPECT_EQ(porta.StopBitsSetting(), c.esperado) << c.parada;
        EXPECT_EQ(porta.BaudRate(), 4800);
        EXPECT_EQ(porta.DataBits(), QSerialPort::Data8);
    }
    auto r = registroBalanca("COM4");
    r.Paridade = ppImpar;
    r.ControleFluxo = cfSoftware;
    r.BitsParada = 2.5;
    ASSERT_TRUE(configurarPortaBalanca(&porta, r));
    ASSERT_TRUE(porta.Connected());
    // The checks go to the underlying QSerialPort, since the wrapper's own properties would not
    // prove that the settings reached the opened device.
    QSerialPort *s = porta.transporte();
    EXPECT_EQ(s->baudRate(), 19200);
    EXPECT_EQ(s->dataBits(), QSerialPort::Data7);
    EXPECT_EQ(s->stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(s->parity(), QSerialPort::OddParity);
    EXPECT_EQ(s->flowControl(), QSerialPort::SoftwareControl);
    EXPECT_TRUE(mensagens().isEmpty());

    QSignalSpy pacotes(&pacote, &DataPacket::OnPacket);
    QSignalSpy lidos(&porta, &SerialPort::dadosRecebidos);
    // The noise before the start character must not show up in a packet. The first frame is cut
    // after "P 00" and the next write brings its tail "1234" plus the head of the second frame, so
    // one read both ends a packet and begins another.
    pty.escrever("ruido\x02P 00");
    ASSERT_TRUE(lidos.wait(2000)); // the first half was read on its own
    pty.escrever("1234\x03\x02U 000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() >= 1; }, 2000));
    // Completes the second frame: "U 000" from the previous write and "500" from this one give "U
    // 000500". Both packets keep their start and stop characters.
    pty.escrever("500\x03");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() >= 2; }, 2000));
    EXPECT_EQ(pacotes[0][0].toString(), QString("\x02P 001234\x03"));
    EXPECT_EQ(pacotes[1][0].toString(), QString("\x02U 000500\x03"));

    // The reading command goes out on the line.
    porta.Write(QByteArray(1, char(5)));
    EXPECT_EQ(pty.ler(), QByteArray(1, char(5)));

    // Data after close is dropped, not processed: another reader of the same
    // line finds the frame still there, untouched.
    fecharDispositivo(&porta);
    pty.escrever("\x02P 009999\x03");
    SerialPort outro;
    outro.setPort(pty.slave());
    QSignalSpy outroLeu(&outro, &SerialPort::dadosRecebidos);
    ASSERT_TRUE(outro.Open());
    QByteArray resto;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const auto &a : outroLeu)
            resto = a[0].toByteArray();
        return resto.endsWith('\x03');
    }, 2000));
    EXPECT_TRUE(resto.endsWith("\x02P 009999\x03"));
    EXPECT_EQ(pacotes.count(), 2);
}

// A scale whose frames have a start character and no stop character: a frame
// cut at any byte across reads is still one packet, ended by the next frame's
// start or by the line going quiet (so a lone answer to a request comes out
// without waiting for another frame).
TEST_F(Channels, StartOnlyFrames_SplitAtEveryByteAcrossReads_OnePacketEach)
{
    Pty pty;
    PortMap::definir("COM4", pty.slave());
    SerialPort porta;
    DataPacket pacote;
    TParametrizacaoPeriferico r = registroBalanca("COM4");
    r.CaracterInicio = 2;
    configurarPacoteBalanca(&pacote, &porta, r);
    ASSERT_TRUE(pacote.StopString().isEmpty());
    ASSERT_TRUE(configurarPortaBalanca(&porta, r));
    QSignalSpy pacotes(&pacote, &DataPacket::OnPacket);
    QSignalSpy lidos(&porta, &SerialPort::dadosRecebidos);
    const QByteArray um("\x02P 001234"), dois("\x02U 000010");
    const QByteArray fluxo = um + dois;
    // The stream is 18 bytes, two frames of 9, so the cut runs from 1 to 17. A cut at 4 splits the
    // first frame, 9 falls exactly between the frames, and 12 leaves three bytes of the second
    // frame in the first read.
    for (int corte = 1; corte < fluxo.size(); ++corte) {
        SCOPED_TRACE(corte);
        // Port and packet object are reused for every cut, so the spies must be emptied or counts
        // from the previous cut would satisfy the waits.
        pacotes.clear();
        lidos.clear();
        pty.escrever(fluxo.left(corte));
        // Waiting for the first read keeps the two writes from being merged by the terminal. The
        // rest is written straight afterwards, before the silence time can end the partial frame.
        ASSERT_TRUE(lidos.wait(2000));
        pty.escrever(fluxo.mid(corte));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() >= 2; }, 2000)) << pacotes.count();
        ASSERT_GE(lidos.count(), 2); // the stream really came in two reads
        // Two silence periods give a stray third packet time to appear, so the exact count that
        // follows also catches a frame delivered in pieces.
        QTest::qWait(2 * pacote.TempoSilencio());
        ASSERT_EQ(pacotes.count(), 2);
        EXPECT_EQ(pacotes[0][0].toString().toLatin1(), um);
        EXPECT_EQ(pacotes[1][0].toString().toLatin1(), dois);
    }
}

TEST_F(Channels, MissingOrBusyPort_MessageAndStaysClosed)
{
    // The mapping points at a path that was never created, so the open has to fail. The message
    // must still quote COM9, the name the user configured, and not the path behind it.
    PortMap::definir("COM9", pasta() + "nao-existe");
    SerialPort porta;
    EXPECT_FALSE(configurarPortaBalanca(&porta, registroBalanca("COM9")));
    EXPECT_FALSE(porta.Connected());
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens()[0].titulo, kAdvertencia);
    EXPECT_EQ(mensagens()[0].texto,
              QString::fromUtf8("Porta de Comunicação parametrizada \"COM9\" não existe ou está indisponível."));

    Pty pty;
    // A second port object plays the other user of the device. Availability is checked before its
    // open, during it and after its close, to show that the result follows the holder and not the
    // path.
    SerialPort dono;
    dono.setPort(pty.slave());
    ASSERT_TRUE(portaSerialDisponivel(pty.slave()));
    ASSERT_TRUE(dono.Open());
    EXPECT_FALSE(portaSerialDisponivel(pty.slave()));
    EXPECT_FALSE(configurarPortaBalanca(&porta, registroBalanca(pty.slave())));
    EXPECT_FALSE(porta.Connected());
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_TRUE(mensagens()[1].texto.contains(pty.slave()));
    // The same device under a link is just as busy.
    const QString link = pasta() + "balanca";
    ASSERT_TRUE(QFile::link(pty.slave(), link));
    EXPECT_FALSE(portaSerialDisponivel(link));
    dono.Close();
    EXPECT_TRUE(portaSerialDisponivel(pty.slave()));
    // The reverse case: the holder opens through the link and the real path must be reported busy,
    // so the check has to compare the device behind the names, not the names themselves.
    dono.setPort(link);
    ASSERT_TRUE(dono.Open());
    EXPECT_FALSE(portaSerialDisponivel(pty.slave()));
}

TEST_F(Channels, PortVanishesWhileOpen_MessageOnceAndReopenable)
{
    auto pty = std::make_unique<Pty>();
    SerialPort porta;
    ASSERT_TRUE(configurarPortaBalanca(&porta, registroBalanca(pty->slave())));
    QSignalSpy perdida(&porta, &SerialPort::portaPerdida);
    // Closing the master hangs up the slave, much like unplugging a USB adapter. The port notices
    // this from the event loop, hence the wait.
    pty->fecharMestre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mensagens().isEmpty(); }, 3000));
    EXPECT_FALSE(porta.Connected());
    // A dead line could raise its error repeatedly, so signal and message are both held to exactly
    // one.
    EXPECT_EQ(perdida.count(), 1);
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].texto.startsWith(QString::fromUtf8("Porta de Comunicação parametrizada")));

    // A new device under the same logical name opens again.
    Pty outro;
    PortMap::definir("COM5", outro.slave());
    // The same port object is used again, which proves that the loss left it in a state that can
    // be configured and opened.
    EXPECT_TRUE(configurarPortaBalanca(&porta, registroBalanca("COM5")));
}

TEST_F(Channels, PortIni_WrittenAtCloseAndUsedWithoutRecord)
{
    Pty pty;
    PortMap::definir("COM6", pty.slave());
    {
        SerialPort porta;
        // The object name selects the section in PORT.INI, so the port that reads the settings
        // back below must carry the same one.
        porta.setObjectName("ComPortBalanca");
        auto r = registroBalanca("COM6");
        // The values differ from the baseline record, so reading them back cannot succeed by
        // falling on those figures.
        r.BitsSegundos = 2400;
        r.BitsParada = 1.5;
        r.Paridade = ppMarca;
        r.ControleFluxo = cfHardware;
        ASSERT_TRUE(configurarPortaBalanca(&porta, r));
        // Configuring alone writes nothing; the file appears when fecharDispositivo closes the
        // port.
        EXPECT_FALSE(QFile::exists(pasta() + "PORT.INI"));
        fecharDispositivo(&porta);
        EXPECT_FALSE(porta.Connected());
    }
    ASSERT_TRUE(QFile::exists(pasta() + "PORT.INI"));

    SerialPort lida;
    lida.setObjectName("ComPortBalanca");
    // A record left at its defaults makes the configuring function fall back on the stored
    // section.
    TParametrizacaoPeriferico semRegistro;
    ASSERT_TRUE(configurarPortaBalanca(&lida, semRegistro));
    // The logical name is what gets stored, not the terminal path, so a COM name that is later
    // mapped elsewhere still applies.
    EXPECT_EQ(lida.Port(), "COM6");
    EXPECT_EQ(lida.BaudRate(), 2400);
    EXPECT_EQ(lida.DataBits(), QSerialPort::Data7);
    EXPECT_EQ(lida.StopBitsSetting(), SerialPort::OneAndHalfStop);
    EXPECT_EQ(lida.Parity(), QSerialPort::MarkParity);
    EXPECT_EQ(lida.FlowControl(), QSerialPort::HardwareControl);
    fecharDispositivo(&lida);

    // A port object of another name keeps its own section: nothing to open, nothing said.
    SerialPort vazia;
    vazia.setObjectName("ComPortOutra");
    EXPECT_FALSE(configurarPortaBalanca(&vazia, semRegistro));
    EXPECT_TRUE(mensagens().isEmpty());

    // salvarConfiguracaoPorta into another folder and file name.
    QTemporaryDir outra;
    // The port has already been closed here, so what is saved comes from the settings held in the
    // object, not from an open line.
    ASSERT_TRUE(salvarConfiguracaoPorta(&lida, outra.path(), "BALANCA.INI"));
    QSettings ini(outra.path() + "/BALANCA.INI", QSettings::IniFormat);
    EXPECT_EQ(ini.value("ComPortBalanca/Port").toString(), "COM6");
    // One and a half stop bits is written as the text "1.5".
    EXPECT_EQ(ini.value("ComPortBalanca/StopBits").toString(), "1.5");
}

// The temporary folder is emptied at boot: a station must not forget its
// ports with it.
TEST_F(Channels, StationFiles_KeptInThePersistentFolder)
{
    Pty pty;
    PortMap::definir("COM6", pty.slave());
    EXPECT_EQ(PortMap::arquivo(), pastaEstacao() + "ESTACAO.INI");
    // The persistent folder must lie outside the temporary one, or the emptying simulated below
    // would take the station files with it.
    EXPECT_FALSE(pastaEstacao().startsWith(QDir::tempPath()));
    {
        SerialPort porta;
        ASSERT_TRUE(configurarPortaBalanca(&porta, registroBalanca("COM6")));
        fecharDispositivo(&porta);
    }
    EXPECT_TRUE(QFile::exists(pastaEstacao() + "PORT.INI"));
    EXPECT_FALSE(QFile::exists(pastaTemporaria() + "PORT.INI"));
    EXPECT_FALSE(QFile::exists(pastaTemporaria() + "ESTACAO.INI"));
    // Simulated reboot: the temporary folder is emptied.
    QDir(pastaTemporaria()).removeRecursively();
    // The mapping and the port settings live in two separate files, so both are checked: first
    // ESTACAO.INI through the resolver, then PORT.INI through a port configured without a record.
    EXPECT_EQ(PortMap::resolver("COM6"), pty.slave());
    SerialPort depois;
    ASSERT_TRUE(configurarPortaBalanca(&depois, TParametrizacaoPeriferico{}));
    EXPECT_EQ(depois.Port(), "COM6");
    fecharDispositivo(&depois);

    // Without the setting: the XDG state folder.
    QTemporaryDir estado;
    const QByteArray anterior = qgetenv("ENTRADA_STATION_DIR");
    // The fixture restores ENTRADA_STATION_DIR but knows nothing of XDG_STATE_HOME, so this test
    // has to save and restore that one itself.
    const QByteArray xdgAnterior = qgetenv("XDG_STATE_HOME");
    qunsetenv("ENTRADA_STATION_DIR");
    qputenv("XDG_STATE_HOME", estado.path().toLocal8Bit());
    EXPECT_EQ(pastaEstacao(), estado.path() + "/entrada-producao/");
    // Files an earlier version left in the temporary folder are carried over.
    QFile antigo(pastaTemporaria() + "ESTACAO.INI");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("[PortMap]\nCOM7=/dev/pts/70\n");
    antigo.close();
    // Looking up a name is enough to bring the old file over: the mapping is found and ESTACAO.INI
    // then exists in the state folder.
    EXPECT_EQ(PortMap::resolver("COM7"), "/dev/pts/70");
    EXPECT_TRUE(QFile::exists(estado.path() + "/entrada-producao/ESTACAO.INI"));
    qputenv("ENTRADA_STATION_DIR", anterior);
    if (xdgAnterior.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", xdgAnterior);
}

TEST_F(Channels, Reader_PacketsBetweenStringsAndPortIniFallback)
{
    Pty pty;
    PortMap::definir("COM2", pty.slave());
    SerialPort porta;
    porta.setObjectName("ComPortLeitor");
    DataPacket pacote;
    // The reader has its own fields in the record, with names ending in Leitor, separate from
    // those of the scale.
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.PortaComunicacaoLeitor = "COM2";
    r.BitsSegundosLeitor = 115200; // not a reader rate: stays at 9600
    r.BitsDadosLeitor = 8;
    r.BitsParadaLeitor = 1;
    r.StringInicioLeitor = "";
    r.StringFimLeitor = "\r\n";
    ASSERT_TRUE(configurarPortaLeitor(&porta, &pacote, r));
    EXPECT_EQ(porta.BaudRate(), 9600);
    EXPECT_EQ(pacote.ComPort(), &porta);
    QSignalSpy pacotes(&pacote, &DataPacket::OnPacket);
    QSignalSpy lidos(&porta, &SerialPort::dadosRecebidos);
    pty.escrever("78912345");
    ASSERT_TRUE(lidos.wait(2000)); // half a code read on its own
    // The tail "67890" joins the "78912345" already read to give 7891234567890, and the same write
    // carries a complete second code. Unlike the scale packets, these come out without their end
    // string.
    pty.escrever("67890\r\n0001\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() >= 2; }, 2000));
    EXPECT_EQ(pacotes[0][0].toString(), "7891234567890");
    EXPECT_EQ(pacotes[1][0].toString(), "0001");
    fecharDispositivo(&porta);

    // Without a record the reader takes the port name stored at close.
    SerialPort semRegistro;
    semRegistro.setObjectName("ComPortLeitor");
    // The packet object is optional, so a port can be configured for the reader with a null
    // pointer.
    EXPECT_TRUE(configurarPortaLeitor(&semRegistro, nullptr, TParametrizacaoPeriferico{}));
    EXPECT_EQ(semRegistro.Port(), "COM2");
    fecharDispositivo(&semRegistro);

    // Missing reader port: the message names the reader's port.
    r.PortaComunicacaoLeitor = "COM19";
    PortMap::definir("COM19", pasta() + "sem-leitor");
    EXPECT_FALSE(configurarPortaLeitor(&porta, &pacote, r));
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].texto.contains("\"COM19\""));
}

TEST_F(Channels, Tcp_ConnectsReadsAndReportsRefusedPeer)
{
    QTcpServer servidor;
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the record takes
    // the number from serverPort().
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    QTcpSocket socket;
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.balancaComunicacao = "I";
    r.balancaIP = "127.0.0.1";
    r.balancaIpPorta = servidor.serverPort();
    EXPECT_FALSE(configurarPortaBalanca(&socket, r)); // true only for a serial port
    setPauseScale(1.0); // the real wait, so a loaded machine still connects in time
    ASSERT_TRUE(conexaoRedeAtiva(&socket));
    setPauseScale(0.1);
    // The connection may already have been accepted, and waitForNewConnection would then wait for
    // another one, so the pending queue is asked first.
    ASSERT_TRUE(servidor.hasPendingConnections() || servidor.waitForNewConnection(1000));
    QTcpSocket *lado = servidor.nextPendingConnection();
    lado->write("\x02P 001234\x03");
    // Pushes the bytes to the system at once instead of leaving them buffered until the event loop
    // runs.
    lado->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 2000));
    EXPECT_EQ(socket.readAll(), QByteArray("\x02P 001234\x03"));
    fecharDispositivo(&socket);
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(mensagens().isEmpty());

    // Nobody listens on that port any more.
    const quint16 porta = servidor.serverPort();
    servidor.close();
    delete lado;
    r.balancaIpPorta = porta;
    configurarPortaBalanca(&socket, r);
    // Configuring only starts the connection; the refusal comes to light in this call, and the
    // message gives address and port together.
    EXPECT_FALSE(conexaoRedeAtiva(&socket));
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().last().texto, QString::fromUtf8("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não "
                                                        "existe ou está indisponível.").arg(porta));
    EXPECT_EQ(mensagens().last().titulo, kAdvertencia);

    // A port no TCP link can have fails at once, with the open message.
    mensagens().clear();
    // Port numbers are 16 bits wide, up to 65535, so 70000 is rejected while configuring and no
    // connection check is needed to get the message.
    r.balancaIpPorta = 70000;
    configurarPortaBalanca(&socket, r);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].texto.startsWith(
        QString::fromUtf8("Não foi possível abrir a porta de comunicação \"127.0.0.1:70000\n")))
        << mensagens()[0].texto.toStdString();
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
}

TEST_F(Channels, TcpPort_ReadsFramesAndReportsPeerGone)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    TcpPort link;
    DataPacket pacote;
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.balancaIP = "127.0.0.1";
    r.balancaIpPorta = servidor.serverPort();
    r.CaracterInicio = 2;
    configurarPacoteBalanca(&pacote, &link, r);
    QString erro;
    // False does not mean failure for a network link, whose connection is still in progress. The
    // error text tells the cases apart, and it must stay empty here.
    EXPECT_FALSE(configurarPortaBalanca(&link, r, &erro));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_TRUE(link.waitForConnected(5000));
    ASSERT_TRUE(servidor.hasPendingConnections() || servidor.waitForNewConnection(5000));
    // Declared after the server, so the socket is destroyed before its parent and is not deleted
    // twice.
    std::unique_ptr<QTcpSocket> lado(servidor.nextPendingConnection());

    // Request protocol with a start character only: each answer comes out
    // with the read that brought it.
    QSignalSpy pacotes(&pacote, &DataPacket::OnPacket);
    QSignalSpy pedidos(lado.get(), &QTcpSocket::readyRead);
    ASSERT_EQ(link.Write("P"), 1);
    ASSERT_TRUE(pedidos.wait(5000));
    EXPECT_EQ(lado->readAll(), "P");
    lado->write("\x02P 001234");
    ASSERT_TRUE(pacotes.wait(5000));
    EXPECT_EQ(pacotes[0][0].toString(), "\x02P 001234");

    QSignalSpy perdida(&link, &TcpPort::portaPerdida);
    // When the peer closes, the loss arrives through the portaPerdida signal and the link reports
    // itself disconnected, with no message box.
    lado->close();
    ASSERT_TRUE(perdida.wait(5000));
    EXPECT_FALSE(link.Connected());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(Channels, UnknownDevice_Message)
{
    // A plain QObject is neither a serial port nor a socket. The record itself is valid, so the
    // device type is what makes both functions refuse, with one message each.
    QObject outro;
    EXPECT_FALSE(configurarPortaBalanca(&outro, registroBalanca("COM1")));
    EXPECT_FALSE(configurarPortaLeitor(&outro, nullptr, registroBalanca("COM1")));
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_EQ(mensagens()[0].texto, QString::fromUtf8("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

TEST_F(Channels, LerAmostraPorta_FirstDataOrEmpty)
{
    Pty balanca, muda;
    SerialPort porta;
    // A frame every 2 ms means data keeps coming whenever the sampling opens the port. The second
    // terminal stays silent to cover the empty result.
    balanca.repetir("\x02P 001234\x03", 2);
    const QString amostra = lerAmostraPorta(&porta, balanca.slave());
    balanca.parar();
    // The sample is whatever had arrived by then and may hold more than one frame, so the test
    // looks for the content instead of comparing the whole text.
    EXPECT_TRUE(amostra.contains("P 001234")) << amostra.toStdString();
    EXPECT_TRUE(porta.Connected());
    EXPECT_EQ(lerAmostraPorta(&porta, muda.slave()), "");
    EXPECT_EQ(porta.Port(), muda.slave()); // left on the last port sampled
    // A path that does not exist also gives an empty sample, but leaves the port closed, whereas
    // the first sample left it connected.
    EXPECT_EQ(lerAmostraPorta(&porta, pasta() + "nada"), "");
    EXPECT_FALSE(porta.Connected());
}
