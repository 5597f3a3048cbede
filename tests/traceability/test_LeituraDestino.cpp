// Labels read through the screen on an order whose sales destination demands
// the carcass's slaughter date, pH, maturation and chronology: the operator
// types the label into the label field and leaves it, the station reads it,
// weighs or confirms the box and records it with the carcass it came from.

#include "../station/EstacaoFixture.h"
#include "traceability/RegrasAlimentacao.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "devices/PortMap.h"
#include "database/Query.h"
#include "../labels/PrinterSink.h"
#include "devices/SerialPort.h"
#include "dialogs/ModalHost.h"
#include "orders/U_MensagensPesagemDesossa.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"

#include <QRadioButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>

class LeituraDestino : public EstacaoFixture {
protected:
    void SetUp() override
    {
        EstacaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        const std::string abate = "current_date - 2";
        // Stock control version 2: the label brings its product, the order's flags the entry mode.
        exec("UPDATE zelta.config_zelta SET versao_controle_estoque = 2");
        exec("UPDATE zelta_pcp.tabela_pcp SET operacao = 'D', situacao = 'A'");
        exec("UPDATE zelta_pcp.ordem_producao SET data_abate = " + abate);
        exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'A' WHERE id_linha_producao = 1");
        exec("UPDATE zelta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 100");
        exec("UPDATE zelta_ven.produto SET peso_bruto = 10");
        exec("INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (10, 1, 'Camara 1')");
        exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 16), (2, 12)");
        exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (1, 1, 'NUMERO_CAIXA', 1, 16), (2, 2, 'NUMERO_CAIXA', 3, 8)");

        // The market: same slaughter date, pH 5.4 to 6.0 (classified "EX"), 24 h
        // of maturation and 12 to 30 months.
        exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, descricao, data_abate, ph, minimo_ph, maximo_ph,"
             " minimo_ph_maturado, maximo_ph_maturado, tempo_maturacao, quantidade_tempo, exigencia_cronologia,"
             " mes_minimo_cronologia, mes_maximo_cronologia, modelo_rastreabilidade)"
             " VALUES (1, 'UE', 'União Europeia', 1, 1, 5.4, 6.0, 5.4, 6.0, 1, 24, 1, 12, 30, 'B')");
        exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) VALUES (1, 1, 1)");
        exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda)"
             " VALUES (1, 1, 10, 1)");

        // The carcass meets all of it: slaughtered that day, aged 12 to 24
        // months, pH 5.6 after 48 h in a matured chamber.
        exec("INSERT INTO zelta_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES (1, '12 a 24', 12, 24)");
        exec("INSERT INTO zelta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, data_abate)"
             " VALUES (40, 1, 77, 3, " + abate + ")");
        exec("INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate,"
             " data_abate, id_idade) VALUES (7, 40, 55, 15, " + abate + ", 1)");
        exec("INSERT INTO zelta_mat.camara (id_camara, numero, descricao) VALUES (1, 3, 'Resfriamento')");
        exec("INSERT INTO zelta_pec.historico_abertura_camara VALUES (1, 1, " + abate + ", " + abate + " + interval '48 hours', 1)");
        exec("INSERT INTO zelta_pec.historico_abertura_camara_item VALUES (1, 1, 7, 5.6, 'EX')");
    }

    /// A box of stock in store 10 of product 10, 12 kg.
    void caixa(long long id, const std::string &numero, PlantBuilder::Colunas outras = {})
    {
        PlantBuilder::Colunas c{{"numero_caixa", numero}, {"sequencial_produto", "10"}, {"peso", "12"},
                                {"codigo_almoxarifado", "10"}};
        for (auto &o : outras) {
            std::erase_if(c, [&](const auto &x) { return x.first == o.first; });
            c.push_back(o);
        }
        planta->insere("zelta_pcp.lote_entrada", "id_lote_entrada", id, c);
    }

    /// The line opens its stations in "Leitor", and the order keeps them there.
    void leitor()
    {
        exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'L' WHERE id_linha_producao = 1");
        exec("UPDATE zelta_pcp.ordem_producao SET ignora_pesagem_conferencia = 1");
    }

    /// The station on the order, with its TOLEDO floor scale played on a pseudo-terminal.
    TF_PesagemDesossaDetalhe &abreEstacao(PlantBuilder::Colunas estacaoColunas = {})
    {
        balanca = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0", "--model", "TOLEDO", "--weight", "12.345"});
        balancaSerial(estacao("ESTACAO01", estacaoColunas, "TOLEDO"), balanca->tty(), true, "TOLEDO");
        return abre();
    }

    /// A serial scanner played by the scanner simulator on a pseudo-terminal, the station's COM9.
    struct Scanner {
        Scanner()
        {
            p.start(QStringLiteral(SCANNER_SIM_PATH), {});
            if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000))
                return;
            const QString linha = QString::fromLocal8Bit(p.readLine()).trimmed();
            if (linha.startsWith(QStringLiteral("pty ")))
                PortMap::definir(QStringLiteral("COM9"), linha.mid(4));
            pronto = linha.startsWith(QStringLiteral("pty "));
        }
        ~Scanner()
        {
            p.write("quit\n");
            if (!p.waitForFinished(3000))
                p.kill();
        }
        void le(const QByteArray &codigo) { p.write("scan " + codigo + "\n"); }
        /// The station row's reader columns for it.
        static PlantBuilder::Colunas colunas()
        {
            return {{"tipo_leitor", "S"}, {"porta_leitor", "COM9"}, {"string_fim_leitor", "\r"},
                    {"bits_segundos_leitor", "9600"}, {"bits_dados_leitor", "8"}, {"bits_parada_leitor", "1"}};
        }
        QProcess p;
        bool pronto = false;
    };

    /// The operator types the label into the label field and leaves it with Tab.
    static void leEtiqueta(TF_PesagemDesossaDetalhe &t, const QString &codigo)
    {
        QApplication::setActiveWindow(&t);
        ASSERT_TRUE(t.Edit6->isEnabled());
        t.Edit6->setFocus();
        t.Edit6->clear();
        QTest::keyClicks(t.Edit6, codigo);
        QTest::keyClick(t.Edit6, Qt::Key_Tab);
    }

    /// The recorded rows' context, "etiqueta|id_registro_abate|banda|id_lote_entrada|forma".
    std::string gravadas()
    {
        return scalar("SELECT COALESCE(string_agg(COALESCE(etiqueta_rastreabilidade, '-') || '|' || COALESCE(id_registro_abate, 0)"
                      " || '|' || COALESCE(banda, 0) || '|' || COALESCE(id_lote_entrada, 0) || '|' || forma_entrada,"
                      " ',' ORDER BY id_pesagem_desossa), '') FROM zelta_pec.pesagem_desossa");
    }

    std::string vistos() const { return textos().join('|').toStdString(); }

    /// Carcass boxes of pallet 5, each a quarter of carcass 7 unless `semQuarteio`.
    void caixasDoPallet(int n, PlantBuilder::Colunas (*outras)(int), int semQuarteio = 0)
    {
        exec("INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa) VALUES (5, 1)");
        for (int i = 1; i <= n; ++i) {
            PlantBuilder::Colunas c{{"id_pallet", "5"}};
            for (auto &o : outras(i))
                c.push_back(o);
            caixa(i, "R00000000000070" + std::to_string(i), c);
            if (i != semQuarteio)
                exec("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda, tipo_peca)"
                     " VALUES (" + std::to_string(i) + ", " + std::to_string(i) + ", 7, 1, 1)");
        }
    }

    std::unique_ptr<Simulador> balanca;
};

