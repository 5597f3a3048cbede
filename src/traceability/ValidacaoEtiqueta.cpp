/*
 * Decides whether a scanned label may enter a production order, and gathers the weight, product,
 * lot and slaughter data behind it. Checks run in a fixed order and the first refusal ends the
 * read, so moving one changes which message the operator gets. The reading checks answer with a
 * ResultadoLeitura, which holds a refusal or the data, an order to move to and the next action.
 * Stock rows travel as maps keyed by column name, and an empty map means that no row was found.
 * ContextoLeitura is only read here, but the batch cache it may point to is filled along the way
 * and saves repeated queries.
 */
#include "ValidacaoEtiqueta.h"

#include "RastreabilidadeSql.h"
#include "database/Database.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <functional>

namespace {
// Carries no data: the macro gives it a static tr(), so the free functions below can translate
// their messages under one context name.
struct ValidacaoEtiqueta {
    Q_DECLARE_TR_FUNCTIONS(ValidacaoEtiqueta)
};

// Ids are held as doubles but bound as integers. Rounding instead of truncating keeps an id stored
// as 41.9999999 at 42 rather than 41.
qint64 inteiro(double v) { return std::llround(v); }
// Goes through the integer because QString::number on a double keeps six significant digits by
// default: 1234567 would read 1.23457e+06 in a message.
QString texto(double v) { return QString::number(inteiro(v)); }

// Sets only the statement text, one list entry per line. Parameters must be bound after this call
// and before Open.
void preparar(Query &q, const QString &sql) { q.SQL = sql.split(QLatin1Char('\n')); }

// Copies the row the query stands on, so the result outlives the query. Keys are put in upper
// case, hence look-ups must use upper-case column names. A query without rows gives an empty map,
// which callers take as "not found".
LinhaEstoque linhaAtual(Query &q)
{
    LinhaEstoque m;
    if (q.IsEmpty())
        return m;
    for (int i = 0; i < q.FieldCount(); ++i)
        m.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Value());
    return m;
}

// Box numbers or lot entry ids as the JSON list the statements take.
QString listaJson(const QStringList &valores)
{
    // The JSON writer does the quoting and escaping, so a number with a quote in it cannot break
    // the list. A1 and B2 give ["A1","B2"].
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(valores)).toJson(QJsonDocument::Compact));
}
QString listaJson(const std::vector<double> &ids)
{
    QJsonArray a;
    // Each id is rounded first so that it is written as a whole number: 12 and 15 give [12,15].
    for (double id : ids)
        a.append(double(inteiro(id)));
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// A box's row read with its batch, when it was; nothing: read it now.
template <typename Chave, typename Valor>
const Valor *daBatelada(const ContextoLeitura &ctx, std::map<Chave, Valor> LeiturasDaBatelada::*mapa, const Chave &chave)
{
    // A null pointer tells the caller to run its own query. A pointer to an empty value is a
    // different answer: the batch has looked and there is nothing, so the caller must not query
    // again.
    if (!ctx.batelada)
        return nullptr;
    const auto &m = (*ctx.batelada).*mapa;
    // Uses find and not operator[], which would create an entry that later passes for a number
    // already read.
    const auto it = m.find(chave);
    return it == m.end() ? nullptr : &it->second;
}

// The order's row (its SIF and reception), once a batch.
LinhaEstoque ordemDaEtiqueta(Database &db, const ContextoLeitura &ctx)
{
    // The cached row is not checked against idOrdemProducao, so one batch must serve a single
    // order. A batch reused for another order would compare labels with the first order's SIF and
    // reception.
    if (ctx.batelada && ctx.batelada->ordem)
        return *ctx.batelada->ordem;
    Query o(db);
    preparar(o, RastreabilidadeSql::OrdemDaEtiqueta());
    o.ParamByName(QStringLiteral("id_ordem_producao")).AsInteger(inteiro(ctx.idOrdemProducao));
    o.Open();
    const LinhaEstoque linha = linhaAtual(o);
    // An empty row is stored too, so an order that was not found is not looked up again for the
    // next box.
    if (ctx.batelada)
        ctx.batelada->ordem = linha;
    return linha;
}

// The server's day, once a batch.
QDate hojeNoServidor(const ContextoLeitura &ctx)
{
    // An invalid date marks "not read yet". Once kept, the same day judges the expiry of the boxes
    // in the batch, even if the work runs past midnight.
    if (ctx.batelada && ctx.batelada->hoje.isValid())
        return ctx.batelada->hoje;
    const QDate hoje = DataHoraServidor().date();
    if (ctx.batelada)
        ctx.batelada->hoje = hoje;
    return hoje;
}

// A missing column and a null both come out as 0, so zero doubles as "none" for ids. Where null
// and 0 mean different things, test isNull first, as is done for LIBERADO.
double num(const LinhaEstoque &r, const char *campo) { return r.value(QLatin1String(campo)).toDouble(); }
// Trimming lets padded text columns compare equal to plain codes; a missing column gives an empty
// text.
QString txt(const LinhaEstoque &r, const char *campo) { return r.value(QLatin1String(campo)).toString().trimmed(); }

// Starts from a fresh result, so data collected so far is dropped. A check that has to hand back
// its data along with the refusal sets res.recusa on its own result instead.
ResultadoLeitura recusa(const QString &m, int fonte, bool painel = false)
{
    ResultadoLeitura r;
    r.recusa = Recusa{m, fonte, painel};
    return r;
}

// Both values go into one arg call, so a description that happens to contain %1 or %2 is not
// itself filled in.
QString produtoNaoPertence(const ProdutoDaEtiqueta &p)
{
    return ValidacaoEtiqueta::tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2")
        .arg(p.codigo, p.descricao);
}

QString produtoNaoPertence(const LinhaEstoque &r)
{
    return produtoNaoPertence(ProdutoDaEtiqueta{txt(r, "CODIGO_PRODUTO"), txt(r, "DESC_PRODUTO")});
}

// Both columns have to match: S with M is caught, S with any other value passes. The two
// verificarLeitura functions turn a match into a refusal.
bool produtoMovidoPorEtiqueta(const LinhaEstoque &r)
{
    return txt(r, "FORMA_MOVIMENTACAO") == QLatin1String("S") && txt(r, "MOVIMENTACAO_PRODUCAO") == QLatin1String("M");
}

// Returns-open and traceability-origin refusals, shared by the read-time and box checks.
std::optional<Recusa> devolucaoOuRastreio(const ContextoLeitura &ctx, const LinhaEstoque &r, bool rastreio = true)
{
    // A label without a stock row has nothing to judge here. Callers decide for themselves whether
    // a missing row is acceptable.
    if (r.isEmpty())
        return std::nullopt;
    // Only an explicit 0 in LIBERADO marks the return as open. The null test must stay, since
    // num() would read a null as 0 and refuse those labels too.
    if (txt(r, "ESPECIE_MOVIMENTO") == QLatin1String("DEV") && !r.value(QStringLiteral("LIBERADO")).isNull()
        && num(r, "LIBERADO") == 0)
        return Recusa{ValidacaoEtiqueta::tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! "
                            "É necessário concluir a Devolução para efetuar a saida desta etiqueta!"),
                      20, false};
    // A zero in the context means the order is tied to no origin. Once it is tied, say to 41, a
    // label with origin 40 is refused, and so is one with no origin, which reads as 0.
    if (rastreio && ctx.idRecepcaoItemRastreado != 0 && num(r, "ID_RASTREIO_ORIGEM") != ctx.idRecepcaoItemRastreado)
        return Recusa{ValidacaoEtiqueta::tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !")
                          .arg(txt(r, "ID_RASTREIO_ORIGEM")),
                      20, false};
    return std::nullopt;
}

// Expiry is tested before the block, so a label that is both expired and blocked reports the
// expiry. Inside a pallet the wording says so, because the operator scanned the pallet and not the
// box.
std::optional<Recusa> vencidoOuBloqueado(Database &db, const ContextoLeitura &ctx, const LinhaEstoque &r)
{
    if (r.isEmpty())
        return std::nullopt;
    const QDate validade = r.value(QStringLiteral("DATA_VALIDADE")).toDate();
    // The validity day itself still counts as good: a product valid until the 10th passes on the
    // 10th and is refused on the 11th. The server's day is asked for last, so it is not fetched
    // when there is no date or the setting is off.
    if (validade.isValid() && ctx.bloqueiaMateriaPrimaVencida == 1 && hojeNoServidor(ctx) > validade) {
        const QString m = ctx.lendoPallet
                              ? ValidacaoEtiqueta::tr("Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!")
                              : ValidacaoEtiqueta::tr("Operação não permitida! Produto com data validade vencida (%1)! Verifique!");
        return Recusa{m.arg(textoData(validade)), 20, false};
    }
    if (num(r, "BLOQUEADO") == 1) {
        Query h(db);
        preparar(h, RastreabilidadeSql::HistoricoBloqueio());
        h.ParamByName(QStringLiteral("id_lote_entrada")).AsInteger(inteiro(num(r, "ID_LOTE_ENTRADA")));
        h.Open();
        // Stands in when the block history has no row. Otherwise the recorded message replaces it,
        // in its pallet or single-box form.
        QString m = ValidacaoEtiqueta::tr("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!");
        if (!h.IsEmpty())
            m = h.FieldByName(ctx.lendoPallet ? QStringLiteral("MENSAGEM_ERRO_PALLET") : QStringLiteral("MENSAGEM_ERRO")).AsString();
        return Recusa{m, 20, false};
    }
    return std::nullopt;
}

