// Returning raw material from the station as an operator does it: the
// "&Retornar Matéria-Prima" button opens the return screen over the station,
// which lets its scale go meanwhile; the label of a box that entered the order
// is typed, the scale settles and the return is confirmed; the new lot's label
// reaches the printer with its own number and weight; the station reads its
// scale again once the screen is closed. A return is undone from its screen.

#include "EstacaoFixture.h"
#include "../labels/PrinterSink.h"

#include "devices/SerialPort.h"
#include "labels/Impressora.h"
#include "returns/RetornoPesagem.h"
#include "returns/U_PesagemDesossaRetorno.h"
#include "returns/U_PesagemDesossaRetornoEstorno.h"
#include "station/RegistroPesagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>

namespace {

class RetornoTela : public EstacaoFixture {
protected:
    void SetUp() override
    {
        EstacaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        Impressora::setTempos({2000, 1000, 1000});
        exec("INSERT INTO zelta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada)"
             " VALUES (9, 'Retorno da desossa', 'RET')");
        exec("INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (3, 1, 'Producao')");
        exec("UPDATE zelta_pcp.linha_producao SET utiliza_retorno_materia_prima = 1, tp_mov_entrada_retorno_des = 9,"
             " codigo_almoxarifado_producao = 3, forma_entrada_padrao = 'B' WHERE id_linha_producao = 1");
        exec("DELETE FROM zelta_pcp.parametro_numero_etiqueta");
        exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
             " formato_numero_caixa, imprime_empresa) VALUES (1, 1, '000000', 0)");
        exec("SELECT setval('zelta_pcp.sq_numero_caixa', 730)");
        // Box labels of 8 positions are the box number itself.
        exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 8)");
        exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (1, 1, 'NUMERO_CAIXA', 1, 8)");
        // The product prints its label through a ZPL layout that reads the lot.
        exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, layout_etiqueta, ativo) VALUES"
             " (40, 'Caixa', 'SELECT L.NUMERO_CAIXA, to_char(L.PESO, ''FM990.000'') AS PESO FROM ZELTA_PCP.LOTE_ENTRADA L"
             " WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA', 1,"
             " '^XA^FO10,10^FD<<NUMERO_CAIXA>>^FS^FO10,40^FD<<PESO>>^FS^XZ', 1)");
        exec("INSERT INTO zelta_mat.material (codigo_material, descricao, id_layout_exp) VALUES (500, 'Traseiro', 40)");
        exec("UPDATE zelta_ven.produto SET codigo_material = 500, imprimir_etiqueta_producao = 1"
             " WHERE sequencial_produto = 10");
        // Box 00000201 entered the order weighing 20 kg.
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
             " data_validade) VALUES (201, '00000201', 10, 20, 1, '2027-01-31')");
        PesagemCaixa c;
        c.idOrdemProducao = ORDEM;
        c.sequencialProduto = 10;
        c.pesoCaixa = 20;
        c.forma = FormaEntrada::Leitor;
        c.idLoteEntrada = 201;
        ASSERT_TRUE(GravaPesagem(db(), c).gravada);
        sim = std::make_unique<Simulador>(QStringList{"--pty", "--rate", "50", "--weight", "0"});
        balancaSerial(estacao("ESTACAO01", {{"porta_impressora_1", sink.canal().toStdString()},
                                          {"resolucao_impressora_zebra", "1"}}), sim->tty());
    }

    static void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    /// The operator types into a field and leaves it with Tab.
    static void digita(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }

    std::string retornos()
    {
        return scalar("SELECT coalesce(string_agg(e.peso_retorno || '>' || l.numero_caixa || ':' || l.peso || ':'"
                      " || l.quantidade || ':' || e.id_lote_entrada_lido, ' ' ORDER BY e.id_entrada_desossa_retorno), '')"
                      " FROM zelta_pec.entrada_desossa_retorno e"
                      " JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = e.id_lote_entrada_retorno");
    }

    PrinterSink sink;
    std::unique_ptr<Simulador> sim;
};

