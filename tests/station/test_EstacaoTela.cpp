// The weighing station screen on the real server, its scales played by
// scale-sim on pseudo-terminals and over TCP.

#include "EstacaoFixture.h"

#include "database/DataSetModel.h"
#include "database/Query.h"
#include "devices/NumEdit.h"
#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "devices/TcpPort.h"
#include "dialogs/ModalHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>

#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTcpServer>
#include <QStyledItemDelegate>

namespace {

// Runs the weighing station dialog against a real database and simulated scales, and judges it by
// its labels, buttons, mode and captured messages. A typical test seeds the plant tables, starts a
// simulator, writes its terminal or port into the station's scale row and only then opens the
// dialog, which reads that setup while opening. Messages pile up until vistas is cleared, so a
// test that counts them clears first or starts from none. Tests that open several stations in turn
// empty estacoes and then listas between them, which also ends any reference returned by abre.
const QString kGuardaBalanca =
    QStringLiteral("Terminal: ESTACAO01. É necessário configurar a porta da Balança em Parâmetros de Produção!!");
const QString kGuardaIp =
    QStringLiteral("Terminal: ESTACAO01. É necessário configurar o IP da Balança em Parâmetros de Produção!!");
const QString kGuardaLeitor =
    QStringLiteral("Terminal: ESTACAO01. É necessário configurar a porta do Leitor em Parâmetros de Produção!!");

class EstacaoTela : public EstacaoFixture {
protected:
    /// Types into an edit and leaves it with Tab, as the operator does.
    static void digitaESai(TF_PesagemDesossaDetalhe &t, QLineEdit *edit, const QString &texto)
    {
        // Qt delivers focus changes only inside the active window. Without this line the Tab below
        // might move no focus, and whatever the station runs when the edit is left would not run.
        QApplication::setActiveWindow(&t);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    /// Looks at the screen for `ms` with the event loop running (a watch,
    /// not a wait for a condition: it has no outcome of its own).
    static void observa(int ms, const std::function<void()> &olhar)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < ms) {
            olhar();
            QTest::qWait(5);
        }
        // One more look after the loop catches what the last 5 ms of events changed, and gives at
        // least one sample even when ms is 0.
        olhar();
    }

    /// Sends one frame and waits until the station's packet reader cut it.
    static void envia(Simulador &sim, QSignalSpy &pacotes)
    {
        // The count is taken before the command, so a packet that arrives at once still counts as
        // new. The wait keeps the event loop running, which the station needs to receive the
        // bytes. A failed ASSERT here leaves only this helper: the calling test goes on with its
        // next line.
        const qsizetype antes = pacotes.count();
        sim.comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000))
            << "no packet reached the station; the scale said: " << sim.saida().toStdString();
    }
};

// ---- Opening -----------------------------------------------------------------

TEST_F(EstacaoTela, OpensFromTheListInTheLineEntryMode_SlaughterDateOpensInLeitor)
{
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    // Expected mode for each line default: nothing, B and the unknown X give 0, M gives 1, L gives
    // 2 and A gives 3. With a slaughter date on the order, B and M are both turned into 2, while A
    // keeps 3.
    const struct {
        const char *padrao;
        bool abate;
        int modo;
    } casos[] = {{"", false, 0},  {"B", false, 0}, {"M", false, 1}, {"L", false, 2}, {"A", false, 3},
                 {"X", false, 0}, {"B", true, 2},  {"M", true, 2},  {"A", true, 3}};
    for (const auto &c : casos) {
        exec(std::string("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = ")
             + (*c.padrao ? std::string("'") + c.padrao + "'" : std::string("NULL")) + " WHERE id_linha_producao = 1");
        // Both updates run for every case, writing NULL where a value is absent, so that a
        // slaughter date or default left by one case cannot decide the mode of the next.
        exec(std::string("UPDATE zelta_pcp.ordem_producao SET data_abate = ") + (c.abate ? "localtimestamp(0)" : "NULL"));
        TF_PesagemDesossa lista;
        lista.show();
        ASSERT_TRUE(lista.LocalizaOrdem(ORDEM));
        lista.setFabricaEstacao([](TF_PesagemDesossa &l) -> QDialog * { return new TF_PesagemDesossaDetalhe(l, &l); });
        int modo = -1;
        QString janela;
        // The hook gets the dialog that the list opens and reads its mode while the dialog still
        // exists, then answers Accepted in the operator's place. A window of another class leaves
        // modo at -1, which matches no expected mode, and its object name shows up in the first
        // check.
        outraJanela = [&](QDialog *d) {
            janela = d->objectName();
            if (auto *t = qobject_cast<TF_PesagemDesossaDetalhe *>(d))
                modo = t->formaEntrada();
            return int(QDialog::Accepted);
        };
        vistas.clear();
        lista.btnIniciar->click();
        EXPECT_EQ(janela, QStringLiteral("F_PesagemDesossaDetalhe")) << c.padrao << " " << c.abate;
        EXPECT_EQ(modo, c.modo) << "padrao '" << c.padrao << "' abate " << c.abate;
        EXPECT_TRUE(mensagens().empty()) << c.padrao << ": " << textos().join(" | ").toStdString();
    }
}

