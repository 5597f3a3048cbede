// printer-sink: a raw network printer. Every connection is one job, written
// to its own file when the sender closes.
//
//   printer-sink [--host 127.0.0.1] [--port 9100] [--dir jobs]
//
// Port 0 picks a free port. Prints "listening HOST:PORT", then one line per
// job. SIGINT/SIGTERM stop it after writing the jobs that have ended.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <cstdio>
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
    cli.process(app);

    const QString pasta = cli.value("dir");
    if (!QDir().mkpath(pasta)) {
        dizer("error: cannot create " + pasta);
        return 1;
    }
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress(cli.value("host")), quint16(cli.value("port").toUInt()))) {
        dizer("error: " + servidor.errorString());
        return 1;
    }

    if (::pipe(g_sinal) != 0)
        return 1;
    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    QSocketNotifier sinal(g_sinal[0], QSocketNotifier::Read);
    QObject::connect(&sinal, &QSocketNotifier::activated, &app, [&] {
        dizer("stopping");
        servidor.close();
        app.quit();
    });

    int numero = 0;
    QHash<QTcpSocket *, QByteArray> jobs;
    auto gravar = [&](QTcpSocket *s) {
        if (!jobs.contains(s))
            return;
        const QByteArray dados = jobs.take(s) + s->readAll();
        const QString nome = QDir(pasta).filePath(QString("job-%1.prn").arg(++numero, 4, 10, QChar('0')));
        // Written aside and renamed, so a reader never sees half a job.
        QFile f(nome + ".part");
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.flush()) {
            dizer("error: cannot write " + nome);
        } else {
            f.close();
            QFile::remove(nome);
            QFile::rename(nome + ".part", nome);
            dizer(QString("job %1: %2 bytes -> %3").arg(numero).arg(dados.size()).arg(nome));
        }
        s->deleteLater();
    };
    QObject::connect(&servidor, &QTcpServer::newConnection, &app, [&] {
        while (QTcpSocket *s = servidor.nextPendingConnection()) {
            jobs.insert(s, {});
            dizer("connection from " + s->peerAddress().toString());
            QObject::connect(s, &QTcpSocket::readyRead, s, [&jobs, s] { jobs[s] += s->readAll(); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [gravar, s] { gravar(s); });
        }
    });

    dizer(QString("listening %1:%2").arg(servidor.serverAddress().toString()).arg(servidor.serverPort()));
    const int rc = app.exec();
    // Jobs still open at stop are written as far as they came.
    for (QTcpSocket *s : jobs.keys())
        gravar(s);
    return rc;
}
