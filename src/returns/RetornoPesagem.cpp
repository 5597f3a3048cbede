/*
 * Turns a scanned or typed box code into the lot that entered an order, records what goes back to
 * stock from it, and undoes such a return. The lot found by lerEtiquetaRetorno travels inside
 * Retorno to gravarRetorno, which trusts only its identifiers and reads the weights again from the
 * database. Recording and undoing each run in one transaction: the row concerned is locked first,
 * the checks follow, and rows are written or deleted only after every check has passed. Refusals
 * come back as text in recusa with the success flag still false, while database errors are left to
 * the caller.
 */
#include "RetornoPesagem.h"

#include "EstornoSql.h"

#include "database/Database.h"
#include "database/Query.h"

#include <QCoreApplication>

namespace {
// Three decimals show whole grams, the same unit the weight check compares in, so the figures in a
// refusal agree with the decision.
QString kg(double v)
{
    return QString::number(v, 'f', 3);
}
} // namespace

// Works only on length and first character, so "123" becomes "R" + 12 zeros + "123", 16 characters
// in all. An empty code, or one already 16 or longer, comes back unchanged.
QString completarCodigoCurto(const QString &codigo)
{
    const int zeros = 16 - int(codigo.size());
    if (zeros <= 0 || codigo.isEmpty())
        return codigo;
    // The test is case sensitive: a lowercase "r" counts as part of the number and gets an "R" put
    // before it.
    const QChar primeiro = codigo.at(0);
    if (primeiro != u'R' && primeiro != u'A')
        return QStringLiteral("R") + QString(zeros - 1, u'0') + codigo;
    // The zeros go between the letter and the digits: "A123" lacks 12 characters and becomes "A" +
    // 12 zeros + "123".
    return primeiro + QString(zeros, u'0') + codigo.mid(1);
}

// The box number is trimmed here, so callers may pass raw reader text. Only the first row of the
// result is used.
std::optional<LoteLidoRetorno> lerEtiquetaRetorno(Database &db, const QString &numeroCaixa, double idOrdemProducao)
{
    Query q(db);
    q.SQL << EstornoSql::DadosEtiquetaRetorno();
    q.ParamByName(QStringLiteral("NUMERO_CAIXA")).AsString(numeroCaixa.trimmed());
    q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdemProducao);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const auto num = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    const auto dia = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsDateTime().date(); };
    LoteLidoRetorno l;
    l.idLoteEntrada = num("ID_LOTE_ENTRADA");
    l.sequencialProduto = num("SEQUENCIAL_PRODUTO");
    l.codigoProduto = q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
    l.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    l.dataProducao = dia("DATA_PRODUCAO");
    l.dataValidade = dia("DATA_VALIDADE");
    l.idItemRecepcaoProduto = num("ID_ITEM_RECEPCAO_PRODUTO");
    // A zero language on the lot means it has none of its own, and the plan's is taken instead.
    l.idIdioma = num("ID_IDIOMA") != 0 ? num("ID_IDIOMA") : num("ID_IDIOMA_PCP");
    l.idLayoutExp = num("ID_LAYOUT_EXP");
    l.idLinhaProducao = num("ID_LINHA_PRODUCAO");
    l.descricaoLinha = q.FieldByName(QStringLiteral("DESCRICAO_LINHA")).AsString();
    l.dataProgramacao = dia("DATA_PROGRAMACAO");
    l.pesoDesossa = num("PESO_DESOSSA");
    l.idTabelaPcpProducao = num("ID_TABELA_PCP_PRODUCAO");
    return l;
}

// The statement returns a count, so several open start rows still mean simply that the plan is
// running.
bool planoAtivo(Database &db, double idTabelaPcp)
{
    Query q(db);
    q.SQL << EstornoSql::PlanoAtivo();
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).AsFloat(idTabelaPcp);
    q.Open();
    return q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
}

