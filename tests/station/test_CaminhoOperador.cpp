// The station worked as an operator works it: the mouse on every function
// button, edits left with Tab, Enter or a click elsewhere, the windows
// answered as they come; each case checks what the screen shows and what
// the database received.

#include "EstacaoFixture.h"

#include "database/DataSetModel.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "devices/U_ConfiguracaoPorta.h"
#include "labels/PreviewZPL.h"
#include "station/RegrasPesagem.h"
#include "orders/U_MensagensPesagemDesossa.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace {

// Works a real station window with synthetic clicks and key strokes, then compares its labels,
// messages and focus with the rows stored in the database. A test writes its settings and rows
// first, starts a simulated scale, and then opens the window with abre(), which returns it ready
// for input. Readings reach the window through the simulator's commands and arrive asynchronously,
// so tests wait for their effect before they confirm a box. Dialogs are answered by the
// outraJanela callback and shown messages collect until vistas is cleared, so it is emptied before
// a step whose messages are counted.
class CaminhoOperador : public EstacaoFixture {
protected:
    /// Product 10 is the order's raw material; product 99 is not.
    void SetUp() override
    {
        EstacaoFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // checked here before the database is touched.
        if (HasFatalFailure())
            return;
        // With this setting on, a product outside the order's raw materials is refused, which the
        // refused-product test relies on.
        exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1");
    }

    // Qt gives keyboard focus inside the active window only. Activating the station before a click
    // lets focus checks work even after a dialog has taken the activation away.
    static void ativa(TF_PesagemDesossaDetalhe &t) { QApplication::setActiveWindow(&t); }

