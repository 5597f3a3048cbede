// The production order list on the real server: each test starts from the
// small plant of the fixture and inserts the plans, orders and weighings it needs.

#include "PlantFixture.h"

#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/ModalHost.h"
#include "orders/PesagemDesossaSql.h"
#include "orders/U_ControleParadaProducao.h"
#include "orders/U_PesagemDesossa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace {

// Drives the order list screen against a real database: the helpers insert plans, orders,
// weighings and a station row, abre() builds the screen, and the tests act on its controls and
// read back the query, the grid and the windows shown. Settings and rows go in before abre() when
// the screen must open with them; a later change shows after a new search or a reopened screen.
// Several helpers share the screen's current order, so reading a value can also move the
// selection. The screen is held in tela and is destroyed before the base fixture is torn down.
class OrderListTest : public PlantFixture {
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        // Stops here when the base set-up failed, since an ASSERT there does not leave this
        // function and planta could not be relied on.
        if (HasFatalFailure())
            return;
        hoje = QDate::currentDate();
        planta->procedencia("Frigorifico Proprio");
        planta->produto({.id = 10, .codigo = "10", .descricao = "Picanha"});
        // The codes are chosen so that number and text order differ: as numbers they run 9, 10,
        // 100, as text "10", "100", "9".
        planta->produto({.id = 11, .codigo = "9", .descricao = "Alcatra"});
        planta->produto({.id = 12, .codigo = "100", .descricao = "Fraldinha", .unidade = "CX"});
    }

    void TearDown() override
    {
        // The screen goes first, while the database and the window hooks of the base fixture are
        // still in place for its destructor.
        tela.reset();
        PlantFixture::TearDown();
    }

    // Gives a day relative to today in the ISO form that SQL reads whatever the date style, so
    // dia(-1) is yesterday.
    std::string dia(int deslocamento = 0) const
    {
        return hoje.addDays(deslocamento).toString("yyyy-MM-dd").toStdString();
    }

    /// A plan of a line for today; history code empty = never started ("Programada").
    void plano(int id, int linha, const std::string &historico = {}, const std::string &operacao = "R")
    {
        planta->plano({.id = id, .linha = linha, .operacao = operacao, .historico = historico});
    }

    // The last argument adds columns by name to the insert, such as {"situacao", "A"} for an order
    // that is closed from the start.
    void ordem(int id, int plano, int produto, const std::string &unidade = "KG", PlantBuilder::Colunas outras = {})
    {
        planta->ordem({.id = id, .plano = plano, .produto = produto, .unidade = unidade, .outras = std::move(outras)});
    }

    void pesagem(int ordem, const std::string &peso, const std::string &local = {})
    {
        PlantBuilder::Colunas outras;
        // Without a local the column is left out of the insert altogether, instead of being sent
        // as an empty text.
        if (!local.empty())
            outras.push_back({"id_local_producao", local});
        planta->pesagem({.ordem = ordem, .peso = peso, .outras = outras});
    }

    // Uses id 1 each time, so a test that needs another version of the row has to delete the first
    // one; a second station is inserted through planta with its own id.
    void estacao(const std::string &alias, const std::string &decimais)
    {
        planta->estacao({.id = 1, .alias = alias, .decimais = decimais});
    }

    /// Object names of the windows other than message boxes, in order.
    QStringList dialogos() const
    {
        QStringList out;
        for (const auto &v : vistas)
            if (!v.mensagem)
                out << v.janela;
        return out;
    }

    // The new screen is built before the assignment destroys the one held so far, so a test that
    // wants the old one gone first calls tela.reset(). Showing does not wait for the window to
    // become active; a test that depends on focus has to do that itself.
    TF_PesagemDesossa &abre()
    {
        tela = std::make_unique<TF_PesagemDesossa>();
        tela->show();
        return *tela;
    }

    void escolheLinha(const QString &descricao)
    {
        const int i = tela->DBLookupComboBox2->findText(descricao);
        // An ASSERT in a helper ends the helper and not the test, so after an unknown line name
        // the test goes on with the line unchanged.
        ASSERT_GE(i, 0) << descricao.toStdString();
        tela->DBLookupComboBox2->setCurrentIndex(i);
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to make the screen react.
        emit tela->DBLookupComboBox2->activated(i);
    }

    /// Order ids in list order.
    std::vector<int> ordens()
    {
        std::vector<int> ids;
        Query &q = *tela->Q_PesagemDesossa;
        // A query that was never opened gives the same empty list as one without rows. Where the
        // difference matters, the test checks Active() as well.
        if (!q.Active())
            return ids;
        const int col = q.FieldByName("ID_ORDEM_PRODUCAO").Index();
        for (int r = 0; r < q.RecordCount(); ++r)
            ids.push_back(q.ValueAt(r, col).toInt());
        return ids;
    }

    // Makes the order current before reading, and leaves it current: later reads through
    // CampoOrdem, the buttons and the arrow keys start from there. The value is the raw field, not
    // the text the grid draws.
    QVariant valor(int idOrdem, const char *campo)
    {
        EXPECT_TRUE(tela->LocalizaOrdem(idOrdem)) << idOrdem;
        return tela->CampoOrdem(campo);
    }

    bool visivel(ColunaOrdem c) { return tela->colunaVisivel(c); }

    /// With ENTRADA_SCREENSHOT_DIR set, keeps a picture of the screen for a person to look at.
    void fotografa(const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ENTRADA_SCREENSHOT_DIR");
        if (pasta.isEmpty())
            return;
        QCoreApplication::processEvents(); // let the layouts follow the hidden controls
        tela->grab().save(pasta + "/" + nome + ".png");
    }

    /// Text of an order's cell as the grid shows it.
    QString celula(int idOrdem, ColunaOrdem coluna)
    {
        auto *grade = tela->cxGrid1DBBandedTableView1;
        for (int r = 0; r < grade->recordCount(); ++r)
            if (grade->valor(r, "ID_ORDEM_PRODUCAO").toInt() == idOrdem)
                return grade->indiceRegistro(r).siblingAtColumn(int(coluna)).data().toString();
        // ADD_FAILURE marks the test as failed without stopping it, so an empty text still has to
        // be returned.
        ADD_FAILURE() << "order " << idOrdem << " not in the grid";
        return {};
    }

    QDate hoje;
    std::unique_ptr<TF_PesagemDesossa> tela;
};

