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

// Runs whole print jobs against the database and a printer sink. A test fills a TEtiqueta, starts
// it with CriarEtq and waits in rodar before it looks at the jobs, messages or tables.
class GeraEtiqueta : public LabelsFixture {
protected:
    void SetUp() override
    {
        LabelsFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        Impressora::setTempos({2000, 1000, 1000});
        setPauseScale(0);
        exec("DELETE FROM zelta_pcp.parametro_numero_etiqueta");
        // setval marks 451 as used, so the next number drawn is 452. The expected labels show it
        // as 00000452.
        exec("SELECT setval('zelta_pcp.sq_numero_caixa', 451)");
        // The template shows the box number and the badge, which lets a test tell from the printed
        // bytes which job and which copy a label belongs to.
        exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, layout_etiqueta) VALUES "
             "(10, 'Caixa', 'SELECT :NUMERO_CAIXA NUMERO_CAIXA, :CRACHA CRACHA', 1, "
             "'^XA^FO10,10^FD<<NUMERO_CAIXA>>^FS^FO10,40^FD<<CRACHA>>^FS^XZ')");
    }

    // Leaves the box number and the number of copies at their defaults. Tests that set neither
    // expect one label with a newly drawn number.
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
    /// The job deletes itself once the UI loop turns: hold it in a QPointer
    /// before turning the loop for anything else.
    void rodar(QPointer<TGeraEtiquetaTesteira> p)
    {
        // The null test comes first because the job may delete itself while the loop turns, which
        // clears the QPointer. Calling processoTerminado on it after that would use a dead object.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.isNull() || p->processoTerminado(); }, 20000));
        // A finished job is not yet a deleted one, so the loop turns on until the pointer clears.
        // An ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 5000)); // frees itself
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
    // The given number is printed as it came, without padding. Copies two and three draw 452 and
    // 453 from the sequence.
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
    // Lower case on purpose: the word is recognised in any case, as the next test writes it in
    // capitals, and is printed as it was given.
    e.numeroCaixa = "isento";
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    TEtiqueta novo = etiqueta(sink);
    novo.qtdEtiquetas = 0; // taken as one
    rodar(TGeraEtiquetaTesteira::CriarEtq(novo, false));
    const auto jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_TRUE(jobs[0].contains("^FDisento^FS"));
    EXPECT_TRUE(jobs[1].contains("^FDisento^FS"));
    // This is the first number after 451, so the two exempt copies drew nothing from the sequence.
    EXPECT_TRUE(jobs[2].contains("^FD00000452^FS"));
}

TEST_F(GeraEtiqueta, TwoJobsStartedTogetherPrintInTurn)
{
    PrinterSink sink;
    setPauseScale(0.05); // the pause between labels is where an unlocked job would slip in
    TEtiqueta a = etiqueta(sink);
    a.qtdEtiquetas = 3;
    a.numeroCaixa = "ISENTO";
    // The long run of one letter marks whose label it is, and it would be broken if bytes of the
    // other job got in between.
    a.cracha = QString(20000, u'A');
    TEtiqueta b = a;
    b.cracha = QString(20000, u'B');
    TGeraEtiquetaTesteira *ga = nullptr;
    TGeraEtiquetaTesteira *gb = nullptr;
    // Both are deleted on the UI thread only, which does not turn its loop before the QPointers hold them.
    // Started from two threads at once.
    std::thread ta([&] { ga = TGeraEtiquetaTesteira::CriarEtq(a, false); });
    std::thread tb([&] { gb = TGeraEtiquetaTesteira::CriarEtq(b, false); });
    ta.join();
    tb.join();
    ASSERT_NE(ga, nullptr);
    ASSERT_NE(gb, nullptr);
    // Taken after both joins and before the loop first turns. Until then neither job can be
    // deleted, so the raw pointers are still valid here.
    QPointer<TGeraEtiquetaTesteira> pa(ga), pb(gb);
    rodar(pa);
    // Waiting for the first job also turns the loop for the second, which may be gone by now. Its
    // QPointer is then null and this call returns at once.
    rodar(pb);
    const auto jobs = sink.esperarJobs(6);
    ASSERT_EQ(jobs.size(), 6);
    QByteArray ordem;
    for (const QByteArray &j : jobs) {
        // Looks for the unbroken run of 20000 letters, so the single A in ^XA does not count as a
        // match.
        const bool soA = j.contains(QByteArray(20000, 'A')), soB = j.contains(QByteArray(20000, 'B'));
        // Exactly one of the two must hold. Both are false when a run was cut by bytes from
        // elsewhere.
        ASSERT_NE(soA, soB) << "a label mixes both jobs";
        // The exact length also rules out extra bytes before or after an intact run.
        EXPECT_EQ(j.size(), 20000 + QByteArray("^XA^FO10,10^FDISENTO^FS^FO10,40^FD^FS^XZ\r\n").size());
        ordem += soA ? 'A' : 'B';
    }
    // Either job may get the lock first, so both orders pass. What may not happen is a change of
    // job between copies, such as ABABAB.
    EXPECT_TRUE(ordem == "AAABBB" || ordem == "BBBAAA") << ordem.constData();
}

