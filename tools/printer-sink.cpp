// printer-sink: a raw network printer. Every connection is one job, written
// to its own file when the sender closes. Job files are never overwritten: a
// new run goes on after the highest job number already in the folder.
//
//   printer-sink [--host 127.0.0.1] [--port 9100] [--dir jobs] [--mode MODE]
//
// Modes, for the label tests' faults:
//   ok           take every job (default)
//   refuse       the port is bound but never listened on: connections are refused
//   stall        accept, then never read (small receive buffer, so the sender blocks)
//   close-after=N  read N bytes of each job, then reset the connection; what came
//                is kept as job-NNNN.cut
//
// Port 0 picks a free port. Prints "listening HOST:PORT", then one line per
// job. SIGINT/SIGTERM stop it after writing the jobs that have ended.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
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

// The highest job number already in the folder, so a new run never overwrites.
int ultimoJob(const QString &pasta)
{
    static const QRegularExpression re(QStringLiteral("^job-(\\d+)\\.(prn|cut)$"));
    int maior = 0;
    for (const QString &n : QDir(pasta).entryList(QDir::Files)) {
        const auto m = re.match(n);
        if (m.hasMatch())
            maior = qMax(maior, m.captured(1).toInt());
    }
    return maior;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("Accepts raw print jobs on a TCP port and writes each to its own file.");
    cli.addHelpOption();
    cli.addOption({"host", "Address to listen on.", "host", "127.0.0.1"});
    cli.addOption({"port", "TCP port (0 picks one).", "port", "9100"});
    cli.addOption({"dir", "Folder for the job files.", "dir", "."});
    cli.addOption({"mode", "ok, refuse, stall or close-after=N.", "mode", "ok"});
    cli.process(app);

    const QString pasta = cli.value("dir");
    if (!QDir().mkpath(pasta)) {
        dizer("error: cannot create " + pasta);
        return 1;
    }
    const QString modo = cli.value("mode");
    qint64 cortarEm = -1;
    if (modo.startsWith("close-after=")) {
        bool ok = false;
        cortarEm = modo.mid(12).toLongLong(&ok);
        if (!ok || cortarEm < 0) {
            dizer("error: bad mode " + modo);
            return 1;
        }
    } else if (modo != "ok" && modo != "refuse" && modo != "stall") {
        dizer("error: bad mode " + modo);
        return 1;
    }

    if (::pipe(g_sinal) != 0)
        return 1;
    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    QSocketNotifier sinal(g_sinal[0], QSocketNotifier::Read);

    if (modo == "refuse") {
        // Bound, so nobody else takes the port, but never listening.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(cli.value("port").toUInt()));
        if (fd < 0 || ::inet_pton(AF_INET, cli.value("host").toLatin1().constData(), &a.sin_addr) != 1 ||
            ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            dizer("error: cannot bind");
            return 1;
        }
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
        QObject::connect(&sinal, &QSocketNotifier::activated, &app, [&] {
            dizer("stopping");
            app.quit();
        });
        dizer(QString("listening %1:%2").arg(cli.value("host")).arg(ntohs(a.sin_port)));
        const int rc = app.exec();
        ::close(fd);
        return rc;
    }

    QTcpServer servidor;
    if (!servidor.listen(QHostAddress(cli.value("host")), quint16(cli.value("port").toUInt()))) {
        dizer("error: " + servidor.errorString());
        return 1;
    }
    if (modo == "stall") {
        // Accepted sockets inherit it: the sender fills the window and blocks.
        const int pequeno = 1024;
        ::setsockopt(int(servidor.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &pequeno, sizeof pequeno);
    }
    QObject::connect(&sinal, &QSocketNotifier::activated, &app, [&] {
        dizer("stopping");
        servidor.close();
        app.quit();
    });

    int numero = ultimoJob(pasta);
    QHash<QTcpSocket *, QByteArray> jobs;
    auto gravar = [&](QTcpSocket *s, bool cortado) {
        if (!jobs.contains(s))
            return;
        const QByteArray dados = jobs.take(s) + (cortado ? QByteArray() : s->readAll());
        // Never over an existing file, even one written by another sink on the same folder.
        QString nome;
        do {
            nome = QDir(pasta).filePath(QString("job-%1.%2").arg(++numero, 4, 10, QChar('0')).arg(cortado ? "cut" : "prn"));
        } while (QFile::exists(nome) || QFile::exists(nome.left(nome.size() - 3) + (cortado ? "prn" : "cut")));
        // Written aside and renamed, so a reader never sees half a job.
        QFile f(nome + ".part");
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(dados) != dados.size() || !f.flush()) {
            dizer("error: cannot write " + nome);
        } else {
            f.close();
            QFile::rename(nome + ".part", nome);
            dizer(QString("job %1: %2 bytes -> %3").arg(numero).arg(dados.size()).arg(nome));
        }
        s->deleteLater();
    };
    QObject::connect(&servidor, &QTcpServer::newConnection, &app, [&] {
        while (QTcpSocket *s = servidor.nextPendingConnection()) {
            jobs.insert(s, {});
            dizer("connection from " + s->peerAddress().toString());
            if (modo == "stall") {
                s->setReadBufferSize(1);
                continue;
            }
            QObject::connect(s, &QTcpSocket::readyRead, s, [&jobs, s, cortarEm, gravar] {
                if (cortarEm < 0) {
                    jobs[s] += s->readAll();
                    return;
                }
                QByteArray &j = jobs[s];
                j += s->read(cortarEm - j.size());
                if (j.size() >= cortarEm) {
                    // A reset, not an orderly close: the sender must see the job cut.
                    gravar(s, true);
                    const linger l{1, 0};
                    ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
                    s->abort();
                }
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, [gravar, s] { gravar(s, false); });
        }
    });

    dizer(QString("listening %1:%2").arg(servidor.serverAddress().toString()).arg(servidor.serverPort()));
    const int rc = app.exec();
    // Jobs still open at stop are written as far as they came.
    for (QTcpSocket *s : jobs.keys())
        gravar(s, false);
    return rc;
}