// The space at the end is part of the message, which is compared whole.
const QString kNaoIniciada =
    "Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ";

TEST_F(OrderListTest, OpensOnTheDefaultDeboningLineAndToday)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 12, "CX");
    plano(2, 2, "A");
    ordem(21, 2, 10);

    abre();
    EXPECT_EQ(tela->DBLookupComboBox2->currentText(), "Desossa");
    EXPECT_EQ(tela->AdrockDateTimeEdit1->date(), hoje);
    EXPECT_EQ(tela->NomeTerminal, "ESTACAO01");
    EXPECT_EQ(ordens(), (std::vector<int>{11, 12}));
    EXPECT_TRUE(tela->btnIniciar->isEnabled());
    EXPECT_TRUE(mensagens().empty());
    // Rows are in plan order, then by the numeric value of the product code.
    EXPECT_EQ(tela->Contexto().valorOrdem("ID_ORDEM_PRODUCAO").toInt(), 11);
    EXPECT_EQ(tela->memoObservacao->toPlainText(), "Obs 11");

    escolheLinha("Tendal");
    EXPECT_EQ(ordens(), (std::vector<int>{21}));
}

// The orders go in as 11, 12, 13 with codes 100, 10, 9. Compared as numbers they come out as 13,
// 12, 11; compared as text they would be 12, 11, 13.
TEST_F(OrderListTest, ListIsOrderedByPriorityPlanAndNumericProductCode)
{
    plano(1, 1, "A");
    ordem(11, 1, 12);  // code "100"
    ordem(12, 1, 10);  // code "10"
    ordem(13, 1, 11);  // code "9"
    abre();
    EXPECT_EQ(ordens(), (std::vector<int>{13, 12, 11}));
}

TEST_F(OrderListTest, ProcessRowOnlyOnLinesWithStages_AndFiltersOrders)
{
    exec("UPDATE zelta_pcp.linha_producao SET possui_etapas_producao = 1 WHERE id_linha_producao = 2");
    exec("INSERT INTO zelta_pcp.processo (id_processo, descricao) VALUES (5, 'Corte'), (6, 'Embalagem')");
    // The link rows are numbered against the sequence: row 1 is "Embalagem" with sequence 2, row 2
    // is "Corte" with sequence 1. A list in row order would therefore start on the wrong process.
    exec("INSERT INTO zelta_pcp.linha_producao_processo (id_linha_producao_processo, id_linha_producao, id_processo,"
         " sequencia) VALUES (1, 2, 6, 2), (2, 2, 5, 1)");
    plano(2, 2, "A");
    ordem(21, 2, 10, "KG", {{"id_processo", "5"}});
    ordem(22, 2, 11, "KG", {{"id_processo", "6"}});

    abre();
    EXPECT_TRUE(tela->cmbProcessos->isHidden());
    EXPECT_TRUE(tela->lblProcesso->isHidden());
    // With the process row hidden the process is 0, so a line without stages is not filtered by
    // one.
    EXPECT_EQ(tela->IdProcesso().toInt(), 0);

    escolheLinha("Tendal");
    EXPECT_FALSE(tela->cmbProcessos->isHidden());
    EXPECT_EQ(tela->cmbProcessos->currentText(), "Corte"); // first by sequence
    EXPECT_EQ(ordens(), (std::vector<int>{21}));

    // Index 1 is "Embalagem", process 6, the process of order 22. As with the line, the signal has
    // to be sent by hand.
    tela->cmbProcessos->setCurrentIndex(1);
    emit tela->cmbProcessos->activated(1);
    EXPECT_EQ(ordens(), (std::vector<int>{22}));
    EXPECT_EQ(tela->Contexto().idProcesso.toInt(), 6);

    escolheLinha("Desossa");
    EXPECT_TRUE(tela->cmbProcessos->isHidden());
}

