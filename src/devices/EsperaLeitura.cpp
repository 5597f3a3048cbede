/*
 * A single-shot timer links entregar() to proxima(), which handles one reading and restarts the
 * timer while others wait.
 */
#include "EsperaLeitura.h"

#include <QPointer>

EsperaLeitura::EsperaLeitura(QObject *parent)
    : QObject(parent)
{
    relogio_.setSingleShot(true);
    connect(&relogio_, &QTimer::timeout, this, &EsperaLeitura::proxima);
}

void EsperaLeitura::entregar(const QString &leitura, int esperaMs, Tratamento tratar)
{
    // The latest pause applies to all waiting readings; even zero goes through the event loop.
    esperaMs_ = esperaMs < 0 ? 0 : esperaMs;
    fila_.push_back({leitura, std::move(tratar)});
    while (int(fila_.size()) > kMaximoPendentes)
        fila_.pop_front();
    // A reading being handled (it may run a window's loop) starts the next
    // pause only when it is done.
    if (!tratando_ && !relogio_.isActive())
        relogio_.start(esperaMs_);
}

void EsperaLeitura::limpar()
{
    fila_.clear();
    relogio_.stop();
}

void EsperaLeitura::proxima()
{
    if (fila_.empty() || tratando_)
        return;
    // Taken out first, so the handler may call limpar() or entregar().
    Pendente p = std::move(fila_.front());
    fila_.pop_front();
    // The handler may delete this object; no member is touched then.
    const QPointer<EsperaLeitura> vivo(this);
    tratando_ = true;
    p.tratar(p.leitura);
    if (!vivo)
        return;
    tratando_ = false;
    if (!fila_.empty())
        relogio_.start(esperaMs_);
}