// Each case leaves out exactly the setting its mode needs. The reader case also has a scale
// without a port, yet the first message must be the reader's, so in mode L the reader's guard
// speaks before any complaint about the scale. Only the first message is compared; later ones
// would pass.
TEST_F(EstacaoTela, DeviceGuards_RefuseTheModeWithTheirMessage)
{
    const struct {
        const char *nome;
        const char *padrao;
        PlantBuilder::Colunas estacao;
        bool rede;
        QString mensagem;
    } casos[] = {
        {"serial scale without port", "B", {}, false, kGuardaBalanca},
        {"network scale without ip", "B", {}, true, kGuardaIp},
        {"serial reader without port", "L", {{"tipo_leitor", "S"}}, false, kGuardaLeitor},
    };
    for (const auto &c : casos) {
        // The scale setup of the previous case is removed, items before their parent rows, so that
        // the station finds only the scale added below. Otherwise the serial scale of the first
        // case would still be there when the network case opens.
        exec("DELETE FROM zelta_pcp.parametro_balanca_item");
        exec("DELETE FROM zelta_pcp.parametro_balanca");
        exec(std::string("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = '") + c.padrao
             + "' WHERE id_linha_producao = 1");
        const long long est = estacao("ESTACAO01", c.estacao);
        if (c.rede)
            planta->balanca({.estacao = est, .outras = {{"comunicacao", "I"}, {"id_balanca", "1"}}});
        else
            planta->balanca({.estacao = est, .outras = {{"id_balanca", "1"}}});
        vistas.clear();
        TF_PesagemDesossaDetalhe &t = abre();
        ASSERT_FALSE(mensagens().empty()) << c.nome;
        EXPECT_EQ(mensagens().front().texto, c.mensagem) << c.nome;
        EXPECT_EQ(mensagens().front().titulo, QStringLiteral(".:: Erro ::.")) << c.nome;
        EXPECT_FALSE(t.Pesando) << c.nome;
        estacoes.clear();
        listas.clear();
    }
}

TEST_F(EstacaoTela, RefusedModeSwitch_KeepsThePreviousMode)
{
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao("ESTACAO01", {{"tipo_leitor", "S"}}), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 0);
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    // The station has a serial reader with no port, and opening in mode 0 says nothing about it.
    // The guard speaks only when mode 2 is asked for, and the selection must then return to 0
    // instead of resting on a mode that has no device.
    t.rbFormaEntrada[2]->click();
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens().front().texto, kGuardaLeitor);
    EXPECT_EQ(t.formaEntrada(), 0);
}

TEST_F(EstacaoTela, OneScaleItem_LocksTheSelector_TwoLeaveItOpen)
{
    Simulador a({"--pty", "--rate", "0"}), b({"--pty", "--rate", "0"});
    const long long est = estacao();
    balancaSerial(est, a.tty());
    {
        TF_PesagemDesossaDetalhe &t = abre();
        EXPECT_EQ(t.cmbBalanca->count(), 1);
        EXPECT_FALSE(t.cmbBalanca->isEnabled());
        EXPECT_TRUE(t.cmbBalanca->isVisible());
    }
    estacoes.clear();
    listas.clear();
    // The false marks this second scale as not the default, so the order checked below is decided
    // by the default flag of the first one. The earlier station was closed beforehand because the
    // selector is expected to show the new scale in a freshly opened dialog.
    balancaSerial(est, b.tty(), false);
    TF_PesagemDesossaDetalhe &t = abre();
    EXPECT_EQ(t.cmbBalanca->count(), 2);
    EXPECT_TRUE(t.cmbBalanca->isEnabled());
    // The default scale comes first.
    EXPECT_EQ(t.cmbBalanca->itemText(0), QString::fromStdString("Balança serial " + a.tty()));
}

// ---- Readings ------------------------------------------------------------------

// Fixed TOLEDO routine on a pseudo-terminal: readings pair 1-2, 3-4, ...; only
// two equal stable ones with a positive net make a box ready.
TEST_F(EstacaoTela, TwoEqualStableReadings_MakeABoxReady_UnstableOrChangedDoNot)
{
    Simulador sim({"--pty", "--rate", "0", "--model", "TOLEDO", "--weight", "12.345"});
    balancaSerial(estacao("ESTACAO01", {}, "TOLEDO"), sim.tty(), true, "TOLEDO");
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    abrePesagem(t);
    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    // Edit2 receives the net weight when a box becomes ready, so its textChanged signal counts
    // ready boxes. The spy also catches a weight that was written and then replaced, which a look
    // at the final text would miss.
    QSignalSpy prontas(t.Edit2, &QLineEdit::textChanged);

    envia(sim, pacotes);
    EXPECT_EQ(t.Label8->text(), QStringLiteral("12.345"));
    EXPECT_EQ(t.Label22->text(), QStringLiteral("9.045")); // trolley tare 3.3
    EXPECT_FALSE(t.B_Confirma->isEnabled());
    envia(sim, pacotes);
    EXPECT_TRUE(t.B_Confirma->isEnabled());
    EXPECT_EQ(t.Edit2->text(), QStringLiteral("9.045"));
    EXPECT_DOUBLE_EQ(t.Peso_Gravar, 12.345 - 3.3);

    // An unstable reading re-arms and resets the pair.
    sim.comando("weight 15 unstable");
    envia(sim, pacotes);
    EXPECT_FALSE(t.B_Confirma->isEnabled());
    EXPECT_TRUE(t.Nova_Pesagem);
    // The count restarts after the unstable frame. The stable 15 is then the first of a new pair
    // and 15.1 breaks it, so Edit2 must stay untouched: an 11.700, which is 15 less the 3.3 tare,
    // would be a box made from a single reading. The next 15.1 has an equal before it and gives
    // 15.1 - 3.3 = 11.800.
    prontas.clear();
    sim.comando("stable");
    envia(sim, pacotes);
    sim.comando("weight 15.1 stable");
    envia(sim, pacotes); // 15 then 15.1: a changed pair
    EXPECT_FALSE(t.B_Confirma->isEnabled());
    EXPECT_EQ(prontas.count(), 0);
    envia(sim, pacotes); // 15.1 pairs with the 15.1 before it
    EXPECT_TRUE(t.B_Confirma->isEnabled());
    EXPECT_EQ(t.Edit2->text(), QStringLiteral("11.800"));
}