// One plan is inserted for each situation, with one order each, so the order ids in the list tell
// directly which situations passed the filter. The order of the steps matters, because the check
// boxes keep their state from one step to the next.
TEST_F(OrderListTest, TypeI_GroupsByPlanAndFiltersBySituation)
{
    plano(3, 3, "A");  // active
    plano(4, 3);       // programmed
    plano(5, 3, "S");  // started, output only: deactivated for entry
    ordem(31, 3, 10);
    ordem(41, 4, 10);
    ordem(51, 5, 10);

    abre();
    EXPECT_TRUE(tela->pnlFiltraSituacao->isHidden());
    escolheLinha("Industrializados");
    EXPECT_FALSE(tela->pnlFiltraSituacao->isHidden());
    // Default filter: "Ativa" and "Desativada".
    EXPECT_EQ(ordens(), (std::vector<int>{31, 51}));
    EXPECT_EQ(valor(31, "SITUACAO_OP").toString(), "Ativa");
    EXPECT_EQ(valor(51, "SITUACAO_OP").toString(), "Desativada");

    auto *grade = tela->cxGrid1DBBandedTableView1;
    ASSERT_TRUE(grade->agrupado());
    // The top rows of the model are the plans and the orders are their children. Plans 3 and 5
    // pass the default filter, so there are two groups with one order in each.
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->index(0, 0).data().toString(), "O. P.: 3 - Plano 3");
    EXPECT_EQ(grade->rowCount(grade->index(0, 0)), 1);
    EXPECT_TRUE(tela->cxGrid1->isExpanded(grade->index(1, 0)));
    // The caption is drawn spanned from the first model column, which must stay shown.
    EXPECT_TRUE(tela->cxGrid1->isFirstColumnSpanned(0, {}));
    EXPECT_FALSE(tela->cxGrid1->isColumnHidden(0));
    // Arrow keys go from order to order, over the group rows.
    tela->cxGrid1->setFocus();
    QTest::keyClick(tela->cxGrid1, Qt::Key_Down);
    EXPECT_EQ(tela->CampoOrdem("ID_ORDEM_PRODUCAO").toInt(), 51);
    // The caption of plan 5 lies between order 51 and order 31, so a plain step up would stop on a
    // group row; the key has to end on the order.
    QTest::keyClick(tela->cxGrid1, Qt::Key_Up);
    EXPECT_EQ(tela->CampoOrdem("ID_ORDEM_PRODUCAO").toInt(), 31);
    EXPECT_FALSE(visivel(ColunaOrdem::IdTabelaPcp));
    EXPECT_FALSE(visivel(ColunaOrdem::DescricaoTabelaPcp));
    EXPECT_FALSE(visivel(ColunaOrdem::SituacaoTabelaPcp));
    EXPECT_TRUE(visivel(ColunaOrdem::SituacaoOp));
    EXPECT_FALSE(tela->B_EncerrarOP->isHidden());

    // This box starts unticked, so the click adds "Programada" to the two situations already
    // shown.
    tela->chkProgramada->click();
    EXPECT_EQ(ordens(), (std::vector<int>{31, 41, 51}));
    fotografa("order-list-industrial");
    EXPECT_EQ(valor(41, "SITUACAO_OP").toString(), "Programada");

    // All three boxes are ticked by now, so one click on each clears them.
    for (QCheckBox *c : {tela->chkProgramada, tela->chkIniciado, tela->chkEncerrada})
        c->click();
    EXPECT_TRUE(ordens().empty());
    // A cleared box sends "X", which equals none of the three situations. The statement still runs
    // with every parameter set and simply finds no order.
    for (const char *p : {"PROGRAMADA", "ATIVA", "DESATIVADA"})
        EXPECT_EQ(tela->Q_PesagemDesossa->ParamByName(p).Value().toString(), "X") << p;
    EXPECT_FALSE(tela->btnIniciar->isEnabled());
}

TEST_F(OrderListTest, ColumnsFollowTheLineType)
{
    plano(1, 1, "A");
    // The slaughter date is set to yesterday so that the cell cannot be mistaken for the
    // production day of the list.
    ordem(11, 1, 10, "KG", {{"data_abate", dia(-1)}});
    plano(2, 2, "A");
    ordem(21, 2, 10);

    abre();
    EXPECT_TRUE(visivel(ColunaOrdem::DataAbate));
    EXPECT_TRUE(visivel(ColunaOrdem::Placa));
    EXPECT_TRUE(visivel(ColunaOrdem::IdTabelaPcp));
    EXPECT_FALSE(visivel(ColunaOrdem::SituacaoOp));
    EXPECT_TRUE(tela->B_EncerrarOP->isHidden());
    // Read through the grid and not the query, because the day/month/year form exists only in the
    // drawn text.
    EXPECT_EQ(celula(11, ColunaOrdem::DataAbate), hoje.addDays(-1).toString("dd/MM/yyyy"));
    EXPECT_EQ(celula(11, ColunaOrdem::Placa), "ABC1234");

    escolheLinha("Tendal");
    EXPECT_FALSE(visivel(ColunaOrdem::DataAbate));
    EXPECT_FALSE(visivel(ColunaOrdem::Placa));
}

TEST_F(OrderListTest, OptionalColumnsFollowLineSettings)
{
    exec("UPDATE zelta_pcp.linha_producao SET exibir_qntd_prog_ent_prod = 0, gera_materia_prima_produto = 1"
         " WHERE id_linha_producao = 2");
    plano(1, 1, "A");
    ordem(11, 1, 10);
    abre();
    EXPECT_TRUE(visivel(ColunaOrdem::Quantidade));
    EXPECT_FALSE(visivel(ColunaOrdem::Unidade));
    escolheLinha("Tendal");
    EXPECT_FALSE(visivel(ColunaOrdem::Quantidade));
    EXPECT_TRUE(visivel(ColunaOrdem::Unidade));
}

