#include "devices/Rotinas.h"

#include <gtest/gtest.h>

TEST(Rotinas, SomenteDigitos_KeepsOnlyAsciiDigits)
{
    const struct { const char *in, *out; } cases[] = {
        {"", ""}, {"abc", ""}, {"12-34.5", "12345"}, {" 0 9 ", "09"}, {"١٢3", "3"}, // Arabic-Indic digits are not "0".."9"
    };
    for (const auto &c : cases)
        EXPECT_EQ(somenteDigitos(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(Rotinas, TrocarCaractere_ReplacesEveryOccurrence)
{
    EXPECT_EQ(trocarCaractere("A0BA", 'A', '1'), "10B1");
    EXPECT_EQ(trocarCaractere("", 'A', '1'), "");
}

TEST(Rotinas, PrimeiroNaoNulo_NullFallsBack)
{
    EXPECT_EQ(primeiroNaoNulo(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(primeiroNaoNulo(0, 5).toInt(), 0); // zero is a value, not null
    EXPECT_EQ(primeiroNaoNulo(QString(""), "x").toString(), ""); // an empty string is not null
}