// Refuses only when the label and the order both have a SIF and the two differ. Label 123 against
// order 456 is refused; if either side is blank the label passes.
std::optional<Recusa> sif(Database &db, const ContextoLeitura &ctx, const LinhaEstoque &r)
{
    if (r.isEmpty() || txt(r, "CODIGO_SIF").isEmpty())
        return std::nullopt;
    // Read after the label's own SIF is known to exist, which spares the order query for labels
    // without one.
    const LinhaEstoque o = ordemDaEtiqueta(db, ctx);
    const QString sifOrdem = txt(o, "SIF");
    if (sifOrdem.isEmpty() || sifOrdem == txt(r, "CODIGO_SIF"))
        return std::nullopt;
    return Recusa{ValidacaoEtiqueta::tr("Não é permitido gravar o SIF %1!\nO lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!")
                      .arg(txt(r, "CODIGO_SIF"), texto(num(o, "ID_ORDEM_PRODUCAO")), texto(num(o, "ID_TABELA_PCP")), sifOrdem),
                  25, false};
}

// When reclassification is on and the station already has a product, that product stays and the
// fields are left blank. With "500" at the station and "300" in stock, reclasProdutos 1 leaves
// codigoProduto empty, while 0 fills in "300".
void preencherProduto(const ContextoLeitura &ctx, const LinhaEstoque &r, DadosRastreabilidade &d)
{
    if (!(ctx.reclasProdutos != 0 && !ctx.produto.trimmed().isEmpty())) {
        d.codigoProduto = txt(r, "CODIGO_PRODUTO");
        d.descProduto = txt(r, "DESC_PRODUTO");
    }
}

// Completes preencherProduto: a blank code in the read data means that the station's product
// applies. Checks that depend on the product should ask here and not read either source directly.
QString produtoEfetivo(const ContextoLeitura &ctx, const DadosRastreabilidade &d)
{
    return d.codigoProduto.isEmpty() ? ctx.produto.trimmed() : d.codigoProduto;
}

// The product preparation left the label's stock product in the product edit;
// a check that ends with another one there does not take the label.
std::optional<Recusa> produtoDiferenteDoEstoque(const ContextoLeitura &ctx, const DadosRastreabilidade &d)
{
    // The context carries a stock product only when one is to be enforced. Codes are compared as
    // text, so "010" and "10" count as different products.
    if (!ctx.produtoEstoque || ctx.produtoEstoque->codigo == produtoEfetivo(ctx, d))
        return std::nullopt;
    return Recusa{produtoNaoPertence(*ctx.produtoEstoque), 18, false};
}

// Q_BuscaProdutoQuarteio for a 16-position traceability code; nothing when
// the code names no slaughter record or no quarter or box answers.
std::optional<std::pair<QString, double>> produtoDoQuarteio(Database &db, const ContextoLeitura &ctx,
                                                            const QString &codigo)
{
    bool ok = false;
    // Character 0 is the letter, 1 to 13 the record, 14 the half and 15 the piece.
    // R0000000012345A2 gives record 12345, banda 1 and piece 2. The positions are read without a
    // length check, so the caller must have tested the size first.
    const qint64 registro = QStringView(codigo).mid(1, 13).toLongLong(&ok);
    const QChar b = codigo.at(14), peca = codigo.at(15);
    // Accepts the half as a letter or a digit. For any other character digitValue gives -1, which
    // the next test turns into "nothing found".
    const int banda = b == QLatin1Char('A') ? 1 : b == QLatin1Char('B') ? 2 : b.digitValue();
    if (!ok || banda < 0 || peca.digitValue() < 0)
        return std::nullopt;
    Query q(db);
    preparar(q, RastreabilidadeSql::BuscaProdutoQuarteio());
    q.ParamByName(QStringLiteral("codigo_empresa")).AsInteger(inteiro(ctx.codigoEmpresa));
    q.ParamByName(QStringLiteral("id_registro_abate")).AsInteger(registro);
    q.ParamByName(QStringLiteral("banda")).AsInteger(banda);
    q.ParamByName(QStringLiteral("tipo_peca")).AsInteger(peca.digitValue());
    q.ParamByName(QStringLiteral("numero_caixa")).AsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return std::pair{q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat()};
}

// Slaughter record of a carcass weighing or of the quarter of a lot entry.
LinhaEstoque registroAbateCaixa(Database &db, double idCarcaca, double idLote)
{
    Query q(db);
    preparar(q, RastreabilidadeSql::RegistroAbateCaixa());
    q.ParamByName(QStringLiteral("id_carcaca_pesagem")).AsInteger(inteiro(idCarcaca));
    // Zero means "no lot" in this code, so it goes to the statement as NULL and not as a search
    // for lot 0.
    if (idLote != 0)
        q.ParamByName(QStringLiteral("id_lote_entrada")).AsInteger(inteiro(idLote));
    else
        q.ParamByName(QStringLiteral("id_lote_entrada")).SetNull();
    q.Open();
    return linhaAtual(q);
}

QString tipoRecepcao(Database &db, const ContextoLeitura &ctx, double idLote)
{
    // The batch read gives X to lots without a reception row, so a lot it knows is answered here
    // without a query.
    if (const QString *t = daBatelada(ctx, &LeiturasDaBatelada::tipoRecepcao, idLote))
        return *t;
    Query q(db);
    preparar(q, RastreabilidadeSql::TipoRecepcaoLote());
    q.ParamByName(QStringLiteral("ids_lote_entrada")).AsString(listaJson(std::vector<double>{idLote}));
    q.Open();
    // The same X that lerCaixasDaBatelada uses as its default. The two must agree, or a box would
    // be judged differently alone and in a batch.
    return q.IsEmpty() ? QStringLiteral("X") : q.FieldByName(QStringLiteral("TIPO_RECEPCAO")).AsString().trimmed();
}

// Shared by the box check, the slaughter lot look-up and the confirmation check, so the three give
// the same text and source. An invalid date leaves the brackets empty.
std::optional<Recusa> dataAbateDiferente(const QDate &lida)
{
    return Recusa{ValidacaoEtiqueta::tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(textoData(lida)), 15, true};
}

// A product code that is not a whole number gives an empty map. Callers read the flag with toInt,
// which then yields 0, so automatic quartering counts as off.
QVariantMap quarteioAutomatico(Database &db, const QString &codigoProduto)
{
    bool ok = false;
    const qint64 codigo = codigoProduto.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    Query q(db);
    preparar(q, RastreabilidadeSql::QuarteioAutomatico());
    q.ParamByName(QStringLiteral("codigo_produto")).AsInteger(codigo);
    q.Open();
    return linhaAtual(q);
}
} // namespace

// Day first: the 5th of March is written 05/03 followed by the year. An invalid date becomes an
// empty text, which messages show as a blank.
QString textoData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Barcode layouts are looked up by the length of the scanned code, so two codes of different
// length may be cut at different places. A caller must check qtdDigitos before it relies on the
// cut, because a length without a layout yields no usable item.
LayoutCaixa layoutCaixa(Database &db, int comprimento, double codigoEmpresa, bool comFabrica)
{
    const auto item = [&](const char *coluna) {
        Query q(db);
        preparar(q, RastreabilidadeSql::ItemCodigoBarras());
        q.ParamByName(QStringLiteral("campo_chave")).AsInteger(comprimento);
        q.ParamByName(QStringLiteral("coluna")).AsString(QLatin1String(coluna));
        q.Open();
        LayoutCaixa l;
        if (!q.IsEmpty()) {
            l.posicao = int(q.FieldByName(QStringLiteral("POSICAO")).AsInteger());
            l.qtdDigitos = int(q.FieldByName(QStringLiteral("QTD_DIGITOS")).AsInteger());
        }
        return l;
    };
    LayoutCaixa l = item("NUMERO_CAIXA");
    // The factory code only lengthens the cut and leaves the start where it is: 10 box digits plus
    // 3 factory digits are read as 13 from the same position. This happens only when asked for and
    // when the company prints its code.
    if (comFabrica && l.qtdDigitos > 0) {
        Query e(db);
        preparar(e, RastreabilidadeSql::ImprimeEmpresa());
        e.ParamByName(QStringLiteral("codigo_empresa")).AsInteger(inteiro(codigoEmpresa));
        e.Open();
        if (e.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).AsInteger() == 1)
            l.qtdDigitos += item("CODIGO_FABRICA").qtdDigitos;
    }
    return l;
}

LinhaEstoque buscarLoteEntrada(Database &db, double codigoEmpresa, const QString &numeroCaixa)
{
    // An empty number is answered without a query; to the callers it looks like a label that is
    // not in stock.
    if (numeroCaixa.isEmpty())
        return {};
    Query q(db);
    preparar(q, RastreabilidadeSql::LoteEntrada());
    q.ParamByName(QStringLiteral("codigo_empresa")).AsInteger(inteiro(codigoEmpresa));
    // The statement takes a list, so one box is sent as a list of one. This keeps single and batch
    // reads on the same SQL.
    q.ParamByName(QStringLiteral("numeros_caixa")).AsString(listaJson(QStringList{numeroCaixa}));
    q.Open();
    // Keeps the first row only. The rows of a number come newest first, so this is its latest
    // entry.
    return linhaAtual(q);
}

