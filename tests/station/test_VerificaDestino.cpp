// The carcass destination check (each requirement and its text), the order's
// destination summary on the server, and the destination label's columns.

#include "PgTestFixture.h"
#include "database/Database.h"
#include "database/Query.h"
#include "station/VerificaDestino.h"

#include <functional>

namespace {

/// A carcass that passes every requirement of the destination below.
DadosCarcaca carcacaBoa()
{
    DadosCarcaca c;
    // The id only has to be non-zero: caixa_de_retorno_nao_aceita_de_cara sets it to 0 and expects
    // the refusal for a label with no usable record.
    c.idRegistroAbate = 77;
    c.registroAbate = true;
    c.dataAbate = QDate(2026, 3, 2);
    // Must equal dataAbate, because the destination below demands equal dates; datas_diferentes
    // moves the other one back a day to break the pair.
    c.dataAbateOrdem = QDate(2026, 3, 2);
    c.sequenciaAbate = 15;
    // permitir and exigeClassificacaoChile keep their defaults here. The unmodified case is
    // accepted, so those defaults let the origin through until a case changes them.
    ProcedenciaDestino p;
    p.siglaProcedencia = QStringLiteral("UE");
    p.descricaoProcedencia = QStringLiteral("Europa");
    p.siglaDestino = QStringLiteral("CL");
    p.descricaoDestino = QStringLiteral("Chile");
    c.procedencias.push_back(p);
    LeituraPh ph;
    // 5.3 fits only the matured window, 5.0 to 5.5, and lies below the ordinary one, 5.4 to 6.0.
    // The carcass therefore passes on pH only while maturacao is 1 and the matured limits are the
    // ones applied.
    ph.valorPh = 5.3;
    ph.maturacao = 1;
    // Has to reach the destination's qtdeTempoMaturacao of 24. 30 passes, while maturacao_curta
    // lowers it to 20 and is refused.
    ph.horas = 30;
    ph.resultadoClassificacao = QStringLiteral("EX");
    ph.camara = QStringLiteral("3 - Resfriamento");
    c.leiturasPh.push_back(ph);
    // The range 12 to 24 must sit inside the destination's 12 to 30. Equality at the lower end is
    // accepted, and a minimum of 10 is refused.
    c.minimoMeses = 12;
    c.maximoMeses = 24;
    // This flag selects the rules the cases run into. While it is true, a missing origin or
    // permitir = 0 refuses and pH is judged by its numeric window; with it false, permitir = 0 is
    // ignored and resultadoClassificacao decides the pH refusal.
    c.habilitadoUE = true;
    return c;
}

// Switches on the requirements together, so that a single change to the good carcass is enough to
// make one of them fail. Its limits are tied to the values in carcacaBoa(); changing either side
// can turn the accepted case into a refusal.
ResumoDestino destinoExigente()
{
    ResumoDestino d;
    d.dataAbate = d.ph = d.tempoMaturacao = d.classificadoAbate = d.exigenciaCronologia = 1;
    d.minimoPh = 5.4;
    d.maximoPh = 6.0;
    d.minimoPhMaturado = 5.0;
    d.maximoPhMaturado = 5.5;
    d.qtdeTempoMaturacao = 24;
    // With 2 the refusal text asks for "EX" alone; ph_ne_modelo_1 sets 1 and expects the text that
    // admits "EX" or "NR".
    d.modeloRastreabilidade = 2;
    d.mesMinimoCronologia = 12;
    d.mesMaximoCronologia = 30;
    return d;
}

struct CasoDestino {
    const char *nome;
    // Receives both objects by reference, so a case can alter the carcass, relax the destination
    // or replace either one completely.
    std::function<void(ResumoDestino &, DadosCarcaca &)> muda;
    const char *texto; ///< nullptr: accepted
    // Compared only when a refusal is expected; the 0 in the accepted cases is never checked.
    int fonte;
};

class ValidaDestino : public ::testing::TestWithParam<CasoDestino> {};

TEST_P(ValidaDestino, FirstFailedRequirementRefusesWithItsText)
{
    // Both objects are rebuilt for each case, so no change leaks from one case into the next.
    ResumoDestino d = destinoExigente();
    DadosCarcaca c = carcacaBoa();
    GetParam().muda(d, c);
    const auto r = ValidaCarcacaDestino(d, c);
    if (!GetParam().texto) {
        // The streamed text is evaluated only when the expectation fails, which is exactly when r
        // holds a value, so an empty result is not dereferenced.
        EXPECT_FALSE(r.has_value()) << r->texto.toStdString();
        return;
    }
    // Stops the case here if nothing was refused, since the next lines read through r.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->texto, QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(r->fonte, GetParam().fonte);
}

// Each entry starts from the accepted pair and changes just enough to reach one outcome. The texts
// are matched whole, including the \r breaks and the spelling. As the first failed requirement
// answers, some cases also clear a destination flag: camara_nao_maturada zeroes d.ph, otherwise a
// pH refusal could come before the chamber one. Boxes show a similar split: "000123" with a table
// item passes with an otherwise blank carcass, while "R0001" without a slaughter record is
// refused. Without a record, the date text shows 30/12/1899 although dataAbate is still filled.
const CasoDestino kCasos[] = {
    {"aceita", [](auto &, auto &) {}, nullptr, 0},
    {"operacao_R_aceita_sem_nada", [](auto &, auto &c) { c = DadosCarcaca{}; c.operacao = "R"; }, nullptr, 0},
    {"caixa_de_tabela_aceita",
     [](auto &, auto &c) { c = DadosCarcaca{}; c.caixaLida = true; c.idItemTabelaPcp = 5; c.numeroCaixa = "000123"; },
     nullptr, 0},
    {"caixa_de_retorno_nao_aceita_de_cara",
     [](auto &, auto &c) { c.caixaLida = true; c.idItemTabelaPcp = 5; c.numeroCaixa = "R0001"; c.idRegistroAbate = 0; },
     "A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter dados necessários para validação de "
     "exigências do destino informado nos Itens da Ordem de Venda desta O.P. !\rEsta etiqueta não pode ser lida nesta O.P.!",
     16},
    {"so_desclassificacao_sem_registro_passa",
     [](auto &d, auto &c) { d = ResumoDestino{}; d.classificadoAbate = 1; c = DadosCarcaca{}; }, nullptr, 0},
    {"lote_desclassificado", [](auto &, auto &c) { c.loteDesclassificado = "UE"; },
     "Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o Mercado de Destino UE!", 18},
    {"sem_procedencias_ue", [](auto &, auto &c) { c.procedencias.clear(); },
     "Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.\r"
     "Acesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!",
     18},
    {"procedencia_nao_permitida", [](auto &, auto &c) { c.procedencias[0].permitir = 0; },
     "O Mercado Destino \"CL\" - Chile da O.V. não permite carcaças habilitada para \"UE\" - Europa", 18},
    {"permitir_ignorado_fora_da_ue", [](auto &, auto &c) { c.procedencias[0].permitir = 0; c.habilitadoUE = false; },
     nullptr, 0},
    {"classificacao_chile",
     [](auto &, auto &c) { c.procedencias[0].exigeClassificacaoChile = 1; c.procedencias[0].classificacaoChile = "V"; },
     "O Mercado Destino \"Chile\" da O.V. não permite a Classificação Chile \"V\"", 18},
    {"ordem_sem_data_abate", [](auto &, auto &c) { c.dataAbateOrdem = QDate(); },
     "Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba \"Lote Matéria-Prima\".",
     20},
    {"datas_diferentes", [](auto &, auto &c) { c.dataAbate = QDate(2026, 3, 1); },
     "A data de abate da ordem de produção (02/03/2026) não é a mesma do abate da carcaça (01/03/2026). \r"
     "E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!",
     20},
    {"sem_registro_data_zero",
     [](auto &d, auto &c) { d = ResumoDestino{}; d.dataAbate = 1; c.registroAbate = false; c.procedencias.clear(); },
     "A data de abate da ordem de produção (02/03/2026) não é a mesma do abate da carcaça (30/12/1899). \r"
     "E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!",
     20},
    {"sem_ph", [](auto &, auto &c) { c.leiturasPh.clear(); },
     "PH não informado para esta Carcaça!\rData Abate: 02/03/2026\rSequência: 15", 22},
    {"ph_fora_da_janela_maturada_uma_de_tres",
     [](auto &, auto &c) {
         c.leiturasPh[0].maturacao = 1;
         c.leiturasPh[0].valorPh = 5.2;
         // A copy, not a reference: the push_back calls below may reallocate the container and
         // would leave a reference dangling.
         auto l = c.leiturasPh[0];
         // Only this middle reading breaks the 5.0 to 5.5 window; 5.2 and 5.3 are inside it. The
         // text must quote 5.6, so one bad reading among good ones refuses, wherever it stands. It
         // would fit the ordinary 5.4 to 6.0 window, which proves that the matured limits are
         // used.
         l.valorPh = 5.6;
         c.leiturasPh.push_back(l);
         l.valorPh = 5.3;
         c.leiturasPh.push_back(l);
     },
     "Esta carcaça não está classificada por PH!\rPH Carcaça = 5.6\rPH Mercado Destino = 5 a 5.5", 22},
    {"ph_nao_ex_fora_da_ue",
     [](auto &, auto &c) { c.habilitadoUE = false; c.leiturasPh[0].resultadoClassificacao = "NR"; },
     "Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \r"
     "E o destino informado na Ordem de Venda exige que o PH seja verificado.!!",
     20},
    {"ph_ne_modelo_1",
     [](auto &d, auto &c) { d.modeloRastreabilidade = 1; c.habilitadoUE = false; c.leiturasPh[0].resultadoClassificacao = "NE"; },
     "Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável na Digitação de PH. \r"
     "E o destino informado na Ordem de Venda exige que o PH seja verificado.!!",
     20},
    {"camara_nao_maturada",
     [](auto &d, auto &c) { d.ph = 0; c.leiturasPh[0].maturacao = 0; },
     "A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!", 22},
    {"maturacao_curta",
     [](auto &d, auto &c) { d.ph = 0; c.leiturasPh[0].maturacao = 1; c.leiturasPh[0].horas = 20; },
     "A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da "
     "câmara (3 - Resfriamento) - 20 hora(s) -. \rE o destino informado na Ordem de Venda exige que seja maior ou igual.!!",
     20},
    {"desclassificada",
     [](auto &d, auto &c) {
         d.tempoMaturacao = 0;
         // Both reasons are expected in the text, in this order and joined by " , ", while CL is
         // the only market named.
         c.desclassificacoes = {{"Contusão", "UE"}, {"Abscesso", "CL"}};
     },
     "Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino CL\rMotivo(s) :Contusão , Abscesso", 18},
    {"cronologia_10_a_24_recusada",
     [](auto &d, auto &c) { d.tempoMaturacao = 0; c.minimoMeses = 10; },
     "Esta carcaça possui uma cronologia(10 - 24) não válida para o Destino da Ordem de Venda que prevê Cronologia de "
     "\"12 à 30\". \rO destino informado na Ordem de Venda exige que a Cronologia seja válida!!",
     18},
    {"cronologia_12_a_24_aceita", [](auto &d, auto &) { d.tempoMaturacao = 0; }, nullptr, 0},
};

// The case name becomes the last part of the test name, so each nome must be unique and hold only
// ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ValidaDestino, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(BandaConsulta, SideCodesBecomeLetters)
{
    EXPECT_EQ(BandaConsulta("1"), "A");
    EXPECT_EQ(BandaConsulta("2"), "B");
    // Only the codes "1" and "2" are translated; other text such as "AB" comes back unchanged.
    EXPECT_EQ(BandaConsulta("AB"), "AB");
}

class DestinoServidorTest : public PgTestFixture {};

TEST_F(DestinoServidorTest, SummaryAggregatesTheOrdersDestinationsAndItsLayoutPrints)
{
    // The rows form the chain the summary has to follow: order 1000 to table 100, its two items to
    // sales orders 1 and 2, and those to destinations 1 and 2.
    exec("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao) VALUES (100, 1, now())");
    exec("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, situacao)"
         " VALUES (1000, 100, 1, now(), 'P'), (1001, 100, 1, now(), 'P')");
    // The doubled quotes collapse when the row is stored, so the layout's sql column holds
    // 'Picanha' in single quotes.
    exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, sql, ativo) VALUES (9, 'SELECT 1234.5::numeric AS peso,"
         " ''Picanha''::text AS nome', 1)");
    // The two destinations differ on purpose, so that the merge shows: overlapping pH windows, one
    // chronology demand against zeros, models 'B' and 'S', and a layout on the first only.
    exec("INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, ph, minimo_ph, maximo_ph, exigencia_cronologia,"
         " mes_minimo_cronologia, mes_maximo_cronologia, modelo_rastreabilidade, imprime_etiqueta, layout_etiqueta) VALUES"
         " (1, 'UE', 1, 5.4, 6.0, 1, 12, 30, 'B', 1, 9), (2, 'CL', 1, 5.5, 5.8, 0, 0, 0, 'S', 0, NULL)");
    exec("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (1, 1), (2, 2)");
    exec("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (1, 100, 1), (2, 100, 2)");
    PGconn *c = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(c, nullptr);
    Database db(QStringLiteral("Destino"));
    db.AttachHandle(c);

