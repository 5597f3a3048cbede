/*
 * Chooses and implements the transport behind DevicePort. criarPorta() hands the address to the
 * replacement factory if one is set, else wraps a QSerialPort or a QTcpSocket according to its
 * type. Both wrappers copy the address, forward the arrival of data as readyRead() and turn Qt
 * errors into falhou(), but only while the port counts as open. A serial port is usable once
 * open() returns true; a network port only after conectado().
 */
#include "DevicePort.h"

#include <QTcpSocket>

namespace {

class PortaSerialReal : public DevicePort {
public:
    explicit PortaSerialReal(const EnderecoPorta &e)
        : e_(e)
    {
        connect(&s_, &QSerialPort::readyRead, this, &DevicePort::readyRead);
        // A failed open() is reported by its return value, not by falhou(). Other codes, such as
        // the timeout of waitForReadyRead(), raise no signal.
        connect(&s_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError erro) {
            // A vanished device reads EIO (unplugged adapter) or end of file
            // (a pseudo-terminal whose other side closed).
            if (!s_.isOpen())
                return;
            if (erro == QSerialPort::ResourceError)
                emit falhou(Falha::Perdida, s_.errorString());
            else if (erro == QSerialPort::ReadError)
                emit falhou(Falha::Leitura, s_.errorString());
            else if (erro == QSerialPort::WriteError)
                emit falhou(Falha::Escrita, s_.errorString());
        });
    }
    bool open() override
    {
        s_.setPortName(e_.caminho);
        s_.setBaudRate(e_.baud);
        s_.setDataBits(e_.dataBits);
        s_.setParity(e_.parity);
        s_.setStopBits(e_.stopBits);
        s_.setFlowControl(e_.flow);
        return s_.open(QIODevice::ReadWrite);
    }
    void close() override { s_.close(); }
    bool isOpen() const override { return s_.isOpen(); }
    qint64 write(const QByteArray &d) override
    {
        const qint64 n = s_.write(d);
        // Starts sending without waiting for the event loop. The count returned is what was
        // queued, so bytesToWrite() may still be above zero.
        s_.flush();
        return n;
    }
    qint64 bytesToWrite() const override { return s_.bytesToWrite(); }
    bool waitForReadyRead(int ms) override { return s_.waitForReadyRead(ms); }
    QByteArray readAll() override { return s_.readAll(); }
    void clear(bool entrada, bool saida) override
    {
        if (entrada && saida)
            s_.clear(QSerialPort::AllDirections);
        else if (entrada)
            s_.clear(QSerialPort::Input);
        else if (saida)
            s_.clear(QSerialPort::Output);
        if (entrada)
            s_.readAll();
    }
    QString errorString() const override { return s_.errorString(); }
    // The pointer stays owned by this port and dies with it.
    QSerialPort *serialReal() override { return &s_; }

private:
    EnderecoPorta e_;
    QSerialPort s_;
};

class PortaRedeReal : public DevicePort {
public:
    explicit PortaRedeReal(const EnderecoPorta &e)
        : e_(e)
    {
        connect(&s_, &QTcpSocket::readyRead, this, &DevicePort::readyRead);
        connect(&s_, &QTcpSocket::connected, this, &DevicePort::conectado);
        connect(&s_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            if (!aberta_)
                return;
            // A refused connection leaves the socket unconnected and so counts as Perdida; an
            // error with the link still up counts as Leitura.
            emit falhou(s_.state() == QAbstractSocket::ConnectedState ? Falha::Leitura : Falha::Perdida,
                        s_.errorString());
        });
    }
    bool open() override
    {
        // Set before connecting so that a failure of the attempt passes the check in the error
        // handler. True from open() means only that the attempt began; isOpen() stays false until
        // the socket is connected.
        aberta_ = true;
        s_.connectToHost(e_.host, e_.porta);
        if (s_.state() == QAbstractSocket::UnconnectedState) {
            aberta_ = false;
            return false;
        }
        return true;
    }
    void close() override
    {
        // Cleared first, so nothing the teardown raises is reported as a failure. abort() also
        // discards unsent bytes.
        aberta_ = false;
        s_.abort();
    }
    bool isOpen() const override { return aberta_ && s_.state() == QAbstractSocket::ConnectedState; }
    qint64 write(const QByteArray &d) override
    {
        const qint64 n = s_.write(d);
        s_.flush();
        return n;
    }
    qint64 bytesToWrite() const override { return s_.bytesToWrite(); }
    bool waitForReadyRead(int ms) override { return s_.waitForReadyRead(ms); }
    QByteArray readAll() override { return s_.readAll(); }
    // The output flag is ignored: bytes queued on the socket still go out.
    void clear(bool entrada, bool) override
    {
        if (entrada)
            s_.readAll();
    }
    QString errorString() const override { return s_.errorString(); }

private:
    EnderecoPorta e_;
    QTcpSocket s_;
    bool aberta_ = false;
};

// Built on first use, so it exists even if setFabricaPortas() runs during static initialisation.
FabricaPortas &fabrica()
{
    static FabricaPortas f;
    return f;
}

} // namespace

std::unique_ptr<DevicePort> criarPorta(const EnderecoPorta &endereco)
{
    if (fabrica())
        return fabrica()(endereco);
    if (endereco.tipo == EnderecoPorta::Rede)
        return std::make_unique<PortaRedeReal>(endereco);
    return std::make_unique<PortaSerialReal>(endereco);
}

// Affects only ports created afterwards.
void setFabricaPortas(FabricaPortas f)
{
    fabrica() = std::move(f);
}