// Fills the cache in two rounds. The first goes by box number and finds stock, hook rack and
// production lot; the second goes by the lot entry ids that the stock rows gave. Entries are added
// to whatever the cache already holds, nothing is cleared.
void lerCaixasDaBatelada(Database &db, double codigoEmpresa, const QStringList &numeros, LeiturasDaBatelada &l)
{
    if (numeros.isEmpty())
        return;
    const QString lista = listaJson(numeros);
    // A number read here and not found has no row: it is known, not read again.
    for (const QString &n : numeros) {
        // Naming the key is enough: operator[] inserts an empty value. daBatelada then returns
        // that empty value instead of sending the caller to the database.
        l.estoque[n];
        l.gancheira[n];
        l.loteProducao[n];
    }
    // Each statement once for the whole list, its rows handed over one by one.
    const auto cadaLinha = [&db, codigoEmpresa](const QString &sql, const char *parametro, const QString &valores,
                                                 const std::function<void(Query &)> &guarda, bool daEmpresa = false) {
        Query q(db);
        preparar(q, sql);
        // Bound only on request, since only the stock statement here is run with a company
        // parameter.
        if (daEmpresa)
            q.ParamByName(QStringLiteral("codigo_empresa")).AsInteger(inteiro(codigoEmpresa));
        q.ParamByName(QLatin1String(parametro)).AsString(valores);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            guarda(q);
    };
    const auto numero = [](Query &q) { return q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString(); };
    const auto id = [](Query &q) { return q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(); };
    // Gathers the lot of each stock row that is kept, and is the input of the second round. The
    // stock statement therefore has to run before the weighing and reception ones.
    std::vector<double> ids;
    cadaLinha(RastreabilidadeSql::LoteEntrada(), "numeros_caixa", lista, [&](Query &q) {
        LinhaEstoque &linha = l.estoque[numero(q)];
        // With rows A1/lot 9 and then A1/lot 7, lot 9 is kept and lot 7 ignored, so ids holds just
        // 9. This matches what buscarLoteEntrada returns for a single box.
        if (linha.isEmpty()) { // the newest of a number comes first
            linha = linhaAtual(q);
            ids.push_back(num(linha, "ID_LOTE_ENTRADA"));
        }
    }, true);
    cadaLinha(RastreabilidadeSql::GancheirasDasCaixas(), "numeros_caixa", lista,
              [&](Query &q) { l.gancheira[numero(q)] = q.FieldByName(QStringLiteral("ID_GANCHEIRA")).Value(); });
    cadaLinha(RastreabilidadeSql::LoteProducao(), "numeros_caixa", lista,
              [&](Query &q) { l.loteProducao[numero(q)] = linhaAtual(q); });
    // None of the numbers is in stock, so there is no lot to ask about.
    if (ids.empty())
        return;
    const QString listaIds = listaJson(ids);
    // Sets the answers for lots that the next two statements do not return: a null weighing id,
    // meaning not weighed yet, and reception type X.
    for (double i : ids) {
        l.pesagem[i];
        l.tipoRecepcao[i] = QStringLiteral("X");
    }
    cadaLinha(RastreabilidadeSql::PesagensDasCaixas(), "ids_lote_entrada", listaIds,
              [&](Query &q) { l.pesagem[id(q)] = q.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).Value(); });
    cadaLinha(RastreabilidadeSql::TipoRecepcaoLote(), "ids_lote_entrada", listaIds, [&](Query &q) {
        l.tipoRecepcao[id(q)] = q.FieldByName(QStringLiteral("TIPO_RECEPCAO")).AsString().trimmed();
    });
}

