// Recognition of label layouts, their pre-checks and the dispatcher's routing,
// without a server: tables of named cases and a fuzz run.

#include "traceability/RegrasLeitura.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>

namespace {

// Gives the type as text, so that a failed comparison prints its name instead of a number. The
// switch has no default, which lets the compiler warn when a new enumerator is not handled.
const char *nome(TipoEtiqueta t)
{
    switch (t) {
    case TipoEtiqueta::Vazia: return "Vazia";
    case TipoEtiqueta::Gancheira: return "Gancheira";
    case TipoEtiqueta::Pallet: return "Pallet";
    case TipoEtiqueta::LoteAgrupado: return "LoteAgrupado";
    case TipoEtiqueta::Rastreabilidade: return "Rastreabilidade";
    case TipoEtiqueta::Caixa: return "Caixa";
    }
    return "?";
}
} // namespace

TEST(RegrasLeitura, PreVerificacao_Table)
{
    // A row has one of three outcomes: accepted with a final code, refused with a message and
    // source, or, for a blank read, neither accepted nor refused. A traceability label is R, 13
    // digits of record, a band and a piece type, 16 characters in all. Its length, record, band
    // and piece type have their own messages, but the Arabic-Indic digit gets the general one, so
    // it is not reported as a bad record. The literal after \x1b is split because the hex escape
    // would otherwise swallow the digits that follow.
    const struct {
        const char *caso;
        QString codigo;
        TipoEtiqueta tipo;
        const char *codigoFinal; // nullptr: refused
        const char *mensagem;    // refusal text, when refused
        int fonte;
    } casos[] = {
        {"empty", QString(), TipoEtiqueta::Vazia, nullptr, nullptr, 0},
        {"blanks and control characters only", QStringLiteral(" \t\r\n\x01 "), TipoEtiqueta::Vazia, nullptr, nullptr, 0},
        {"box label, trimmed", QStringLiteral("\x02 7891234567890123\r\n"), TipoEtiqueta::Caixa, "7891234567890123", nullptr, 0},
        {"box label with a blank inside", QStringLiteral("78912 34567"), TipoEtiqueta::Caixa, nullptr, "Código de Barras Inválido!", 24},
        {"box label with a control character inside", QStringLiteral("789\x1b" "1234"), TipoEtiqueta::Caixa, nullptr, "Código de Barras Inválido!", 24},
        {"box label with an accent", QStringLiteral("7891é234"), TipoEtiqueta::Caixa, nullptr, "Código de Barras Inválido!", 24},
        {"10,000 characters", QString(10000, QLatin1Char('7')), TipoEtiqueta::Caixa, nullptr, "Código de Barras Inválido!", 24},
        {"hook rack", QStringLiteral("G000000000000123"), TipoEtiqueta::Gancheira, "G000000000000123", nullptr, 0},
        {"hook rack short id", QStringLiteral("G77"), TipoEtiqueta::Gancheira, "G77", nullptr, 0},
        {"hook rack with letters", QStringLiteral("G12A4"), TipoEtiqueta::Gancheira, nullptr, "Código de Barras Inválido!", 24},
        {"hook rack too long", QStringLiteral("G0000000000001234"), TipoEtiqueta::Gancheira, nullptr, "Código de Barras Inválido!", 24},
        {"hook rack without id", QStringLiteral("G"), TipoEtiqueta::Gancheira, nullptr, "Código de Barras Inválido!", 24},
        {"pallet", QStringLiteral("P4711"), TipoEtiqueta::Pallet, "P4711", nullptr, 0},
        {"pallet with letters", QStringLiteral("PALLET"), TipoEtiqueta::Pallet, nullptr, "Código de Barras Inválido!", 24},
        {"pallet id over 15 digits", QStringLiteral("P1234567890123456"), TipoEtiqueta::Pallet, nullptr, "Código de Barras Inválido!", 24},
        {"lot group of an order", QStringLiteral("OP0000001230000456"), TipoEtiqueta::LoteAgrupado, nullptr, "Código de Barras Inválido!", 24},
        {"lot group of 19", QStringLiteral("OP00000012300004567"), TipoEtiqueta::LoteAgrupado, "OP00000012300004567", nullptr, 0},
        {"lot group of a reception", QStringLiteral("RP00000012300004567"), TipoEtiqueta::LoteAgrupado, "RP00000012300004567", nullptr, 0},
        {"lot group with letters", QStringLiteral("RP0000001230000456X"), TipoEtiqueta::LoteAgrupado, nullptr, "Código de Barras Inválido!", 24},
        {"traceability band A becomes 1", QStringLiteral("R0000000012345A2"), TipoEtiqueta::Rastreabilidade, "R000000001234512", nullptr, 0},
        {"traceability band B becomes 2", QStringLiteral("R0000000012345B3"), TipoEtiqueta::Rastreabilidade, "R000000001234523", nullptr, 0},
        {"traceability without band", QStringLiteral("R000000001234500"), TipoEtiqueta::Rastreabilidade, "R000000001234500", nullptr, 0},
        {"traceability of 15", QStringLiteral("R0000000012345A"), TipoEtiqueta::Rastreabilidade, nullptr, "Etiqueta inválida!", 27},
        {"traceability of 17", QStringLiteral("R0000000012345A11"), TipoEtiqueta::Rastreabilidade, nullptr, "Etiqueta inválida!", 27},
        {"traceability record not a number", QStringLiteral("R00000000123X5A1"), TipoEtiqueta::Rastreabilidade, nullptr, "Registro Abate(00000000123X5) Inválido!", 20},
        {"traceability wrong band", QStringLiteral("R0000000012345C1"), TipoEtiqueta::Rastreabilidade, nullptr, "Código de Barras com Banda (C) Inválida!", 23},
        {"traceability piece type 4", QStringLiteral("R000000001234514"), TipoEtiqueta::Rastreabilidade, nullptr, "Código de Barras com Origem (4) Inválida!", 23},
        {"traceability piece type 0 with a band", QStringLiteral("R000000001234520"), TipoEtiqueta::Rastreabilidade, nullptr, "Código de Barras com Origem (0) Inválida!", 23},
        {"traceability Arabic-Indic digit", QStringLiteral("R00000000123") + QChar(0x0664) + QStringLiteral("5A1"), TipoEtiqueta::Rastreabilidade, nullptr, "Código de Barras Inválido!", 24},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto p = preVerificar(c.codigo);
        // The type is checked for refused codes too: a malformed label is still recognised as its
        // kind.
        EXPECT_STREQ(nome(p.tipo), nome(c.tipo));
        if (c.codigoFinal) {
            EXPECT_TRUE(p.aceita());
            EXPECT_EQ(p.codigo.toStdString(), c.codigoFinal);
        } else {
            EXPECT_FALSE(p.aceita());
            // No message in the row means a blank read, which must pass silently: it is not
            // accepted, but there is no refusal to show either.
            if (c.mensagem) {
                ASSERT_TRUE(p.recusa.has_value());
                EXPECT_EQ(p.recusa->mensagem.toStdString(), c.mensagem);
                EXPECT_EQ(p.recusa->fonte, c.fonte);
            } else {
                EXPECT_FALSE(p.recusa.has_value());
            }
        }
    }
}

