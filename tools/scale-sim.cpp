// scale-sim: plays an industrial scale on a pseudo-terminal or over TCP.
//
//   scale-sim (--pty [--link PATH] | --tcp-server PORT | --tcp-client HOST:PORT)
//             [--model generic|TOLEDO|LIDER|DIGITRON] [layout options]
//             [--script FILE] [--rate MS] [--request CODE]
//
// Commands (script file, then standard input), one per line:
//   weight 12.345 [stable|unstable]   stable | unstable    rate MS (0: only on request)
//   wait MS   send (one frame now)   raw TEXT (\xHH escapes)   garble (one broken frame)
//   half (first half of a frame)   mute | unmute (no frames at all)
//   ignore N (leave the next N requests unanswered)   quit
// The generic layout places fields at 1-based positions of the frame as the
// station receives it, the start character being position 1.

#include <QCommandLineParser>
#include <QCoreApplication>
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

    QByteArray frame() const
    {
        const char c = estavelAgora ? layout.estavel : layout.instavel;
        const QByteArray ini = layout.inicio ? QByteArray(1, char(layout.inicio)) : QByteArray();
        const QByteArray fim = layout.fim ? QByteArray(1, char(layout.fim)) : QByteArray();
        const qint64 unidades = qint64(std::llround(std::fabs(peso) * std::pow(10.0, layout.casas)));
        if (layout.modelo == "TOLEDO") {
            // STX, status A, status B (stability), status C, weight(6), tare(6), end.
            return ini + 'A' + c + 'B' + QByteArray::number(unidades).rightJustified(6, '0').right(6) + "000000" + fim;
        }
        if (layout.modelo == "LIDER") {
            QByteArray w = QByteArray::number(std::fabs(peso), 'f', layout.casas);
            w.replace('.', ',');
            return ini + w + c + fim;
        }
        // Generic station layout, also DIGITRON: fields at fixed positions.
        const int tamanho = std::max({layout.posPeso + layout.tamPeso - 1, layout.posEstab, ini.isEmpty() ? 0 : 1});
        QByteArray corpo(tamanho, ' ');
        if (!ini.isEmpty())
            corpo[0] = ini[0];
        const QByteArray w = QByteArray::number(unidades).rightJustified(layout.tamPeso, '0').right(layout.tamPeso);
        if (layout.posPeso >= 1)
            corpo.replace(layout.posPeso - 1, w.size(), w);
        if (layout.posEstab >= 1)
            corpo[layout.posEstab - 1] = c;
        return corpo + fim;
    }

    void mandar(const QByteArray &dados, const char *oque)
    {
        if (mudo || !enviar)
            return;
        enviar(dados);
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

    // Returns false to stop the program.
    bool comando(const QString &linha, const std::function<void(int)> &esperar)
    {
        const QStringList p = linha.trimmed().split(' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith('#'))
            return true;
        const QString c = p[0].toLower();
        if (c == "weight" && p.size() >= 2) {
            peso = p[1].toDouble();
            if (p.size() >= 3)
                estavelAgora = p[2].toLower() != "unstable";
            dizer(QString("weight %1 %2").arg(peso, 0, 'f', layout.casas).arg(estavelAgora ? "stable" : "unstable"));
        } else if (c == "stable" || c == "unstable") {
            estavelAgora = c == "stable";
            dizer(c);
        } else if (c == "rate" && p.size() >= 2) {
            const int ms = p[1].toInt();
            repeticao.stop();
            if (ms > 0)
                repeticao.start(ms);
            dizer(QString("rate %1").arg(ms));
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
            dizer(c);
        } else if (c == "ignore" && p.size() >= 2) {
            ignorar = p[1].toInt();
            dizer(QString("ignore %1").arg(ignorar));
        } else if (c == "quit") {
            return false;
        } else {
            dizer("unknown command: " + linha.trimmed());
        }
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
        {"end", "End character code (0: none).", "code", "3"},
        {"weight-pos", "1-based position of the weight field.", "n", "4"},
        {"weight-len", "Length of the weight field.", "n", "6"},
        {"decimals", "Implied decimals of the weight.", "n", "3"},
        {"stab-pos", "1-based position of the stability character.", "n", "2"},
        {"stable-char", "Character sent when stable.", "c", "S"},
        {"unstable-char", "Character sent when not stable.", "c", "U"},
        {"rate", "Milliseconds between frames (0: only on request).", "ms", "200"},
        {"request", "Character code that asks for one frame.", "code"},
        {"weight", "Initial weight.", "kg", "0"},
        {"script", "Command file run before standard input.", "file"},
    });
    cli.process(app);

    Balanca b;
    b.layout.modelo = cli.value("model").toUpper();
    b.layout.inicio = cli.value("start").toInt();
    b.layout.fim = cli.value("end").toInt();
    b.layout.posPeso = cli.value("weight-pos").toInt();
    b.layout.tamPeso = cli.value("weight-len").toInt();
    b.layout.casas = cli.value("decimals").toInt();
    b.layout.posEstab = cli.value("stab-pos").toInt();
    const QByteArray est = cli.value("stable-char").toLatin1(), inst = cli.value("unstable-char").toLatin1();
    b.layout.estavel = est.isEmpty() ? 'S' : est[0];
    b.layout.instavel = inst.isEmpty() ? 'U' : inst[0];
    b.peso = cli.value("weight").toDouble();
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
        dizer("connected " + alvo);
    } else {
        dizer("error: choose --pty, --tcp-server or --tcp-client");
        return 2;
    }

    QObject::connect(&b.repeticao, &QTimer::timeout, &app, [&] { b.mandar(b.frame(), "frame"); });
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
