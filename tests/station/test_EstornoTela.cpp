// Undoing weighings from the station as an operator does it: a box label of
// three pieces read in "Leitor" and confirmed, then F10 (the key, and the
// button by mouse) takes every row of that box back and the box is in stock
// once again; the earlier box stays.

#include "EstacaoFixture.h"

#include <QApplication>
#include "devices/PortMap.h"
#include "devices/SerialPort.h"
#include "returns/U_PesagemDesossaDetalheEstorno.h"
#include "station/RegistroPesagem.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class EstornoTela : public EstacaoFixture {
protected:
    void SetUp() override
    {
        EstacaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'L' WHERE id_linha_producao = 1");
        exec("INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (10, 1, 'Camara 1')");
        // Box labels of 12 positions, the box number at 3 with 8 digits.
        exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 12)");
        exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (1, 1, 'NUMERO_CAIXA', 3, 8)");
        // The product entry admits the order's raw material.
        exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1, pecas_maxima_gancheira = 10");
        // The label's quantity is the box's pieces.
        exec("UPDATE zelta_ven.produto SET apuracao_quantidade_expedida = 1 WHERE sequencial_produto = 10");
        caixa(1, "11111111", "6.100", 1);
        caixa(2, "22222222", "9.001", 3);
        sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
        balancaSerial(estacao(), sim->tty());
    }

    /// A box of product 10 in stock, its entry movement written.
    void caixa(int id, const std::string &numero, const std::string &peso, int pecas)
    {
        const std::string n = std::to_string(id), q = std::to_string(pecas);
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
             " codigo_almoxarifado) VALUES (" + n + ", '" + numero + "', 10, " + peso + ", " + q + ", 10)");
        exec("SELECT pkg_lote_entrada.incluir_conta_corrente(zelta.sysdate(), 'ENT', " + n + ", " + peso + ", 10, NULL, '"
             + numero + "', 0, 0, 0, 1, NULL, " + q + ", 1, 10, 0, 0, 'E', NULL)");
    }

    /// The operator types a box label into the label field and leaves it.
    void le(TF_PesagemDesossaDetalhe &t, const QString &codigo)
    {
        QApplication::setActiveWindow(&t);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        t.Edit6->setFocus();
        QTest::keyClicks(t.Edit6, codigo);
        QTest::keyClick(t.Edit6, Qt::Key_Tab);
    }

    /// A key pressed where the operator's focus is.
    static void tecla(TF_PesagemDesossaDetalhe &t, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == &t ? foco : static_cast<QWidget *>(&t), k, m);
    }

    std::string linhas()
    {
        return scalar("SELECT string_agg(numero || ':' || id_lote_entrada || '=' || peso, ' ' ORDER BY numero)"
                      " FROM zelta_pec.pesagem_desossa");
    }
    /// Each box: cancelled flag and its stock (entries minus exits).
    std::string estoque()
    {
        return scalar("SELECT string_agg(le.id_lote_entrada || ':' || le.cancelado || '=' || coalesce(s.saldo, 0), ' '"
                      " ORDER BY le.id_lote_entrada) FROM zelta_pcp.lote_entrada le LEFT JOIN (SELECT id_lote_entrada,"
                      " sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END) saldo"
                      " FROM zelta_ven.conta_corrente_produto GROUP BY 1) s USING (id_lote_entrada)");
    }

    std::unique_ptr<Simulador> sim;
};