TEST_F(GeraEtiqueta, DeadPrinterShowsItsErrorOnTheUiThreadAndReleasesTheLock)
{
    PrinterSink morta("refuse");
    TEtiqueta e = etiqueta(morta);
    e.numeroCaixa = "555";
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    const auto v = vistas();
    // One failure must give one message. The ASSERT also guards the access to v[0] below.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].janela, "F_MensagemPadrao");
    EXPECT_TRUE(v[0].naThreadUi);
    EXPECT_TRUE(v[0].texto.startsWith("Problemas ao abrir conexão com a porta " + morta.canal() + " da impressora !"))
        << v[0].texto.toStdString();
    // Taking the lock from the test's thread shows that the failed job let go of it. It has to be
    // given back at once, or the next job would wait for it.
    ASSERT_TRUE(TGeraEtiquetaTesteira::travaImpressora().tryLock());
    TGeraEtiquetaTesteira::travaImpressora().unlock();
    PrinterSink viva;
    // A job on a working printer has to go through after the failure, which would not happen if
    // the lock had stayed held.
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
    // Two copies were asked for but one message is expected, so the job stops at the first failure
    // and does not try the next copy.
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
    // The field can hold fractions, and a value under 1 means no second layout. This run therefore
    // adds one label, which makes three in all and not four.
    e.idLayoutImpressaoSecundaria = 0.5;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    const auto jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    // Both layouts of a copy print the same box number, here 9.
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
        // The flag segunda_via is not set here. The tests expect it to read 1 after a printed copy
        // and 0 after a failed one.
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso) VALUES "
             "(500, '00000777', " + std::to_string(produto) + ", 12.5)");
    }
    // The box number and the entry id must match the row added in SetUp, and the reason must be
    // the one inserted there, since the record is checked against 500 and 3.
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
    // The station in the record is the nomeTerminal that etiqueta() sets.
    EXPECT_EQ(scalar("SELECT id_lote_entrada || '/' || id_motivo_segunda_via || '/' || estacao FROM zelta_pcp.segunda_via"),
              "500/3/ESTACAO01");
}

TEST_F(SegundaVia, CopyThatDidNotPrintLeavesNoRecord)
{
    PrinterSink morta("close-after=10");
    rodar(TGeraEtiquetaTesteira::CriarEtq(segunda(morta), false));
    // rodar has already waited for the job to end, so the checks below see its final state and not
    // one where the record is still to come.
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(scalar("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 500"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.segunda_via"), "0");
}

} // namespace

namespace {

class ListaCampos : public GeraEtiqueta {
protected:
    void SetUp() override
    {
        GeraEtiqueta::SetUp();
        if (HasFatalFailure())
            return;
        // With novo_layout at 0 the label is built from records and fields instead of a ZPL
        // template. :QUANTIDADE sets how many rows the query gives, so tests control the row count
        // through qtdPC.
        exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, ativo) VALUES (30, 'Texto', "
             "'SELECT CAST(:NUMERO_CAIXA AS varchar(20)) AS \"Caixa\", CAST(1234.5 AS numeric) PESO, ''1604'' NOME "
             "FROM generate_series(1, :QUANTIDADE) n', 0, 1)");
        exec("INSERT INTO zelta_ven.layout_exp_registro VALUES (301, 30, 1, 1), (302, 30, 2, 0)");
        // A field of type C prints its conteudo as it stands, and type V prints the column that
        // conteudo names. The format FM9G990D00 turns 1234.5 into 1.234,50, and the size 4 pads CX
        // with two blanks.
        exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, "
             "tamanho, conteudo, nome) VALUES (1, 301, 1, 'C', NULL, 4, 'CX', 'A'), (2, 301, 2, 'V', NULL, 10, 'Caixa', 'B'), "
             "(3, 302, 1, 'C', NULL, NULL, 'P=', 'C'), (4, 302, 2, 'V', 'FM9G990D00', NULL, 'PESO', 'D')");
    }
};

TEST_F(ListaCampos, RecordsBecomeLinesPaddedAndFormattedThenTheFileReachesThePrinter)
{
    PrinterSink sink;
    TEtiqueta e = etiqueta(sink);
    e.idLayoutImpressao = 30;
    e.numeroCaixa = "00000452";
    e.qtdPC = 2;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    EXPECT_TRUE(textos().empty()) << (textos().empty() ? "" : textos().front().toStdString());
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    // Two rows run through both records and end up in a single job with one CR LF at its end,
    // unlike the ZPL layouts, where each row is its own job.
    EXPECT_EQ(jobs[0], "CX  00000452P=1.234,50CX  00000452P=1.234,50\r\n");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.layout_exp WHERE data_utilizacao IS NOT NULL"), "1");
}