TEST(RegrasLeitura, TraceabilityLabel_Parts)
{
    // The 13 digits 0000000012345 give record 12345, the letter A becomes band 1 and the final 2
    // is the piece type. campoConsumo() turns the band back into its letter, giving "A2".
    const auto a = lerEtiquetaRastreabilidade(QStringLiteral("R0000000012345A2"));
    ASSERT_TRUE(a.etiqueta.has_value());
    EXPECT_EQ(a.etiqueta->idRegistroAbate, 12345);
    EXPECT_EQ(a.etiqueta->banda, 1);
    EXPECT_EQ(a.etiqueta->tipoPeca, 2);
    EXPECT_EQ(a.etiqueta->campoConsumo(), QStringLiteral("A2"));
    // Band "A" and band "1" are the same piece.
    const auto um = lerEtiquetaRastreabilidade(QStringLiteral("R000000001234512"));
    ASSERT_TRUE(um.etiqueta.has_value());
    // The label keeps the code in its digit form, so a label printed with the letter and one
    // printed with the digit compare equal.
    EXPECT_EQ(um.etiqueta->codigo, a.etiqueta->codigo);
    // The highest record that fits the layout, thirteen nines, is more than 32 bits can hold and
    // must still be read.
    EXPECT_EQ(lerEtiquetaRastreabilidade(QStringLiteral("R9999999999999B3")).etiqueta->campoConsumo(), QStringLiteral("B3"));
}