TEST_F(EstornoTela, F10AfterABoxOfThreePiecesLeavesNoRowOfItAndTheBoxInStockOnce)
{
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 2);
    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    le(t, QStringLiteral("0011111111XY"));
    ASSERT_EQ(linhas(), "1:1=6.100") << textos().join('|').toStdString();
    const std::string antes = estoque();
    ASSERT_EQ(antes, "1:1=0.000 2:0=9.001");

    le(t, QStringLiteral("0022222222XY"));
    ASSERT_EQ(linhas(), "1:1=6.100 2:2=3.000 3:2=3.000 4:2=3.001") << textos().join('|').toStdString();
    ASSERT_EQ(estoque(), "1:1=0.000 2:1=0.000");

    // F10 on the keyboard, answered No: nothing changes.
    respostaSim = false;
    vistas.clear();
    tecla(t, Qt::Key_F10);
    ASSERT_FALSE(mensagens().empty());
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("Deseja estornar a ultima pesagem?"));
    EXPECT_EQ(linhas(), "1:1=6.100 2:2=3.000 3:2=3.000 4:2=3.001");

    // Yes: every row of the box goes, the box is in stock once, the earlier box stays.
    respostaSim = true;
    tecla(t, Qt::Key_F10);
    EXPECT_EQ(linhas(), "1:1=6.100");
    EXPECT_EQ(estoque(), antes);
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("2")) << "the next weighing takes the freed number";

    // The button by mouse does the same for the earlier box.
    ASSERT_TRUE(t.SpeedButton11->isEnabled());
    QTest::mouseClick(t.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(linhas(), "");
    EXPECT_EQ(estoque(), "1:0=6.100 2:0=9.001");
    EXPECT_FALSE(t.SpeedButton11->isEnabled()) << "nothing left to reverse";
}

// Alt+F10: the operator types the label of an earlier box into the reversal
// dialog, sees what it is and confirms with the mouse; only that box goes back.
TEST_F(EstornoTela, AltF10WithATypedLabelReversesThatBoxOnly)
{
    TF_PesagemDesossaDetalhe &t = abre();
    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    le(t, QStringLiteral("0011111111XY"));
    le(t, QStringLiteral("0022222222XY"));
    ASSERT_EQ(linhas(), "1:1=6.100 2:2=3.000 3:2=3.000 4:2=3.001") << textos().join('|').toStdString();

    QStringList detalhes;
    outraJanela = [&](QDialog *d) {
        auto *e = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(d);
        if (!e)
            return int(mrCancel);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Informe o Número da Etiqueta...."));
        EXPECT_FALSE(e->SpeedButton2->isEnabled()) << "nothing to confirm before a label";
        QApplication::setActiveWindow(e);
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        // A label of no box weighed here is refused and OK stays off.
        e->edtEtiqueta->setFocus();
        QTest::keyClicks(e->edtEtiqueta, QStringLiteral("0099999999XY"));
        QTest::keyClick(e->edtEtiqueta, Qt::Key_Tab);
        EXPECT_FALSE(e->SpeedButton2->isEnabled());
        QApplication::setActiveWindow(e);
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        e->edtEtiqueta->setFocus();
        QTest::keyClicks(e->edtEtiqueta, QStringLiteral("0011111111XY"));
        QTest::keyClick(e->edtEtiqueta, Qt::Key_Tab);
        detalhes << e->lblProduto->text() << e->lblNumeroSerie->text() << e->lblPesoLiquido->text();
        QTest::mouseClick(e->SpeedButton2, Qt::LeftButton);
        return e->result();
    };
    vistas.clear();
    tecla(t, Qt::Key_F10, Qt::AltModifier);
    EXPECT_EQ(detalhes, (QStringList{QStringLiteral("10 - Picanha"), QStringLiteral("11111111"), QStringLiteral("6.100")}));
    ASSERT_FALSE(mensagens().empty());
    EXPECT_EQ(mensagens().front().texto, QStringLiteral("Etiqueta não Encontrada !"));
    EXPECT_EQ(linhas(), "2:2=3.000 3:2=3.000 4:2=3.001");
    EXPECT_EQ(estoque(), "1:0=6.100 2:1=0.000");
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("5"));
    EXPECT_FALSE(t.Etiqueta.ConfimadoEstorno) << "the request is not left for a second run";
}