// "Leitor e Balança": the piece label is judged against the market with its own
// carcass, opens the weighing, and F5 records the box with that carcass and the
// stock box the label numbers.
TEST_F(LeituraDestino, LeitorEBalanca_CarcassLabel_AcceptedWeighedAndRecordedWithItsCarcass)
{
    caixa(1, "R000000000000711");
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 3) << vistos();

    leEtiqueta(t, QStringLiteral("R0000000000007A1"));
    ASSERT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(t.Edit3->text(), QStringLiteral("10"));
    EXPECT_EQ(t.id_carcaca_pesagem, 55);
    ASSERT_TRUE(t.Pesando) << "the label opens the weighing";

    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    // The piece goes on the scale: the weight moves, then settles.
    for (const char *passo : {"unstable", "stable", "send"}) {
        const qsizetype antes = pacotes.count();
        balanca->comando(passo);
        if (QByteArray(passo) == "stable")
            continue;
        balanca->comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000)) << balanca->saida().toStdString();
    }
    ASSERT_TRUE(t.B_Confirma->isEnabled()) << vistos();
    QApplication::setActiveWindow(&t);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&t), Qt::Key_F5);

    EXPECT_EQ(gravadas(), "R000000000000711|7|1|1|A") << vistos();
    EXPECT_TRUE(textos().isEmpty()) << vistos();
}

// "Leitor": the label stands for its quarter box, whose carcass is known only
// through the quarter's slaughter record; the box confirms itself, the market
// check finds the carcass through the box and the row records it.
TEST_F(LeituraDestino, Leitor_QuarterLabel_ConfirmedWithTheCarcassOfItsQuarter)
{
    leitor();
    caixa(1, "R000000000000711");
    exec("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda, tipo_peca)"
         " VALUES (1, 1, 7, 1, 1)");
    TF_PesagemDesossaDetalhe &t = abreEstacao();

    leEtiqueta(t, QStringLiteral("R0000000000007A1"));
    ASSERT_EQ(t.formaEntrada(), 2) << vistos();
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(gravadas(), "R000000000000711|7|1|1|L");
    EXPECT_EQ(t.id_carcaca_pesagem, 55) << "the carcass the market check found is the box's";
}

