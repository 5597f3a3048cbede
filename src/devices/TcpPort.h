#pragma once
// A network scale's link: host and port kept while closed, the transport
// from the port factory, data signalled as it arrives. Data that arrives
// after the link was closed is dropped.

#include "DevicePort.h"

#include <QObject>
#include <QString>

class TcpPort : public QObject {
    Q_OBJECT
public:
    explicit TcpPort(QObject *parent = nullptr);
    ~TcpPort() override;

    QString Host() const { return host_; }
    void setHost(const QString &h) { host_ = h; }
    quint16 PortNumber() const { return porta_; }
    void setPortNumber(quint16 p) { porta_ = p; }

    /// Starts connecting; false with errorString() when it cannot even start
    /// (no address, a refused address). conectado() follows when it comes up.
    bool Open();
    void Close();
    /// Open and connected.
    bool Connected() const;
    /// Waits up to ms for the link to come up.
    bool waitForConnected(int ms);
    qint64 Write(const QByteArray &dados);
    QString errorString() const { return erro_; }

signals:
    void conectado();
    void dadosRecebidos(const QByteArray &dados);
    void AfterOpen();
    void AfterClose();
    /// The link failed or the peer went away; the port is already closed.
    void portaPerdida(const QString &erro);

private:
    QString host_;
    quint16 porta_ = 0;
    DevicePort *link_ = nullptr;
    QString erro_;
};
