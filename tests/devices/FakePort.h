#pragma once
// A scriptable port for the device faults a pseudo-terminal cannot produce:
// an open that fails after the availability test, a write that never
// leaves, an error in the middle of a read, a device that vanishes.

#include "devices/DevicePort.h"

#include <QList>
#include <QPointer>

#include <utility>

class PortaFalsa : public DevicePort {
public:
    explicit PortaFalsa(EnderecoPorta e)
        : endereco(std::move(e))
    {
    }

    // Script, set before or after the port is opened.
    bool recusarAbertura = false;
    QString textoAbertura = QStringLiteral("Permission denied");
    bool escritaTravada = false;

    EnderecoPorta endereco;
    QByteArray escrito;
    int aberturas = 0;

    /// Bytes arrive from the device.
    void entregar(const QByteArray &dados)
    {
        entrada_ += dados;
        emit readyRead();
    }
    /// The line fails in the middle of a read.
    void falharLeitura(const QString &texto) { emit falhou(Falha::Leitura, texto); }
    /// The device goes away.
    void sumir()
    {
        aberta_ = false;
        emit falhou(Falha::Perdida, QStringLiteral("No such device"));
    }

    bool open() override
    {
        ++aberturas;
        if (recusarAbertura) {
            erro_ = textoAbertura;
            return false;
        }
        aberta_ = true;
        if (endereco.tipo == EnderecoPorta::Rede)
            emit conectado();
        return true;
    }
    void close() override { aberta_ = false; }
    bool isOpen() const override { return aberta_; }
    qint64 write(const QByteArray &d) override
    {
        if (!aberta_)
            return -1;
        (escritaTravada ? pendente_ : escrito) += d;
        return d.size();
    }
    qint64 bytesToWrite() const override { return pendente_.size(); }
    bool waitForReadyRead(int) override { return !entrada_.isEmpty(); }
    QByteArray readAll() override { return std::exchange(entrada_, {}); }
    void clear(bool entrada, bool saida) override
    {
        if (entrada)
            entrada_.clear();
        if (saida)
            pendente_.clear();
    }
    QString errorString() const override { return erro_; }

private:
    bool aberta_ = false;
    QByteArray entrada_, pendente_;
    QString erro_;
};

/// Installs the fake factory for its lifetime; every port it made stays
/// reachable, and recusarAPartirDe makes the n-th and later opens fail.
class FabricaFalsa {
public:
    FabricaFalsa()
    {
        setFabricaPortas([this](const EnderecoPorta &e) {
            auto p = std::make_unique<PortaFalsa>(e);
            p->recusarAbertura = ++criadas_ >= recusarAPartirDe && recusarAPartirDe > 0;
            portas.append(p.get());
            return p;
        });
    }
    ~FabricaFalsa() { setFabricaPortas({}); }
    /// The last port made (the one the channel holds after it opened).
    PortaFalsa *ultima() const { return portas.isEmpty() ? nullptr : portas.last().data(); }

    QList<QPointer<PortaFalsa>> portas;
    int recusarAPartirDe = 0;

private:
    int criadas_ = 0;
};
