// The box number rule: masks as the plant writes them, and the number on a real server.

#include "LabelsFixture.h"
#include "labels/RegrasEtiqueta.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <gtest/gtest.h>

namespace {

// One mask case: valor written through mascara must give esperado exactly.
struct MascaraCaso {
    const char *nome;
    qint64 valor;
    const char *mascara;
    const char *esperado;
};

class Mascara : public ::testing::TestWithParam<MascaraCaso> {};

TEST_P(Mascara, WritesTheNumber)
{
    const auto &c = GetParam();
    // The result is converted to std::string so that the comparison with a const char * is by
    // content.
    EXPECT_EQ(RegrasEtiqueta::formatarMascara(c.valor, QString::fromUtf8(c.mascara)).toStdString(), c.esperado);
}

// Digits fill the mask from the right, and extra ones go in at the first placeholder: 1234567 in
// 000-000 gives 1234-567. A 0 pads and a # writes nothing for a missing digit, so 5 in #000 gives
// 005 and 0 in ## gives an empty text. Quoted text is copied without its quotes, anything after a
// semicolon is ignored, and a mask with no placeholder puts the number after its text.
INSTANTIATE_TEST_SUITE_P(
    Casos, Mascara,
    ::testing::Values(MascaraCaso{"eight_zeros_pad", 452, "00000000", "00000452"},
                      MascaraCaso{"longer_number_keeps_every_digit", 1234567890, "00000000", "1234567890"},
                      MascaraCaso{"three_digit_code", 7, "000", "007"},
                      MascaraCaso{"zero_with_zeros", 0, "000", "000"},
                      MascaraCaso{"hashes_write_only_digits_present", 45, "####", "45"},
                      MascaraCaso{"hash_then_zeros", 5, "#000", "005"},
                      MascaraCaso{"zero_with_hashes_only", 0, "##", ""},
                      MascaraCaso{"literal_prefix", 12, "CX0000", "CX0012"},
                      MascaraCaso{"quoted_literal", 12, "'A-'000", "A-012"},
                      MascaraCaso{"literal_between_digits", 123456, "000-000", "123-456"},
                      MascaraCaso{"literal_between_long", 1234567, "000-000", "1234-567"},
                      MascaraCaso{"only_first_section", 3, "000;(000)", "003"},
                      MascaraCaso{"mask_without_digits_keeps_number", 42, "CX", "CX42"}),
    [](const auto &info) { return std::string(info.param.nome); });

// One box number case. sufixo is appended only when imprimeEmpresa is true; otherwise it is
// ignored.
struct NumeroCaso {
    const char *nome;
    qint64 sequencial;
    const char *formato;
    bool imprimeEmpresa;
    qint64 sufixo;
    const char *esperado;
};

class NumeroCaixa : public ::testing::TestWithParam<NumeroCaso> {};

TEST_P(NumeroCaixa, FollowsTheCompanyFormat)
{
    const auto &c = GetParam();
    EXPECT_EQ(RegrasEtiqueta::numeroCaixa(c.sequencial, QString::fromUtf8(c.formato), c.imprimeEmpresa, c.sufixo)
                  .toStdString(),
              c.esperado);
}

// A blank format means eight digits. The suffix is padded to three digits but never cut: 9 in 0000
// with 12 gives 0009 and 012, while 1 in 0 with 1234 gives 1 and 1234.
INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroCaixa,
    ::testing::Values(NumeroCaso{"blank_format_is_eight_digits_plus_factory", 452, "", true, 7, "00000452007"},
                      NumeroCaso{"spaces_count_as_blank", 452, "   ", false, 7, "00000452"},
                      NumeroCaso{"company_format", 452, "000000", false, 7, "000452"},
                      NumeroCaso{"company_format_and_code", 9, "0000", true, 12, "0009012"},
                      NumeroCaso{"code_over_three_digits_kept", 1, "0", true, 1234, "11234"},
                      NumeroCaso{"station_appends_line_id", 100, "", true, 3, "00000100003"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(NumeroIsento, AnyLetterCase)
{
    EXPECT_TRUE(RegrasEtiqueta::numeroIsento("ISENTO"));
    EXPECT_TRUE(RegrasEtiqueta::numeroIsento("isento"));
    // The text is not trimmed, so a leading space makes it an ordinary number.
    EXPECT_FALSE(RegrasEtiqueta::numeroIsento(" ISENTO"));
    EXPECT_FALSE(RegrasEtiqueta::numeroIsento(""));
}

// Unlike the pure rules above, gerarNumeroCaixa reads the sequence and the parameters from the
// database, so these tests need the full fixture.
class GerarNumeroCaixa : public LabelsFixture {};

TEST_F(GerarNumeroCaixa, SequenceInCompanyFormatWithFactoryCode)
{
    exec("UPDATE zelta_pcp.linha_producao SET codigo_fabrica = 7 WHERE id_linha_producao = 1");
    exec("DELETE FROM zelta_pcp.parametro_numero_etiqueta");
    // The NULL is the number format. It counts as blank, so the eight-digit default applies.
    exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta VALUES (1, 1, NULL, 1)");
    // setval marks 451 as already used, so the first call draws 452 and the second 453.
    exec("SELECT setval('zelta_pcp.sq_numero_caixa', 451)");
    QString fabrica;
    EXPECT_EQ(gerarNumeroCaixa(db(), 1, fabrica), "00000452007");
    // The factory code comes back through the reference as stored, without the padding it has
    // inside the number.
    EXPECT_EQ(fabrica, "7");
    EXPECT_EQ(gerarNumeroCaixa(db(), 1, fabrica), "00000453007");
}

TEST_F(GerarNumeroCaixa, CompanyWithoutParametersGetsEightDigits)
{
    exec("DELETE FROM zelta_pcp.parametro_numero_etiqueta");
    exec("SELECT setval('zelta_pcp.sq_numero_caixa', 99)");
    QString fabrica;
    // Without a parameter row the factory code is not appended either: the sequence gives 100,
    // written as 00000100 alone.
    EXPECT_EQ(gerarNumeroCaixa(db(), 1, fabrica), "00000100");
}

TEST_F(GerarNumeroCaixa, FailureGivesEmptyNumberAndKeepsTheTransaction)
{
    // Without the right to the sequence the rule fails; the caller's box goes on.
    exec("REVOKE ALL ON SEQUENCE zelta_pcp.sq_numero_caixa FROM zelta_user");
    // PostgreSQL refuses every statement in a transaction after one has failed, until a rollback.
    // The query below can therefore only work if gerarNumeroCaixa undid its own failure within the
    // caller's transaction.
    Transaction tx(db());
    QString fabrica;
    // The failure is reported as an empty number, not as an exception, so callers have to test for
    // it.
    EXPECT_EQ(gerarNumeroCaixa(db(), 1, fabrica), "");
    Query q(db());
    q.SQL << "SELECT 1 UM";
    EXPECT_NO_THROW(q.Open());
}

} // namespace
