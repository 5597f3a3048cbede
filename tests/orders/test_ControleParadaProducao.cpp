// Stoppage control: idle and "&Parar" stoppages, the motive demanded before
// the window closes, and a stoppage left open resumed at the next start.

#include "PlantFixture.h"
#include "orders/U_ControleParadaProducao.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

namespace {
// Drives the stoppage controller against a plant with one active order. Windows opened by the
// controller are answered by outraJanela, which acts as the operator and notes what the window
// showed; the tests then compare those notes, the list of windows in vistas, and the rows in
// controle_parada_producao.
class StoppageTest : public PlantFixture {
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Freezes the plant clock at 08:00:00, so start times and the stopwatch can be compared as
        // exact texts.
        plantExec("SET zelta.sysdate_fixa = '2026-12-15 08:00:00'");
        planta->plano({.id = 200, .linha = 1, .dia = QDate(2026, 12, 15)});
        planta->ordem({.id = 2000, .plano = 200});
        // This weighing at the station is what makes plan 200 the active one; a test further down
        // deletes it and gets the "no active order" warning.
        planta->pesagem({.id = 1, .ordem = 2000, .dataMovimento = "2026-12-15 07:00:00", .terminal = "ESTACAO01"});
        planta->estacao({.id = 1, .alias = "Balança da Desossa"});
        exec("INSERT INTO zelta_pcp.categoria_parada VALUES (1, 'Manutenção'), (2, 'Limpeza')");
        exec("INSERT INTO zelta_pcp.categoria_parada_motivo VALUES (11, 1, 'Quebra de serra'), (21, 2, 'Troca de turno')");
        setPauseScale(0.02); // the 30 s idle interval becomes 600 ms
        // Built last, once the connection, the plant rows and the pause scale are in place.
        controle = std::make_unique<TF_ControleParadaProducao>(db());
    }

    void TearDown() override
    {
        // The controller works on db(), so it goes before the base fixture closes that connection.
        controle.reset();
        PlantFixture::TearDown();
    }

    /// A responder for the stoppage window that chooses category and motive and closes.
    void fechaCom(double categoria, double motivo)
    {
        // The two ids are captured by value because the responder runs long after fechaCom has
        // returned.
        outraJanela = [=, this](QDialog *d) {
            auto *tela = qobject_cast<TF_ControleParadaProducao *>(d);
            if (!tela)
                return int(QDialog::Rejected);
            // Read before any click, so these are the values the window opened with.
            inicioMostrado = tela->lblDataHoraInicio->text();
            cronometroMostrado = tela->lblCronometro->text();
            // Zero means the operator chooses nothing at this step.
            if (categoria)
                clica(tela, "tileCategoria_", categoria);
            if (motivo)
                clica(tela, "tileMotivo_", motivo);
            tela->B_Voltar->click();
            // Still visible after the click means that the window refused to close.
            abertaAposVoltar = tela->isVisible();
            return tela->result();
        };
    }

    static void clica(QDialog *tela, const char *prefixo, double id)
    {
        // Tiles are found by object name, prefix plus id, as in tileMotivo_11. The motive tile is
        // looked up after the category click, since motives belong to a category.
        auto *tile = tela->findChild<QLabel *>(QString::fromLatin1(prefixo) + QString::number(qint64(id)));
        ASSERT_NE(tile, nullptr) << prefixo << id;
        QTest::mouseClick(tile, Qt::LeftButton);
    }

    int paradasDaTela()
    {
        // vistas also records message boxes, so only entries with the stoppage window's name are
        // counted.
        return int(std::count_if(vistas.begin(), vistas.end(),
                                   [](const MensagemVista &v) { return v.janela == QLatin1String("F_ControleParadaProducao"); }));
    }

    std::unique_ptr<TF_ControleParadaProducao> controle;
    QString inicioMostrado;
    QString cronometroMostrado;
    // Starts as true, so a test that expects a closed window fails if the window never appeared.
    bool abertaAposVoltar = true;
};