// The line opens the station in "Leitor e Balança" and the order's product
// moves it to "Leitor" when the label is read: the station changes over as if
// the operator had clicked "Leitor" (no weight panel, a new box armed), so the
// box confirms itself and is recorded.
TEST_F(LeituraDestino, OrderMovesTheStationToLeitor_BoxRecordedAsTheClickWould)
{
    exec("UPDATE zelta_pcp.ordem_producao SET ignora_pesagem_conferencia = 1");
    caixa(2, "12345678", {{"id_item_tabela_pcp", "1"}});
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 3);
    ASSERT_TRUE(t.Panel9->isVisible());

    leEtiqueta(t, QStringLiteral("0012345678XY"));
    ASSERT_EQ(t.formaEntrada(), 2) << vistos();
    EXPECT_FALSE(t.Panel9->isVisible()) << "the weight panel goes with the scale";
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || '|' || peso || '|' || forma_entrada, ',')"
                     " FROM zelta_pec.pesagem_desossa"),
              "2|12.000|L");
}

// "Leitor": a box made by production (a production-table item, no quarter)
// needs no carcass; the market check takes it by its box row at F5.
TEST_F(LeituraDestino, Leitor_ProductionStockBox_PassesTheMarketCheckAtF5)
{
    leitor();
    caixa(2, "12345678", {{"id_item_tabela_pcp", "1"}});
    TF_PesagemDesossaDetalhe &t = abreEstacao();

    leEtiqueta(t, QStringLiteral("0012345678XY"));
    ASSERT_EQ(t.formaEntrada(), 2) << vistos();
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || '|' || peso || '|' || forma_entrada, ',')"
                     " FROM zelta_pec.pesagem_desossa"),
              "2|12.000|L");
}

// A label whose product the order does not take: the product entry says so once
// and the read ends there: no further check, no weighing, no box.
TEST_F(LeituraDestino, ProductRefusedDuringTheRead_ShownOnceAndTheReadEnds)
{
    caixa(3, "87654321", {{"sequencial_produto", "99"}});
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 3);

    leEtiqueta(t, QStringLiteral("0087654321XY"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("O Produto 99 não está cadastrado como Matéria-Prima na OP 1! Verifique!")});
    EXPECT_TRUE(t.v_erro);
    EXPECT_FALSE(t.Pesando);
    EXPECT_EQ(t.id_lote_entrada, 0);
    EXPECT_TRUE(t.Edit6->text().isEmpty());
    EXPECT_EQ(gravadas(), "");
}

// Codes typed in lower case read as the upper-case label they are, in the
// station's label field and in the hook rack's label list.
TEST_F(LeituraDestino, LowerCaseTyped_ReadUpperCase)
{
    exec("DELETE FROM zelta_pcp.item_tabela_pcp");
    caixa(1, "R000000000000711");
    TF_PesagemDesossaDetalhe &t = abreEstacao();

    leEtiqueta(t, QStringLiteral("r0000000000007a1"));
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_TRUE(t.LeuEtiquetaRastreabilidade);
    EXPECT_EQ(t.Edit6->text(), QStringLiteral("R000000000000711"));
    EXPECT_EQ(t.id_registro_abate, 7);

    TF_PesagemDesossaLeituraEtiqueta lista(db(), &t);
    lista.show();
    QApplication::setActiveWindow(&lista);
    lista.cbCodBarManual->click();
    ASSERT_TRUE(lista.edtCodBarManual->isEnabled());
    QTest::keyClicks(lista.edtCodBarManual, QStringLiteral("r0000000000007b2"));
    EXPECT_EQ(lista.edtCodBarManual->text(), QStringLiteral("R0000000000007B2"));
}

// "Leitor": a pallet label feeds its three boxes into the order at once, each
// with its label weight, and the pallet is dismounted.
TEST_F(LeituraDestino, Leitor_PalletLabel_EveryBoxFedAndThePalletDismounted)
{
    leitor();
    caixasDoPallet(3, [](int i) { return PlantBuilder::Colunas{{"peso", std::to_string(10 + i)}}; });
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 2);

    leEtiqueta(t, QStringLiteral("P5"));
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || '|' || peso || '|' || forma_entrada || '|' || nome_terminal, ','"
                     " ORDER BY id_lote_entrada) FROM zelta_pec.pesagem_desossa"),
              "1|11.000|L|ESTACAO01,2|12.000|L|ESTACAO01,3|13.000|L|ESTACAO01");
    EXPECT_EQ(scalar("SELECT data_desmontagem IS NOT NULL FROM zelta_pcp.pallet"), "t");
    EXPECT_FALSE(t.batelada) << "the batch ends with the read";
    EXPECT_FALSE(t.pnlProgresso && t.pnlProgresso->isVisible());

    // Read again: nothing of it is left to feed.
    leEtiqueta(t, QStringLiteral("P5"));
    EXPECT_EQ(textos().value(0), QStringLiteral("Não foi encontrado o Pallet 5, verifique se o mesmo foi desmontado!"));
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "3");
}

