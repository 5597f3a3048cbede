#include "Rotinas.h"

#include "PortMap.h"
#include "SerialPort.h"
#include "dialogs/ModalHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSerialPort>
#include <QTcpSocket>

QString somenteDigitos(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString trocarCaractere(const QString &texto, QChar de, QChar para)
{
    QString out = texto;
    out.replace(de, para);
    return out;
}

QVariant primeiroNaoNulo(const QVariant &a, const QVariant &b)
{
    return a.isNull() ? b : a;
}

TParidadePeriferico paridadeDoTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return ppNenhum;
    if (t == u"PAR")
        return ppPar;
    if (t == u"ÍMPAR")
        return ppImpar;
    if (t == u"MARCA")
        return ppMarca;
    return ppEspaco;
}

TControleFluxo controleFluxoDoTexto(const QString &texto, TControleFluxo atual)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return cfNenhum;
    if (t == u"HARDWARE")
        return cfHardware;
    if (t == u"SOFTWARE")
        return cfSoftware;
    return atual;
}

QString pastaTemporaria()
{
    QString base = QDir::tempPath();
    QString pasta = base.isEmpty() ? QStringLiteral("/tmp/ZELTA/") : QDir(base).filePath(QStringLiteral("BREVANT")) + u'/';
    QDir().mkpath(pasta);
    return pasta;
}

// ---- Channels ----

namespace {

QString tr(const char *texto)
{
    return QCoreApplication::translate("Rotinas", texto);
}

void aviso(const QString &texto)
{
    QMessageBox caixa(QMessageBox::Warning, tr(".:: Advertência ::."), texto, QMessageBox::Ok);
    caixa.setObjectName(QStringLiteral("MsgAdvertencia"));
    showModal(&caixa);
}

QString arquivoPortIni()
{
    return pastaTemporaria() + QStringLiteral("PORT.INI");
}

// Values outside the table leave the port's current setting in place.
void aplicarBaud(SerialPort *p, qint32 baud, bool leitor)
{
    static const qint32 balanca[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                     38400, 56000, 57600, 115200, 128000, 256000};
    static const qint32 leitorTab[] = {2400, 4800, 9600, 14400, 19200, 38400};
    if (leitor) {
        for (qint32 b : leitorTab)
            if (b == baud)
                p->setBaudRate(baud);
    } else {
        for (qint32 b : balanca)
            if (b == baud)
                p->setBaudRate(baud);
    }
}

void aplicarSerial(SerialPort *p, qint32 baud, bool leitor, qint32 bits, double parada, TParidadePeriferico paridade,
                   TControleFluxo fluxo)
{
    aplicarBaud(p, baud, leitor);
    if (bits >= 5 && bits <= 8)
        p->setDataBits(QSerialPort::DataBits(bits));
    p->setStopBits(parada == 1 ? SerialPort::OneStop : parada == 1.5 ? SerialPort::OneAndHalfStop : SerialPort::TwoStop);
    static const QSerialPort::Parity paridades[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                    QSerialPort::OddParity, QSerialPort::MarkParity,
                                                    QSerialPort::SpaceParity};
    p->setParity(paridades[paridade <= ppEspaco ? paridade : ppEspaco]);
    static const QSerialPort::FlowControl fluxos[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                                      QSerialPort::SoftwareControl};
    p->setFlowControl(fluxos[fluxo <= cfSoftware ? fluxo : cfNenhum]);
}

// A port that vanishes while open tells the operator once and stays closed;
// the screen goes on working.
void avisarPerda(SerialPort *p)
{
    if (p->property("entrada_avisoPerda").toBool())
        return;
    p->setProperty("entrada_avisoPerda", true);
    QObject::connect(p, &SerialPort::portaPerdida, p, [p](const QString &) { aviso(mensagemPortaIndisponivel(p->Port())); },
                     Qt::QueuedConnection);
}

bool abrirSerial(SerialPort *p)
{
    if (!p->Open())
        return false;
    p->ClearBuffer(true, true);
    avisarPerda(p);
    return true;
}

} // namespace

QString mensagemPortaIndisponivel(const QString &porta)
{
    return tr("Porta de Comunicação parametrizada ") + u'"' + porta + u'"' + tr(" não existe ou está indisponível.");
}