// Orders 11 and 12 get the same two weighings, 10.5 and 12, so the unit alone explains the
// results: KG adds the weights to 22.5, CX counts the weighings and gives 2.
TEST_F(OrderListTest, RealisedQuantity_WeightsInKgAndWeighingsOtherwise)
{
    plano(1, 1, "A");
    ordem(11, 1, 10, "KG");
    ordem(12, 1, 12, "CX");
    ordem(13, 1, 11, "KG");
    pesagem(11, "10.5");
    pesagem(11, "12");
    pesagem(12, "10.5");
    pesagem(12, "12");

    abre();
    EXPECT_DOUBLE_EQ(valor(11, "PESADAS").toDouble(), 22.5);
    EXPECT_DOUBLE_EQ(valor(12, "PESADAS").toDouble(), 2);
    EXPECT_DOUBLE_EQ(valor(13, "PESADAS").toDouble(), 0); // no weighings yet

    // The grid shows whole numbers and rounds a half upwards, so 22.5 is drawn as 23 while the
    // field keeps its decimals.
    EXPECT_EQ(celula(11, ColunaOrdem::Pesadas), "23");
    EXPECT_EQ(celula(12, ColunaOrdem::Pesadas), "2");
    // The sum is 24.5 and is drawn as 25 by the same rounding.
    EXPECT_EQ(tela->rodapeGrid->totalPesadas(), "25");    // 22.5 + 2 + 0
    // No quantity is passed for these orders, so 300 is the sum of what the plant builder gives
    // the three of them.
    EXPECT_EQ(tela->rodapeGrid->totalQuantidade(), "300");
    fotografa("order-list-deboning");
}

TEST_F(OrderListTest, WeighingsOfAnotherProductionLocalAreIgnored)
{
    exec("UPDATE zelta_pcp.parametros SET producao_por_local = 1");
    exec("INSERT INTO zelta_pcp.local_producao (id_local_producao, codigo_empresa, descricao) VALUES"
         " (7, 1, 'Sala A'), (8, 1, 'Sala B')");
    // Links the user to local 7 only. The screen takes its local from this row, which is why "Sala
    // B" counts as another one.
    exec("INSERT INTO zelta_pcp.local_producao_usuario (id_local_producao_usuario, id_parametros, id_local_producao,"
         " usuario) VALUES (1, 1, 7, 'OPERADOR_TESTE')");
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 11);
    pesagem(11, "5", "7");
    pesagem(11, "9", "8");
    pesagem(12, "4", "8");

    abre();
    EXPECT_TRUE(tela->UsandoLocalProducao);
    EXPECT_EQ(tela->LocalProducao, 7);
    // Order 12 was weighed only at another local: not this local's.
    EXPECT_EQ(ordens(), (std::vector<int>{11}));
    // Order 11 was weighed at both locals, 5 at local 7 and 9 at local 8; the result is 5 and not
    // 14.
    EXPECT_DOUBLE_EQ(valor(11, "PESADAS").toDouble(), 5);
    EXPECT_EQ(valor(11, "DESCRICAO_LOCAL").toString(), "7 - Sala A");
}

TEST_F(OrderListTest, TerminalControl_HidesOrdersOfOtherStations)
{
    exec("UPDATE zelta_pcp.parametros SET controla_producao_terminal = 1");
    estacao("Balanca 1", "3");
    // The second station exists so that order 12 can belong to a terminal other than the one the
    // screen runs on.
    planta->estacao({.id = 2, .estacao = "ESTACAO02"});
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 11);
    ordem(13, 1, 12);
    exec("INSERT INTO zelta_pcp.ordem_producao_terminal (id_ordem_producao_terminal, id_ordem_producao,"
         " id_parametro_balanca) VALUES (1, 11, 1), (2, 12, 2)");

    abre();
    // Order 13 has no terminal row at all and is left out too: under this control an order must be
    // assigned to the station to be listed.
    EXPECT_EQ(ordens(), (std::vector<int>{11}));
    EXPECT_FALSE(tela->txtTerminal->isHidden());
    EXPECT_FALSE(tela->lblTerminal->isHidden());
    EXPECT_EQ(tela->txtTerminal->text(), "Balanca 1");
}

TEST_F(OrderListTest, WithoutTerminalControl_TerminalLabelsHidden)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    abre();
    EXPECT_TRUE(tela->txtTerminal->isHidden());
    EXPECT_TRUE(tela->lblTerminal->isHidden());
}

TEST_F(OrderListTest, FutureDate_RefusedAndListKept)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    abre();
    ASSERT_EQ(ordens(), (std::vector<int>{11}));
    // Deleting the orders behind the screen's back works as a probe: any reload after this point
    // would show an empty list.
    exec("DELETE FROM zelta_pcp.ordem_producao");

    // Setting the date in code is enough to run the screen's check; no key press or focus change
    // is needed.
    tela->AdrockDateTimeEdit1->setDate(hoje.addDays(1));
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].janela, "MsgErro");
    EXPECT_EQ(mensagens()[0].texto, "Data ordem não pode ser maior que a atual !");
    // Not reloaded: the order deleted meanwhile is still listed, and the field
    // shows the day the list is of again.
    EXPECT_EQ(ordens(), (std::vector<int>{11}));
    EXPECT_EQ(tela->AdrockDateTimeEdit1->date(), hoje);

    // Leaving the field after that refusal says nothing more: it holds an accepted day.
    vistas.clear();
    // Called twice because a refusal that left the bad day in the field would speak again on each
    // exit.
    tela->AdrockDateTimeEdit1Exit();
    tela->AdrockDateTimeEdit1Exit();
    EXPECT_TRUE(mensagens().empty());
    EXPECT_EQ(ordens(), (std::vector<int>{11}));

    // The next search runs on that day.
    tela->B_LocalizaClick();
    // The accepted day is searched at last and the deletion becomes visible, which also shows that
    // the earlier list really was the old one.
    EXPECT_TRUE(ordens().empty());
}