    static void clica(QWidget *w)
    {
        // The widget must sit in a station window: the cast is not checked, so a widget of some
        // other dialog must not be passed.
        ativa(*static_cast<TF_PesagemDesossaDetalhe *>(w->window()));
        // A check box takes the click on its box, at its left.
        const QPoint onde = qobject_cast<QCheckBox *>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, onde);
    }

    // The ways to leave an edit. Clique needs the fora argument of digita, because that widget
    // receives the click; the other two ignore it.
    enum class Saida { Tab, Enter, Clique };

    /// Clicks into an edit, types over what it held and leaves it as told
    /// (the click out lands on `fora`).
    static void digita(QLineEdit *edit, const QString &texto, Saida saida = Saida::Tab, QWidget *fora = nullptr)
    {
        // A real click comes first so that the edit's own reaction to being entered takes place;
        // the product edit, for example, closes an open reading at that moment.
        clica(edit);
        edit->selectAll();
        QTest::keyClicks(edit, texto);
        switch (saida) {
        case Saida::Tab:
            QTest::keyClick(edit, Qt::Key_Tab);
            break;
        case Saida::Enter:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case Saida::Clique:
            clica(fora);
            break;
        }
    }

    // Weights of order 11 in box number order, separated by a blank, as in "5.000 5.000".
    // string_agg over no rows is NULL, so coalesce turns an order without boxes into an empty
    // text.
    std::string pesos()
    {
        return scalar("SELECT coalesce(string_agg(peso::text, ' ' ORDER BY numero), '') FROM zelta_pec.pesagem_desossa"
                      " WHERE id_ordem_producao = " + std::to_string(ORDEM));
    }

    /// What a grid cell shows.
    static QString celula(QTableView *grid, int linha, int coluna)
    {
        const QModelIndex i = grid->model()->index(linha, coluna);
        // A column delegate may format the value when it paints, so the raw model text can differ
        // from what the operator sees. The delegate's displayText is asked first, and the display
        // role serves columns without such a delegate.
        if (auto *d = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(coluna)))
            return d->displayText(i.data(), QLocale::c());
        return i.data(Qt::DisplayRole).toString();
    }

    /// Product 10's weight window: 5 to 40 kg.
    void admiteDe5a40kg()
    {
        // The limits are percentages of the product's weight: the minimum is 50% of 10, which is 5
        // kg, and the maximum lies 300% above 10, which is 40 kg.
        exec("UPDATE zelta_ven.produto SET peso_bruto = 10 WHERE sequencial_produto = 10");
        exec("UPDATE zelta_pcp.parametros SET limite_peso_minimo = 50, limite_peso_maximo = 300");
    }

    /// Yield control on, and lot 7 "Lote Desossa" usable by the operator for
    /// species 1 in the plan's family, of which product 10 is a raw material.
    void loteSeteDaFamilia()
    {
        // The rows form a chain that has to be complete: product 10 has material 500, material 500
        // belongs to family 1, and plan 1 uses family 1. Lot 7 is tied to that family, to the
        // operator's login and to species 1. A test that wants a product refused can break one
        // link afterwards.
        exec("UPDATE zelta.config_zelta SET utiliza_rendimento = 1");
        exec("INSERT INTO zelta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)"
             " VALUES (7, 1, '7', 'Lote Desossa')");
        exec("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (500, 'Traseiro')");
        exec("INSERT INTO zelta_pcp.familia (id_familia, codigo_empresa, descricao) VALUES (1, 1, 'Bovinos')");
        exec("INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material)"
             " VALUES (1, 1, 500)");
        exec("UPDATE zelta_ven.produto SET codigo_material = 500 WHERE sequencial_produto = 10");
        exec("UPDATE zelta_pcp.tabela_pcp SET id_familia = 1 WHERE id_tabela_pcp = 1");
        exec("INSERT INTO zelta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (1, 7)");
        exec("INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (7, '"
             + usuarioPlanta().first + "')");
        exec("INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao, sigla) VALUES (1, 'Bovino', 'BOV')");
        exec("INSERT INTO zelta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (7, 1)");
    }

    /// The station on a simulated scale, with lot 7 of the plan's family and product 10's weight window.
    TF_PesagemDesossaDetalhe &abreComLoteSete()
    {
        // The data goes in before the window is opened, so the station starts with yield control,
        // the lot and the weight window already in force.
        loteSeteDaFamilia();
        admiteDe5a40kg();
        // The simulator's constructor waits for the line that names its terminal, so tty() can be
        // used right away for the scale item. Readings are then produced by the send command.
        sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
        balancaSerial(estacao(), sim->tty());
        return abre();
    }

    // Counts the boxes of all orders, unlike pesos(), so a box recorded under the wrong order
    // would be noticed too.
    int caixas() { return std::stoi(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa")); }

    /// The scale, empty since the last box, takes a box of this gross weight and
    /// settles (two equal readings).
    void assentaNaBalanca(TF_PesagemDesossaDetalhe &t, const QByteArray &bruto)
    {
        // The light, unstable reading tells the station that the last box has been lifted off. The
        // wait for Nova_Pesagem keeps the new weight from arriving while the station still holds
        // the old weighing.
        sim->comando("weight 0.2 unstable");
        sim->comando("send");
        // An ASSERT here leaves this helper and not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Nova_Pesagem; }, 3000));
        sim->comando("weight " + bruto + " stable");
        sim->comando("send");
        sim->comando("send");
    }

    // Held by the fixture, so the scale stays alive until after TearDown has closed the windows
    // that talk to it.
    std::unique_ptr<Simulador> sim;
};

// ---- Function buttons -------------------------------------------------------------

TEST_F(CaminhoOperador, EveryFunctionButton_ByMouseAndByItsKey_DoesTheSameThing)
{
    exec("UPDATE zelta.config_zelta SET utiliza_rendimento = 1"); // the lot edit and F11 take part
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 0);
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    // The flag fechaLeitura tells whether the function ends the open weighing. Going to the weight
    // edit with F7 is the one case that leaves it open; the others choose data for the box and
    // close it.
    const struct {
        const char *nome;
        QPushButton *botao;
        Qt::Key tecla;
        QWidget *foco;
        bool fechaLeitura;
    } casos[] = {
        {"F2 product", t.btnProduto, Qt::Key_F2, t.Edit3, true},
        {"F3 species", t.btnEspecie, Qt::Key_F3, t.DBLookupComboBox1, true},
        {"F4 typification", t.btnTipificacao, Qt::Key_F4, t.DBLookupComboBox2, true},
        {"F6 quality", t.btnQualidade, Qt::Key_F6, t.DBLookupComboBox3, true},
        {"F7 weight", t.btnPeso, Qt::Key_F7, t.Edit2, false},
        {"F11 lot", t.btnLote, Qt::Key_F11, t.Edit4, true},
    };
    for (const auto &c : casos) {
        for (const bool mouse : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (mouse ? " by mouse" : " by key"));
            ASSERT_TRUE(c.botao->isEnabled());
            // F1 switches between open and closed, so it is clicked only when the previous pass
            // closed the weighing. After F7 it is still open and a click would close it.
            if (t.pesagemFechada())
                clica(t.SpeedButton10);
            ASSERT_TRUE(t.Pesando);
            // Starting from the same neutral edit makes the focus found afterwards the work of the
            // button or key under test.
            t.Edit1->setFocus(); // the number: no handler of its own
            ASSERT_EQ(QApplication::focusWidget(), t.Edit1);
            if (mouse)
                clica(c.botao);
            else
                QTest::keyClick(t.Edit1, c.tecla);
            EXPECT_EQ(QApplication::focusWidget(), c.foco)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            EXPECT_EQ(t.Pesando, !c.fechaLeitura);
            EXPECT_EQ(t.pesagemFechada(), c.fechaLeitura);
        }
    }
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();

    // Touching the product edit closes the reading, as its key does.
    t.Edit1->setFocus();
    // The last pass above was F11, which closes the weighing, so this click opens it without a
    // check first.
    clica(t.SpeedButton10);
    ASSERT_TRUE(t.Pesando);
    clica(t.Edit3);
    EXPECT_FALSE(t.Pesando);
    EXPECT_EQ(t.SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
}

