// Weight-capture rules: stability sequence, tares, and frames that must never
// count as a reading.

#include "devices/U_RotinaBalanca.h"
#include "station/RegrasPesagem.h"

#include <gtest/gtest.h>
#include <vector>

using namespace RegrasPesagem;

namespace {

// One run of readings. brutos and prontas are parallel: the test indexes prontas by each position
// in brutos, so both need the same length.
struct CasoSequencia {
    const char *nome;
    std::vector<double> brutos; // stable readings in order
    double tara;
    std::vector<bool> prontas;  // box ready after each reading
};

class Sequencia : public ::testing::TestWithParam<CasoSequencia> {};

TEST_P(Sequencia, ReadyOnlyAfterTwoEqualStableReadings)
{
    const CasoSequencia &c = GetParam();
    // One state serves the whole run, since each result depends on the readings before it.
    Estabilidade e;
    for (size_t i = 0; i < c.brutos.size(); ++i)
        EXPECT_EQ(leituraEstavel(e, c.brutos[i], c.tara, true).caixaPronta, c.prontas[i]) << "reading " << i + 1;
}

// Net is gross less tare, so 3.0 with tare 3.3 gives -0.3 and even an equal pair is not ready. In
// the last case 0.5 breaks the run, so the second 12.5 does not pair with the first. The names
// become test names, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, Sequencia,
    ::testing::Values(CasoSequencia{"equal_pair", {12.5, 12.5}, 3.3, {false, true}},
                      CasoSequencia{"changed_pair", {12.5, 12.6}, 3.3, {false, false}},
                      CasoSequencia{"third_equal_confirms", {12.5, 12.6, 12.6}, 3.3, {false, false, true}},
                      CasoSequencia{"net_not_positive", {3.0, 3.0}, 3.3, {false, false}},
                      CasoSequencia{"below_one_kg_resets", {12.5, 0.5, 12.5}, 0, {false, false, false}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(RegrasPesagem, NoNewBoxUntilRearmed)
{
    Estabilidade e;
    // With the last argument false, an equal pair that would otherwise be ready is held back until
    // a near-empty reading, here 0.2, reports rearma.
    leituraEstavel(e, 10, 0, false);
    EXPECT_FALSE(leituraEstavel(e, 10, 0, false).caixaPronta);
    EXPECT_TRUE(leituraEstavel(e, 0.2, 0, false).rearma);
}

TEST(RegrasPesagem, TareSumsAndTexts)
{
    const Taras t{3.3, 1.5, 2.25, 0.4};
    EXPECT_DOUBLE_EQ(taraTotal(t), 7.45);
    // Leaves out the 2.25: 3.3 + 1.5 + 0.4 = 5.2.
    EXPECT_DOUBLE_EQ(taraSemRecipiente(t), 5.2);
    // 2.0 + 3 * 0.25 = 2.75.
    EXPECT_DOUBLE_EQ(taraRecipiente(2.0, 3, 0.25), 2.75);
    EXPECT_EQ(textoTara(3.3), QStringLiteral("-3.300"));
    // A tiny negative rounds to zero and must not show as "-0.000".
    EXPECT_EQ(textoPeso(-0.0001), QStringLiteral("0.000"));
    EXPECT_DOUBLE_EQ(valorTexto(QStringLiteral("-3.300")), -3.3);
}

struct CasoFrame {
    const char *nome;
    const char *frame;
    bool legivel;
};

class Frames : public ::testing::TestWithParam<CasoFrame> {};

// Generic layout: stability mark at 2, weight in 4..9, 2 decimals.
TEST_P(Frames, OnlyPlainUnsignedCompleteWeightsCount)
{
    TBalanca b;
    // Positions count from 1 and include the leading \x02, so in the good frame E is 2 and 001250
    // fills 4 to 9, read as 12.50.
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setPosicaoInicioPeso(4);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(2);
    b.setPesoAnterior(12.5); // a stable weight already read
    EXPECT_EQ(leituraLegivel(b, QString::fromLatin1(GetParam().frame)), GetParam().legivel);
}

// The literal is split after \x02 because E is a hex digit and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(Casos, Frames,
                         ::testing::Values(CasoFrame{"good", "\x02" "E 001250\x03", true},
                                           CasoFrame{"garbled", "\x02" "E 00#250\x03", false},
                                           CasoFrame{"half", "\x02" "E 001", false},
                                           CasoFrame{"negative", "\x02" "E -01250\x03", false},
                                           CasoFrame{"overload", "\x02" "E OL----\x03", false}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