// The three cases tell a missing row from a row with missing decimals. Both fall back to 2
// decimals, but only the second has an alias and sets parametro_balanca.
TEST_F(OrderListTest, StationRow_AliasAndDecimalsOrDefaults)
{
    struct Caso {
        const char *nome;
        std::string alias;      // empty: no station row
        std::string decimais;
        bool existe;
        double esperado;
    };
    const Caso casos[] = {
        {"no station row", "", "", false, 2},
        {"row with decimals", "Balanca 1", "3", true, 3},
        {"row without decimals", "Balanca 1", "", true, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The table is emptied for each case, since estacao() would insert id 1 again.
        exec("DELETE FROM zelta_pcp.parametro_balanca");
        if (c.existe)
            estacao(c.alias, c.decimais);
        abre();
        EXPECT_EQ(tela->parametro_balanca, c.existe);
        EXPECT_DOUBLE_EQ(tela->numero_decimais, c.esperado);
        EXPECT_EQ(tela->AliasTerminal.toStdString(), c.alias);
        EXPECT_EQ(tela->txtTerminal->text().toStdString(), c.alias);
        // Without a station row the field is known but null, so the context can be asked for it in
        // either case.
        EXPECT_EQ(tela->Contexto().valorEstacao("ESTACAO").isNull(), !c.existe);
    }
}

TEST_F(OrderListTest, KeyboardOnly_EnterToTheGrid_DownToAnOrder_AltNOpensItsStation)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 11);
    abre();
    // Keyboard focus counts only in the active window, so the test activates the screen and waits
    // before sending keys.
    QApplication::setActiveWindow(tela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));

    tela->DBLookupComboBox2->setFocus();
    // The number of key presses is limited, so a break in the Enter chain ends in the failed check
    // below instead of an endless loop.
    for (int i = 0; i < 10 && QApplication::focusWidget() != tela->cxGrid1; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), tela->cxGrid1) << "Enter never reached the grid";

    const int primeira = tela->CampoOrdem("ID_ORDEM_PRODUCAO").toInt();
    QTest::keyClick(tela->cxGrid1, Qt::Key_Down);
    const int segunda = tela->CampoOrdem("ID_ORDEM_PRODUCAO").toInt();
    EXPECT_NE(primeira, segunda);

    int aberta = 0;
    // The factory stands in for the weighing station: it notes which order is current at the
    // moment the station is opened and returns an empty dialog.
    tela->setFabricaEstacao([&](TF_PesagemDesossa &t) {
        aberta = t.CampoOrdem("ID_ORDEM_PRODUCAO").toInt();
        return new QDialog;
    });
    // A mnemonic clicks the button the way a mouse would, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return aberta != 0; }, 2000));
    // Compared with the order reached by the arrow key, so opening the station on the first row
    // would fail here.
    EXPECT_EQ(aberta, segunda);
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(OrderListTest, EmptyList_DisablesIniciar)
{
    abre();
    EXPECT_TRUE(ordens().empty());
    EXPECT_FALSE(tela->btnIniciar->isEnabled());
    // The footer is expected to read "0" for an empty list, not to stay blank.
    EXPECT_EQ(tela->rodapeGrid->totalPesadas(), "0");
}

// The three orders cover the colours: 11 is open in a started plan and green, 12 is closed and
// grey although its plan is the same started one, and 21 belongs to a plan never started and is
// black.
TEST_F(OrderListTest, RowColoursInTheGrid)
{
    exec("UPDATE zelta.config_zelta SET utiliza_rendimento = 1");
    plano(1, 1, "A");
    plano(2, 1);
    ordem(11, 1, 10);
    ordem(12, 1, 11, "KG", {{"situacao", "A"}});
    ordem(21, 2, 10);

    abre();
    auto *grade = tela->cxGrid1DBBandedTableView1;
    std::map<int, QColor> cor;
    // Colours are collected by order id, so the checks do not depend on the row order. An order
    // missing from the grid would give an invalid colour and fail its comparison.
    for (int r = 0; r < grade->recordCount(); ++r)
        cor[grade->valor(r, "ID_ORDEM_PRODUCAO").toInt()] =
            grade->indiceRegistro(r).siblingAtColumn(int(ColunaOrdem::DescricaoProduto))
                .data(Qt::ForegroundRole).value<QColor>();
    EXPECT_EQ(cor[11], QColor(0, 128, 0));
    EXPECT_EQ(cor[12], QColor(128, 128, 128));
    EXPECT_EQ(cor[21], QColor(Qt::black));
    const QPalette pal = tela->cxGrid1->palette();
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    // With utiliza_rendimento the closing button gives way to the plan situation.
    EXPECT_TRUE(tela->B_Encerra->isHidden());
    EXPECT_TRUE(visivel(ColunaOrdem::SituacaoTabelaPcp));
}

// The button and the note follow the current order as soon as it changes, with no new search in
// between.
TEST_F(OrderListTest, ImprimeOnlyForClosedOrders)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 11, "KG", {{"situacao", "A"}});
    abre();
    tela->LocalizaOrdem(11);
    EXPECT_FALSE(tela->b_imprime->isEnabled());
    tela->LocalizaOrdem(12);
    EXPECT_TRUE(tela->b_imprime->isEnabled());
    EXPECT_EQ(tela->memoObservacao->toPlainText(), "Obs 12");
}

TEST_F(OrderListTest, StartedPlanOutputOnly_ListedAsProgrammedAndStationRefused)
{
    plano(1, 1, "S");
    ordem(11, 1, 10);
    abre();
    // For a plan with output only the list carries three views of its situation: the plan itself
    // is "Iniciada", the value used for entry is "Programada", and the filter situation is
    // "Desativada".
    EXPECT_EQ(valor(11, "D_SITUACAO_TABELA_PCP").toString(), "Iniciada");
    EXPECT_EQ(valor(11, "SITUACAO_TABELA_PCP").toString(), "Programada");
    EXPECT_EQ(valor(11, "SITUACAO_OP").toString(), "Desativada");

    int estacoes = 0;
    tela->setFabricaEstacao([&](TF_PesagemDesossa &) {
        ++estacoes;
        return new QDialog;
    });
    // The button stays enabled for such an order, as a disabled one would ignore the click and no
    // message would appear. The refusal comes from the check behind it, before the factory is
    // called.
    tela->btnIniciar->click();
    EXPECT_EQ(estacoes, 0);
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].janela, "MsgAviso");
    EXPECT_EQ(mensagens()[0].texto, kNaoIniciada);
}