TEST_F(CaminhoOperador, SpeciesWithoutWeightClasses_LeavingTheSelectorSaysSoAndKeepsIt)
{
    exec("INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao, sigla) VALUES (1, 'Bovino', 'BOV')");
    exec("INSERT INTO zelta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)"
         " VALUES (1, 1, '10', 'Lote 10')");
    // The species is offered through a lot that is tied to both the species and the operator. No
    // weight class exists yet, which is the condition the message reports.
    exec("INSERT INTO zelta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (1, 1)");
    exec("INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (1, 'operador_teste')");
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.DBLookupComboBox1->count(), 1);
    vistas.clear();
    clica(t.btnEspecie);
    ASSERT_EQ(QApplication::focusWidget(), t.DBLookupComboBox1);
    clica(t.Edit3);
    ASSERT_EQ(mensagens().size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("Não existe faixa cadastrada para a espécie selecionada! "
                                                        "Cadastre antes de dar continuidade ao processo!"));
    // The window's own focus widget is asked instead of the application's, because closing the
    // message can leave no active window and the application would then report none.
    EXPECT_EQ(t.focusWidget(), t.DBLookupComboBox1) << "the focus goes back to the selector";

    // The class is added while the window stays open, so the next attempt to leave passes only if
    // the classes are read again at that moment.
    exec("INSERT INTO zelta_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao,"
         " peso_inicial, peso_final) VALUES (1, 1, 'Leve', 0, 999)");
    vistas.clear();
    clica(t.Edit3);
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), t.Edit3);
}

