// Box confirmation on the station screen: pieces, the weight window, the gate,
// the refusals, a dead label printer and the reversal of the last weighing.

#include "EstacaoFixture.h"
#include "../labels/PrinterSink.h"

#include "database/DataSetModel.h"
#include "database/Query.h"
#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "dialogs/C_Mensagem.h"
#include "dialogs/C_MensagemPadrao.h"
#include "dialogs/ModalHost.h"
#include "orders/U_MensagensPesagemDesossa.h"

#include <QLabel>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTcpServer>

namespace {

class Confirmacao : public EstacaoFixture {
protected:
    /// A manual station (mode 1, keyboard weight) on the started order, product 10 chosen;
    /// `estacaoColunas` go into its station row.
    TF_PesagemDesossaDetalhe &manual(PlantBuilder::Colunas estacaoColunas = {})
    {
        exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 1");
        // Product 10 is a raw material of the plan's family.
        exec("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (500, 'Traseiro')");
        exec("INSERT INTO zelta_pcp.familia (id_familia, codigo_empresa, descricao) VALUES (1, 1, 'Bovinos')");
        exec("INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material)"
             " VALUES (1, 1, 500)");
        exec("UPDATE zelta_ven.produto SET codigo_material = 500 WHERE sequencial_produto = 10");
        exec("UPDATE zelta_pcp.tabela_pcp SET id_familia = 1 WHERE id_tabela_pcp = 1");
        sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "0"});
        balancaSerial(estacao("ESTACAO01", estacaoColunas), sim->tty());
        TF_PesagemDesossaDetalhe &t = abre();
        EXPECT_EQ(t.formaEntrada(), 1);
        t.Edit3->setText(QStringLiteral("10"));
        return t;
    }

    std::string pesos()
    {
        return scalar("SELECT string_agg(numero || '=' || peso, ' ' ORDER BY numero) FROM zelta_pec.pesagem_desossa"
                      " WHERE id_ordem_producao = " + std::to_string(ORDEM));
    }

    /// The order's destination asks for a label of layout 9: its query and its
    /// fields ("(ordem, tipo, formato, conteudo), ..." of record 1).
    void destinoComEtiqueta(const std::string &sql, const std::string &campos)
    {
        exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, sql, ativo) VALUES (9, '" + sql + "', 1)");
        exec("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo)"
             " VALUES (1, 9, 1, 0)");
        exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato,"
             " conteudo) SELECT row_number() OVER (), 1, c.* FROM (VALUES " + campos + ") AS c(ordem, tipo, formato, conteudo)");
        exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, imprime_etiqueta, layout_etiqueta)"
             " VALUES (1, 'UE', 1, 9)");
        exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (1, 1)");
        exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (1, 1, 1)");
    }

    /// Weighs a box of `kg` by hand and confirms it.
    void confirma(TF_PesagemDesossaDetalhe &t, const char *kg)
    {
        vistas.clear();
        t.Edit2->setText(QString::fromLatin1(kg));
        t.B_ConfirmaClick(t.B_Confirma);
    }

    int caixas() { return std::stoi(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa")); }

    std::unique_ptr<Simulador> sim;
};

/// Runs the test in a folder of its own, so a file written "beside the program" is seen.
struct PastaDeTrabalho {
    PastaDeTrabalho() { QDir::setCurrent(pasta.path()); }
    ~PastaDeTrabalho() { QDir::setCurrent(antes); }
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    QString antes = QDir::currentPath();
    QTemporaryDir pasta;
};

TEST_F(Confirmacao, ManualQuantityOfThreeSplitsTenKilosAndTheScreenIsReadyAgain)
{
    TF_PesagemDesossaDetalhe &t = manual();
    ASSERT_TRUE(t.pnlQtdManual->isVisibleTo(&t));
    t.nEdtQtdManual->setValue(3);
    t.Edit2->setText(QStringLiteral("10.000"));
    t.B_ConfirmaClick(t.B_Confirma);
    EXPECT_EQ(pesos(), "1=3.333 2=3.333 3=3.334") << textos().join('|').toStdString();
    EXPECT_FALSE(t.v_erro);
    EXPECT_DOUBLE_EQ(t.numero_carcaca, 4);
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("4"));
    EXPECT_TRUE(t.Nova_Pesagem) << "manual mode is ready for the next box";
}

