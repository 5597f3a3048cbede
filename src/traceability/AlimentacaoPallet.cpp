/*
 * Loads pallets, hook racks and lot groups from the database into Batelada values, and feeds a
 * loaded pallet into an order. The loaders copy query rows into the batch's boxes and may attach a
 * refusal. alimentarPallet takes a batch already loaded, runs validarPallet on it, has its carcass
 * boxes judged, checks the boxes one by one and then writes the weighings and the dismounting.
 * Refusals travel back as values inside the results, so callers must look at recusa before using
 * the rest. The batch passed to alimentarPallet is also its progress record and is modified during
 * the run.
 */
#include "AlimentacaoPallet.h"

#include "database/EscopoTransacao.h"
#include "RastreabilidadeSql.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"

namespace {
// The query takes its text as a list of lines, so the statement is split at its line breaks.
void preparar(Query &q, const QString &sql) { q.SQL = sql.split(QLatin1Char('\n')); }

// Turns a box result that was not accepted into one refusal, from the most specific reason to the
// least: the check's own refusal, then a product still to be informed, then a generic text. A
// batch has no operator prompt here, so the request for a product also ends it.
Recusa recusaDaCaixa(const ResultadoLeitura &r)
{
    if (r.recusa)
        return *r.recusa;
    if (r.informarProduto)
        return {QObject::tr("É necessário informar o produto!"), 20, false};
    return {QObject::tr("Etiqueta recusada."), 20, false};
}
} // namespace

Batelada carregarPallet(Database &db, qint64 idPallet, double idFamilia)
{
    Batelada b;
    b.tipo = Batelada::Tipo::Pallet;
    b.id = idPallet;
    Query q(db);
    preparar(q, RastreabilidadeSql::Pallet());
    // Ids are bound as doubles, which hold whole numbers exactly up to 2^53.
    q.ParamByName(QStringLiteral("id_pallet")).AsFloat(double(idPallet));
    q.ParamByName(QStringLiteral("id_familia")).AsFloat(idFamilia);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        CaixaBatelada c;
        c.idLoteEntrada = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
        // Trimming matters beyond display: a leading blank would defeat the later test for "R" and
        // shift the position the band is read from.
        c.numeroCaixa = q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString().trimmed();
        c.codigoProduto = q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString().trimmed();
        c.sequencialProduto = q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat();
        c.peso = q.FieldByName(QStringLiteral("PESO")).AsFloat();
        c.daFamilia = q.FieldByName(QStringLiteral("EXISTE_PRODUTO_RENDIMENTO")).AsInteger() == 1;
        // The total comes repeated on the rows, so the last row read sets it; with no rows it
        // keeps its initial value.
        b.pesoTotal = q.FieldByName(QStringLiteral("PESO_TOTAL")).AsFloat();
        b.caixas.push_back(c);
    }
    return b;
}

bool palletDoTendal(Database &db, const Batelada &pallet)
{
    // Without this exit an empty pallet could match a count of zero and pass as rail product.
    if (pallet.caixas.empty())
        return false;
    Query q(db);
    preparar(q, RastreabilidadeSql::ValidaPalletTendal());
    q.ParamByName(QStringLiteral("id_pallet")).AsFloat(double(pallet.id));
    q.Open();
    return q.FieldByName(QStringLiteral("QTDE")).AsInteger() == pallet.total();
}

// The first failing rule decides the message, so an empty pallet is reported as not found before
// mode or family is considered.
std::optional<Recusa> validarPallet(const ContextoLeitura &ctx, const Batelada &pallet)
{
    if (pallet.caixas.empty())
        return Recusa{MensagensAlimentacao::palletNaoEncontrado(QString::number(pallet.id)), 16, false};
    if (ctx.modo != ModoLeitor && ctx.versaoControleEstoque == 2)
        return Recusa{MensagensAlimentacao::ignorarPesagemPallet(), 20, false};
    const QString fora = pallet.produtosForaDaFamilia();
    if (!fora.isEmpty())
        return Recusa{MensagensAlimentacao::produtosForaDaFamilia(fora, ctx.descFamilia), 27, false};
    return std::nullopt;
}

