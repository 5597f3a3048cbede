// scale-sim: plays an industrial scale on a pseudo-terminal or over TCP.
//
//   scale-sim (--pty [--link PATH] | --tcp-server PORT | --tcp-client HOST:PORT)
//             [--model generic|TOLEDO|LIDER|DIGITRON] [layout options]
//             [--script FILE] [--rate MS] [--request CODE]
//
// Commands (script file, then standard input), one per line; each is
// acknowledged with a line "ack WORD" (or "error: ..." when refused):
//   weight 12.345 [stable|unstable]  (comma decimal accepted; a weight too
//       wide for the field is refused)   stable | unstable (unstable: the
//       weight drifts around its value frame by frame)
//   ramp KG MS (moves to KG over MS, unstable on the way, then stable)
//   overload | underload (out-of-range frames until the next weight)
//   rate MS (0: only on request)   wait MS   send (one frame now)
//   raw TEXT (\xHH escapes)   garble (one broken frame)   half (first half of a frame)
//   mute | unmute (no frames at all)   ignore N (leave the next N requests unanswered)
//   hangup (drop the line: the pseudo-terminal closes, TCP peers are disconnected)
//   quit
// --quiet leaves the periodic frames unsaid (a long run's driver reads only
// what it asks for).
// The generic layout places fields at 1-based positions of the frame as the
// station receives it, the start character being position 1. A negative
// weight carries its sign in the field (generic, LIDER) or in the status
// byte (TOLEDO). TOLEDO frames follow the continuous output of its
// terminals: STX, status A, B, C, weight(6), tare(6), CR; status B is '0'
// stable, '8' in motion, with bit 1 for a negative and bit 2 for out of range.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

int g_sinal[2] = {-1, -1};
void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] auto n = ::write(g_sinal[1], &c, 1);
}

void dizer(const QString &linha)
{
    std::fprintf(stdout, "%s\n", linha.toLocal8Bit().constData());
    std::fflush(stdout);
}

QByteArray desescapar(const QString &t)
{
    QByteArray out;
    const QByteArray b = t.toLatin1();
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] == '\\' && i + 3 < b.size() && b[i + 1] == 'x') {
            bool ok = false;
            const int v = b.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(b[i]);
    }
    return out;
}

struct Layout {
    QString modelo = "GENERIC";
    int inicio = 2, fim = 3;             // character codes, 0 = none
    int posPeso = 4, tamPeso = 6, casas = 3;
    int posEstab = 2;
    char estavel = 'S', instavel = 'U';
};

// "12.5" or "12,5"; false for anything else.
bool lerPeso(QString texto, double &peso)
{
    texto.replace(u',', u'.');
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (ok && std::isfinite(v))
        peso = v;
    return ok && std::isfinite(v);
}

class Balanca : public QObject {
public:
    Layout layout;
    double peso = 0;
    bool estavelAgora = true;
    bool mudo = false;
    int ignorar = 0;
    int pedido = -1;
    QTimer repeticao;
    std::function<void(const QByteArray &)> enviar;

    enum class Faixa { Normal, Sobrecarga, Subcarga };
    Faixa faixa = Faixa::Normal;
    int quadro = 0;              // frames sent, for the drift of an unstable weight
    double rampaDe = 0, rampaPara = 0;
    qint64 rampaInicio = 0, rampaDuracao = 0;
    QElapsedTimer relogio;
    bool calado = false; // periodic frames unsaid

    /// Digits the weight field holds (TOLEDO: always 6, the sign goes in status B).
    int larguraCampo() const { return layout.modelo == "TOLEDO" ? 6 : layout.modelo == "LIDER" ? 9 : layout.tamPeso; }

    /// The weight as the field would carry it, or empty when it does not fit.
    QByteArray campoPeso(double v, int largura, bool sinalNoCampo) const
    {
        const qint64 unidades = qint64(std::llround(std::fabs(v) * std::pow(10.0, layout.casas)));
        QByteArray digitos = QByteArray::number(unidades);
        const bool negativo = v < 0 && unidades != 0 && sinalNoCampo;
        const int espaco = largura - (negativo ? 1 : 0);
        if (digitos.size() > espaco)
            return {};
        digitos = digitos.rightJustified(espaco, '0');
        return negativo ? '-' + digitos : digitos;
    }

