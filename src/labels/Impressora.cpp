/*
 * Turns a printer name into a channel and delivers label bytes over it: a raw socket, a CUPS
 * queue, a device or file, or a painted page. resolverCanal does the naming step and reports an
 * unusable name inside the returned Canal, so the exception comes later, from verificarCanal or
 * from sending. enviarBytes then picks the sender by channel type, and the senders throw
 * EImpressao with the step that failed. The functions outside the namespace wrap this path and
 * turn the exception into a worded exception, a bool or a message window. The time limits and the
 * selected printer are shared by all callers behind one mutex, and a raw job that finds its queue
 * by pattern also changes that selection.
 */
#include "Impressora.h"

#include "EtiquetaSql.h"
#include "PreviewZPL.h"

#include "database/Query.h"
#include "database/U_ZELTA.h"

#include "devices/PortMap.h"
#include "devices/Rotinas.h"
#include "dialogs/U_MensagemPadrao.h"

#include <QCoreApplication>
#include <QDir>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextStream>

#include <cups/cups.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Guards the two variables below. QMutex is not recursive, so no function here calls another one
// that locks it while still holding it.
QMutex g_config;
Impressora::Tempos g_tempos;
// Empty means that no printer was chosen, and impressoraSelecionada then asks CUPS for its
// default.
QString g_selecionada;