    const ResumoDestino r = LeResumoDestino(db, 1000);
    EXPECT_EQ(r.ph, 1);
    EXPECT_EQ(r.exigenciaCronologia, 1);
    EXPECT_EQ(r.dataAbate, 0);
    // The strictest window wins: the higher minimum of 5.4 and 5.5, and below it the lower maximum
    // of 6.0 and 5.8.
    EXPECT_DOUBLE_EQ(r.minimoPh, 5.5);
    EXPECT_DOUBLE_EQ(r.maximoPh, 5.8);
    // The zeros of the destination without a chronology demand must not pull the 12 to 30 range
    // down.
    EXPECT_DOUBLE_EQ(r.mesMinimoCronologia, 12);
    EXPECT_DOUBLE_EQ(r.mesMaximoCronologia, 30);
    // One destination with 'B' and one with 'S' combine into 3, a value of its own for mixed
    // models.
    EXPECT_EQ(r.modeloRastreabilidade, 3);
    EXPECT_EQ(r.imprimeEtiqueta, 1);
    EXPECT_DOUBLE_EQ(r.layout.toDouble(), 9);
    EXPECT_EQ(r.ativo, 1);
    EXPECT_EQ(r.ordemExportacao, 2);
    // No slaughter date was inserted for the order, and the summary reports that as 1 January
    // 1900, not as a null QDate.
    EXPECT_EQ(r.dataAbateOp, QDate(1900, 1, 1));