    /// Whether the weight fits the field; says why not.
    bool cabe(double v, QString &motivo) const
    {
        if (layout.modelo == "LIDER")
            return true;
        if (!campoPeso(v, larguraCampo(), layout.modelo != "TOLEDO").isEmpty())
            return true;
        motivo = QString("weight %1 does not fit the %2-character field").arg(v, 0, 'f', layout.casas).arg(larguraCampo());
        return false;
    }

    /// The weight of the next frame: the ramp's point, or a drift of a few
    /// increments around the weight while it is unstable.
    double pesoAtual()
    {
        if (rampaDuracao > 0) {
            const qint64 t = relogio.elapsed() - rampaInicio;
            if (t >= rampaDuracao) {
                rampaDuracao = 0;
                peso = rampaPara;
                estavelAgora = true;
            } else {
                return rampaDe + (rampaPara - rampaDe) * double(t) / double(rampaDuracao);
            }
        }
        if (estavelAgora)
            return peso;
        static const int passos[] = {0, 3, 5, 2, -2, -4, -1};
        const double incremento = std::pow(10.0, -layout.casas);
        return peso + passos[quadro % 7] * incremento;
    }

    QByteArray frame()
    {
        const double v = pesoAtual();
        ++quadro;
        const char c = estavelAgora && rampaDuracao == 0 ? layout.estavel : layout.instavel;
        const QByteArray ini = layout.inicio ? QByteArray(1, char(layout.inicio)) : QByteArray();
        const QByteArray fim = layout.fim ? QByteArray(1, char(layout.fim)) : QByteArray();
        if (layout.modelo == "TOLEDO") {
            char b = c;
            if (v < 0)
                b = char(b | 0x02);
            if (faixa != Faixa::Normal)
                b = char(b | 0x04 | (faixa == Faixa::Subcarga ? 0x02 : 0));
            QByteArray w = faixa != Faixa::Normal ? QByteArray("000000") : campoPeso(v, 6, false);
            if (w.isEmpty())
                w = "999999";
            return ini + '1' + b + ' ' + w + "000000" + fim;
        }
        if (layout.modelo == "LIDER") {
            QByteArray w = faixa == Faixa::Sobrecarga ? QByteArray("OL") : faixa == Faixa::Subcarga ? QByteArray("UL")
                                                                                                      : QByteArray::number(v, 'f', layout.casas);
            w.replace('.', ',');
            return ini + w + c + fim;
        }
        // Generic station layout, also DIGITRON: fields at fixed positions.
        const int tamanho = std::max({layout.posPeso + layout.tamPeso - 1, layout.posEstab, ini.isEmpty() ? 0 : 1});
        QByteArray corpo(tamanho, ' ');
        if (!ini.isEmpty())
            corpo[0] = ini[0];
        QByteArray w;
        if (faixa == Faixa::Sobrecarga)
            w = QByteArray(layout.tamPeso, '^');
        else if (faixa == Faixa::Subcarga)
            w = QByteArray(layout.tamPeso, '_');
        else
            w = campoPeso(v, layout.tamPeso, true);
        if (w.isEmpty())
            w = QByteArray(layout.tamPeso, '^'); // drifted past the field's width: shown as overload
        if (layout.posPeso >= 1)
            corpo.replace(layout.posPeso - 1, w.size(), w);
        if (layout.posEstab >= 1)
            corpo[layout.posEstab - 1] = c;
        return corpo + fim;
    }

    void mandar(const QByteArray &dados, const char *oque, bool periodico = false)
    {
        if (mudo || !enviar) {
            if (!periodico || !calado)
                dizer(QString("dropped %1").arg(oque)); // said, so a driver need not wait to see nothing come
            return;
        }
        enviar(dados);
        if (!periodico || !calado)
            dizer(QString("sent %1 %2").arg(oque, QString::fromLatin1(dados.toHex(' '))));
    }

