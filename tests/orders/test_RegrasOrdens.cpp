// Rules of the order list without widgets or database, by tables of cases.

#include "orders/RegrasOrdens.h"

#include <gtest/gtest.h>

namespace {

// A null quantity gives an empty cell while zero prints as 0. The rows at 2.5 and -2.5 rule out
// rounding to even, which would give 2 and -2.
TEST(RegrasOrdens, QuantityOnTheGrid_RoundsHalfAwayFromZeroAndGroupsThousands)
{
    const struct {
        const char *caso;
        QVariant valor;
        const char *esperado;
    } casos[] = {
        {"null", QVariant(), ""},
        {"zero", 0.0, "0"},
        {"below a thousand", 999.0, "999"},
        {"a thousand", 1000.0, "1,000"},
        {"millions", 1234567.0, "1,234,567"},
        {"half rounds up", 2.5, "3"},
        {"negative half rounds away", -2.5, "-3"},
        {"negative grouped", -1234.4, "-1,234"},
        {"text number", QVariant(QStringLiteral("1500.6")), "1,501"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formataQuantidade(c.valor), QString::fromLatin1(c.esperado)) << c.caso;
}

// -0.4 rounds to minus zero, which must lose its sign, and 1234567.49 keeps its digits without
// commas, unlike a quantity on the grid.
TEST(RegrasOrdens, FooterTotal_NoDecimalsNoGroupingNoNegativeZero)
{
    const struct {
        double valor;
        const char *esperado;
    } casos[] = {{0, "0"}, {-0.4, "0"}, {1234567.49, "1234567"}, {0.5, "1"}, {-1.5, "-2"}};
    for (const auto &c : casos)
        EXPECT_EQ(formataTotal(c.valor), QString::fromLatin1(c.esperado)) << c.valor;
}

TEST(RegrasOrdens, TextColourBySituation)
{
    struct Caso {
        const char *situacao, *tabela;
        bool rendimento;
        QColor esperado;
    };
    // padrao is an invalid QColor, which does not compare equal to black. So P with rendimento
    // false must answer black outright, even for Iniciada, while X must leave the colour unset.
    const QColor cinza(128, 128, 128), preto(Qt::black), verde(0, 128, 0), padrao;
    const Caso casos[] = {
        {"A", "Iniciada", true, cinza},   {"P", "Programada", true, preto}, {"P", "Iniciada", true, verde},
        {"P", "Encerrada", true, padrao}, {"X", "Iniciada", true, padrao}, {"A", "Iniciada", false, cinza},
        {"P", "Iniciada", false, preto},  {"X", "Programada", false, padrao},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(corTextoOrdem(c.situacao, c.tabela, c.rendimento), c.esperado)
            << c.situacao << " " << c.tabela << " " << c.rendimento;
}

} // namespace