TEST_F(RetornoTela, ReturnFromTheStationsButtonMakesItsLotAndLabel_TheStationReadsItsScaleAgain)
{
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    ASSERT_TRUE(t.btnRetornarMateriaPrima->isVisible());
    abrePesagem(t);
    sim->comando("weight 4.5");
    ASSERT_TRUE(mostraBruto(t, QStringLiteral("4.500"))) << t.Label8->text().toStdString();

    bool estacaoSoltouBalanca = false;
    QString brutoRetorno, taraRetorno, liquidoRetorno, mensagem;
    int linhasGrade = -1;
    outraJanela = [&](QDialog *d) {
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Pesagem Retorno de Matéria-Prima"));
        estacaoSoltouBalanca = t.balancaSerial && !t.balancaSerial->Connected();
        ativa(r);
        QTest::mouseClick(r->btnAbrirPesagem, Qt::LeftButton);
        EXPECT_EQ(r->edtProduto->text(), QStringLiteral("10")) << "the order's product";
        EXPECT_TRUE(r->chkManual->isChecked()) << "a keyboard reader types its labels";
        // A box that never entered the order: both messages, nothing weighed.
        digita(r->edtManualID, QStringLiteral("00000999"));
        EXPECT_FALSE(r->loteLido.has_value());
        ativa(r);
        digita(r->edtManualID, QStringLiteral("00000201"));
        EXPECT_EQ(r->PESO_DESOSSA->text(), QStringLiteral("20.000"));
        // The refusal asked for the scale to empty before the next weight counts.
        sim->comando("weight 0");
        EXPECT_TRUE(QTest::qWaitFor([&] { return r->Nova_Pesagem; }, 3000));
        EXPECT_FALSE(r->btnConfirma->isEnabled());
        sim->comando("weight 4.5");
        EXPECT_TRUE(QTest::qWaitFor([&] { return r->btnConfirma->isEnabled(); }, 3000)) << "the stable weight arms F5";
        brutoRetorno = r->txtPesoBruto->text();
        taraRetorno = r->txtTara->text();
        liquidoRetorno = r->txtPesoLiquido->text();
        QTest::mouseClick(r->btnConfirma, Qt::LeftButton);
        mensagem = r->lblMensagem->text();
        linhasGrade = r->cxGrid1->model()->rowCount();
        return int(mrOk);
    };
    vistas.clear();
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_TRUE(estacaoSoltouBalanca) << "the station's scale is closed while the return screen has it";
    QStringList esperadas{QStringLiteral("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"),
                          QStringLiteral("\rNão foi encontrada a Ordem de Produção para a Etiqueta Lida!")};
    QStringList vistasTexto;
    for (const auto &m : mensagens())
        vistasTexto << m.texto;
    EXPECT_EQ(vistasTexto, esperadas);
    // The station's trolley tare comes along.
    EXPECT_EQ(QStringList({brutoRetorno, taraRetorno, liquidoRetorno}),
              QStringList({QStringLiteral("4.500"), QStringLiteral("-3.300"), QStringLiteral("1.200")}));
    EXPECT_EQ(mensagem, QStringLiteral("Etiqueta : 00000201. Peso Liquido: 1.20, Gravada com Sucesso"));
    EXPECT_EQ(linhasGrade, 1);

    ASSERT_EQ(retornos(), "1.200>000731:1.200:1.000:201");
    EXPECT_EQ(scalar("SELECT tara_total FROM zelta_pcp.lote_entrada WHERE numero_caixa = '000731'"), "3.300");
    const std::string caixa = scalar("SELECT numero_caixa FROM zelta_pcp.lote_entrada WHERE id_lote_entrada <> 201");
    const auto jobs = sink.esperarJobs(1, 10000);
    ASSERT_EQ(jobs.size(), 1);
    QStringList campos;
    static const QRegularExpression fd(QStringLiteral("\\^FD([^^]*)\\^FS"));
    for (auto it = fd.globalMatch(QString::fromLatin1(jobs[0])); it.hasNext();)
        campos << it.next().captured(1);
    EXPECT_EQ(campos, (QStringList{QString::fromStdString(caixa), QStringLiteral("1.200")})) << jobs[0].toStdString();

    // The station has its scale back, alone on the port: a new weight reaches it.
    ASSERT_TRUE(t.balancaSerial && t.balancaSerial->Connected());
    EXPECT_TRUE(t.Pesando);
    sim->comando("weight 6.2");
    EXPECT_TRUE(mostraBruto(t, QStringLiteral("6.200"))) << t.Label8->text().toStdString();
}

TEST_F(RetornoTela, AReturnIsUndoneFromItsScreen_AShippedOneStays)
{
    auto grava = [&](double kg) {
        Retorno r;
        r.idOrdemProducao = ORDEM;
        r.lido = *lerEtiquetaRetorno(db(), QStringLiteral("00000201"), ORDEM);
        r.peso = kg;
        r.nomeTerminal = QStringLiteral("ESTACAO01");
        const RetornoGravado g = gravarRetorno(db(), r);
        EXPECT_TRUE(g.gravado) << g.recusa.toStdString();
        return g;
    };
    // Box labels of 6 positions too: the new lots' numbers.
    exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (2, 6)");
    exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (2, 2, 'NUMERO_CAIXA', 1, 6)");
    const RetornoGravado expedido = grava(2);
    grava(3);
    exec("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = "
         + QString::number(qint64(expedido.idLoteEntrada)).toStdString());
    ASSERT_EQ(retornos(), "2.000>000731:2.000:1.000:201 3.000>000732:3.000:1.000:201");
    TF_PesagemDesossaDetalhe &t = abre();

    QString ultima;
    std::vector<QString> etiquetas;
    outraJanela = [&](QDialog *d) {
        if (auto *e = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(d)) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Estorno Pesagem"));
            EXPECT_TRUE(e->rdbEntradaManual->isChecked());
            ultima = e->edtEtiqueta->text();
            if (ultima == QLatin1String("000732")) {
                QTest::mouseClick(e->SpeedButton2, Qt::LeftButton);
            } else {
                // The shipped one, chosen by its label.
                ativa(e);
                QTest::mouseClick(e->rdbEtiqueta, Qt::LeftButton);
                digita(e->edtEtiqueta, QString::fromLatin1("000731"));
                QTest::mouseClick(e->SpeedButton2, Qt::LeftButton);
            }
            return e->result();
        }
        if (auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d)) {
            ativa(r);
            QWidget *foco = QApplication::focusWidget();
            QTest::keyClick(foco && foco->window() == r ? foco : static_cast<QWidget *>(r), Qt::Key_F2, Qt::ControlModifier);
            ativa(r);
            QTest::mouseClick(r->btnEstorno, Qt::LeftButton);
            return int(mrOk);
        }
        etiquetas.push_back(d->windowTitle());
        return int(mrOk);
    };
    vistas.clear();
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    QStringList vistasTexto;
    for (const auto &m : mensagens())
        vistasTexto << m.texto;
    EXPECT_EQ(vistasTexto, (QStringList{QStringLiteral("Estorno realizado com sucesso!"),
                                        QStringLiteral("Operação não permitida! Esta Etiqueta já foi baixada no estoque!")}));
    EXPECT_TRUE(etiquetas.empty()) << etiquetas.front().toStdString();
    EXPECT_EQ(retornos(), "2.000>000731:2.000:1.000:201");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada"), "2") << "the reversed return's lot is gone";
}

} // namespace