TEST_F(CaminhoOperador, ReaderSetUpButton_ShowsThePortSetUpAndReopensThePortAsChosen)
{
    // A second simulator stands in for the label reader, so scale and reader have a terminal each.
    Simulador leitor({"--pty", "--rate", "0"});
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'L' WHERE id_linha_producao = 1");
    // Values passed here replace the defaults of the same column in estacao(), so the keyboard
    // reader L becomes a serial reader S on the second terminal.
    balancaSerial(estacao("ESTACAO01", {{"tipo_leitor", "S"}, {"porta_leitor", leitor.tty()}}), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 2);
    ASSERT_TRUE(t.ComPortLeitor->Connected());
    ASSERT_EQ(t.ComPortLeitor->BaudRate(), 9600);
    const QSerialPort::Parity paridade = t.ComPortLeitor->Parity();
    // The dialog will choose even parity; if the port already had it, the accepted and the
    // cancelled pass could not be told apart.
    ASSERT_NE(paridade, QSerialPort::EvenParity);

    // Cancel comes first because it expects the original 9600. After an accepted pass the port
    // would already stand at 19200.
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "OK" : "Cancela");
        QString portaMostrada;
        // The callback is set anew in each pass because it refers to variables that live for that
        // pass only.
        outraJanela = [&](QDialog *d) {
            auto *c = qobject_cast<TF_ConfiguracaoPorta *>(d);
            if (!c)
                return int(QDialog::Rejected);
            portaMostrada = c->cmbPorta->currentText();
            // The same choices are made in both passes, so the cancelled one shows that picks made
            // in the dialog are dropped and not merely that nothing was picked.
            c->cmbVelocidade->setCurrentIndex(c->cmbVelocidade->findData(19200));
            c->cmbParidade->setCurrentIndex(c->cmbParidade->findData(int(QSerialPort::EvenParity)));
            return int(confirma ? QDialog::Accepted : QDialog::Rejected);
        };
        vistas.clear();
        clica(t.B_ConfLeitor);
        EXPECT_EQ(janelas(), std::vector<QString>{QStringLiteral("F_ConfiguracaoPorta")});
        EXPECT_EQ(portaMostrada, QString::fromStdString(leitor.tty()));
        EXPECT_TRUE(t.ComPortLeitor->Connected()) << "the reader is reopened either way";
        EXPECT_EQ(t.ComPortLeitor->BaudRate(), confirma ? 19200 : 9600);
        EXPECT_EQ(t.ComPortLeitor->Parity(), confirma ? QSerialPort::EvenParity : paridade);
    }
    // The set-up chosen is the one kept for the next start.
    QFile ini(pastaEstacao.filePath(QStringLiteral("PORT.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The file lies in the temporary station folder made by the fixture, so this reads what the
    // accepted pass has just written and touches no set-up outside the test.
    EXPECT_TRUE(ini.readAll().contains("19200"));
}

// ---- Product ------------------------------------------------------------------------

TEST_F(CaminhoOperador, RefusedProduct_CleansTheScreenForTheNextBox)
{
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    // The number is taken when the station opens, before the other box exists. It therefore goes
    // out of date with the next statement, and the refusal has to bring it up to 2.
    ASSERT_EQ(t.Edit1->text(), QStringLiteral("1"));
    // Another station records a box of this order meanwhile.
    planta->pesagem({.ordem = ORDEM, .peso = "12.5", .outras = {{"numero", "1"}}});
    vistas.clear();
    // Product 99 exists but is not the raw material of this order, so it is the order's rule that
    // refuses it and not a missing product.
    digita(t.Edit3, QStringLiteral("99"), Saida::Enter);
    ASSERT_EQ(mensagens().size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("O Produto 99 não está cadastrado como Matéria-Prima na OP 1! Verifique!"));
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("2")) << "the next number";
    EXPECT_EQ(t.DBGrid1->model()->rowCount(), 1) << "the grid shows the box";
    EXPECT_EQ(t.Label8->text(), QStringLiteral("0.000"));
    // After the refusal the weighing must not remain open, or the next reading could be taken for
    // a product that was not accepted.
    EXPECT_FALSE(t.Pesando);
}

// Stock control 2: the product typed decides the order and the entry mode.
TEST_F(CaminhoOperador, StockVersion2_TheProductTypedMovesTheStationToItsOrderAndMode)
{
    exec("UPDATE zelta.config_zelta SET versao_controle_estoque = 2");
    exec("UPDATE zelta_pcp.parametros SET reclas_produtos_entr_desossa = 1");
    exec("UPDATE zelta_rh.funcionario SET permitir_pesagem_desossa_aut = 1");
    exec("UPDATE zelta_pcp.ordem_producao SET ignora_pesagem_conferencia = 1 WHERE id_ordem_producao = 11");
    // Order 12 is in the same plan as order 11 but without the flag that skips the check weighing.
    // The two products therefore lead to different orders and to different entry modes.
    planta->ordem({.id = 12, .plano = 1, .produto = 99});
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.cmbOrdemProducao->count(), 2);
    ASSERT_TRUE(t.CheckBox1->isVisible());
    // The rest of the test types into the product edit, which must accept text although an order
    // is already selected.
    ASSERT_FALSE(t.Edit3->isReadOnly());

    digita(t.Edit3, QStringLiteral("10"));
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(t.formaEntrada(), 2) << "its order skips the check weighing: Leitor";
    // Mode 2 does not use the scale, so automatic confirmation is switched off with it. Mode 3,
    // reached through product 99, makes it available again.
    EXPECT_FALSE(t.CheckBox1->isEnabled());
    EXPECT_EQ(t.campoOrdem("ID_ORDEM_PRODUCAO").toInt(), 11);

    digita(t.Edit3, QStringLiteral("99"));
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(t.campoOrdem("ID_ORDEM_PRODUCAO").toInt(), 12) << "the list follows the product's order";
    EXPECT_EQ(t.cmbOrdemProducao->currentData().toInt(), 12);
    EXPECT_EQ(t.formaEntrada(), 3) << "Leitor e Balança";
    EXPECT_TRUE(t.CheckBox1->isEnabled()) << "automatic confirmation may be chosen again";
}

// ---- Weight ------------------------------------------------------------------------------