// For a number whose 15th character is "A" the result is "1"; a "1" already there falls through to
// the last line and comes back unchanged.
QString bandaDaCaixa(const QString &numeroCaixa)
{
    // Index 14 exists from 15 characters on; a shorter number has no band and gives an empty
    // string.
    if (numeroCaixa.size() < 15)
        return QString();
    const QChar b = numeroCaixa.at(14);
    if (b == QLatin1Char('A'))
        return QStringLiteral("1");
    if (b == QLatin1Char('B'))
        return QStringLiteral("2");
    return QString(b);
}

ResultadoBatelada alimentarPallet(Database &db, const ContextoLeitura &ctx, Batelada &pallet,
                                  const DestinoPallet &destino,
                                  const std::function<void(const Batelada &)> &aCadaCaixa,
                                  const AvaliacaoDestino &destinoCarcaca)
{
    ResultadoBatelada res;
    if (auto r = validarPallet(ctx, pallet)) {
        res.recusa = r;
        return res;
    }
    // The market's judgement reads many tables and may refuse: every carcass
    // box is judged before the pallet's transaction opens.
    if (destinoCarcaca) {
        for (const CaixaBatelada &c : pallet.caixas) {
            if (!c.numeroCaixa.startsWith(QLatin1Char('R')))
                continue;
            // A new context for each box, so what the judgement fills in for one carcass does not
            // carry over to the next.
            DadosRastreabilidade carcaca;
            carcaca.idLoteEntrada = c.idLoteEntrada;
            if (auto r = destinoCarcaca(bandaDaCaixa(c.numeroCaixa), carcaca)) {
                res.recusa = r;
                res.caixaRecusada = c.numeroCaixa;
                return res;
            }
        }
    }
    // A refused box leaves this step and the counter as they stand: if the third box is refused,
    // alimentadas stays at 2 although the database work is undone.
    pallet.passo = Batelada::Passo::Alimentando;
    pallet.alimentadas = 0;
    EscopoTransacao escopo(db, "batelada");
    // The flags and the product change on a copy, leaving the caller's context untouched.
    ContextoLeitura caixa = ctx;
    caixa.lendoPallet = true;
    caixa.validandoPallet = false;
    // The boxes' readings are loaded together before the loop and reach each box check through
    // this shared pointer, so it must be filled before the first check.
    caixa.batelada = std::make_shared<LeiturasDaBatelada>();
    QStringList numeros;
    for (const CaixaBatelada &c : pallet.caixas)
        numeros << c.numeroCaixa;
    lerCaixasDaBatelada(db, ctx.codigoEmpresa, numeros, *caixa.batelada);
    for (const CaixaBatelada &c : pallet.caixas) {
        caixa.produto = c.codigoProduto;
        const ResultadoLeitura r = validarEtiquetaCaixa(db, caixa, c.numeroCaixa);
        if (!r.aceita()) {
            // A refusal is an ordinary return, not an exception, so the undo is asked for
            // explicitly.
            escopo.desfaz();
            res.recusa = recusaDaCaixa(r);
            res.caixaRecusada = c.numeroCaixa;
            return res;
        }
        ++pallet.alimentadas;
        if (aCadaCaixa)
            aCadaCaixa(pallet);
    }
    // Reached once no box was refused. The statement is opened rather than executed because it
    // returns a row with the number of weighings written.
    Query inc(db);
    preparar(inc, RastreabilidadeSql::IncluirRegistrosPallet());
    inc.ParamByName(QStringLiteral("id_pallet")).AsFloat(double(pallet.id));
    inc.ParamByName(QStringLiteral("id_tabela_pcp")).AsFloat(destino.idTabelaPcp);
    inc.ParamByName(QStringLiteral("id_tipificacao")).SetValue(destino.idTipificacao);
    inc.ParamByName(QStringLiteral("id_especie")).SetValue(destino.idEspecie);
    inc.ParamByName(QStringLiteral("id_qualidade")).SetValue(destino.idQualidade);
    inc.ParamByName(QStringLiteral("id_endereco")).AsFloat(destino.idEndereco);
    inc.ParamByName(QStringLiteral("nome_terminal")).AsString(destino.nomeTerminal);
    inc.ParamByName(QStringLiteral("tara")).AsFloat(destino.tara);
    inc.Open();
    res.gravadas = int(inc.FieldByName(QStringLiteral("GRAVADAS")).AsInteger());
    // The dismounting shares the transaction with the weighings, so neither is confirmed without
    // the other.
    Query d(db);
    preparar(d, RastreabilidadeSql::DesmontarPallet());
    d.ParamByName(QStringLiteral("id_pallet")).AsFloat(double(pallet.id));
    d.Open();
    escopo.confirma();
    return res;
}