// Automatic confirmation with no product: refused once per weight on the
// scale, not on every ready reading; a changed or emptied scale asks again.
TEST_F(EstacaoTela, RefusedAutomaticConfirmation_NotRunAgainUntilTheScaleChangesOrEmpties)
{
    const struct {
        const char *estacao;
        const char *modelo;     ///< "" generic routine, every stable frame is ready
        // Converts ready readings into frames, so both routines go through the same steps:
        // leituras(4) sends 8 frames to the TOLEDO station and 4 to the generic one, and each gets
        // four chances to repeat the refusal.
        int quadrosPorLeitura;  ///< TOLEDO pairs two frames
    } rotinas[] = {{"ESTACAO01", "TOLEDO", 2}, {"ESTACAO02", "", 1}};
    for (const auto &r : rotinas) {
        SCOPED_TRACE(*r.modelo ? r.modelo : "generic");
        const bool toledo = *r.modelo != 0;
        QStringList args{"--pty", "--rate", "0", "--weight", "12.345"};
        if (toledo)
            args << "--model" << "TOLEDO";
        Simulador sim(args);
        balancaSerial(estacao(r.estacao, {}, r.modelo), sim.tty(), true, r.modelo);
        TF_PesagemDesossaDetalhe &t = abre(r.estacao);
        abrePesagem(t);
        // With the product empty, confirmation is bound to be refused, and the checkbox makes the
        // station confirm by itself. Together they turn each automatic attempt into one countable
        // message.
        t.Edit3->clear();
        t.CheckBox1->setChecked(true);
        QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
        vistas.clear();
        auto leituras = [&](int n) {
            for (int i = 0; i < n * r.quadrosPorLeitura; ++i)
                envia(sim, pacotes);
        };
        // Counts only the missing product message. The separate checks on the total number of
        // messages make sure that no other dialog slipped in between.
        auto recusas = [&] {
            int n = 0;
            for (const auto &m : mensagens())
                n += m.texto.trimmed() == QStringLiteral("É necessário informar o produto!");
            return n;
        };

        leituras(4);
        EXPECT_EQ(recusas(), 1) << textos().join(" | ").toStdString();
        EXPECT_EQ(mensagens().size(), 1u);
        sim.comando("weight 13");
        leituras(3);
        EXPECT_EQ(recusas(), 2) << "a changed weight is a new box";
        // Returning to the same 13 would not count as a change, so the zero in between is what
        // must re-arm the confirmation. The zero itself may not raise a message: refusals go 1, 2,
        // 3 for 12.345, 13 and 13 again, and the total stays at 3.
        sim.comando("weight 0");
        leituras(1);
        sim.comando("weight 13");
        leituras(3);
        EXPECT_EQ(recusas(), 3) << "the scale emptied: the same weight is a new box";
        EXPECT_EQ(mensagens().size(), 3u) << textos().join(" | ").toStdString();
        EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
        estacoes.clear(); // before its scale goes
        listas.clear();
    }
}

TEST_F(EstacaoTela, GarbledHalfNegativeAndOverloadFrames_NeverMakeABox)
{
    Simulador sim({"--pty", "--rate", "0", "--model", "TOLEDO", "--weight", "12.345"});
    balancaSerial(estacao("ESTACAO01", {}, "TOLEDO"), sim.tty(), true, "TOLEDO");
    TF_PesagemDesossaDetalhe &t = abre();
    abrePesagem(t);
    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    QSignalSpy prontas(t.Edit2, &QLineEdit::textChanged);
    envia(sim, pacotes); // one good stable reading: the next equal one would make a box
    // These go out through comando and not envia, because envia insists on a new packet after each
    // send and a damaged or cut frame need not produce one. A negative and an overloaded weight
    // are each set first and then sent.
    for (const char *ruim : {"garble", "half", "weight -12.345 stable", "send", "overload", "send",
                             "raw \\x02100012\\x0d", "garble"})
        sim.comando(ruim);
    sim.comando("weight 20 stable"); // one reading after the refused ones: still no pair
    sim.comando("send");
    // The bytes arrive in the order they were sent, so once the gross weight shows 20.000 the bad
    // frames before it have been dealt with. Only then does a count of zero ready boxes prove
    // anything; checked earlier, it could pass because nothing had arrived yet.
    ASSERT_TRUE(mostraBruto(t, QStringLiteral("20.000")));
    EXPECT_EQ(prontas.count(), 0);
    EXPECT_FALSE(t.B_Confirma->isEnabled());
}