// The factory returns an empty dialog, and the station's part is played by outraJanela while that
// dialog is open. It reads the context, moves to another order and adds a weighing; after it
// closes, the list must show the new weight and stay on the new order.
TEST_F(OrderListTest, Iniciar_StationReadsAndMovesTheContext_ThenListRefreshed)
{
    estacao("Balanca 1", "3");
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 11);
    abre();
    tela->LocalizaOrdem(11);

    OrderContext visto;
    tela->setFabricaEstacao([](TF_PesagemDesossa &) { return new QDialog; });
    outraJanela = [&](QDialog *) {
        // The context is copied before the move, so it must go on describing order 11 after the
        // list has gone to order 12.
        visto = F_PesagemDesossa->Contexto();
        EXPECT_TRUE(F_PesagemDesossa->LocalizaOrdem(12));
        // Looked up after order 12 on purpose: an id that is not listed returns false, and the
        // check after closing shows that the order found before it is still current.
        EXPECT_FALSE(F_PesagemDesossa->LocalizaOrdem(99));
        // The station records a weighing meanwhile.
        planta->pesagem({.id = 1, .ordem = 12, .peso = "7.25"});
        return int(QDialog::Accepted);
    };
    tela->btnIniciar->click();

    EXPECT_TRUE(mensagens().empty());
    EXPECT_EQ(visto.valorOrdem("ID_ORDEM_PRODUCAO").toInt(), 11);
    EXPECT_EQ(visto.valorOrdem("ID_TABELA_PCP").toInt(), 1);
    EXPECT_EQ(visto.valorOrdem("SITUACAO_TABELA_PCP").toString(), "Iniciada");
    EXPECT_EQ(visto.valorLinha("ID_LINHA_PRODUCAO").toInt(), 1);
    EXPECT_EQ(visto.valorLinha("TIPO_PROCESSO").toString(), "D");
    EXPECT_TRUE(visto.parametros.contains("CONTROLA_PRODUCAO_TERMINAL"));
    EXPECT_EQ(visto.valorEstacao("ESTACAO").toString(), "ESTACAO01");
    // The station row gives the flag, the alias and the 3 decimals here; without it the screen
    // would fall back to 2.
    EXPECT_TRUE(visto.parametroBalanca);
    EXPECT_DOUBLE_EQ(visto.numeroDecimais, 3);
    EXPECT_EQ(visto.dataProducao, hoje);
    EXPECT_EQ(visto.nomeTerminal, "ESTACAO01");
    EXPECT_EQ(visto.aliasTerminal, "Balanca 1");
    // Production by local is off in this test, and the local is then 0. The value -1 means that it
    // is on but the user has none.
    EXPECT_EQ(visto.localProducao, 0);

    // Refreshed, and still on the order the station moved to.
    EXPECT_EQ(tela->CampoOrdem("ID_ORDEM_PRODUCAO").toInt(), 12);
    EXPECT_DOUBLE_EQ(tela->CampoOrdem("PESADAS").toDouble(), 7.25);
    const auto *grade = tela->cxGrid1DBBandedTableView1;
    // RecNo counts from 1 and the grid's records from 0, hence the difference of one. The grid's
    // selected row and the query's record must name the same order.
    EXPECT_EQ(grade->registroDoIndice(tela->cxGrid1->currentIndex()), tela->Q_PesagemDesossa->RecNo() - 1);
}

TEST_F(OrderListTest, ProductionLocalMissing_SearchAndStationRefused)
{
    // The setting is switched on without linking any local to the user, which is the state under
    // test.
    exec("UPDATE zelta_pcp.parametros SET producao_por_local = 1");
    plano(1, 1, "A");
    ordem(11, 1, 10);
    abre();
    EXPECT_TRUE(tela->UsandoLocalProducao);
    EXPECT_EQ(tela->LocalProducao, -1);
    const QString esperado = "Nenhum \"Local de Produção\" cadastrado para o usuário OPERADOR_TESTE.\n"
                             " Informe o Local de Produção nos Parâmetros para continuar !";
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].janela, "MsgErro");
    // Both texts are put in upper case first, so the wording is checked and the letter case is
    // not.
    EXPECT_EQ(mensagens()[0].texto.toUpper(), esperado.toUpper());
    // The search is refused before the query is opened, which is stronger than a search that finds
    // nothing.
    EXPECT_FALSE(tela->Q_PesagemDesossa->Active());
    EXPECT_EQ(tela->cxGrid1DBBandedTableView1->recordCount(), 0);
    EXPECT_FALSE(tela->btnIniciar->isEnabled());

    // Even an order in hand is refused when the local is missing.
    vistas.clear();
    // The flag is switched off just long enough to load the list, then on again, so that there is
    // a current order while the local is still missing. The station must then make its own check,
    // as the search has already passed.
    tela->UsandoLocalProducao = false;
    tela->B_LocalizaClick();
    ASSERT_TRUE(tela->LocalizaOrdem(11));
    tela->UsandoLocalProducao = true;
    int estacoes = 0;
    tela->setFabricaEstacao([&](TF_PesagemDesossa &) {
        ++estacoes;
        return new QDialog;
    });
    tela->b_detalheClick();
    EXPECT_EQ(estacoes, 0);
    // Further messages may follow the refusal; only the first one is fixed here.
    ASSERT_GE(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].texto.toUpper(), esperado.toUpper());
}

