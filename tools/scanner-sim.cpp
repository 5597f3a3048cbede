// scanner-sim: plays a serial barcode scanner on a pseudo-terminal.
//
//   scanner-sim [--link PATH] [--prefix TEXT] [--suffix TEXT] [--script FILE]
//
// Prints "pty /dev/pts/N" once the line is open. Each code is sent as
// prefix + code + suffix (defaults: no prefix, CR suffix; \r, \n, \t and \xHH
// escapes are understood). Commands (script file, then standard input), one
// per line; each is acknowledged with "ack WORD" or refused with "error: ...":
//   scan CODE            one code, in one write
//   split CODE N MS      the same code cut into N pieces, MS apart (a scanner
//                        whose packets arrive in several reads)
//   burst CODE1 CODE2..  several codes run together in one write
//   raw TEXT             bytes as given (escapes allowed), no prefix or suffix
//   wait MS              quit

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

void dizer(const QString &linha)
{
    std::fprintf(stdout, "%s\n", linha.toLocal8Bit().constData());
    std::fflush(stdout);
}

QByteArray escapes(const QString &texto)
{
    const QByteArray in = texto.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char c = in[++i];
        if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == 'x' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
            } else {
                out += "\\x";
            }
        } else {
            out += '\\';
            out += c;
        }
    }
    return out;
}

class Scanner {
public:
    int mestre = -1;
    QByteArray prefixo, sufixo = "\r";

    void escrever(const QByteArray &d) const
    {
        qsizetype feito = 0;
        while (feito < d.size()) {
            const ssize_t n = ::write(mestre, d.constData() + feito, size_t(d.size() - feito));
            if (n <= 0)
                break;
            feito += n;
        }
    }

    QByteArray quadro(const QString &codigo) const { return prefixo + escapes(codigo) + sufixo; }

    /// Runs one command; false on quit.
    bool comando(const QString &linha)
    {
        const QStringList p = linha.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith(QLatin1Char('#')))
            return true;
        const QString c = p[0].toLower();
        if (c == QLatin1String("quit")) {
            dizer("ack quit");
            return false;
        }
        if (c == QLatin1String("scan") && p.size() == 2) {
            escrever(quadro(p[1]));
        } else if (c == QLatin1String("split") && p.size() == 4 && p[2].toInt() > 0) {
            const QByteArray q = quadro(p[1]);
            const int partes = p[2].toInt();
            const qsizetype tam = (q.size() + partes - 1) / partes;
            for (qsizetype i = 0; i < q.size(); i += tam) {
                escrever(q.mid(i, tam));
                QThread::msleep(p[3].toULong());
            }
        } else if (c == QLatin1String("burst") && p.size() >= 2) {
            QByteArray q;
            for (int i = 1; i < p.size(); ++i)
                q += quadro(p[i]);
            escrever(q);
        } else if (c == QLatin1String("raw") && p.size() >= 2) {
            escrever(escapes(linha.trimmed().mid(4)));
        } else if (c == QLatin1String("wait") && p.size() == 2) {
            QThread::msleep(p[1].toULong());
        } else {
            dizer("error: unknown command: " + linha.trimmed());
            return true;
        }
        dizer("ack " + c);
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Plays a serial barcode scanner on a pseudo-terminal."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("link"), QStringLiteral("Symbolic link to the scanner's line."), QStringLiteral("path")});
    cli.addOption({QStringLiteral("prefix"), QStringLiteral("Sent before each code."), QStringLiteral("text")});
    cli.addOption({QStringLiteral("suffix"), QStringLiteral("Sent after each code (default \\r)."), QStringLiteral("text")});
    cli.addOption({QStringLiteral("script"), QStringLiteral("Commands to run before standard input."), QStringLiteral("file")});
    cli.process(app);

    Scanner s;
    if (cli.isSet("prefix"))
        s.prefixo = escapes(cli.value("prefix"));
    if (cli.isSet("suffix"))
        s.sufixo = escapes(cli.value("suffix"));

    int escravo = -1;
    char nome[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&s.mestre, &escravo, nome, &raw, nullptr) != 0) {
        dizer("error: openpty failed");
        return 1;
    }
    // Our own slave handle keeps the line up while no station has it open.
    QString link;
    if (cli.isSet("link")) {
        link = cli.value("link");
        ::unlink(link.toLocal8Bit().constData());
        if (::symlink(nome, link.toLocal8Bit().constData()) != 0) {
            dizer("error: cannot create link " + link);
            return 1;
        }
    }
    dizer(QStringLiteral("pty ") + QString::fromLocal8Bit(nome));

    bool segue = true;
    if (cli.isSet("script")) {
        QFile f(cli.value("script"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            dizer("error: cannot read " + f.fileName());
            segue = false;
        }
        while (segue && !f.atEnd())
            segue = s.comando(QString::fromUtf8(f.readLine()));
    }
    QTextStream entrada(stdin);
    QString linha;
    while (segue && entrada.readLineInto(&linha))
        segue = s.comando(linha);

    if (!link.isEmpty())
        ::unlink(link.toLocal8Bit().constData());
    ::close(s.mestre);
    ::close(escravo);
    return 0;
}
