/*
 * Reverses weighings one box at a time, inside a database scope whose writes last only once
 * confirma is called. ultimaPesagem finds a weighing's id, etiquetaDaPesagem turns an id into a
 * request, and etiquetasDaGancheira does so for a whole rack. The single form of estornarEtiquetas
 * checks first and then writes: composite box back in, movements and weighings deleted, quarter
 * reversed, box released. Its refusals all come before the first write and travel as text in
 * recusa. The list form wraps the single one in an outer scope, so one refusal undoes the boxes
 * before it.
 */
#include "EstornoEtiqueta.h"

#include "EstornoSql.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/EscopoTransacao.h"
#include "database/Query.h"

#include <QCoreApplication>

namespace Estorno {

namespace {

// Both ids are bound even when one is 0, so each statement used with this helper must declare both
// parameters.
void selecao(Query &q, const TEtiqueta &e)
{
    q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(e.idLoteEntrada);
    q.ParamByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat(e.idPesagemDesossa);
}

// Shared by two different refusals below, so the operator reads the same text for both.
QString jaConsumida()
{
    return QCoreApplication::translate("EstornoEtiqueta",
                                       "Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!");
}

} // namespace

// Assigning a fresh record also resets fields added to the struct later, and puts tipoEstorno back
// to ETIQUETA.
void LimparEtiqueta(TEtiqueta &etiqueta)
{
    etiqueta = TEtiqueta{};
}

// The result has three outcomes: estornado true, recusa filled, or neither when the request was
// not confirmed. The request is taken by value, so clearing it here leaves the caller's record as
// it was.
ResultadoEstorno estornarEtiquetas(Database &db, TEtiqueta etiqueta, int versaoControleEstoque)
{
    ResultadoEstorno res;
    if (!etiqueta.ConfimadoEstorno) {
        LimparEtiqueta(etiqueta);
        return res;
    }
    const bool rastreabilidade = etiqueta.CodigoBarras.startsWith(QLatin1Char('R'));
    EscopoTransacao escopo(db, "estorno_etiqueta");

    // The box and its weighings are locked first: a second reversal of the same
    // box, or a weighing that consumes it meanwhile, waits and then sees the truth.
    bool caixaCancelada = false;
    // An id of 0 means that the weighing consumed no box; caixaCancelada then stays false and the
    // box steps further down are skipped.
    if (etiqueta.idLoteEntrada != 0) {
        Query c(db);
        c.SQL << EstornoSql::Caixa();
        c.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(etiqueta.idLoteEntrada);
        c.Open();
        caixaCancelada = !c.IsEmpty() && c.FieldByName(QStringLiteral("CANCELADO")).AsInteger() == 1;
    }
    {
        Query p(db);
        p.SQL << EstornoSql::PesagensDaCaixa();
        selecao(p, etiqueta);
        p.Open();
        double ordemPedida = 0;
        bool achou = false;
        // The row marked PEDIDA gives the order that the other rows must share. It can stand
        // anywhere in the result, which is why the comparison needs a second pass.
        for (p.First(); !p.Eof(); p.Next())
            if (p.FieldByName(QStringLiteral("PEDIDA")).AsInteger() == 1) {
                achou = true;
                ordemPedida = p.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat();
            }
        if (!achou) {
            // The request's weighing was reversed already; the box may since have gone into another weighing.
            res.recusa = (caixaCancelada && !p.IsEmpty())
                             ? jaConsumida()
                             : QCoreApplication::translate("EstornoEtiqueta", "Etiqueta não Encontrada !");
            return res;
        }
        // With weighings in orders 7 and 9 and the requested one in 9, the row of order 7 refuses
        // the request. Both sides come from the same column, so comparing the doubles exactly is
        // sound.
        for (p.First(); !p.Eof(); p.Next())
            if (p.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat() != ordemPedida) {
                res.recusa = jaConsumida();
                return res;
            }
    }

    // Part of the box already went back to stock as return lots: the whole box
    // back as well would count that meat twice. Its returns are undone first.
    if (etiqueta.idLoteEntrada != 0) {
        Query r(db);
        r.SQL << EstornoSql::RetornosDaCaixa();
        r.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(etiqueta.idLoteEntrada);
        r.Open();
        // One text value names the boxes already returned and goes into the message in place of
        // %1; empty text means there were no returns. This is the last refusal: the steps after it
        // write.
        const QString caixas = r.FieldByName(QStringLiteral("CAIXAS")).AsString();
        if (!caixas.isEmpty()) {
            res.recusa = QCoreApplication::translate("EstornoEtiqueta",
                                                     "Operação não permitida! Esta Etiqueta já teve Retorno de Matéria-Prima (caixa %1).")
                             .arg(caixas)
                + QStringLiteral("\r")
                + QCoreApplication::translate("EstornoEtiqueta", "Estorne primeiro o retorno na Pesagem Retorno de Matéria-Prima!");
            return res;
        }
    }

    // A composite box of another maker was taken out of stock by the weighing: it comes back.
    if (!rastreabilidade && etiqueta.flagProdutoComposto == 1 && etiqueta.idLoteEntrada != 0) {
        Query u(db);
        u.SQL << EstornoSql::ReabreComposto();
        u.ParamByName(QStringLiteral("ID_LOTE_ENTRADA_COMPOSICAO")).AsFloat(etiqueta.idLoteEntrada);
        u.ExecSQL();
        Query m(db);
        m.SQL << EstornoSql::IncluirContaCorrente();
        m.ParamByName(QStringLiteral("ESPECIE_MOVIMENTO_COMPOSICAO")).AsStringOrNull(etiqueta.especieMovimento.trimmed());
        m.ParamByName(QStringLiteral("ID_LOTE_ENTRADA_COMPOSICAO")).AsFloat(etiqueta.idLoteEntrada);
        m.ParamByName(QStringLiteral("PESO_COMPOSICAO")).AsFloat(etiqueta.peso);
        m.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloatOrNull(etiqueta.sequencialProduto);
        m.ParamByName(QStringLiteral("TIPO_MOVIMENTO_COMPOSICAO")).AsStringOrNull(etiqueta.tipoMovimento.trimmed());
        m.ParamByName(QStringLiteral("NUMERO_CAIXA_COMPOSICAO")).AsStringOrNull(etiqueta.numeroCaixa.trimmed());
        m.ParamByName(QStringLiteral("ID_PARAMETRO_LOTE_COMPOSICAO")).AsFloatOrNull(etiqueta.idParametroLote);
        m.ParamByName(QStringLiteral("QUANTIDADE_COMPOSICAO")).AsFloatOrNull(etiqueta.quantidade);
        m.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO_COMPOSICAO")).AsFloatOrNull(etiqueta.idLinhaProducao);
        m.ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO_COMPOSICAO")).AsFloatOrNull(etiqueta.codigoAlmoxarifado);
        // "E" is the entry code also used by the loop below, so the box's weight is booked as
        // coming in.
        m.ParamByName(QStringLiteral("OPERACAO")).AsString(QStringLiteral("E"));
        m.Open();
    }

    // Every weighing of the box goes, whatever its entry form: exits first, then entries.
    for (const char *operacao : {"S", "E"}) {
        Query d(db);
        d.SQL << EstornoSql::ExcluiMovimentos();
        d.ParamByName(QStringLiteral("OPERACAO")).AsString(QString::fromLatin1(operacao));
        selecao(d, etiqueta);
        d.ExecSQL();
    }
    {
        Query d(db);
        d.SQL << EstornoSql::ExcluiPesagens();
        selecao(d, etiqueta);
        // Opened rather than executed because the deletion hands back the ids of the weighings it
        // removed; these become res.pesagens.
        d.Open();
        for (d.First(); !d.Eof(); d.Next())
            res.pesagens.push_back(d.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat());
    }

    // An automatic quarter made for this weighing is reversed; its box, which only
    // this weighing had made, stays out of stock.
    double caixaDoQuarteio = 0;
    if (!etiqueta.codigoProduto.trimmed().isEmpty()) {
        Query a(db);
        a.SQL << EstornoSql::QuarteioAutomatico();
        a.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(etiqueta.codigoProduto);
        a.Open();
        // Set before the conditions below are tested, so the caller learns that the product makes
        // quarters by itself even when no quarter is reversed.
        res.quarteioAutomatico = !a.IsEmpty() && a.FieldByName(QStringLiteral("QUARTEIO_AUTOMATICO")).AsInteger() == 1;
    }
    // All four parts must hold. For example, with idQuarteio 55, a label not starting with "R" and
    // both flags at 0, the quarter is left alone.
    if (res.quarteioAutomatico && versaoControleEstoque == 1 && etiqueta.idQuarteio != 0
        && (rastreabilidade || etiqueta.flagProdutoComposto == 1 || etiqueta.flagDesossa == 1)) {
        Query q(db);
        q.SQL << EstornoSql::EstornaQuarteio();
        q.ParamByName(QStringLiteral("ID_QUARTEIO")).AsFloat(etiqueta.idQuarteio);
        q.Open();
        if (!q.IsEmpty()) {
            caixaDoQuarteio = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
            // The marks are tied to a record and its BANDA; a quarter without that record has none
            // to update, but its box is still remembered in caixaDoQuarteio.
            if (!q.FieldByName(QStringLiteral("ID_REGISTRO_ABATE")).IsNull()) {
                Query m(db);
                m.SQL << EstornoSql::MarcasQuarteio();
                m.ParamByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat(q.FieldByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat());
                m.ParamByName(QStringLiteral("BANDA")).AsFloat(q.FieldByName(QStringLiteral("BANDA")).AsFloat());
                m.Open();
            }
        }
    }

    // If the box is 120 and the reversed quarter's box is also 120, it is not released; if the
    // quarter's box is 130, box 120 is. With no quarter reversed caixaDoQuarteio is 0, so a
    // consumed box is released.
    if (etiqueta.idLoteEntrada != 0 && etiqueta.idLoteEntrada != caixaDoQuarteio) {
        Query l(db);
        l.SQL << EstornoSql::LiberaCaixa();
        l.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(etiqueta.idLoteEntrada);
        l.ExecSQL();
    }
    // Must follow the last write: leaving the function earlier, by a refusal or an exception,
    // drops the work of this scope. estornado is set only afterwards, so true means that the
    // confirmation went through.
    escopo.confirma();
    res.estornado = true;
    LimparEtiqueta(etiqueta);
    return res;
}

// Unconfirmed requests are passed over without stopping the rest, and an empty list returns
// estornado false with no refusal.
ResultadoEstorno estornarEtiquetas(Database &db, const std::vector<TEtiqueta> &etiquetas, int versaoControleEstoque)
{
    ResultadoEstorno total;
    EscopoTransacao escopo(db, "estorno_etiqueta");
    for (const TEtiqueta &e : etiquetas) {
        // Each call opens its own scope inside the outer one. If the second of three boxes is
        // refused, the third is not tried, the first is undone, and the returned result carries
        // the refusal with no deleted weighings.
        ResultadoEstorno r = estornarEtiquetas(db, e, versaoControleEstoque);
        if (!r.recusa.isEmpty())
            return r; // the scope undoes the boxes already reversed
        // True once at least one box was reversed, not only when all of them were.
        total.estornado = total.estornado || r.estornado;
        total.quarteioAutomatico = total.quarteioAutomatico || r.quarteioAutomatico;
        total.pesagens.insert(total.pesagens.end(), r.pesagens.begin(), r.pesagens.end());
    }
    escopo.confirma();
    return total;
}

// The request comes back with ConfimadoEstorno set, so passing it on reverses the weighing at
// once; the operator's question belongs before that call.
std::optional<TEtiqueta> etiquetaDaPesagem(Database &db, double idPesagemDesossa, TTipoEstorno tipo)
{
    Query q(db);
    q.SQL << EstornoSql::EtiquetaDaPesagem();
    q.ParamByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat(idPesagemDesossa);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const auto num = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    const auto txt = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    TEtiqueta e;
    e.tipoEstorno = tipo;
    e.CodigoBarras = txt("ETIQUETA_RASTREABILIDADE");
    e.flagProdutoComposto = int(num("PRODUTO_COMPOSTO"));
    e.idLoteEntrada = num("ID_LOTE_ENTRADA");
    e.especieMovimento = txt("ESPECIE_MOVIMENTO");
    e.numeroCaixa = txt("NUMERO_CAIXA");
    e.tipoMovimento = txt("TIPO_MOVIMENTO");
    e.peso = num("PESO");
    e.idParametroLote = num("ID_PARAMETRO_LOTE");
    e.quantidade = num("QUANTIDADE");
    e.idLinhaProducao = num("ID_LINHA_PRODUCAO");
    e.codigoAlmoxarifado = num("CODIGO_ALMOXARIFADO");
    e.sequencialProduto = num("SEQUENCIAL_PRODUTO");
    e.flagDesossa = int(num("DESOSSA"));
    e.idQuarteio = num("ID_QUARTEIO");
    e.idPesagemDesossa = num("ID_PESAGEM_DESOSSA");
    e.codigoProduto = txt("CODIGO_PRODUTO");
    e.descricaoProduto = txt("DESCRICAO_PRODUTO");
    e.numeroLote = txt("NUMERO_LOTE");
    e.dataProducao = q.FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime().date();
    e.taraTotal = num("TARA_TOTAL");
    // Gross is not read but derived from weight plus total tare: 25.400 and 1.200 give 26.600.
    e.pesoBruto = e.peso + e.taraTotal;
    e.ConfimadoEstorno = true;
    return e;
}

// Only the first row is read, so the choice of the newest weighing rests on the order in which the
// query returns its rows.
std::optional<UltimaPesagem> ultimaPesagem(Database &db, double idOrdemProducao, double idLocalProducao)
{
    Query q(db);
    q.SQL << EstornoSql::UltimoPeso();
    q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdemProducao);
    q.ParamByName(QStringLiteral("ID_LOCAL_PRODUCAO")).AsFloat(idLocalProducao);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return UltimaPesagem{q.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat(),
                         q.FieldByName(QStringLiteral("ID_GANCHEIRA")).AsFloat()};
}

std::vector<TEtiqueta> etiquetasDaGancheira(Database &db, double idGancheira, double idOrdemProducao, TTipoEstorno tipo)
{
    // The ids are collected first and the query goes out of scope before etiquetaDaPesagem opens
    // one of its own for each id.
    std::vector<double> ids;
    {
        Query q(db);
        q.SQL << EstornoSql::PesagensGancheira();
        q.ParamByName(QStringLiteral("ID_GANCHEIRA")).AsFloat(idGancheira);
        q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdemProducao);
        q.Open();
        for (; !q.Eof(); q.Next())
            ids.push_back(q.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat());
    }
    std::vector<TEtiqueta> out;
    // A weighing that has disappeared since the list was read is left out, so the result can be
    // shorter than ids; the order of the rest is kept.
    for (double id : ids)
        if (auto e = etiquetaDaPesagem(db, id, tipo))
            out.push_back(*e);
    return out;
}

} // namespace Estorno
