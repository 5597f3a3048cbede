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

QList<QByteArray> PacketFramer::alimentar(const QByteArray &chunk)
{
    QList<QByteArray> pacotes;
    if (start_.isEmpty() && stop_.isEmpty()) {
        if (!chunk.isEmpty())
            pacotes.append(chunk);
        return pacotes;
    }
    buffer_.append(chunk);

    for (;;) {
        qsizetype ini = 0;
        if (!start_.isEmpty()) {
            ini = buffer_.indexOf(start_);
            if (ini < 0) {
                // Keep only what could still be the beginning of a start string.
                const qsizetype manter = std::min<qsizetype>(buffer_.size(), start_.size() - 1);
                buffer_ = buffer_.right(manter);
                break;
            }
            buffer_.remove(0, ini);
            ini = 0;
        }
        const qsizetype corpo = start_.size();
        if (stop_.isEmpty()) {
            // Start string only: a packet runs up to the next start string.
            const qsizetype prox = buffer_.indexOf(start_, corpo);
            if (prox < 0)
                break;
            QByteArray p = buffer_.left(prox);
            buffer_.remove(0, prox);
            pacotes.append(incluir_ ? p : p.mid(corpo));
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
        QByteArray p = incluir_ ? buffer_.mid(comeco, depois - comeco)
                                : buffer_.mid(comeco + corpo, fim - comeco - corpo);
        buffer_.remove(0, depois);
        pacotes.append(p);
    }
    limitar();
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
