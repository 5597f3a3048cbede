// Device faults that a pseudo-terminal or a loopback socket cannot produce,
// played by the fake port: each reaches the caller, nothing is shown by the
// device layer when the caller takes the message, and nothing half-read is
// delivered afterwards.

#include "DeviceTestSupport.h"
#include "FakePort.h"

#include "devices/PortMap.h"
#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "devices/TcpPort.h"

#include <QSignalSpy>

namespace {

TParametrizacaoPeriferico registroSerial()
{
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.PortaComunicacao = "COM4";
    r.BitsSegundos = 19200;
    r.BitsDados = 7;
    r.BitsParada = 1;
    r.Paridade = ppPar;
    r.CaracterInicio = 2;
    r.CaracterFim = 3;
    return r;
}

TParametrizacaoPeriferico registroRede()
{
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.balancaComunicacao = "I";
    r.balancaIP = "10.0.0.9";
    r.balancaIpPorta = 4001;
    r.CaracterInicio = 2;
    r.CaracterFim = 3;
    return r;
}

} // namespace

class PortFaults : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        PortMap::definir("COM4", "/dev/balanca-falsa");
    }
    FabricaFalsa fabrica;
};

TEST_F(PortFaults, SettingsReachThePort)
{
    SerialPort porta;
    QString erro;
    ASSERT_TRUE(configurarPortaBalanca(&porta, registroSerial(), &erro)) << erro.toStdString();
    const EnderecoPorta &e = fabrica.ultima()->endereco;
    EXPECT_EQ(e.caminho, "/dev/balanca-falsa");
    EXPECT_EQ(e.baud, 19200);
    EXPECT_EQ(e.dataBits, QSerialPort::Data7);
    EXPECT_EQ(e.parity, QSerialPort::EvenParity);
    EXPECT_TRUE(erro.isEmpty());
}

// Free at the availability test, taken before the open: said, not swallowed.
TEST_F(PortFaults, OpenFailsAfterAvailabilityTest_CallerToldNoBox)
{
    fabrica.recusarAPartirDe = 2;
    SerialPort porta;
    QString erro;
    EXPECT_FALSE(configurarPortaBalanca(&porta, registroSerial(), &erro));
    EXPECT_FALSE(porta.Connected());
    EXPECT_EQ(erro, QString::fromUtf8("Porta de Comunicação parametrizada \"COM4\" não existe ou está indisponível.\n"
                                      "Permission denied"));
    EXPECT_EQ(porta.errorString(), "Permission denied");
    EXPECT_TRUE(mensagens().isEmpty());

    // A caller that takes no message still gets the text in the box (now
    // the availability test fails too).
    EXPECT_FALSE(configurarPortaBalanca(&porta, registroSerial()));
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens()[0].titulo, tituloAvisoDispositivo());
    EXPECT_EQ(mensagens()[0].texto, mensagemPortaIndisponivel("COM4"));

    // The reader's port as well.
    TParametrizacaoPeriferico leitor;
    leitor.Parametrizado = true;
    leitor.PortaComunicacaoLeitor = "COM4";
    SerialPort portaLeitor;
    EXPECT_FALSE(configurarPortaLeitor(&portaLeitor, nullptr, leitor, &erro));
    EXPECT_TRUE(erro.contains("\"COM4\""));
    EXPECT_EQ(mensagens().size(), 1);
}

TEST_F(PortFaults, StalledWrite_RefusedAndPortStaysOpen)
{
    SerialPort porta;
    porta.setTempoEscrita(10);
    ASSERT_TRUE(configurarPortaBalanca(&porta, registroSerial(), nullptr));
    QSignalSpy falhas(&porta, &SerialPort::falhaEscrita);
    EXPECT_EQ(porta.Write("P"), 1);
    EXPECT_EQ(fabrica.ultima()->escrito, "P");

    fabrica.ultima()->escritaTravada = true;
    EXPECT_EQ(porta.Write("P"), 1); // queued: the caller is never held
    EXPECT_EQ(falhas.count(), 0);
    ASSERT_TRUE(falhas.wait(2000));
    EXPECT_EQ(falhas.count(), 1);
    EXPECT_EQ(porta.errorString(), QString::fromUtf8("O dispositivo não recebeu os dados enviados."));
    EXPECT_EQ(fabrica.ultima()->bytesToWrite(), 0); // the stale command is not sent late
    EXPECT_TRUE(porta.Connected());
    EXPECT_TRUE(mensagens().isEmpty());

    // A port that refuses the bytes outright says so at once.
    fabrica.ultima()->close();
    EXPECT_EQ(porta.Write("P"), -1);
    EXPECT_EQ(falhas.count(), 2);
}

