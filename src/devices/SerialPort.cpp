/*
 * Keeps a serial port's settings apart from the device handle, which exists only between a
 * successful Open and the next Close, and cuts the incoming bytes into text packets. Bytes go from
 * the device to dadosRecebidos, then through the packet reader's framer to OnPacket. A timer in
 * the reader ends packets that have no closing mark, and its length comes from the bound port's
 * settings. Opening and closing the port also reset the reader, so a packet never joins bytes from
 * two sessions.
 */
#include "SerialPort.h"

#include "PortMap.h"
#include "TcpPort.h"

#include <QFileInfo>
#include <algorithm>
#include <QPointer>
#include <QTimer>
#include <QSettings>

SerialPort::SerialPort(QObject *parent)
    : QObject(parent)
{
}

SerialPort::~SerialPort()
{
    // Disconnects first so that closing the device cannot call back into an object being
    // destroyed. AfterClose is not signalled on this path.
    if (porta_) {
        porta_->disconnect(this);
        porta_->close();
        delete porta_;
    }
}

QString SerialPort::devicePath() const
{
    return caminhoDispositivo(port_);
}

QString caminhoDispositivo(const QString &nomePorta)
{
    const QString caminho = PortMap::resolver(nomePorta);
    // The port's lock is named after the device: a link and its target must
    // take the same one.
    const QString real = caminho.startsWith(u'/') ? QFileInfo(caminho).canonicalFilePath() : QString();
    // canonicalFilePath gives an empty string when the device does not exist; the unresolved path
    // is then kept, so the name still reaches the open attempt.
    return real.isEmpty() ? caminho : real;
}

bool SerialPort::Open()
{
    // An open port is left as it is: settings changed since it was opened take effect only after a
    // Close and a new Open.
    if (porta_)
        return true;
    erro_.clear();
    // Signalled before the name and settings are read, so a handler can still change them for this
    // opening.
    emit BeforeOpen();
    const QString caminho = devicePath();
    if (caminho.isEmpty()) {
        erro_ = tr("Porta não definida");
        return false;
    }
    EnderecoPorta e;
    e.caminho = caminho;
    e.baud = baud_;
    e.dataBits = dataBits_;
    e.parity = parity_;
    // termios has no 1.5 stop bits: with two set, a UART sends 1.5 for 5-bit words.
    e.stopBits = stopBits_ == OneStop ? QSerialPort::OneStop : QSerialPort::TwoStop;
    e.flow = flow_;
    std::unique_ptr<DevicePort> p = criarPorta(e);
    // On failure the unique_ptr destroys the device on return, so its error text is copied first.
    // The signals are connected only after success, which leaves the return value as the sole
    // report of a failed opening.
    if (!p->open()) {
        erro_ = p->errorString();
        return false;
    }
    porta_ = p.release();
    connect(porta_, &DevicePort::readyRead, this, [this] {
        if (porta_ && porta_->isOpen()) {
            const QByteArray d = porta_->readAll();
            if (!d.isEmpty())
                emit dadosRecebidos(d);
        }
    });
    connect(porta_, &DevicePort::falhou, this, &SerialPort::aoFalhar);
    emit AfterOpen();
    return true;
}

void SerialPort::aoFalhar(DevicePort::Falha falha, const QString &texto)
{
    if (!porta_)
        return;
    if (falha == DevicePort::Falha::Escrita) {
        erro_ = texto;
        emit falhaEscrita(texto);
        return;
    }
    // A device that failed mid-read or vanished will not recover by itself.
    erro_ = texto;
    // Closes before signalling, so AfterClose comes before portaPerdida and a handler of the
    // latter may call Open again.
    Close();
    emit portaPerdida(texto);
}

void SerialPort::Close()
{
    if (!porta_)
        return;
    // The member is cleared before anything else, so code reacting to the close already finds the
    // port closed. Deletion is deferred because this can run inside a signal of the same device,
    // as it does from aoFalhar.
    DevicePort *p = porta_;
    porta_ = nullptr;
    p->disconnect(this);
    p->close();
    p->deleteLater();
    emit AfterClose();
}

bool SerialPort::Connected() const
{
    return porta_ && porta_->isOpen();
}

void SerialPort::ClearBuffer(bool entrada, bool saida)
{
    if (porta_)
        porta_->clear(entrada, saida);
}