// ---- Tares -------------------------------------------------------------------------

TEST_F(EstacaoTela, EachTareChangesTheNetAsWritten)
{
    exec("UPDATE zelta_ven.produto SET tara_balancim = 0.7 WHERE sequencial_produto = 10");
    // Makes product 10 an admitted one for the order. With this parameter at 0 and no other
    // admitted product, its entry would be refused and the rocker beam step would have no product
    // tare to add.
    exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1");
    Simulador sim({"--tcp-server", "0", "--rate", "30", "--weight", "20"});
    balancaRede(estacao(), sim.porta());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    abrePesagem(t);
    ASSERT_TRUE(mostraBruto(t, QStringLiteral("20.000")));
    // Label19 shows the tare at once, but the net is worked out again only as readings come in, so
    // it is waited for. The tares add up along the test: 20 - 2 = 18, less 1.5 for the hook rack
    // gives 16.5, less the product's 0.7 gives 15.8.
    auto liquido = [&](const char *esperado) {
        return QTest::qWaitFor([&] { return t.Label22->text() == QLatin1String(esperado); }, 3000);
    };
    EXPECT_TRUE(liquido("16.700")) << t.Label22->text().toStdString(); // the trolley's 3.3 in force

    // Setting the value from code does not leave the edit, so the exit handler is called directly.
    // The same holds for the other edits and checkboxes of this test: each change is followed by
    // the handler the operator's action would have reached.
    t.NumEdit1->setValue(2);
    t.NumEdit1Exit();
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-2.000"));
    // The trolley tare hands the focus to the product, whose entry closes the reading.
    EXPECT_FALSE(t.Pesando);
    abrePesagem(t);
    EXPECT_TRUE(liquido("18.000")) << t.Label22->text().toStdString();

    t.cbGancheira->setChecked(true);
    t.cbGancheiraClick();
    t.edtTaraGancheira->setValue(1.5);
    t.edtTaraGancheiraExit();
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-3.500"));
    EXPECT_TRUE(liquido("16.500")) << t.Label22->text().toStdString();

    // Rocker beam: the product's tare.
    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    t.chkBalancim->setChecked(true);
    t.chkBalancimClick();
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-4.200"));
    EXPECT_TRUE(liquido("15.800")) << t.Label22->text().toStdString();

    // A negative tare is refused and changes nothing.
    t.NumEdit1->setValue(-1);
    t.NumEdit1Exit();
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
    EXPECT_TRUE(t.v_erro);
}

TEST_F(EstacaoTela, RecipientWithRods_ReplacesTrolleyAndHookRack)
{
    exec("UPDATE zelta_ven.produto SET utiliza_recipiente_industrial = 1, tara_vara = 0.25"
         " WHERE sequencial_produto = 10");
    exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1");
    exec("INSERT INTO zelta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso)"
         " VALUES (1, 1, 'Caixa plástica', 2)");
    Simulador sim({"--tcp-server", "0", "--rate", "30", "--weight", "20"});
    balancaRede(estacao(), sim.porta());
    TF_PesagemDesossaDetalhe &t = abre();
    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    ASSERT_TRUE(t.pnlRecipiente->isVisible());
    // Three rods at 0.25 plus the recipient's own weight of 2 make 2.75, and 20 - 2.75 = 17.25.
    // The trolley edit must drop to 0, or its tare would be taken off a second time. The test
    // picks no recipient: the single one registered is used.
    t.edtVaras->setValue(3);
    t.edtVarasExit();
    EXPECT_DOUBLE_EQ(t.vTaraTotalRecipiente, 2.75);
    EXPECT_EQ(t.NumEdit1->Value(), 0);
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-2.750"));
    abrePesagem(t);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.Label22->text() == QLatin1String("17.250"); }, 3000))
        << t.Label22->text().toStdString();
}

TEST_F(EstacaoTela, FixedTare_TakesTheCompanyValuesAndLocksTheEdits)
{
    // The hook rack value of 1 is configured but must not enter the total, because nothing here
    // ticks the hook rack: the label shows 2.5 alone. Both edits are locked all the same, so the
    // operator cannot replace the company's values.
    exec("UPDATE zelta_pcp.parametros SET tara_fixa_desossa = 1, tara_carretilha = 2.5, tara_gancheira = 1");
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    EXPECT_TRUE(t.tara_fixa);
    EXPECT_EQ(t.NumEdit1->Value(), 2.5);
    EXPECT_FALSE(t.NumEdit1->isEnabled());
    EXPECT_FALSE(t.edtTaraGancheira->isEnabled());
    EXPECT_EQ(t.Label19->text(), QStringLiteral("-2.500"));
    EXPECT_EQ(t.tara_carretilha_produto, 2.5);
}

// ---- Request protocol, manual weight ------------------------------------------------