    void recebido(const QByteArray &dados)
    {
        for (char ch : dados) {
            if (pedido >= 0 && (unsigned char)ch == pedido) {
                if (ignorar > 0) {
                    --ignorar;
                    dizer("request ignored");
                } else {
                    dizer("request answered");
                    mandar(frame(), "frame");
                }
            }
        }
    }

    std::function<void()> desligar; ///< hangs up the line

    // Returns false to stop the program. Every command is acknowledged, so a
    // driver can wait for it instead of sleeping.
    bool comando(const QString &linha, const std::function<void(int)> &esperar)
    {
        const QStringList p = linha.trimmed().split(' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith('#'))
            return true;
        const QString c = p[0].toLower();
        QString erro;
        if (c == "weight" && p.size() >= 2) {
            double novo = 0;
            if (!lerPeso(p[1], novo))
                erro = "not a weight: " + p[1];
            else if (cabe(novo, erro)) {
                peso = novo;
                rampaDuracao = 0;
                faixa = Faixa::Normal;
                if (p.size() >= 3)
                    estavelAgora = p[2].toLower() != "unstable";
                dizer(QString("weight %1 %2").arg(peso, 0, 'f', layout.casas).arg(estavelAgora ? "stable" : "unstable"));
            }
        } else if (c == "ramp" && p.size() >= 3) {
            double alvo = 0;
            if (!lerPeso(p[1], alvo))
                erro = "not a weight: " + p[1];
            else if (cabe(alvo, erro)) {
                rampaDe = pesoAtual();
                rampaPara = alvo;
                rampaInicio = relogio.elapsed();
                rampaDuracao = std::max(1, p[2].toInt());
                faixa = Faixa::Normal;
                estavelAgora = false;
            }
        } else if (c == "overload" || c == "underload") {
            faixa = c == "overload" ? Faixa::Sobrecarga : Faixa::Subcarga;
        } else if (c == "stable" || c == "unstable") {
            estavelAgora = c == "stable";
        } else if (c == "rate" && p.size() >= 2) {
            const int ms = p[1].toInt();
            repeticao.stop();
            if (ms > 0)
                repeticao.start(ms);
        } else if (c == "wait" && p.size() >= 2) {
            esperar(p[1].toInt());
        } else if (c == "send") {
            mandar(frame(), "frame");
        } else if (c == "raw") {
            mandar(desescapar(linha.trimmed().mid(4)), "raw");
        } else if (c == "garble") {
            QByteArray f = frame();
            for (qsizetype i = 1; i + 1 < f.size(); i += 2)
                f[i] = char('#' + (i % 7));
            mandar(f, "garbled");
        } else if (c == "half") {
            const QByteArray f = frame();
            mandar(f.left(f.size() / 2), "half");
        } else if (c == "mute" || c == "unmute") {
            mudo = c == "mute";
        } else if (c == "ignore" && p.size() >= 2) {
            ignorar = p[1].toInt();
        } else if (c == "hangup") {
            if (desligar)
                desligar();
            dizer("hung up");
        } else if (c == "quit") {
            dizer("ack quit");
            return false;
        } else {
            erro = "unknown command: " + linha.trimmed();
        }
        dizer(erro.isEmpty() ? "ack " + c : "error: " + erro);
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("Plays an industrial scale on a pseudo-terminal or over TCP.");
    cli.addHelpOption();
    cli.addOptions({
        {"pty", "Create a pseudo-terminal and play the scale on it."},
        {"link", "Symbolic link to create for the pseudo-terminal.", "path"},
        {"tcp-server", "Listen on 127.0.0.1:PORT (0 picks one).", "port"},
        {"tcp-client", "Connect to HOST:PORT.", "host:port"},
        {"model", "generic, TOLEDO, LIDER or DIGITRON.", "model", "generic"},
        {"start", "Start character code (0: none).", "code", "2"},
        {"end", "End character code (0: none; TOLEDO default 13, others 3).", "code"},
        {"weight-pos", "1-based position of the weight field.", "n", "4"},
        {"weight-len", "Length of the weight field.", "n", "6"},
        {"decimals", "Implied decimals of the weight.", "n", "3"},
        {"stab-pos", "1-based position of the stability character.", "n", "2"},
        {"stable-char", "Character sent when stable (TOLEDO default 0, others S).", "c"},
        {"unstable-char", "Character sent when not stable (TOLEDO default 8, others U).", "c"},
        {"rate", "Milliseconds between frames (0: only on request).", "ms", "200"},
        {"request", "Character code that asks for one frame.", "code"},
        {"weight", "Initial weight.", "kg", "0"},
        {"script", "Command file run before standard input.", "file"},
        {"quiet", "Say nothing of the periodic frames."},
    });
    cli.process(app);

    Balanca b;
    b.layout.modelo = cli.value("model").toUpper();
    b.layout.inicio = cli.value("start").toInt();
    const bool toledo = b.layout.modelo == "TOLEDO";
    b.layout.fim = cli.isSet("end") ? cli.value("end").toInt() : toledo ? 13 : 3;
    b.layout.posPeso = cli.value("weight-pos").toInt();
    b.layout.tamPeso = cli.value("weight-len").toInt();
    b.layout.casas = cli.value("decimals").toInt();
    b.layout.posEstab = cli.value("stab-pos").toInt();
    const QByteArray est = cli.value("stable-char").toLatin1(), inst = cli.value("unstable-char").toLatin1();
    b.layout.estavel = est.isEmpty() ? (toledo ? '0' : 'S') : est[0];
    b.layout.instavel = inst.isEmpty() ? (toledo ? '8' : 'U') : inst[0];
    {
        double inicial = 0;
        QString motivo;
        if (!lerPeso(cli.value("weight"), inicial)) {
            dizer("error: not a weight: " + cli.value("weight"));
            return 2;
        }
        if (!b.cabe(inicial, motivo)) {
            dizer("error: " + motivo);
            return 2;
        }
        b.peso = inicial;
    }
    b.relogio.start();
    b.calado = cli.isSet("quiet");
    if (cli.isSet("request"))
        b.pedido = cli.value("request").toInt();

    if (::pipe(g_sinal) != 0)
        return 1;
    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    std::signal(SIGPIPE, SIG_IGN);
    QSocketNotifier sinal(g_sinal[0], QSocketNotifier::Read);
    QObject::connect(&sinal, &QSocketNotifier::activated, &app, [&] {
        dizer("stopping");
        app.quit();
    });

    // Transport.
    int mestre = -1, escravo = -1;
    QString link;
    QTcpServer servidor;
    QList<QPointer<QTcpSocket>> clientes;
    QTcpSocket cliente;
    std::unique_ptr<QSocketNotifier> leitura;

    if (cli.isSet("pty")) {
        char nome[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&mestre, &escravo, nome, &raw, nullptr) != 0) {
            dizer("error: openpty failed");
            return 1;
        }
        // Our own slave handle keeps the master readable while no station has it open.
        ::fcntl(mestre, F_SETFL, ::fcntl(mestre, F_GETFL) | O_NONBLOCK);
        if (cli.isSet("link")) {
            link = cli.value("link");
            ::unlink(link.toLocal8Bit().constData());
            if (::symlink(nome, link.toLocal8Bit().constData()) != 0) {
                dizer("error: cannot create link " + link);
                return 1;
            }
        }
        b.enviar = [mestre](const QByteArray &d) {
            // A full line (nobody reading) drops frames, as a real line would.
            [[maybe_unused]] auto n = ::write(mestre, d.constData(), size_t(d.size()));
        };
        // Hanging up closes both ends we hold: the station's side reads end of
        // file, as when a serial adapter is pulled out.
        b.desligar = [&] {
            b.enviar = nullptr;
            if (!link.isEmpty())
                ::unlink(link.toLocal8Bit().constData());
            if (leitura)
                leitura->setEnabled(false);
            if (mestre >= 0)
                ::close(mestre);
            if (escravo >= 0)
                ::close(escravo);
            mestre = escravo = -1;
        };
        leitura = std::make_unique<QSocketNotifier>(mestre, QSocketNotifier::Read);
        QObject::connect(leitura.get(), &QSocketNotifier::activated, &app, [&] {
            char buf[256];
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n > 0)
                b.recebido(QByteArray(buf, int(n)));
        });
        dizer(QString("pty %1").arg(QString::fromLocal8Bit(nome)) + (link.isEmpty() ? QString() : " link " + link));
    } else if (cli.isSet("tcp-server")) {
        if (!servidor.listen(QHostAddress::LocalHost, quint16(cli.value("tcp-server").toUInt()))) {
            dizer("error: " + servidor.errorString());
            return 1;
        }
        QObject::connect(&servidor, &QTcpServer::newConnection, &app, [&] {
            while (QTcpSocket *s = servidor.nextPendingConnection()) {
                clientes.append(s);
                dizer("client connected");
                QObject::connect(s, &QTcpSocket::readyRead, s, [&b, s] { b.recebido(s->readAll()); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [s] {
                    dizer("client disconnected");
                    s->deleteLater();
                });
            }
        });
        b.enviar = [&clientes](const QByteArray &d) {
            for (const auto &s : clientes)
                if (s && s->state() == QAbstractSocket::ConnectedState)
                    s->write(d);
        };
        // Hanging up drops the connected stations; new ones may connect again.
        b.desligar = [&clientes] {
            for (const auto &s : clientes)
                if (s)
                    s->abort();
            clientes.clear();
        };
        dizer(QString("listening 127.0.0.1:%1").arg(servidor.serverPort()));
    } else if (cli.isSet("tcp-client")) {
        const QString alvo = cli.value("tcp-client");
        const qsizetype dois = alvo.lastIndexOf(':');
        cliente.connectToHost(alvo.left(dois), quint16(alvo.mid(dois + 1).toUInt()));
        if (!cliente.waitForConnected(3000)) {
            dizer("error: " + cliente.errorString());
            return 1;
        }
        QObject::connect(&cliente, &QTcpSocket::readyRead, &app, [&] { b.recebido(cliente.readAll()); });
        QObject::connect(&cliente, &QTcpSocket::disconnected, &app, [&] {
            dizer("disconnected");
            app.quit();
        });
        b.enviar = [&cliente](const QByteArray &d) { cliente.write(d); };
        b.desligar = [&cliente] { cliente.abort(); };
        dizer("connected " + alvo);
    } else {
        dizer("error: choose --pty, --tcp-server or --tcp-client");
        return 2;
    }

    QObject::connect(&b.repeticao, &QTimer::timeout, &app, [&] { b.mandar(b.frame(), "frame", true); });
    const int taxa = cli.value("rate").toInt();
    if (taxa > 0)
        b.repeticao.start(taxa);

    // Commands: the script first, then standard input; "wait" lets frames flow.
    QStringList fila;
    if (cli.isSet("script")) {
        QFile f(cli.value("script"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            dizer("error: cannot read " + f.fileName());
            return 1;
        }
        fila = QString::fromUtf8(f.readAll()).split('\n');
    }
    bool parar = false;
    auto esperar = [&](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        QObject::connect(&sinal, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec();
    };
    QTimer::singleShot(0, &app, [&] {
        for (const QString &l : fila) {
            if (parar)
                break;
            if (!b.comando(l, esperar)) {
                parar = true;
                app.quit();
            }
        }
    });
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&] {
        char buf[1024];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            entrada.setEnabled(false); // end of input: keep playing the last state
            return;
        }
        static QByteArray resto;
        resto.append(buf, int(n));
        qsizetype nl;
        while ((nl = resto.indexOf('\n')) >= 0) {
            const QString linha = QString::fromUtf8(resto.left(nl));
            resto.remove(0, nl + 1);
            if (!b.comando(linha, esperar)) {
                app.quit();
                return;
            }
        }
    });

    const int rc = app.exec();
    b.repeticao.stop();
    if (!link.isEmpty())
        ::unlink(link.toLocal8Bit().constData());
    if (mestre >= 0)
        ::close(mestre);
    if (escravo >= 0)
        ::close(escravo);
    dizer("stopped");
    return rc;
}