// The hook-rack label typed into the reversal dialog (its button clicked):
// every box of the rack goes back together.
TEST_F(EstornoTela, HookRackLabelInTheReversalDialogTakesBackEveryBoxOfTheRack)
{
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira, sequencial_produto) VALUES (7, 10)");
    exec("UPDATE zelta_pcp.lote_entrada SET id_gancheira = 7");
    // Both boxes of the rack were weighed into the order (as the rack's reading does).
    for (double lote : {1.0, 2.0}) {
        PesagemCaixa c;
        c.idOrdemProducao = ORDEM;
        c.sequencialProduto = 10;
        c.pesoCaixa = lote == 1 ? 6.1 : 9.001;
        c.forma = FormaEntrada::Leitor;
        c.idLoteEntrada = lote;
        ASSERT_TRUE(GravaPesagem(db(), c).gravada);
    }
    ASSERT_EQ(estoque(), "1:1=0.000 2:1=0.000");
    TF_PesagemDesossaDetalhe &t = abre();

    QString quantidade;
    outraJanela = [&](QDialog *d) {
        auto *e = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(d);
        if (!e)
            return int(mrCancel);
        QApplication::setActiveWindow(e);
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        e->edtEtiqueta->setFocus();
        QTest::keyClicks(e->edtEtiqueta, QStringLiteral("G7"));
        QTest::keyClick(e->edtEtiqueta, Qt::Key_Tab);
        quantidade = e->lblQuantidade->text();
        QTest::mouseClick(e->SpeedButton2, Qt::LeftButton);
        return e->result();
    };
    QTest::mouseClick(t.btnEstornoEtiqueta, Qt::LeftButton);
    EXPECT_EQ(quantidade, QStringLiteral("0004")) << textos().join('|').toStdString();
    EXPECT_EQ(linhas(), "");
    EXPECT_EQ(estoque(), "1:0=6.100 2:0=9.001");
}