QString erroSistema(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// A socket closed on every path.
struct Fd {
    // -1 means that no descriptor is held; a sender that closes the descriptor itself must set
    // this back to -1, or the destructor closes the same number again.
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Milliseconds left of a limit, for poll. With a limit of 5000, 1800 ms elapsed gives 3200 and
// 5200 ms gives 0; the clamp matters because poll takes a negative timeout as waiting without end.
int restante(const QElapsedTimer &t, int limite)
{
    return int(qMax<qint64>(0, limite - t.elapsed()));
}

} // namespace

namespace Impressora {

// Returns a copy made under the lock, so a job that has read its limits keeps them even if
// setTempos runs meanwhile.
Tempos tempos()
{
    QMutexLocker l(&g_config);
    return g_tempos;
}

void setTempos(const Tempos &t)
{
    QMutexLocker l(&g_config);
    g_tempos = t;
}

QString impressoraSelecionada()
{
    {
        // The lock ends with this block, so the CUPS query below, which may have to wait for the
        // scheduler, does not hold up other threads that need the settings.
        QMutexLocker l(&g_config);
        if (!g_selecionada.isEmpty())
            return g_selecionada;
    }
    // A null name asks CUPS for the default destination. The name is copied into a QString before
    // the destination is freed, and the count passed to cupsFreeDests is 0 when there was none.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    QString nome = dest ? QString::fromUtf8(dest->name) : QString();
    cupsFreeDests(dest ? 1 : 0, dest);
    return nome;
}

// An empty name clears the choice and brings back the CUPS default.
void setImpressoraSelecionada(const QString &fila)
{
    QMutexLocker l(&g_config);
    g_selecionada = fila;
}

namespace {

// Leaves dispositivo false and erro empty; resolverCanal and canalDoCaminho set those afterwards
// where they apply.
Canal novoCanal(Canal::Tipo tipo, const QString &destino, quint16 porta)
{
    Canal c;
    c.tipo = tipo;
    c.destino = destino;
    c.porta = porta;
    return c;
}

QString tr(const char *texto)
{
    return QCoreApplication::translate("Impressora", texto);
}

// A place the port map or the operator named: a socket, a queue or an absolute path.
Canal canalDoCaminho(const QString &nome, const QString &caminho)
{
    static const QRegularExpression tcp(QStringLiteral("^tcp://(\\[[^\\]]+\\]|[^:/]+):([0-9]{1,5})/?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = tcp.match(caminho);
    if (m.hasMatch()) {
        // The brackets only keep the colons of an IPv6 host apart from the port; getaddrinfo
        // expects the host without them.
        QString host = m.captured(1);
        if (host.startsWith(u'['))
            host = host.mid(1, host.size() - 2);
        return novoCanal(Canal::Tcp, host, quint16(m.captured(2).toUInt()));
    }
    if (caminho.startsWith(QStringLiteral("cups:"), Qt::CaseInsensitive)) {
        QString fila = caminho.mid(5);
        while (fila.startsWith(u'/'))
            fila.remove(0, 1);
        return novoCanal(Canal::Cups, fila, 0);
    }
    if (caminho.startsWith(u'/'))
        return novoCanal(Canal::Arquivo, caminho, 0);
    // Nothing is thrown here: the reason travels in erro, and verificarCanal raises it when the
    // channel is checked or used. The message shows the name that was asked for, while destino
    // keeps the path it was mapped to.
    Canal c = novoCanal(Canal::Nenhum, caminho, 0);
    c.erro = tr("%1: nenhuma impressora, dispositivo ou fila de impressão tem este nome").arg(nome);
    return c;
}

bool filaExiste(const QString &fila)
{
    // An empty name is answered without asking CUPS, so a blank port never counts as a queue.
    if (fila.isEmpty())
        return false;
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.toUtf8().constData(), nullptr);
    cupsFreeDests(dest ? 1 : 0, dest);
    return dest != nullptr;
}

} // namespace

Canal resolverCanal(const QString &porta)
{
    // The order of the tests decides the meaning of a name: the fixed names first, then the port
    // map, then an explicit "cups:" prefix, then an existing queue, and last a socket or absolute
    // path. "GENERIC" is matched in any case, while "TSPRN" and "PRN" must be in capitals.
    const QString nome = porta.trimmed();
    if (nome.toUpper() == u"GENERIC")
        return novoCanal(Canal::Spool, QStringLiteral("Generic"), 0);
    if (nome == u"TSPRN")
        return novoCanal(Canal::Pagina, {}, 0);
    const PortMap::Destino d = PortMap::localizar(nome);
    // Only a mapped "PRN" goes on to the switch below; with any other origin the CUPS default
    // queue is used, or a Nenhum channel when there is no default.
    if (nome == u"PRN" && d.origem != PortMap::Destino::Mapeado) {
        // No station printer and no mapping: the machine's default queue.
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        const QString fila = dest ? QString::fromUtf8(dest->name) : QString();
        cupsFreeDests(dest ? 1 : 0, dest);
        if (!fila.isEmpty())
            return novoCanal(Canal::Cups, fila, 0);
        Canal c = novoCanal(Canal::Nenhum, nome, 0);
        c.erro = tr("PRN: a estação não tem impressora de etiquetas e não há impressora padrão");
        return c;
    }
    switch (d.origem) {
    case PortMap::Destino::Direto:
    case PortMap::Destino::Mapeado:
        return canalDoCaminho(nome, d.caminho);
    case PortMap::Destino::Padrao: {
        Canal c = novoCanal(Canal::Arquivo, d.caminho, 0);
        // Marks a path that came from the map's defaults rather than from a person, so that
        // verificarCanal demands a real device there and enviarBytes repeats that check before
        // writing.
        c.dispositivo = true;
        return c;
    }
    case PortMap::Destino::Desconhecido:
        break;
    }
    if (nome.startsWith(QStringLiteral("cups:"), Qt::CaseInsensitive))
        return canalDoCaminho(nome, nome);
    // CUPS is asked only for names without a slash, which keeps paths and socket names from
    // costing a scheduler query.
    if (!nome.contains(u'/') && filaExiste(nome))
        return novoCanal(Canal::Cups, nome, 0);
    return canalDoCaminho(nome, nome);
}

void verificarCanal(const Canal &canal)
{
    switch (canal.tipo) {
    case Canal::Nenhum:
        throw EImpressao(canal.erro, EImpressao::Abrir);
    case Canal::Arquivo: {
        const QFileInfo info(canal.destino);
        // A regular file at a device's path counts as missing too, since writing there would
        // succeed without printing anything.
        if (canal.dispositivo && (!info.exists() || info.isFile()))
            throw EImpressao(tr("%1: o dispositivo não existe nesta máquina").arg(canal.destino), EImpressao::Abrir);
        // A file that does not exist yet is accepted as long as its folder does, because
        // enviarArquivo creates it.
        if (!info.exists() && !info.absoluteDir().exists())
            throw EImpressao(tr("%1: a pasta não existe").arg(canal.destino), EImpressao::Abrir);
        break;
    }
    case Canal::Cups:
        if (!filaExiste(canal.destino))
            throw EImpressao(tr("fila %1: não existe").arg(canal.destino), EImpressao::Abrir);
        break;
    // These three pass without a test; a missing selection or an unreachable host shows up only
    // when the job is sent.
    case Canal::Spool:
    case Canal::Pagina:
    case Canal::Tcp:
        break;
    }
}

QString portaDaEstacao(const QString &porta, const QString &impressoraEstacao)
{
    const QString estacao = impressoraEstacao.trimmed();
    // A station row that itself says "PRN" is ignored, as it would only lead back to the same
    // name. With porta "PRN" and a station printer "LPT1" the result is "LPT1"; with porta "COM2"
    // it stays "COM2".
    if (porta.trimmed() == u"PRN" && !estacao.isEmpty() && estacao != u"PRN")
        return estacao;
    return porta.trimmed();
}

QString portaDaEstacao(Database &db, const QString &porta)
{
    return porta.trimmed() == u"PRN" ? portaDaEstacao(porta, impressoraEstacao(db)) : porta.trimmed();
}

QString impressoraEstacao(Database &db)
{
    Query q(db);
    q.SQL << EtiquetaSql::impressoraEstacao();
    q.ParamByName(QStringLiteral("ESTACAO")).AsString(NomeEstacao());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("PORTA_IMPRESSORA_1")).AsString().trimmed();
}

void enviarTcp(const QString &host, quint16 porta, const QByteArray &dados)
{
    // The limits are read once, so a change made during the job does not affect it.
    const Tempos t = tempos();
    const QString alvo = QStringLiteral("tcp://%1:%2").arg(host).arg(porta);
    addrinfo dica{};
    // Either IP version is accepted, and the resulting addresses are tried in order until one
    // connects.
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (const int rc = ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(porta).constData(), &dica, &lista))
        throw EImpressao(QCoreApplication::translate("Impressora", "%1: endereço desconhecido (%2)").arg(alvo, QString::fromLocal8Bit(gai_strerror(rc))), EImpressao::Abrir);
    Fd s;
    QString falhaConexao;
    // One clock serves all addresses: if the first uses up 4000 of 5000 ms, the next has 1000
    // left.
    QElapsedTimer relogio;
    relogio.start();
    for (addrinfo *a = lista; a && s.fd < 0; a = a->ai_next) {
        // The socket is non-blocking so that connect and send return at once and poll can apply
        // the time limits.
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        int err = 0;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            err = errno;
            if (err == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                const int n = ::poll(&p, 1, restante(relogio, t.conectar));
                if (n == 0) {
                    err = ETIMEDOUT;
                } else {
                    // Once poll reports the socket, SO_ERROR holds the outcome of the connection:
                    // 0 for success, otherwise the error code. It replaces EINPROGRESS in err.
                    socklen_t len = sizeof err;
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                }
            }
        }
        if (err == 0) {
            s.fd = fd;
        } else {
            // Each failed address overwrites this text, so the final message gives the cause of
            // the last one that failed to connect.
            falhaConexao = err == ETIMEDOUT ? QCoreApplication::translate("Impressora", "tempo esgotado ao conectar") : erroSistema(err);
            ::close(fd);
        }
    }
    ::freeaddrinfo(lista);
    if (s.fd < 0)
        throw EImpressao(QCoreApplication::translate("Impressora", "%1: a impressora não aceitou a conexão (%2)").arg(alvo, falhaConexao), EImpressao::Abrir);

    // The whole job, with no pause longer than the write limit.
    qsizetype enviado = 0;
    while (enviado < dados.size()) {
        // send may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // starts at offset 4096 with 5904 left. MSG_NOSIGNAL makes a closed connection return an
        // error here instead of ending the process with SIGPIPE.
        const ssize_t n = ::send(s.fd, dados.constData() + enviado, size_t(dados.size() - enviado), MSG_NOSIGNAL);
        if (n > 0) {
            enviado += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            throw EImpressao(QCoreApplication::translate("Impressora", "%1: a impressora fechou a conexão no meio do trabalho (%2 de %3 bytes; %4)")
                                 .arg(alvo).arg(enviado).arg(dados.size()).arg(erroSistema(errno)),
                             EImpressao::Enviar);
        // Reached when the send buffer is full or the call was interrupted. The limit applies to
        // each wait, so a long job may take longer overall as long as the printer keeps taking
        // data.
        pollfd p{s.fd, POLLOUT, 0};
        if (::poll(&p, 1, t.escrever) == 0)
            throw EImpressao(QCoreApplication::translate("Impressora", "%1: a impressora parou de receber dados (%2 de %3 bytes em %4 ms)")
                                 .arg(alvo).arg(enviado).arg(dados.size()).arg(t.escrever),
                             EImpressao::Enviar);
    }

    // The end of the job: the printer must take every byte. It either closes
    // its side or keeps the connection open with nothing left unacknowledged.
    ::shutdown(s.fd, SHUT_WR);
    // Started once and not restarted when status bytes arrive. The sending side is already shut
    // down, so what remains is to learn whether the printer took the data.
    QElapsedTimer fim;
    fim.start();
    for (;;) {
        // Becomes readable both when the printer sends something and when it closes its side; recv
        // below tells them apart, returning 0 for a close.
        pollfd p{s.fd, POLLIN, 0};
        const int n = ::poll(&p, 1, restante(fim, t.fechar));
        int pendente = 0;
        if (n == 0) {
            ::ioctl(s.fd, SIOCOUTQ, &pendente);
            // Time is up and the printer has kept the connection open. SIOCOUTQ counts the bytes
            // it has not acknowledged: 0 means the whole job arrived, more than 0 fails the job.
            if (pendente > 0)
                throw EImpressao(QCoreApplication::translate("Impressora", "%1: a impressora não recebeu o fim do trabalho (%2 bytes pendentes)")
                                     .arg(alvo).arg(pendente),
                                 EImpressao::Fechar);
            return;
        }
        char lixo[512];
        const ssize_t r = ::recv(s.fd, lixo, sizeof lixo, 0);
        if (r > 0)
            continue; // status bytes some printers send back
        if (r < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (r < 0)
            throw EImpressao(QCoreApplication::translate("Impressora", "%1: a impressora fechou a conexão no meio do trabalho (%2)").arg(alvo, erroSistema(errno)),
                             EImpressao::Fechar);
        ::ioctl(s.fd, SIOCOUTQ, &pendente);
        // The printer closed its side. That counts as success only if no byte is left
        // unacknowledged and the socket holds no error.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (pendente > 0 || err != 0)
            throw EImpressao(QCoreApplication::translate("Impressora", "%1: a impressora fechou a conexão no meio do trabalho (%2 bytes não recebidos)")
                                 .arg(alvo).arg(pendente),
                             EImpressao::Fechar);
        return;
    }
}

void enviarCups(const QString &fila, const QByteArray &dados)
{
    const QByteArray nome = fila.toUtf8();
    const char *titulo = "Spooler Document Name";
    // The job is created, its document started, written and finished, in that order. Success means
    // that the scheduler accepted the data, not that a label was printed. Failures here carry no
    // step, so etapa() is Outra.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), titulo, 0, nullptr);
    if (job <= 0)
        throw EImpressao(QCoreApplication::translate("Impressora", "fila %1: %2").arg(fila, QString::fromUtf8(cupsLastErrorString())));
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, titulo, CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        // The error text is copied before the cancel request, which can replace the last CUPS
        // error. Cancelling keeps an empty or partial job from staying in the queue.
        const QString erro = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        throw EImpressao(QCoreApplication::translate("Impressora", "fila %1: %2").arg(fila, erro));
    }
    const bool escreveu = cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) == HTTP_STATUS_CONTINUE;
    const ipp_status_t fim = cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
    // The document is finished even after a failed write, to close the request. IPP status values
    // up to this constant are successes; higher ones are failures.
    if (!escreveu || fim > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString erro = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        throw EImpressao(QCoreApplication::translate("Impressora", "fila %1: %2").arg(fila, erro));
    }
}

