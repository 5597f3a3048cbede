#include "PacketFramer.h"

#include <algorithm>
#include <utility>

PacketFramer::PacketFramer(QByteArray start, QByteArray stop, bool incluirDelimitadores, int tamanhoMaximo)
    : start_(std::move(start))
    , stop_(std::move(stop))
    , incluir_(incluirDelimitadores)
    , max_(std::max(tamanhoMaximo, int(std::max(start_.size(), stop_.size())) + 1))
{
}

void PacketFramer::entregar(QList<QByteArray> &pacotes, const QByteArray &bruto) const
{
    // An over-long packet is garbage, however it arrived.
    if (bruto.size() > max_)
        return;
    if (incluir_)
        pacotes.append(bruto);
    else
        pacotes.append(bruto.mid(start_.size(), bruto.size() - start_.size()
                                                    - (bruto.endsWith(stop_) ? stop_.size() : 0)));
}

QList<QByteArray> PacketFramer::alimentar(const QByteArray &chunk)
{
    QList<QByteArray> pacotes;
    if (start_.isEmpty() && stop_.isEmpty()) {
        if (!chunk.isEmpty())
            entregar(pacotes, chunk);
        return pacotes;
    }
    buffer_.append(chunk);

    for (;;) {
        if (!start_.isEmpty()) {
            const qsizetype ini = buffer_.indexOf(start_);
            if (ini < 0) {
                // Keep only what could still be the beginning of a start string.
                const qsizetype manter = std::min<qsizetype>(buffer_.size(), start_.size() - 1);
                buffer_ = buffer_.right(manter);
                break;
            }
            buffer_.remove(0, ini);
        }
        const qsizetype corpo = start_.size();
        if (stop_.isEmpty()) {
            // Start string only: a packet runs up to the next start string;
            // the last one waits for concluir() (the line going quiet).
            const qsizetype prox = buffer_.indexOf(start_, corpo);
            if (prox < 0)
                break;
            const QByteArray p = buffer_.left(prox);
            buffer_.remove(0, prox);
            entregar(pacotes, p);
            continue;
        }
        const qsizetype fim = buffer_.indexOf(stop_, corpo);
        if (fim < 0)
            break;
        qsizetype comeco = 0;
        if (!start_.isEmpty()) {
            // A half frame cut short by a new start: the later start wins.
            const qsizetype ultimo = buffer_.lastIndexOf(start_, fim - start_.size());
            if (ultimo > 0)
                comeco = ultimo;
        }
        const qsizetype depois = fim + stop_.size();
        const QByteArray p = buffer_.mid(comeco, depois - comeco);
        buffer_.remove(0, depois);
        entregar(pacotes, p);
    }
    limitar();
    return pacotes;
}

bool PacketFramer::aguardaSilencio() const
{
    return stop_.isEmpty() && !start_.isEmpty() && buffer_.size() > start_.size() && buffer_.startsWith(start_);
}

QList<QByteArray> PacketFramer::concluir()
{
    QList<QByteArray> pacotes;
    if (!aguardaSilencio())
        return pacotes;
    const QByteArray p = buffer_;
    buffer_.clear();
    entregar(pacotes, p);
    return pacotes;
}

void PacketFramer::limitar()
{
    if (buffer_.size() <= max_)
        return;
    // An over-long packet is garbage; resume at a later start string when one
    // is held, else keep only a tail that may begin a delimiter.
    if (!start_.isEmpty()) {
        const qsizetype prox = buffer_.indexOf(start_, 1);
        if (prox > 0 && buffer_.size() - prox <= max_) {
            buffer_.remove(0, prox);
            return;
        }
    }
    const qsizetype manter = std::max(start_.size(), stop_.size()) - 1;
    buffer_ = buffer_.right(manter);
}