// A serial scanner at the station: it reads the boxes in, and on Alt+F10
// the reversal dialog takes the reader's port over, reads the label of the
// box to undo and gives the port back.
TEST_F(EstornoTela, AltF10_TheScannerReadsTheLabelInTheDialog_TheStationGetsItsReaderBack)
{
    QProcess scanner;
    scanner.start(QStringLiteral(SCANNER_SIM_PATH), {});
    ASSERT_TRUE(scanner.waitForStarted(5000) && scanner.waitForReadyRead(5000));
    const auto fim = qScopeGuard([&] {
        scanner.write("quit\n");
        if (!scanner.waitForFinished(3000))
            scanner.kill();
    });
    PortMap::definir(QStringLiteral("COM9"), QString::fromLocal8Bit(scanner.readLine()).trimmed().mid(4));
    exec("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = 'COM9', string_fim_leitor = E'\\r',"
         " bits_segundos_leitor = 9600, bits_dados_leitor = 8, bits_parada_leitor = 1");
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(t.ComPortLeitor->Connected());
    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    for (const char *etiqueta : {"0011111111XY", "0022222222XY"}) {
        const std::string antes = linhas();
        scanner.write(QByteArray("scan ") + etiqueta + "\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return linhas() != antes; }, 5000)) << textos().join('|').toStdString();
    }
    ASSERT_EQ(linhas(), "1:1=6.100 2:2=3.000 3:2=3.000 4:2=3.001") << textos().join('|').toStdString();

    bool estacaoSoltou = false, dialogoLeu = false;
    QStringList detalhes;
    outraJanela = [&](QDialog *d) {
        auto *e = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(d);
        if (!e)
            return int(mrCancel);
        estacaoSoltou = !t.ComPortLeitor->Connected();
        dialogoLeu = e->ComPort3->Connected();
        EXPECT_TRUE(e->chkLeitor->isChecked());
        scanner.write("scan 0011111111XY\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return e->SpeedButton2->isEnabled(); }, 5000));
        detalhes << e->lblNumeroSerie->text() << e->lblPesoLiquido->text();
        QTest::mouseClick(e->SpeedButton2, Qt::LeftButton);
        return e->result();
    };
    vistas.clear();
    tecla(t, Qt::Key_F10, Qt::AltModifier);
    EXPECT_TRUE(estacaoSoltou) << "the station lets its reader go while the dialog has it";
    EXPECT_TRUE(dialogoLeu);
    EXPECT_EQ(detalhes, (QStringList{QStringLiteral("11111111"), QStringLiteral("6.100")}));
    EXPECT_EQ(linhas(), "2:2=3.000 3:2=3.000 4:2=3.001") << textos().join('|').toStdString();
    EXPECT_EQ(estoque(), "1:0=6.100 2:1=0.000");
    ASSERT_TRUE(t.ComPortLeitor->Connected()) << "the station has its reader back";
    // And reads with it: the undone box comes in again.
    scanner.write("scan 0011111111XY\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return linhas() == "2:2=3.000 3:2=3.000 4:2=3.001 5:1=6.100"; }, 5000))
        << linhas() << " " << textos().join('|').toStdString();
}

// A composite box of another maker read in "Leitor e Balança" for a product
// that makes its quarter: the box leaves stock with the quarter, and F10
// brings it back once, to the gram.
TEST_F(EstornoTela, CompositeBoxWeighedAndUndoneIsInStockOnceAgain)
{
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'A' WHERE id_linha_producao = 1");
    exec("UPDATE zelta.config_zelta SET gerar_estoque_abate = 'X'");
    exec("INSERT INTO zelta_pcp.regra_quarteio_automatico (id_regra_quarteio_automatico, sequencial_produto) VALUES (1, 10)");
    // An automatic quartering needs a running rail order for its quarters.
    planta->plano({.id = 50, .linha = 2, .historico = "A", .outras = {{"origem", "T"}}});
    exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
         " formato_numero_caixa, imprime_empresa) VALUES (1, 1, NULL, 0)");
    exec("UPDATE zelta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 100");
    exec("UPDATE zelta_ven.produto SET peso_bruto = 10 WHERE sequencial_produto = 10");
    caixa(3, "33333333", "7.500", 1);
    exec("SELECT setval('zelta_pcp.sq_lote_entrada', 100)");
    exec("UPDATE zelta_pcp.lote_entrada SET id_item_recepcao_produto = 9 WHERE id_lote_entrada = 3");
    exec("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) VALUES (1, 1)");
    exec("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,"
         " numero_caixa, peso, sequencial_produto_origem) VALUES (9, 1, 10, '33333333', 7.5, 99)");
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 3);
    ASSERT_TRUE(t.ChkPesagemManual->isVisibleTo(&t));
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    QTest::mouseClick(t.ChkPesagemManual, Qt::LeftButton, {}, QPoint(5, t.ChkPesagemManual->height() / 2));
    ASSERT_TRUE(t.ChkPesagemManual->isChecked());
    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    le(t, QStringLiteral("0033333333XY"));
    ASSERT_TRUE(t.LeuProdutoCompostoBalanca) << textos().join('|').toStdString();
    t.Edit2->setText(QStringLiteral("7.500"));
    QTest::mouseClick(t.B_Confirma, Qt::LeftButton);
    ASSERT_EQ(linhas(), "1:3=7.500") << textos().join('|').toStdString();
    const std::string caixa3 = "SELECT cancelado || '=' || (SELECT sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END)"
                               " FROM zelta_ven.conta_corrente_produto WHERE id_lote_entrada = 3)"
                               " FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 3";
    EXPECT_EQ(scalar(caixa3), "1=0.000") << "out of stock once";

    respostaSim = true;
    tecla(t, Qt::Key_F10);
    EXPECT_EQ(linhas(), "");
    EXPECT_EQ(scalar(caixa3), "0=7.500") << "in stock once";
}

} // namespace