TEST_F(EstacaoTela, RequestProtocol_F5SendsTheCommandAndTakesExactlyOneReading)
{
    Simulador sim({"--pty", "--rate", "0", "--request", "5", "--weight", "12.345"});
    // The command stored for the station has to equal the one the simulator was told to answer,
    // and a rate of 0 keeps it from sending unasked. The packet counted below can therefore only
    // be the answer to F5.
    balancaSerial(estacao(), sim.tty(), true, {}, {{"protocolo_captura_peso", "1"}, {"comando_leitura_balanca", "5"}});
    TF_PesagemDesossaDetalhe &t = abre();
    EXPECT_FALSE(t.CheckBox1->isVisible());
    EXPECT_FALSE(t.CheckBox1->isChecked());
    EXPECT_EQ(t.lblMensagem->text(), QStringLiteral("Aguardando Pesagem ..."));
    abrePesagem(t);
    // Confirm is already enabled although no weight has arrived. In this protocol the button does
    // not wait for a ready box as it does with a scale that sends continuously.
    EXPECT_TRUE(t.B_Confirma->isEnabled());
    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    QApplication::setActiveWindow(&t);
    t.Edit2->setFocus();
    QTest::keyClick(t.Edit2, Qt::Key_F5);
    // The wait asks for exactly one packet and not for at least one, so two that arrive together
    // also fail. The simulator's own log is checked afterwards, to tell one request answered once
    // from several requests of which one was read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() == 1; }, 3000)) << sim.saida().toStdString();
    QTest::qWait(300); // a second frame would have come by now
    EXPECT_EQ(pacotes.count(), 1);
    EXPECT_EQ(sim.saida().count(QStringLiteral("request answered")), 1) << sim.saida().toStdString();
}

TEST_F(EstacaoTela, ManualMode_WeightTypedAndScaleIgnored)
{
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 1");
    Simulador sim({"--pty", "--rate", "30", "--weight", "20"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 1);
    EXPECT_TRUE(t.rbFormaEntrada[1]->isEnabled());
    EXPECT_FALSE(t.Edit2->isReadOnly());
    EXPECT_TRUE(t.B_Confirma->isEnabled());
    EXPECT_FALSE(t.Pesando);
    EXPECT_FALSE(t.cmbBalanca->isVisible());
    QTest::qWait(200); // the scale keeps sending; the manual station does not show it
    // Compares against the scale's weight and not against a fixed text, so the test does not
    // depend on what the label shows while idle.
    EXPECT_NE(t.Label8->text(), QStringLiteral("20.000"));
}

TEST_F(EstacaoTela, ManualNotAllowedToTheOperator_FallsBackToBalanca)
{
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 1");
    // The line still asks for manual entry, as in the test before, and only the employee's
    // permission differs. The station must open in mode 0 and also disable the manual button,
    // otherwise one click would get round the permission.
    exec("UPDATE zelta_rh.funcionario SET pesagem_desossa_manual = 0");
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    EXPECT_EQ(t.formaEntrada(), 0);
    EXPECT_FALSE(t.rbFormaEntrada[1]->isEnabled());
}

// ---- Keys -------------------------------------------------------------------------

TEST_F(EstacaoTela, KeyMap_IgnoredForAClosedOrder)
{
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    // P is the order that accepts keys and A the closed one. Both run through the same key
    // presses, so each expectation is written as the negation of fechada.
    for (const char *situacao : {"P", "A"}) {
        exec(std::string("UPDATE zelta_pcp.ordem_producao SET situacao = '") + situacao + "'");
        TF_PesagemDesossaDetalhe &t = abre();
        QApplication::setActiveWindow(&t);
        t.Edit2->setFocus();
        QTest::keyClick(t.Edit2, Qt::Key_F1);
        // F1 may move the focus, so the next key goes to whichever widget holds it now, as a real
        // key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        const bool fechada = *situacao == 'A';
        // This holds in both cases, for an open order because F2 closed the weighing and for a
        // closed one because it never opened. What tells them apart is the focus reaching Edit3
        // and the second F1 opening the weighing again.
        EXPECT_EQ(t.Pesando, false) << situacao; // F2 closes what F1 opened
        EXPECT_EQ(QApplication::focusWidget() == t.Edit3, !fechada) << situacao;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_EQ(t.Pesando, !fechada) << situacao;
        estacoes.clear();
        listas.clear();
    }
}

// ---- Product and lot ----------------------------------------------------------------

TEST_F(EstacaoTela, ProductAndLotRefusals_ChangeNothing)
{
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    // The message is compared whole, including the double space after Família, so a change in how
    // the text is put together shows up here.
    const QString familia = QStringLiteral("Este Produto não pertence à Família  ou não é o produto selecionado na "
                                           "Ordem de Produção!");
    const struct {
        const char *nome;
        const char *exige;
        const char *codigo;
        QString mensagem;
        bool semF1; // no admitted product at all also disables F1
    } casos[] = {
        {"not in the order's products", "1", "99",
         QStringLiteral("O Produto 99 não está cadastrado como Matéria-Prima na OP 1! Verifique!"), false},
        {"no admitted products at all", "0", "10", familia, true},
        {"unknown code", "1", "12345",
         QStringLiteral("O Produto 12345 não está cadastrado como Matéria-Prima na OP 1! Verifique!"), false},
    };
    // Each case opens its own station, because a refusal can leave F1 disabled and v_erro set, and
    // the next case would inherit both. The parameter is written before opening, so the dialog
    // starts with the setting under test.
    for (const auto &c : casos) {
        exec(std::string("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = ") + c.exige);
        TF_PesagemDesossaDetalhe &t = abre();
        vistas.clear();
        digitaESai(t, t.Edit3, QLatin1String(c.codigo));
        ASSERT_EQ(mensagens().size(), 1u) << c.nome << ": " << textos().join(" | ").toStdString();
        EXPECT_EQ(mensagens().front().texto, c.mensagem) << c.nome;
        EXPECT_TRUE(t.v_erro) << c.nome;
        EXPECT_FALSE(t.Pesando) << c.nome;
        EXPECT_EQ(t.SpeedButton10->isEnabled(), !c.semF1) << c.nome;
        EXPECT_TRUE(t.Label13->text().isEmpty() || t.Label13->text() == QLatin1String("-")) << c.nome;
        estacoes.clear();
        listas.clear();
    }

    // The admitted product opens the weighing.
    exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1");
    TF_PesagemDesossaDetalhe &t = abre();
    vistas.clear();
    digitaESai(t, t.Edit3, QStringLiteral("10"));
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(t.Label13->text(), QStringLiteral("Picanha"));
    EXPECT_TRUE(t.Pesando);
}

TEST_F(EstacaoTela, UnknownLot_DisablesF1WithItsMessage)
{
    // The lot is typed and left with Tab, so the refusal comes from the edit's own exit. Only the
    // start of the message is compared, up to where the family's name follows. The lot id must
    // stay 0, so that no later step can use a lot that was refused.
    exec("UPDATE zelta.config_zelta SET utiliza_rendimento = 1");
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    vistas.clear();
    digitaESai(t, t.Edit4, QStringLiteral("777"));
    ASSERT_EQ(mensagens().size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_TRUE(mensagens().front().texto.startsWith(QStringLiteral("Este Lote não pertence à Família ")));
    EXPECT_EQ(t.id_parametro_lote, 0);
    EXPECT_FALSE(t.SpeedButton10->isEnabled());
}

// ---- Several scales, several stations ----------------------------------------------

TEST_F(EstacaoTela, OneStationTwoScales_ShowsOnlyTheSelectedOne)
{
    Simulador a({"--tcp-server", "0", "--rate", "20", "--weight", "5"});
    Simulador b({"--tcp-server", "0", "--rate", "20", "--weight", "7"});
    const long long est = estacao();
    balancaRede(est, a.porta(), true, "Mesa A");
    balancaRede(est, b.porta(), false, "Mesa B");
    TF_PesagemDesossaDetalhe &t = abre();
    abrePesagem(t);
    QStringList vistos;
    // Notes a text only when it differs from the last one noted, so 600 ms of polling gives a
    // short list of what the label showed, in order. A brief appearance of the other scale's
    // weight stays in that list.
    auto anota = [&](int ms) {
        observa(ms, [&] {
            if (vistos.isEmpty() || vistos.back() != t.Label8->text())
                vistos << t.Label8->text();
        });
    };
    anota(600);
    EXPECT_TRUE(vistos.contains(QStringLiteral("5.000"))) << vistos.join(',').toStdString();
    EXPECT_FALSE(vistos.contains(QStringLiteral("7.000"))) << vistos.join(',').toStdString();

    t.cmbBalanca->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not when the index is set from code, so
    // the signal is sent by hand to make the station change scales.
    emit t.cmbBalanca->activated(1);
    abrePesagem(t);
    // The label may still show 5.000 from the first scale, so the list is cleared only after 7.000
    // has appeared. From then on a single different text breaks the comparison with the
    // one-element list.
    ASSERT_TRUE(mostraBruto(t, QStringLiteral("7.000")));
    vistos.clear();
    anota(600);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("7.000")});
}