// Early check of a traceability label. It judges the stock row, finds the rail order when
// quartering is automatic, then the order of the slaughter lot, the provenance and at last the
// raw-material order. On success the result tells which order to move to; the move itself is left
// to the caller.
ResultadoLeitura verificarLeituraRastreabilidade(Database &db, const ContextoLeitura &ctx, const QString &codigo)
{
    ResultadoLeitura res;
    const LinhaEstoque r = buscarLoteEntrada(db, ctx.codigoEmpresa, codigo);
    if (!r.isEmpty() && produtoMovidoPorEtiqueta(r)) {
        res = recusa(ValidacaoEtiqueta::tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!"), 20);
        res.dados.codigoProduto = txt(r, "CODIGO_PRODUTO");
        res.limparDados = true;
        return res;
    }
    if (auto rec = devolucaoOuRastreio(ctx, r)) {
        res.recusa = rec;
        res.limparDados = true;
        return res;
    }
    // Asked for the order's product, not the label's: the order decides whether quarters are made
    // automatically.
    const QVariantMap automatico = quarteioAutomatico(db, ctx.codigoProdutoOrdem);
    const bool quarteioAuto = automatico.value(QStringLiteral("QUARTEIO_AUTOMATICO")).toInt() == 1;
    // The quarters this read will make belong to the rail order.
    std::optional<double> tendal;
    if (quarteioAuto) {
        ResultadoLeitura t = localizarOrdemTendal(db, ctx.codigoEmpresa);
        if (!t.aceita())
            return t;
        tendal = t.idTabelaPcpTendal;
    }
    // Adds the rail order to the results returned from here on through this wrapper, refusals
    // included, so the caller gets it even when a later check fails.
    const auto comTendal = [&tendal](ResultadoLeitura x) {
        x.idTabelaPcpTendal = tendal;
        return x;
    };
    // A label without a stock row may go on only in the two reader modes with automatic
    // quartering. In any other case a missing row is a refusal.
    if (r.isEmpty() && !((ctx.modo == ModoLeitor || ctx.modo == ModoLeitorBalanca) && quarteioAuto))
        return recusa(ValidacaoEtiqueta::tr("Etiqueta não localizada no estoque!"), 20);
    // Without a stock row the product is taken from the automatic quartering data of the order.
    const double seqProduto = r.isEmpty() ? automatico.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toDouble()
                                          : num(r, "SEQUENCIAL_PRODUTO");
    const auto etq = lerEtiquetaRastreabilidade(codigo);
    // If the label cannot be parsed, characters 1 to 13 are tried as a number. Text that is no
    // number gives 0, which the look-ups then treat as a record id.
    const double idRegistro = etq.etiqueta ? double(etq.etiqueta->idRegistroAbate)
                                           : QStringView(codigo).mid(1, 13).toDouble();
    ResultadoLeitura lote = localizarOrdemLoteAbate(db, ctx, seqProduto, idRegistro);
    if (!lote.aceita())
        return comTendal(lote);
    // The provenance must be judged against the order the label will end up in. If the context is
    // on order 10 and the slaughter lot belongs to 12, the copy carries 12 while the caller's
    // context stays as it was.
    ContextoLeitura depois = ctx;
    if (lote.moverParaOrdem)
        depois.idOrdemProducao = *lote.moverParaOrdem;
    if (auto rec = validarProcedencia(db, depois, r.isEmpty() ? 0 : num(r, "ID_LOTE_ENTRADA"))) {
        res.recusa = rec;
        res.moverParaOrdem = lote.moverParaOrdem;
        return comTendal(res);
    }
    // The search by raw material is skipped for a label without a stock row, and an empty result
    // counts as accepted.
    ResultadoLeitura mp = r.isEmpty() ? ResultadoLeitura{} : localizarOrdemMateriaPrima(db, depois, seqProduto);
    if (!mp.aceita())
        return comTendal(mp);
    // The raw-material order wins over the slaughter lot order: with 15 from the first and 12 from
    // the second, the move goes to 15. If neither search found one, there is no move.
    res.moverParaOrdem = mp.moverParaOrdem ? mp.moverParaOrdem : lote.moverParaOrdem;
    if (quarteioAuto)
        res.dados.codigoProduto = ctx.codigoProdutoOrdem;
    return comTendal(res);
}

// Early check of a box label. Here the raw-material order is looked up before the provenance,
// because the provenance is judged against the order the box will move to.
ResultadoLeitura verificarLeituraCaixa(Database &db, const ContextoLeitura &ctx, const QString &codigo)
{
    ResultadoLeitura res;
    const LinhaEstoque r = buscarLoteEntrada(db, ctx.codigoEmpresa, codigo);
    // An unknown box is accepted with empty data. Whether it may be missing is left to the later
    // checks; verificarCaixa refuses it.
    if (r.isEmpty())
        return res;
    if (produtoMovidoPorEtiqueta(r)) {
        res = recusa(ValidacaoEtiqueta::tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!"), 20);
        res.dados.codigoProduto = txt(r, "CODIGO_PRODUTO");
        res.limparDados = true;
        return res;
    }
    res = localizarOrdemMateriaPrima(db, ctx, num(r, "SEQUENCIAL_PRODUTO"));
    if (!res.aceita())
        return res;
    ContextoLeitura depois = ctx;
    if (res.moverParaOrdem)
        depois.idOrdemProducao = *res.moverParaOrdem;
    if (auto rec = validarProcedencia(db, depois, num(r, "ID_LOTE_ENTRADA"))) {
        // Set on the existing result, so the order found above goes back together with the
        // refusal.
        res.recusa = rec;
        return res;
    }
    res.dados.codigoProduto = txt(r, "CODIGO_PRODUTO");
    res.dados.descProduto = txt(r, "DESC_PRODUTO");
    return res;
}

// Prepares the read: finds the box and the product that the full check will work with, and refuses
// what can be told early. It works on a copy of the context because automatic quartering changes
// the product for the checks below.
ResultadoLeitura preVerificarCaixa(Database &db, const ContextoLeitura &ctxTela, const QString &codigo)
{
    ResultadoLeitura res;
    // The same box number as the box check cuts (with the factory code when the
    // company prints it), or a printed box would never be found here.
    const LayoutCaixa l = layoutCaixa(db, int(codigo.size()), ctxTela.codigoEmpresa, true);
    const QString numero = cortarNumeroCaixa(codigo, l.posicao, l.qtdDigitos);
    const LinhaEstoque r = buscarLoteEntrada(db, ctxTela.codigoEmpresa, numero);
    const bool quarteioAuto =
        quarteioAutomatico(db, ctxTela.codigoProdutoOrdem).value(QStringLiteral("QUARTEIO_AUTOMATICO")).toInt() == 1;
    // Automatic quartering puts the order's product in the product edit, and its
    // quarters belong to the rail order.
    ContextoLeitura ctx = ctxTela;
    if (quarteioAuto) {
        res = localizarOrdemTendal(db, ctx.codigoEmpresa);
        if (!res.aceita())
            return res;
        ctx.produto = ctx.codigoProdutoOrdem.trimmed();
        res.dados.codigoProduto = ctx.produto;
    }
    // Only the reader modes insist on a stock row at this stage, and only without automatic
    // quartering. In the other modes r may stay empty, so the code below has to test it again.
    if (r.isEmpty() && (ctx.modo == ModoLeitor || ctx.modo == ModoLeitorBalanca) && !quarteioAuto)
        return recusa(ValidacaoEtiqueta::tr("Etiqueta não localizada no estoque!"), 27);
    if (auto rec = vencidoOuBloqueado(db, ctx, r)) {
        res.recusa = rec;
        return res;
    }
    if (!r.isEmpty()) {
        Query a(db);
        preparar(a, RastreabilidadeSql::AlmoxarifadoDevolucao());
        a.ParamByName(QStringLiteral("codigo_empresa")).AsInteger(inteiro(ctx.codigoEmpresa));
        a.ParamByName(QStringLiteral("codigo_almoxarifado")).AsInteger(inteiro(num(r, "CODIGO_ALMOXARIFADO")));
        a.Open();
        // Warehouse code 0 stands for "none" and does not refuse the label, even if the statement
        // returns a row.
        if (!a.IsEmpty() && num(r, "CODIGO_ALMOXARIFADO") != 0)
            return recusa(ValidacaoEtiqueta::tr("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"%1\".\n"
                                " É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!")
                              .arg(a.FieldByName(QStringLiteral("NOME")).AsString()),
                          18);
        // Opened for its effect: selecting the function takes the pallet apart. It comes after the
        // expiry, block and returns-warehouse checks, so a label refused by one of them leaves its
        // pallet as it was.
        if (num(r, "DESMONTAR_AUTOMATICO") == 1) {
            Query d(db);
            d.SQL << QStringLiteral("SELECT PKG_PALLET.DESMONTAR_PALLET(CAST(:id_pallet AS NUMERIC), 1)");
            d.ParamByName(QStringLiteral("id_pallet")).AsInteger(inteiro(num(r, "ID_PALLET")));
            d.Open();
        }
    }
    // Version 1 compares the stock product with the station's and stops here, so the lot, product
    // and quarter data below are not loaded for it. Reclassification switches the comparison off.
    if (ctx.versaoControleEstoque == 1) {
        if (!r.isEmpty() && txt(r, "CODIGO_PRODUTO") != ctx.produto.trimmed() && ctx.reclasProdutos == 0)
            return recusa(produtoNaoPertence(r), 18);
        return res;
    }
    const bool manterProduto = ctx.reclasProdutos != 0 && !ctx.produto.trimmed().isEmpty();
    if (!r.isEmpty()) {
        preencherProduto(ctx, r, res.dados);
        res.dados.idLoteEntrada = num(r, "ID_LOTE_ENTRADA");
        // Remembered only when neither reclassification nor automatic quartering may replace the
        // product. In those two cases a different product is expected and must not lead to a
        // refusal.
        if (ctx.reclasProdutos == 0 && !quarteioAuto)
            res.produtoEstoque = ProdutoDaEtiqueta{txt(r, "CODIGO_PRODUTO"), txt(r, "DESC_PRODUTO")};
    }
    if (codigo.startsWith(QLatin1Char('R'))) {
        // Must come before produtoDoQuarteio, which reads characters 14 and 15 without testing the
        // length.
        if (codigo.size() != TAMANHO_RASTREABILIDADE)
            return recusa(ValidacaoEtiqueta::tr("Etiqueta Inválida!"), 16);
        // A piece label takes the product of the quarter made from it.
        const auto quarteio = produtoDoQuarteio(db, ctx, codigo);
        // The quarter's product replaces the one loaded from stock, unless they are equal or the
        // station keeps its own. The description is cleared because it belongs to the product just
        // replaced.
        if (quarteio && quarteio->first != produtoEfetivo(ctx, res.dados) && !manterProduto) {
            res.dados.codigoProduto = quarteio->first;
            res.dados.descProduto.clear();
        }
        // For a piece label the lot is the quarter's, not the stock row's. Without a quarter it
        // goes back to 0, "no lot".
        res.dados.idLoteEntrada = quarteio ? quarteio->second : 0;
    }
    return res;
}

namespace {
// The box check and its twin of the weighing loops, which loads the context
// only: no hook-rack membership, traceability origin, expiry, block or
// reception checks, no piece count, and it neither opens nor confirms a box.
ResultadoLeitura verificarCaixa(Database &db, const ContextoLeitura &ctx, const QString &codigo, bool gemea)
{
    ResultadoLeitura res;
    // An alias into res: what is filled in here goes back with res, but is lost on the returns
    // that build a new result with recusa().
    DadosRastreabilidade &d = res.dados;
    LayoutCaixa l;
    // The layout depends on the code's length and on whether the factory digits count, so both
    // form the cache key. Boxes of equal length in a batch share one look-up.
    const std::pair<int, bool> chave{int(codigo.size()), true};
    if (ctx.batelada && ctx.batelada->layouts.count(chave)) {
        l = ctx.batelada->layouts.at(chave);
    } else {
        l = layoutCaixa(db, chave.first, ctx.codigoEmpresa, chave.second);
        if (ctx.batelada)
            ctx.batelada->layouts[chave] = l;
    }
    const QString numero = cortarNumeroCaixa(codigo, l.posicao, l.qtdDigitos);
    d.numeroCaixa = numero;
    const bool r16 = codigo.startsWith(QLatin1Char('R'));
    // Character 15 of an R code is the piece, so a code ending in 2 gives 2. The size test has to
    // come before at(15); a character that is no digit gives -1 and is set to 0 just below.
    d.tipoPeca = (ctx.modo == ModoLeitor || ctx.modo == ModoLeitorBalanca) && r16 && codigo.size() >= 16
                     ? codigo.at(15).digitValue()
                     : 0;
    if (d.tipoPeca < 0)
        d.tipoPeca = 0;

    // Runs before the length test, so a box on a hook rack is reported with its rack. It is
    // skipped while a rack itself is being read, since its boxes belong to one by definition.
    if (!gemea && !ctx.lendoGancheira && !numero.isEmpty()) {
        QVariant gancheira;
        // A null value found in the batch means "on no rack" and needs no query; only a missing
        // entry does.
        if (const QVariant *lida = daBatelada(ctx, &LeiturasDaBatelada::gancheira, numero)) {
            gancheira = *lida;
        } else {
            Query g(db);
            preparar(g, RastreabilidadeSql::GancheiraDaCaixa());
            g.ParamByName(QStringLiteral("numero_caixa")).AsString(numero);
            g.Open();
            gancheira = g.FieldByName(QStringLiteral("ID_GANCHEIRA")).Value();
        }
        if (!gancheira.isNull())
            return recusa(ValidacaoEtiqueta::tr("Operação não permitida.\n A Etiqueta lida pertence à Gancheira %1 !")
                              .arg(texto(gancheira.toDouble())),
                          24, true);
    }
    // Catches a length without a layout and a cut of the wrong size: if the layout wants 13 digits
    // and the cut gives 11, the code is invalid. Without this test a partial number would be
    // searched in stock.
    if (l.qtdDigitos <= 0 || numero.size() != l.qtdDigitos)
        return recusa(MensagensLeitura::codigoInvalido(), 24, true);

    // A null pointer leads to a query, while an empty row from the batch is taken as the answer
    // "not in stock".
    const LinhaEstoque *lida = daBatelada(ctx, &LeiturasDaBatelada::estoque, numero);
    const LinhaEstoque r = lida ? *lida : buscarLoteEntrada(db, ctx.codigoEmpresa, numero);
    if (auto rec = devolucaoOuRastreio(ctx, r, !gemea)) {
        res.recusa = rec;
        return res;
    }
    // With this setting on and version 1, the label of a quarter has to go through the reader and
    // scale mode; plain reader mode would take it without a new weighing.
    if (ctx.utilizaQuebraFrio == 1 && ctx.modo == ModoLeitor && !r.isEmpty() && num(r, "ID_QUARTEIO") != 0
        && ctx.versaoControleEstoque == 1)
        return recusa(ValidacaoEtiqueta::tr("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"), 18, true);
    if (auto rec = sif(db, ctx, r)) {
        res.recusa = rec;
        return res;
    }
    // The checks above let an empty row pass, so this is where a missing box is refused. Below
    // this point r holds data.
    if (r.isEmpty())
        return recusa(ValidacaoEtiqueta::tr("Etiqueta Inexistente!"), 24, true);
    d.apuracaoQuantidadeExpedida = int(num(r, "APURACAO_QUANTIDADE_EXPEDIDA"));
    d.tipoClassificacao = txt(r, "TIPO_CLASSIFICACAO");
    d.produtoComposto = num(r, "PRODUTO_COMPOSTO") == 1;
    d.dataAbate = r.value(QStringLiteral("DATA_ABATE")).toDate();

    {
        const double idLote = num(r, "ID_LOTE_ENTRADA");
        QVariant pesagem;
        if (const QVariant *lida = daBatelada(ctx, &LeiturasDaBatelada::pesagem, idLote)) {
            pesagem = *lida;
        } else {
            Query p(db);
            preparar(p, RastreabilidadeSql::CaixaJaPesada());
            p.ParamByName(QStringLiteral("id_lote_entrada")).AsInteger(inteiro(idLote));
            p.Open();
            pesagem = p.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).Value();
        }
        // A weighing id on the lot means that the box has already been read, so a second scan is
        // stopped here.
        if (!pesagem.isNull())
            return recusa(ValidacaoEtiqueta::tr("Etiqueta já lida na Desossa!"), 24, true);
    }
    if (auto rec = gemea ? std::nullopt : vencidoOuBloqueado(db, ctx, r)) {
        res.recusa = rec;
        return res;
    }
    if (!gemea) {
        // An order without a reception accepts a box from any reception. An order with reception 8
        // takes only boxes of 8: one from 9 and one without a reception are both refused, each
        // with its own message.
        const double recOrdem = num(ordemDaEtiqueta(db, ctx), "ID_RECEPCAO_PRODUTO");
        const double recLinha = num(r, "ID_RECEPCAO_PRODUTO");
        if (recOrdem != 0 && recOrdem != recLinha) {
            const QString m = recLinha != 0
                                  ? ValidacaoEtiqueta::tr("Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) ")
                                        .arg(texto(recLinha), texto(recOrdem))
                                  : ValidacaoEtiqueta::tr("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) ")
                                        .arg(texto(recOrdem));
            return recusa(m, 12, true);
        }
    }

    d.idLoteEntrada = num(r, "ID_LOTE_ENTRADA");
    d.idEnderecoAlmoxarifado = num(r, "ID_ENDERECO_ALMOXARIFADO");
    preencherProduto(ctx, r, d);
    // Chooses what the caller does after acceptance. The twin asks for nothing. Reader and scale
    // mode opens the weighing unless it is manual, and the other modes confirm the box unless a
    // pallet is being read.
    const auto acaoFinal = [&] {
        if (gemea)
            return AcaoAposLeitura::Nenhuma;
        if (ctx.modo == ModoLeitorBalanca)
            return ctx.pesagemManual ? AcaoAposLeitura::Nenhuma : AcaoAposLeitura::AbrirPesagem;
        return ctx.lendoPallet ? AcaoAposLeitura::Nenhuma : AcaoAposLeitura::ConfirmarCaixa;
    };

    // Any one of the three conditions is enough: operation R, movement form S, or a stock row tied
    // to both an order item and a reception item. Such a box skips the production lot, leftover
    // and slaughter record checks below.
    const bool direta = ctx.operacao == QLatin1String("R") || ctx.formaMovimentacao == QLatin1String("S")
                        || (num(r, "ID_ITEM_TABELA_PCP") != 0 && num(r, "ID_ITEM_RECEPCAO_PRODUTO") != 0);
    if (direta) {
        // In reader and scale mode the stock weight is not loaded, so it cannot be taken for the
        // weight still to come from the scale.
        if (ctx.modo != ModoLeitorBalanca)
            d.peso = num(r, "PESO");
        if (!gemea)
            d.quantidade = int(num(r, "QUANTIDADE"));
        if (auto rec = produtoDiferenteDoEstoque(ctx, d))
            return recusa(rec->mensagem, rec->fonte);
        res.acao = acaoFinal();
        return res;
    }

    LinhaEstoque lp;
    if (const LinhaEstoque *lido = daBatelada(ctx, &LeiturasDaBatelada::loteProducao, numero)) {
        lp = *lido;
    } else {
        Query q(db);
        preparar(q, RastreabilidadeSql::LoteProducao());
        q.ParamByName(QStringLiteral("numeros_caixa")).AsString(listaJson(QStringList{numero}));
        q.Open();
        lp = linhaAtual(q);
    }
    // The box is in stock, yet without a production lot its carcass, half and leftover flag are
    // unknown, and the checks below depend on them.
    if (lp.isEmpty())
        return recusa(ValidacaoEtiqueta::tr("A Etiqueta lida não foi localizada no sistema!"), 24, true);
    d.idCarcacaPesagem = num(lp, "ID_CARCACA_PESAGEM");
    d.banda = num(lp, "BANDA");
    d.sobraProducao = num(lp, "SOBRA_PRODUCAO");

    if (num(r, "PESO") <= 0)
        return recusa(ValidacaoEtiqueta::tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20);
    if (ctx.modo != ModoLeitorBalanca)
        d.peso = num(r, "PESO");

    // The checks below must see the product of this read, which may differ from the station's. A
    // copy is changed because ctx is read-only.
    ContextoLeitura comProduto = ctx;
    comProduto.produto = produtoEfetivo(ctx, d);
    // Only version 2 requires the product to be raw material of an active order and the leftover
    // flag to agree with it.
    if (ctx.versaoControleEstoque == 2) {
        if (!produtoMateriaPrimaOrdemAtiva(db, comProduto)) {
            ResultadoLeitura x = recusa(ValidacaoEtiqueta::tr("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!"), 20);
            // Puts the loaded data back into the refusal, which recusa() leaves empty.
            x.dados = d;
            return x;
        }
        // The label and the order must agree both ways: leftover with leftover and normal with
        // normal pass, and each mixed pair has its own message.
        const bool s = ordemExigeSobra(db, comProduto);
        const bool lSobra = d.sobraProducao == 1;
        const QString prod = comProduto.produto + d.descProduto;
        if (s && !lSobra)
            return recusa(ValidacaoEtiqueta::tr("Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!")
                              .arg(texto(ctx.idTabelaPcp), prod),
                          20);
        if (lSobra && !s)
            return recusa(ValidacaoEtiqueta::tr("Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!")
                              .arg(texto(ctx.idTabelaPcp), prod),
                          20);
    }
    const int quantidade = int(num(r, "QUANTIDADE"));
    // A maximum of 0 switches the limit off. With a maximum of 10, a label of 10 pieces passes and
    // one of 11 is refused.
    if (ctx.pecasMaximaGancheira > 0 && quantidade > ctx.pecasMaximaGancheira)
        return recusa(ValidacaoEtiqueta::tr("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção."), 20);
    // The twin applies the limit above but does not return the piece count.
    if (!gemea)
        d.quantidade = quantidade;
    // Not a refusal: a fresh result asks the operator for the product, and what was loaded for
    // this box is dropped.
    if (comProduto.produto.isEmpty()) {
        ResultadoLeitura x;
        x.informarProduto = true;
        return x;
    }
    d.tipoRecepcao = tipoRecepcao(db, ctx, d.idLoteEntrada);
    double carcaca = d.idCarcacaPesagem;
    // Here 1 is a marker and not a real carcass: for type R it forces the look-up below, which is
    // then made with the lot. For other types the carcass id is real, and the lot is passed as 0,
    // so it is bound as NULL.
    if (d.tipoRecepcao == QLatin1String("R"))
        carcaca = 1;
    if (carcaca != 0) {
        const LinhaEstoque ra = registroAbateCaixa(db, carcaca, d.tipoRecepcao == QLatin1String("R") ? d.idLoteEntrada : 0);
        if (!ra.isEmpty()) {
            // Kept as variants so that a null stays a null instead of turning into id 0.
            d.idEspecie = ra.value(QStringLiteral("ID_ESPECIE"));
            d.idTipificacao = ra.value(QStringLiteral("ID_TIPIFICACAO"));
            d.idQualidade = ra.value(QStringLiteral("ID_QUALIDADE"));
            d.idRegistroAbate = num(ra, "ID_REGISTRO_ABATE");
            d.minimoMesesCronologia = num(ra, "IDADE_MINIMA");
            d.maximoMesesCronologia = num(ra, "IDADE_MAXIMA");
            const QDate dataRegistro = ra.value(QStringLiteral("DATA_ABATE")).toDate();
            // Both dates must be known and differ before the destination is asked, as that costs
            // queries. A record without a date is let through.
            if (ctx.dataAbateOrdem.isValid() && dataRegistro.isValid() && dataRegistro != ctx.dataAbateOrdem
                && destinoExigeDataAbate(db, ctx)) {
                res.recusa = dataAbateDiferente(dataRegistro);
                return res;
            }
        }
    }
    if (auto rec = produtoDiferenteDoEstoque(ctx, d))
        return recusa(rec->mensagem, rec->fonte);
    res.acao = acaoFinal();
    return res;
}
} // namespace

// The full check of one box. On acceptance the result's action tells the caller whether to confirm
// the box or open the weighing.
ResultadoLeitura validarEtiquetaCaixa(Database &db, const ContextoLeitura &ctx, const QString &codigo)
{
    return verificarCaixa(db, ctx, codigo, false);
}

// Runs the same code as the full check, so that the refusals common to both cannot drift apart.
ResultadoLeitura validarEtiqueta(Database &db, const ContextoLeitura &ctx, const QString &codigo)
{
    return verificarCaixa(db, ctx, codigo, true);
}

// Takes one of two paths. Outside the label process, and not in scale or manual mode, the label
// stands for a quarter and that box is checked. Otherwise the piece itself is judged, which only
// reader and scale mode allows. lista may be null; then the comparison with earlier labels and the
// collecting of pieces are skipped.
ResultadoLeitura validarEtiquetaRastreabilidade(Database &db, const ContextoLeitura &ctx, const QString &codigoDado,
                                                std::vector<EtiquetaLida> *lista)
{
    ResultadoLeitura res;
    DadosRastreabilidade &d = res.dados;
    // Done before anything else, because the stock look-up, the quarter look-up and the comparison
    // with labels already read have to use the same spelling of the half.
    const QString codigo = normalizarBanda(codigoDado);
    d.leuEtiquetaRastreabilidade = true;
    d.etiquetaRastreabilidade = codigo;
    const bool leitor = ctx.modo == ModoLeitor || ctx.modo == ModoLeitorBalanca;
    // Must stay ahead of the piece type below, which reads character 15 directly.
    if (leitor && codigo.size() != TAMANHO_RASTREABILIDADE) {
        res.recusa = Recusa{ValidacaoEtiqueta::tr("Etiqueta inválida!"), 27, false};
        return res;
    }
    if (leitor)
        d.tipoPeca = codigo.at(15).digitValue();
    // A label that is not in stock gives an empty row, which the SIF check accepts.
    if (auto rec = sif(db, ctx, buscarLoteEntrada(db, ctx.codigoEmpresa, codigo))) {
        res.recusa = rec;
        return res;
    }
    if (!(ctx.processoEtiqueta || ctx.modo == ModoBalanca || ctx.modo == ModoManual)) {
        // The label stands for the quarter made from the piece: check that box.
        const auto etq = lerEtiquetaRastreabilidade(codigo);
        if (!etq.etiqueta) {
            res.recusa = etq.recusa;
            return res;
        }
        Query q(db);
        preparar(q, RastreabilidadeSql::RegistroQuarteio());
        q.ParamByName(QStringLiteral("id_registro_abate")).AsInteger(etq.etiqueta->idRegistroAbate);
        q.ParamByName(QStringLiteral("tipo_peca")).AsInteger(d.tipoPeca);
        q.ParamByName(QStringLiteral("banda")).AsInteger(etq.etiqueta->banda);
        q.ParamByName(QStringLiteral("numero_caixa")).AsString(codigo);
        q.Open();
        if (q.IsEmpty())
            return recusa(ValidacaoEtiqueta::tr("Operação não permitida!\nNão foi gerado Quarteio para esta Etiqueta!"), 20);
        // From here the quarter's own barcode is checked in place of the scanned one, with the
        // full set of box checks.
        ResultadoLeitura caixa = validarEtiquetaCaixa(db, ctx, q.FieldByName(QStringLiteral("CodBarra")).AsString());
        // Written after the box check, because that check fills in its own values. Record, half
        // and scanned label are set on refusals as well.
        caixa.dados.idRegistroAbate = double(etq.etiqueta->idRegistroAbate);
        caixa.dados.banda = etq.etiqueta->banda;
        caixa.dados.leuEtiquetaRastreabilidade = true;
        caixa.dados.etiquetaRastreabilidade = codigo;
        return caixa;
    }
    if (ctx.modo != ModoLeitorBalanca)
        return recusa(ValidacaoEtiqueta::tr("Operação não permitida!\nPara ler etiqueta da Rastreabilidade é necessário informar a forma entrada \"Leitor e Balança\"!"), 20);
    if (codigo.size() != TAMANHO_RASTREABILIDADE || !codigo.startsWith(QLatin1Char('R')))
        return recusa(ValidacaoEtiqueta::tr("Código de Barras Inválido!\nCodBar deve ter 16 posições!"), 27);
    const QChar peca = codigo.at(15), cBanda = codigo.at(14);
    // Limits the piece to 1, 2 or 3, and the next test limits the half to digits 1 or 2. The field
    // name built below relies on both.
    if (peca < QLatin1Char('1') || peca > QLatin1Char('3'))
        return recusa(ValidacaoEtiqueta::tr("Código de Barras com Origem (%1) Inválida!").arg(peca), 23, true);
    if (cBanda != QLatin1Char('1') && cBanda != QLatin1Char('2'))
        return recusa(ValidacaoEtiqueta::tr("Código de Barras com Banda (%1) Inválida!").arg(cBanda), 23, true);
    const QString registro = codigo.mid(1, 13);
    const auto etq = lerEtiquetaRastreabilidade(codigo);
    if (!etq.etiqueta)
        return recusa(ValidacaoEtiqueta::tr("Registro Abate(%1) Inválido!").arg(registro), 20, true);
    const QString letra = cBanda == QLatin1Char('2') ? QStringLiteral("B") : QStringLiteral("A");
    // Asks whether one piece of this slaughter record is already used. The field is the half's
    // letter plus the piece: a code ending in 23 gives B3, one ending in 11 gives A1. A returned
    // row means used.
    const auto consumido = [&](const QString &campo) {
        Query v(db);
        preparar(v, RastreabilidadeSql::VerificaRegistroAbate());
        v.ParamByName(QStringLiteral("id_registro_abate")).AsInteger(etq.etiqueta->idRegistroAbate);
        v.ParamByName(QStringLiteral("campo")).AsString(campo);
        v.Open();
        return !v.IsEmpty();
    };
    if (consumido(letra + peca))
        return recusa(ValidacaoEtiqueta::tr("A Etiqueta já foi lida!"), 23, true);
    bool produtoOk = false;
    const qint64 produto = ctx.produto.trimmed().toLongLong(&produtoOk);
    if (produtoOk) {
        Query c(db);
        preparar(c, RastreabilidadeSql::VerificaComposicao());
        c.ParamByName(QStringLiteral("codigo_produto")).AsInteger(produto);
        c.ParamByName(QStringLiteral("referencia")).AsInteger(peca.digitValue());
        c.Open();
        // The references the composition returns for this product and piece are tested on the same
        // half. If one of them is used, the label counts as read although its own field is free. A
        // product code that is not numeric skips this step.
        for (c.First(); !c.Eof(); c.Next())
            if (consumido(letra + c.FieldByName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).AsString()))
                return recusa(ValidacaoEtiqueta::tr("A Etiqueta já foi lida!"), 23, true);
    }
    d.idRegistroAbate = double(etq.etiqueta->idRegistroAbate);
    d.banda = etq.etiqueta->banda;
    {
        Query p(db);
        preparar(p, RastreabilidadeSql::PesagemDaEtiqueta());
        p.ParamByName(QStringLiteral("etiqueta")).AsString(codigo);
        p.ParamByName(QStringLiteral("id_ordem_producao")).AsInteger(inteiro(ctx.idOrdemProducao));
        p.Open();
        // Looks for this label among the weighings of the current order, in addition to the piece
        // fields tested above.
        if (!p.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).IsNull())
            return recusa(ValidacaoEtiqueta::tr("Etiqueta já Lida!"), 30, true);
    }
    // Labels gathered for the rack are compared too, so the same piece cannot be added to it
    // twice.
    if (lista) {
        for (const auto &e : *lista)
            if (e.codBarEtiqueta == codigo)
                return recusa(ValidacaoEtiqueta::tr("Etiqueta já Lida!"), 30);
    }
    Query ra(db);
    preparar(ra, RastreabilidadeSql::RegistroAbate());
    ra.ParamByName(QStringLiteral("id_registro_abate")).AsInteger(etq.etiqueta->idRegistroAbate);
    ra.Open();
    if (ra.IsEmpty())
        return recusa(ValidacaoEtiqueta::tr("Registro Abate (%1) não encontrado!").arg(etq.etiqueta->idRegistroAbate), 20, true);
    const LinhaEstoque estoque = buscarLoteEntrada(db, ctx.codigoEmpresa, codigo);
    // Without a stock row there is no lot to ask about, so the type becomes X.
    const QString tipoRec = estoque.isEmpty() ? QStringLiteral("X") : tipoRecepcao(db, ctx, num(estoque, "ID_LOTE_ENTRADA"));
    d.tipoRecepcao = tipoRec;
    d.idCarcacaPesagem = ra.FieldByName(QStringLiteral("ID_CARCACA_PESAGEM")).AsFloat();
    // For types R, E and C a missing carcass weighing is allowed, and 1 serves as a marker to pass
    // the test for 0 below. With any other type, X included, an id of 0 leads to the refusal.
    if (d.idCarcacaPesagem == 0 && (tipoRec == QLatin1String("R") || tipoRec == QLatin1String("E") || tipoRec == QLatin1String("C")))
        d.idCarcacaPesagem = 1;
    d.minimoMesesCronologia = ra.FieldByName(QStringLiteral("IDADE_MINIMA")).AsFloat();
    d.maximoMesesCronologia = ra.FieldByName(QStringLiteral("IDADE_MAXIMA")).AsFloat();
    d.idEnderecoAlmoxarifado = ra.FieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).AsFloat();
    if (d.idCarcacaPesagem == 0)
        return recusa(ValidacaoEtiqueta::tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20);
    const QDate dataRegistro = ra.FieldByName(QStringLiteral("DATA_ABATE")).AsDate();
    // An order with a slaughter date is enough for this test; the destination's setting is not
    // asked, unlike in the box check.
    if (ctx.dataAbateOrdem.isValid() && dataRegistro != ctx.dataAbateOrdem)
        return recusa(ValidacaoEtiqueta::tr("Operação não permitida!\nEsta etiqueta pertence ao abate de \"%1\", diferente da data de abate informada no lote \"%2\"!")
                          .arg(textoData(dataRegistro), textoData(ctx.dataAbateOrdem)),
                      20);
    // The destination judges this label's own carcass, before anything of it reaches the station.
    d.idLoteEntrada = ctx.idLoteEntrada;
    // An unset callback accepts. When it answers false the read ends without a Recusa and only the
    // flag marks it, so no message comes from here. The half is passed as text, "1" or "2".
    if (ctx.validarCarcacaDestino && !ctx.validarCarcacaDestino(QString::number(int(d.banda)), d)) {
        res.recusadaSemMensagem = true;
        return res;
    }
    // Here the data loaded so far goes back together with the request for a product.
    if (ctx.produto.trimmed().isEmpty()) {
        res.informarProduto = true;
        return res;
    }
    if (auto rec = produtoDiferenteDoEstoque(ctx, d))
        return recusa(rec->mensagem, rec->fonte);
    d.idEspecie = ra.FieldByName(QStringLiteral("ID_ESPECIE")).Value();
    d.idTipificacao = ra.FieldByName(QStringLiteral("ID_TIPIFICACAO")).Value();
    d.idQualidade = ra.FieldByName(QStringLiteral("ID_QUALIDADE")).Value();
    if (ctx.gancheira && ctx.pecasGancheira > 1 && lista) {
        // Tested before adding, so the list cannot grow past the rack's piece count through this
        // function.
        if (int(lista->size()) >= ctx.pecasGancheira)
            return recusa(ValidacaoEtiqueta::tr("Já foram lidas todas as %1 etiquetas informadas na Gancheira!\nPese o Produto ou aumente a quantidade de Peças da Gancheira.")
                              .arg(ctx.pecasGancheira),
                          20);
        EtiquetaLida e;
        // Numbers the labels from 1 in the order they are read.
        e.idEtiqueta = int(lista->size()) + 1;
        e.idRegistroAbate = d.idRegistroAbate;
        e.idEspecie = d.idEspecie;
        e.idTipificacao = d.idTipificacao;
        e.idQualidade = d.idQualidade;
        e.codBarEtiqueta = codigo;
        e.banda = d.banda;
        e.tipoPeca = d.tipoPeca;
        e.idEnderecoAlmoxarifado = ra.FieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).Value();
        e.idCarcacaPesagem = d.idCarcacaPesagem;
        e.idOrdemProducao = ctx.idOrdemProducao;
        lista->push_back(e);
        // For a rack of 3 the first two labels return without an action, and the third one
        // concludes it.
        if (int(lista->size()) >= ctx.pecasGancheira)
            res.acao = AcaoAposLeitura::ConcluirGancheira;
        return res;
    }
    // A single piece, or a read without a list, has nothing to wait for and concludes at once.
    res.acao = AcaoAposLeitura::ConcluirGancheira;
    return res;
}

