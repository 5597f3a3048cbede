#pragma once
// A scale whose record asks for a pause before each reading: every reading
// is handled after the pause, in the order it arrived and one at a time, and
// the event loop keeps running meanwhile without re-entering the handler.
// A streaming scale faster than the pause would pile readings up: past a few
// waiting, the oldest (stale weights) give way.

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

class EsperaLeitura : public QObject {
    Q_OBJECT
public:
    using Tratamento = std::function<void(const QString &)>;
    static constexpr int kMaximoPendentes = 4;

    explicit EsperaLeitura(QObject *parent = nullptr);

    /// Queues a reading; tratar (which reports its own errors) runs for it
    /// after the pause that follows the previous reading's turn.
    void entregar(const QString &leitura, int esperaMs, Tratamento tratar);
    /// Drops the readings still waiting (another scale, the screen closing).
    void limpar();
    int pendentes() const { return int(fila_.size()); }

private:
    void proxima();

    struct Pendente {
        QString leitura;
        Tratamento tratar;
    };
    std::deque<Pendente> fila_;
    QTimer relogio_;
    int esperaMs_ = 0;
    bool tratando_ = false;
};
