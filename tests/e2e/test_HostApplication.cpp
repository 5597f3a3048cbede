// The module under a host that runs its own QApplication: a server error under
// a button of the order list shows the error dialog and the list stays open
// and usable, modal or not.

#include "PgTestFixture.h"
#include "PlantBuilder.h"

#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

class HostApplication : public PgTestFixture {};

TEST_F(HostApplication, ServerErrorUnderAButton_ShowsTheErrorDialogAndTheListStaysUsable)
{
    PlantBuilder planta(conn());
    // For "I&niciar" the plan is stopped: the list warns, then searches again.
    planta.plano({.id = 1, .linha = 1, .historico = "A"});
    planta.ordem({.id = 11, .plano = 1});

    struct Caso {
        const char *acao;
        const char *modo;
        const char *antes;
    };
    const Caso casos[] = {
        {"localizar", "non-modal", ""},
        {"localizar", "modal", ""},
        {"iniciar", "non-modal", "shown: MsgAviso"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.acao) + " " + c.modo);
        if (std::string(c.acao) == "iniciar")
            exec("UPDATE zelta_pcp.historico_horas_tabela_pcp SET situacao = 'P'");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ENTRADA_QT_HOST_PATH), {QString::fromStdString(conninfo("operador_teste", "operador_teste")),
                                                     QString::fromStdString(conninfo()), c.acao, c.modo});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const std::string diag = out.toStdString() + QString::fromUtf8(p.readAllStandardError()).toStdString();

        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << diag;
        EXPECT_EQ(p.exitCode(), 0) << diag;
        EXPECT_TRUE(out.contains("rows before: 1\n")) << diag;
        // The error dialog, with the server's complaint, and nothing else.
        EXPECT_EQ(out.count("shown: F_Erro: "), 1) << diag;
        EXPECT_TRUE(out.contains("pesagem_desossa", Qt::CaseInsensitive)) << diag;
        EXPECT_TRUE(out.contains(c.antes)) << diag;
        EXPECT_TRUE(out.contains("open after error: yes\n")) << diag;
        EXPECT_TRUE(out.contains("rows after repair: 1\n")) << diag;
        EXPECT_TRUE(out.contains("host ended\n")) << diag;
    }
}

} // namespace