// One box of the pallet is blocked: the refusal names it and no box is fed.
TEST_F(LeituraDestino, Leitor_PalletWithABlockedBox_RefusedByNameAndNothingFed)
{
    leitor();
    caixasDoPallet(3, [](int i) { return PlantBuilder::Colunas{{"bloqueado", i == 2 ? "1" : "0"}}; });
    TF_PesagemDesossaDetalhe &t = abreEstacao();

    leEtiqueta(t, QStringLiteral("P5"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo processo de "
                                                   "Bloqueio Produção dentro deste Pallet! Verifique!\nCaixa: R000000000000702")});
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 5 AND cancelado = 0"), "3");
    EXPECT_EQ(scalar("SELECT data_desmontagem IS NULL FROM zelta_pcp.pallet"), "t");
    EXPECT_TRUE(t.v_erro);
}

// The server refuses the pallet while recording it (a box of a product the plan
// does not take in): the error is shown, nothing is fed, and the keyboard
// reader's label field is empty and ready for the next read.
TEST_F(LeituraDestino, Leitor_PalletTheServerRefuses_NothingFedAndTheLabelFieldReady)
{
    leitor();
    // Stock control version 1: the box check leaves the product to the server.
    exec("UPDATE zelta.config_zelta SET versao_controle_estoque = 1");
    caixasDoPallet(3, [](int i) { return PlantBuilder::Colunas{{"sequencial_produto", i == 2 ? "99" : "10"}}; });
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 2);

    leEtiqueta(t, QStringLiteral("P5"));
    ASSERT_EQ(textos().size(), 1) << vistos();
    EXPECT_TRUE(textos().value(0).contains(QStringLiteral("R000000000000702"))) << vistos();
    EXPECT_TRUE(textos().value(0).endsWith(QStringLiteral("Problemas ao confirmar processo. Processo cancelado!"))) << vistos();
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 5 AND cancelado = 0"), "3");
    EXPECT_TRUE(t.Edit6->isEnabled());
    EXPECT_TRUE(t.Edit6->text().isEmpty()) << t.Edit6->text().toStdString();

    // The next label goes in as typed.
    exec("UPDATE zelta_pcp.lote_entrada SET sequencial_produto = 10");
    leEtiqueta(t, QStringLiteral("P5"));
    EXPECT_EQ(textos().size(), 1) << vistos();
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "3");
}

// "Leitor": a hook-rack label confirms every box on the rack; a rack whose
// second box is refused keeps none of them; a dismounted rack is refused.
TEST_F(LeituraDestino, Leitor_HookRackLabel_AllBoxesOrNone)
{
    leitor();
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira) VALUES (31), (32), (33)");
    exec("UPDATE zelta_pcp.gancheira SET data_desmontagem = '2026-03-04 05:06:07', usuario_desmontagem = 'JOAO'"
         " WHERE id_gancheira = 33");
    // Boxes made by production, read by their bare number.
    exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (3, 8)");
    exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (3, 3, 'NUMERO_CAIXA', 1, 8)");
    const PlantBuilder::Colunas producao{{"id_item_tabela_pcp", "1"}};
    auto com = [&](PlantBuilder::Colunas c) {
        c.insert(c.end(), producao.begin(), producao.end());
        return c;
    };
    caixa(1, "10000001", com({{"id_gancheira", "31"}, {"peso", "11"}}));
    caixa(2, "10000002", com({{"id_gancheira", "31"}, {"peso", "12"}}));
    caixa(3, "10000003", com({{"id_gancheira", "32"}}));
    caixa(4, "10000004", com({{"id_gancheira", "32"}, {"bloqueado", "1"}}));
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 2);

    leEtiqueta(t, QStringLiteral("G31"));
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || '|' || peso, ',' ORDER BY id_lote_entrada)"
                     " FROM zelta_pec.pesagem_desossa"),
              "1|11.000,2|12.000");
    EXPECT_FALSE(t.batelada);

    vistas.clear();
    bool janelaNaTransacao = false;
    setModalResponder([&](QDialog *d) {
        janelaNaTransacao = janelaNaTransacao || db().InTransaction();
        return responde(d);
    });
    leEtiqueta(t, QStringLiteral("G32"));
    EXPECT_EQ(textos().value(0).toStdString(),
              "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! "
              "Verifique!\nCaixa: 10000004")
        << vistos();
    EXPECT_FALSE(janelaNaTransacao) << "the refusal is shown with no transaction open";
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "2") << "box 3 went back with its rack";
    EXPECT_TRUE(t.Edit6->isEnabled());
    EXPECT_TRUE(t.Edit6->text().isEmpty()) << t.Edit6->text().toStdString();

    vistas.clear();
    leEtiqueta(t, QStringLiteral("G33"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Etiqueta da Gancheira já foi desmontada em 04/03/2026 05:06:07 pelo usuário JOAO! ")});
    EXPECT_FALSE(db().InTransaction());
}

// "Leitor e Balança": a pallet of rail boxes is loaded by its label, goes on
// the scale once, and F5 records one row per box of its share of the weight;
// the shares add up to the scale's net weight to the gram.
TEST_F(LeituraDestino, LeitorEBalanca_RailPallet_WeighedOnceAndShared)
{
    exec("INSERT INTO zelta_ven.linha (sequencial_linha, descricao, origem) VALUES (1, 'Tendal', 'T')");
    exec("UPDATE zelta_ven.produto SET sequencial_linha = 1");
    caixasDoPallet(3, [](int) { return PlantBuilder::Colunas{{"peso", "10"}}; });
    // The pallet label comes from the serial scanner, the weight from the floor scale.
    Scanner scanner;
    ASSERT_TRUE(scanner.pronto);
    TF_PesagemDesossaDetalhe &t = abreEstacao(Scanner::colunas());
    ASSERT_EQ(t.formaEntrada(), 3);
    ASSERT_TRUE(t.ComPortLeitor && t.ComPortLeitor->Connected());

    scanner.le("P5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.vLendoPalletTendal() || !textos().isEmpty(); }, 5000)) << vistos();
    ASSERT_TRUE(textos().isEmpty()) << vistos();
    ASSERT_TRUE(t.vLendoPalletTendal());
    ASSERT_TRUE(t.Pesando);

    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    for (const char *passo : {"unstable", "stable", "send"}) {
        const qsizetype antes = pacotes.count();
        balanca->comando(passo);
        if (QByteArray(passo) == "stable")
            continue;
        balanca->comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000)) << balanca->saida().toStdString();
    }
    if (scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa") == "0") {
        ASSERT_TRUE(t.B_Confirma->isEnabled()) << vistos();
        QApplication::setActiveWindow(&t);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&t), Qt::Key_F5);
    }
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "3");
    const long long liquido = std::llround((12.345 - t.taraTotal()) * 1000);
    EXPECT_EQ(scalar("SELECT (sum(peso) * 1000)::bigint FROM zelta_pec.pesagem_desossa"), std::to_string(liquido))
        << scalar("SELECT string_agg(peso::text, ',') FROM zelta_pec.pesagem_desossa");
    EXPECT_EQ(scalar("SELECT data_desmontagem IS NOT NULL FROM zelta_pcp.pallet"), "t");
    EXPECT_FALSE(t.batelada);
}

