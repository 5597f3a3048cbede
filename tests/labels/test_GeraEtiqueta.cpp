// The box label generator: copies and box numbers, the printer lock between
// jobs, second copies recorded only when printed, and a dead printer.

#include "LabelsFixture.h"
#include "PlantBuilder.h"
#include "PrinterSink.h"
#include "labels/Impressora.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GeraEtiqueta : public LabelsFixture {
protected:
    void SetUp() override
    {
        LabelsFixture::SetUp();
        if (HasFatalFailure())
            return;
        Impressora::setTempos({2000, 1000, 1000});
        setPauseScale(0);
        exec("DELETE FROM zelta_pcp.parametro_numero_etiqueta");
        exec("SELECT setval('zelta_pcp.sq_numero_caixa', 451)");
        exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, layout_etiqueta) VALUES "
             "(10, 'Caixa', 'SELECT :NUMERO_CAIXA NUMERO_CAIXA, :CRACHA CRACHA', 1, "
             "'^XA^FO10,10^FD<<NUMERO_CAIXA>>^FS^FO10,40^FD<<CRACHA>>^FS^XZ')");
    }

    TEtiqueta etiqueta(const PrinterSink &sink)
    {
        TEtiqueta e;
        e.imprimeTesteira = true;
        e.portaImpressora = sink.canal();
        e.idLayoutImpressao = 10;
        e.idLinhaProducao = 1;
        e.nomeTerminal = "ESTACAO01";
        return e;
    }

    /// Runs a job to its end with the UI thread's loop turning (its messages need it).
    void rodar(TGeraEtiquetaTesteira *g)
    {
        ASSERT_NE(g, nullptr);
        QPointer<TGeraEtiquetaTesteira> p(g);
        QTRY_VERIFY_WITH_TIMEOUT(p.isNull() || p->processoTerminado(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(p.isNull(), 5000); // frees itself
    }
};

TEST_F(GeraEtiqueta, ThreeCopiesKeepTheFirstNumberThenTakeNewOnes)
{
    PrinterSink sink;
    TEtiqueta e = etiqueta(sink);
    e.qtdEtiquetas = 3;
    e.numeroCaixa = "123";
    e.cracha = "77";
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    const auto jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0], "^XA^FO10,10^FD123^FS^FO10,40^FD77^FS^XZ\r\n");
    EXPECT_EQ(jobs[1], "^XA^FO10,10^FD00000452^FS^FO10,40^FD77^FS^XZ\r\n");
    EXPECT_EQ(jobs[2], "^XA^FO10,10^FD00000453^FS^FO10,40^FD77^FS^XZ\r\n");
    EXPECT_TRUE(textos().empty());
}

TEST_F(GeraEtiqueta, ExemptBoxKeepsItsNumberOnEveryCopyAndNoneGivesANewNumber)
{
    PrinterSink sink;
    TEtiqueta e = etiqueta(sink);
    e.qtdEtiquetas = 2;
    e.numeroCaixa = "isento";
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    TEtiqueta novo = etiqueta(sink);
    novo.qtdEtiquetas = 0; // taken as one
    rodar(TGeraEtiquetaTesteira::CriarEtq(novo, false));
    const auto jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_TRUE(jobs[0].contains("^FDisento^FS"));
    EXPECT_TRUE(jobs[1].contains("^FDisento^FS"));
    EXPECT_TRUE(jobs[2].contains("^FD00000452^FS"));
}

TEST_F(GeraEtiqueta, TwoJobsStartedTogetherPrintInTurn)
{
    PrinterSink sink;
    setPauseScale(0.05); // the pause between labels is where an unlocked job would slip in
    TEtiqueta a = etiqueta(sink);
    a.qtdEtiquetas = 3;
    a.numeroCaixa = "ISENTO";
    a.cracha = QString(20000, u'A');
    TEtiqueta b = a;
    b.cracha = QString(20000, u'B');
    TGeraEtiquetaTesteira *ga = nullptr;
    TGeraEtiquetaTesteira *gb = nullptr;
    // Started from two threads at once.
    std::thread ta([&] { ga = TGeraEtiquetaTesteira::CriarEtq(a, false); });
    std::thread tb([&] { gb = TGeraEtiquetaTesteira::CriarEtq(b, false); });
    ta.join();
    tb.join();
    rodar(ga);
    rodar(gb);
    const auto jobs = sink.esperarJobs(6);
    ASSERT_EQ(jobs.size(), 6);
    QByteArray ordem;
    for (const QByteArray &j : jobs) {
        const bool soA = j.contains(QByteArray(20000, 'A')), soB = j.contains(QByteArray(20000, 'B'));
        ASSERT_NE(soA, soB) << "a label mixes both jobs";
        EXPECT_EQ(j.size(), 20000 + QByteArray("^XA^FO10,10^FDISENTO^FS^FO10,40^FD^FS^XZ\r\n").size());
        ordem += soA ? 'A' : 'B';
    }
    EXPECT_TRUE(ordem == "AAABBB" || ordem == "BBBAAA") << ordem.constData();
}