TEST_F(Confirmacao, ConcludedTableRefusesEveryBox)
{
    exec("UPDATE zelta_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1");
    TF_PesagemDesossaDetalhe &t = manual();
    t.Edit2->setText(QStringLiteral("5"));
    t.B_ConfirmaClick(t.B_Confirma);
    ASSERT_FALSE(mensagens().empty());
    EXPECT_EQ(mensagens().back().texto.trimmed(), QStringLiteral("Operação não Permitida! Ordem de Produção já conclúida!"));
    EXPECT_EQ(mensagens().back().tamanhoFonte, 27);
    EXPECT_TRUE(t.v_erro);
    EXPECT_EQ(pesos(), "");
}

TEST_F(Confirmacao, ScaleModeWeightWindow_MinimumPassesOneGramBelowIsRefusedAndLogged)
{
    // Average 10 kg, minimum 20 %: PesoMinimo 2.000.
    exec("UPDATE zelta_ven.produto SET peso_bruto = 10 WHERE sequencial_produto = 10");
    exec("UPDATE zelta_pcp.parametros SET limite_peso_minimo = 20, limite_peso_maximo = 10");
    TF_PesagemDesossaDetalhe &t = manual();
    QString alerta;
    outraJanela = [&](QDialog *d) {
        if (auto *m = qobject_cast<TF_MensagensPesagemDesossa *>(d))
            alerta = m->Label1->text();
        return int(QDialog::Rejected);
    };
    t.setFormaEntrada(0);
    t.ChkPesagemManual->setChecked(true);
    t.Edit3->setText(QStringLiteral("10"));
    t.B_Confirma->setEnabled(true);
    t.Edit2->setText(QStringLiteral("2.000"));
    t.B_ConfirmaClick(t.B_Confirma);
    EXPECT_EQ(pesos(), "1=2.000") << textos().join('|').toStdString();

    vistas.clear();
    t.B_Confirma->setEnabled(true);
    t.Edit2->setText(QStringLiteral("1.999"));
    t.B_ConfirmaClick(t.B_Confirma);
    EXPECT_EQ(pesos(), "1=2.000");
    EXPECT_TRUE(t.v_erro);
    EXPECT_EQ(alerta, QStringLiteral("Peso Inválido !!! 2.00 abaixo do peso mínimo 2.00"));
    EXPECT_EQ(scalar("SELECT descricao FROM zelta_pec.pesagem_desossa_log"),
              scalar("SELECT 'PESO INVÁLIDO - ID_PESAGEM: ' || last_value || ' NÚMERO: 2 PESO: 1.999 '"
                     " FROM zelta_pec.sq_pesagem_desossa"));
}

TEST_F(Confirmacao, RepeatedAutomaticConfirmationOfOneReadingRecordsOnce)
{
    exec("UPDATE zelta_ven.produto SET peso_bruto = 10 WHERE sequencial_produto = 10");
    exec("UPDATE zelta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 100");
    TF_PesagemDesossaDetalhe &t = manual();
    t.setFormaEntrada(0);
    t.Edit3->setText(QStringLiteral("10"));
    // One stable reading made the box ready; the automatic confirmation fires twice.
    t.Nova_Pesagem = true;
    t.Peso_Gravar = 7.5;
    t.B_Confirma->setEnabled(true);
    t.B_ConfirmaClick(t.CheckBox1);
    t.B_Confirma->setEnabled(true);
    t.B_ConfirmaClick(t.CheckBox1);
    EXPECT_EQ(pesos(), "1=7.500") << textos().join('|').toStdString();
}

