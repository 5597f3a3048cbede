/*
 * Decides, from plain values and without keeping any state, how a box is split, checked and
 * described when it is confirmed. Weights become whole grams in EmGramas, PesosDasPecas divides
 * them, and PodeGravar runs that same split to see that no piece ends at zero or below. The limits
 * built by CalculaLimites go to VerificaPeso, and its verdict goes with the same limits to
 * TextoPesoInvalido, so text and decision agree. Stock and yield checks stand apart and answer
 * from their arguments alone.
 */
#include "RegrasConfirmacao.h"

#include <QCoreApplication>
#include <cmath>

QString ValorFormaEntrada(FormaEntrada forma)
{
    switch (forma) {
    case FormaEntrada::Manual: return QStringLiteral("M");
    case FormaEntrada::Leitor: return QStringLiteral("L");
    case FormaEntrada::LeitorBalanca: return QStringLiteral("A");
    default: return QStringLiteral("B");
    }
}

int PecasDaCaixa(bool gancheira, int qtdGancheira, FormaEntrada forma, bool painelQtdManual, double qtdManual)
{
    if (gancheira)
        return qtdGancheira;
    // The typed quantity counts only while its panel is shown. It is cut, not rounded: 2.9 gives 2
    // pieces, and 0.5 becomes 0 and is lifted to 1.
    if (forma == FormaEntrada::Manual && painelQtdManual) {
        const auto q = qint64(std::trunc(qtdManual));
        return q <= 0 ? 1 : int(q);
    }
    return 1;
}

qint64 EmGramas(double kg)
{
    // Readings carry binary noise (10.0005 may be 10.000499...): settle to a
    // thousandth of a gram first, then round halves to even.
    const double miligramas = std::nearbyint(kg * 1e6);
    // 10.0005 kg becomes 10000500 thousandths of a gram, then 10000.5 g, and the tie goes to the
    // even 10000. Without the first settling, noise would decide the tie.
    return qint64(std::nearbyint(miligramas / 1000.0));
}

namespace {
/// n / d rounded to the nearest integer, halves to even (d > 0).
qint64 divideArredondando(qint64 n, qint64 d)
{
    qint64 q = n / d;
    qint64 r = n % d;
    // C++ division cuts toward zero, so a negative remainder is moved into 0..d-1 first. For -7 /
    // 2, q goes from -3 to -4 and r from -1 to 1.
    if (r < 0) {
        r += d;
        --q;
    }
    // A tie moves up only from an odd quotient: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        ++q;
    return q;
}
}

std::vector<double> PesosDasPecas(double pesoCaixa, int pecas)
{
    // Fewer than one piece would divide by zero below and leave no last element to fill.
    if (pecas < 1)
        pecas = 1;
    const qint64 total = EmGramas(pesoCaixa);
    const qint64 peca = divideArredondando(total, pecas);
    std::vector<double> pesos(size_t(pecas), double(peca) / 1000.0);
    // 10.000 kg in 3 pieces gives 3333, 3333 and 3334 g. The last may also come out smaller: 2 g
    // in 3 pieces gives 1, 1 and 0.
    pesos.back() = double(total - peca * (pecas - 1)) / 1000.0;
    return pesos;
}

LimitesPeso CalculaLimites(double pesoMedioProduto, double limitePesoMinimo, double limitePesoMaximo)
{
    LimitesPeso l;
    l.pesoMedio = pesoMedioProduto;
    // The two percentages have different bases: the minimum is a share of the average, the maximum
    // is added on top of it. With average 20, minimum 90 and maximum 10, the window is 18 to 22.
    l.minimo = limitePesoMinimo * pesoMedioProduto / 100.0;
    l.maximo = pesoMedioProduto + limitePesoMaximo * pesoMedioProduto / 100.0;
    return l;
}

VerificacaoPeso VerificaPeso(FormaEntrada forma, bool gancheira, int qtdGancheira, double pesoPeca,
                             const LimitesPeso &limites)
{
    if (forma == FormaEntrada::Manual || forma == FormaEntrada::Leitor || (gancheira && qtdGancheira != 1))
        return VerificacaoPeso::Isenta;
    // Pieces are whole grams; the window is compared at a thousandth of a gram so
    // that a piece exactly at the minimum passes whatever the binary noise.
    constexpr double folga = 1e-6;
    if (pesoPeca < limites.minimo - folga)
        return VerificacaoPeso::AbaixoMinimo;
    if (pesoPeca > limites.maximo + folga)
        return VerificacaoPeso::AcimaMaximo;
    return VerificacaoPeso::Dentro;
}