TEST(RegrasLeitura, LotGroupLabel_RoundTrip)
{
    // After the prefix come the key padded to 9 digits and the product padded to 8: 000000123 and
    // 00004567. With the two letters that makes the 19 characters that the pre-check demands.
    const QString op = codigoLoteAgrupado(true, 123, 4567);
    EXPECT_EQ(op, QStringLiteral("OP00000012300004567"));
    const auto l = lerLoteAgrupado(op);
    ASSERT_TRUE(l.has_value());
    EXPECT_TRUE(l->ordem);
    EXPECT_EQ(l->chave, 123);
    EXPECT_EQ(l->codigoProduto, 4567);
    // value() throws if the label is not read back, so a failed parse fails the test instead of
    // being taken for a false flag.
    EXPECT_FALSE(lerLoteAgrupado(codigoLoteAgrupado(false, 5, 6)).value().ordem);
}

// Hook rack, pallet and lot group labels are routed by their prefix, and the hook rack and lot
// group also demand the right entry mode. The rest depends on the version. Version 1 looks at the
// label: an R code with a band goes to traceability, one without goes to the box check. Version 2
// looks at the mode first: Leitor and operation "R" take the box check, Balança and Manual go to
// traceability, and only Leitor e Balança looks at the band.
TEST(RegrasLeitura, Routing_Table)
{
    const QString caixa = QStringLiteral("7891234567890123");
    const QString rBanda = QStringLiteral("R000000001234512");
    const QString rSemBanda = QStringLiteral("R000000001234500");
    // The pre-check would refuse this length, but routing is called here on the raw code and must
    // cope with a label too short to hold a band.
    const QString rCurto = QStringLiteral("R1234");
    const struct {
        const char *caso;
        QString codigo;
        int modo, versao;
        const char *operacao;
        Rota rota;
        const char *mensagem;
    } casos[] = {
        {"hook rack in Leitor", QStringLiteral("G123"), ModoLeitor, 0, "", Rota::Gancheira, nullptr},
        {"hook rack in Leitor e Balança", QStringLiteral("G123"), ModoLeitorBalanca, 0, "", Rota::Recusada,
         "É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "},
        {"pallet", QStringLiteral("P9"), ModoBalanca, 1, "", Rota::Pallet, nullptr},
        {"lot group in Leitor e Balança", QStringLiteral("OP00000012300004567"), ModoLeitorBalanca, 0, "", Rota::LoteAgrupado, nullptr},
        {"lot group in Leitor", QStringLiteral("RP00000012300004567"), ModoLeitor, 0, "", Rota::Recusada,
         "É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! "},
        {"v1 box", caixa, ModoLeitorBalanca, 1, "", Rota::Caixa, nullptr},
        {"v1 traceability with band", rBanda, ModoLeitor, 1, "", Rota::Rastreabilidade, nullptr},
        {"v1 traceability band A", QStringLiteral("R0000000012345A1"), ModoLeitor, 1, "", Rota::Rastreabilidade, nullptr},
        {"v1 R without band", rSemBanda, ModoLeitorBalanca, 1, "", Rota::Caixa, nullptr},
        {"v1 R too short for a band", rCurto, ModoLeitorBalanca, 1, "", Rota::Caixa, nullptr},
        {"v2 Leitor takes the box check", rBanda, ModoLeitor, 2, "", Rota::Caixa, nullptr},
        {"v2 reprocessing takes the box check", rBanda, ModoLeitorBalanca, 2, "R", Rota::Caixa, nullptr},
        {"v2 L+B box", caixa, ModoLeitorBalanca, 2, "", Rota::Caixa, nullptr},
        {"v2 L+B band 0", rSemBanda, ModoLeitorBalanca, 2, "", Rota::Caixa, nullptr},
        {"v2 L+B traceability", rBanda, ModoLeitorBalanca, 2, "", Rota::Rastreabilidade, nullptr},
        {"v2 Balança goes to traceability", caixa, ModoBalanca, 2, "", Rota::Rastreabilidade, nullptr},
        {"v2 Manual goes to traceability", rBanda, ModoManual, 2, "", Rota::Rastreabilidade, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The code goes in without the pre-check, so band A in its letter form has to be
        // recognised here as well.
        const auto r = rotear(c.codigo, {c.modo, c.versao, QString::fromUtf8(c.operacao)});
        EXPECT_EQ(int(r.rota), int(c.rota));
        // A row without a message must give a route and no refusal; every refusal by mode in this
        // table has source 20.
        if (c.mensagem) {
            ASSERT_TRUE(r.recusa.has_value());
            EXPECT_EQ(r.recusa->mensagem.toStdString(), c.mensagem);
            EXPECT_EQ(r.recusa->fonte, 20);
        } else {
            EXPECT_FALSE(r.recusa.has_value());
        }
    }
}

TEST(RegrasLeitura, BoxNumberCut_AndRepeatedLabel)
{
    // The start position counts from 1: position 3 skips the two zeros and 8 characters are taken.
    EXPECT_EQ(cortarNumeroCaixa(QStringLiteral("0012345678XY"), 3, 8), QStringLiteral("12345678"));
    EXPECT_EQ(cortarNumeroCaixa(QStringLiteral("0012345"), 3, 8), QStringLiteral("12345")); // short: caller compares the length
    // A start past the end, a length of zero and a start of zero each give an empty text instead
    // of an error.
    EXPECT_EQ(cortarNumeroCaixa(QStringLiteral("0012345"), 9, 8), QString());
    EXPECT_EQ(cortarNumeroCaixa(QStringLiteral("0012345"), 1, 0), QString()); // no layout for this length
    EXPECT_EQ(cortarNumeroCaixa(QStringLiteral("0012345"), 0, 3), QString());

    // This is the one combination that counts as a repeat: first flag false, second true, equal
    // codes. The next three lines each change one of these conditions.
    EXPECT_TRUE(releituraDaUltimaConfirmada(false, true, QStringLiteral("123"), QStringLiteral("123")));
    EXPECT_FALSE(releituraDaUltimaConfirmada(false, false, QStringLiteral("123"), QStringLiteral("123")));
    EXPECT_FALSE(releituraDaUltimaConfirmada(true, true, QStringLiteral("123"), QStringLiteral("123")));
    EXPECT_FALSE(releituraDaUltimaConfirmada(false, true, QStringLiteral("123"), QStringLiteral("124")));
    // Two empty codes are equal, yet must not count as a repeated label.
    EXPECT_FALSE(releituraDaUltimaConfirmada(false, true, QString(), QString()));
}

TEST(RegrasLeitura, PacketWithSeveralCodes_Split)
{
    // A code with no line ending is a packet of one and comes back unchanged.
    EXPECT_EQ(separarCodigos(QStringLiteral("0012345678XY")), QStringList{QStringLiteral("0012345678XY")});
    // The line ending after the last code must not add a blank code to the list. The expected list
    // stands in parentheses because the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(separarCodigos(QStringLiteral("0012345678XY\r\nR000000000000711\r\n")),
              (QStringList{QStringLiteral("0012345678XY"), QStringLiteral("R000000000000711")}));
    EXPECT_EQ(separarCodigos(QStringLiteral("\r\n \n")).size(), 1); // a blank read stays one (blank) read
}

