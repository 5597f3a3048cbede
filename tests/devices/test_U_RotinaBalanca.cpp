/*
 * Checks how scale text becomes a weight, first through TBalanca, which keeps state between
 * readings, then through RotinaFixa, which decodes one whole frame from a model's record. Several
 * tests loop over a table of literal inputs and name the failing row in the message.
 * conferirCampos runs the same field table twice, under the process's own numeric locale and under
 * the decimal-comma one that LocaleBrasileiro installs for its lifetime. The sequence tests feed
 * processarString several readings in a row, since stability and the fallback to the last weight
 * depend on what came before.
 */
#include "devices/RotinaFixa.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>

namespace {

// Sets the weight field alone and leaves the other properties at their defaults. Positions count
// from 1: pos 3, tam 4 and casas 3 on "S 5000" give 5.000.
TBalanca parserCampo(int pos, int tam, int casas)
{
    TBalanca b;
    b.setPosicaoInicioPeso(pos);
    b.setTamanhoPeso(tam);
    b.setCasasDecimaisPeso(casas);
    return b;
}

} // namespace

// The process under a Brazilian numeric locale (decimal comma), built into a
// private folder so the test does not depend on installed locales.
class LocaleBrasileiro {
public:
    LocaleBrasileiro()
    {
        // Copied into a string because the next setlocale call may overwrite the returned buffer,
        // and read before the switch below so that the destructor restores the right locale.
        anterior_ = std::setlocale(LC_NUMERIC, nullptr);
        const QString destino = dir_.path() + QStringLiteral("/pt_BR.UTF-8");
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           destino});
        // glibc looks in LOCPATH for compiled locales, so it has to point at the private folder
        // before setlocale asks for the name.
        qputenv("LOCPATH", dir_.path().toLocal8Bit());
        ativo_ = std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr;
    }
    ~LocaleBrasileiro()
    {
        std::setlocale(LC_NUMERIC, anterior_.c_str());
        qunsetenv("LOCPATH");
    }
    bool ativo() const { return ativo_; }

private:
    QTemporaryDir dir_;
    std::string anterior_;
    bool ativo_ = false;
};

void conferirCampos();

TEST(TBalanca, WeightField_Table)
{
    conferirCampos();
}

// A comma locale must not change how a scale's field reads: the field's
// separators are the scale's, not the workstation's.
TEST(TBalanca, WeightField_SameUnderCommaLocale)
{
    LocaleBrasileiro pt;
    // Without these two checks a failed localedef would let the table pass under the old locale
    // and prove nothing about the comma.
    ASSERT_TRUE(pt.ativo()) << "pt_BR locale could not be built with localedef";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    conferirCampos();
}

void conferirCampos()
{
    const struct {
        const char *nome;
        const char *leitura;
        int pos, tam, casas;
        double esperado; // NAN: the previous weight (7.5) stays
    } casos[] = {
        {"blanks before a point", "  1.234", 1, 7, 3, 1.234},
        {"digits only", "001234", 1, 6, 3, 1.234},
        {"comma as separator", "12,345", 1, 6, 2, 123.45},
        {"field inside a frame", "\x02P 001234kg\x03", 4, 6, 3, 1.234},
        {"count past the end stops at the end", "xx12", 3, 10, 0, 12},
        {"second point survives one removal", "1.2.3", 1, 5, 1, 1.23},
        {"comma and point both removed once", "1,234.5", 1, 7, 1, 1234.5},
        {"minus sign", "-0.500", 1, 6, 3, NAN},
        {"letter", "12A45", 1, 5, 2, NAN},
        {"blank inside the number", "1 234", 1, 5, 0, NAN},
        {"second comma", "1,2,3", 1, 5, 0, NAN},
        {"third point", "1.2.3.4", 1, 7, 0, NAN},
        {"empty field past the end", "123", 9, 3, 0, NAN},
        {"only blanks", "     ", 1, 5, 0, NAN},
    };
    for (const auto &c : casos) {
        TBalanca b = parserCampo(c.pos, c.tam, c.casas);
        // 7.5 matches none of the expected weights, so getting it back shows that the field was
        // refused and the earlier weight kept.
        b.setPesoAnterior(7.5);
        const long double p = b.extrairPeso(QString::fromLatin1(c.leitura));
        // NAN compares unequal even to itself, so the marker has to be tested with isnan.
        if (std::isnan(c.esperado)) {
            EXPECT_EQ(p, 7.5L) << c.nome;
        } else {
            EXPECT_NEAR(double(p), c.esperado, 1e-9) << c.nome;
        }
    }
}