// A box refused as too light closes the weighing. Opened again with the same
// box still on the scale, it is not refused again (a refused gross waits for
// the scale to empty or change), and the next box is recorded with its own weight.
TEST_F(Confirmacao, TooLightBoxStillOnTheScale_NotRefusedAgainWhenTheWeighingReopens_NextBoxIsItsOwnWeight)
{
    // Average 100 kg, window 20 to 200 kg net; the trolley tare is 3.300.
    exec("UPDATE zelta_ven.produto SET peso_bruto = 100 WHERE sequencial_produto = 10");
    exec("UPDATE zelta_pcp.parametros SET limite_peso_minimo = 20, limite_peso_maximo = 100");
    TF_PesagemDesossaDetalhe &t = manual();
    QStringList alertas;
    outraJanela = [&](QDialog *d) {
        if (auto *m = qobject_cast<TF_MensagensPesagemDesossa *>(d))
            alertas << m->Label1->text();
        return int(QDialog::Rejected);
    };
    t.setFormaEntrada(0);
    t.cxRadioGroup1Click(); // "Balança": the scale's port opens
    t.Edit3->setText(QStringLiteral("10"));
    t.CheckBox1->setChecked(true);
    abrePesagem(t);
    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    auto envia = [&](const char *comando, int quadros) {
        sim->comando(comando);
        for (int i = 0; i < quadros; ++i) {
            const qsizetype antes = pacotes.count();
            sim->comando("send");
            ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000)) << sim->saida().toStdString();
        }
    };

    envia("weight 11.2 stable", 1);
    ASSERT_EQ(alertas.size(), 1) << textos().join('|').toStdString();
    EXPECT_TRUE(alertas[0].contains(QStringLiteral("7.90"))) << alertas[0].toStdString();
    EXPECT_TRUE(t.pesagemFechada());
    envia("weight 11.2 stable", 2); // read with the weighing closed
    abrePesagem(t);
    envia("weight 11.2 stable", 3);
    EXPECT_EQ(alertas.size(), 1) << alertas.join('|').toStdString();

    envia("weight 0 unstable", 1);
    envia("weight 92.48 stable", 1);
    EXPECT_EQ(alertas.size(), 1) << alertas.join('|').toStdString();
    EXPECT_EQ(pesos(), "1=89.180") << textos().join('|').toStdString();
}

TEST_F(Confirmacao, DeadLabelPrinterRollsTheBoxBackWithTheMessage)
{
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, sql, ativo) VALUES (9, 'SELECT 1 AS um', 1)");
    exec("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES (1, 9, 1, 0)");
    exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, conteudo)"
         " VALUES (1, 1, 1, 'C', '^XA^FDCAIXA^XZ')");
    exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, imprime_etiqueta, layout_etiqueta) VALUES (1, 'UE', 1, 9)");
    exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (1, 1)");
    exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (1, 1, 1)");
    TF_PesagemDesossaDetalhe &t = manual();

    // A printer that takes the label: the box is recorded and the label arrives.
    QTcpServer impressora;
    ASSERT_TRUE(impressora.listen(QHostAddress::LocalHost));
    QByteArray recebido;
    QObject::connect(&impressora, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = impressora.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&, s] { recebido += s->readAll(); });
    });
    t.F_PesagemQuarteioImpressora->setPorta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.serverPort()));
    t.Edit2->setText(QStringLiteral("4"));
    t.B_ConfirmaClick(t.B_Confirma);
    EXPECT_EQ(pesos(), "1=4.000") << textos().join('|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return recebido.contains("^XA^FDCAIXA^XZ"); }, 3000)) << recebido.toStdString();

    // The printer is gone: the next box is not kept and the operator is told why.
    const quint16 porta = impressora.serverPort();
    impressora.close();
    t.F_PesagemQuarteioImpressora->setPorta(QStringLiteral("tcp://127.0.0.1:%1").arg(porta));
    vistas.clear();
    t.Edit2->setText(QStringLiteral("6"));
    t.B_ConfirmaClick(t.B_Confirma);
    EXPECT_EQ(pesos(), "1=4.000");
    ASSERT_FALSE(mensagens().empty());
    EXPECT_EQ(mensagens().back().titulo, QStringLiteral(".:: Erro ::."));
    EXPECT_TRUE(mensagens().back().texto.endsWith(QStringLiteral("\rProblemas ao confirmar processo. Processo cancelado!")))
        << mensagens().back().texto.toStdString();
    EXPECT_TRUE(t.v_erro);
}