// Sums by the lot read, without regard to the order. gravarRetorno calls it after locking that
// lot, so two stations cannot both work from the same old total.
double pesoJaRetornado(Database &db, double idLoteEntrada)
{
    Query q(db);
    q.SQL << EstornoSql::PesoRetornado();
    q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(idLoteEntrada);
    q.Open();
    return q.FieldByName(QStringLiteral("PESO_RETORNO")).AsFloat();
}

// The checks on tare and weight need no database and come before the transaction. Those that
// depend on stored data come after the lock, and all of them precede the first insert.
RetornoGravado gravarRetorno(Database &db, const Retorno &r, const std::function<void(const RetornoGravado &)> &antesDeConfirmar)
{
    RetornoGravado res;
    // A tare of exactly zero is accepted; only a negative one is refused.
    if (r.tara < 0) {
        res.recusa = QCoreApplication::translate("RetornoPesagem", "Valor Tara (") + QString::number(r.tara, 'f', 2)
                     + QCoreApplication::translate("RetornoPesagem", ") não pode ser menor que zero!");
        return res;
    }
    if (r.peso <= 0) {
        res.recusa = QCoreApplication::translate("RetornoPesagem", "Peso Zerado(0)!\rPeso Inválido!!");
        return res;
    }
    Transaction t(db);
    // Two stations returning from the same lot must not both pass the weight check.
    {
        // The row lock belongs to the transaction, not to this query object, so it outlives the
        // block and holds until the commit or rollback.
        Query trava(db);
        trava.SQL << EstornoSql::Caixa();
        trava.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(r.lido.idLoteEntrada);
        trava.Open();
    }
    // Read again under the lock: the box may have been reversed since its label
    // was read, and a return of a box back in stock whole would count its meat twice.
    double pesoEntrada = 0;
    {
        Query q(db);
        q.SQL << EstornoSql::PesoEntradaNaOrdem();
        q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(r.lido.idLoteEntrada);
        q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(r.idOrdemProducao);
        // The statement gives no row once the entry has been reversed, so a label read earlier is
        // refused here even though r.lido still carries its old data.
        if (!q.OpenAtMostOne()) {
            res.recusa = QStringLiteral("\r")
                + QCoreApplication::translate("RetornoPesagem", "Etiqueta inválida, ou não Efetuada a Entrada na Desossa!");
            return res;
        }
        pesoEntrada = q.FieldByName(QStringLiteral("PESO")).AsFloat();
    }
    // In grams, so returning exactly what is left is allowed.
    const double total = pesoJaRetornado(db, r.lido.idLoteEntrada) + r.peso;
    // With 10.000 kg entered and 7.500 already returned, 2.500 more gives 10000 against 10000 and
    // passes, while 2.501 gives 10001 and is refused. Comparing the doubles directly would refuse
    // 0.1 + 0.2 against 0.3, because that sum comes out slightly larger.
    if (qRound64(pesoEntrada * 1000) < qRound64(total * 1000)) {
        res.recusa = QCoreApplication::translate("RetornoPesagem", "Atenção! O Peso da Etiqueta Lida: ") + kg(pesoEntrada)
                     + QCoreApplication::translate("RetornoPesagem", " é Menor que o Peso de Retorno: ") + kg(total)
                     + QStringLiteral(" ! ");
        return res;
    }
    {
        // The new lot must be written before the return row, which needs its identifier. The
        // statement is opened rather than executed because it hands back the identifier and box
        // number of the lot it made.
        Query l(db);
        l.SQL << EstornoSql::GravaLoteRetorno();
        l.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsFloat(r.lido.idLinhaProducao);
        l.ParamByName(QStringLiteral("PESO")).AsFloat(r.peso);
        l.ParamByName(QStringLiteral("QUANTIDADE")).AsInteger(r.pecas);
        l.ParamByName(QStringLiteral("TARA")).AsFloat(r.tara);
        l.ParamByName(QStringLiteral("NOME_TERMINAL")).AsString(r.nomeTerminal);
        l.ParamByName(QStringLiteral("ID_TABELA_PCP")).AsFloatOrNull(r.lido.idTabelaPcpProducao);
        l.ParamByName(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")).AsFloatOrNull(r.lido.idItemRecepcaoProduto);
        l.ParamByName(QStringLiteral("ID_LOTE_ENTRADA_LIDO")).AsFloat(r.lido.idLoteEntrada);
        l.Open();
        res.idLoteEntrada = l.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
        res.numeroCaixa = l.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString();
    }
    {
        Query e(db);
        e.SQL << EstornoSql::GravaRetorno();
        e.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(r.idOrdemProducao);
        // The return row ties together both lots: the one read, against which later returns are
        // summed, and the new one, which estornarRetorno deletes.
        e.ParamByName(QStringLiteral("ID_LOTE_ENTRADA_LIDO")).AsFloat(r.lido.idLoteEntrada);
        e.ParamByName(QStringLiteral("PESO_RETORNO")).AsFloat(r.peso);
        e.ParamByName(QStringLiteral("QTDE_PECAS_RETORNO")).AsInteger(r.pecas);
        e.ParamByName(QStringLiteral("ID_LOTE_ENTRADA_RETORNO")).AsFloat(res.idLoteEntrada);
        e.ParamByName(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")).AsFloatOrNull(r.lido.idItemRecepcaoProduto);
        e.Open();
        res.idEntradaDesossaRetorno = e.FieldByName(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")).AsFloat();
    }
    // Set before the callback so that it receives a complete result, with the new box number to
    // print.
    res.gravado = true;
    // The parameter defaults to an empty function, and calling that would throw. An exception from
    // a real callback leaves before the commit, so no return stays recorded without its label.
    if (antesDeConfirmar)
        antesDeConfirmar(res);
    t.Commit();
    return res;
}

// Reads the return with its lot under lock, refuses if the lot has moved on, then deletes both.
// The checks and the deletions share one transaction, so the lot cannot be consumed between them.
ResultadoEstornoRetorno estornarRetorno(Database &db, double idEntradaDesossaRetorno, double codigoEmpresa)
{
    ResultadoEstornoRetorno res;
    Transaction t(db);
    Query q(db);
    q.SQL << EstornoSql::RetornoParaEstorno();
    q.ParamByName(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")).AsFloat(idEntradaDesossaRetorno);
    q.Open();
    if (q.IsEmpty()) {
        res.recusa = QCoreApplication::translate("RetornoPesagem",
                                                 "Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !");
        return res;
    }
    // A shipped lot has left the stock, so deleting its record would lose the trace of what went
    // out.
    if (q.FieldByName(QStringLiteral("EXPEDIDO")).AsInteger() == 1) {
        res.recusa =
            QCoreApplication::translate("RetornoPesagem", "Operação não permitida! Esta Etiqueta já foi baixada no estoque!");
        return res;
    }
    // A lot that went into a weighing since is consumed even when not flagged.
    if (q.FieldByName(QStringLiteral("CANCELADO")).AsInteger() == 1 || q.FieldByName(QStringLiteral("PESAGENS")).AsInteger() > 0) {
        res.recusa = QCoreApplication::translate(
            "RetornoPesagem", "Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!");
        return res;
    }
    // The lot to delete comes from the locked return row and not from the caller, so the two
    // deletions always concern the same pair.
    const double lote = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA_RETORNO")).AsFloat();
    {
        // The company is set on the session before the deletions, so that they already run under
        // it.
        Query e(db);
        e.SQL << EstornoSql::DefineEmpresa();
        e.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(codigoEmpresa);
        e.Open();
    }
    {
        // The return row refers to the lot, so it goes first and the lot it named goes after it.
        Query d(db);
        d.SQL << EstornoSql::ExcluiRetorno();
        d.ParamByName(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")).AsFloat(idEntradaDesossaRetorno);
        d.ExecSQL();
    }
    {
        Query d(db);
        d.SQL << EstornoSql::ExcluiLoteRetorno();
        d.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(lote);
        d.ExecSQL();
    }
    t.Commit();
    // Set only after the commit: if the commit throws, no caller sees a result that claims
    // success.
    res.estornado = true;
    return res;
}