TEST_F(GeraEtiqueta, DeadPrinterShowsItsErrorOnTheUiThreadAndReleasesTheLock)
{
    PrinterSink morta("refuse");
    TEtiqueta e = etiqueta(morta);
    e.numeroCaixa = "555";
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    const auto v = vistas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].janela, "F_MensagemPadrao");
    EXPECT_TRUE(v[0].naThreadUi);
    EXPECT_TRUE(v[0].texto.startsWith("Problemas ao abrir conexão com a porta " + morta.canal() + " da impressora !"))
        << v[0].texto.toStdString();
    ASSERT_TRUE(TGeraEtiquetaTesteira::travaImpressora().tryLock());
    TGeraEtiquetaTesteira::travaImpressora().unlock();
    PrinterSink viva;
    rodar(TGeraEtiquetaTesteira::CriarEtq(etiqueta(viva), false));
    EXPECT_EQ(viva.esperarJobs(1).size(), 1);
}

TEST_F(GeraEtiqueta, MissingLayoutStopsTheJobWithItsMessage)
{
    PrinterSink sink;
    TEtiqueta e = etiqueta(sink);
    e.idLayoutImpressao = 99;
    e.qtdEtiquetas = 2;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    EXPECT_EQ(textos(), std::vector<QString>{"Verifique a existência do Layout Informado(99)!"});
    EXPECT_TRUE(sink.arquivos().isEmpty());
}

TEST_F(GeraEtiqueta, SecondLayoutPrintsAfterTheFirstAndBelowOneIsNone)
{
    PrinterSink sink;
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, layout_etiqueta) VALUES "
         "(11, 'Destino', 'SELECT :NUMERO_CAIXA N', 1, 'DESTINO <<N>>')");
    TEtiqueta e = etiqueta(sink);
    e.numeroCaixa = "9";
    e.idLayoutImpressaoSecundaria = 11;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    e.idLayoutImpressaoSecundaria = 0.5;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    const auto jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[1], "DESTINO 9\r\n");
    EXPECT_TRUE(jobs[2].startsWith("^XA"));
}

class SegundaVia : public GeraEtiqueta {
protected:
    void SetUp() override
    {
        GeraEtiqueta::SetUp();
        if (HasFatalFailure())
            return;
        PlantBuilder b(conn());
        const long long produto = b.produto({});
        exec("INSERT INTO zelta_pcp.motivo_segunda_via VALUES (3, 'Etiqueta rasgada')");
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso) VALUES "
             "(500, '00000777', " + std::to_string(produto) + ", 12.5)");
    }
    TEtiqueta segunda(const PrinterSink &sink)
    {
        TEtiqueta e = etiqueta(sink);
        e.seta2ViaImpressa = true;
        e.numeroCaixa = "00000777";
        e.idLoteEntrada = 500;
        e.idMotivoSegundaVia = 3;
        return e;
    }
};

TEST_F(SegundaVia, PrintedCopyIsRecordedWithItsReason)
{
    PrinterSink sink;
    rodar(TGeraEtiquetaTesteira::CriarEtq(segunda(sink), false));
    EXPECT_EQ(sink.esperarJobs(1).size(), 1);
    EXPECT_EQ(scalar("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 500"), "1");
    EXPECT_EQ(scalar("SELECT id_lote_entrada || '/' || id_motivo_segunda_via || '/' || estacao FROM zelta_pcp.segunda_via"),
              "500/3/ESTACAO01");
}

TEST_F(SegundaVia, CopyThatDidNotPrintLeavesNoRecord)
{
    PrinterSink morta("close-after=10");
    rodar(TGeraEtiquetaTesteira::CriarEtq(segunda(morta), false));
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(scalar("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 500"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.segunda_via"), "0");
}

} // namespace