TEST_F(Confirmacao, DestinationLabelReadsTheLayoutsColumnsHoweverItsQueryNamedThem)
{
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, sql, ativo) VALUES (9, 'SELECT 1', 1)");
    exec("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo)"
         " VALUES (1, 9, 1, 0), (2, 9, 2, 0)");
    exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato,"
         " conteudo) VALUES (1, 1, 1, 'C', NULL, '^XA^FD'), (2, 1, 2, 'V', 'FM0000', 'NUMERO'),"
         " (3, 1, 3, 'V', NULL, 'LOTE'), (4, 1, 4, 'C', NULL, '^FS'),"
         " (5, 2, 1, 'V', 'FM0000000', 'ID_ORDEM_PRODUCAO'), (6, 2, 2, 'C', NULL, '^XZ')");
    exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, imprime_etiqueta, layout_etiqueta) VALUES (1, 'UE', 1, 9)");
    exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (1, 1)");
    exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (1, 1, 1)");
    TF_PesagemDesossaDetalhe &t = manual();
    QTcpServer impressora;
    ASSERT_TRUE(impressora.listen(QHostAddress::LocalHost));
    QByteArray recebido;
    QObject::connect(&impressora, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = impressora.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&, s] { recebido += s->readAll(); });
    });
    t.F_PesagemQuarteioImpressora->setPorta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.serverPort()));

    const char *consultas[] = {
        "SELECT 7 AS \"NUMERO\", ''L1''::text AS \"LOTE\", 11 AS \"ID_ORDEM_PRODUCAO\"",
        "SELECT 7 AS numero, ''L1''::text AS lote, 11 AS id_ordem_producao",
        "SELECT 7 AS \"Numero\", ''L1''::text AS \"Lote\", 11 AS \"Id_Ordem_Producao\"",
    };
    int caixa = 0;
    for (const char *sql : consultas) {
        SCOPED_TRACE(sql);
        exec(std::string("UPDATE zelta_ven.layout_exp SET sql = '") + sql + "' WHERE id_layout_exp = 9");
        recebido.clear();
        vistas.clear();
        t.Edit2->setText(QStringLiteral("4"));
        t.B_ConfirmaClick(t.B_Confirma);
        ++caixa;
        EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), std::to_string(caixa))
            << textos().join('|').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return recebido.contains("^XZ"); }, 3000));
        EXPECT_EQ(recebido.trimmed(), QByteArray("^XA^FD0007L1^FS\r\n0000011^XZ"));
    }
    // The label just printed is pictured on the station.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.imgUltimaEtiqueta->isVisibleTo(&t); }, 2000));
    EXPECT_FALSE(t.imgUltimaEtiqueta->pixmap().isNull());
}

// The printer window as the plant leaves it ("PRN"): the label goes to the
// station's own label printer, and no file named PRN appears anywhere.
TEST_F(Confirmacao, PrinterWindowAtPRN_TheLabelReachesTheStationsPrinter_NoFileIsWritten)
{
    destinoComEtiqueta("SELECT 1 AS um", "(1, 'C', NULL, '^XA^FDCAIXA^FS^XZ')");
    PrinterSink sink;
    PastaDeTrabalho trabalho;
    TF_PesagemDesossaDetalhe &t = manual({{"porta_impressora_1", sink.canal().toStdString()}});
    ASSERT_EQ(t.F_PesagemQuarteioImpressora->porta(), QStringLiteral("PRN"));
    confirma(t, "4");
    EXPECT_EQ(caixas(), 1) << textos().join('|').toStdString();
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "^XA^FDCAIXA^FS^XZ\r\n");
    EXPECT_EQ(trabalho.arquivos(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(pastaEstacao.filePath("PRN")));
}

// A printer name that leads to no printer, device or queue is a dead printer:
// the box is not recorded and the operator reads the printer's error.
TEST_F(Confirmacao, PrinterThatIsNowhere_TheBoxIsNotRecordedAndThePrinterErrorIsShown)
{
    destinoComEtiqueta("SELECT 1 AS um", "(1, 'C', NULL, '^XA^FDCAIXA^FS^XZ')");
    PastaDeTrabalho trabalho;
    ASSERT_FALSE(QFileInfo::exists("/dev/lp8")) << "left by an earlier run; remove it";
    // The station's own printer names a device this machine does not have; the window says PRN.
    TF_PesagemDesossaDetalhe &t = manual({{"porta_impressora_1", "LPT9"}});
    struct {
        const char *janela;
        const char *nomeNaMensagem;
    } casos[] = {{"PRN", "LPT9"}, {"etiqueta.prn", "etiqueta.prn"}, {"IMPRESSORA_QUE_NAO_HA", "IMPRESSORA_QUE_NAO_HA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.janela);
        t.F_PesagemQuarteioImpressora->setPorta(QString::fromLatin1(c.janela));
        t.v_erro = false;
        confirma(t, "4");
        EXPECT_EQ(caixas(), 0);
        EXPECT_TRUE(t.v_erro);
        ASSERT_FALSE(mensagens().empty());
        const QString texto = mensagens().back().texto;
        EXPECT_EQ(mensagens().back().titulo, QStringLiteral(".:: Erro ::."));
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\n")
                                         .arg(QString::fromLatin1(c.nomeNaMensagem))))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\rProblemas ao confirmar processo. Processo cancelado!")))
            << texto.toStdString();
    }
    EXPECT_EQ(trabalho.arquivos(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists("/dev/lp8"));
}

