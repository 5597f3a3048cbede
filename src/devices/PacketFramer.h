#pragma once
// Cuts a device's byte stream into packets between a start and a stop string,
// whatever the chunks the transport delivers. Plain code: no I/O.

#include <QByteArray>
#include <QList>

class PacketFramer {
public:
    /// Empty start: a packet begins right after the previous one. Empty stop:
    /// a packet ends at the next start string, or when the owner says the
    /// line went quiet (concluir()); a read boundary ends nothing, since a
    /// serial line hands one frame over in as many reads as it likes.
    /// A packet longer than tamanhoMaximo is dropped, even one that arrives
    /// whole in one chunk.
    PacketFramer(QByteArray start = {}, QByteArray stop = {}, bool incluirDelimitadores = true,
                 int tamanhoMaximo = 4096);

    /// Appends a chunk and returns the packets it completed, in order.
    QList<QByteArray> alimentar(const QByteArray &chunk);
    /// Drops whatever is buffered (a port closed or its buffers cleared).
    void limpar() { buffer_.clear(); }
    /// Start string only: a packet is held with data after its start string,
    /// waiting for the next start or for the line to go quiet.
    bool aguardaSilencio() const;
    /// The line went quiet: the held packet (start string only) is complete.
    QList<QByteArray> concluir();

    const QByteArray &inicio() const { return start_; }
    const QByteArray &fim() const { return stop_; }
    bool incluirDelimitadores() const { return incluir_; }
    int tamanhoMaximo() const { return max_; }
    /// Bytes held waiting for the rest of a packet; never above tamanhoMaximo().
    qsizetype pendente() const { return buffer_.size(); }

private:
    void limitar();
    void entregar(QList<QByteArray> &pacotes, const QByteArray &bruto) const;

    QByteArray start_, stop_;
    bool incluir_;
    int max_;
    QByteArray buffer_;
};
