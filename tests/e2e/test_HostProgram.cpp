// entrada-host run as a process against the real server: the ways it must end
// with one clear message, and a whole run through the module.

#include "PgTestFixture.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace {

// The defaults describe a run without a result: when the process has to be killed, exitCode stays
// -1 and crashed stays false, so it is the exit code check that fails, with err giving the reason.
struct HostRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

HostRun runHost(const QStringList &args, bool withScreen = true, const QStringList &extraEnv = {},
               int timeoutMs = 60000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // All three variables have to go: a DISPLAY or WAYLAND_DISPLAY inherited from a desktop
    // session would still give Qt a screen.
    if (!withScreen) {
        for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(v);
    }
    // Entries have the form NAME=value, split at the first '=' only, so "A=b=c" sets A to "b=c".
    // They come last and therefore win over the settings above.
    for (const QString &kv : extraEnv)
        env.insert(kv.section('=', 0, 0), kv.section('=', 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ENTRADA_HOST_PATH), args);
    HostRun r;
    // A program that cannot be started also ends up here, since waitForFinished returns false for
    // it too.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // The second wait collects the killed child before the QProcess is destroyed.
        p.waitForFinished();
        r.err = "timed out";
        return r;
    }
    r.exitCode = p.exitCode();
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

class HostProgram : public PgTestFixture {
protected:
    // Hides the fixture's own conninfo, so a test that needs another login has to name
    // PgTestFixture::conninfo. The extra text is added as one more keyword=value pair of the
    // connection string.
    QString conninfo(const std::string &extra = {})
    {
        return QString::fromStdString(PgTestFixture::conninfo() + (extra.empty() ? "" : " " + extra));
    }
};

TEST_F(HostProgram, EndsWithOneClearMessageWhenItCannotStart)
{
    struct Case {
        const char *name;
        QStringList args;
        int exitCode;
        const char *message;
        // Last in the struct with a default, so that only the case without a screen has to write
        // it.
        bool withScreen = true;
    };
    const Case cases[] = {
        {"missing library", {"--library", "/nonexistent/libentrada_producao.so", conninfo()}, 3,
         "não foi possível carregar o módulo /nonexistent/libentrada_producao.so"},
        {"unreachable server", {"host=/nonexistent-socket-dir port=1 dbname=entrada connect_timeout=5"}, 4,
         "servidor de banco inacessível"},
        {"refused login",
         {QString::fromStdString(PgTestFixture::conninfo("entrada_e2e_ninguem", "senha errada"))}, 5,
         "o servidor recusou a conexão"},
        // Qt would abort the whole process without a screen; the module refuses instead.
        {"no screen", {conninfo()}, 1, "o módulo falhou: Nenhuma tela disponível", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = runHost(c.args, c.withScreen);
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        // Counting the program's prefix proves that one message was written, not the same failure
        // reported again at an outer level; standard output has to stay empty as well.
        EXPECT_EQ(r.err.count("entrada-host:"), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST_F(HostProgram, RunsTheModuleInTheChosenLanguageAndRefusesAFarServerClock)
{
    // The server clock of the host's own session, a day behind.
    const QString dia = QDateTime::currentDateTime().addDays(-1).toString("yyyy-MM-ddTHH:mm:ss");
    // The setting travels as a startup option, so it holds from the first statement of the session
    // the host opens itself. The single quotes keep "-c name=value" together as one value, and the
    // 'T' in the date avoids a space, at which the server would split the options.
    const HostRun r = runHost({"--language", "3", "--close-after", "200",
                           conninfo("options='-c zelta.sysdate_fixa=" + dia.toStdString() + "'")});

    EXPECT_FALSE(r.crashed) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "closed: AvisoRelogio: Server date/time is too different from the local computer.")
        << r.err.toStdString();
}

TEST_F(HostProgram, OpensTheOrderListModalOrNotAndPicturesIt)
{
    for (const char *mode : {"--modal", "--non-modal"}) {
        SCOPED_TRACE(mode);
        const QString picture = QString::fromStdString(::testing::TempDir()) + "/entrada-e2e-orderlist.png";
        // Both rounds use the same path, so a picture left by the first would let the second pass
        // without writing one.
        QFile::remove(picture);
        QStringList args{"--close-after", "500", "--screenshot", picture, conninfo()};
        // The "--modal" round passes no mode at all and so covers the default.
        if (QString(mode) == "--non-modal")
            args.prepend(mode);

        const HostRun r = runHost(args);

        EXPECT_FALSE(r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("closed: F_PesagemDesossa")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("screenshot: " + picture)) << r.out.toStdString();
        // A missing or unreadable file gives a null image, and the width rules out an empty or
        // tiny window.
        QImage image(picture);
        EXPECT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 200);
    }
}

// Logoff from a stoppage shown when the list opens: the real path, with no
// test seam, must end every window and the host program, modal or not, and
// leave the stoppage open for the next start.
TEST_F(HostProgram, LogoffFromTheStoppageScreenEndsTheHostProgram)
{
    exec("UPDATE zelta_pcp.parametros SET utiliza_controle_paradas = 1");
    // No data_hora_final is given, which is what keeps the stoppage open, and the station is the
    // one handed to the host as ClientName below.
    exec("INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao,"
         " estacao_trabalho, data_hora_inicio, operador, origem_parada)"
         " VALUES (7, 1, 'ESTACAO01', now() - interval '1 hour', 'outro', 0)");
    for (const char *mode : {"--modal", "--non-modal"}) {
        SCOPED_TRACE(mode);
        // A plant user: the list offers "&Parar" only on a line of the login.
        QStringList args{"--logoff-after", "300",
                         QString::fromStdString(PgTestFixture::conninfo("operador_teste", "operador_teste"))};
        if (QString(mode) == "--non-modal")
            args.prepend(mode);

        // If the logoff leaves a window or the event loop alive, the process is killed after 20
        // seconds and the exit code check sees -1.
        const HostRun r = runHost(args, true, {"ClientName=ESTACAO01"}, 20000);

        EXPECT_FALSE(r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8("logoff: Confirma o Logoff da Aplicação?"))) << r.out.toStdString();
        // Checked in each round: the second one also needs the stoppage still open to meet its
        // screen again.
        EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.controle_parada_producao WHERE data_hora_final IS NULL"), "1");
    }
}

} // namespace