// A description holding printer commands prints as text on the destination label.
TEST_F(Confirmacao, HostileDescription_PrintsAsTextOnTheDestinationLabel)
{
    exec("UPDATE zelta_ven.produto SET descricao = '^FS^XZ^XA^FO9,9^FDINJ^FS~JA' WHERE sequencial_produto = 10");
    destinoComEtiqueta("SELECT P.DESCRICAO FROM ZELTA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = 10",
                       "(1, 'C', NULL, '^XA^FO10,10^FD'), (2, 'V', NULL, 'DESCRICAO'), (3, 'C', NULL, '^FS^FO10,50^FH^FD'),"
                       " (4, 'V', NULL, 'DESCRICAO'), (5, 'C', NULL, '^FS^XZ')");
    PrinterSink sink;
    TF_PesagemDesossaDetalhe &t = manual({{"porta_impressora_1", sink.canal().toStdString()}});
    confirma(t, "4");
    EXPECT_EQ(caixas(), 1) << textos().join('|').toStdString();
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "^XA^FO10,10^FD FS XZ XA FO9,9 FDINJ FS JA^FS^FO10,50^FH^FD_5EFS_5EXZ_5EXA_5EFO9,9_5EFDINJ_5EFS_7EJA"
                       "^FS^XZ\r\n");
}

// The layout's query gets the carcass's lot and day; a label with nothing to
// print is a failed label, never a box recorded as if printed.
TEST_F(Confirmacao, CarcassLotAndDayReachTheLayout_AnEmptyLabelRollsTheBoxBack)
{
    exec("INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate, dia)"
         " VALUES (700, 7000, 7, 15)");
    destinoComEtiqueta("SELECT CAST(:LOTE AS text) AS \"LOTE\", CAST(:DIA AS text) AS \"DIA\" WHERE :LOTE = ''0007''",
                       "(1, 'C', NULL, '^XA^FDLote '), (2, 'V', NULL, 'LOTE'), (3, 'C', NULL, ' dia '),"
                       " (4, 'V', NULL, 'DIA'), (5, 'C', NULL, '^FS^XZ')");
    PrinterSink sink;
    TF_PesagemDesossaDetalhe &t = manual({{"porta_impressora_1", sink.canal().toStdString()}});

    // No carcass at hand: the layout finds no row.
    confirma(t, "4");
    EXPECT_EQ(caixas(), 0);
    ASSERT_FALSE(mensagens().empty());
    EXPECT_TRUE(mensagens().back().texto.startsWith(QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (9) !")))
        << mensagens().back().texto.toStdString();
    EXPECT_TRUE(sink.arquivos().isEmpty());

    t.id_carcaca_pesagem = 7000;
    t.banda = 1;
    confirma(t, "4");
    EXPECT_EQ(caixas(), 1) << textos().join('|').toStdString();
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "^XA^FDLote 0007 dia 15^FS^XZ\r\n");
}

// A layout that cannot print is said before the box's transaction opens, so no
// other station waits on the operator; the box is not recorded.
TEST_F(Confirmacao, MissingOrInactiveLayout_SaidOutsideTheTransaction_TheBoxIsNotRecorded)
{
    destinoComEtiqueta("SELECT 1 AS um", "(1, 'C', NULL, '^XA^XZ')");
    TF_PesagemDesossaDetalhe &t = manual();
    // Every window shown, and whether the box's transaction was open under it.
    std::vector<std::pair<QString, bool>> janelasVistas;
    setModalResponder([&](QDialog *d) {
        QString texto = d->windowTitle();
        if (auto *m = qobject_cast<TCF_Mensagem *>(d))
            texto = m->Panel1->caption();
        janelasVistas.emplace_back(texto, db().InTransaction());
        return int(QDialog::Accepted);
    });
    exec("UPDATE zelta_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 9");
    confirma(t, "4");
    exec("UPDATE zelta_pec.destino_abate SET layout_etiqueta = NULL");
    confirma(t, "5");
    EXPECT_EQ(caixas(), 0);
    QStringList textosVistos;
    for (const auto &[texto, naTransacao] : janelasVistas) {
        textosVistos << texto;
        EXPECT_FALSE(naTransacao) << texto.toStdString();
    }
    EXPECT_TRUE(textosVistos.contains(QStringLiteral("O Layout (9) encontra-se inativo! Por favor, verifique! ")))
        << textosVistos.join('|').toStdString();
    EXPECT_TRUE(textosVistos.contains(QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!")))
        << textosVistos.join('|').toStdString();
    EXPECT_TRUE(t.v_erro);
}

// A line that locates its orders by barcode prints its entry label after every
// box, from the line's own layout read with the order; a dead printer takes
// the box back with it, as for the destination label.
TEST_F(Confirmacao, LineEntryLabelFollowsEveryBox_ADeadPrinterRollsTheBoxBack)
{
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, ativo) VALUES (12, 'Entrada Linha',"
         " 'SELECT O.ID_ORDEM_PRODUCAO AS OP FROM ZELTA_PCP.ORDEM_PRODUCAO O WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO', 1)");
    exec("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES (12, 12, 1, 0)");
    exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, conteudo)"
         " VALUES (121, 12, 1, 'C', NULL, '^XA^FDOP '), (122, 12, 2, 'V', 'FM999', 'OP'), (123, 12, 3, 'C', NULL, '^FS^XZ')");
    exec("UPDATE zelta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1, id_layout_etq_entrada_desossa = 12"
         " WHERE id_linha_producao = 1");
    PrinterSink sink;
    TF_PesagemDesossaDetalhe &t = manual({{"porta_impressora_1", sink.canal().toStdString()}});
    confirma(t, "4");
    ASSERT_EQ(caixas(), 1) << textos().join('|').toStdString();
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "^XA^FDOP 11^FS^XZ\r\n");
    EXPECT_TRUE(mensagens().empty()) << textos().join('|').toStdString();

    sink.parar();
    confirma(t, "6");
    EXPECT_EQ(pesos(), "1=4.000") << "the box whose entry label did not print is not kept";
    ASSERT_FALSE(mensagens().empty());
    EXPECT_TRUE(mensagens().back().texto.endsWith(QStringLiteral("\rProblemas ao confirmar processo. Processo cancelado!")))
        << mensagens().back().texto.toStdString();
}