// "Leitor e Balança" on an order whose product quarters by itself: a piece
// label with no stock box is read only while a rail order is running; then
// the weighing makes the quarter and its box, both on the rail order's table.
TEST_F(LeituraDestino, LeitorEBalanca_AutomaticQuartering_OnlyWithARunningRailOrder)
{
    exec("UPDATE zelta.config_zelta SET gerar_estoque_abate = 'X'");
    exec("INSERT INTO zelta_pcp.regra_quarteio_automatico (id_regra_quarteio_automatico, sequencial_produto) VALUES (1, 10)");
    exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
         " formato_numero_caixa, imprime_empresa) VALUES (1, 1, NULL, 0)");
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 3);

    leEtiqueta(t, QStringLiteral("R0000000000007A1"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Não é possível iniciar/estornar a pesagem! \n"
                                                   "Não existe Ordem de Produção Tendal ativa  para a empresa 1 !")});
    EXPECT_FALSE(t.Pesando) << "the read ends: no weighing opened";
    EXPECT_EQ(t.id_tabela_pcp_tendal, 0);

    vistas.clear();
    planta->plano({.id = 50, .linha = 2, .historico = "A", .outras = {{"origem", "T"}}});
    leEtiqueta(t, QStringLiteral("R0000000000007A1"));
    ASSERT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(t.id_tabela_pcp_tendal, 50);
    ASSERT_TRUE(t.Pesando) << "the label opens the weighing";

    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    for (const char *passo : {"unstable", "stable", "send"}) {
        const qsizetype antes = pacotes.count();
        balanca->comando(passo);
        if (QByteArray(passo) == "stable")
            continue;
        balanca->comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000)) << balanca->saida().toStdString();
    }
    if (scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa") == "0") {
        ASSERT_TRUE(t.B_Confirma->isEnabled()) << vistos();
        QApplication::setActiveWindow(&t);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&t), Qt::Key_F5);
    }
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(scalar("SELECT string_agg(q.id_tabela_pcp || '|' || le.id_tabela_pcp || '|' || le.origem || '|' || q.id_registro_abate"
                     " || '|' || (pd.id_lote_entrada = le.id_lote_entrada), ',')"
                     " FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"
                     " JOIN zelta_pec.pesagem_desossa pd ON pd.etiqueta_rastreabilidade = 'R000000000000711'"),
              "50|50|QA|7|true");
}

// "Leitor": the market judges every carcass box of a pallet before anything is
// fed. A box with no quarter gives it no carcass to judge: the pallet is
// refused naming that box, and none of its boxes is fed.
TEST_F(LeituraDestino, Leitor_PalletWithACarcassBoxTheMarketRefuses_NothingFed)
{
    leitor();
    caixasDoPallet(3, [](int) { return PlantBuilder::Colunas{}; }, 2);
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 2);

    leEtiqueta(t, QStringLiteral("P5"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!\r"
                                                   "Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !\r"
                                                   "Esta etiqueta não pode ser lida nesta O.P.!\nCaixa: R000000000000702")});
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 5 AND cancelado = 0"), "3");
    EXPECT_EQ(scalar("SELECT data_desmontagem IS NULL FROM zelta_pcp.pallet"), "t");
    EXPECT_TRUE(t.v_erro);
    EXPECT_FALSE(t.batelada);
    EXPECT_FALSE(db().InTransaction());
}

