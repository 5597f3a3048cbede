// Piece split, weight window, gate and quantity rules of a box confirmation.

#include "station/RegrasConfirmacao.h"

#include <gtest/gtest.h>

namespace {

// One row of the piece split: a box weight in kg, the number of pieces asked for and the weight
// expected for each piece, in order. nome becomes part of the generated test's name, so it has to
// be unique within the suite.
struct CasoDivisao {
    const char *nome;
    double peso;
    int pecas;
    std::vector<double> esperado;
};

class DivisaoPecas : public ::testing::TestWithParam<CasoDivisao> {};

// Every piece but the last gets the average rounded to a whole gram, and the last gets what is
// left. For 10.000 kg in 3 that is 3.333, 3.333 and 10.000 - 6.666 = 3.334, so the box total
// survives the rounding.
TEST_P(DivisaoPecas, PiecesAreRoundedHalfToEvenAndTheLastTakesTheRemainder)
{
    const auto &c = GetParam();
    const auto pesos = PesosDasPecas(c.peso, c.pecas);
    // A fatal assertion, because the loop below indexes esperado by the size of pesos and would
    // read past its end if the result were longer.
    ASSERT_EQ(pesos.size(), c.esperado.size());
    // The sum is kept in whole grams, so adding the pieces brings in no binary fraction error and
    // the total can be compared exactly.
    qint64 soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) {
        EXPECT_DOUBLE_EQ(pesos[i], c.esperado[i]) << "piece " << i;
        soma += EmGramas(pesos[i]);
    }
    EXPECT_EQ(soma, EmGramas(c.peso)) << "the pieces must add up to the box";
}