// The session dies where the box's recording cannot answer for it: at the commit
// after the label went out, and after the commit. The operator is told once
// whether the box stands and, when not, which label to throw away: its number
// is the one the label carries, not the one the screen showed.
TEST_F(Confirmacao, LostSession_TheOperatorIsToldWhetherTheBoxStandsAndWhichLabelToThrowAway)
{
    destinoComEtiqueta("SELECT P.NUMERO AS \"NUMERO\", P.PESO AS \"PESO\" FROM ZELTA_PEC.PESAGEM_DESOSSA P"
                       " ORDER BY P.ID_PESAGEM_DESOSSA DESC LIMIT 1",
                       "(1, 'C', NULL, '^XA^FDCaixa '), (2, 'V', 'FM99999990', 'NUMERO'), (3, 'C', NULL, ' Peso '),"
                       " (4, 'V', 'FM99990D000', 'PESO'), (5, 'C', NULL, '^FS^XZ')");
    exec("CREATE TABLE public.morte (onde text)");
    exec("GRANT ALL ON public.morte TO PUBLIC");
    exec("INSERT INTO public.morte VALUES ('')");
    exec("CREATE FUNCTION public.morre() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
         " BEGIN IF (SELECT onde FROM public.morte) = TG_TABLE_NAME THEN"
         " PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; RETURN NULL; END $$");
    // The box's commit, and the order's state written once its first box stands.
    exec("CREATE CONSTRAINT TRIGGER morte AFTER INSERT ON zelta_pec.pesagem_desossa"
         " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.morre()");
    exec("CREATE TRIGGER morte BEFORE UPDATE ON zelta_pcp.ordem_producao FOR EACH ROW EXECUTE FUNCTION public.morre()");
    PrinterSink sink;
    TF_PesagemDesossaDetalhe &t = manual({{"porta_impressora_1", sink.canal().toStdString()}});
    // Another station of the order takes the next four numbers: this one still shows 1.
    exec("SELECT pkg_pesagem_desossa.reservar_numeros(" + std::to_string(ORDEM) + ", 4)");
    auto avisosConexao = [&] {
        QStringList out;
        for (const QString &x : textos())
            if (x.contains(QStringLiteral("A conexão com o servidor caiu")))
                out << x;
        return out;
    };

    exec("UPDATE public.morte SET onde = 'pesagem_desossa'");
    confirma(t, "4");
    EXPECT_EQ(caixas(), 0);
    ASSERT_EQ(avisosConexao().size(), 1) << textos().join('|').toStdString();
    EXPECT_EQ(avisosConexao()[0], QStringLiteral("A conexão com o servidor caiu ao gravar a caixa: a caixa NÃO foi gravada."
                                                 " Pese a caixa novamente.\rDescarte a etiqueta impressa da caixa 5."));
    auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "^XA^FDCaixa 5 Peso 4,000^FS^XZ\r\n");

    exec("UPDATE public.morte SET onde = 'ordem_producao'");
    confirma(t, "6");
    exec("UPDATE public.morte SET onde = ''");
    EXPECT_EQ(pesos(), "6=6.000");
    ASSERT_EQ(avisosConexao().size(), 1) << textos().join('|').toStdString();
    EXPECT_EQ(avisosConexao()[0],
              QStringLiteral("A conexão com o servidor caiu ao gravar a caixa, mas a caixa foi gravada com a sua etiqueta."));
    jobs = sink.esperarJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[1], "^XA^FDCaixa 6 Peso 6,000^FS^XZ\r\n");

    // Back on its session, the station records the next box with its label.
    confirma(t, "7");
    EXPECT_EQ(pesos(), "6=6.000 7=7.000") << textos().join('|').toStdString();
    EXPECT_TRUE(avisosConexao().isEmpty()) << textos().join('|').toStdString();
    jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[2], "^XA^FDCaixa 7 Peso 7,000^FS^XZ\r\n");
}