// "Leitor e Balança": a rail pallet whose carcass box the market refuses is
// not loaded: nothing waits for the scale and nothing is recorded.
TEST_F(LeituraDestino, LeitorEBalanca_RailPalletWithARefusedCarcassBox_NotLoaded)
{
    exec("INSERT INTO zelta_ven.linha (sequencial_linha, descricao, origem) VALUES (1, 'Tendal', 'T')");
    exec("UPDATE zelta_ven.produto SET sequencial_linha = 1");
    caixasDoPallet(3, [](int) { return PlantBuilder::Colunas{{"peso", "10"}}; }, 3);
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 3);

    leEtiqueta(t, QStringLiteral("P5"));
    ASSERT_EQ(textos().size(), 1) << vistos();
    EXPECT_TRUE(textos().front().endsWith(QStringLiteral("\nCaixa: R000000000000703"))) << vistos();
    EXPECT_FALSE(t.vLendoPalletTendal());
    EXPECT_FALSE(t.Pesando);
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
}

// "Leitor e Balança": a rail pallet whose share for a box falls outside the
// product's weight window is refused with the weight alert naming the box;
// nothing of it is recorded and the pallet stays mounted.
TEST_F(LeituraDestino, LeitorEBalanca_RailPalletShareOutsideTheWindow_AlertAndNothingRecorded)
{
    exec("INSERT INTO zelta_ven.linha (sequencial_linha, descricao, origem) VALUES (1, 'Tendal', 'T')");
    exec("UPDATE zelta_ven.produto SET sequencial_linha = 1, peso_bruto = 1"); // at most 2 kg a box
    caixasDoPallet(3, [](int) { return PlantBuilder::Colunas{{"peso", "10"}}; });
    QString alerta;
    outraJanela = [&](QDialog *d) {
        if (auto *m = qobject_cast<TF_MensagensPesagemDesossa *>(d))
            alerta = m->Label1->text();
        return int(QDialog::Rejected);
    };
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    leEtiqueta(t, QStringLiteral("P5"));
    ASSERT_TRUE(t.vLendoPalletTendal()) << vistos();

    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    for (const char *passo : {"unstable", "stable", "send"}) {
        const qsizetype antes = pacotes.count();
        balanca->comando(passo);
        if (QByteArray(passo) == "stable")
            continue;
        balanca->comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000)) << balanca->saida().toStdString();
    }
    if (alerta.isEmpty() && t.B_Confirma->isEnabled()) {
        QApplication::setActiveWindow(&t);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&t), Qt::Key_F5);
    }
    EXPECT_TRUE(alerta.startsWith(QStringLiteral("Peso Inválido !!! "))) << alerta.toStdString();
    EXPECT_TRUE(alerta.contains(QStringLiteral(" acima do peso máximo 2.00\nCaixa: R000000000000701"))) << alerta.toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
    EXPECT_EQ(scalar("SELECT data_desmontagem IS NULL FROM zelta_pcp.pallet"), "t");
    EXPECT_FALSE(t.batelada);
}

// "Leitor": the server session dies while the hook rack's second box is being
// written: the operator is told, and nothing of the rack is kept (the first
// box, written in the rack's transaction, goes with it).
TEST_F(LeituraDestino, Leitor_HookRack_BackendKilledAtTheSecondBox_NothingOfIt)
{
    leitor();
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira) VALUES (31)");
    exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (3, 8)");
    exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (3, 3, 'NUMERO_CAIXA', 1, 8)");
    caixa(1, "10000001", {{"id_gancheira", "31"}, {"id_item_tabela_pcp", "1"}});
    caixa(2, "10000002", {{"id_gancheira", "31"}, {"id_item_tabela_pcp", "1"}});
    // The backend ends itself once the rack's second row is in.
    exec("CREATE FUNCTION zelta_pec.teste_cai_na_segunda() RETURNS trigger LANGUAGE plpgsql AS $$"
         " BEGIN IF (SELECT count(*) FROM zelta_pec.pesagem_desossa) >= 2 THEN"
         " PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(1); END IF; RETURN NEW; END $$");
    exec("CREATE TRIGGER teste_cai_na_segunda AFTER INSERT ON zelta_pec.pesagem_desossa"
         " FOR EACH ROW EXECUTE FUNCTION zelta_pec.teste_cai_na_segunda()");
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 2);

    leEtiqueta(t, QStringLiteral("G31"));
    ASSERT_EQ(textos().size(), 1) << vistos();
    EXPECT_TRUE(textos().front().contains(QStringLiteral("gancheira 31: a gancheira NÃO foi gravada, nenhuma das suas caixas")))
        << vistos();
    EXPECT_FALSE(textos().front().contains(QStringLiteral("a caixa NÃO foi gravada"))) << vistos();
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0") << vistos();
    EXPECT_EQ(scalar("SELECT string_agg(cancelado::text, ',' ORDER BY id_lote_entrada) FROM zelta_pcp.lote_entrada"), "0,0");
    EXPECT_FALSE(t.batelada);
    EXPECT_TRUE(t.Edit6->isEnabled());
    EXPECT_TRUE(t.Edit6->text().isEmpty()) << t.Edit6->text().toStdString();
    EXPECT_EQ(t.focusWidget(), t.Edit6) << "the label field takes the next read";
}

