/*
 * Asks the database whether the pieces of a box may go into an order, and returns at the first
 * refusal. ConfereRendimentoCaixa walks the pieces of a hook rack read label by label, or treats
 * the box as one piece. Each listed piece first has its lot checked by lotePermitido, then its
 * product's facts are queried and handed to VerificaRendimentoPeca, which takes the decision. It
 * only reads, so a refusal leaves no data to undo.
 */
#include "RendimentoCaixa.h"

#include "PesagemDesossaDetalheSql.h"

#include "database/Database.h"
#include "database/Query.h"

#include <QVariant>
#include <map>

namespace {
bool pecasDaLista(const PesagemCaixa &caixa)
{
    // The list is used only when it holds at least as many entries as there are pieces, which
    // keeps the indexing in the loop below within range.
    const int pecas = caixa.pecas < 1 ? 1 : caixa.pecas;
    return caixa.forma == FormaEntrada::LeitorBalanca && pecas > 1 && caixa.pecasGancheira.size() >= size_t(pecas);
}

// The lot look-up of the confirmation, with the piece's species.
bool lotePermitido(Database &db, const PesagemCaixa &caixa, const OrdemRendimento &ordem, const QVariant &especie)
{
    Query q(db);
    q.SQL = PesagemDesossaDetalheSql::linhas(PesagemDesossaDetalheSql::Lote());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(ordem.codigoEmpresa);
    // A piece without a species is looked up with 0, so the parameter is set in either case.
    q.ParamByName(QStringLiteral("ID_ESPECIE_GADO")).AsFloat(especie.isValid() && !especie.isNull() ? especie.toDouble() : 0);
    q.ParamByName(QStringLiteral("USUARIO")).AsString(caixa.usuario.trimmed());
    q.ParamByName(QStringLiteral("ID_FAMILIA")).AsFloat(ordem.lotesDaFamilia ? ordem.idFamilia : 0);
    q.ParamByName(QStringLiteral("ID_PARAMETRO_LOTE")).AsFloat(caixa.idParametroLote);
    q.Open();
    // 0 allows any lot the user and species may use.
    return !q.IsEmpty() && (caixa.idParametroLote == 0 || q.Locate(QStringLiteral("ID_PARAMETRO_LOTE"), caixa.idParametroLote));
}
} // namespace

std::optional<RecusaRendimento> ConfereRendimentoCaixa(Database &db, const PesagemCaixa &caixa, const OrdemRendimento &ordem)
{
    if (!caixa.utilizaRendimento)
        return std::nullopt;
    const bool lista = pecasDaLista(caixa);
    const int pecas = lista ? caixa.pecas : 1;
    // Verdicts are kept per product. Everything else given to the rule is the same for the whole
    // box, so 8 pieces of one product cost one product query.
    std::map<double, std::optional<RecusaRendimento>> porProduto;
    for (int i = 0; i < pecas; ++i) {
        const PecaGancheira *pg = lista ? &caixa.pecasGancheira[size_t(i)] : nullptr;
        // The lot depends on the piece's species, not on its product, so this is asked for each
        // listed piece even when the product's verdict is already known.
        if (pg && !lotePermitido(db, caixa, ordem, pg->idEspecie)) {
            const QString especie = pg->idEspecie.isNull() ? QString() : pg->idEspecie.toString();
            return RecusaRendimento{TextoLoteEspecieNaoPermitido(especie), 20, false, false};
        }
        // A listed piece without a product of its own takes the box's product.
        const double produto = (pg && pg->sequencialProduto != 0) ? pg->sequencialProduto : caixa.sequencialProduto;
        auto feito = porProduto.find(produto);
        if (feito == porProduto.end()) {
            Query q(db);
            q.Prepared = true;
            q.SQL = PesagemDesossaDetalheSql::linhas(PesagemDesossaDetalheSql::RendimentoProduto());
            q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat(produto);
            q.ParamByName(QStringLiteral("TIPO_PECA")).AsFloat(caixa.tipoPeca);
            q.ParamByName(QStringLiteral("ID_FAMILIA")).AsFloat(ordem.idFamilia);
            q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(caixa.idLoteEntrada);
            q.Open();
            PecaRendimento p;
            p.utilizaRendimento = true;
            p.forma = caixa.forma;
            p.tipoPeca = int(caixa.tipoPeca);
            p.idFamilia = ordem.idFamilia;
            p.operacao = ordem.operacao;
            p.formaMovimentacao = caixa.formaMovimentacao;
            p.descFamilia = ordem.descFamilia;
            // When the product query finds no row, the membership flags stay false and the texts
            // empty, and the rule decides on that.
            if (!q.IsEmpty()) {
                p.codigoProduto = q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString().trimmed();
                p.descricaoProduto = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
                p.produtoDaReferencia = q.FieldByName(QStringLiteral("DA_REFERENCIA")).AsBoolean();
                p.produtoDaFamilia = q.FieldByName(QStringLiteral("DA_FAMILIA")).AsBoolean();
                p.caixaComItemTabela = q.FieldByName(QStringLiteral("CAIXA_COM_ITEM")).AsBoolean();
            }
            feito = porProduto.emplace(produto, VerificaRendimentoPeca(p)).first;
        }
        if (feito->second)
            return feito->second;
    }
    return std::nullopt;
}
