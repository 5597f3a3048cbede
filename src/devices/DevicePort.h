#pragma once
// The transport under a device channel: a serial line or a TCP link behind
// one small interface, created by a factory that tests replace by a
// scriptable port (open failures, stalled writes, errors mid-read, a device
// that vanishes). Framing and parsing stay above it.

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <functional>
#include <memory>

/// Where a port leads and how a serial line is set.
struct EnderecoPorta {
    enum Tipo { Serial, Rede };
    Tipo tipo = Serial;
    QString caminho; ///< device path (serial)
    qint32 baud = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    QString host; ///< network
    quint16 porta = 0;
};

class DevicePort : public QObject {
    Q_OBJECT
public:
    /// Why a port failed once it was open.
    enum class Falha { Leitura, Escrita, Perdida };
    Q_ENUM(Falha)

    using QObject::QObject;
    ~DevicePort() override = default;

    /// Opens (a network port starts connecting and reports conectado() or
    /// falhou() later); false with errorString() when it cannot.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Queues bytes and starts sending them; -1 when the port refuses them.
    virtual qint64 write(const QByteArray &dados) = 0;
    /// Bytes queued that have not left yet.
    virtual qint64 bytesToWrite() const = 0;
    virtual bool waitForReadyRead(int ms) = 0;
    virtual QByteArray readAll() = 0;
    /// Drops what is waiting to be read and/or to be sent.
    virtual void clear(bool entrada, bool saida) = 0;
    virtual QString errorString() const = 0;
    /// The real serial port underneath, for tests and the settings dialog;
    /// null for any other port.
    virtual QSerialPort *serialReal() { return nullptr; }

signals:
    void readyRead();
    /// A network port came up.
    void conectado();
    /// The port failed while open; it is of no further use until reopened.
    void falhou(DevicePort::Falha falha, const QString &texto);
};

using FabricaPortas = std::function<std::unique_ptr<DevicePort>(const EnderecoPorta &)>;

/// A port for an address, from the factory in use.
std::unique_ptr<DevicePort> criarPorta(const EnderecoPorta &endereco);
/// Replaces the factory (tests); an empty one restores the real ports.
void setFabricaPortas(FabricaPortas fabrica);