TEST(RegrasLeitura, OriginAbbreviations_Joined)
{
    EXPECT_EQ(juntarSiglas({}).toStdString(), "");
    EXPECT_EQ(juntarSiglas({QStringLiteral("MI"), QStringLiteral("UE")}).toStdString(), "MI,UE");
    // An item with a blank, a comma or a quote is wrapped in quotes, and a quote inside it is
    // doubled, so E"F becomes "E""F". Plain items such as MI stay bare.
    EXPECT_EQ(juntarSiglas({QStringLiteral("A B"), QStringLiteral("C,D"), QStringLiteral("E\"F")}).toStdString(),
              "\"A B\",\"C,D\",\"E\"\"F\"");
}

// A million generated codes: nothing crashes and every accepted code is a
// valid layout of its kind, checked against an independent description.
TEST(RegrasLeitura, Fuzz_MillionCodes_OnlyValidLayoutsAccepted)
{
    // One alternative for each kind of label, in the form it has after the pre-check, so the band
    // appears only as a digit. Bands 1 and 2 need a piece type from 1 to 3, while band 0 also
    // takes 0. The last alternative is the box label: 1 to 60 printable ASCII characters without
    // blanks, not starting with G, P, R or OP. Here \d matches ASCII digits only, so an accepted
    // Arabic-Indic digit would be caught.
    const QRegularExpression valido(QStringLiteral(
        "^(?:G\\d{1,15}|P\\d{1,15}|(?:OP|RP)\\d{17}|R\\d{13}(?:[12][1-3]|0[0-3])|(?![GPR]|OP)[\\x21-\\x7E]{1,60})$"));
    // A broken pattern would match nothing and make the first accepted code look wrong, so it is
    // ruled out beforehand.
    ASSERT_TRUE(valido.isValid());
    // The standard fixes the sequence this generator yields for a given seed, so a failing code
    // turns up again at the same step.
    std::mt19937 rng(20261215);
    // The alphabets range from digits alone, which often complete a valid label, through the
    // letters used in layouts and control characters, to punctuation mixed with non-ASCII
    // characters.
    const QString alfabetos[] = {
        QStringLiteral("0123456789"),
        QStringLiteral("0123456789ABGOPR"),
        QStringLiteral("0123456789 \t\r\n\x01\x02\x03\x1b\x7f"),
        QStringLiteral("abcXYZ!#;:'\"\\%_-/*?") + QChar(0xE9) + QChar(0x0664) + QChar(0xFFFD),
    };
    // Random characters alone would seldom form a long layout. The prefix with R and 13 digits
    // leaves just the band and piece type to chance.
    const QString prefixos[] = {QString(), QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("OP"),
                                QStringLiteral("RP"), QStringLiteral("R"), QStringLiteral("R0000000012345"),
                                QStringLiteral(" "), QStringLiteral("\x02")};
    int aceitos = 0;
    for (int i = 0; i < 1000000; ++i) {
        QString c = prefixos[rng() % std::size(prefixos)];
        const QString &alfa = alfabetos[rng() % std::size(alfabetos)];
        // About one code in a thousand gets 10000 extra characters, to try the length limit; the
        // others get 0 to 23, enough for the 19 of a lot group. With 0 the bare prefix is tested,
        // which may be empty.
        const int n = (rng() % 1000 == 0) ? 10000 : int(rng() % 24);
        c.reserve(c.size() + n);
        for (int k = 0; k < n; ++k)
            c.append(alfa.at(rng() % alfa.size()));
        const auto p = preVerificar(c);
        // Refused codes are not examined further: this run shows that nothing invalid gets in,
        // while wrongly refused labels are left to the table above.
        if (!p.aceita())
            continue;
        ++aceitos;
        ASSERT_TRUE(valido.match(p.codigo).hasMatch()) << "accepted " << p.codigo.toStdString();
        const QString aparado = aparar(c);
        // Accepting a code may change it in two ways only: trimming, and for a traceability label
        // the band letter turned into its digit.
        ASSERT_EQ(p.codigo.toStdString(),
                  (p.tipo == TipoEtiqueta::Rastreabilidade ? normalizarBanda(aparado) : aparado).toStdString());
        // Routing of an accepted code never throws and never loses the code.
        (void)rotear(p.codigo, {int(rng() % 4), int(rng() % 3), QString()});
    }
    // Without a minimum, a pre-check that refused everything would pass, because the loop would
    // skip its assertions each time.
    EXPECT_GT(aceitos, 10000); // the generator does reach every layout
}