TEST_F(OrderListTest, LinesOfTheUserOnly_AndStockVersionTwoHidesManualLines)
{
    exec("DELETE FROM zelta_pcp.usuario_linha_producao WHERE id_linha_producao = 4");
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 2");
    abre();
    QStringList linhas;
    for (int i = 0; i < tela->DBLookupComboBox2->count(); ++i)
        linhas << tela->DBLookupComboBox2->itemText(i);
    EXPECT_EQ(linhas, (QStringList{"Desossa", "Industrializados", "Tendal"}));

    // The screen is closed before the setting changes and opened again, so the second list of
    // lines is built under version 2.
    tela.reset();
    exec("UPDATE zelta.config_zelta SET versao_controle_estoque = 2");
    abre();
    linhas.clear();
    for (int i = 0; i < tela->DBLookupComboBox2->count(); ++i)
        linhas << tela->DBLookupComboBox2->itemText(i);
    EXPECT_EQ(linhas, (QStringList{"Desossa", "Industrializados"}));
}

// A stock control version other than 1 or 2 lists no line: the operator is
// told why once, the screen stays usable and empty, and nothing can be started.
TEST_F(OrderListTest, StockControlVersionWithoutLines_TheOperatorIsToldWhy_NothingToStart)
{
    // A started plan and an order exist, so the empty list below can only come from the missing
    // lines.
    plano(1, 1, "A");
    ordem(11, 1, 10);
    struct Caso {
        const char *valor;
        const char *mostrado;
    };
    // The second text is the version as the message shows it: a null setting is reported as 0, the
    // same as a real 0.
    for (const Caso &c : {Caso{"0", "0"}, Caso{"NULL", "0"}, Caso{"3", "3"}}) {
        SCOPED_TRACE(c.valor);
        exec(std::string("UPDATE zelta.config_zelta SET versao_controle_estoque = ") + c.valor);
        vistas.clear();
        abre();
        std::vector<QString> textos;
        for (const auto &v : vistas)
            textos.push_back(v.janela + ": " + v.texto);
        // The whole record is compared, message boxes and other windows alike, so a second message
        // or an unexpected dialog would fail too.
        EXPECT_EQ(textos, std::vector<QString>{QStringLiteral("MsgAviso: Nenhuma Linha de Produção disponível para a Entrada"
                                                              " Produção!\nA versão do controle de estoque"
                                                              " (VERSAO_CONTROLE_ESTOQUE = %1) não tem Entrada Produção"
                                                              " por linha: verifique a configuração.")
                                                   .arg(QLatin1String(c.mostrado))});
        EXPECT_EQ(tela->DBLookupComboBox2->count(), 0);
        EXPECT_TRUE(ordens().empty());
        EXPECT_FALSE(tela->btnIniciar->isEnabled());
        // Searching again is quiet and still lists nothing.
        vistas.clear();
        tela->B_Localiza->click();
        EXPECT_TRUE(vistas.empty());
        EXPECT_TRUE(ordens().empty());
        // Closed here so that the next case changes the setting with no screen open.
        tela.reset();
    }
}

// Both plans are started and on the same line; they differ in the operation code, so R against X
// is what decides.
TEST_F(OrderListTest, TendalLinesListOnlyReceivingPlans)
{
    plano(2, 2, "A", "R");
    plano(3, 2, "A", "X");
    ordem(21, 2, 10);
    ordem(31, 3, 10);
    abre();
    escolheLinha("Tendal");
    EXPECT_EQ(ordens(), (std::vector<int>{21}));
}

TEST_F(OrderListTest, OrderActionButtonsWorkOnTheCurrentOrder)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 11, "KG", {{"situacao", "A"}});
    plano(3, 3, "A");
    ordem(31, 3, 10);
    abre();

    ASSERT_TRUE(tela->LocalizaOrdem(12));
    tela->b_imprime->click();
    // The names are compared as a list, so the print window must be the one dialog opened.
    EXPECT_EQ(dialogos(), QStringList{"F_PesagemDesossaImpressao"});

    vistas.clear();
    ASSERT_TRUE(tela->LocalizaOrdem(11));
    tela->B_Encerra->click(); // release login refused
    EXPECT_EQ(dialogos(), QStringList{"F_LoginLiberacaoPesagemDesossa"});
    EXPECT_EQ(scalar("SELECT situacao FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 11"), "P");

    escolheLinha("Industrializados");
    ASSERT_FALSE(tela->B_EncerrarOP->isHidden());
    tela->B_EncerrarOP->click(); // the question is not answered Yes
    // The record was last emptied before the refused login, so a count of one also shows that the
    // refusal itself gave no message.
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].janela, "MsgPergunta");
    // The number in the question is the plan, 3, and not the order, 31.
    EXPECT_TRUE(mensagens()[0].texto.contains(" 3 ?")) << mensagens()[0].texto.toStdString();
}