QString FormataPeso2(double valor)
{
    QString s = QString::number(std::fabs(valor), 'f', 2);
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    // Going leftwards keeps the positions still to be visited valid: 1234567.89 gets a comma at 4,
    // then at 1. Stopping above 0 keeps 123.45 from starting with a comma.
    for (qsizetype i = ponto - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(','));
    // The sign is decided after rounding, so -0.001 prints as 0.00.
    if (valor < 0 && s != QLatin1String("0.00"))
        s.prepend(QLatin1Char('-'));
    return s;
}

QString TextoPesoInvalido(VerificacaoPeso v, double pesoPeca, const LimitesPeso &limites)
{
    if (v == VerificacaoPeso::AcimaMaximo)
        return QCoreApplication::translate("RegrasConfirmacao", "Peso Inválido !!! %1 acima do peso máximo %2")
            .arg(FormataPeso2(pesoPeca), FormataPeso2(limites.maximo));
    if (v == VerificacaoPeso::AbaixoMinimo)
        return QCoreApplication::translate("RegrasConfirmacao", "Peso Inválido !!! %1 abaixo do peso mínimo %2")
            .arg(FormataPeso2(pesoPeca), FormataPeso2(limites.minimo));
    return {};
}

QString TextoNumero(double v)
{
    // The bound keeps the cast inside qint64; larger values, infinities and NaN take the general
    // format.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString MensagemPesagem(double idPesagem, double numero, double pesoPeca, bool pesoInvalido)
{
    QString m = (pesoInvalido ? QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: ") : QStringLiteral(" ID_PESAGEM: "))
                + TextoNumero(idPesagem) + QStringLiteral(" NÚMERO: ") + TextoNumero(numero) + QStringLiteral(" PESO: ")
                + TextoNumero(pesoPeca) + QStringLiteral(" ");
    return m.left(250);
}

bool PodeGravar(const EstadoGate &g)
{
    if (!(g.novaPesagem || g.pesagemManual) || !g.permiteGravar || !g.caixaPronta)
        return false;
    // The rounded pieces are tested, not the box weight, because a positive box can still leave a
    // last piece of zero.
    for (double p : PesosDasPecas(g.pesoCaixa, g.pecas))
        if (p <= 0)
            return false;
    return true;
}

bool QuantidadeEsgotada(double qtdeRestanteProduto, double restantes, const QString &origem, int pecas,
                        int exigeProdutoMateriaPrimaOp, int versaoControleEstoque)
{
    const bool interna = origem == QLatin1String("I");
    // Origin "I" looks only at restantes. Other origins need enough for the whole box: 5 left
    // refuses 6 pieces, 6 left does not.
    const bool esgotada = (!interna && qtdeRestanteProduto < pecas) || (interna && restantes <= 0);
    return esgotada && (exigeProdutoMateriaPrimaOp == 1 || versaoControleEstoque == 2);
}

std::optional<RecusaRendimento> VerificaRendimentoPeca(const PecaRendimento &p)
{
    if (!p.utilizaRendimento)
        return std::nullopt;
    const QString produto = QStringLiteral("O produto %1 - %2").arg(p.codigoProduto, p.descricaoProduto);
    // A typed piece read in this mode is settled here alone; the order's family is not consulted
    // for it.
    if (p.forma == FormaEntrada::LeitorBalanca && p.tipoPeca != 0) {
        if (p.produtoDaReferencia)
            return std::nullopt;
        QString familia;
        switch (p.tipoPeca) {
        case 1: familia = QCoreApplication::translate("RegrasConfirmacao", " não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!"); break;
        case 2:
        case 9: familia = QCoreApplication::translate("RegrasConfirmacao", " não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!"); break;
        case 3: familia = QCoreApplication::translate("RegrasConfirmacao", " não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!"); break;
        default: break;
        }
        return RecusaRendimento{produto + familia, 14, false};
    }
    // Any one of these conditions is enough to let the piece through.
    if (p.idFamilia == 0 || p.operacao == QLatin1String("R") || p.formaMovimentacao == QLatin1String("S")
        || p.caixaComItemTabela || p.produtoDaFamilia)
        return std::nullopt;
    return RecusaRendimento{QCoreApplication::translate("RegrasConfirmacao", "Produto não permitido porque não pertence à Família %1!")
                                .arg(p.descFamilia),
                            12, true};
}

QString TextoLoteEspecieNaoPermitido(const QString &especie)
{
    return QCoreApplication::translate("RegrasConfirmacao", "Lote Informado não permitido para o usuário ou Espécie de Gado código %1. "
                                                            "Checar Cadastro de permissões do Lote e Espécies de Gado!!!")
        .arg(especie);
}
