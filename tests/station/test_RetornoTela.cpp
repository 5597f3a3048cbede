// Returning raw material from the station as an operator does it: the
// "&Retornar Matéria-Prima" button opens the return screen over the station,
// which lets its scale go meanwhile; the label of a box that entered the order
// is typed, the scale settles and the return is confirmed; the new lot's label
// reaches the printer with its own number and weight; the station reads its
// scale again once the screen is closed. A return is undone from its screen.

#include "EstacaoFixture.h"
#include "../labels/PrinterSink.h"

#include "database/Query.h"
#include "devices/PortMap.h"
#include "devices/SerialPort.h"
#include "labels/Impressora.h"
#include "labels/U_Impressao2Via.h"
#include "orders/U_VerificaSenha.h"
#include "returns/RetornoPesagem.h"
#include "returns/U_PesagemDesossaRetorno.h"
#include "returns/U_PesagemDesossaRetornoEstorno.h"
#include "station/RegistroPesagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

/// The operator types a password and presses Enter.
int digitaSenha(TF_VerificaSenha *s, const QString &senha)
{
    s->Senha->setFocus();
    s->Senha->setText(senha);
    QTest::keyClick(s->Senha, Qt::Key_Return);
    return s->result();
}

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
        entrouNaOrdem(201, "00000201", 10, 20);
        // Under the request protocol the scale sends one frame per command "5" only.
        QStringList args = pedido ? QStringList{"--pty", "--rate", "0", "--request", "5", "--weight", "4.5"}
                                  : QStringList{"--pty", "--rate", "50", "--weight", "0"};
        if (!modelo.empty())
            args << "--model" << QString::fromStdString(modelo);
        sim = std::make_unique<Simulador>(args);
        PlantBuilder::Colunas colunas{{"porta_impressora_1", sink.canal().toStdString()},
                                      {"resolucao_impressora_zebra", "1"}};
        if (leitorSerial) {
            scanner.start(QStringLiteral(SCANNER_SIM_PATH), {});
            ASSERT_TRUE(scanner.waitForStarted(5000) && scanner.waitForReadyRead(5000));
            PortMap::definir(QStringLiteral("COM9"), QString::fromLocal8Bit(scanner.readLine()).trimmed().mid(4));
            colunas.insert(colunas.end(), {{"tipo_leitor", "S"}, {"porta_leitor", "COM9"}, {"string_fim_leitor", "\r"},
                                           {"bits_segundos_leitor", "9600"}, {"bits_dados_leitor", "8"},
                                           {"bits_parada_leitor", "1"}});
        }
        balancaSerial(estacao("ESTACAO01", colunas, modelo), sim->tty(), true, modelo,
                      pedido ? PlantBuilder::Colunas{{"protocolo_captura_peso", "1"}, {"comando_leitura_balanca", "5"}}
                             : PlantBuilder::Colunas{});
    }

    void TearDown() override
    {
        if (scanner.state() != QProcess::NotRunning) {
            scanner.write("quit\n");
            if (!scanner.waitForFinished(3000))
                scanner.kill();
        }
        EstacaoFixture::TearDown();
    }

    static void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    /// The second-copy dialog answered with reason 3 and OK.
    static int pedeSegundaVia(TF_Impressao2Via *v)
    {
        v->edtMotivo->setFocus();
        QTest::keyClicks(v->edtMotivo, QStringLiteral("3"));
        QTest::mouseClick(v->B_OK, Qt::LeftButton);
        return v->result();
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

    /// A stock box of `kg` weighed into the order.
    void entrouNaOrdem(int idLote, const std::string &caixa, int sequencialProduto, double kg)
    {
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
             " data_validade) VALUES (" + std::to_string(idLote) + ", '" + caixa + "', "
             + std::to_string(sequencialProduto) + ", " + std::to_string(kg) + ", 1, '2027-01-31')");
        PesagemCaixa c;
        c.idOrdemProducao = ORDEM;
        c.sequencialProduto = sequencialProduto;
        c.pesoCaixa = kg;
        c.forma = FormaEntrada::Leitor;
        c.idLoteEntrada = idLote;
        ASSERT_TRUE(GravaPesagem(db(), c).gravada);
    }

    /// A key pressed where the operator's focus is on the screen.
    static void tecla(QWidget *tela, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ativa(tela);
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == tela ? foco : tela, Qt::Key(tecla), mods);
    }

    /// A return of `kg` from box 00000201, recorded without the screen.
    RetornoGravado grava(double kg)
    {
        Retorno r;
        r.idOrdemProducao = ORDEM;
        r.lido = *lerEtiquetaRetorno(db(), QStringLiteral("00000201"), ORDEM);
        r.peso = kg;
        r.nomeTerminal = QStringLiteral("ESTACAO01");
        const RetornoGravado g = gravarRetorno(db(), r);
        EXPECT_TRUE(g.gravado) << g.recusa.toStdString();
        return g;
    }

    /// The ^FD fields of a ZPL job.
    static QStringList campos(const QByteArray &job)
    {
        QStringList out;
        static const QRegularExpression fd(QStringLiteral("\\^FD([^^]*)\\^FS"));
        for (auto it = fd.globalMatch(QString::fromLatin1(job)); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }

    QStringList textosMensagens() const
    {
        QStringList out;
        for (const auto &m : mensagens())
            out << m.texto;
        return out;
    }

    /// Scale model of the station ("TOLEDO": fixed routine; empty: generic).
    std::string modelo;
    /// The station reads labels with a serial scanner (scanner-sim on COM9).
    bool leitorSerial = false;
    /// The scale answers only when asked (request protocol).
    bool pedido = false;
    PrinterSink sink;
    std::unique_ptr<Simulador> sim;
    QProcess scanner;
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
    QString brutoRetorno, taraRetorno, liquidoRetorno, mensagem, pesoGrade;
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
        // The weight returned as the grid shows it.
        for (int c = 0; c < r->cxGrid1->model()->columnCount(); ++c) {
            if (r->cxGrid1->model()->headerData(c, Qt::Horizontal).toString() != QStringLiteral("Peso Retornado"))
                continue;
            const QModelIndex i = r->cxGrid1->model()->index(0, c);
            QAbstractItemDelegate *d = r->cxGrid1->itemDelegateForIndex(i);
            auto *sd = qobject_cast<QStyledItemDelegate *>(d);
            pesoGrade = sd ? sd->displayText(i.data(), QLocale()) : i.data().toString();
        }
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
    EXPECT_EQ(pesoGrade, QStringLiteral("1.200"));

    ASSERT_EQ(retornos(), "1.200>000731:1.200:1.000:201");
    EXPECT_EQ(scalar("SELECT tara_total FROM zelta_pcp.lote_entrada WHERE numero_caixa = '000731'"), "3.300");
    const std::string caixa = scalar("SELECT numero_caixa FROM zelta_pcp.lote_entrada WHERE id_lote_entrada <> 201");
    const auto jobs = sink.esperarJobs(1, 10000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(campos(jobs[0]), (QStringList{QString::fromStdString(caixa), QStringLiteral("1.200")})) << jobs[0].toStdString();

    // The station has its scale back, alone on the port: a new weight reaches it.
    ASSERT_TRUE(t.balancaSerial && t.balancaSerial->Connected());
    EXPECT_TRUE(t.Pesando);
    sim->comando("weight 6.2");
    EXPECT_TRUE(mostraBruto(t, QStringLiteral("6.200"))) << t.Label8->text().toStdString();
}

TEST_F(RetornoTela, AReturnIsUndoneFromItsScreen_AShippedOneStays)
{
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
            tecla(r, Qt::Key_F2, Qt::ControlModifier);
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

// F10 on a box part of which went back to stock as a return lot: putting the
// whole box back too would count that meat twice. Refused with the return's
// box named, nothing touched; once the return is undone, F10 takes the box back.
TEST_F(RetornoTela, F10OnABoxWithAReturn_RefusedUntilTheReturnIsUndone)
{
    const RetornoGravado retorno = grava(5);
    ASSERT_EQ(retornos(), "5.000>000731:5.000:1.000:201");
    const auto estado = [&] {
        return scalar("SELECT (SELECT coalesce(string_agg(id_pesagem_desossa || ':' || id_lote_entrada || '=' || peso, ' '"
                      " ORDER BY 1), '') FROM zelta_pec.pesagem_desossa) || ' | ' || (SELECT string_agg(id_lote_entrada"
                      " || ':' || cancelado, ' ' ORDER BY id_lote_entrada) FROM zelta_pcp.lote_entrada) || ' | '"
                      " || (SELECT count(*) || '/' || coalesce(sum(quantidade), 0) FROM zelta_ven.conta_corrente_produto)");
    };
    const std::string antes = estado();
    ASSERT_NE(antes.find("201:1"), std::string::npos) << antes << ": the box left stock when weighed";

    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(t.SpeedButton11->isEnabled());
    vistas.clear();
    tecla(&t, Qt::Key_F10);
    const QStringList vistasTexto = textosMensagens();
    ASSERT_FALSE(vistasTexto.isEmpty());
    EXPECT_EQ(vistasTexto.back(), QStringLiteral("Operação não permitida! Esta Etiqueta já teve Retorno de Matéria-Prima"
                                             " (caixa 000731).\rEstorne primeiro o retorno na Pesagem Retorno de"
                                             " Matéria-Prima!"));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(retornos(), "5.000>000731:5.000:1.000:201");

    ASSERT_TRUE(estornarRetorno(db(), retorno.idEntradaDesossaRetorno, 1).estornado);
    vistas.clear();
    tecla(&t, Qt::Key_F10);
    EXPECT_EQ(textosMensagens().size(), 1) << textosMensagens().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || ':' || cancelado, ' ') FROM zelta_pcp.lote_entrada"), "201:0")
        << "the box is available again, whole, and the only lot of its meat";
}

// The returns grid as the operator reads it: its columns in their order, each
// wide enough for its title and values, the lots' dates as days.
TEST_F(RetornoTela, ReturnsGrid_ColumnsInOrder_DatesReadAsDays)
{
    exec("UPDATE zelta_pcp.lote_entrada SET data_producao = '2026-12-15' WHERE id_lote_entrada = 201");
    grava(5);
    TF_PesagemDesossaDetalhe &t = abre();
    QStringList titulos, valores, cortadas;
    outraJanela = [&](QDialog *d) {
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        QTableView *g = r->cxGrid1;
        const QHeaderView *h = g->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (g->isColumnHidden(c))
                continue;
            const QModelIndex i = g->model()->index(0, c);
            auto *sd = qobject_cast<QStyledItemDelegate *>(g->itemDelegateForIndex(i));
            titulos << g->model()->headerData(c, Qt::Horizontal).toString();
            valores << (sd ? sd->displayText(i.data(), QLocale()) : i.data().toString());
            if (g->columnWidth(c) < std::max(h->sectionSizeHint(c), g->fontMetrics().horizontalAdvance(valores.back())))
                cortadas << titulos.back();
        }
        return int(mrOk);
    };
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_EQ(titulos, (QStringList{"Número Caixa", "Produto", "Produção", "Validade", "Peso Retornado", "Peças"}));
    EXPECT_EQ(valores, (QStringList{"000731", "Picanha", "15/12/2026", "31/01/2027", "5.000", "1"}));
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(", ").toStdString();
}