bool configurarPortaBalanca(QObject *dispositivo, const TParametrizacaoPeriferico &registro)
{
    const QString pasta = pastaTemporaria();
    fecharDispositivo(dispositivo);

    if (auto *porta = qobject_cast<SerialPort *>(dispositivo)) {
        if (registro.Parametrizado) {
            porta->setPort(registro.PortaComunicacao);
            aplicarSerial(porta, registro.BitsSegundos, false, registro.BitsDados, registro.BitsParada,
                          registro.Paridade, registro.ControleFluxo);
        } else {
            porta->LoadSettings(pasta + QStringLiteral("PORT.INI"));
        }
        if (porta->Port().isEmpty())
            return false;
        if (!portaSerialDisponivel(porta->Port())) {
            aviso(mensagemPortaIndisponivel(porta->Port()));
            return false;
        }
        return abrirSerial(porta);
    }

    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        socket->abort();
        socket->close();
        pauseFor(250);
        socket->setProperty("entrada_host", registro.balancaIP);
        socket->setProperty("entrada_porta", registro.balancaIpPorta);
        socket->connectToHost(registro.balancaIP, quint16(registro.balancaIpPorta));
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            aviso(tr("Não foi possível abrir a porta de comunicação ") + u'"' + registro.balancaIP + u':'
                  + QString::number(registro.balancaIpPorta) + u'\n' + socket->errorString());
        }
        return false;
    }

    aviso(tr("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
    return false;
}

bool configurarPortaLeitor(QObject *dispositivo, DataPacket *pacote, const TParametrizacaoPeriferico &registro)
{
    const QString pasta = pastaTemporaria();
    fecharDispositivo(dispositivo);

    auto *porta = qobject_cast<SerialPort *>(dispositivo);
    if (!porta) {
        aviso(tr("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
        return false;
    }
    QString nome = registro.PortaComunicacaoLeitor;
    if (!registro.Parametrizado) {
        porta->LoadSettings(pasta + QStringLiteral("PORT.INI"));
        nome = porta->Port();
    }
    if (!portaSerialDisponivel(nome)) {
        aviso(mensagemPortaIndisponivel(nome));
        return false;
    }
    if (registro.Parametrizado) {
        porta->setPort(nome);
        aplicarSerial(porta, registro.BitsSegundosLeitor, true, registro.BitsDadosLeitor, registro.BitsParadaLeitor,
                      registro.ParidadeLeitor, registro.ControleFluxoLeitor);
    }
    if (pacote) {
        pacote->setComPort(porta);
        pacote->setStartString(registro.StringInicioLeitor);
        pacote->setStopString(registro.StringFimLeitor);
    }
    return abrirSerial(porta);
}

void fecharDispositivo(QObject *dispositivo)
{
    if (auto *porta = qobject_cast<SerialPort *>(dispositivo)) {
        if (porta->Connected()) {
            porta->StoreSettings(arquivoPortIni());
            porta->ClearBuffer(true, true);
            porta->Close();
        }
        return;
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        if (socket->state() != QAbstractSocket::UnconnectedState) {
            socket->abort();
            socket->close();
        }
    }
}

bool salvarConfiguracaoPorta(QObject *dispositivo, const QString &pasta, const QString &nomeArquivo)
{
    auto *porta = qobject_cast<SerialPort *>(dispositivo);
    if (!porta)
        return false;
    QString dir = pasta.isEmpty() ? pastaTemporaria() : pasta;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return porta->StoreSettings(dir + nomeArquivo);
}

bool portaSerialDisponivel(const QString &nomePorta)
{
    const QString caminho = PortMap::resolver(nomePorta);
    if (caminho.isEmpty() || caminho.startsWith(QStringLiteral("tcp://"), Qt::CaseInsensitive)
        || !QFileInfo::exists(caminho))
        return false;
    // Opening takes the port's lock, so a port held by another program (or
    // another port object here) answers busy.
    QSerialPort teste;
    teste.setPortName(caminho);
    const bool livre = teste.open(QIODevice::ReadWrite);
    teste.close();
    return livre;
}

bool conexaoRedeAtiva(QTcpSocket *socket)
{
    pauseFor(300);
    QCoreApplication::processEvents();
    pauseFor(300);
    QCoreApplication::processEvents();
    if (socket && socket->state() == QAbstractSocket::ConnectedState)
        return true;
    QString host, portaTcp;
    if (socket) {
        host = socket->property("entrada_host").isValid() ? socket->property("entrada_host").toString() : socket->peerName();
        portaTcp = QString::number(socket->property("entrada_porta").isValid() ? socket->property("entrada_porta").toInt()
                                                                               : socket->peerPort());
    }
    aviso(mensagemPortaIndisponivel(host + u':' + portaTcp));
    return false;
}

QString lerAmostraPorta(SerialPort *dispositivo, const QString &nomePorta)
{
    dispositivo->Close();
    dispositivo->setPort(nomePorta);
    if (!dispositivo->Open())
        return {};
    QByteArray recebido;
    const auto conexao = QObject::connect(dispositivo, &SerialPort::dadosRecebidos, dispositivo,
                                          [&recebido](const QByteArray &d) {
                                              if (recebido.isEmpty())
                                                  recebido = d.left(1024);
                                          });
    for (int i = 0; i < 31 && recebido.isEmpty(); ++i) {
        QSerialPort *s = dispositivo->transporte();
        if (!s)
            break; // the port went away while sampling
        s->waitForReadyRead(4);
    }
    QObject::disconnect(conexao);
    return QString::fromLatin1(recebido);
}