TEST_F(ListaCampos, UnicodeFieldGoesStraightToThePrinterDecoded)
{
    // Type U reads its column as hex digits, low byte first, so the 1604 in NOME prints as Ж.
    // Being third in record 302, it follows the weight.
    exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, "
         "tamanho, conteudo, nome) VALUES (5, 302, 3, 'U', NULL, NULL, 'NOME', 'E')");
    PrinterSink sink;
    TEtiqueta e = etiqueta(sink);
    e.idLayoutImpressao = 30;
    e.numeroCaixa = "7";
    e.qtdPC = 1;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(QString::fromUtf8(jobs[0]), QString::fromUtf8("CX  7         P=1.234,50Ж\r\n"));
}

// A description holding printer commands prints as text in a field-list
// label, and a line that is not found leaves the company to the label's own.
TEST_F(ListaCampos, HostileDescriptionPrintsAsTextAndTheCompanyFallsBackToTheLabels)
{
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, ativo) VALUES (40, 'Produto', "
         "'SELECT P.DESCRICAO, CAST(:CODIGO_EMPRESA AS integer) AS EMP, CAST(:EMPRESA AS integer) AS EMP2"
         " FROM ZELTA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO', 0, 1)");
    exec("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES"
         " (77, '77', '^FS^XZ^XA^FO9,9^FDINJ^FS~JA')");
    exec("INSERT INTO zelta_ven.layout_exp_registro VALUES (401, 40, 1, 0), (402, 40, 2, 0)");
    // The description is printed twice, once in a plain field and once in a field with ^FH. That
    // ^FH sits in a separate constant, so the treatment of a value depends on the fields placed
    // before it, not on its own.
    exec("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, "
         "tamanho, conteudo, nome) VALUES (41, 401, 1, 'C', NULL, NULL, '^XA^FO10,10^FD', 'A'),"
         " (42, 401, 2, 'V', NULL, NULL, 'DESCRICAO', 'B'), (43, 401, 3, 'C', NULL, NULL, '^FS^FO10,50^FH^FD', 'C'),"
         " (44, 401, 4, 'V', NULL, NULL, 'DESCRICAO', 'D'), (45, 401, 5, 'C', NULL, NULL, '^FS', 'E'),"
         " (46, 402, 1, 'C', NULL, NULL, '^FO10,90^FD', 'F'), (47, 402, 2, 'V', 'FM0', NULL, 'EMP', 'G'),"
         " (48, 402, 3, 'V', 'FM0', NULL, 'EMP2', 'H'), (49, 402, 4, 'C', NULL, NULL, '^FS^XZ', 'I')");
    PrinterSink sink;
    TEtiqueta e = etiqueta(sink);
    e.idLayoutImpressao = 40;
    e.numeroCaixa = "9";
    e.sequencialProduto = 77;
    e.idLinhaProducao = 999; // no such line
    e.codigoEmpresa = 1;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    EXPECT_TRUE(textos().empty()) << (textos().empty() ? "" : textos().front().toStdString());
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    // The plain field gets blanks for each caret and tilde, and the other gets _5E and _7E. The 11
    // near the end is two columns side by side, EMP and EMP2, each holding company 1.
    EXPECT_EQ(jobs[0], "^XA^FO10,10^FD FS XZ XA FO9,9 FDINJ FS JA^FS^FO10,50^FH^FD_5EFS_5EXZ_5EXA_5EFO9,9_5EFDINJ_5EFS_7EJA^FS"
                       "^FO10,90^FD11^FS^XZ\r\n");
}

TEST_F(ListaCampos, NoRowOrInactiveLayoutIsNotPrintedAndSaysWhy)
{
    PrinterSink sink;
    TEtiqueta e = etiqueta(sink);
    e.idLayoutImpressao = 30;
    e.numeroCaixa = "1";
    // generate_series(1, 0) gives no rows, so there is nothing to print and the message lists the
    // parameters that were used.
    e.qtdPC = 0;
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    exec("UPDATE zelta_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 30");
    rodar(TGeraEtiquetaTesteira::CriarEtq(e, false));
    const auto t = textos();
    // One message from each run, in the order of the runs: first the query without rows, then the
    // layout switched off.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], "Etiqueta não impressa, faça a pesagem novamente.Layout (30) ! Parametros: \nNUMERO_CAIXA = 1\n"
                    "QUANTIDADE = 0\nTotal parametros: 2");
    EXPECT_EQ(t[1], "O Layout Informado(30) encontra-se inativo! Por favor, verifique!");
    EXPECT_TRUE(sink.arquivos().isEmpty());
}

} // namespace
