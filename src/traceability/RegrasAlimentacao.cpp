/*
 * Converts weights to whole grams before adding, comparing or dividing them, so the sums are exact
 * integer sums. Sharing a scale weight gives kilograms again, while covering a weight gives box
 * indexes and grams, or a refusal whose text comes from the message functions at the end. Nothing
 * is kept between calls: results depend on the arguments, and texts also on the installed
 * translation.
 */
#include "RegrasAlimentacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>
#include <numeric>

namespace {
// Gives the free functions here a tr(); the name is the translation context, so renaming it
// detaches the existing translations.
struct RegrasAlimentacao {
    Q_DECLARE_TR_FUNCTIONS(RegrasAlimentacao)
};

qint64 gramas(double kg) { return emGramas(kg); }

// a * b / c rounded to the nearest integer, a tie going to the even one; c > 0.
qint64 proporcao(qint64 a, qint64 b, qint64 c)
{
    // The product is taken in 128 bits because two 64-bit gram counts can overflow 64 bits when
    // multiplied.
    const __int128 n = __int128(a) * b;
    __int128 q = n / c, r = n % c;
    // Division truncates towards zero, so a negative product leaves a negative remainder; this
    // turns it into a floor division with 0 <= r < c, which the tie test relies on.
    if (r < 0) {
        r += c;
        --q;
    }
    // Comparing twice the remainder with c avoids fractions: 5/2 leaves q = 2 on a tie and stays
    // 2, while 7/2 leaves q = 3 and becomes 4.
    const __int128 dobro = 2 * r;
    if (dobro > c || (dobro == c && (q % 2 != 0)))
        ++q;
    return qint64(q);
}
} // namespace

// Rounding absorbs binary noise in the kilograms, so 12.345 gives 12345 even if the product falls
// just under it; llround takes a half away from zero.
qint64 emGramas(double kg) { return std::llround(kg * 1000.0); }

QString Batelada::progresso() const
{
    return RegrasAlimentacao::tr("%1 de %2").arg(alimentadas).arg(total());
}

QString Batelada::produtosForaDaFamilia() const
{
    QStringList f;
    for (const CaixaBatelada &c : caixas)
        if (!c.daFamilia && !f.contains(c.codigoProduto))
            f << c.codigoProduto;
    return f.join(QStringLiteral(", "));
}

std::vector<double> repartirPeso(const std::vector<double> &pesosCaixas, double pesoBalanca)
{
    std::vector<double> partes(pesosCaixas.size(), 0.0);
    if (partes.empty())
        return partes;
    std::vector<qint64> g(pesosCaixas.size());
    std::transform(pesosCaixas.begin(), pesosCaixas.end(), g.begin(), gramas);
    const qint64 total = std::accumulate(g.begin(), g.end(), qint64(0));
    // Stops before the division by the total; the shares stay zero, one for each box.
    if (total <= 0)
        return partes;
    const qint64 x = gramas(pesoBalanca);
    qint64 soma = 0;
    // The last box is left out of the loop and takes the difference, which absorbs the rounding.
    // Three boxes of 10 kg and a scale weight of 31 kg give 10.333, 10.333 and 10.334. A single
    // box skips the loop and takes the whole weight.
    for (size_t i = 0; i + 1 < g.size(); ++i) {
        const qint64 parte = proporcao(g[i], x, total);
        partes[i] = double(parte) / 1000.0;
        soma += parte;
    }
    partes.back() = double(x - soma) / 1000.0;
    return partes;
}