qint64 SerialPort::Write(const QByteArray &dados)
{
    if (!porta_) {
        erro_ = tr("Porta fechada");
        return -1;
    }
    const qint64 n = porta_->write(dados);
    if (n < 0) {
        erro_ = porta_->errorString();
        emit falhaEscrita(erro_);
        return -1;
    }
    // Never waits here: a wait would let the answer's packet run inside the
    // caller's handler. A write still queued after tempoEscrita() is a device
    // that stopped taking data; the stale command is dropped, not sent late.
    if (porta_->bytesToWrite() > 0) {
        // The pointer check covers a port closed, or closed and reopened, during the wait: the old
        // device is then null or differs from porta_, and the new session's output is left alone.
        QTimer::singleShot(tempoEscrita_, this, [this, p = QPointer<DevicePort>(porta_)] {
            if (!p || p != porta_ || p->bytesToWrite() == 0)
                return;
            p->clear(false, true);
            erro_ = tr("O dispositivo não recebeu os dados enviados.");
            emit falhaEscrita(erro_);
        });
    }
    return n;
}

bool SerialPort::waitForReadyRead(int ms)
{
    return porta_ && porta_->waitForReadyRead(ms);
}

QString SerialPort::secaoIni() const
{
    // The object name selects the section, so ports with different names can share one INI file.
    return objectName().isEmpty() ? QStringLiteral("ComPort") : objectName();
}

namespace {
// Each name table runs parallel to its Qt table: an index means the same setting in both. A new
// entry needs both tables and the loop limits 5 and 3 in StoreSettings and LoadSettings.
const char *const kParidades[] = {"None", "Even", "Odd", "Mark", "Space"};
const QSerialPort::Parity kParidadesQt[] = {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity,
                                            QSerialPort::MarkParity, QSerialPort::SpaceParity};
const char *const kFluxos[] = {"None", "Hardware", "Software"};
const QSerialPort::FlowControl kFluxosQt[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                              QSerialPort::SoftwareControl};
} // namespace