// The two half-gram rows pin the tie rule: 5 g in 2 averages 2.5 and gives 2 then 3, while 7 g
// averages 3.5 and gives 4 then 3. Rounding halves up would turn the first into 3 and 2. In the
// six-piece row, five pieces of 167 g make 835 and leave 165 for the last.
INSTANTIATE_TEST_SUITE_P(
    Casos, DivisaoPecas,
    ::testing::Values(CasoDivisao{"tres_de_dez", 10.0, 3, {3.333, 3.333, 3.334}},
                      CasoDivisao{"uma_peca", 12.345, 1, {12.345}},
                      CasoDivisao{"meio_grama_para_par_abaixo", 0.005, 2, {0.002, 0.003}},
                      CasoDivisao{"meio_grama_para_par_acima", 0.007, 2, {0.004, 0.003}},
                      CasoDivisao{"ruido_binario", 10.0 - 3.3 - 0.1, 2, {3.3, 3.3}},
                      CasoDivisao{"resto_negativo_nunca", 1.0, 6, {0.167, 0.167, 0.167, 0.167, 0.167, 0.165}},
                      CasoDivisao{"zero_pecas_vale_uma", 5.0, 0, {5.0}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(PecasDaCaixa, HookRackManualQuantityOrOne)
{
    // With the first argument true the count comes from the second argument, and the typed
    // quantity of 0 plays no part.
    EXPECT_EQ(PecasDaCaixa(true, 3, FormaEntrada::Balanca, false, 0), 3);
    // A typed quantity is cut to a whole number, not rounded: 3.9 gives 3.
    EXPECT_EQ(PecasDaCaixa(false, 3, FormaEntrada::Manual, true, 3.9), 3);
    // Zero and negative quantities fall back to one piece, so the count stays usable as a divisor.
    EXPECT_EQ(PecasDaCaixa(false, 3, FormaEntrada::Manual, true, 0), 1);
    EXPECT_EQ(PecasDaCaixa(false, 3, FormaEntrada::Manual, true, -2), 1);
    // A quantity of 5 counts only when the entry is manual and the flag before it is true; this
    // call and the next each break one of those conditions and get 1.
    EXPECT_EQ(PecasDaCaixa(false, 3, FormaEntrada::Manual, false, 5), 1);
    EXPECT_EQ(PecasDaCaixa(false, 3, FormaEntrada::Balanca, true, 5), 1);
}

TEST(LimitesPeso, MinimumPassesExactlyAndOneGramBelowIsRefused)
{
    // Average 10 kg, minimum 20 %, maximum +10 %: window 2.000 .. 11.000.
    const LimitesPeso l = CalculaLimites(10.0, 20.0, 10.0);
    EXPECT_DOUBLE_EQ(l.minimo, 2.0);
    EXPECT_DOUBLE_EQ(l.maximo, 11.0);
    EXPECT_EQ(VerificaPeso(FormaEntrada::Balanca, false, 1, 2.000, l), VerificacaoPeso::Dentro);
    EXPECT_EQ(VerificaPeso(FormaEntrada::Balanca, false, 1, 1.999, l), VerificacaoPeso::AbaixoMinimo);
    EXPECT_EQ(VerificaPeso(FormaEntrada::LeitorBalanca, false, 1, 11.000, l), VerificacaoPeso::Dentro);
    EXPECT_EQ(VerificaPeso(FormaEntrada::LeitorBalanca, false, 1, 11.001, l), VerificacaoPeso::AcimaMaximo);
    // A window whose minimum is not a whole gram still lets the rounded piece at it through.
    const LimitesPeso t = CalculaLimites(3.3, 10.0, 0);
    EXPECT_EQ(VerificaPeso(FormaEntrada::Balanca, false, 1, 0.33, t), VerificacaoPeso::Dentro);
}

TEST(LimitesPeso, ManualReaderAndMultiPieceHookRacksAreExempt)
{
    const LimitesPeso l = CalculaLimites(10.0, 20.0, 10.0);
    // Both 0.5 and 50 lie outside the 2 to 11 window, so these results show that the entry form is
    // looked at before the weight.
    EXPECT_EQ(VerificaPeso(FormaEntrada::Manual, false, 1, 0.5, l), VerificacaoPeso::Isenta);
    EXPECT_EQ(VerificaPeso(FormaEntrada::Leitor, false, 1, 50, l), VerificacaoPeso::Isenta);
    EXPECT_EQ(VerificaPeso(FormaEntrada::Balanca, true, 2, 0.5, l), VerificacaoPeso::Isenta);
    // The same hook rack weight with a single piece is still held to the window; the exemption
    // needs more than one piece.
    EXPECT_EQ(VerificaPeso(FormaEntrada::Balanca, true, 1, 0.5, l), VerificacaoPeso::AbaixoMinimo);
}

TEST(LimitesPeso, RefusalTextsFormatBothNumbers)
{
    const LimitesPeso l = CalculaLimites(1000.0, 20.0, 10.0);
    EXPECT_EQ(TextoPesoInvalido(VerificacaoPeso::AcimaMaximo, 1234.5, l),
              QStringLiteral("Peso Inválido !!! 1,234.50 acima do peso máximo 1,100.00"));
    // The check works to the gram but the text shows two decimals, so a weight 1 g short of the
    // minimum prints as 200.00 on both sides.
    EXPECT_EQ(TextoPesoInvalido(VerificacaoPeso::AbaixoMinimo, 199.999, l),
              QStringLiteral("Peso Inválido !!! 200.00 abaixo do peso mínimo 200.00"));
    EXPECT_TRUE(TextoPesoInvalido(VerificacaoPeso::Dentro, 500, l).isEmpty());
    EXPECT_EQ(FormataPeso2(1234567.891), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(FormataPeso2(0.5), QStringLiteral("0.50"));
}

TEST(MensagemPesagem, LogTextForAcceptedAndInvalidWeights)
{
    // The spaces at both ends belong to the expected text, and the weight is written without
    // padding zeros, as the 12 in the next case shows.
    EXPECT_EQ(MensagemPesagem(77, 5, 3.333, false), QStringLiteral(" ID_PESAGEM: 77 NÚMERO: 5 PESO: 3.333 "));
    EXPECT_EQ(MensagemPesagem(77, 5, 12, true), QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 77 NÚMERO: 5 PESO: 12 "));
}

TEST(Gate, RecordsOnlyAnArmedAllowedReadyBoxWithPositivePieces)
{
    // A state that passes every condition; the cases below each start from it, so a refusal can be
    // put down to the fields they change.
    EstadoGate g;
    g.novaPesagem = true;
    g.permiteGravar = true;
    g.caixaPronta = true;
    g.pesoCaixa = 10;
    g.pecas = 3;
    EXPECT_TRUE(PodeGravar(g));

    // Works on a copy, so g stays recordable and the order of the cases does not matter.
    auto sem = [&](auto muda) {
        EstadoGate x = g;
        muda(x);
        return PodeGravar(x);
    };
    EXPECT_FALSE(sem([](EstadoGate &x) { x.novaPesagem = false; })) << "a reading already recorded";
    // A manual weighing may be recorded without a new reading.
    EXPECT_TRUE(sem([](EstadoGate &x) { x.novaPesagem = false; x.pesagemManual = true; }));
    EXPECT_FALSE(sem([](EstadoGate &x) { x.permiteGravar = false; }));
    EXPECT_FALSE(sem([](EstadoGate &x) { x.caixaPronta = false; }));
    EXPECT_FALSE(sem([](EstadoGate &x) { x.pesoCaixa = 0; }));
    // A positive box weight is not enough: 2 g in 3 averages 0.67, which rounds to 1 g for the
    // first two pieces and leaves 0 g for the last.
    EXPECT_FALSE(sem([](EstadoGate &x) { x.pesoCaixa = 0.002; x.pecas = 3; })) << "a piece of 0 g";
}

TEST(QuantidadeEsgotada, OnlyWhenThePlantEnforcesIt)
{
    // For "D" the first argument is measured against the 3 wanted: 2 is too few and 3 is just
    // enough, whatever the 10 says. For "I" the second argument decides instead, so 100 with 0 is
    // exhausted and 0 with 1 is not.
    EXPECT_TRUE(QuantidadeEsgotada(2, 10, QStringLiteral("D"), 3, 1, 1));
    EXPECT_FALSE(QuantidadeEsgotada(3, 10, QStringLiteral("D"), 3, 1, 1));
    // The same shortage is let through with 0 and 1 as the last two arguments; either a 1 in the
    // fifth or a 2 in the sixth turns the rule on.
    EXPECT_FALSE(QuantidadeEsgotada(2, 10, QStringLiteral("D"), 3, 0, 1));
    EXPECT_TRUE(QuantidadeEsgotada(2, 10, QStringLiteral("D"), 3, 0, 2));
    EXPECT_TRUE(QuantidadeEsgotada(100, 0, QStringLiteral("I"), 1, 1, 1));
    EXPECT_FALSE(QuantidadeEsgotada(0, 1, QStringLiteral("I"), 1, 1, 1));
}

} // namespace

// The yield control of one piece: which piece types and orders are checked,
// and the operator's text of each refusal.
TEST(RendimentoPeca, Table)
{
    // Fields not set here keep their defaults, and the rows depend on them: the forequarter
    // refusal needs produtoDaReferencia to start false.
    PecaRendimento base;
    base.utilizaRendimento = true;
    base.forma = FormaEntrada::LeitorBalanca;
    base.codigoProduto = QStringLiteral("10");
    base.descricaoProduto = QStringLiteral("Picanha");
    base.idFamilia = 5;
    base.descFamilia = QStringLiteral("Bovinos");
    const QString traseiro = "O produto 10 - Picanha não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!";
    const QString pa = "O produto 10 - Picanha não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!";
    const QString dianteiro = "O produto 10 - Picanha não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!";
    const QString familia = "Produto não permitido porque não pertence à Família Bovinos!";
    // Piece type is judged first, and a match settles it: the forequarter row with
    // produtoDaReferencia set is taken although produtoDaFamilia is left alone. Without a piece
    // type to judge, the order's family decides.
    const struct {
        const char *caso;
        // A plain function pointer, so the row lambdas cannot capture anything and work only on
        // the piece passed in.
        void (*ajusta)(PecaRendimento &);
        QString texto; // empty: taken
        // 14 goes with the piece type refusals and 12 with the order's family; the 0 of a taken
        // row is never compared.
        int fonte;
    } casos[] = {
        {"no yield control", [](PecaRendimento &p) { p.utilizaRendimento = false; p.tipoPeca = 1; }, {}, 0},
        {"hindquarter outside its family", [](PecaRendimento &p) { p.tipoPeca = 1; }, traseiro, 14},
        {"PA outside its family", [](PecaRendimento &p) { p.tipoPeca = 2; }, pa, 14},
        {"type 9 counts as PA", [](PecaRendimento &p) { p.tipoPeca = 9; }, pa, 14},
        {"forequarter outside its family", [](PecaRendimento &p) { p.tipoPeca = 3; }, dianteiro, 14},
        {"forequarter of its family", [](PecaRendimento &p) { p.tipoPeca = 3; p.produtoDaReferencia = true; }, {}, 0},
        {"piece type only judged in Leitor e Balança",
         [](PecaRendimento &p) { p.tipoPeca = 1; p.forma = FormaEntrada::Leitor; p.produtoDaFamilia = true; }, {}, 0},
        {"no piece type: order's family", [](PecaRendimento &p) { p.tipoPeca = 0; }, familia, 12},
        {"scale mode: order's family", [](PecaRendimento &p) { p.forma = FormaEntrada::Balanca; }, familia, 12},
        {"product of the order's family", [](PecaRendimento &p) { p.produtoDaFamilia = true; }, {}, 0},
        {"order without family", [](PecaRendimento &p) { p.idFamilia = 0; }, {}, 0},
        {"reprocessing order", [](PecaRendimento &p) { p.operacao = QStringLiteral("R"); }, {}, 0},
        {"product moved by label", [](PecaRendimento &p) { p.formaMovimentacao = QStringLiteral("S"); }, {}, 0},
        {"box from a production-table item", [](PecaRendimento &p) { p.caixaComItemTabela = true; }, {}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PecaRendimento p = base;
        c.ajusta(p);
        const auto r = VerificaRendimentoPeca(p);
        // No result means the piece is taken and is compared as an empty text, so a missing or
        // unexpected refusal fails here before r is dereferenced.
        EXPECT_EQ(r ? r->texto : QString(), c.texto);
        if (r) {
            EXPECT_EQ(r->fonte, c.fonte);
            EXPECT_TRUE(r->alerta);
            EXPECT_EQ(r->focarLote, c.fonte == 12) << "the family refusal sends the operator to the lot";
        }
    }
    EXPECT_EQ(TextoLoteEspecieNaoPermitido(QStringLiteral("2")),
              QStringLiteral("Lote Informado não permitido para o usuário ou Espécie de Gado código 2. "
                             "Checar Cadastro de permissões do Lote e Espécies de Gado!!!"));
}
