#pragma once
// The station's serial port: settings kept by the port itself (so they can be
// set, stored and loaded while it is closed), the logical port name resolved
// through the port map on open, and a packet reader bound to it. Data that
// arrives after the port was closed is dropped.

#include "DevicePort.h"
#include "PacketFramer.h"

#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QTimer>

/// Device path for a port name: the port map's answer, links resolved.
QString caminhoDispositivo(const QString &nomePorta);

class SerialPort : public QObject {
    Q_OBJECT
public:
    enum StopBits { OneStop, OneAndHalfStop, TwoStop };

    explicit SerialPort(QObject *parent = nullptr);
    ~SerialPort() override;

    /// Logical name as configured ("COM1", or a device path).
    QString Port() const { return port_; }
    void setPort(const QString &nome) { port_ = nome; }
    qint32 BaudRate() const { return baud_; }
    void setBaudRate(qint32 b) { baud_ = b; }
    QSerialPort::DataBits DataBits() const { return dataBits_; }
    void setDataBits(QSerialPort::DataBits d) { dataBits_ = d; }
    StopBits StopBitsSetting() const { return stopBits_; }
    void setStopBits(StopBits s) { stopBits_ = s; }
    QSerialPort::Parity Parity() const { return parity_; }
    void setParity(QSerialPort::Parity p) { parity_ = p; }
    QSerialPort::FlowControl FlowControl() const { return flow_; }
    void setFlowControl(QSerialPort::FlowControl f) { flow_ = f; }

    /// Device path the logical name resolves to.
    QString devicePath() const;
    /// Opens with the current settings; false with errorString() when it cannot.
    bool Open();
    void Close();
    bool Connected() const;
    void ClearBuffer(bool entrada, bool saida);
    /// Queues bytes for the device; -1 with errorString() (and falhaEscrita)
    /// when the port refuses them. Bytes that have not left after
    /// tempoEscrita() ms (a device that stopped taking data) are dropped and
    /// falhaEscrita is signalled then.
    qint64 Write(const QByteArray &dados);
    int tempoEscrita() const { return tempoEscrita_; }
    void setTempoEscrita(int ms) { tempoEscrita_ = ms; }
    /// Waits for data (delivered through dadosRecebidos); false when none
    /// came in ms or the port is closed.
    bool waitForReadyRead(int ms);
    QString errorString() const { return erro_; }

    /// Writes the settings to section objectName() (or "ComPort") of an INI file.
    bool StoreSettings(const QString &arquivoIni) const;
    /// Reads settings back; keys that are missing keep their values. False
    /// when the file does not exist.
    bool LoadSettings(const QString &arquivoIni);
    QString secaoIni() const;

    /// The open QSerialPort, for tests and the settings dialog; null when
    /// closed or when the port is not a real serial port.
    QSerialPort *transporte() const { return porta_ ? porta_->serialReal() : nullptr; }

signals:
    void BeforeOpen();
    void AfterOpen();
    void AfterClose();
    /// Bytes received while open.
    void dadosRecebidos(const QByteArray &dados);
    /// The device went away (or failed mid-read) while open; the port is
    /// already closed.
    void portaPerdida(const QString &erro);
    /// A write was refused or did not leave in time; the port stays open.
    void falhaEscrita(const QString &erro);

private:
    void aoFalhar(DevicePort::Falha falha, const QString &texto);

    QString port_;
    qint32 baud_ = 9600;
    QSerialPort::DataBits dataBits_ = QSerialPort::Data8;
    StopBits stopBits_ = OneStop;
    QSerialPort::Parity parity_ = QSerialPort::NoParity;
    QSerialPort::FlowControl flow_ = QSerialPort::NoFlowControl;
    DevicePort *porta_ = nullptr;
    QString erro_;
    int tempoEscrita_ = 1000;
};

class TcpPort;

/// Packet reader bound to a serial port: cuts its data between StartString
/// and StopString and signals each packet as text (one byte per character).
/// Without a StopString the last packet ends when the line stays quiet for
/// TempoSilencio() ms.
class DataPacket : public QObject {
    Q_OBJECT
public:
    explicit DataPacket(QObject *parent = nullptr);

    SerialPort *ComPort() const { return porta_; }
    void setComPort(SerialPort *porta);
    /// Binds to a network link instead (a network scale).
    void setTcpPort(TcpPort *porta);
    QString StartString() const { return start_; }
    void setStartString(const QString &s);
    QString StopString() const { return stop_; }
    void setStopString(const QString &s);
    bool IncludeStrings() const { return incluir_; }
    void setIncludeStrings(bool v);
    int MaxBufferSize() const { return max_; }
    void setMaxBufferSize(int v);
    /// Drops a half-received packet.
    void ResetBuffer()
    {
        silencio_.stop();
        framer_.limpar();
    }
    /// How long the line must stay quiet to end a packet that has no stop
    /// string: a few character times at the port's speed, never less than a
    /// USB serial adapter's delivery interval.
    int TempoSilencio() const;

    /// Feeds bytes as if they came from the port (the port's own data arrives here).
    void alimentar(const QByteArray &dados);

signals:
    void OnPacket(const QString &pacote);

private:
    void reconstruir();
    void linhaQuieta();

    QPointer<SerialPort> porta_;
    QTimer silencio_;
    QMetaObject::Connection conexoes_[3];
    QString start_, stop_;
    bool incluir_ = false;
    int max_ = 4096;
    PacketFramer framer_;
};