TEST_F(CaminhoOperador, RefusedWeight_StaysOnThePanelsUntilTheOperatorAnswers)
{
    // 10% of 100 kg makes the lower limit 10.00 kg. The scale shows 12.345 and the tare is 3.300,
    // so the net is 9.045: the gross would pass and the net does not.
    exec("UPDATE zelta_ven.produto SET peso_bruto = 100 WHERE sequencial_produto = 10");
    exec("UPDATE zelta_pcp.parametros SET limite_peso_minimo = 10, limite_peso_maximo = 100");
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0", "--model", "TOLEDO", "--weight", "12.345"});
    balancaSerial(estacao("ESTACAO01", {}, "TOLEDO"), sim->tty(), true, "TOLEDO");
    TF_PesagemDesossaDetalhe &t = abre();
    digita(t.Edit3, QStringLiteral("10"));
    ASSERT_TRUE(t.Pesando) << "the product opens the weighing";
    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    // The packets are sent one by one and each is awaited, so two separate equal readings are
    // known to have been received before the confirm button is expected to be enabled.
    for (int i = 0; i < 2; ++i) {
        sim->comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > i; }, 3000)) << sim->saida().toStdString();
    }
    ASSERT_TRUE(t.B_Confirma->isEnabled());
    QString alerta, bruto, liquido, f1;
    outraJanela = [&](QDialog *d) {
        if (auto *m = qobject_cast<TF_MensagensPesagemDesossa *>(d)) {
            alerta = m->Label1->text();
            // A reading arriving while the operator reads must not replace it.
            sim->comando("weight 30 stable");
            sim->comando("send");
            // The pause gives the 30 kg reading time to arrive while the dialog is still open. The
            // labels are copied after it, so they show whether the refused weight was replaced.
            pauseFor(200);
            bruto = t.Label8->text();
            liquido = t.Label22->text();
            f1 = t.SpeedButton10->text();
        }
        return int(QDialog::Rejected);
    };
    clica(t.B_Confirma);
    // The alert writes the net with two decimals while the panel keeps three, so 9.045 appears as
    // 9.04 here.
    EXPECT_EQ(alerta, QStringLiteral("Peso Inválido !!! 9.04 abaixo do peso mínimo 10.00"));
    EXPECT_EQ(bruto, QStringLiteral("12.345"));
    EXPECT_EQ(liquido, QStringLiteral("9.045"));
    EXPECT_EQ(f1, QStringLiteral("F1-E&ncerrar"));
    // Answered: the weighing is closed and nothing was recorded.
    EXPECT_FALSE(t.Pesando);
    EXPECT_EQ(t.SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
    EXPECT_EQ(t.Label8->text(), QStringLiteral("0.000"));
    // An empty text means no row for the order, so the refusal happened before anything was
    // stored.
    EXPECT_EQ(pesos(), "");
}

// Mode "Manual": weight, quantity, then a touch on F5 is one box.
TEST_F(CaminhoOperador, ManualMode_F5TouchedRightAfterTheQuantity_RecordsOneBox)
{
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 1");
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 1);
    digita(t.Edit3, QStringLiteral("10"));
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    // The weight is left by clicking on the quantity, which puts the focus there as it would be
    // for an operator.
    digita(t.Edit2, QStringLiteral("10.000"), Saida::Clique, t.nEdtQtdManual);
    t.nEdtQtdManual->selectAll();
    QTest::keyClicks(t.nEdtQtdManual, QStringLiteral("2"));
    // The quantity edit still has the focus when F5 is clicked: no Tab or Enter has confirmed it,
    // so the value just typed has to count all the same.
    clica(t.B_Confirma);
    // The 10.000 typed is divided by the quantity 2 and stored as two rows of 5.000, numbered 1
    // and 2. The next number offered is therefore 3.
    EXPECT_EQ(pesos(), "5.000 5.000") << textos().join(" | ").toStdString();
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("3"));
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
}

// ---- Tares -------------------------------------------------------------------------------

TEST_F(CaminhoOperador, HookRackTare_NegativeNetShownAsAWeight)
{
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    clica(t.cbGancheira);
    ASSERT_TRUE(t.cbGancheira->isChecked());
    ASSERT_TRUE(t.edtTaraGancheira->isVisible());
    clica(t.edtTaraGancheira);
    t.edtTaraGancheira->selectAll();
    QTest::keyClicks(t.edtTaraGancheira, QStringLiteral("1"));
    QTest::keyClick(t.edtTaraGancheira, Qt::Key_Tab);
    // An opened station already shows a tare of 3.300, and the 1 typed for the hook rack is added
    // to it. With nothing on the scale the net is 0 minus 4.300, and the minus sign has to stay in
    // front of a number with three decimals.
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-4.300"));
    EXPECT_EQ(t.Label22->text(), QStringLiteral("-4.300"));
    EXPECT_EQ(t.Edit2->text(), QStringLiteral("-4.300"));
}