void enviarArquivo(const QString &caminho, const QByteArray &dados)
{
    if (caminho.isEmpty())
        throw EImpressao(QCoreApplication::translate("Impressora", "nenhuma porta informada"), EImpressao::Abrir);
    const QFileInfo info(caminho);
    if (info.exists() && !info.isFile()) {
        // A device or pipe: a printer that stops taking data must not hang the job.
        Fd d;
        // With O_NONBLOCK, opening a pipe that nobody reads fails at once instead of waiting, and
        // O_NOCTTY keeps a serial port from becoming the controlling terminal of the process.
        d.fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (d.fd < 0)
            throw EImpressao(QCoreApplication::translate("Impressora", "%1: %2").arg(caminho, erroSistema(errno)), EImpressao::Abrir);
        const int limite = tempos().escrever;
        qsizetype enviado = 0;
        while (enviado < dados.size()) {
            const ssize_t n = ::write(d.fd, dados.constData() + enviado, size_t(dados.size() - enviado));
            if (n > 0) {
                enviado += n;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                throw EImpressao(QCoreApplication::translate("Impressora", "%1: %2").arg(caminho, erroSistema(errno)), EImpressao::Enviar);
            // Waits until the device can take more; as with the socket, the limit covers one stall
            // and not the whole job.
            pollfd p{d.fd, POLLOUT, 0};
            if (::poll(&p, 1, limite) == 0)
                throw EImpressao(QCoreApplication::translate("Impressora", "%1: a impressora parou de receber dados (%2 de %3 bytes em %4 ms)")
                                     .arg(caminho).arg(enviado).arg(dados.size()).arg(limite),
                                 EImpressao::Enviar);
        }
        if (::close(d.fd) != 0) {
            // Linux releases the descriptor even when close reports an error, so it must not be
            // closed again by Fd while the exception passes through.
            d.fd = -1;
            throw EImpressao(QCoreApplication::translate("Impressora", "%1: %2").arg(caminho, erroSistema(errno)), EImpressao::Fechar);
        }
        d.fd = -1;
        return;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EImpressao(QCoreApplication::translate("Impressora", "%1: %2").arg(caminho, f.errorString()), EImpressao::Abrir);
    // The flush brings a write error, such as a full disk, to light here, where it is still
    // reported as a sending failure.
    if (f.write(dados) != dados.size() || !f.flush())
        throw EImpressao(QCoreApplication::translate("Impressora", "%1: %2").arg(caminho, f.errorString()), EImpressao::Enviar);
    f.close();
    if (f.error() != QFileDevice::NoError)
        throw EImpressao(QCoreApplication::translate("Impressora", "%1: %2").arg(caminho, f.errorString()), EImpressao::Fechar);
}

void imprimirPagina(const QString &texto)
{
    const QString fila = impressoraSelecionada();
    if (fila.isEmpty())
        throw EImpressao(QCoreApplication::translate("Impressora", "nenhuma impressora selecionada"));
    QPrinter printer;
    printer.setPrinterName(fila);
    if (!printer.isValid())
        throw EImpressao(QCoreApplication::translate("Impressora", "impressora %1 não encontrada").arg(fila));
    QPainter p;
    if (!p.begin(&printer))
        throw EImpressao(QCoreApplication::translate("Impressora", "impressora %1 não iniciou o documento").arg(fila));
    // pageRect starts at the margin offset, while the painter's origin is already the corner of
    // the printable area. The shift moves the rectangle to 0,0 and keeps its size, so the margins
    // are not applied twice.
    p.drawText(printer.pageRect(QPrinter::DevicePixel).translated(-printer.pageRect(QPrinter::DevicePixel).topLeft()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
    // Ending the painter completes the document, so a failure at this point still has to reach the
    // caller.
    if (!p.end())
        throw EImpressao(QCoreApplication::translate("Impressora", "impressora %1 não concluiu o documento").arg(fila));
}

} // namespace Impressora

namespace {

// The queue a raw job goes to: the first whose name holds the pattern, else the selection.
QString filaRaw(const QString &padrao)
{
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QString escolhida;
    for (int i = 0; i < n && escolhida.isEmpty(); ++i) {
        const QString nome = QString::fromUtf8(dests[i].name);
        // Both sides are upper-cased, so the pattern "Generic" finds a queue named "lab_generic".
        // An empty pattern matches the first queue listed.
        if (nome.toUpper().contains(padrao.toUpper()))
            escolhida = nome;
    }
    cupsFreeDests(n, dests);
    if (escolhida.isEmpty())
        return Impressora::impressoraSelecionada();
    // The match becomes the selected printer, so later page jobs, and raw jobs whose pattern finds
    // nothing, go to it as well.
    Impressora::setImpressoraSelecionada(escolhida);
    return escolhida;
}

void enviarRawOuFalhar(const QString &padrao, const QByteArray &dados)
{
    const QString fila = filaRaw(padrao);
    if (fila.isEmpty())
        throw EImpressao(QCoreApplication::translate("Impressora", "nenhuma fila de impressão contém \"%1\" e nenhuma impressora está selecionada").arg(padrao));
    Impressora::enviarCups(fila, dados);
}

// The single place where a channel type is tied to its sender; the text, file and enviarCanal
// routes all pass through it. Line endings are the caller's business.
void enviarBytes(const Impressora::Canal &c, const QByteArray &dados)
{
    switch (c.tipo) {
    case Impressora::Canal::Tcp:
        Impressora::enviarTcp(c.destino, c.porta, dados);
        break;
    case Impressora::Canal::Cups:
        Impressora::enviarCups(c.destino, dados);
        break;
    case Impressora::Canal::Arquivo:
        if (c.dispositivo)
            Impressora::verificarCanal(c); // a missing device is never created as a file
        Impressora::enviarArquivo(c.destino, dados);
        break;
    case Impressora::Canal::Nenhum:
        // verificarCanal throws for this type with the stored reason, so sending to an unknown
        // name cannot end quietly.
        Impressora::verificarCanal(c);
        break;
    case Impressora::Canal::Pagina:
        // A page needs text rather than bytes, so the data is read back as UTF-8.
        Impressora::imprimirPagina(QString::fromUtf8(dados));
        break;
    case Impressora::Canal::Spool:
        enviarRawOuFalhar(c.destino, dados);
        break;
    }
}

} // namespace

namespace Impressora {

void enviarCanal(const Canal &canal, const QByteArray &dados)
{
    enviarBytes(canal, dados);
}

QString arquivoPortaImpressao()
{
    // The name is appended directly, which relies on the folder text ending in a separator.
    return pastaTemporaria() + QStringLiteral("PORTA_IMPRESSAO.INI");
}

QString lerPortaImpressao()
{
    QFile f(arquivoPortaImpressao());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Skips the seven characters of "[PORTA]" without checking them, so "[PORTA] LPT1" gives
    // "LPT1". A line of seven characters or fewer gives an empty text.
    return QString::fromUtf8(f.readLine()).mid(7).trimmed();
}

} // namespace Impressora

namespace {

// Puts the port and the general message on the first line and the cause on the second, and keeps
// the original step so that callers can still tell where the job failed.
EImpressao erroPorta(const QString &porta, const EImpressao &e)
{
    return EImpressao(QCoreApplication::translate("Impressora", "Problemas ao abrir conexão com a porta ") + porta +
                          QCoreApplication::translate("Impressora", " da impressora !") + u'\n' + e.mensagem(),
                      e.etapa());
}

} // namespace

void verificarImpressora(const QString &porta)
{
    try {
        Impressora::verificarCanal(Impressora::resolverCanal(porta));
    } catch (const EImpressao &e) {
        throw erroPorta(porta, e);
    }
}

void enviarTextoImpressora(const QString &textoEtiqueta, const QString &porta)
{
    if (textoEtiqueta.trimmed().isEmpty())
        return;
    const Impressora::Canal canal = Impressora::resolverCanal(porta);
    try {
        if (canal.tipo == Impressora::Canal::Spool)
            enviarRawOuFalhar(canal.destino, textoEtiqueta.toUtf8());
        else
            enviarBytes(canal, textoEtiqueta.toUtf8() + "\r\n");
        // Reached only when the sender returned without an exception, so a failed label is not
        // registered. The registered text lacks the CR LF added for sending.
        PreviewZPL::registrarUltimaEtiqueta(textoEtiqueta.toUtf8());
    } catch (const EImpressao &e) {
        throw erroPorta(porta, e);
    }
}

bool imprimirRaw(const QString &nomeImpressora, const QString &textoEtiqueta)
{
    // Turns the exception into false and logs the cause, so callers of this function get no
    // message to show.
    try {
        enviarRawOuFalhar(nomeImpressora, textoEtiqueta.toUtf8());
        return true;
    } catch (const EImpressao &e) {
        qWarning().noquote() << "imprimirRaw:" << e.mensagem();
        return false;
    }
}

bool imprimirArquivoPorta(const QString &arquivo, const QString &porta)
{
    // Unlike the open and read failures below, a missing file returns true without showing a
    // message.
    if (!QFileInfo::exists(arquivo))
        return true;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MostraMensagemPadrao(QCoreApplication::translate("Impressora", "Problemas ao acessar o arquivo de impressão ") + u'"' + arquivo + u'"' + u'!', 20, true);
        return true;
    }
    QString texto;
    {
        QTextStream in(&f);
        QString linha;
        // readLineInto removes the line ends, so lines "A" and "B" become "AB"; the only line
        // break sent is the CR LF added at the end for channels other than Spool.
        while (in.readLineInto(&linha))
            texto += linha;
        if (in.status() != QTextStream::Ok || f.error() != QFileDevice::NoError) {
            MostraMensagemPadrao(QCoreApplication::translate("Impressora", "Problemas ao ler o arquivo de impressão ") + u'"' + arquivo + u'"' + u'!', 20, true);
            return true;
        }
    }
    // A file with no text, or with nothing but line breaks, sends nothing and does not count as a
    // failure.
    if (texto.isEmpty())
        return false;
    const Impressora::Canal canal = Impressora::resolverCanal(porta);
    try {
        if (canal.tipo == Impressora::Canal::Spool)
            enviarRawOuFalhar(porta, texto.toUtf8());
        else
            enviarBytes(canal, texto.toLocal8Bit() + "\r\n");
        return false;
    } catch (const EImpressao &e) {
        QString texto;
        // The step chooses the headline and the cause follows on the next line. CUPS and page
        // failures carry Outra, so they get the general connection message.
        switch (e.etapa()) {
        case EImpressao::Enviar:
            texto = QCoreApplication::translate("Impressora", "Problemas ao enviar dados para a impressora !");
            break;
        case EImpressao::Fechar:
            texto = QCoreApplication::translate("Impressora", "Problemas ao fechar a conexão com a impressora !");
            break;
        case EImpressao::Abrir:
            texto = QCoreApplication::translate("Impressora", "Problemas ao abrir a porta ") + porta + QCoreApplication::translate("Impressora", " da impressora !");
            break;
        case EImpressao::Outra:
            texto = QCoreApplication::translate("Impressora", "Problemas ao abrir conexão com a porta ") + porta + QCoreApplication::translate("Impressora", " da impressora !");
            break;
        }
        MostraMensagemPadrao(texto + u'\n' + e.mensagem(), 20, true);
        return true;
    }
}