// Checks that the origin of the raw material is among those the order allows. Besides the lot it
// uses the line, carcass and order of the context, so after a change of order pass a context that
// already holds the new one.
std::optional<Recusa> validarProcedencia(Database &db, const ContextoLeitura &ctx, double idLoteEntrada)
{
    {
        Query l(db);
        preparar(l, RastreabilidadeSql::ValidaProcedenciaLinha());
        l.ParamByName(QStringLiteral("id_linha_producao")).AsInteger(inteiro(ctx.idLinhaProducao));
        l.Open();
        // The check is optional per production line. A line without a row is treated as switched
        // off.
        if (l.IsEmpty() || l.FieldByName(QStringLiteral("ATIVAR_VALIDACAO_PROCEDENCIA")).AsInteger() != 1)
            return std::nullopt;
    }
    Query p(db);
    preparar(p, RastreabilidadeSql::ProcedenciaCaixa());
    if (idLoteEntrada != 0)
        p.ParamByName(QStringLiteral("id_lote_entrada")).AsInteger(inteiro(idLoteEntrada));
    else
        p.ParamByName(QStringLiteral("id_lote_entrada")).SetNull();
    p.ParamByName(QStringLiteral("id_carcaca_pesagem")).AsInteger(inteiro(ctx.idCarcacaPesagem));
    p.Open();
    const QVariant origem = p.FieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).Value();
    Query o(db);
    preparar(o, RastreabilidadeSql::ProcedenciasOrdem());
    o.ParamByName(QStringLiteral("id_ordem_producao")).AsInteger(inteiro(ctx.idOrdemProducao));
    o.Open();
    QStringList siglas;
    for (o.First(); !o.Eof(); o.Next()) {
        // One match is enough. An unknown origin matches nothing, so with the check switched on
        // such material is refused.
        if (!origem.isNull() && o.FieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).AsFloat() == origem.toDouble())
            return std::nullopt;
        // Collected during the search because the refusal lists what would have been allowed.
        siglas << o.FieldByName(QStringLiteral("SIGLA")).AsString();
    }
    QString sigla;
    if (!origem.isNull()) {
        Query s(db);
        preparar(s, RastreabilidadeSql::SiglaDestinoAbate());
        s.ParamByName(QStringLiteral("id_destino_abate")).AsInteger(inteiro(origem.toDouble()));
        s.Open();
        if (!s.IsEmpty())
            sigla = s.FieldByName(QStringLiteral("SIGLA")).AsString();
    }
    // An order that allows no origin gets a sentence in place of the list.
    const QString permitidas = siglas.isEmpty()
        ? ValidacaoEtiqueta::tr("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.")
        : juntarSiglas(siglas);
    Recusa r{ValidacaoEtiqueta::tr("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"%1\" e não está permitida para esta Ordem de Produção! "
                   "Procedências permitidas: (%2)!")
                 .arg(sigla, permitidas),
             20, false};
    r.caixaErro = true;
    return r;
}