// Yield control on: the plan's family is read again at F5. A product whose
// material left the family after it was chosen is refused by name, and
// nothing is recorded.
TEST_F(CaminhoOperador, ProductThatLeftThePlansFamily_RefusedAtF5_NothingRecorded)
{
    TF_PesagemDesossaDetalhe &t = abreComLoteSete();
    // The lot is entered before the product, so the product is checked against the family with the
    // lot already known.
    digita(t.Edit4, QStringLiteral("7"), Saida::Tab, t.Edit1);
    digita(t.Edit3, QStringLiteral("10"), Saida::Tab, t.Edit1);
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    // The product passed its check a moment ago; removing the link now leaves the later check at
    // F5 as the one that can refuse it.
    exec("DELETE FROM zelta_pcp.familia_materia_prima");
    // Typing the product may already have opened the weighing, and F1 would then close it, so the
    // button is clicked only when needed.
    if (!t.Pesando)
        clica(t.SpeedButton10);
    ASSERT_TRUE(t.Pesando);
    ASSERT_NO_FATAL_FAILURE(assentaNaBalanca(t, "12.000"));
    // The net of the settled weight is what F5 confirms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Label22->text() == RegrasPesagem::textoPeso(12.0 - t.taraTotal()); }, 3000))
        << t.Label22->text().toStdString();
    ASSERT_TRUE(t.B_Confirma->isEnabled());
    clica(t.B_Confirma);
    ASSERT_EQ(mensagens().size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("O Produto 10 não pertence à Família Bovinos"));
    EXPECT_EQ(mensagens().front().tamanhoFonte, 27);
    EXPECT_EQ(caixas(), 0);
    // The flag must still be set after the message was closed, which shows that the confirmation
    // ended as an error.
    EXPECT_TRUE(t.v_erro);
}

// The trolley tare and the lot, typed and left as an operator leaves them,
// are what the recorded box carries.
TEST_F(CaminhoOperador, TrolleyTareAndLot_LeftByTabEnterOrClick_AreOnTheRecordedBox)
{
    TF_PesagemDesossaDetalhe &t = abreComLoteSete();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    // The three rows use different tares, so a value left over from the previous box cannot pass.
    // The nets are 12 - 2 = 10, 13 - 1.25 = 11.75 and 14 - 0.5 = 13.5 kg, well within the 5 to 40
    // kg window.
    const struct {
        const char *nome;
        Saida saida;
        const char *tara, *bruto, *liquido;
    } casos[] = {
        {"Tab", Saida::Tab, "2.000", "12.000", "10.000"},
        {"Enter", Saida::Enter, "1.250", "13.000", "11.750"},
        {"click", Saida::Clique, "0.500", "14.000", "13.500"},
    };
    int gravadas = 0;
    QString alerta;
    // The callback keeps the text of a warning window, so that a box which is not recorded fails
    // with the reason the operator would have seen.
    outraJanela = [&](QDialog *d) {
        if (auto *m = qobject_cast<TF_MensagensPesagemDesossa *>(d))
            alerta = m->Label1->text();
        return int(QDialog::Rejected);
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The lot is typed again for each box, because the way of leaving this edit is also under
        // test.
        digita(t.Edit4, QStringLiteral("7"), c.saida, t.Edit1);
        EXPECT_EQ(t.id_parametro_lote, 7);
        EXPECT_EQ(t.Label16->text(), QStringLiteral("Lote Desossa"));
        digita(t.NumEdit1, QString::fromLatin1(c.tara), c.saida, t.Edit1);
        EXPECT_EQ(t.Label19->text(), QStringLiteral("-") + QString::fromLatin1(c.tara));
        digita(t.Edit3, QStringLiteral("10"), c.saida, t.Edit1);
        ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
        if (!t.Pesando)
            clica(t.SpeedButton10);
        ASSERT_TRUE(t.Pesando);
        ASSERT_NO_FATAL_FAILURE(assentaNaBalanca(t, c.bruto));
        // F5 confirms what the panel shows at that moment, so the test waits for the new net; a
        // click made too early could meet the previous state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Label22->text() == QLatin1String(c.liquido); }, 3000))
            << t.Label22->text().toStdString();
        ASSERT_TRUE(t.B_Confirma->isEnabled());
        clica(t.B_Confirma);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caixas() == gravadas + 1; }, 3000))
            << textos().join(" | ").toStdString() << alerta.toStdString();
        ++gravadas;
        // The highest number is the box just recorded. Net, trolley tare and lot are read from the
        // same row, so values spread over different boxes would not match.
        EXPECT_EQ(scalar("SELECT peso || ' ' || tara_carretilha || ' ' || id_parametro_lote FROM zelta_pec.pesagem_desossa"
                         " ORDER BY numero DESC LIMIT 1"),
                  std::string(c.liquido) + " " + c.tara + " 7");
        vistas.clear();
    }

    // A negative tare, left by Tab, is refused and the operator is back in the edit.
    digita(t.NumEdit1, QStringLiteral("-1"));
    ASSERT_EQ(mensagens().size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
    ativa(t); // the message closed: the station is the active window again
    EXPECT_TRUE(t.NumEdit1->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // The refused tare must not have recorded a box; the count stays at the three made in the
    // loop.
    EXPECT_EQ(caixas(), gravadas);
}

// The rods of a recipient, typed and left with Tab, make the recipient tare.
TEST_F(CaminhoOperador, RecipientRods_LeftByTab_AreTheTareOfTheRecordedBox)
{
    // A product that uses recipients brings up the recipient panel, and 0.25 kg is the weight of
    // one rod.
    exec("UPDATE zelta_ven.produto SET utiliza_recipiente_industrial = 1, tara_vara = 0.25"
         " WHERE sequencial_produto = 10");
    admiteDe5a40kg();
    exec("INSERT INTO zelta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso)"
         " VALUES (1, 1, 'Caixa plástica', 2)");
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    digita(t.Edit3, QStringLiteral("10"));
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    ASSERT_TRUE(t.pnlRecipiente->isVisible());
    digita(t.edtVaras, QStringLiteral("3"));
    // The recipient weighs 2 kg and three rods weigh 3 times 0.25, so the tare is 2.750.
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-2.750"));
    if (!t.Pesando)
        clica(t.SpeedButton10);
    ASSERT_TRUE(t.Pesando);
    // No box has been on the scale since the window opened, so the weight is sent directly, twice,
    // without the empty reading that assentaNaBalanca puts in between.
    sim->comando("weight 20 stable");
    sim->comando("send");
    sim->comando("send");
    // 20 kg gross less the 2.750 tare leaves 17.250.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Label22->text() == QLatin1String("17.250"); }, 3000))
        << t.Label22->text().toStdString();
    ASSERT_TRUE(t.B_Confirma->isEnabled());
    clica(t.B_Confirma);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixas() == 1; }, 3000))
        << textos().join(" | ").toStdString();
    // The rods and the recipient are stored apart, 0.750 and 2.000, so the sum can be checked
    // again from the row.
    EXPECT_EQ(scalar("SELECT peso || ' ' || qtde_vara || ' ' || tara_total_vara || ' ' || peso_recipiente"
                     " FROM zelta_pec.pesagem_desossa"),
              "17.250 3 0.750 2.000");
}