bool SerialPort::StoreSettings(const QString &arquivoIni) const
{
    QSettings s(arquivoIni, QSettings::IniFormat);
    s.beginGroup(secaoIni());
    s.setValue(QStringLiteral("Port"), port_);
    s.setValue(QStringLiteral("BaudRate"), baud_);
    s.setValue(QStringLiteral("DataBits"), int(dataBits_));
    s.setValue(QStringLiteral("StopBits"),
               stopBits_ == OneStop ? QStringLiteral("1") : stopBits_ == TwoStop ? QStringLiteral("2") : QStringLiteral("1.5"));
    for (int i = 0; i < 5; ++i)
        if (kParidadesQt[i] == parity_)
            s.setValue(QStringLiteral("Parity"), QString::fromLatin1(kParidades[i]));
    for (int i = 0; i < 3; ++i)
        if (kFluxosQt[i] == flow_)
            s.setValue(QStringLiteral("FlowControl"), QString::fromLatin1(kFluxos[i]));
    s.endGroup();
    // Forces the write now; without it status() could not tell the caller that the file was not
    // writable.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool SerialPort::LoadSettings(const QString &arquivoIni)
{
    // QSettings treats a missing file as empty and reports no error, so existence is tested
    // separately.
    if (!QFileInfo(arquivoIni).isFile())
        return false;
    QSettings s(arquivoIni, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return false;
    s.beginGroup(secaoIni());
    if (s.contains(QStringLiteral("Port")))
        port_ = s.value(QStringLiteral("Port")).toString();
    bool ok = false;
    // A missing or non-numeric key leaves ok false, and the current value stays. Out-of-range
    // numbers are ignored too: a speed of 0 or 9 data bits changes nothing.
    const int baud = s.value(QStringLiteral("BaudRate")).toInt(&ok);
    if (ok && baud > 0)
        baud_ = baud;
    const int bits = s.value(QStringLiteral("DataBits")).toInt(&ok);
    if (ok && bits >= 5 && bits <= 8)
        dataBits_ = QSerialPort::DataBits(bits);
    const QString stop = s.value(QStringLiteral("StopBits")).toString();
    if (stop == u"1")
        stopBits_ = OneStop;
    else if (stop == u"1.5")
        stopBits_ = OneAndHalfStop;
    else if (stop == u"2")
        stopBits_ = TwoStop;
    const QString par = s.value(QStringLiteral("Parity")).toString();
    // Text that matches no entry, including a missing key, leaves the parity as it was.
    for (int i = 0; i < 5; ++i)
        if (par.compare(QLatin1String(kParidades[i]), Qt::CaseInsensitive) == 0)
            parity_ = kParidadesQt[i];
    const QString fluxo = s.value(QStringLiteral("FlowControl")).toString();
    for (int i = 0; i < 3; ++i)
        if (fluxo.compare(QLatin1String(kFluxos[i]), Qt::CaseInsensitive) == 0)
            flow_ = kFluxosQt[i];
    s.endGroup();
    return true;
}

// ---- DataPacket ----

DataPacket::DataPacket(QObject *parent)
    : QObject(parent)
{
    silencio_.setSingleShot(true);
    connect(&silencio_, &QTimer::timeout, this, &DataPacket::linhaQuieta);
    reconstruir();
}

int DataPacket::TempoSilencio() const
{
    // USB serial adapters hand bytes over every 16 ms or so: a frame may pause
    // that long mid-way without the scale having finished it.
    constexpr int kMinimoMs = 20;
    constexpr int kCaracteres = 4;
    if (!porta_ || porta_->BaudRate() <= 0)
        return kMinimoMs;
    // Bits per character: start bit, data bits, optional parity bit and stop bits, with 1.5
    // counted as 2.
    const int bits = 1 + int(porta_->DataBits()) + (porta_->Parity() == QSerialPort::NoParity ? 0 : 1)
                     + (porta_->StopBitsSetting() == SerialPort::OneStop ? 1 : 2);
    // Rounds up to whole milliseconds. With 10 bits per character, 1200 baud gives 41199 / 1200 =
    // 34 ms, while 9600 baud gives 5 ms and is raised to 20.
    const int ms = (kCaracteres * bits * 1000 + porta_->BaudRate() - 1) / porta_->BaudRate();
    return std::max(ms, kMinimoMs);
}

void DataPacket::linhaQuieta()
{
    for (const QByteArray &p : framer_.concluir())
        emit OnPacket(QString::fromLatin1(p));
}

void DataPacket::setComPort(SerialPort *porta)
{
    // Drops the previous source, serial or network, so that the reader is never fed by two links
    // at once.
    for (auto &c : conexoes_)
        QObject::disconnect(c);
    porta_ = porta;
    framer_.limpar();
    if (!porta)
        return;
    conexoes_[0] = connect(porta, &SerialPort::dadosRecebidos, this, &DataPacket::alimentar);
    conexoes_[1] = connect(porta, &SerialPort::AfterOpen, this, &DataPacket::ResetBuffer);
    conexoes_[2] = connect(porta, &SerialPort::AfterClose, this, &DataPacket::ResetBuffer);
}

void DataPacket::setTcpPort(TcpPort *porta)
{
    for (auto &c : conexoes_)
        QObject::disconnect(c);
    // With no serial port bound, TempoSilencio falls back to its 20 ms minimum.
    porta_ = nullptr;
    framer_.limpar();
    if (!porta)
        return;
    conexoes_[0] = connect(porta, &TcpPort::dadosRecebidos, this, &DataPacket::alimentar);
    conexoes_[1] = connect(porta, &TcpPort::AfterOpen, this, &DataPacket::ResetBuffer);
    conexoes_[2] = connect(porta, &TcpPort::AfterClose, this, &DataPacket::ResetBuffer);
}

void DataPacket::setStartString(const QString &s)
{
    start_ = s;
    reconstruir();
}

void DataPacket::setStopString(const QString &s)
{
    stop_ = s;
    reconstruir();
}

void DataPacket::setIncludeStrings(bool v)
{
    incluir_ = v;
    reconstruir();
}

void DataPacket::setMaxBufferSize(int v)
{
    max_ = v;
    reconstruir();
}

// Runs after each change of marks, inclusion or size limit. The new framer starts empty, so
// changing a setting mid-packet discards the bytes received so far.
void DataPacket::reconstruir()
{
    silencio_.stop();
    framer_ = PacketFramer(start_.toLatin1(), stop_.toLatin1(), incluir_, max_);
}

void DataPacket::alimentar(const QByteArray &dados)
{
    // An OnPacket handler may delete this reader. The packets are in a local list and the timer is
    // set before the first signal, so after a deletion the loop only has to stop without touching
    // members.
    const QPointer<DataPacket> vivo(this);
    const QList<QByteArray> pacotes = framer_.alimentar(dados);
    // Every byte restarts the wait; the held packet ends only on a quiet line.
    if (framer_.aguardaSilencio())
        silencio_.start(TempoSilencio());
    else
        silencio_.stop();
    for (const QByteArray &p : pacotes) {
        emit OnPacket(QString::fromLatin1(p));
        if (!vivo)
            return;
    }
}