// ---- Order look-ups ----------------------------------------------------------

QDate dataAbateRegistro(Database &db, double idRegistroAbate)
{
    Query q(db);
    preparar(q, RastreabilidadeSql::DataAbateRegistro());
    q.ParamByName(QStringLiteral("id_registro_abate")).AsInteger(inteiro(idRegistroAbate));
    q.Open();
    // An invalid date stands for "record not found"; the caller compares it like any other date.
    return q.IsEmpty() ? QDate() : q.FieldByName(QStringLiteral("DATA_ABATE")).AsDate();
}

// Tells whether the slaughter date has to match for this order. With the setting off it must
// match. With it on, the destination decides: an export order by its own flag, other orders by the
// flag of the domestic market.
bool destinoExigeDataAbate(Database &db, const ContextoLeitura &ctx)
{
    if (ctx.dataAbateMercadoDestino != 1)
        return true;
    Query q(db);
    preparar(q, RastreabilidadeSql::DestinoOrdem());
    q.ParamByName(QStringLiteral("id_ordem_producao")).AsInteger(inteiro(ctx.idOrdemProducao));
    q.Open();
    if (q.FieldByName(QStringLiteral("ORDEM_EXPORTACAO")).AsInteger() != 0)
        return q.FieldByName(QStringLiteral("DATA_ABATE")).AsInteger() == 1;
    Query m(db);
    preparar(m, RastreabilidadeSql::DestinoMercadoInterno());
    m.Open();
    // If the domestic market has no row, the stricter answer applies and the date must match.
    return m.IsEmpty() || m.FieldByName(QStringLiteral("DATA_ABATE")).AsInteger() == 1;
}