// A floor scale on the TOLEDO routine: the return screen reads its frames as
// the station does, and the weight it shows is the one recorded and printed.
class RetornoToledo : public RetornoTela {
public:
    RetornoToledo() { modelo = "TOLEDO"; }
};

TEST_F(RetornoToledo, FixedRoutineScale_TheReturnIsRecordedWithItsWeight_ItsLabelCarriesIt)
{
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    abrePesagem(t);
    QString bruto, liquido, mensagem;
    outraJanela = [&](QDialog *d) {
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        ativa(r);
        QTest::mouseClick(r->btnAbrirPesagem, Qt::LeftButton);
        digita(r->edtManualID, QStringLiteral("00000201"));
        EXPECT_EQ(r->PESO_DESOSSA->text(), QStringLiteral("20.000"));
        sim->comando("weight 5.8");
        EXPECT_TRUE(QTest::qWaitFor([&] { return r->btnConfirma->isEnabled(); }, 3000))
            << "gross shown: " << r->txtPesoBruto->text().toStdString();
        bruto = r->txtPesoBruto->text();
        liquido = r->txtPesoLiquido->text();
        QTest::mouseClick(r->btnConfirma, Qt::LeftButton);
        mensagem = r->lblMensagem->text();
        return int(mrOk);
    };
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(QStringList({bruto, liquido}), QStringList({QStringLiteral("5.800"), QStringLiteral("2.500")}));
    EXPECT_EQ(mensagem, QStringLiteral("Etiqueta : 00000201. Peso Liquido: 2.50, Gravada com Sucesso"));
    ASSERT_EQ(retornos(), "2.500>000731:2.500:1.000:201");
    const auto jobs = sink.esperarJobs(1, 10000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(campos(jobs[0]), (QStringList{QStringLiteral("000731"), QStringLiteral("2.500")})) << jobs[0].toStdString();
    // The station reads its TOLEDO scale again.
    sim->comando("weight 7.1");
    EXPECT_TRUE(mostraBruto(t, QStringLiteral("7.100"))) << t.Label8->text().toStdString();
}

// While the weighing is closed "Pesagem Desativada" lies across the weight
// panel: the values under it (the net one on black) must not show through.
TEST_F(RetornoTela, ClosedWeighing_PesagemDesativadaCoversTheWeightValues)
{
    TF_PesagemDesossa lista;
    lista.show();
    ASSERT_TRUE(lista.LocalizaOrdem(ORDEM));
    TF_PesagemDesossaRetorno r(lista, ContextoRetorno{});
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    const auto escuros = [&](QWidget *w) {
        const QImage tela = r.grab().toImage();
        const QRect area(w->mapTo(&r, QPoint(0, 0)), w->size());
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(tela.pixel(x, y)) < 60;
        if (!qEnvironmentVariableIsEmpty("ENTRADA_SCREENSHOTS"))
            tela.save(qEnvironmentVariable("ENTRADA_SCREENSHOTS") + QStringLiteral("/retorno-fechado.png"));
        return double(n) / (area.width() * area.height());
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "as shown" : "after F1 twice");
        ASSERT_FALSE(r.pesagemAberta());
        ASSERT_TRUE(r.lblPesagemDesativada->isVisible());
        EXPECT_GE(r.lblPesagemDesativada->width(), r.lblPesagemDesativada->sizeHint().width()) << "the text fits";
        EXPECT_LT(escuros(r.txtPesoLiquido), 0.5) << "the net value's black box shows through";
        r.btnAbrirPesagemClick();
        ASSERT_TRUE(r.pesagemAberta());
        EXPECT_FALSE(r.lblPesagemDesativada->isVisible());
        r.btnAbrirPesagemClick();
    }
}

