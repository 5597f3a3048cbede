// Closing an order by hand behind the release login, ending a plan's
// production entry, and the user check.

#include "PlantFixture.h"
#include "orders/OrderActions.h"
#include "orders/U_LoginLiberacaoPesagemDesossa.h"
#include "orders/U_MensagensPesagemDesossa.h"
#include "orders/U_VerificaSenha.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Runs the order actions against a database holding plan 100 and its order 1000. Each test hands
// the action an OrdemAtual built in memory, as the list would, while the rows are prepared
// separately, so the two can be made to disagree. Windows are answered through outraJanela and
// respostaSim, which must be set before the action is called, and the windows shown are recorded
// in order in vistas. A test then checks the returned result, those windows and the rows left
// behind.
class OrderActionsTest : public PlantFixture {
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the inserts below would run on a plant that was never set up.
        if (HasFatalFailure())
            return;
        planta->plano({.id = 100, .linha = 3, .descricao = "Linguica"});
        planta->ordem({.id = 1000, .plano = 100});
    }

    /// Answers the release login with this password (the user stays pre-filled).
    void loginCom(const QString &senha)
    {
        // The password is captured by value because the lambda runs later, when the action opens
        // the login and this helper has already returned.
        outraJanela = [senha](QDialog *d) {
            auto *login = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(d);
            if (!login)
                return int(QDialog::Rejected);
            EXPECT_EQ(login->Edit1->text(), QStringLiteral("operador_teste"));
            login->Edit2->setText(senha);
            login->B_Ok->click();
            return login->result();
        };
    }

    // Gives plan 100 a period that began an hour ago and has no end date. Its id is fixed at 1,
    // which lets a test read this same period back after the action.
    void historicoAtivo(const char *situacao)
    {
        exec(std::string("INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp,"
                         " id_tabela_pcp, situacao, data_inicio) VALUES (1, 100, '") + situacao + "', now() - interval '1 hour')");
    }

    // Stands for what the list shows, not for what the server holds: passing other situations here
    // leaves the tables as they are.
    OrdemAtual ordem(const char *situacao = "P", const char *situacaoPlano = "Iniciada")
    {
        OrdemAtual o;
        o.idOrdemProducao = 1000;
        o.idTabelaPcp = 100;
        o.situacao = QString::fromLatin1(situacao);
        o.situacaoTabelaPcp = QString::fromLatin1(situacaoPlano);
        return o;
    }
};

TEST_F(OrderActionsTest, ManualClose_RightPassword_WritesOneLogRowAndClosesTheOrder)
{
    loginCom(QStringLiteral("operador_teste"));
    EXPECT_EQ(EncerrarOrdemManual(nullptr, db(), ordem()), ResultadoEncerramento::Encerrada);

    EXPECT_EQ(scalar("SELECT situacao FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1000"), "A");
    ASSERT_EQ(rowCount("SELECT 1 FROM zelta_pec.pesagem_desossa_log"), 1);
    // The description carries the situation of the order passed in, P here, and the space after it
    // belongs to the expected text.
    EXPECT_EQ(scalar("SELECT descricao || '|' || liberacao || '|' || id_pesagem_desossa || '|' || username"
                     " || '|' || id_ordem_producao FROM zelta_pec.pesagem_desossa_log"),
              "ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P |0|0|operador_teste|1000");
    EXPECT_EQ(janelas(), std::vector<QString>{QStringLiteral("F_LoginLiberacaoPesagemDesossa")});
}

TEST_F(OrderActionsTest, ManualClose_RefusedLogins_CloseNothingAndSayNothing)
{
    const struct {
        const char *caso;
        QString senha;
    } casos[] = {
        {"wrong password", QStringLiteral("errada")},
        {"empty password", QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Windows add up over the cases, so the record is emptied to let each case expect exactly
        // one login.
        vistas.clear();
        loginCom(c.senha);
        EXPECT_EQ(EncerrarOrdemManual(nullptr, db(), ordem()), ResultadoEncerramento::LoginRecusado);
        EXPECT_EQ(janelas(), std::vector<QString>{QStringLiteral("F_LoginLiberacaoPesagemDesossa")});
    }
    // Cancelling the login is a refusal too.
    outraJanela = [](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("B_Cancel"))->click();
        return d->result();
    };
    EXPECT_EQ(EncerrarOrdemManual(nullptr, db(), ordem()), ResultadoEncerramento::LoginRecusado);

    // Checked once after the three refusals: a closing or a log row left by any of them would
    // still be there.
    EXPECT_EQ(scalar("SELECT situacao FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1000"), "P");
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pec.pesagem_desossa_log"), 0);
}

TEST_F(OrderActionsTest, ManualClose_OrderAlreadyClosed_OnlyShowsItsMessage)
{
    exec("UPDATE zelta_pcp.ordem_producao SET situacao = 'A'");
    loginCom(QStringLiteral("operador_teste"));
    EXPECT_EQ(EncerrarOrdemManual(nullptr, db(), ordem("A")), ResultadoEncerramento::JaEncerrada);
    // The login still comes first for a closed order, so the message is the second window, at
    // index 1.
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[1].texto, QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!"));
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pec.pesagem_desossa_log"), 0);
}