// Looks for the order that holds the slaughter lot of this record. It does nothing when the
// setting is off or the destination does not require the date. The date is compared first, so a
// label of another day is refused before any order is searched.
ResultadoLeitura localizarOrdemLoteAbate(Database &db, const ContextoLeitura &ctx, double sequencialProduto,
                                         double idRegistroAbate)
{
    ResultadoLeitura res;
    if (ctx.loteAbateEtiqueta == 0 || !destinoExigeDataAbate(db, ctx))
        return res;
    // A record without a row has no date; like an empty order date it matches only another empty date.
    const QDate lida = dataAbateRegistro(db, idRegistroAbate);
    if (lida != ctx.dataAbateOrdem) {
        res.recusa = dataAbateDiferente(lida);
        return res;
    }
    // The lot number and sequence serve only the refusal text and stay blank if the record has no
    // lot.
    QString numeroLote, sequencia;
    {
        Query l(db);
        preparar(l, RastreabilidadeSql::LoteAbateRegistro());
        l.ParamByName(QStringLiteral("id_registro_abate")).AsInteger(inteiro(idRegistroAbate));
        l.Open();
        if (!l.IsEmpty()) {
            numeroLote = l.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString();
            sequencia = l.FieldByName(QStringLiteral("SEQUENCIA")).AsString();
        }
    }
    Query o(db);
    preparar(o, RastreabilidadeSql::OrdemPorLoteAbate());
    o.ParamByName(QStringLiteral("id_registro_abate")).AsInteger(inteiro(idRegistroAbate));
    o.ParamByName(QStringLiteral("sequencial_produto")).AsInteger(inteiro(sequencialProduto));
    o.ParamByName(QStringLiteral("data")).AsDate(ctx.dataProducao);
    o.ParamByName(QStringLiteral("controla_terminal")).AsInteger(ctx.controlaProducaoTerminal);
    o.ParamByName(QStringLiteral("estacao")).AsString(ctx.nomeTerminal);
    o.Open();
    if (!o.IsEmpty()) {
        // The first order returned is taken, even if there are more.
        res.moverParaOrdem = o.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat();
        return res;
    }
    // Finding no order is a refusal only in version 2 and without erroUSB. Otherwise the result is
    // accepted without a move and the label stays with the current order.
    if (ctx.versaoControleEstoque == 2 && !ctx.erroUSB) {
        res.recusa = Recusa{ValidacaoEtiqueta::tr("O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!")
                                .arg(numeroLote, sequencia, texto(ctx.idTabelaPcp)),
                            20, false};
        res.limparDados = true;
    }
    return res;
}