TEST_F(EstacaoTela, TwoStationsOnOneOrder_EachSeesItsOwnScale)
{
    Simulador a({"--pty", "--rate", "20", "--weight", "5"});
    Simulador b({"--tcp-server", "0", "--rate", "20", "--weight", "7"});
    balancaSerial(estacao("ESTACAO01"), a.tty());
    balancaRede(estacao("ESTACAO02"), b.porta());
    TF_PesagemDesossaDetalhe &um = abre("ESTACAO01");
    TF_PesagemDesossaDetalhe &dois = abre("ESTACAO02");
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(um.nomeTerminal, QStringLiteral("ESTACAO01"));
    EXPECT_EQ(dois.nomeTerminal, QStringLiteral("ESTACAO02"));
    abrePesagem(um);
    abrePesagem(dois);
    // Sets collect every text sampled during the watch, not just the last one. A station that
    // showed the other's weight even for one sample would fail, which matters because both dialogs
    // live in the same process and work on the same order.
    QSet<QString> viuUm, viuDois;
    observa(800, [&] {
        viuUm << um.Label8->text();
        viuDois << dois.Label8->text();
    });
    EXPECT_TRUE(viuUm.contains(QStringLiteral("5.000")));
    EXPECT_FALSE(viuUm.contains(QStringLiteral("7.000")));
    EXPECT_TRUE(viuDois.contains(QStringLiteral("7.000")));
    EXPECT_FALSE(viuDois.contains(QStringLiteral("5.000")));
}

// ---- Label layouts at show ---------------------------------------------------------