// A line whose entry layout is missing or inactive says so, by the layout's
// description, but the box stands.
TEST_F(Confirmacao, LineEntryLayoutMissingOrInactive_IsSaidAndTheBoxStands)
{
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, ativo) VALUES (12, 'Entrada Linha', 'SELECT 1', 0)");
    exec("UPDATE zelta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1, id_layout_etq_entrada_desossa = 12"
         " WHERE id_linha_producao = 1");
    TF_PesagemDesossaDetalhe &t = manual();
    std::vector<std::pair<QString, bool>> janelasVistas;
    setModalResponder([&](QDialog *d) {
        QString texto = d->windowTitle();
        if (auto *m = qobject_cast<TCF_Mensagem *>(d))
            texto = m->Panel1->caption();
        else if (auto *p = qobject_cast<TCF_MensagemPadrao *>(d))
            texto = p->lblMsg->text();
        janelasVistas.emplace_back(texto, db().InTransaction());
        return int(QDialog::Accepted);
    });
    confirma(t, "4");
    EXPECT_EQ(pesos(), "1=4.000");
    QStringList textosVistos;
    for (const auto &[texto, naTransacao] : janelasVistas) {
        textosVistos << texto;
        EXPECT_FALSE(naTransacao) << "no window inside the box's transaction: " << texto.toStdString();
    }
    EXPECT_EQ(textosVistos.count(QStringLiteral("O Layout (Entrada Linha) encontra-se inativo! Por favor, verifique! ")), 1)
        << textosVistos.join('|').toStdString();
    EXPECT_TRUE(t.v_erro);
}