CoberturaLote cobrirPeso(const std::vector<CaixaBatelada> &caixas, double pesoTomado)
{
    CoberturaLote c;
    c.gramasTomados = gramas(pesoTomado);
    // Tested after rounding, so a weight such as 0.0004 kg counts as zero and is refused.
    if (c.gramasTomados <= 0) {
        c.recusa = Recusa{MensagensAlimentacao::pesoMaiorQueZero(), 20, true};
        return c;
    }
    qint64 total = 0;
    for (const CaixaBatelada &cx : caixas)
        total += gramas(cx.peso);
    // Guarantees that the covering loop below can reach the weight; an empty group totals zero and
    // is refused here.
    if (c.gramasTomados > total) {
        c.recusa = Recusa{MensagensAlimentacao::pesoMaiorQueGrupo(), 16, true};
        return c;
    }
    // The whole group is searched for an exact box before any merging: with 10, 15 and 20 kg,
    // taking 20 uses the third box alone instead of merging the first two.
    for (size_t i = 0; i < caixas.size(); ++i)
        if (gramas(caixas[i].peso) == c.gramasTomados) {
            c.caixaExata = int(i);
            return c;
        }
    // Boxes of 10, 15 and 20 kg with 18 kg taken: the first two cover 25 kg, so indexes 0 and 1
    // are merged and 7000 g remain.
    qint64 coberto = 0;
    for (size_t i = 0; i < caixas.size() && coberto < c.gramasTomados; ++i) {
        // A box without weight adds nothing to cover with: it is left in stock.
        if (gramas(caixas[i].peso) <= 0)
            continue;
        coberto += gramas(caixas[i].peso);
        c.caixas.push_back(int(i));
    }
    c.gramasSobra = coberto - c.gramasTomados;
    return c;
}

namespace MensagensAlimentacao {
QString palletNaoEncontrado(const QString &idTexto)
{
    return RegrasAlimentacao::tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!").arg(idTexto);
}
QString palletTendalNaoEncontrado() { return RegrasAlimentacao::tr("Pallet não Encontrado!"); }
QString produtosForaDaFamilia(const QString &produtos, const QString &descFamilia)
{
    return RegrasAlimentacao::tr("O(s) Produto(s) %1 não pertence à Família %2").arg(produtos, descFamilia);
}
QString ignorarPesagemPallet()
{
    return RegrasAlimentacao::tr(
        "É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! ");
}
QString leitorParaPallet()
{
    return RegrasAlimentacao::tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! ");
}
QString gancheiraNaoEncontrada()
{
    return RegrasAlimentacao::tr("A Etiqueta de Gancheira não Encontrada no Sistema! ");
}
QString gancheiraDesmontada(const QDateTime &quando, const QString &usuario)
{
    // Both values go into a single arg call, so a percent sequence inside the user name is not
    // taken for a placeholder.
    return RegrasAlimentacao::tr("Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! ")
        .arg(quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), usuario);
}
QString caixaNaoGravada(const QString &numeroCaixa)
{
    return RegrasAlimentacao::tr("A caixa %1 não foi gravada. Processo cancelado!").arg(numeroCaixa);
}
QString problemasAoConfirmar(const QString &erro)
{
    return erro + QLatin1Char('\n') + RegrasAlimentacao::tr("Problemas ao confirmar processo. Processo cancelado!");
}
QString gancheiraNaoGravada(const QString &gancheira)
{
    return RegrasAlimentacao::tr("A gancheira %1 NÃO foi gravada: nenhuma das suas caixas foi alimentada.")
        .arg(gancheira);
}
QString comCaixa(const QString &mensagem, const QString &numeroCaixa)
{
    return mensagem + QLatin1Char('\n') + RegrasAlimentacao::tr("Caixa: %1").arg(numeroCaixa);
}
QString pesoMaiorQueZero() { return RegrasAlimentacao::tr("O Peso deve ser maior que zero!"); }
QString pesoMaiorQueGrupo()
{
    return RegrasAlimentacao::tr("O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!");
}
QString loteAgrupadoNaoEncontrado() { return RegrasAlimentacao::tr("Pallet não Encontrado!"); }
QString loteAgrupadoEsgotado()
{
    return RegrasAlimentacao::tr(
        "Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!");
}
QString informarProduto() { return RegrasAlimentacao::tr("Atenção! É necessário informar o produto. "); }
} // namespace MensagensAlimentacao