TEST_F(OrderActionsTest, Finalizar_AnsweredNo_CallsNothing)
{
    historicoAtivo("A");
    respostaSim = false;
    int refreshes = 0;
    EXPECT_EQ(FinalizarOrdem(nullptr, db(), ordem(), [&] { ++refreshes; }), ResultadoFinalizacao::NaoConfirmado);
    ASSERT_EQ(vistas.size(), 1u);
    // The question names the plan, 100, and not the order, 1000.
    EXPECT_EQ(vistas[0].texto, QStringLiteral("Deseja desativar a Entrada da Produção da O.P. 100 ? "));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.historico_horas_tabela_pcp"), 1);
    EXPECT_EQ(scalar("SELECT data_fim IS NULL FROM zelta_pcp.historico_horas_tabela_pcp"), "t");
}

TEST_F(OrderActionsTest, Finalizar_StartedPlan_EndsItsEntryAndRefreshesTheList)
{
    historicoAtivo("A");
    int refreshes = 0;
    EXPECT_EQ(FinalizarOrdem(nullptr, db(), ordem(), [&] { ++refreshes; }), ResultadoFinalizacao::Finalizada);
    EXPECT_EQ(refreshes, 1);
    // An action that returned with its transaction open would leave the connection unusable for
    // the list's own work, so the end of the transaction is checked apart from the result.
    EXPECT_FALSE(db().InTransaction());
    // Entry switched off, output stays on; the closed period keeps the reason.
    EXPECT_EQ(scalar("SELECT pkg_historico_horas_tabela_pcp.situacao_historico(100)"), "S");
    EXPECT_EQ(scalar("SELECT motivo_parada FROM zelta_pcp.historico_horas_tabela_pcp WHERE id_historico_horas_tabela_pcp = 1"),
              "Produção Finalizada");
}

// The order in memory still says "Iniciada", so the mismatch shows up only when the action asks
// the server. The refresh must run although nothing was ended, because the list is what is out of
// date.
TEST_F(OrderActionsTest, Finalizar_PlanChangedOnTheServer_WarnsAndRefreshesWithoutCalling)
{
    historicoAtivo("S"); // the server now derives "Programada"; the list still shows "Iniciada"
    int refreshes = 0;
    EXPECT_EQ(FinalizarOrdem(nullptr, db(), ordem(), [&] { ++refreshes; }), ResultadoFinalizacao::SituacaoAlterada);
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[1].texto,
              QStringLiteral("Atenção!A OP 100 pode ter sido alterada por outro programa e não está com a situação "
                             "correta! Para prosseguir é necessário atualizar a tela."));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.historico_horas_tabela_pcp"), 1);
}

// Here the list itself already says "Programada". The question is still asked first, the error is
// the second window, and the list is not refreshed.
TEST_F(OrderActionsTest, Finalizar_PlanNotStarted_IsRefused)
{
    int refreshes = 0;
    EXPECT_EQ(FinalizarOrdem(nullptr, db(), ordem("P", "Programada"), [&] { ++refreshes; }),
              ResultadoFinalizacao::NaoIniciada);
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[1].janela, QStringLiteral("MsgErro"));
    EXPECT_EQ(vistas[1].texto, QStringLiteral("Atenção! A O. P. 100 não esta iniciada. Por favor, verifique!"));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.historico_horas_tabela_pcp"), 0);
}

// Both attempts run inside one modal call, so the state after the wrong password is copied to
// locals before the second attempt overwrites it. The password field ends in lower case while the
// user field keeps its upper case.
TEST_F(OrderActionsTest, UserCheck_WrongPasswordStaysOpen_RightOneTypedInUpperCaseIsSentLower)
{
    TF_VerificaSenha dlg(db());
    outraJanela = {};
    bool conectouNaPrimeira = true;
    bool abertaAposErro = false;
    outraJanela = [&](QDialog *) {
        // Escape in the password field runs the check like OK.
        dlg.Senha->setFocus();
        dlg.Senha->setText(QStringLiteral("errada"));
        QTest::keyClick(dlg.Senha, Qt::Key_Escape);
        conectouNaPrimeira = dlg.Conectou;
        abertaAposErro = dlg.isVisible();
        dlg.Senha->clear();
        QTest::keyClicks(dlg.Senha, QStringLiteral("OPERADOR_TESTE"));
        QTest::keyClick(dlg.Senha, Qt::Key_Return);
        return dlg.result();
    };
    EXPECT_EQ(showModal(&dlg), int(QDialog::Accepted));
    EXPECT_FALSE(conectouNaPrimeira);
    EXPECT_TRUE(abertaAposErro);
    EXPECT_EQ(dlg.Senha->text(), QStringLiteral("operador_teste"));
    EXPECT_EQ(dlg.Usuario->text(), QStringLiteral("OPERADOR_TESTE"));
    EXPECT_TRUE(dlg.Conectou);
    // The check dialog is itself recorded, so the mismatch message is the second window, and the
    // right password adds none.
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[1].texto, QStringLiteral("Senha e usuário não combinam !"));
}

TEST_F(OrderActionsTest, WeighingAlert_AnyCloseCancels)
{
    bool cancelou = false;
    TF_MensagensPesagemDesossa msg(nullptr, &cancelou);
    msg.B_Continuar->hide();
    outraJanela = [&](QDialog *d) {
        EXPECT_FALSE(cancelou); // reset on show
        d->close();
        return d->result();
    };
    // Set to true beforehand so that the check inside the window proves the flag is cleared on
    // show, rather than merely still holding its initial false.
    cancelou = true;
    showModal(&msg);
    EXPECT_TRUE(cancelou);
    EXPECT_TRUE(msg.Cancelou);
}
}
