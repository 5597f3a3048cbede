// Sharing a rail pallet's scale weight over its boxes, and the batch value.

#include "traceability/RegrasAlimentacao.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numeric>

namespace {
// Weights are compared as whole grams, since doubles such as 33.333 have no exact binary form.
// Rounding to the nearest gram matters: plain truncation would lose a gram whenever the product
// lands a hair below the whole number.
long long gramas(double kg) { return std::llround(kg * 1000); }
// Each share is rounded before it is added, so the sum runs in integers and gathers no
// floating-point error. The 0LL start value is what makes the accumulator a long long.
long long somaGramas(const std::vector<double> &v)
{
    return std::accumulate(v.begin(), v.end(), 0LL, [](long long s, double x) { return s + gramas(x); });
}
} // namespace

// The shares follow the proportion of each label weight, rounded to the gram, and the last box
// gets what is left. For 100 kg over three equal boxes, 33.333 goes to the first two and 100 -
// 66.666 = 33.334 to the last. In the 24.999 case the first share is 12499.5 g, a tie that goes to
// the even 12500, leaving 12.499. With no label weight there is no proportion, so even the last
// box stays at 0.
TEST(RegrasAlimentacao, RailPalletShares_Table)
{
    const struct {
        const char *caso;
        std::vector<double> caixas;
        double balanca;
        std::vector<double> partes;
    } casos[] = {
        {"scale equals the labels", {10, 20, 30}, 60, {10, 20, 30}},
        {"thirds: the last box takes the remainder", {10, 10, 10}, 100, {33.333, 33.333, 33.334}},
        {"scale lighter than the labels", {12.5, 12.5}, 24.999, {12.5, 12.499}},
        {"one box takes it all", {18.2}, 17.951, {17.951}},
        {"a tie rounds to even (0.0025 -> 0.002)", {1, 3}, 0.01, {0.002, 0.008}},
        {"a tie rounds to even (0.0035 -> 0.004)", {1, 1}, 0.007, {0.004, 0.003}},
        {"labels without weight share nothing", {0, 0}, 10, {0, 0}},
        {"no box", {}, 10, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto p = repartirPeso(c.caixas, c.balanca);
        // This has to stop the test, because the loop below uses the same index in both vectors.
        ASSERT_EQ(p.size(), c.partes.size());
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_EQ(gramas(p[i]), gramas(c.partes[i])) << "box " << i;
    }
}

// Whatever the boxes and the scale say, the shares add up to the scale's
// weight to the gram and none is more than a gram off its proportion.
TEST(RegrasAlimentacao, RailPalletShares_SumToTheScale)
{
    // A fixed seed gives the same 2000 cases in each run, so a failure can be repeated. Unsigned
    // arithmetic wraps on overflow, which the generator relies on.
    unsigned semente = 12345;
    auto proximo = [&semente] { return semente = semente * 1103515245u + 12345u; };
    for (int n = 0; n < 2000; ++n) {
        // From 1 to 40 boxes of 1.000 to 39.999 kg, with a scale weight of 0.500 to 900.499 kg.
        // They are all whole grams, so an exact sum is possible.
        std::vector<double> caixas(1 + proximo() % 40);
        for (double &c : caixas)
            c = double(1000 + proximo() % 39000) / 1000.0;
        const double balanca = double(500 + proximo() % 900000) / 1000.0;
        const auto p = repartirPeso(caixas, balanca);
        ASSERT_EQ(somaGramas(p), gramas(balanca));
        const double total = std::accumulate(caixas.begin(), caixas.end(), 0.0);
        // The last box is left out: it carries the rounding of the others, which for 40 boxes can
        // reach 39 × 0.5 = 19.5 g. The others may be off by half a gram, plus a margin for double
        // noise.
        for (size_t i = 0; i + 1 < p.size(); ++i)
            ASSERT_LE(std::abs(p[i] - caixas[i] / total * balanca), 0.0005 + 1e-9);
    }
}

TEST(RegrasAlimentacao, Batch_ProgressAndProductsOutsideTheFamily)
{
    Batelada b;
    auto caixa = [](const char *produto, bool daFamilia) {
        CaixaBatelada c;
        c.codigoProduto = QString::fromLatin1(produto);
        c.daFamilia = daFamilia;
        return c;
    };
    // Product 501 appears twice but is named once in the result, and 500 is left out because it
    // belongs to the family. With one box fed, 4 - 1 = 3 remain.
    b.caixas = {caixa("500", true), caixa("501", false), caixa("502", false), caixa("501", false)};
    b.alimentadas = 1;
    EXPECT_EQ(b.progresso(), QStringLiteral("1 de 4"));
    EXPECT_EQ(b.restantes(), 3);
    EXPECT_EQ(b.produtosForaDaFamilia(), QStringLiteral("501, 502"));
}

// A weight taken from a lot group: which boxes it consumes, and the box of
// the weight taken and the box of the remainder they are split into.
TEST(RegrasAlimentacao, LotGroupCover_Table)
{
    // "exata" is the index of a box taken whole, or -1 when there is none; "fundidas" holds
    // indexes into the group and "sobra" is in grams. An exact box is preferred to covering from
    // the front: for 7.25 the 10 kg box would do, yet the first 7.25 box is chosen. For 16.5, 10 +
    // 5 falls short, so the 8 is added and 23 - 16.5 leaves 6500 g. A weightless box is skipped
    // without shifting the indexes of the others.
    const struct {
        const char *caso;
        std::vector<double> caixas;
        double tomado;
        int exata;
        std::vector<int> fundidas;
        long long sobra;
        const char *recusa;
        int fonte;
    } casos[] = {
        {"one box weighs exactly the weight taken", {10, 7.25, 7.25}, 7.25, 1, {}, 0, nullptr, 0},
        {"the first boxes cover it exactly: no remainder", {10, 5, 8}, 15, -1, {0, 1}, 0, nullptr, 0},
        {"one box too many: its part is the remainder", {10, 5, 8}, 16.5, -1, {0, 1, 2}, 6500, nullptr, 0},
        {"less than the first box", {10, 5}, 0.001, -1, {0}, 9999, nullptr, 0},
        {"the whole group", {10.001, 5.002}, 15.003, -1, {0, 1}, 0, nullptr, 0},
        {"to the gram: 0.1 + 0.2 covers 0.3", {0.1, 0.2, 4}, 0.3, -1, {0, 1}, 0, nullptr, 0},
        {"a box without weight is left alone", {0, 4, 3}, 5, -1, {1, 2}, 2000, nullptr, 0},
        {"the group is lighter than the weight taken", {10, 5}, 15.001, -1, {}, 0,
         "O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!", 16},
        {"an empty group", {}, 1, -1, {}, 0, "O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!", 16},
        {"nothing on the scale", {10}, 0, -1, {}, 0, "O Peso deve ser maior que zero!", 20},
        {"a negative weight", {10}, -2, -1, {}, 0, "O Peso deve ser maior que zero!", 20},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<CaixaBatelada> caixas;
        for (double p : c.caixas) {
            CaixaBatelada cx;
            cx.peso = p;
            caixas.push_back(cx);
        }
        const CoberturaLote r = cobrirPeso(caixas, c.tomado);
        // A refusal carries no cover to compare, so the case ends here after checking that nothing
        // is to be split.
        if (c.recusa) {
            ASSERT_TRUE(r.recusa);
            EXPECT_EQ(r.recusa->mensagem.toStdString(), c.recusa);
            EXPECT_EQ(r.recusa->fonte, c.fonte);
            EXPECT_TRUE(r.recusa->painel);
            EXPECT_FALSE(r.divide());
            continue;
        }
        ASSERT_FALSE(r.recusa) << r.recusa->mensagem.toStdString();
        EXPECT_EQ(r.caixaExata, c.exata);
        // A cover by several boxes counts as a split even when its remainder is zero, as with 10 +
        // 5 for 15 kg.
        EXPECT_EQ(r.divide(), c.exata < 0);
        EXPECT_EQ(r.caixas, c.fundidas);
        EXPECT_EQ(r.gramasTomados, gramas(c.tomado));
        EXPECT_EQ(r.gramasSobra, c.sobra);
        // Taken + remainder is what the merged boxes weighed, to the gram.
        long long fundido = 0;
        for (int i : r.caixas)
            fundido += gramas(c.caixas[size_t(i)]);
        // With an exact box the merged list is empty while the weight taken is not, so the balance
        // holds for splits only.
        if (r.divide()) {
            EXPECT_EQ(fundido, r.gramasTomados + r.gramasSobra);
        }
    }
}
