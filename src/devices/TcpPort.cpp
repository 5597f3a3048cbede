/*
 * Carries a device's data over a network link, with the same open, close and data signals as the
 * serial port. Open only starts the connection; conectado or waitForConnected tells when it is up,
 * and Write refuses data until then. A failure closes the link before portaPerdida is signalled.
 */
#include "TcpPort.h"

#include <QEventLoop>
#include <QTimer>

TcpPort::TcpPort(QObject *parent)
    : QObject(parent)
{
}

TcpPort::~TcpPort()
{
    if (link_) {
        link_->disconnect(this);
        link_->close();
        delete link_;
    }
}

bool TcpPort::Open()
{
    // Unlike the serial port, a second Open drops the current link and starts a new one.
    Close();
    erro_.clear();
    if (host_.trimmed().isEmpty() || porta_ == 0) {
        erro_ = tr("Endereço ou porta de rede inválidos.");
        return false;
    }
    EnderecoPorta e;
    e.tipo = EnderecoPorta::Rede;
    e.host = host_;
    e.porta = porta_;
    std::unique_ptr<DevicePort> p = criarPorta(e);
    if (!p->open()) {
        erro_ = p->errorString();
        return false;
    }
    link_ = p.release();
    connect(link_, &DevicePort::conectado, this, &TcpPort::conectado);
    connect(link_, &DevicePort::readyRead, this, [this] {
        if (link_) {
            const QByteArray d = link_->readAll();
            if (!d.isEmpty())
                emit dadosRecebidos(d);
        }
    });
    connect(link_, &DevicePort::falhou, this, [this](DevicePort::Falha, const QString &texto) {
        if (!link_)
            return;
        erro_ = texto;
        Close();
        emit portaPerdida(texto);
    });
    // Signals that the link was started; the peer may not have answered yet.
    emit AfterOpen();
    return true;
}

void TcpPort::Close()
{
    if (!link_)
        return;
    DevicePort *p = link_;
    link_ = nullptr;
    p->disconnect(this);
    p->close();
    p->deleteLater();
    emit AfterClose();
}

bool TcpPort::Connected() const
{
    return link_ && link_->isOpen();
}

bool TcpPort::waitForConnected(int ms)
{
    if (!link_ || link_->isOpen())
        return Connected();
    // Runs a local event loop until the link connects, fails or ms runs out, so other events are
    // still handled meanwhile. Connected() then decides the result, whichever of the three ended
    // the wait.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    connect(this, &TcpPort::conectado, &laco, &QEventLoop::quit);
    connect(this, &TcpPort::portaPerdida, &laco, &QEventLoop::quit);
    laco.exec();
    return Connected();
}

qint64 TcpPort::Write(const QByteArray &dados)
{
    if (!Connected()) {
        erro_ = tr("Porta fechada");
        return -1;
    }
    const qint64 n = link_->write(dados);
    if (n < 0) {
        erro_ = link_->errorString();
        return -1;
    }
    // A peer that stops reading is seen by the socket's own error, or not at
    // all until the line breaks: TCP keeps the bytes for it.
    return n;
}