// F1 with the product field focused puts the order's product in it and checks
// it: a product the plan never weighed is said once, not again when the
// message window takes the focus from the field.
TEST_F(RetornoTela, OpeningWithAProductNotWeighed_SaysItOnce)
{
    exec("UPDATE zelta_pcp.ordem_producao SET sequencial_produto = 99 WHERE id_ordem_producao = "
         + std::to_string(ORDEM));
    TF_PesagemDesossaDetalhe &t = abre();
    bool produtoComFoco = false;
    outraJanela = [&](QDialog *d) {
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        ativa(r);
        produtoComFoco = QTest::qWaitFor([&] { return r->edtProduto->hasFocus(); }, 2000);
        QTest::mouseClick(r->btnAbrirPesagem, Qt::LeftButton);
        EXPECT_EQ(r->edtProduto->text(), QStringLiteral("99"));
        // The focus moves by posted events: a second message would come with them.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return int(mrOk);
    };
    vistas.clear();
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_TRUE(produtoComFoco) << "the screen opens on the product field";
    EXPECT_EQ(textosMensagens(), QStringList{QStringLiteral("Produto não Localizado!")});
}

// The search buttons beside the product and the label: the row chosen enters
// its code, which is then read as if typed.
TEST_F(RetornoTela, SearchButtons_TheRowChosenEntersItsCode)
{
    // A second product, Cupim, entered the order in box 00000202.
    entrouNaOrdem(202, "00000202", 99, 15);
    TF_PesagemDesossaDetalhe &t = abre();
    const auto pesquisa = janelaPesquisa();
    QStringList linhas;
    QString produto, descricao, etiqueta, pesoEtiqueta;
    outraJanela = [&](QDialog *d) {
        if (auto *p = qobject_cast<TF_PesquisaGlobal5 *>(d)) {
            // The operator picks the row of the Cupim, whatever its place.
            if (!p->query()->Active())
                return int(QDialog::Rejected);
            for (p->query()->First(); !p->query()->Eof(); p->query()->Next())
                linhas << p->query()->Fields(0).AsString();
            for (p->query()->First(); !p->query()->Eof(); p->query()->Next())
                if (p->query()->Fields(0).AsString() == QLatin1String("99")
                    || p->query()->Fields(0).AsString() == QLatin1String("00000202"))
                    return int(QDialog::Accepted);
            return int(QDialog::Rejected);
        }
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        ativa(r);
        QTest::mouseClick(r->btnAbrirPesagem, Qt::LeftButton);
        QTest::mouseClick(r->btnProduto, Qt::LeftButton);
        produto = r->edtProduto->text();
        descricao = r->lblDescricaoProduto->text();
        QTest::mouseClick(r->btnEtiqueta, Qt::LeftButton);
        etiqueta = r->edtManualID->text();
        pesoEtiqueta = r->PESO_DESOSSA->text();
        return int(mrOk);
    };
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("00000202"), QStringLiteral("10"), QStringLiteral("99")}))
        << "the products weighed for the plan, then the Cupim's boxes of the order";
    EXPECT_EQ(QStringList({produto, descricao}), QStringList({QStringLiteral("99"), QStringLiteral("Cupim")}));
    EXPECT_EQ(QStringList({etiqueta, pesoEtiqueta}), QStringList({QStringLiteral("00000202"), QStringLiteral("15.000")}));
}

