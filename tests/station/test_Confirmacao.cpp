// Box confirmation on the station screen: pieces, the weight window, the gate,
// the refusals, a dead label printer and the reversal of the last weighing.

#include "EstacaoFixture.h"

#include "database/Query.h"
#include "devices/NumEdit.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "orders/U_MensagensPesagemDesossa.h"

#include <QLabel>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>

namespace {

class Confirmacao : public EstacaoFixture {
protected:
    /// A manual station (mode 1, keyboard weight) on the started order, product 10 chosen.
    TF_PesagemDesossaDetalhe &manual()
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
        balancaSerial(estacao(), sim->tty());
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

    std::unique_ptr<Simulador> sim;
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

TEST_F(Confirmacao, F10ReversesTheLastWeighing)
{
    TF_PesagemDesossaDetalhe &t = manual();
    t.Edit2->setText(QStringLiteral("4"));
    t.B_ConfirmaClick(t.B_Confirma);
    t.Edit2->setText(QStringLiteral("6"));
    t.B_ConfirmaClick(t.B_Confirma);
    ASSERT_EQ(pesos(), "1=4.000 2=6.000");

    respostaSim = false;
    t.SpeedButton11Click();
    EXPECT_EQ(pesos(), "1=4.000 2=6.000") << "answered No";

    respostaSim = true;
    t.SpeedButton11Click();
    EXPECT_EQ(pesos(), "1=4.000");
    EXPECT_DOUBLE_EQ(t.numero_carcaca, 2);
    EXPECT_EQ(mensagens().back().texto, QStringLiteral("Deseja estornar a ultima pesagem?"));
}

} // namespace