// Looks for the orders of this line and day that use the product as raw material. Exactly one
// gives a move; none is accepted and leaves the order as it is.
ResultadoLeitura localizarOrdemMateriaPrima(Database &db, const ContextoLeitura &ctx, double sequencialProduto)
{
    ResultadoLeitura res;
    if (ctx.localizaMateriaPrima != 1)
        return res;
    Query o(db);
    preparar(o, RastreabilidadeSql::OrdensMateriaPrima());
    o.ParamByName(QStringLiteral("id_linha_producao")).AsInteger(inteiro(ctx.idLinhaProducao));
    o.ParamByName(QStringLiteral("sequencial_produto")).AsInteger(inteiro(sequencialProduto));
    o.ParamByName(QStringLiteral("data")).AsDate(ctx.dataProducao);
    o.Open();
    if (o.RecordCount() == 1) {
        res.moverParaOrdem = o.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat();
        return res;
    }
    // With several orders the choice is ambiguous, so the read is refused and the message lists
    // them. Under erroUSB it is accepted without a move instead.
    if (o.RecordCount() > 1 && !ctx.erroUSB) {
        QString lista;
        for (o.First(); !o.Eof(); o.Next()) {
            if (!lista.isEmpty())
                lista += QStringLiteral(",\r");
            lista += o.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        }
        res.recusa = Recusa{ValidacaoEtiqueta::tr("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ") + lista, 20, false};
        res.limparDados = true;
    }
    return res;
}

ResultadoLeitura localizarOrdemTendal(Database &db, double codigoEmpresa)
{
    ResultadoLeitura res;
    Query q(db);
    preparar(q, RastreabilidadeSql::OrdemTendalAtiva());
    q.ParamByName(QStringLiteral("codigo_empresa")).AsInteger(inteiro(codigoEmpresa));
    q.Open();
    Field &id = q.FieldByName(QStringLiteral("ID_TABELA_PCP"));
    // Set before the test, so the field has a value after this call even on a refusal, when it is
    // 0. A null id is treated like 0: no active rail order.
    res.idTabelaPcpTendal = id.IsNull() ? 0.0 : id.AsFloat();
    if (*res.idTabelaPcpTendal == 0)
        res.recusa = Recusa{ValidacaoEtiqueta::tr("Não é possível iniciar/estornar a pesagem! ") + QLatin1Char('\n')
                                + ValidacaoEtiqueta::tr("Não existe Ordem de Produção Tendal ativa  para a empresa %1 !")
                                      .arg(texto(codigoEmpresa)),
                            27, false};
    return res;
}

// Judges ctx.produto, so the caller has to put the effective product there first, as
// verificarCaixa does with its copy. A code that is not numeric cannot match and gives false. The
// day used is dataOrdem, not the production day of the order searches.
bool produtoMateriaPrimaOrdemAtiva(Database &db, const ContextoLeitura &ctx)
{
    bool ok = false;
    const qint64 produto = ctx.produto.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    Query q(db);
    preparar(q, RastreabilidadeSql::ProdutoMateriaPrimaOrdemAtiva());
    q.ParamByName(QStringLiteral("codigo_produto")).AsInteger(produto);
    q.ParamByName(QStringLiteral("data")).AsDate(ctx.dataOrdem);
    q.ParamByName(QStringLiteral("id_linha_producao")).AsInteger(inteiro(ctx.idLinhaProducao));
    q.Open();
    return !q.IsEmpty();
}

// Also depends on the effective product being in the context. A code that is not numeric, or an
// order without a matching row, counts as not requiring leftovers.
bool ordemExigeSobra(Database &db, const ContextoLeitura &ctx)
{
    const auto produto = codigoProdutoNumero(ctx.produto);
    if (!produto)
        return false;
    Query q(db);
    preparar(q, RastreabilidadeSql::OrdemExigeSobra());
    q.ParamByName(QStringLiteral("id_tabela_pcp")).AsInteger(inteiro(ctx.idTabelaPcp));
    q.ParamByName(QStringLiteral("codigo_produto_numero")).AsInteger(*produto);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("SOBRA")).AsInteger() == 1;
}

// ---- Checks at box confirmation -------------------------------------------

std::optional<qint64> codigoProdutoNumero(const QString &produto)
{
    bool ok = false;
    const qint64 codigo = produto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(codigo) : std::nullopt;
}

// Works on facts collected beforehand and makes no query. An order linked to no reception puts no
// limit on the product; with receptions, the product must have come in through them.
std::optional<Recusa> validarProdutoRecepcao(const ConferenciaProduto &conferencia, const QString &idOrdemLista,
                                             const QString &idTabelaLista)
{
    if (conferencia.recepcoes.isEmpty() || conferencia.produtoRecebido)
        return std::nullopt;
    return Recusa{ValidacaoEtiqueta::tr("Produto não permitido!\nO lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!")
                      .arg(idOrdemLista, idTabelaLista, conferencia.recepcoes.join(QStringLiteral(", "))),
                  18, false};
}

std::optional<Recusa> validarProdutoFamilia(const ConferenciaProduto &conferencia, int versaoControleEstoque,
                                            int utilizaRendimento, double idFamilia, const QString &descFamilia,
                                            const QString &produto)
{
    // An order without a family has none to hold the product against.
    if (versaoControleEstoque != 1 || idFamilia == 0)
        return std::nullopt;
    // An order that asks for leftovers is exempt from the family rule, unless utilizaRendimento is
    // 1, in which case the rule applies to it as well.
    if (utilizaRendimento != 1 && conferencia.exigeSobra)
        return std::nullopt;
    if (conferencia.produtoDaFamilia)
        return std::nullopt;
    return Recusa{ValidacaoEtiqueta::tr("O Produto %1 não pertence à Família %2").arg(produto.trimmed(), descFamilia), 27, false};
}

// True when the count of slaughter quarters for the box is 0. Only such boxes have their date
// checked at confirmation.
bool caixaSemQuarteioAbate(Database &db, const QString &numeroCaixa)
{
    Query q(db);
    preparar(q, RastreabilidadeSql::CaixaComQuarteioAbate());
    q.ParamByName(QStringLiteral("numero_caixa")).AsString(numeroCaixa);
    q.Open();
    return q.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger() == 0;
}

// Repeats the slaughter date check when the box is confirmed. A box that is not in stock or has no
// date passes, since there is nothing to compare.
std::optional<Recusa> validarDataAbateConfirmacao(Database &db, const ContextoLeitura &ctx, const QString &numeroCaixa)
{
    if (!ctx.dataAbateOrdem.isValid() || numeroCaixa.isEmpty())
        return std::nullopt;
    const LinhaEstoque r = buscarLoteEntrada(db, ctx.codigoEmpresa, numeroCaixa);
    const QDate lida = r.value(QStringLiteral("DATA_ABATE")).toDate();
    // The two tests that query the database come last, so a box whose date matches costs only the
    // stock look-up. The refusal needs a known, different date, a box without a slaughter quarter
    // and a destination that requires the date.
    if (!lida.isValid() || lida == ctx.dataAbateOrdem || !caixaSemQuarteioAbate(db, numeroCaixa)
        || !destinoExigeDataAbate(db, ctx))
        return std::nullopt;
    return dataAbateDiferente(lida);
}