// The two positions are counted on different texts. In the raw "\r\nS 001234" the third character
// is S, which decides stability; without the line breaks the text is "S 001234", whose third
// character starts the digits 001234, read as 1.234.
TEST(TBalanca, LineBreaks_WeightCountsAfterRemovalStabilityBefore)
{
    TBalanca b = parserCampo(3, 6, 3);
    b.setPosicaoCaracterEstabilizacao(3);
    b.setCaracterPesoEstavel("S");
    b.setUtilizaEstabilizacaoBalanca(1);
    b.processarString(QString("\r\nS 001234"));
    EXPECT_NEAR(double(b.Peso()), 1.234, 1e-9);
    EXPECT_TRUE(b.PesoEstavel());
    EXPECT_TRUE(b.StringProcessada());
}

TEST(TBalanca, Stability_SequencesTable)
{
    // utiliza 0 judges by repeats: with verificacoes 2, the first 5000 sets the weight, the second
    // is repeat 1 and the third is repeat 2, which makes it stable. "U 5X00" gives no new weight,
    // so the kept 5.000 counts as a repeat. utiliza 1 looks at the character alone, so repeats do
    // not help a U. prt1 overrides both.
    const struct {
        const char *nome;
        int utiliza, verificacoes;
        bool prt1;
        std::vector<const char *> leituras; // "S 5000": stability char then a 4-digit weight field
        std::vector<bool> estavel;
    } casos[] = {
        {"two repeats make stable", 0, 2, false, {"U 5000", "U 5000", "U 5000"}, {false, false, true}},
        {"a change restarts the count", 0, 2, false, {"U 5000", "U 5000", "U 6000", "U 6000", "U 6000"},
         {false, false, false, false, true}},
        {"unreadable field repeats the last weight", 0, 2, false, {"U 5000", "U 5X00", "U 5000"}, {false, false, true}},
        {"no check and no character: never stable", 0, 0, false, {"S 5000", "S 5000", "S 5000"}, {false, false, false}},
        {"PRT1 is always stable", 0, 0, true, {"U 5000", "U 6000"}, {true, true}},
        {"PRT1 over an unstable character", 1, 0, true, {"U 5000"}, {true}},
        {"stable character at once", 1, 5, false, {"S 5000", "U 5000", "S 7000"}, {true, false, true}},
        {"other character ignores repeats", 1, 1, false, {"U 5000", "U 5000", "U 5000"}, {false, false, false}},
        {"stabilisation mode 2 is never stable", 2, 1, false, {"S 5000", "S 5000"}, {false, false}},
        {"stable character is case-sensitive", 1, 0, false, {"s 5000"}, {false}},
    };
    for (const auto &c : casos) {
        // A new object for each row, or the count and last weight would leak into the next
        // sequence.
        TBalanca b = parserCampo(3, 4, 3);
        b.setPosicaoCaracterEstabilizacao(1);
        b.setCaracterPesoEstavel("S");
        b.setUtilizaEstabilizacaoBalanca(c.utiliza);
        b.setQuantidadeVerificacoesPeso(c.verificacoes);
        b.setUtilizaProtocoloPrt1(c.prt1);
        for (size_t i = 0; i < c.leituras.size(); ++i) {
            b.processarString(QString::fromLatin1(c.leituras[i]));
            EXPECT_EQ(b.PesoEstavel(), c.estavel[i]) << c.nome << " reading " << i;
        }
    }
}