TEST_F(EstacaoTela, Show_TakesTheDestinationLayoutAndPreloadsTheGraphicPackagesOfTheOrdersLayouts)
{
    // Three layouts, each with its own graphic package: 9 is reached through the order's
    // destination, 10 through the production line, and 11 by nothing. FpLayout must be 9, so the
    // destination wins over the line, while the packages of both are loaded and package 3 is left
    // out.
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, sql, ativo) VALUES (9, 'SELECT 1', 1), (10, 'SELECT 1', 1),"
         " (11, 'SELECT 1', 1)");
    exec("INSERT INTO zelta_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (1, 'Destino'), (2, 'Linha'), (3, 'Outro')");
    exec("INSERT INTO zelta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (9, 1), (10, 2), (11, 3)");
    exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, imprime_etiqueta, layout_etiqueta) VALUES (1, 'UE', 1, 9)");
    exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (1, 1)");
    // Ties the chain together: the order's table leads to sales order 1, which leads to
    // destination 1 and its layout 9. Deleting this row later is enough to leave the order without
    // a destination, although the destination itself stays registered.
    exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (1, 1, 1)");
    exec("UPDATE zelta_pcp.linha_producao SET id_layout_etq_entrada_desossa = 10 WHERE id_linha_producao = 1");
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(t.FpLayout, 9);
    ASSERT_TRUE(t.Q_Grf && t.Q_Grf->Active());
    QStringList pacotes;
    for (t.Q_Grf->First(); !t.Q_Grf->Eof(); t.Q_Grf->Next())
        pacotes << t.Q_Grf->FieldByName(QStringLiteral("ID_PACOTE_GRF")).AsString();
    EXPECT_EQ(pacotes, QStringList({"1", "2"})) << "the destination's and the line's, not the unused layout's";

    // An order without destination nor line layout preloads nothing.
    estacoes.clear();
    listas.clear();
    exec("DELETE FROM zelta_pcp.item_tabela_pcp");
    exec("UPDATE zelta_pcp.linha_producao SET id_layout_etq_entrada_desossa = NULL");
    TF_PesagemDesossaDetalhe &sem = abre();
    EXPECT_DOUBLE_EQ(sem.FpLayout, 0);
    // The query must be open even when it finds nothing, so code that walks the packages meets an
    // empty result and not a closed one.
    ASSERT_TRUE(sem.Q_Grf && sem.Q_Grf->Active());
    EXPECT_TRUE(sem.Q_Grf->IsEmpty());
}

// ---- A scale that goes away -----------------------------------------------------------

TEST_F(EstacaoTela, SilentOrVanishedScale_SaidOnce_ManualModeStillWorks)
{
    Simulador sim({"--pty", "--rate", "20", "--weight", "5"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    // Shortens the silence the station tolerates to 300 ms, so the warning falls well inside the 3
    // second waits. It must stay longer than the gap between two frames, or the status label would
    // already be visible before the scale is muted.
    t.silencioBalancaMs = 300;
    abrePesagem(t);
    ASSERT_TRUE(mostraBruto(t, QStringLiteral("5.000")));
    EXPECT_FALSE(t.lblStatusBalanca->isVisible());
    sim.comando("mute");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.lblStatusBalanca->isVisible(); }, 3000));
    EXPECT_TRUE(t.lblStatusBalanca->text().startsWith(QStringLiteral("A balança não envia pesos.")));
    sim.comando("unmute");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.lblStatusBalanca->isVisible(); }, 3000));

    sim.p.kill(); // the scale vanishes with its pseudo-terminal
    sim.p.waitForFinished(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.lblStatusBalanca->isVisible(); }, 3000));
    QTest::qWait(200); // a box would come queued after the loss
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString(); // said on screen, no dialog

    // With the scale gone, manual entry must still be reachable: the weight edit opens, confirm is
    // enabled, and the switch itself brings up no message about the lost device.
    t.rbFormaEntrada[1]->click();
    EXPECT_EQ(t.formaEntrada(), 1);
    EXPECT_FALSE(t.Edit2->isReadOnly());
    EXPECT_TRUE(t.B_Confirma->isEnabled());
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
}