    // An order without destinations asks for nothing.
    const ResumoDestino vazio = LeResumoDestino(db, 999);
    EXPECT_FALSE(vazio.exigeCarcaca());
    EXPECT_TRUE(vazio.layout.isNull());
    // 99 is far above any real pH, so the default upper limit excludes nothing.
    EXPECT_DOUBLE_EQ(vazio.maximoPh, 99);

    // Two records of fixed width, each a constant and a variable: two padded lines.
    QString tempSql;
    MontarColunaLayout(tempSql, {1, 1, "C", "", 6, "^FDP"}, TipoColunaLayout::Constante, 0);
    MontarColunaLayout(tempSql, {1, 1, "V", "9G990D00", 10, "peso"}, TipoColunaLayout::Numero, 1);
    MontarColunaLayout(tempSql, {2, 1, "C", "", 5, "It's"}, TipoColunaLayout::Constante, 2);
    MontarColunaLayout(tempSql, {2, 1, "V", "", 9, "nome"}, TipoColunaLayout::Texto, 3);
    Query q(db);
    q.SQL << SqlFinalEtiqueta(tempSql, QStringLiteral("SELECT 1234.5::numeric AS peso, 'Picanha'::text AS nome"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    QStringList valores;
    for (int i = 0; i < q.FieldCount(); ++i)
        valores << q.Fields(i).AsString();
    // Both columns of a record share one alias, and the repeated one is reported with the suffix
    // _1. LinhasEtiqueta relies on these names to put X1 and X1_1 on the same line.
    EXPECT_EQ(q.FieldNames(), QStringList({"X1", "X1_1", "X2", "X2_1"}));
    // "^FDP" is padded to 6, which gives the two blanks before 1.234,50; "It's" padded to 5 gives
    // one before Picanha. The padding after the last column does not appear in the line.
    EXPECT_EQ(LinhasEtiqueta(q.FieldNames(), valores), QStringList({"^FDP  1.234,50", "It's Picanha"}));

    // A layout without fields prints its query's rows through one LINHA column.
    Query l(db);
    l.SQL << SqlFinalEtiqueta(QString(), QStringLiteral("SELECT 1 AS a UNION ALL SELECT 2"));
    l.Open();
    EXPECT_EQ(l.RecordCount(), 2);
    EXPECT_EQ(l.FieldNames(), QStringList({"LINHA"}));
    db.DetachHandle();
}

TEST(MontarColunaLayout, ExpressionsByWidthAndKind)
{
    // The same string is passed to every call: the first one opens the SELECT and the later ones
    // append after a comma, which is why those are checked by their ending only.
    QString s;
    MontarColunaLayout(s, {3, 0, "V", "DD/MM/YYYY", 0, "data"}, TipoColunaLayout::DataHora, 0);
    EXPECT_EQ(s, "SELECT TO_CHAR(\"data\", 'DD/MM/YYYY')  AS X3");
    MontarColunaLayout(s, {3, 1, "V", "HH24:MI", 5, "data"}, TipoColunaLayout::DataHora, 7);
    // With a width the date is wrapped in RPAD and its alias follows the last argument, 7, not the
    // record number 3. The blank before the comma is part of the compared text.
    EXPECT_TRUE(s.endsWith(", RPAD(TO_CHAR(\"data\" , 'HH24:MI'), 5) AS X7")) << s.toStdString();
    MontarColunaLayout(s, {4, 0, "V", "990D0", 0, "peso"}, TipoColunaLayout::Numero, 8);
    // In ',.' the first character is the decimal mark and the second the thousands separator; the
    // quotes are doubled because the setting sits inside an SQL literal.
    EXPECT_TRUE(s.endsWith(", TO_CHAR(\"peso\", '990D0', 'NLS_NUMERIC_CHARACTERS='',.''') AS X4")) << s.toStdString();
    // "K" is neither of the kinds used above, yet the text is emitted as a quoted literal, with
    // its apostrophe doubled, instead of as a column name.
    MontarColunaLayout(s, {4, 0, "K", "", 0, "a'b"}, TipoColunaLayout::Numero, 9);
    EXPECT_TRUE(s.endsWith(", 'a''b' AS X4")) << "a constant whatever the column type";
}

} // namespace