TEST_F(OrderListTest, StoppageControl_FollowsTheLineAndThePlan)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    plano(2, 2, "A");
    ordem(21, 2, 10);
    abre();
    EXPECT_TRUE(tela->pnlParar->isHidden());

    // The screen is opened again after the setting changes, because the stoppage panel is expected
    // to follow the value found on opening.
    tela.reset();
    exec("UPDATE zelta_pcp.parametros SET utiliza_controle_paradas = 1");
    abre();
    EXPECT_FALSE(tela->pnlParar->isHidden());
    // The control has to know the line as soon as the screen opens, before the operator has chosen
    // one.
    EXPECT_EQ(tela->ControleParada->vIdLinhaProducaoAtiva, 1);
    escolheLinha("Tendal");
    EXPECT_EQ(tela->ControleParada->vIdLinhaProducaoAtiva, 2);
    tela->btnParar->click();
    // The plan is handed over when the button is clicked and is the plan of the current order, 21.
    EXPECT_EQ(tela->ControleParada->vIdTabelaPCP, 2);
}

} // namespace

namespace {
// Runs the list's SQL directly, without the screen, and counts the calls of one server function.
// Three orders share plan 1 and one belongs to plan 2, so 4 calls mean one per listed order:
// asking again for each column that needs the answer would give more.
TEST_F(OrderListTest, ListStatement_AsksThePlanSituationsOncePerListedOrder)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    ordem(12, 1, 11);
    ordem(13, 1, 12);
    plano(2, 1);
    ordem(21, 2, 10);

    // Values for the named parameters of the statement, with all three situations let through so
    // that the order of the plan never started is counted as well. A name missing from this table
    // would be sent as an empty text.
    const QHash<QString, QString> valores{
        {"ID_LOCAL_PRODUCAO", "0"}, {"ID_LINHA_PRODUCAO", "1"}, {"DATA_DESOSSA", QString::fromStdString(dia())},
        {"ID_PROCESSO", "0"}, {"CONTROLA_PRODUCAO_TERMINAL", "0"}, {"TERMINAL", "ESTACAO01"},
        {"FILTRA_SITUACAO", "1"}, {"PROGRAMADA", "Programada"}, {"ATIVA", "Ativa"}, {"DESATIVADA", "Desativada"}};
    // The named parameters become numbered ones. The result lists the names in the order of their
    // numbers, and extra holds the positions whose value has to be sent again at the end.
    const Query::Rewritten r = Query::RewriteParams(PesagemDesossaSql::ListaOrdens().join('\n'));
    std::vector<QByteArray> textos;
    for (const QString &n : r.names)
        textos.push_back(valores.value(n.toUpper()).toUtf8());
    // With extra holding 1, for example, the second text is added once more after the last name.
    for (int i : r.extra)
        textos.push_back(textos[size_t(i)]);
    // The pointers refer to the bytes owned by textos, which must stay alive and unchanged until
    // the call returns.
    std::vector<const char *> params;
    for (const QByteArray &t : textos)
        params.push_back(t.constData());

    // The server counts the calls of its functions inside this transaction.
    exec("SET track_functions = 'all'");
    // The view read below covers the current transaction only, so the statement and the count must
    // run between this BEGIN and the COMMIT, on the same connection.
    exec("BEGIN");
    PGresult *res = PQexecParams(conn(), r.sql.toUtf8().constData(), int(params.size()), nullptr, params.data(),
                                 nullptr, nullptr, 0);
    ASSERT_EQ(PQresultStatus(res), PGRES_TUPLES_OK) << PQresultErrorMessage(res);
    EXPECT_EQ(PQntuples(res), 4);
    PQclear(res);
    EXPECT_EQ(scalar("SELECT calls FROM pg_stat_xact_user_functions WHERE schemaname = 'pkg_historico_horas_tabela_pcp'"
                     " AND funcname = 'situacao_tabela_pcp'"),
              "4");
    exec("COMMIT");
}
} // namespace

namespace {
// Keeps two situations apart that would otherwise look the same: a misspelt field raises an error
// at once, while a correct field with no row behind it gives null.
TEST_F(OrderListTest, Context_AWrongFieldNameRaisesWithTheName_AKnownOneWithoutRowsIsNull)
{
    plano(1, 1, "A");
    ordem(11, 1, 10);
    abre();
    const OrderContext c = tela->Contexto();
    // The name is accepted in lower case, so letter case does not count as a wrong name.
    EXPECT_EQ(c.valorOrdem("id_ordem_producao").toInt(), 11);
    // Written as try and catch because EXPECT_THROW would check the type alone, and the name
    // carried by the exception matters here.
    try {
        c.valorOrdem("ID_ORDEN_PRODUCAO");
        ADD_FAILURE() << "no error for a wrong field name";
    } catch (const CampoDesconhecido &e) {
        EXPECT_EQ(e.campo(), "ID_ORDEN_PRODUCAO");
    }
    EXPECT_THROW(c.valorLinha("TIPO_PROCESO"), CampoDesconhecido);
    EXPECT_THROW(c.valorParametro("UTILIZA_CONTROLE_PARADA"), CampoDesconhecido);
    EXPECT_THROW(c.valorEstacao("NOME_ALIAS_X"), CampoDesconhecido);
    EXPECT_THROW(tela->CampoOrdem("SITUACAO_TABELA"), CampoDesconhecido);

    // A day without orders: the fields are known and null.
    tela->AdrockDateTimeEdit1->setDate(hoje.addDays(-1));
    ASSERT_TRUE(ordens().empty());
    EXPECT_TRUE(tela->Contexto().valorOrdem("ID_ORDEM_PRODUCAO").isNull());
    EXPECT_TRUE(tela->CampoOrdem("ID_ORDEM_PRODUCAO").isNull());
    // No station row was inserted in this test, so this field is null for the same reason: known,
    // but without a row.
    EXPECT_TRUE(tela->Contexto().valorEstacao("NOME_ALIAS").isNull());
}
} // namespace