// "F10-2ª Via" reprints a return's label only for a user whose password
// checks and who may print second copies, and only with a reason.
TEST_F(RetornoTela, SecondCopy_PasswordAndPermissionChecked_AcceptedOnePrintsAndIsRecorded)
{
    exec("INSERT INTO zelta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES (3, 'Etiqueta rasgada')");
    const RetornoGravado retorno = grava(2);
    TF_PesagemDesossaDetalhe &t = abre();
    struct Vez {
        const char *senha;
        bool permitido;
    };
    const Vez vezes[] = {{"errada", true}, {"operador_teste", false}, {"operador_teste", true}};
    const Vez *vez = nullptr;
    QStringList janelas;
    outraJanela = [&](QDialog *d) {
        janelas << d->objectName();
        if (auto *s = qobject_cast<TF_VerificaSenha *>(d)) {
            const int r = digitaSenha(s, QString::fromLatin1(vez->senha));
            if (!s->Conectou) {
                QTest::mouseClick(s->B_Cancela, Qt::LeftButton);
                return int(QDialog::Rejected);
            }
            return r;
        }
        if (auto *v = qobject_cast<TF_Impressao2Via *>(d))
            return pedeSegundaVia(v);
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        for (const Vez &v : vezes) {
            vez = &v;
            exec(std::string("UPDATE zelta_rh.funcionario SET permite_impressao_2_via = ") + (v.permitido ? "1" : "0"));
            tecla(r, Qt::Key_F10);
        }
        return int(mrOk);
    };
    vistas.clear();
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("F_VerificaSenha"),
                                    QStringLiteral("F_VerificaSenha"), QStringLiteral("F_VerificaSenha"),
                                    QStringLiteral("F_Impressao2Via")}));
    EXPECT_EQ(textosMensagens(),
              (QStringList{QStringLiteral("Senha e usuário não combinam !"),
                           QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as "
                                          "permissões no cadastro de funcionário!")}));
    const auto jobs = sink.esperarJobs(1, 10000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(campos(jobs[0]), (QStringList{retorno.numeroCaixa, QStringLiteral("2.000")})) << jobs[0].toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return scalar("SELECT count(*) FROM zelta_pcp.segunda_via") == "1"; }, 5000));
    EXPECT_EQ(scalar("SELECT id_lote_entrada || ':' || id_motivo_segunda_via || ':' || estacao FROM zelta_pcp.segunda_via"),
              QString::number(qint64(retorno.idLoteEntrada)).toStdString() + ":3:ESTACAO01");
    EXPECT_EQ(scalar("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE numero_caixa = '"
                     + retorno.numeroCaixa.toStdString() + "'"),
              "1");
}