// The search buttons beside the product and the lot: the row chosen puts its
// code in the edit, which is then left as if typed.
TEST_F(CaminhoOperador, SearchButtons_TheRowChosenEntersItsCode)
{
    loteSeteDaFamilia();
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    // The guard must have a name and live to the end of the test: when it is destroyed it deletes
    // the search window and clears the global pointer, so an unnamed result would remove the
    // window at once.
    const auto pesquisa = janelaPesquisa();
    QStringList vistas1;
    outraJanela = [&](QDialog *d) {
        auto *p = qobject_cast<TF_PesquisaGlobal5 *>(d);
        // An inactive or empty search is cancelled, which leaves the edit without the code, and
        // the expectations below then fail instead of reading a field that is not there.
        if (!p || !p->query()->Active() || p->query()->IsEmpty())
            return int(QDialog::Rejected);
        // The code is noted before the choice is made, so the final comparison shows that each
        // button opened one search, the lot first and then the product.
        vistas1 << p->query()->Fields(0).AsString();
        p->query()->First();
        return int(QDialog::Accepted);
    };
    clica(t.SpeedButton12);
    EXPECT_EQ(t.Edit4->text(), QStringLiteral("7"));
    EXPECT_EQ(t.id_parametro_lote, 7);
    EXPECT_EQ(t.Label16->text(), QStringLiteral("Lote Desossa"));
    clica(t.SpeedButton1);
    EXPECT_EQ(t.Edit3->text(), QStringLiteral("10"));
    EXPECT_EQ(t.Label13->text(), QStringLiteral("Picanha"));
    EXPECT_EQ(vistas1, (QStringList{QStringLiteral("7"), QStringLiteral("10")}));
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
}

TEST_F(CaminhoOperador, HookRack_CannotChangeWhileItsLabelListIsOpen)
{
    // The limit of 6 pieces leaves room for the value 3 chosen below.
    exec("UPDATE zelta_pcp.parametros SET pecas_maxima_gancheira = 6");
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    clica(t.cbGancheira);
    ASSERT_TRUE(t.cbGancheira->isChecked());
    t.SpinGancheira->setValue(3);
    // A spin box silently limits a value that is out of range, so this confirms that 3 was really
    // taken before the test relies on it.
    ASSERT_EQ(t.SpinGancheira->value(), 3);
    // The test puts the label list into the station's own pointer, which is where the station
    // finds it when the hook rack is touched.
    t.F_PesagemDesossaLeituraEtiqueta = new TF_PesagemDesossaLeituraEtiqueta(db(), &t);
    t.F_PesagemDesossaLeituraEtiqueta->show();
    vistas.clear();
    clica(t.cbGancheira);
    ASSERT_EQ(mensagens().size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("Está iniciado a leitura de Etiquetas da Rastreabilidade!\r"
                                                        "Termine esse processo para poder alterar a gancheira!"));
    EXPECT_EQ(mensagens().front().tamanhoFonte, 25);
    // A click on a check box changes it before the station can object, so the station has to put
    // the mark back, and the piece count and the tare edit must survive that.
    EXPECT_TRUE(t.cbGancheira->isChecked());
    EXPECT_EQ(t.SpinGancheira->value(), 3);
    EXPECT_TRUE(t.edtTaraGancheira->isVisible());

    // Hiding the list is enough to release the hook rack: the pointer is still set, so the station
    // goes by whether the window is visible.
    t.F_PesagemDesossaLeituraEtiqueta->hide();
    vistas.clear();
    clica(t.cbGancheira);
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_FALSE(t.cbGancheira->isChecked());
}