TEST(TBalanca, RepeatCounter_CarriesOverWhenReconfigured)
{
    TBalanca b = parserCampo(1, 4, 3);
    b.setQuantidadeVerificacoesPeso(2);
    b.processarString(QString("5000"));
    b.processarString(QString("5000"));
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado, 1);
    // Switching scale sets the properties again but keeps the history.
    b.setPosicaoInicioPeso(1);
    b.setQuantidadeVerificacoesPeso(2);
    b.processarString(QString("5000"));
    // The setters left the count at 1, so this single reading reaches the required 2; a reset
    // would leave it at 1 here.
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado, 2);
    EXPECT_TRUE(b.PesoEstavel());
    EXPECT_EQ(b.PesoAnterior(), b.Peso());
}

// Arbitrary bytes never crash the parser; a weight is always a plain
// non-negative number, and a reading without any digit keeps the previous one.
TEST(TBalanca, Fuzz_ArbitraryBytes)
{
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> byte(0, 255), len(0, 40), small(0, 12);
    TBalanca b;
    for (int i = 0; i < 20000; ++i) {
        // The settings change every 500 readings and include out-of-range ones: the position runs
        // from -1 to 11 and the length from 0 to 12. The object is kept, so the last weight
        // carries over each change.
        if (i % 500 == 0) {
            b.setPosicaoInicioPeso(small(rng) - 1);
            b.setTamanhoPeso(small(rng));
            b.setCasasDecimaisPeso(small(rng) % 5);
            b.setPosicaoCaracterEstabilizacao(small(rng));
            b.setUtilizaEstabilizacaoBalanca(small(rng) % 3);
            b.setQuantidadeVerificacoesPeso(small(rng) % 4);
        }
        QByteArray bytes;
        const int n = len(rng);
        // Every third reading draws from the 15 characters listed, which gives many nearly valid
        // numbers; % 15 keeps the index off the literal's closing null.
        for (int k = 0; k < n; ++k)
            bytes.append(char(i % 3 == 0 ? "0123456789., \r\n"[byte(rng) % 15] : byte(rng)));
        const long double antes = b.Peso();
        const QString leitura = QString::fromLatin1(bytes);
        b.processarString(leitura);
        ASSERT_TRUE(b.StringProcessada());
        ASSERT_TRUE(std::isfinite(double(b.Peso())));
        ASSERT_GE(b.Peso(), 0.0L);
        // Digits anywhere in the reading count, not just in the field, so the check is one-sided:
        // a digit outside the field may leave the weight unchanged too.
        bool temDigito = false;
        for (QChar c : leitura)
            temDigito |= c.isDigit() && c.unicode() < 128;
        if (!temDigito) {
            ASSERT_EQ(b.Peso(), antes) << bytes.toHex().constData();
        }
    }
}

TEST(RotinaFixa, ToledoStatusWithoutAWeight)
{
    EXPECT_FALSE(RotinaFixa::statusToledoSemPeso(u'0')); // stable
    EXPECT_FALSE(RotinaFixa::statusToledoSemPeso(u'8')); // in motion
    EXPECT_TRUE(RotinaFixa::statusToledoSemPeso(u'2'));  // negative
    EXPECT_TRUE(RotinaFixa::statusToledoSemPeso(u'4'));  // out of range
    EXPECT_TRUE(RotinaFixa::statusToledoSemPeso(u':'));  // negative in motion
    EXPECT_FALSE(RotinaFixa::statusToledoSemPeso(u'S')); // not a TOLEDO status byte
}