// "Leitor": the order has one piece left and the hook rack brings two boxes.
// Every box passes the confirmation's checks before the rack is written, so
// the second is refused by name with no transaction open, nothing of the rack
// is kept, and the label field is ready for the next read.
TEST_F(LeituraDestino, Leitor_HookRackWhoseSecondBoxExhaustsTheOrder_RefusedByNameBeforeAnythingIsWritten)
{
    leitor();
    exec("UPDATE zelta_pcp.ordem_producao SET quantidade = 1, codigo_unidade_medida = 'UN' WHERE id_ordem_producao = "
         + std::to_string(ORDEM));
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira) VALUES (31)");
    exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (3, 8)");
    exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (3, 3, 'NUMERO_CAIXA', 1, 8)");
    caixa(1, "10000001", {{"id_gancheira", "31"}, {"id_item_tabela_pcp", "1"}});
    caixa(2, "10000002", {{"id_gancheira", "31"}, {"id_item_tabela_pcp", "1"}});
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 2);
    bool janelaNaTransacao = false;
    setModalResponder([&](QDialog *d) {
        janelaNaTransacao = janelaNaTransacao || db().InTransaction();
        return responde(d);
    });

    leEtiqueta(t, QStringLiteral("G31"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Operação não Permitida! Quantidade de peças esgotada! \nCaixa: 10000002")});
    EXPECT_FALSE(janelaNaTransacao) << "the refusal is shown with no transaction open";
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
    EXPECT_EQ(scalar("SELECT string_agg(cancelado::text, ',' ORDER BY id_lote_entrada) FROM zelta_pcp.lote_entrada"), "0,0");
    EXPECT_FALSE(t.batelada);
    EXPECT_TRUE(t.Edit6->isEnabled());
    EXPECT_TRUE(t.Edit6->text().isEmpty()) << t.Edit6->text().toStdString();
    EXPECT_EQ(t.focusWidget(), t.Edit6) << "the label field takes the next read";

    // With a second piece on the order the same rack goes in whole.
    exec("UPDATE zelta_pcp.ordem_producao SET quantidade = 2 WHERE id_ordem_producao = " + std::to_string(ORDEM));
    t.AtualizaGrids();
    vistas.clear();
    leEtiqueta(t, QStringLiteral("G31"));
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || '|' || numero, ',' ORDER BY id_lote_entrada)"
                     " FROM zelta_pec.pesagem_desossa"),
              "1|1,2|2");
    EXPECT_TRUE(t.Edit6->isEnabled());
    EXPECT_EQ(t.focusWidget(), t.Edit6) << "the label field takes the next read";
}