TEST_F(StoppageTest, IdleStation_OpensStoppageBackdatedByTheIntervalAndClosesWithMotive)
{
    fechaCom(1, 11);
    controle->gerenciarParada(TPrograma::EntradaProducao, 1);
    // The interval is reported unscaled, 30,000 ms by default, although the timer itself runs for
    // 600 ms here.
    EXPECT_EQ(controle->intervaloOcioso(), 30000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paradasDaTela() == 1; }, 5000)) << paradasDaTela();

    // The station had already been idle for 30 s when the timer fired, so the start is set back
    // from 08:00:00 to 07:59:30 and the stopwatch opens at 30 s.
    EXPECT_EQ(inicioMostrado, QStringLiteral("15/12/2026 07:59:30"));
    EXPECT_EQ(cronometroMostrado, QStringLiteral("00:00:30"));
    EXPECT_FALSE(abertaAposVoltar);
    EXPECT_EQ(scalar("SELECT id_linha_producao || '|' || id_tabela_pcp || '|' || estacao_trabalho || '|' ||"
                     " data_hora_inicio || '|' || data_hora_final || '|' || operador || '|' || origem_parada || '|' ||"
                     " id_categoria_parada_motivo FROM zelta_pcp.controle_parada_producao"),
              "1|200|ESTACAO01|2026-12-15 07:59:30|2026-12-15 08:00:00|operador_teste|0|11");
}

TEST_F(StoppageTest, ConfiguredMinutes_SetTheIdleInterval)
{
    exec("UPDATE zelta_pcp.parametros SET tempo_ocioso_ctrl_paradas = 5");
    controle->gerenciarParada(TPrograma::EntradaProducao, 1);
    // The setting is in minutes: 5 x 60,000 ms = 300,000.
    EXPECT_EQ(controle->intervaloOcioso(), 300000);
}

TEST_F(StoppageTest, ActivityEvent_KeepsTheIdleStoppageFromFiring)
{
    fechaCom(1, 11);
    controle->gerenciarParada(TPrograma::EntradaProducao, 1);
    QTimer *ocioso = controle->TimerOcioso;
    QSignalSpy disparos(ocioso, &QTimer::timeout);
    // A plain widget unknown to the controller, so activity has to be noticed wherever in the
    // application it is delivered.
    QWidget estacao;
    // Each activity, arriving when the idle wait is nearly over, starts it again.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Waits until less than 200 of the 600 ms are left. More than 400 ms right after the event
        // then proves that the timer was started afresh.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ocioso->isActive() && ocioso->remainingTime() < 200; }, 5000));
        QCoreApplication::postEvent(&estacao, new QEvent(QEvent::Type(kEventoAtividade)));
        // Delivers the posted event at once, so the timer can be checked on the next line.
        QCoreApplication::sendPostedEvents(&estacao);
        EXPECT_GT(ocioso->remainingTime(), 400);
        EXPECT_EQ(disparos.count(), 0);
    }
    EXPECT_EQ(paradasDaTela(), 0);
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.controle_parada_producao"), 0);

    // Once the station falls silent the stoppage comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paradasDaTela() == 1; }, 5000)) << paradasDaTela();
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.controle_parada_producao"), 1);
}

TEST_F(StoppageTest, Closing_WithoutCategoryOrMotive_IsRefused)
{
    const struct {
        const char *caso;
        double categoria;
        double motivo;
    } casos[] = {{"nothing chosen", 0, 0}, {"category only", 2, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        vistas.clear();
        fechaCom(c.categoria, c.motivo);
        // Preset to the opposite of what is expected, so the check inside the responder passes
        // only if the refused click really set it.
        abertaAposVoltar = false;
        // Wraps the responder made by fechaCom. The old one is copied into first before the
        // assignment, so the new one does not call itself. It then chooses both, so the modal
        // window can close and the test can go on.
        outraJanela = [this, c, first = outraJanela](QDialog *d) mutable {
            first(d);
            EXPECT_TRUE(abertaAposVoltar);
            // Now with both chosen, the window closes.
            clica(d, "tileCategoria_", 2);
            clica(d, "tileMotivo_", 21);
            qobject_cast<TF_ControleParadaProducao *>(d)->B_Voltar->click();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        };
        // Line and plan are set directly, without gerenciarParada, so the stoppage comes from the
        // explicit call and not from the idle timer.
        controle->atualizaLinhaProducao(1);
        controle->setIdTabelaPCP(200);
        controle->ativaParadaProducao();
        ASSERT_GE(vistas.size(), 2u);
        // Entry 0 is the stoppage window itself and entry 1 the warning shown when closing was
        // refused.
        EXPECT_EQ(vistas[1].texto, QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!"));
    }
    // One finished row for each of the two cases, both with the motive chosen at the second
    // attempt.
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.controle_parada_producao WHERE data_hora_final IS NOT NULL"
                       " AND id_categoria_parada_motivo = 21"),
              2);
}

