/*
 * Backs the device tests with pseudo-terminals and a temporary station environment. A test drives
 * the master side of a terminal, either directly or from a writer thread that shares the
 * descriptor, while the device code opens the slave by name. The environment object swaps two
 * variables, the pause scale and the dialog responder on construction and puts them back on
 * destruction.
 */
#include "DeviceTestSupport.h"

#include "devices/Rotinas.h"
#include "dialogs/ModalHost.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

Pty::Pty()
{
    int s = -1;
    char nome[256] = {};
    termios raw{};
    // Raw mode keeps the line from echoing or translating bytes, so control characters such as 2,
    // 3 and 5 pass unchanged.
    cfmakeraw(&raw);
    if (openpty(&master_, &s, nome, &raw, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed";
        return;
    }
    slave_ = QString::fromLocal8Bit(nome);
    ::close(s);
}

Pty::~Pty()
{
    parar();
    fecharMestre();
}

void Pty::escrever(const QByteArray &dados)
{
    qsizetype feito = 0;
    while (master_ >= 0 && feito < dados.size()) {
        const ssize_t n = ::write(master_, dados.constData() + feito, size_t(dados.size() - feito));
        if (n <= 0)
            break;
        feito += n;
    }
}

QByteArray Pty::ler(int ms)
{
    QByteArray out;
    pollfd p{master_, POLLIN, 0};
    if (master_ < 0 || ::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN))
        return out;
    char buf[1024];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, n);
        // Once data has started, a gap of 20 ms ends the read, so a burst arriving in pieces is
        // returned whole.
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            break;
    }
    return out;
}

void Pty::fecharMestre()
{
    // The writer thread uses master_, so it must be joined before the descriptor is closed.
    parar();
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

void Pty::repetir(const QByteArray &frame, int periodoMs)
{
    // Assigning to a std::thread that is still joinable would terminate the program.
    parar();
    rodando_ = true;
    escritor_ = std::thread([this, frame, periodoMs] {
        while (rodando_) {
            if (::write(master_, frame.constData(), size_t(frame.size())) < 0)
                break;
            ::usleep(useconds_t(periodoMs) * 1000);
        }
    });
}

void Pty::parar()
{
    rodando_ = false;
    if (escritor_.joinable())
        escritor_.join();
}

AmbienteDispositivos::AmbienteDispositivos()
{
    EXPECT_TRUE(dir_.isValid());
    // The old values must be taken before the qputenv calls below overwrite them.
    tmpAnterior_ = qgetenv("TMPDIR");
    estacaoAnterior_ = qgetenv("ENTRADA_STATION_DIR");
    QDir().mkpath(dir_.path() + "/tmp");
    qputenv("TMPDIR", (dir_.path() + "/tmp").toLocal8Bit());
    qputenv("ENTRADA_STATION_DIR", (dir_.path() + "/estacao").toLocal8Bit());
    setPauseScale(0.1);
    setModalResponder([this](QDialog *d) {
        Mensagem m;
        m.titulo = d->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(d))
            m.texto = box->text();
        mensagens.append(m);
        return int(QMessageBox::Ok);
    });
}

AmbienteDispositivos::~AmbienteDispositivos()
{
    // The responder captures this, so it is removed before the members go away.
    setModalResponder({});
    setPauseScale(1.0);
    for (auto [nome, valor] : {std::pair{"TMPDIR", tmpAnterior_}, std::pair{"ENTRADA_STATION_DIR", estacaoAnterior_}}) {
        // A null value means the variable was not set, so it is removed rather than set to empty.
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
}

QString DeviceTest::pasta() const
{
    return pastaEstacao();
}