// The second copy's picture of the last label printed at the station is shown
// only when that label is the box being copied: after another box's label it
// would put a foreign number and weight beside this box's details.
TEST_F(RetornoTela, SecondCopy_PicturesTheLastLabelOnlyWhenItIsThisBoxs)
{
    exec("INSERT INTO zelta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES (3, 'Etiqueta rasgada')");
    exec("UPDATE zelta_rh.funcionario SET permite_impressao_2_via = 1");
    const RetornoGravado retorno = grava(2);
    TF_PesagemDesossaDetalhe &t = abre();
    QList<bool> figuras;
    outraJanela = [&](QDialog *d) {
        if (auto *s = qobject_cast<TF_VerificaSenha *>(d))
            return digitaSenha(s, QStringLiteral("operador_teste"));
        if (auto *v = qobject_cast<TF_Impressao2Via *>(d)) {
            EXPECT_EQ(v->edtNumeroSerie->text(), retorno.numeroCaixa);
            figuras << v->imgUltimaEtiqueta->isVisibleTo(v);
            QTest::mouseClick(v->B_Cancela, Qt::LeftButton);
            return int(QDialog::Rejected);
        }
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        // The last label out of this station is another box's (9.999 kg).
        enviarTextoImpressora(QStringLiteral("^XA^FO10,10^FD000999^FS^FO10,40^FD9.999^FS^XZ"), sink.canal());
        tecla(r, Qt::Key_F10);
        // Now it is this box's own label.
        enviarTextoImpressora(QStringLiteral("^XA^FO10,10^FD") + retorno.numeroCaixa + QStringLiteral("^FS^FO10,40^FD2.000^FS^XZ"),
                              sink.canal());
        tecla(r, Qt::Key_F10);
        return int(mrOk);
    };
    vistas.clear();
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_EQ(figuras, (QList<bool>{false, true}));
}