// The rack is looked up first and its labels are read only if it exists and is still mounted. A
// mounted rack without labels returns no refusal and an empty box list, and the boxes carry just
// their entry lot and number.
LeituraGancheira carregarGancheira(Database &db, qint64 idGancheira)
{
    LeituraGancheira res;
    res.gancheira.tipo = Batelada::Tipo::Gancheira;
    res.gancheira.id = idGancheira;
    Query v(db);
    preparar(v, RastreabilidadeSql::VerificaGancheira());
    v.ParamByName(QStringLiteral("id_gancheira")).AsFloat(double(idGancheira));
    v.Open();
    if (v.IsEmpty()) {
        res.recusa = Recusa{MensagensAlimentacao::gancheiraNaoEncontrada(), 20, false};
        return res;
    }
    // A null dismounting date means the rack is still mounted.
    if (!v.FieldByName(QStringLiteral("DATA_DESMONTAGEM")).IsNull()) {
        res.recusa = Recusa{MensagensAlimentacao::gancheiraDesmontada(
                                v.FieldByName(QStringLiteral("DATA_DESMONTAGEM")).AsDateTime(),
                                v.FieldByName(QStringLiteral("USUARIO_DESMONTAGEM")).AsString().trimmed()),
                            18, false};
        return res;
    }
    Query e(db);
    preparar(e, RastreabilidadeSql::EtiquetasGancheira());
    e.ParamByName(QStringLiteral("id_gancheira")).AsFloat(double(idGancheira));
    e.Open();
    for (e.First(); !e.Eof(); e.Next()) {
        CaixaBatelada c;
        c.idLoteEntrada = e.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
        c.numeroCaixa = e.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString().trimmed();
        res.gancheira.caixas.push_back(c);
    }
    return res;
}

LeituraLoteAgrupado carregarLoteAgrupado(Database &db, const EtiquetaLoteAgrupado &etiqueta, double idRastreioOrigem)
{
    LeituraLoteAgrupado res;
    // An alias into the result: what is written to g is what the caller receives.
    Batelada &g = res.grupo;
    g.tipo = Batelada::Tipo::LoteAgrupado;
    g.passo = Batelada::Passo::AguardandoPeso;
    g.id = etiqueta.chave;
    g.recepcao = !etiqueta.ordem;
    Query q(db);
    preparar(q, RastreabilidadeSql::PalletAgrupadoPorLote());
    // The label's kind picks the branch of the query, "OP" for an order and "RP" otherwise, in
    // step with the recepcao flag above.
    q.ParamByName(QStringLiteral("tipo")).AsString(etiqueta.ordem ? QStringLiteral("OP") : QStringLiteral("RP"));
    q.ParamByName(QStringLiteral("id_chave")).AsFloat(double(etiqueta.chave));
    q.ParamByName(QStringLiteral("codigo_produto")).AsString(QString::number(etiqueta.codigoProduto));
    q.ParamByName(QStringLiteral("id_rastreio_origem")).AsFloat(idRastreioOrigem);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        CaixaBatelada c;
        c.idLoteEntrada = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
        c.numeroCaixa = q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString().trimmed();
        c.codigoProduto = q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString().trimmed();
        c.peso = q.FieldByName(QStringLiteral("PESO")).AsFloat();
        c.idGrupo = q.FieldByName(QStringLiteral("ID_PALLET")).AsFloat();
        c.sequencialProduto = q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat();
        g.pesoTotal = q.FieldByName(QStringLiteral("PESO_TOTAL")).AsFloat();
        g.caixas.push_back(c);
    }
    // Absence is tested before weight, since an empty group has no total and would be reported as
    // used up. A group refused for its weight still comes back with its boxes filled in.
    if (g.caixas.empty())
        res.recusa = Recusa{MensagensAlimentacao::loteAgrupadoNaoEncontrado(), 20, false};
    else if (emGramas(g.pesoTotal) <= 0)
        res.recusa = Recusa{MensagensAlimentacao::loteAgrupadoEsgotado(), 20, false};
    return res;
}