TEST_F(StoppageTest, OpenStoppageOfAnEarlierRun_IsShownWhenTheListOpens_AndSurvivesLogoff)
{
    // A stoppage with no end time, begun at 06:00 by another operator at the same station and
    // line.
    exec("INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao,"
         " id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador, origem_parada)"
         " VALUES (7, 1, 200, 'ESTACAO01', '2026-12-15 06:00:00', 'outro', 0)");
    int encerrou = 0;
    // Replaces the action that ends the application, so the logoff can be counted while the test
    // process lives on.
    controle->encerrarAplicacao = [&] { ++encerrou; };
    QString linha, estacao;
    outraJanela = [&](QDialog *d) {
        auto *tela = qobject_cast<TF_ControleParadaProducao *>(d);
        if (!tela)
            return int(QDialog::Rejected);
        inicioMostrado = tela->lblDataHoraInicio->text();
        cronometroMostrado = tela->lblCronometro->text();
        linha = tela->lblLinhaProducao->text();
        estacao = tela->lblEstacaoTrabalho->text();
        // Answers Yes if the logoff asks for confirmation.
        respostaSim = true;
        tela->B_Logoff->click();
        return int(QDialog::Rejected);
    };
    controle->gerenciarParada(TPrograma::EntradaProducao, 1);

    // Checked without waiting: the open stoppage is shown inside gerenciarParada, before any idle
    // time passes.
    EXPECT_EQ(paradasDaTela(), 1);
    EXPECT_EQ(inicioMostrado, QStringLiteral("15/12/2026 06:00:00"));
    EXPECT_EQ(cronometroMostrado, QStringLiteral("02:00:00"));
    EXPECT_EQ(linha, QStringLiteral("Desossa"));
    EXPECT_EQ(estacao, QStringLiteral("Balança da Desossa"));
    EXPECT_EQ(encerrou, 1);
    // The row now carries the current operator and still has no end time, so it can be resumed
    // again at the next start.
    EXPECT_EQ(scalar("SELECT operador || '|' || (data_hora_final IS NULL) FROM zelta_pcp.controle_parada_producao"),
              "operador_teste|true");
    // Resuming reuses the existing row and does not insert a second one.
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.controle_parada_producao"), 1);
}

TEST_F(StoppageTest, Parar_WithoutActivePlan_WarnsAndWritesNothing_IdleSaysNothing)
{
    // Without weighings there is no active plan for a stoppage to belong to.
    exec("DELETE FROM zelta_pec.pesagem_desossa");
    controle->gerenciarParada(TPrograma::EntradaProducao, 1);
    controle->ativaParadaProducao();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].texto, QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa."));

    // The idle check runs twice and finds nothing to stop.
    QSignalSpy checagens(controle->TimerOcioso, &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checagens.count() >= 2; }, 5000)) << checagens.count();
    // Still only the warning from the explicit call: an idle check without a plan stays silent,
    // where a pressed button gets an answer.
    EXPECT_EQ(vistas.size(), 1u);
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.controle_parada_producao"), 0);
}
}

namespace {
TEST_F(StoppageTest, Parar_InsertFails_WarnsAndShowsNoStoppage)
{
    // Without its sequence the insert of a stoppage fails in the database.
    exec("DROP SEQUENCE zelta_pcp.sq_controle_parada_producao");
    controle->atualizaLinhaProducao(1);
    controle->ativaParadaProducao();
    // The warning is the only entry, so the stoppage window was not opened for a row that does not
    // exist.
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].texto, QStringLiteral("Erro na inserção da Parada!"));
    // Zero means that no stoppage is current, so the failed insert left no id behind.
    EXPECT_EQ(controle->idParadaAtual(), 0);
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.controle_parada_producao"), 0);
}
}