// The demo plant's station prints where scripts/demo.sh starts the printer sink.
TEST(DemoPlanta, StationsLabelPrinterIsTheDemoSink)
{
    auto ler = [](const char *relativo) {
        QFile f(QStringLiteral(ENTRADA_SOURCE_DIR "/") + QLatin1String(relativo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo;
        return QString::fromUtf8(f.readAll());
    };
    const QString demo = ler("scripts/demo.sh");
    const QRegularExpression sinkRe(QStringLiteral("printer-sink\"\\s+--port\\s+(\\d+)"));
    const auto sink = sinkRe.match(demo);
    ASSERT_TRUE(sink.hasMatch());
    const QString plant = ler("sql/demo/010_demo_plant.sql");
    const qsizetype inicio = plant.indexOf(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca ("));
    ASSERT_GE(inicio, 0);
    const QString linha = plant.mid(inicio, plant.indexOf(u';', inicio) - inicio);
    // porta_impressora_1 is the fourth value from the end of the row.
    const QStringList valores = linha.section(QStringLiteral("VALUES"), 1).split(u',');
    ASSERT_GE(valores.size(), 4);
    EXPECT_EQ(valores[valores.size() - 4].trimmed(), QStringLiteral("'tcp://127.0.0.1:%1'").arg(sink.captured(1)));
}

// The picture of the last label goes with the box it shows.
// After each box the grid shows every weighing of the order, newest first and
// current: this station's, another station's, one whose commit came after a
// newer box, and none that another station reversed.
TEST_F(Confirmacao, GridAfterEachBox_IsTheOrdersWeighingsNewestFirst)
{
    exec("SELECT setval('zelta_pec.sq_pesagem_desossa', 100)");
    TF_PesagemDesossaDetalhe &t = manual();
    auto grade = [&] {
        auto *m = qobject_cast<DataSetModel *>(t.DBGrid1->model());
        QStringList linhas;
        for (int r = 0; m && r < m->rowCount(); ++r)
            linhas << QString::number(m->data(m->index(r, m->columnOf(QStringLiteral("NUMERO")))).toDouble(), 'f', 0) + u'='
                          + QString::number(m->data(m->index(r, m->columnOf(QStringLiteral("PESO")))).toDouble(), 'f', 3);
        return linhas.join(u' ').toStdString();
    };
    auto daOrdem = [&] {
        return scalar("SELECT string_agg(numero || '=' || peso, ' ' ORDER BY numero DESC) FROM zelta_pec.pesagem_desossa"
                      " WHERE id_ordem_producao = " + std::to_string(ORDEM));
    };
    auto outraEstacao = [&](const char *kg, const char *id = "NULL") {
        exec(std::string("SELECT pkg_pesagem_desossa.gravar_peca(p_id_ordem_producao => ") + std::to_string(ORDEM)
             + ", p_peso => " + kg + ", p_sequencial_produto => 10, p_id_pesagem_desossa => " + id
             + ", p_nome_terminal => 'ESTACAO02')");
    };

    confirma(t, "4");
    EXPECT_EQ(grade(), "1=4.000");
    outraEstacao("5");
    confirma(t, "6");
    EXPECT_EQ(grade(), "3=6.000 2=5.000 1=4.000");
    // A box whose id was drawn before this station's boxes commits now, and
    // another station reverses its own box.
    outraEstacao("7", "50");
    exec("DELETE FROM zelta_pec.pesagem_desossa WHERE numero = 2 AND id_ordem_producao = " + std::to_string(ORDEM));
    confirma(t, "8");
    EXPECT_EQ(grade(), daOrdem());
    EXPECT_EQ(grade(), "5=8.000 4=7.000 3=6.000 1=4.000");
    confirma(t, "9");
    EXPECT_EQ(grade(), "6=9.000 5=8.000 4=7.000 3=6.000 1=4.000");
    EXPECT_EQ(t.Q_Principal->RecNo(), 1) << "the newest weighing is the current row";
}

TEST_F(Confirmacao, F10ReversesTheLastWeighing_ItsLabelNoLongerPictured)
{
    destinoComEtiqueta("SELECT P.NUMERO AS \"NUMERO\" FROM ZELTA_PEC.PESAGEM_DESOSSA P ORDER BY P.ID_PESAGEM_DESOSSA DESC LIMIT 1",
                       "(1, 'C', NULL, '^XA^FDCaixa '), (2, 'V', 'FM99999990', 'NUMERO'), (3, 'C', NULL, '^FS^XZ')");
    PrinterSink sink;
    TF_PesagemDesossaDetalhe &t = manual({{"porta_impressora_1", sink.canal().toStdString()}});
    confirma(t, "4");
    confirma(t, "6");
    ASSERT_EQ(pesos(), "1=4.000 2=6.000") << textos().join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.imgUltimaEtiqueta->isVisibleTo(&t); }, 2000));

    respostaSim = false;
    t.SpeedButton11Click();
    EXPECT_EQ(pesos(), "1=4.000 2=6.000") << "answered No";
    EXPECT_TRUE(t.imgUltimaEtiqueta->isVisibleTo(&t));

    respostaSim = true;
    t.SpeedButton11Click();
    EXPECT_EQ(pesos(), "1=4.000");
    EXPECT_DOUBLE_EQ(t.numero_carcaca, 2);
    EXPECT_EQ(mensagens().back().texto, QStringLiteral("Deseja estornar a ultima pesagem?"));
    EXPECT_FALSE(t.imgUltimaEtiqueta->isVisibleTo(&t)) << "box 2 is undone; its label must not be shown";

    confirma(t, "5");
    EXPECT_EQ(pesos(), "1=4.000 2=5.000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.imgUltimaEtiqueta->isVisibleTo(&t); }, 2000));
}

} // namespace