// Channel failures come back from the device layer and are told once, in the
// station's own warning: a network scale nobody listens on, a reader port that
// does not exist, a reader port that vanishes mid-shift.
TEST_F(EstacaoTela, DeviceFailures_ToldOnceInTheStationsWarning)
{
    // Listening for a moment makes the system assign a free port, and closing it again leaves a
    // number on which a connection is refused. A fixed number could belong to a running service.
    QTcpServer ninguem;
    ASSERT_TRUE(ninguem.listen(QHostAddress::LocalHost));
    const quint16 porta = ninguem.serverPort();
    ninguem.close();
    const QString rede = mensagemPortaIndisponivel(QStringLiteral("127.0.0.1:%1").arg(porta));
    {
        balancaRede(estacao("ESTACAO01", {{"tipo_leitor", "S"}, {"porta_leitor", "/dev/pts/nao-existe"}}), porta);
        TF_PesagemDesossaDetalhe &t = abre();
        // The failed connection is reported through the event loop, after the dialog has opened,
        // so the reader's message comes first and the network's second. The wait also leaves time
        // for a repeated warning, which would push the count above 2.
        QTest::qWait(200);
        ASSERT_EQ(mensagens().size(), 2u) << textos().join(" | ").toStdString();
        EXPECT_EQ(mensagens()[0].janela, QStringLiteral("MsgAdvertencia"));
        EXPECT_TRUE(mensagens()[0].texto.startsWith(mensagemPortaIndisponivel(QStringLiteral("/dev/pts/nao-existe"))))
            << mensagens()[0].texto.toStdString();
        EXPECT_EQ(mensagens()[1].janela, QStringLiteral("MsgAdvertencia"));
        EXPECT_EQ(mensagens()[1].texto, rede);
        EXPECT_FALSE(t.ssClientBalanca->Connected());
    }
    estacoes.clear();
    listas.clear();

    Simulador balanca({"--pty", "--rate", "0"});
    // Held by pointer so the reader can be destroyed in the middle of the test while the scale
    // keeps running. Its terminal name is copied first, because the expected message needs it
    // after the simulator is gone.
    auto leitor = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
    const std::string ttyLeitor = leitor->tty();
    balancaSerial(estacao("ESTACAO02", {{"tipo_leitor", "S"}, {"porta_leitor", ttyLeitor}}), balanca.tty());
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'L' WHERE id_linha_producao = 1"); // "Leitor" holds the reader open
    TF_PesagemDesossaDetalhe &t = abre("ESTACAO02");
    ASSERT_EQ(t.formaEntrada(), 2);
    vistas.clear();
    ASSERT_TRUE(t.ComPortLeitor->Connected());
    leitor.reset(); // the reader vanishes with its pseudo-terminal
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mensagens().empty(); }, 3000));
    // The first message has arrived; this pause gives a second one the chance to appear, so the
    // count of 1 shows that the loss is told once and not on every failed read.
    QTest::qWait(200);
    ASSERT_EQ(mensagens().size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens()[0].janela, QStringLiteral("MsgAdvertencia"));
    EXPECT_EQ(mensagens()[0].texto, mensagemPortaIndisponivel(QString::fromStdString(ttyLeitor)));
}

// ---- Look-ups the readers use ------------------------------------------------------

TEST_F(EstacaoTela, CompanyLookUpsOpenAtShow_LocalizaParametrosFiltersByColumn)
{
    exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
         " formato_numero_caixa) VALUES (1, 1, '00000000')");
    exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao)"
         " VALUES (1, 7, 'Caixa'), (2, 8, 'Outra')");
    // Key 7 owns two columns, and key 8 repeats PESO on purpose. Asking for 7 and PESO must give
    // the single row at position 9; if the key were ignored, the row at position 1 would come too
    // and the count would be 2.
    exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras,"
         " id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES"
         " (1, 1, 'NUMERO_CAIXA', 1, 8), (2, 1, 'PESO', 9, 6), (3, 2, 'PESO', 1, 6)");
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(t.Q_ParametroNumeroEtiqueta && t.Q_ParametroNumeroEtiqueta->Active());
    EXPECT_EQ(t.Q_ParametroNumeroEtiqueta->FieldByName("SIF").AsString(), QStringLiteral("1234"));
    EXPECT_EQ(t.Q_ParametroNumeroEtiqueta->FieldByName("FORMATO_NUMERO_CAIXA").AsString(), QStringLiteral("00000000"));
    ASSERT_TRUE(t.Q_ParametrosVendas && t.Q_ParametrosVendas->Active());

    t.LocalizaParametros(7, QStringLiteral("PESO"));
    ASSERT_EQ(t.Q_ParametoCodigoBarras->RecordCount(), 1);
    EXPECT_EQ(t.Q_ParametoCodigoBarras->FieldByName("POSICAO").AsInteger(), 9);
    // Without a column the filter falls back to the key alone and returns both rows of key 7. A
    // key that is not registered, like 9 below, gives an empty result and no error.
    t.LocalizaParametros(7, QString());
    EXPECT_EQ(t.Q_ParametoCodigoBarras->RecordCount(), 2);
    t.LocalizaParametros(9, QString());
    EXPECT_EQ(t.Q_ParametoCodigoBarras->RecordCount(), 0);
}

TEST_F(EstacaoTela, Grid_NumberWithFourDigitsNewestFirst)
{
    planta->pesagem({.ordem = ORDEM, .peso = "10.5", .outras = {{"numero", "7"}}});
    planta->pesagem({.ordem = ORDEM, .peso = "11", .outras = {{"numero", "8"}}});
    Simulador sim({"--pty", "--rate", "0"});
    balancaSerial(estacao(), sim.tty());
    TF_PesagemDesossaDetalhe &t = abre();
    auto *modelo = t.DBGrid1->model();
    ASSERT_EQ(modelo->rowCount(), 2);
    // The column is found by name in the main model and the same index is then used on the grid's
    // model and delegate, so the two must keep their columns in the same order.
    const int c = t.modeloPrincipal->columnOf(QStringLiteral("NUMERO"));
    EXPECT_EQ(modelo->headerData(c, Qt::Horizontal).toString(), QStringLiteral("Número"));
    auto *delegado = qobject_cast<QStyledItemDelegate *>(t.DBGrid1->itemDelegateForColumn(c));
    ASSERT_NE(delegado, nullptr);
    // The four digits come from the column's delegate, so the text is asked of the delegate and
    // not read from the model. Row 0 holding 8 and not 7 is what proves that the newest comes
    // first, and the next number offered is 8 + 1 = 9.
    EXPECT_EQ(delegado->displayText(modelo->index(0, c).data(), QLocale::c()), QStringLiteral("0008"));
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("9")); // the next box's number
    EXPECT_TRUE(t.SpeedButton11->isEnabled());   // F10 only with rows
}

} // namespace