TEST_F(PortFaults, ErrorMidRead_PortLostAndHalfFrameNeverDelivered)
{
    SerialPort porta;
    DataPacket pacote;
    configurarPacoteBalanca(&pacote, &porta, registroSerial());
    QString erro;
    ASSERT_TRUE(configurarPortaBalanca(&porta, registroSerial(), &erro));
    QSignalSpy pacotes(&pacote, &DataPacket::OnPacket);
    QSignalSpy perdida(&porta, &SerialPort::portaPerdida);
    QPointer<PortaFalsa> falsa = fabrica.ultima();

    falsa->entregar("\x02P 001234\x03\x02P 00");
    ASSERT_EQ(pacotes.count(), 1);
    falsa->falharLeitura("Input/output error");
    EXPECT_EQ(perdida.count(), 1);
    EXPECT_EQ(perdida[0][0].toString(), "Input/output error");
    EXPECT_FALSE(porta.Connected());
    // Whatever the dead port still holds is dropped, and the rest of the half
    // frame cannot complete it.
    if (falsa)
        falsa->entregar("1235\x03");
    EXPECT_EQ(pacotes.count(), 1);
    // The caller took its messages: no box, before or after the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensagens().isEmpty());

    // Reopened, it reads again from a clean buffer.
    ASSERT_TRUE(configurarPortaBalanca(&porta, registroSerial(), &erro));
    fabrica.ultima()->entregar("1235\x03\x02P 000500\x03");
    ASSERT_EQ(pacotes.count(), 2);
    EXPECT_EQ(pacotes[1][0].toString(), "\x02P 000500\x03");
}

TEST_F(PortFaults, DeviceVanishes_LostOnceBoxOnlyForCallersWithoutMessages)
{
    SerialPort tomaMensagem;
    QString erro;
    ASSERT_TRUE(configurarPortaBalanca(&tomaMensagem, registroSerial(), &erro));
    QSignalSpy perdida(&tomaMensagem, &SerialPort::portaPerdida);
    fabrica.ultima()->sumir();
    EXPECT_EQ(perdida.count(), 1);
    EXPECT_FALSE(tomaMensagem.Connected());
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensagens().isEmpty());

    SerialPort antigo;
    ASSERT_TRUE(configurarPortaBalanca(&antigo, registroSerial()));
    fabrica.ultima()->sumir();
    QCoreApplication::processEvents();
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens()[0].texto, mensagemPortaIndisponivel("COM4"));
    EXPECT_EQ(antigo.Write("P"), -1);
}

TEST_F(PortFaults, Network_OpenFailureAndLossMidRead)
{
    TcpPort link;
    DataPacket pacote;
    configurarPacoteBalanca(&pacote, &link, registroRede());
    QSignalSpy pacotes(&pacote, &DataPacket::OnPacket);
    QString erro;

    fabrica.recusarAPartirDe = 1;
    EXPECT_FALSE(configurarPortaBalanca(&link, registroRede(), &erro));
    EXPECT_EQ(erro, QString::fromUtf8("Não foi possível abrir a porta de comunicação \"10.0.0.9:4001\nPermission denied"));
    EXPECT_FALSE(conexaoRedeAtiva(&link, &erro));
    EXPECT_EQ(erro, mensagemPortaIndisponivel("10.0.0.9:4001"));
    EXPECT_TRUE(mensagens().isEmpty());

    fabrica.recusarAPartirDe = 0;
    configurarPortaBalanca(&link, registroRede(), &erro);
    ASSERT_TRUE(conexaoRedeAtiva(&link, &erro)) << erro.toStdString();
    EXPECT_EQ(fabrica.ultima()->endereco.host, "10.0.0.9");
    EXPECT_EQ(fabrica.ultima()->endereco.porta, 4001);
    fabrica.ultima()->entregar("\x02P 000100\x03");
    ASSERT_EQ(pacotes.count(), 1);


    QSignalSpy perdida(&link, &TcpPort::portaPerdida);
    fabrica.ultima()->entregar("\x02P 00");
    fabrica.ultima()->falharLeitura("Connection reset by peer");
    EXPECT_EQ(perdida.count(), 1);
    EXPECT_FALSE(link.Connected());
    configurarPortaBalanca(&link, registroRede(), &erro);
    fabrica.ultima()->entregar("0200\x03");
    EXPECT_EQ(pacotes.count(), 1);
    EXPECT_TRUE(mensagens().isEmpty());
}