// "Leitor e Balança": the scanner reads a lot-group label on its pseudo-terminal,
// the scale gives what was taken, and F5 books it: the group's two boxes are
// merged into a box of exactly the net weight, weighed once, and a box of the
// remainder; the label reaches the printer and the group keeps its weight.
TEST_F(LeituraDestino, LeitorEBalanca_LotGroupScanned_WeightTakenSplitAndLabelled)
{
    // The order's market asks for a label and for nothing a stock box lacks.
    exec("UPDATE zelta_pec.destino_abate SET data_abate = 0, ph = 0, tempo_maturacao = 0, exigencia_cronologia = 0,"
         " imprime_etiqueta = 1, layout_etiqueta = 9");
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, sql, ativo) VALUES (9, 'SELECT 1 AS UM', 1)");
    exec("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES (1, 9, 1, 0)");
    exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, conteudo)"
         " VALUES (1, 1, 1, 'C', NULL, '^XA^FDLOTE^FS^XZ')");
    exec("SELECT setval('zelta_pcp.sq_lote_entrada', 1000)");
    const std::string hoje = QDate::currentDate().toString(Qt::ISODate).toStdString();
    caixa(1, "A0000001", {{"id_tabela_pcp", "1"}, {"peso", "10"}, {"data_producao", hoje}});
    caixa(2, "A0000002", {{"id_tabela_pcp", "1"}, {"peso", "5"}, {"data_producao", hoje}});

    Scanner scanner;
    ASSERT_TRUE(scanner.pronto);
    PrinterSink sink;
    PlantBuilder::Colunas colunas = Scanner::colunas();
    colunas.push_back({"porta_impressora_1", sink.canal().toStdString()});
    TF_PesagemDesossaDetalhe &t = abreEstacao(colunas);
    ASSERT_EQ(t.formaEntrada(), 3) << vistos();
    ASSERT_TRUE(t.ComPortLeitor && t.ComPortLeitor->Connected());

    scanner.le("OP00000000100000010");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.vLendoPalletAgrupadoPorLote() || !textos().isEmpty(); }, 5000)) << vistos();
    ASSERT_TRUE(textos().isEmpty()) << vistos();
    EXPECT_EQ(t.Edit3->text(), QStringLiteral("10"));
    ASSERT_TRUE(t.Pesando);

    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    for (const char *passo : {"unstable", "stable", "send"}) {
        const qsizetype antes = pacotes.count();
        balanca->comando(passo);
        if (QByteArray(passo) == "stable")
            continue;
        balanca->comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000)) << balanca->saida().toStdString();
    }
    if (scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa") == "0") {
        ASSERT_TRUE(t.B_Confirma->isEnabled()) << vistos();
        QApplication::setActiveWindow(&t);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&t), Qt::Key_F5);
    }
    EXPECT_TRUE(textos().isEmpty()) << vistos();
    const long long liquido = std::llround((12.345 - t.taraTotal()) * 1000);
    // One weighing, of the new box, of the net weight.
    EXPECT_EQ(scalar("SELECT count(*) || '|' || (sum(p.peso) * 1000)::bigint || '|' || min(l.peso * 1000)::bigint"
                     " FROM zelta_pec.pesagem_desossa p JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada"
                     " WHERE p.etiqueta_rastreabilidade = l.numero_caixa AND l.id_lote_entrada > 1000"),
              "1|" + std::to_string(liquido) + "|" + std::to_string(liquido));
    // The remainder stays in stock; the merged boxes do not.
    EXPECT_EQ(scalar("SELECT string_agg((peso * 1000)::bigint::text, ',') FROM zelta_pcp.lote_entrada"
                     " WHERE cancelado = 0 AND id_tabela_pcp = 1"),
              std::to_string(15000 - liquido));
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], "^XA^FDLOTE^FS^XZ\r\n");
    EXPECT_FALSE(t.batelada);
    EXPECT_FALSE(db().InTransaction());

    // Read again, then the operator moves to "Balança": the group is no longer
    // waiting for the scale, so F5 there can never book against it.
    scanner.le("OP00000000100000010");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.vLendoPalletAgrupadoPorLote() || !textos().isEmpty(); }, 5000)) << vistos();
    t.rbFormaEntrada[0]->click();
    ASSERT_EQ(t.formaEntrada(), 0) << vistos();
    EXPECT_FALSE(t.batelada);
    EXPECT_FALSE(t.vLendoPalletAgrupadoPorLote());
}

// The lot-group search beside the label field, by its button and by F3 in the
// field: without a product it says so; with one it lists the product's groups
// and the one chosen is read as a scanned label.
TEST_F(LeituraDestino, LotGroupSearch_ButtonAndF3_ChosenGroupIsRead)
{
    exec("UPDATE zelta_ven.produto SET forma_movimentacao = 'L' WHERE sequencial_produto = 10");
    const std::string hoje = QDate::currentDate().toString(Qt::ISODate).toStdString();
    caixa(1, "A0000001", {{"id_tabela_pcp", "1"}, {"peso", "10"}, {"data_producao", hoje}});
    caixa(2, "A0000002", {{"id_tabela_pcp", "1"}, {"peso", "5.5"}, {"data_producao", hoje}});
    TF_PesagemDesossaDetalhe &t = abreEstacao();
    ASSERT_EQ(t.formaEntrada(), 3) << vistos();
    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    ASSERT_TRUE(t.btnOp->isVisible());

    t.Edit3->clear();
    vistas.clear();
    QTest::mouseClick(t.btnOp, Qt::LeftButton);
    EXPECT_EQ(vistos(), "Atenção! É necessário informar o produto. ");
    EXPECT_FALSE(t.vLendoPalletAgrupadoPorLote());

    t.Edit3->setText(QStringLiteral("10"));
    t.Edit3Exit();
    // The search window the module makes when it is loaded.
    ASSERT_EQ(F_PesquisaGlobal5, nullptr);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const auto solta = qScopeGuard([] {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    });
    QStringList linhas;
    outraJanela = [&](QDialog *d) {
        auto *p = qobject_cast<TF_PesquisaGlobal5 *>(d);
        if (!p)
            return int(QDialog::Rejected);
        for (p->query()->First(); !p->query()->Eof(); p->query()->Next())
            linhas << p->query()->FieldByName(QStringLiteral("Etiqueta")).AsString() + QLatin1Char('|')
                          + p->query()->FieldByName(QStringLiteral("Peso")).AsString();
        p->query()->First();
        return int(QDialog::Accepted);
    };
    vistas.clear();
    QApplication::setActiveWindow(&t);
    t.Edit6->setEnabled(true);
    t.Edit6->setFocus();
    QTest::keyClick(t.Edit6, Qt::Key_F3);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("OP00000000100000010|15.500")});
    EXPECT_EQ(janelas(), std::vector<QString>{QStringLiteral("F_PesquisaGlobal5")});
    ASSERT_TRUE(t.vLendoPalletAgrupadoPorLote()) << vistos();
    EXPECT_EQ(t.batelada->total(), 2);
    EXPECT_TRUE(t.Pesando);
}
