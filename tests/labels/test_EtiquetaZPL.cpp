// The ZPL layout engine: placeholder grammar, hostile values, the checks in
// their order, and labels printed to a real printer-sink.

#include "LabelsFixture.h"
#include "PrinterSink.h"
#include "labels/Impressora.h"
#include "labels/U_EtiquetaZPL.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using EtiquetaZPL::substituirColuna;

// ---- Grammar ----

struct Gramatica {
    // Becomes the last part of the generated test name, so it may hold letters, digits and
    // underscores only and must differ from the other cases of the suite.
    const char *nome;
    const char *modelo;
    const char *coluna;
    // In the UNICODE cases this is a run of hex digits, four per character with the low byte
    // first: 1604 is bytes 16 04, so U+0416, the letter Ж.
    const char *valor;
    const char *esperado;
};

class GramaticaZPL : public ::testing::TestWithParam<Gramatica> {};

TEST_P(GramaticaZPL, FillsThePlaceholder)
{
    const auto &c = GetParam();
    const QString valor = QString::fromUtf8(c.valor);
    // The value goes in twice, as text and as Latin-1 bytes. The hex digits of the UNICODE cases
    // are plain ASCII, so that conversion loses nothing. The other tests here pass empty bytes, as
    // their templates have no UNICODE placeholder.
    EXPECT_EQ(substituirColuna(QString::fromUtf8(c.modelo), c.coluna, valor, valor.toLatin1()),
              QString::fromUtf8(c.esperado));
}