// The operator picks an older return in the grid and asks for its second
// copy with the weighing open: the copy is of the box picked, not the newest.
TEST_F(RetornoTela, SecondCopy_OfTheReturnPickedInTheGrid)
{
    exec("INSERT INTO zelta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES (3, 'Etiqueta rasgada')");
    exec("UPDATE zelta_rh.funcionario SET permite_impressao_2_via = 1");
    const RetornoGravado antigo = grava(2);
    const RetornoGravado novo = grava(3);
    TF_PesagemDesossaDetalhe &t = abre();
    QString caixaDoDialogo;
    outraJanela = [&](QDialog *d) {
        if (auto *s = qobject_cast<TF_VerificaSenha *>(d))
            return digitaSenha(s, QStringLiteral("operador_teste"));
        if (auto *v = qobject_cast<TF_Impressao2Via *>(d)) {
            caixaDoDialogo = v->edtNumeroSerie->text();
            return pedeSegundaVia(v);
        }
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        ativa(r);
        QTest::mouseClick(r->btnAbrirPesagem, Qt::LeftButton);
        // The grid lists the newest first: the older return is the second row.
        const int coluna = r->cxGrid1->horizontalHeader()->logicalIndexAt(5);
        const QRect linha = r->cxGrid1->visualRect(r->cxGrid1->model()->index(1, coluna));
        QTest::mouseClick(r->cxGrid1->viewport(), Qt::LeftButton, {}, linha.center());
        EXPECT_EQ(r->cxGrid1->currentIndex().row(), 1);
        tecla(r, Qt::Key_F10);
        return int(mrOk);
    };
    vistas.clear();
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_EQ(caixaDoDialogo, antigo.numeroCaixa) << "the newest is " << novo.numeroCaixa.toStdString();
    const auto jobs = sink.esperarJobs(1, 10000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(campos(jobs[0]), (QStringList{antigo.numeroCaixa, QStringLiteral("2.000")})) << jobs[0].toStdString();
}

// A serial scanner reads the labels: on the return screen the box read is
// weighed back, and on the reversal screen the return scanned (not the
// newest) is the one undone. Each screen has the reader's port alone.
class RetornoLeitor : public RetornoTela {
public:
    RetornoLeitor() { leitorSerial = true; }
};

TEST_F(RetornoLeitor, ScannerReadsTheLabel_OnTheReturnScreenAndOnItsReversal)
{
    // Reader and scale: the station reads labels too, so the reader's port passes hands.
    exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'A' WHERE id_linha_producao = 1");
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    ASSERT_TRUE(t.ComPortLeitor->Connected());
    bool estacaoSoltouLeitor = false, retornoSoltouLeitor = false, estornoLeu = false;
    QString detalheEstorno;
    TF_PesagemDesossaRetorno *tela = nullptr;
    outraJanela = [&](QDialog *d) {
        if (auto *e = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(d)) {
            EXPECT_TRUE(e->rdbEntradaLeitor->isChecked());
            EXPECT_EQ(e->edtEtiqueta->text(), QStringLiteral("000732")) << "the newest return first";
            estornoLeu = e->ComPortLeitor->Connected();
            retornoSoltouLeitor = !tela->ComPortLeitor->Connected();
            scanner.write("scan 000731\n");
            EXPECT_TRUE(QTest::qWaitFor([&] { return e->edtEtiqueta->text() == QLatin1String("000731"); }, 5000));
            detalheEstorno = e->PESO_RETORNO->text();
            QTest::mouseClick(e->SpeedButton2, Qt::LeftButton);
            return e->result();
        }
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        tela = r;
        estacaoSoltouLeitor = !t.ComPortLeitor->Connected();
        EXPECT_FALSE(r->chkManual->isChecked()) << "a serial reader does not type";
        EXPECT_TRUE(r->ComPortLeitor->Connected());
        ativa(r);
        QTest::mouseClick(r->btnAbrirPesagem, Qt::LeftButton);
        for (const char *kg : {"4.5", "5.3"}) {
            sim->comando("weight 0");
            scanner.write("scan 00000201\n");
            EXPECT_TRUE(QTest::qWaitFor([&] { return r->PESO_DESOSSA->text() == QLatin1String("20.000"); }, 5000))
                << textos().join(" | ").toStdString();
            EXPECT_EQ(r->edtManualID->text(), QStringLiteral("00000201"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return r->Nova_Pesagem; }, 3000)) << "the empty scale re-arms";
            sim->comando(QByteArray("weight ") + kg);
            EXPECT_TRUE(QTest::qWaitFor([&] { return r->btnConfirma->isEnabled(); }, 3000));
            QTest::mouseClick(r->btnConfirma, Qt::LeftButton);
        }
        tecla(r, Qt::Key_F2, Qt::ControlModifier);
        EXPECT_TRUE(r->ComPortLeitor->Connected()) << "the reader is back after the reversal";
        return int(mrOk);
    };
    vistas.clear();
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_EQ(textosMensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso!")});
    EXPECT_TRUE(estacaoSoltouLeitor) << "the station lets its reader go while the return screen has it";
    EXPECT_TRUE(estornoLeu);
    EXPECT_TRUE(retornoSoltouLeitor) << "the return screen lets its reader go while the reversal has it";
    EXPECT_EQ(detalheEstorno, QStringLiteral("1.200"));
    EXPECT_EQ(retornos(), "2.000>000732:2.000:1.000:201");
    EXPECT_TRUE(t.ComPortLeitor->Connected()) << "the station has its reader back";
}

// Under the request protocol F5 asks the scale for one reading, and its
// answer is the return recorded.
class RetornoPedido : public RetornoTela {
public:
    RetornoPedido() { pedido = true; }
};

TEST_F(RetornoPedido, RequestProtocol_F5AsksTheScaleOnce_ItsAnswerIsTheReturnRecorded)
{
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    QString mensagem;
    outraJanela = [&](QDialog *d) {
        auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d);
        if (!r)
            return int(mrCancel);
        EXPECT_FALSE(r->chkPesagemAuto->isEnabled());
        EXPECT_FALSE(r->chkPesagemAuto->isChecked());
        ativa(r);
        QTest::mouseClick(r->btnAbrirPesagem, Qt::LeftButton);
        digita(r->edtManualID, QStringLiteral("00000201"));
        EXPECT_EQ(r->PESO_DESOSSA->text(), QStringLiteral("20.000"));
        EXPECT_TRUE(r->btnConfirma->isEnabled()) << "F5 is how the operator asks for the weight";
        tecla(r, Qt::Key_F5);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !r->lblMensagem->text().isEmpty(); }, 5000))
            << sim->saida().toStdString();
        mensagem = r->lblMensagem->text();
        // Nothing acknowledges a request that was never sent: the clock must move
        // for a second answer to have arrived from the scale.
        QTest::qWait(300);
        return int(mrOk);
    };
    QTest::mouseClick(t.btnRetornarMateriaPrima, Qt::LeftButton);
    EXPECT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(mensagem, QStringLiteral("Etiqueta : 00000201. Peso Liquido: 1.20, Gravada com Sucesso"));
    EXPECT_EQ(retornos(), "1.200>000731:1.200:1.000:201");
    EXPECT_EQ(sim->saida().count(QStringLiteral("request answered")), 1) << sim->saida().toStdString();
}

} // namespace