// Success is the return value and the weight comes through the reference: 001250 with two decimals
// is 1250 / 100 = 12.5.
TEST(RotinaFixa, FixedWeightText)
{
    double bruto = 0;
    EXPECT_TRUE(RotinaFixa::pesoFixo(QStringLiteral("001250"), 2, bruto));
    EXPECT_DOUBLE_EQ(bruto, 12.5);
    EXPECT_FALSE(RotinaFixa::pesoFixo(QStringLiteral("-01250"), 2, bruto));
    EXPECT_FALSE(RotinaFixa::pesoFixo(QStringLiteral("   "), 2, bruto));
}

// Each model's frame as its terminal sends it, read with the scale's record.
TEST(RotinaFixa, FramesOfEachModel_Table)
{
    // The junk rows put an end character before the real frame, so the end has to be searched for
    // after the start. The LIDER literals are split after "\x02" because the digits 12 would
    // otherwise join the hex escape.
    const struct {
        const char *nome;
        const char *modelo;
        const char *pacote;
        double bruto; // NAN: no reading
        bool estavel;
    } casos[] = {
        {"toledo stable", "TOLEDO", "\x02p0 012345000000\r", 12.345, true},
        {"toledo in motion", "TOLEDO", "\x02p8 012345000000\r", 12.345, false},
        {"toledo model name in any case", " toledo ", "\x02p0 004500000000\r", 4.5, true},
        {"toledo after junk", "TOLEDO", "9\r\x02p0 004500000000\r", 4.5, true},
        {"toledo negative", "TOLEDO", "\x02p2 004500000000\r", NAN, false},
        {"toledo out of range", "TOLEDO", "\x02p4 999999000000\r", NAN, false},
        {"toledo without its end", "TOLEDO", "\x02p0 0045", NAN, false},
        {"toledo garbled weight", "TOLEDO", "\x02p0 00#500000000\r", NAN, false},
        {"lider comma after junk", "LIDER", "9E\x03\x02" "12,345E\x03", 12.345, true},
        {"lider unstable", "LIDER", "\x02" "12,345U\x03", 12.345, false},
        {"digitron stable", "DIGITRON", "\x02S 012345\x03", 12.345, true},
        {"digitron sign in the field", "DIGITRON", "\x02S -12345\x03", NAN, false},
        {"another model reads nothing", "OUTRA", "\x02S 012345\x03", NAN, false},
    };
    for (const auto &c : casos) {
        TParametrizacaoPeriferico r;
        r.Balanca = QString::fromLatin1(c.modelo);
        // The clean name serves the test's own choices; r.Balanca goes to ler as typed, so the "
        // toledo " row checks that ler copes with blanks and case.
        const QString modelo = r.Balanca.trimmed().toUpper();
        r.CaracterInicio = 2;
        r.CaracterFim = modelo == QLatin1String("TOLEDO") ? 13 : 3;
        r.CaracterEstab = modelo == QLatin1String("TOLEDO") ? QStringLiteral("0") : QStringLiteral("S");
        if (modelo == QLatin1String("LIDER"))
            r.CaracterEstab = QStringLiteral("E");
        // LIDER sends the comma in the text, so 12,345 is already 12.345; the bare digits 012345
        // of the others need three decimals.
        r.NumeroDecimais = modelo == QLatin1String("LIDER") ? 0 : 3;
        r.PosicoesInicioEstab = 2;
        r.PosicoesInicioPeso = 4;
        r.TamanhoString = 6;
        const auto l = RotinaFixa::ler(r, QString::fromLatin1(c.pacote));
        if (std::isnan(c.bruto)) {
            // The streamed text is evaluated only when the expectation fails, that is when l holds
            // a value, so an empty optional is not dereferenced.
            EXPECT_FALSE(l.has_value()) << c.nome << ": " << l->bruto;
            continue;
        }
        ASSERT_TRUE(l.has_value()) << c.nome;
        EXPECT_NEAR(l->bruto, c.bruto, 1e-9) << c.nome;
        EXPECT_EQ(l->estavel, c.estavel) << c.nome;
    }
}