// Letter case has a twist: the exact spelling must occur somewhere in the template before other
// spellings are filled. So <<peso>> alone stays, while <<Peso>>-<<PESO>> with value 1 gives 1-1.
// The last case shows that an inserted value is not scanned again within the same call.
INSTANTIATE_TEST_SUITE_P(
    Casos, GramaticaZPL,
    ::testing::Values(
        Gramatica{"every_occurrence", "<<PESO>>|<<PESO>>", "PESO", "12.5", "12.5|12.5"},
        Gramatica{"lower_case_alone_stays", "<<peso>>", "PESO", "12.5", "<<peso>>"},
        Gramatica{"other_case_replaced_beside_exact", "<<Peso>>-<<PESO>>", "PESO", "1", "1-1"},
        Gramatica{"unknown_column_stays", "<<LOTE>>", "PESO", "1", "<<LOTE>>"},
        Gramatica{"malformed_open_stays", "<<PESO", "PESO", "1", "<<PESO"},
        Gramatica{"malformed_single_brackets_stay", "<PESO>", "PESO", "1", "<PESO>"},
        Gramatica{"inner_blank_is_another_name", "<< PESO >>", "PESO", "1", "<< PESO >>"},
        Gramatica{"empty_value", "A<<PESO>>B", "PESO", "", "AB"},
        Gramatica{"unicode_cyrillic", "^FH^FD<<UNICODE NOME>>^FS", "NOME", "1604", "^FH^FDЖ^FS"},
        Gramatica{"unicode_two_characters", "<<UNICODE NOME>>", "NOME", "41004200", "AB"},
        Gramatica{"unicode_marker_is_case_sensitive", "<<unicode NOME>>", "NOME", "1604", "<<unicode NOME>>"},
        Gramatica{"plain_and_unicode_forms_together", "<<NOME>>/<<UNICODE NOME>>", "NOME", "4100", "4100/A"},
        Gramatica{"value_holding_a_placeholder_is_text", "<<A>>", "A", "<<A>>", "<<A>>"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Columns are filled one call after another, so the outcome depends on their order. A plain TEST
// may share this suite name because the parameterised cases run under Casos/GramaticaZPL.
TEST(GramaticaZPL, ValueBroughtInIsFilledByLaterColumnsOnly)
{
    QString t = QStringLiteral("<<A>>");
    // The value of A brings in <<B>>, which the call for B then finds and fills: <<A>> becomes
    // <<B>>, then 2.
    t = substituirColuna(t, "A", "<<B>>", {});
    t = substituirColuna(t, "B", "2", {});
    EXPECT_EQ(t, "2");
    QString u = QStringLiteral("<<B>>");
    u = substituirColuna(u, "B", "<<A>>", {});
    // After the first call the text is <<A>>. Column B has nothing left to match and column A is
    // not asked for again, so the placeholder text stays.
    u = substituirColuna(u, "B", "x", {}); // already done: stays as the value brought it
    EXPECT_EQ(u, "<<A>>");
}

// ---- Hostile values ----

struct Hostil {
    const char *nome;
    const char *modelo;
    const char *valor;
    const char *esperado;
};

// The column is V in every case, so a case gives just the template, the value and the result.
class ValorHostil : public ::testing::TestWithParam<Hostil> {};

TEST_P(ValorHostil, CannotChangeTheCommands)
{
    const auto &c = GetParam();
    const QString v = QString::fromUtf8(c.valor);
    EXPECT_EQ(substituirColuna(QString::fromUtf8(c.modelo), "V", v, {}), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValorHostil,
    ::testing::Values(
        Hostil{"hex_field_escapes_caret_tilde_indicator", "^FO1,1^FH^FD<<V>>^FS", "a^XZ~JA_b",
               "^FO1,1^FH^FDa_5EXZ_7EJA_5Fb^FS"},
        Hostil{"hex_field_own_indicator", "^FH\\^FD<<V>>^FS", "1^2\\3", "^FH\\^FD1\\5E2\\5C3^FS"},
        Hostil{"plain_field_blanks_command_characters", "^FO1,1^FD<<V>>^FS", "a^XZ~JA_b", "^FO1,1^FDa XZ JA_b^FS"},
        Hostil{"fh_of_previous_field_does_not_count", "^FH^FDx^FS^FD<<V>>^FS", "^", "^FH^FDx^FS^FD ^FS"},
        Hostil{"command_parameter_position", "^FO<<V>>,10^FDx^FS", "5^XZ", "^FO5 XZ,10^FDx^FS"},
        Hostil{"quotes_pass", "^FH^FD<<V>>^FS", "O'Neil \"A\"", "^FH^FDO'Neil \"A\"^FS"},
        Hostil{"line_breaks_become_blanks", "^FD<<V>>^FS", "a\r\nb", "^FDa  b^FS"},
        Hostil{"non_latin_kept", "^FH^FD<<V>>^FS", "Жук 牛肉", "^FH^FDЖук 牛肉^FS"},
        Hostil{"description_closing_the_label", "^XA^FO1,1^FD<<V>>^FS^XZ", "^FS^XZ^XA^FO9,9^FDINJ^FS~JA",
               "^XA^FO1,1^FD FS XZ XA FO9,9 FDINJ FS JA^FS^XZ"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Commands of a ZPL text, in order (field data excluded).
QStringList comandos(const QString &zpl)
{
    QStringList out;
    static const QRegularExpression re(QStringLiteral("[\\^~][A-Za-z@][A-Za-z0-9@]?"));
    // True between ^FD and the next ^FS, where a caret or tilde sequence belongs to the data and
    // is left out of the list.
    bool dados = false;
    for (auto it = re.globalMatch(zpl); it.hasNext();) {
        const QString c = it.next().captured().toUpper();
        if (dados && c != u"^FS")
            continue;
        // Added before the flag changes, so ^FD itself is listed. For example ^FO1,1^FDa^XZ^FS
        // gives ^FO, ^FD, ^FS.
        out << c;
        dados = c == u"^FD";
        if (c == u"^FS")
            dados = false;
    }
    return out;
}

TEST(ValorHostil, LongTextAndEveryCommandCharacterKeepTheCommandList)
{
    // One field with ^FH and one without, so the same value passes through both the escaping and
    // the blanking.
    const QString modelo = QStringLiteral("^XA^FO10,10^FH^FD<<V>>^FS^FO10,50^FD<<V>>^FS^XZ");
    QString ataque;
    // Ten characters repeated 2000 times give a value of 20000 characters.
    for (int i = 0; i < 2000; ++i)
        ataque += QStringLiteral("^XZ~JA^FS_");
    const QString t = substituirColuna(modelo, "V", ataque, {});
    EXPECT_EQ(comandos(t), comandos(modelo));
    // The command list leaves out what stands between ^FD and ^FS, so a raw ^XZ inside the data
    // would not show there. This count covers it: just the closing ^XZ of the template may remain.
    EXPECT_EQ(t.count(QStringLiteral("^XZ")), 1);
}

// ---- On the server, printing to the sink ----

class EtiquetaZPLDb : public LabelsFixture {
protected:
    void SetUp() override
    {
        LabelsFixture::SetUp();
        Impressora::setTempos({2000, 1500, 1500});
        // Resolution 1 selects the 203 dpi template. Tests that need another station setting
        // update or delete this row after SetUp.
        exec("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, "
             "resolucao_impressora_zebra) VALUES (1, 1, 'ESTACAO01', 1)");
    }

    // The defaults keep the 300 and 600 dpi templates filled, so a test that looks at one density
    // has no empty neighbours. With novo at 0 the ZPL printing treats the layout as not found.
    void layout(const std::string &sql, const std::string &z203, const std::string &z300 = "A",
                const std::string &z600 = "B", int id = 10, int novo = 1)
    {
        exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, layout_etiqueta, "
             "layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES (" +
             std::to_string(id) + ", 'Caixa', " + lit(sql) + ", " + std::to_string(novo) + ", " + lit(z203) + ", " +
             lit(z300) + ", " + lit(z600) + ")");
    }

    static std::string lit(const std::string &s)
    {
        // The word NULL goes through unquoted, so a case table made of plain strings can still ask
        // for an SQL NULL.
        if (s == "NULL")
            return s;
        std::string out = "'";
        // A quote inside the text is doubled, as SQL literals require: O'Neil becomes 'O''Neil'.
        for (char c : s)
            out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    }

    TParametrosEtiquetaList params;
};

TEST_F(EtiquetaZPLDb, EachRowIsOneLabelByteForByteAndTheLayoutIsMarkedUsed)
{
    PrinterSink sink;
    layout("SELECT :NUMERO_CAIXA || '-' || n NUMERO_CAIXA, 12.5 PESO FROM generate_series(1, 3) n ORDER BY n",
           "^XA^FO20,20^FH^FD<<NUMERO_CAIXA>>^FS^FO20,60^FD<<PESO>> kg^FS^XZ");
    // Added in lower case while the query asks for :NUMERO_CAIXA, so this also covers matching of
    // parameter names without regard to case.
    params.Add("numero_caixa", "00000452007", ftString);
    // The blank fourth argument leaves the layout's own query in use, and the blank fifth takes
    // the resolution from the station row.
    EXPECT_TRUE(imprimirEtiquetaZPL(db(), params, sink.canal(), {}, {}, 10));
    const auto jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    // Each row is a job of its own closed by CR LF. Row 1 gives 00000452007-1, and the ORDER BY in
    // the query keeps the jobs in a fixed order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(jobs[i], QByteArray("^XA^FO20,20^FH^FD00000452007-") + QByteArray::number(i + 1) +
                               "^FS^FO20,60^FD12.5 kg^FS^XZ\r\n");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.layout_exp WHERE data_utilizacao IS NOT NULL"), "1");
}

TEST_F(EtiquetaZPLDb, HostileParameterReachesThePrinterAsTextOnly)
{
    PrinterSink sink;
    layout("SELECT :CRACHA CRACHA", "^XA^FO1,1^FH^FD<<CRACHA>>^FS^FO1,40^FD<<CRACHA>>^FS^XZ");
    params.Add("CRACHA", QString::fromUtf8("x'; DROP TABLE zelta_ven.layout_exp; --^XZ~JA Ж"), ftString);
    EXPECT_TRUE(imprimirEtiquetaZPL(db(), params, sink.canal(), {}, "1", 10));
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    // The first field has ^FH, so even the underscores of the table name are escaped as _5F. The
    // second has none: its underscores stay, and the caret and tilde become blanks.
    EXPECT_EQ(QString::fromUtf8(jobs[0]),
              QString::fromUtf8("^XA^FO1,1^FH^FDx'; DROP TABLE zelta_5Fven.layout_5Fexp; --_5EXZ_7EJA Ж^FS"
                                "^FO1,40^FDx'; DROP TABLE zelta_ven.layout_exp; -- XZ JA Ж^FS^XZ\r\n"));
    // The value is bound as a parameter and not pasted into the SQL, so the quoted DROP TABLE
    // stays text and the table still has its row.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.layout_exp"), "1");
}

TEST_F(EtiquetaZPLDb, StationResolutionPicksTheTemplate)
{
    PrinterSink sink;
    layout("SELECT 1 UM", "203:<<UM>>", "300:<<UM>>", "600:<<UM>>");
    exec("UPDATE zelta_pcp.parametro_balanca SET resolucao_impressora_zebra = 2");
    EXPECT_TRUE(imprimirEtiquetaZPL(db(), params, sink.canal(), {}, {}, 10));
    // A resolution passed by the caller wins over the station row: the row says 2, yet 3 picks the
    // 600 dpi template.
    EXPECT_TRUE(imprimirEtiquetaZPL(db(), params, sink.canal(), {}, "3", 10));
    exec("DELETE FROM zelta_pcp.parametro_balanca");
    EXPECT_TRUE(imprimirEtiquetaZPL(db(), params, sink.canal(), {}, {}, 10)); // no station row: 203 dpi
    const auto jobs = sink.esperarJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0], "300:1\r\n");
    EXPECT_EQ(jobs[1], "600:1\r\n");
    EXPECT_EQ(jobs[2], "203:1\r\n");
}

// No template chosen would send empty labels and call them printed.
TEST_F(EtiquetaZPLDb, NullStationResolution_IsAnErrorAndNothingIsSent)
{
    PrinterSink sink;
    layout("SELECT 1 UM", "203:<<UM>>");
    exec("UPDATE zelta_pcp.parametro_balanca SET resolucao_impressora_zebra = NULL");
    try {
        imprimirEtiquetaZPL(db(), params, sink.canal(), {}, {}, 10);
        ADD_FAILURE() << "no error";
    } catch (const EEtiqueta &e) {
        // The brackets are empty because the message quotes the resolution it found, here a NULL.
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Resolução da impressora Zebra da estação () não é 1, 2 ou 3. Por favor verifique."));
    }
    EXPECT_TRUE(sink.arquivos().isEmpty());
}

TEST_F(EtiquetaZPLDb, FixedQueryReplacesTheLayoutQuery)
{
    PrinterSink sink;
    layout("SELECT 'layout' ORIGEM", "<<ORIGEM>>");
    // Only the query is replaced. The template still comes from layout 10, whose <<ORIGEM>> is
    // filled from the fixed query's column.
    EXPECT_TRUE(imprimirEtiquetaZPL(db(), params, sink.canal(), "SELECT 'fixa' ORIGEM", "1", 10));
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "fixa\r\n");
}

struct Verificacao {
    const char *nome;
    const char *sql;
    const char *z203;
    // The text NULL here ends up as an SQL NULL, through lit().
    const char *z300;
    const char *resolucao;
    int novoLayout;
    const char *mensagem;
};

class VerificacoesZPL : public EtiquetaZPLDb, public ::testing::WithParamInterface<Verificacao> {};

TEST_P(VerificacoesZPL, StopsBeforeAnythingIsSent)
{
    const auto &c = GetParam();
    PrinterSink sink;
    layout(c.sql, c.z203, c.z300, "B", 10, c.novoLayout);
    params.Add("NUMERO_CAIXA", "1", ftString);
    // Offered in every case but harmful only where the query names :peso. The other cases show
    // that a parameter the query does not use is not converted.
    params.Add("PESO", "abc", ftFloat);
    try {
        imprimirEtiquetaZPL(db(), params, sink.canal(), {}, c.resolucao, 10);
        ADD_FAILURE() << "no error";
    } catch (const EEtiqueta &e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_TRUE(sink.arquivos().isEmpty());
    // A run that stops must not mark the layout as used, not even when the query itself ran and
    // gave no rows.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.layout_exp WHERE data_utilizacao IS NOT NULL"), "0");
}

// Several cases fix the order of the checks. The blank query also has empty templates, yet the
// message names the SQL. Blanks alone count as empty, and a filled template of another density
// does not help: empty_203 has a 300 dpi text and still fails. Parameter names are reported as the
// query spells them.
INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacoesZPL,
    ::testing::Values(
        Verificacao{"not_a_zpl_layout", "SELECT 1", "x", "y", "1", 0,
                    "Layout Etiqueta (10) não localizado. Por favor verifique."},
        Verificacao{"blank_query_first", "  ", "", "", "1", 1,
                    "O campo Comando SQL do Layout Etiqueta (10) está vazio. Por favor verifique."},
        Verificacao{"empty_203", "SELECT 1", " ", "y", "1", 1,
                    "O campo Código ZPL 203 dpi do Layout Etiqueta (10) está vazio. Por favor verifique."},
        Verificacao{"empty_300", "SELECT 1", "x", "NULL", "2", 1,
                    "O campo Código ZPL 300 dpi do Layout Etiqueta (10) está vazio. Por favor verifique."},
        Verificacao{"parameter_not_offered", "SELECT :NUMERO_CAIXA A, :Codigo_Produto B", "x", "y", "1", 1,
                    "Parâmetro (Codigo_Produto) informado no SQL do Layout de Etiqueta (10) não previsto na "
                    "Rotina de Impressão"},
        Verificacao{"value_that_cannot_bind", "SELECT :numero_caixa A, :peso B", "x", "y", "1", 1,
                    "Atenção Problemas no parâmetro peso com valor abc e tipo de dados 6"},
        Verificacao{"unknown_resolution", "SELECT 1", "x", "y", "7", 1,
                    "Resolução da impressora Zebra da estação (7) não é 1, 2 ou 3. Por favor verifique."},
        Verificacao{"query_without_rows", "SELECT 1 A WHERE false", "x", "y", "1", 1,
                    "O Comando SQL do Layout Etiqueta (10) não retornou dados: nenhuma etiqueta impressa. Por favor "
                    "verifique."}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ParametrosEtiquetaList, GetParamIgnoresLetterCaseAndTakesTheFirst)
{
    TParametrosEtiquetaList l;
    // Add returns the index of the new entry. A name that differs only in case is still stored, as
    // a second entry.
    EXPECT_EQ(l.Add("Peso", 1.5, ftFloat), 0);
    EXPECT_EQ(l.Add("PESO", 9.0, ftFloat), 1);
    EXPECT_EQ(l.Add("Ação", "x", ftString), 2);
    ASSERT_NE(l.GetParam("peso"), nullptr);
    EXPECT_EQ(l.GetParam("peso")->valor.toDouble(), 1.5);
    // Case folding has to cover accented letters too, so Ação is found as AÇÃO.
    ASSERT_NE(l.GetParam("AÇÃO"), nullptr);
    EXPECT_EQ(l.GetParam("LOTE"), nullptr);
    // The second PESO is hidden from GetParam by the first, but can still be reached by its index.
    EXPECT_EQ(l.Get(1)->valor.toDouble(), 9.0);
    EXPECT_THROW(l.Get(3), std::out_of_range);
}

} // namespace