// ---- What the screen shows ------------------------------------------------------------------

TEST_F(CaminhoOperador, Weights_OneFormatOnPanelsAndGrid_TitlesWhole)
{
    // The three weights are given with different numbers of decimals, so a grid that showed them
    // as typed would not line up; all are expected with three.
    planta->pesagem({.ordem = ORDEM, .peso = "1.43", .outras = {{"numero", "1"}}});
    planta->pesagem({.ordem = ORDEM, .peso = "1.385", .outras = {{"numero", "2"}}});
    planta->pesagem({.ordem = ORDEM, .peso = "22.2", .outras = {{"numero", "3"}}});
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    EXPECT_EQ(t.Label8->text(), QStringLiteral("0.000"));
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-3.300"));
    // The column is looked up by its field name, so the test does not depend on the order of the
    // grid's columns.
    const int peso = t.modeloPrincipal->columnOf(QStringLiteral("PESO"));
    ASSERT_GE(peso, 0);
    QStringList vistos;
    for (int r = 0; r < t.DBGrid1->model()->rowCount(); ++r)
        vistos << celula(t.DBGrid1, r, peso);
    // The latest box comes first, so the list runs from number 3 down to number 1.
    EXPECT_EQ(vistos, QStringList({"22.200", "1.385", "1.430"}));
    QHeaderView *h = t.DBGrid1->horizontalHeader();
    for (int c = 0; c < t.DBGrid1->model()->columnCount(); ++c) {
        if (!t.DBGrid1->isColumnHidden(c)) {
            // The size hint is the width the title needs; a narrower section would cut it. Hidden
            // columns are left out because nobody sees them.
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c))
                << t.DBGrid1->model()->headerData(c, Qt::Horizontal).toString().toStdString() << " is cut";
        }
    }
}

TEST_F(CaminhoOperador, LastLabelPicture_TakesItsPlaceWithoutMovingTheScreen)
{
    exec("UPDATE zelta_pcp.tabela_pcp SET origem = 'P' WHERE id_tabela_pcp = 1"); // the day's totals are shown
    sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim->tty());
    TF_PesagemDesossaDetalhe &t = abre();
    // A maximized or full-screen window would not keep the size requested on the next line.
    t.setWindowState(Qt::WindowNoState);
    t.resize(1600, 900);
    // Qt posts layout changes as events, so they are delivered here before positions are measured;
    // otherwise the old geometry would be recorded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(t.pnlTotalDia->isVisible());
    // The panels may be nested at different depths, so their corners are translated to the
    // station's coordinates, which shows a move caused by any parent.
    auto lugar = [&](QWidget *w) { return QRect(w->mapTo(&t, QPoint(0, 0)), w->size()); };
    const QRect peso = lugar(t.Panel9), dia = lugar(t.pnlTotalDia), grade = lugar(t.DBGrid1);
    EXPECT_LE(t.height(), 900);
    EXPECT_LE(dia.bottom(), t.height()) << "the day's totals are on screen";

    // A tall 4x6 label, as a destination layout prints it.
    PreviewZPL::registrarUltimaEtiqueta("^XA^PW812^LL1218^FO50,50^A0N,60,60^FDCAIXA 0004521047^FS"
                                        "^FO50,200^A0N,80,80^FD22.200 KG^FS^XZ");
    // The label registered just before is drawn here. At 812 by 1218 dots it is taller than wide
    // and would push the panels apart if its place were not fixed.
    t.mostraUltimaEtiqueta();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(t.imgUltimaEtiqueta->isVisible());
    EXPECT_FALSE(t.imgUltimaEtiqueta->pixmap().isNull());
    EXPECT_EQ(lugar(t.Panel9), peso);
    EXPECT_EQ(lugar(t.pnlTotalDia), dia);
    EXPECT_EQ(lugar(t.DBGrid1), grade);
    // A picture that raised the window's minimum height would make the window itself grow, which
    // the comparison of the panels alone might not show.
    EXPECT_LE(t.height(), 900);
}

} // namespace
