/*
 * Gathers what the checks on a box need before it is recorded, then turns the box into weighing
 * rows on the server. The SQL builders return only text, some nested inside others so that a
 * combined read and a single read use the same statement, and the functions after them bind values
 * and read rows. AbreConferenciaCaixa opens the combined check, and ConferenciaDoProduto and
 * LayoutExportacaoDe can then read from that one open cursor. GravaPesagem splits the weight,
 * settles the numbering, and for each piece looks for a quarter, tests for a shipped label and
 * calls the server function. The traceability box is carried in a local from piece to piece, so
 * the pieces must run in order, and the caller's callback runs last, just before the confirmation.
 */
#include "RegistroPesagem.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/EscopoTransacao.h"
#include "database/Query.h"
#include "traceability/RastreabilidadeSql.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace RegistroPesagemSql {
// Named notation ties each value to the server function's argument by name, so the order here is
// free but a renamed argument on the server breaks the call. GravaPesagem binds these placeholders
// for each piece and copies the five returned columns into PecaGravada.
QString GravarPeca()
{
    return QStringLiteral(R"(SELECT ID_PESAGEM_DESOSSA, NUMERO, ID_LOTE_ENTRADA, NUMERO_CAIXA_QUARTEIO, DATA_MOVIMENTO
  FROM pkg_pesagem_desossa.gravar_peca(
    p_id_ordem_producao => :ID_ORDEM_PRODUCAO, p_peso => :PESO, p_sequencial_produto => :SEQUENCIAL_PRODUTO,
    p_id_pesagem_desossa => :ID_PESAGEM_DESOSSA, p_usuario => :USUARIO, p_forma_entrada => :FORMA_ENTRADA,
    p_nome_terminal => :NOME_TERMINAL, p_hora_inicio_dia => :HORA_INICIO_DIA,
    p_id_qualidade_carcaca => :ID_QUALIDADE_CARCACA, p_id_tipificacao_gado => :ID_TIPIFICACAO_GADO,
    p_id_especie_gado => :ID_ESPECIE_GADO, p_id_parametro_lote => :ID_PARAMETRO_LOTE,
    p_id_local_producao => :ID_LOCAL_PRODUCAO, p_id_lote_entrada_leitura => :ID_LOTE_ENTRADA_LEITURA,
    p_id_lote_entrada => :ID_LOTE_ENTRADA, p_id_endereco_almoxarifado => :ID_ENDERECO_ALMOXARIFADO,
    p_id_registro_abate => :ID_REGISTRO_ABATE, p_etiqueta_rastreabilidade => :ETIQUETA_RASTREABILIDADE,
    p_banda => :BANDA, p_tara_gancheira => :TARA_GANCHEIRA, p_tara_carretilha => :TARA_CARRETILHA,
    p_tara_gancheira_produto => :TARA_GANCHEIRA_PRODUTO, p_tara_carretilha_produto => :TARA_CARRETILHA_PRODUTO,
    p_tara_balancim => :TARA_BALANCIM, p_id_recipiente_industrial => :ID_RECIPIENTE_INDUSTRIAL,
    p_peso_recipiente => :PESO_RECIPIENTE, p_qtde_vara => :QTDE_VARA, p_tara_total_vara => :TARA_TOTAL_VARA,
    p_atualiza_tara_gancheira => :ATUALIZA_TARA_GANCHEIRA,
    p_produto_composto => :PRODUTO_COMPOSTO, p_id_lote_entrada_composto => :ID_LOTE_ENTRADA_COMPOSTO,
    p_especie_movimento_composicao => :ESPECIE_MOVIMENTO_COMPOSICAO, p_peso_composicao => :PESO_COMPOSICAO,
    p_tipo_movimento_composicao => :TIPO_MOVIMENTO_COMPOSICAO, p_numero_caixa_composicao => :NUMERO_CAIXA_COMPOSICAO,
    p_id_parametro_lote_composicao => :ID_PARAMETRO_LOTE_COMPOSICAO, p_quantidade_composicao => :QUANTIDADE_COMPOSICAO,
    p_id_linha_producao_composicao => :ID_LINHA_PRODUCAO_COMPOSICAO,
    p_codigo_almoxarifado_composicao => :CODIGO_ALMOXARIFADO_COMPOSICAO,
    p_insere_quarteio => :INSERE_QUARTEIO, p_id_linha_producao => :ID_LINHA_PRODUCAO,
    p_codigo_almoxarifado => :CODIGO_ALMOXARIFADO, p_id_carcaca_pesagem => :ID_CARCACA_PESAGEM,
    p_tipo_peca => :TIPO_PECA, p_tara_quarteio => :TARA_QUARTEIO, p_id_tabela_pcp_tendal => :ID_TABELA_PCP_TENDAL,
    p_data_producao => :DATA_PRODUCAO, p_numero => :NUMERO))");
}

// Only the first number comes back. GravaPesagem derives the rest by adding the piece index, so it
// relies on the reserved numbers being consecutive: 3 pieces with 41 returned become 41, 42 and
// 43.
QString ReservaNumeros()
{
    return QStringLiteral(R"(SELECT pkg_pesagem_desossa.reservar_numeros(:ID_ORDEM_PRODUCAO, :QUANTIDADE) AS NUMERO)");
}

// LOTE_ENTRADA is joined twice: QLE is the box the quarter points to, LE is an open box with the
// same NUMERO_CAIXA, which may be a different row. A quarter with a piece type is matched by
// slaughter record, type and side; the box number serves only quarters whose TIPO_PECA is null.
// When several boxes qualify, the lowest ID_LOTE_ENTRADA wins, which keeps the choice repeatable.
QString RegistroQuarteio()
{
    return QStringLiteral(R"(SELECT LE.ID_LOTE_ENTRADA
  FROM ZELTA_PCP.QUARTEIO Q
  JOIN ZELTA_PCP.LOTE_ENTRADA QLE ON QLE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.NUMERO_CAIXA = QLE.NUMERO_CAIXA
 WHERE Q.DATA_ESTORNO IS NULL
   AND LE.EXPEDIDO = 0 AND LE.CANCELADO = 0
   AND ((Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND Q.TIPO_PECA = :TIPO_PECA AND Q.BANDA = :BANDA)
        OR (Q.TIPO_PECA IS NULL AND QLE.NUMERO_CAIXA = :NUMERO_CAIXA))
 ORDER BY LE.ID_LOTE_ENTRADA
 LIMIT 1)");
}

// A quarter without a piece type counts as type 0 here, so a box with tipoPeca 0 finds it. Passing
// 0 as ID_LOTE_ENTRADA switches the last filter off, and a shipped box of that side and type is
// then enough; a nonzero id narrows the test to that one box.
QString EtiquetaExpedida()
{
    return QStringLiteral(R"(SELECT 1
  FROM ZELTA_PCP.QUARTEIO Q
  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
 WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
   AND Q.BANDA = :BANDA
   AND COALESCE(Q.TIPO_PECA, 0) = :TIPO_PECA
   AND LE.EXPEDIDO = 1 AND LE.CANCELADO = 0
   AND Q.DATA_ESTORNO IS NULL AND Q.USUARIO_ESTORNO IS NULL
   AND (:ID_LOTE_ENTRADA = 0 OR LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA)
 LIMIT 1)");
}

QString SituacaoTabela()
{
    return QStringLiteral(R"(SELECT SITUACAO FROM ZELTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :ID_TABELA_PCP)");
}

// The automatic quarter rule is asked only when the first CONFIG_ZELTA row has GERAR_ESTOQUE_ABATE
// = 'X'. With another value, a null or no configuration row, the comparison is not true and the
// flag is 0.
QString ProdutoConfirmacao()
{
    return QStringLiteral(R"(SELECT P.SEQUENCIAL_PRODUTO, COALESCE(P.PESO_BRUTO, 0) AS PESO_BRUTO,
       CASE WHEN (SELECT C.GERAR_ESTOQUE_ABATE FROM ZELTA.CONFIG_ZELTA C ORDER BY C.ID_CONFIG_ZELTA LIMIT 1) = 'X'
            THEN pkg_regra_quarteio_automatico.produto_quarteio_automatico(P.SEQUENCIAL_PRODUTO) ELSE 0 END
         AS QUARTEIO_AUTOMATICO
  FROM ZELTA_VEN.PRODUTO P
 WHERE P.CODIGO_PRODUTO = TRIM(:CODIGO_PRODUTO))");
}

// The multi-argument arg() fills %1 to %8 in one pass, so a percent sign inside an inserted
// statement is not taken for a placeholder; chained single calls would lose that. The product is
// joined with LEFT JOIN ... ON TRUE, so an unknown code still gives a row, with null product
// columns. The layout join also requires IMPRIME_ETIQUETA = 1, so without a label the layout
// columns are null and the checks still arrive in one row.
QString ConferenciaCaixa()
{
    // Each part is the statement of its own check, so this never drifts from
    // them. The checks are one row (OFFSET 0 keeps it one evaluation, one new
    // id), repeated on each field of the label's layout.
    return QStringLiteral(R"(SELECT C.*, LC.SQL, LC.ORDEM_REGISTRO, LC.FIXO, LC.ID_LAYOUT_EXP_CAMPO, LC.ORDEM, LC.TIPO,
       LC.FORMATO, LC.TAMANHO, LC.CONTEUDO, LC.NOME
  FROM (SELECT (SELECT array_agg(R.ID_RECEPCAO_PRODUTO ORDER BY R.ID_RECEPCAO_PRODUTO) FROM (%1) R) AS RECEPCOES,
               EXISTS (%2) AS PRODUTO_RECEBIDO,
               COALESCE((SELECT S.SOBRA FROM (%3) S), 0) AS SOBRA,
               EXISTS (%4) AS PRODUTO_DA_FAMILIA,
               (SELECT T.SITUACAO FROM (%5) T) AS SITUACAO_TABELA,
               P.SEQUENCIAL_PRODUTO, P.PESO_BRUTO, P.QUARTEIO_AUTOMATICO,
               nextval('zelta_pec.sq_pesagem_desossa') AS ID_PESAGEM_DESOSSA,
               D.*
          FROM (%6) D
          LEFT JOIN (%7) P ON TRUE
        OFFSET 0) C
  LEFT JOIN (%8) LC ON LC.ID_LAYOUT_EXP = C.LAYOUT AND C.IMPRIME_ETIQUETA = 1
 ORDER BY LC.ORDEM_REGISTRO, LC.ORDEM)")
        .arg(RastreabilidadeSql::RecepcoesOrdem(), RastreabilidadeSql::ProdutoRecepcao(),
             RastreabilidadeSql::OrdemExigeSobra(), RastreabilidadeSql::ProdutoFamilia(), SituacaoTabela(),
             VerificaDestinoSql::VerificaDestino(), ProdutoConfirmacao(), LayoutsCampos());
}

// LIBERACAO is fixed at 1, and the user is the one who opened the database session, not a value
// the caller passes. The time is cut to whole seconds by LOCALTIMESTAMP(0).
QString GravaLog()
{
    return QStringLiteral(R"(INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA_LOG
  (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)
VALUES (nextval('zelta_pec.sq_pesagem_desossa_log'), :ID_PESAGEM_DESOSSA, LOCALTIMESTAMP(0), SESSION_USER,
        :DESCRICAO, 1, :ID_ORDEM_PRODUCAO))");
}

QString AtualizaSituacaoOrdem()
{
    return QStringLiteral(R"(UPDATE ZELTA_PCP.ORDEM_PRODUCAO SET SITUACAO = 'P' WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)");
}

// The parentheses join records to their fields first and attach the result to the layout
// afterwards. A record without fields therefore drops out, while a layout with nothing to show
// keeps one row whose field columns are null, which LayoutExportacaoDe recognises by
// ID_LAYOUT_EXP_CAMPO.
QString LayoutsCampos()
{
    return QStringLiteral(R"(SELECT L.ID_LAYOUT_EXP, L.SQL, R.ORDEM AS ORDEM_REGISTRO, COALESCE(R.FIXO, 0) AS FIXO,
       C.ID_LAYOUT_EXP_CAMPO, C.ORDEM, C.TIPO, C.FORMATO, COALESCE(C.TAMANHO, 0) AS TAMANHO, C.CONTEUDO, C.NOME
  FROM ZELTA_VEN.LAYOUT_EXP L
  LEFT JOIN (ZELTA_VEN.LAYOUT_EXP_REGISTRO R
             JOIN ZELTA_VEN.LAYOUT_EXP_CAMPO C ON C.ID_LAYOUT_EXP_REGISTRO = R.ID_LAYOUT_EXP_REGISTRO)
    ON R.ID_LAYOUT_EXP = L.ID_LAYOUT_EXP)");
}

// The sort is part of the contract: LayoutExportacaoDe appends fields in row order, so record
// order followed by field order becomes the order of the list.
QString LayoutCampos()
{
    return QStringLiteral(R"(SELECT LC.* FROM (%1) LC
 WHERE LC.ID_LAYOUT_EXP = :ID_LAYOUT_EXP
 ORDER BY LC.ORDEM_REGISTRO, LC.ORDEM)").arg(LayoutsCampos());
}

// Starts from the order's weighings and reaches the material through the consumed box and its
// product. Weighings without such a box fall out at the inner joins, and DISTINCT gives one row
// per layout however many boxes share it.
QString EtiquetasMaterial()
{
    return QStringLiteral(R"(SELECT DISTINCT M.ID_LAYOUT_EXP
  FROM ZELTA_PEC.PESAGEM_DESOSSA PD
  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
 WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
   AND M.ID_LAYOUT_EXP IS NOT NULL)");
}

QString ProximoNumero()
{
    return QStringLiteral(R"(SELECT pkg_pesagem_desossa.proximo_numero(:ID_ORDEM_PRODUCAO) AS NUMERO)");
}
}

namespace {
// Both label-reading forms count as reader, with or without the scale. GravaPesagem uses this to
// decide whether label-derived values, such as the address read or the slaughter record, are sent.
bool leitor(FormaEntrada f)
{
    return f == FormaEntrada::Leitor || f == FormaEntrada::LeitorBalanca;
}

}

// The values bound here serve every statement nested in ConferenciaCaixa, because a named
// parameter is bound once however often its name appears. The query stays open for the caller,
// which must read it before reusing it.
void AbreConferenciaCaixa(Query &q, const QString &produto, double idOrdemProducao, double idTabelaPcp,
                          double idFamilia)
{
    q.Prepared = true;
    // The caller hands over its own query, so text from an earlier use must go before the new
    // statement is appended.
    q.SQL.clear();
    q.SQL << RegistroPesagemSql::ConferenciaCaixa();
    q.ParamByName("CODIGO_PRODUTO").AsString(produto.trimmed());
    // A code that does not convert to a number is sent as null, so a comparison with the numeric
    // parameter matches nothing instead of matching a made-up value such as 0.
    if (const auto numero = codigoProdutoNumero(produto))
        q.ParamByName("CODIGO_PRODUTO_NUMERO").AsInteger(*numero);
    else
        q.ParamByName("CODIGO_PRODUTO_NUMERO").SetNull();
    q.ParamByName("ID_ORDEM_PRODUCAO").AsFloat(idOrdemProducao);
    q.ParamByName("ID_TABELA_PCP").AsFloat(idTabelaPcp);
    q.ParamByName("ID_FAMILIA").AsFloat(idFamilia);
    q.Open();
}

// Reads the current row only and does not move the cursor. Since the check values repeat on each
// layout row, it may run before or after LayoutExportacaoDe.
ConferenciaProduto ConferenciaDoProduto(Query &conferencia)
{
    ConferenciaProduto c;
    // numeric[] arrives as its text, "{300,301}".
    QString recepcoes = conferencia.FieldByName("RECEPCOES").AsString();
    recepcoes.remove(u'{').remove(u'}');
    // An empty or null array leaves no parts, so the list stays empty instead of holding a blank
    // id. Rounding through a double normalises the numeric text: "{300,301.00}" gives "300" and
    // "301".
    for (const QString &id : recepcoes.split(u',', Qt::SkipEmptyParts))
        c.recepcoes << QString::number(std::llround(id.toDouble()));
    c.produtoRecebido = conferencia.FieldByName("PRODUTO_RECEBIDO").AsBoolean();
    c.exigeSobra = conferencia.FieldByName("SOBRA").AsInteger() == 1;
    c.produtoDaFamilia = conferencia.FieldByName("PRODUTO_DA_FAMILIA").AsBoolean();
    return c;
}

LayoutExportacao LayoutExportacaoDe(Query &q)
{
    LayoutExportacao l;
    // The cursor is rewound first, so the layout is complete even if the caller has already moved
    // through the rows.
    for (q.First(); !q.Eof(); q.Next()) {
        // Taken before the null test below, so a layout that has a query but no fields still
        // returns its query. With no layout at all, the column is null and both parts stay empty.
        l.sql = q.FieldByName("SQL").AsString();
        if (q.FieldByName("ID_LAYOUT_EXP_CAMPO").IsNull())
            continue; // a layout without fields, or none
        CampoLayoutDestino f;
        f.ordemRegistro = q.FieldByName("ORDEM_REGISTRO").AsFloat();
        f.fixo = int(q.FieldByName("FIXO").AsInteger());
        f.tipo = q.FieldByName("TIPO").AsString();
        f.formato = q.FieldByName("FORMATO").AsString();
        f.tamanho = q.FieldByName("TAMANHO").AsFloat();
        f.conteudo = q.FieldByName("CONTEUDO").AsString();
        l.campos.push_back(f);
    }
    // In the combined check the same rows carry the check values, and the loop has just run past
    // the end. Without this, a caller reading those values next would find no current row.
    q.First();
    return l;
}

// An id that matches no layout gives no rows, and the result is then an empty query with no fields
// rather than an error.
LayoutExportacao LeLayoutExportacao(Database &db, double idLayout)
{
    Query q(db);
    q.Prepared = true;
    q.StatementSavepoint = false; // a failure drops the caller's whole transaction anyway
    q.SQL << RegistroPesagemSql::LayoutCampos();
    q.ParamByName("ID_LAYOUT_EXP").AsFloat(idLayout);
    q.Open();
    return LayoutExportacaoDe(q);
}

double ProximoNumeroCarcaca(Database &db, double idOrdemProducao)
{
    Query q(db);
    q.Prepared = true;
    q.SQL << RegistroPesagemSql::ProximoNumero();
    q.ParamByName("ID_ORDEM_PRODUCAO").AsFloat(idOrdemProducao);
    q.Open();
    return q.FieldByName("NUMERO").AsFloat();
}

// There are three ways out: a refusal returns with gravada false and no pieces, an exception
// passes through, and success confirms the scope. Only the last reaches confirma(), so a new early
// return placed after the scope is opened undoes the box by itself.
ResultadoGravacao GravaPesagem(Database &db, const PesagemCaixa &caixa,
                               const std::function<void(const ResultadoGravacao &)> &antesDeConfirmar)
{
    ResultadoGravacao res;
    // The tare guards come before any database work, so a box refused here neither consumes
    // numbers nor opens a transaction.
    if (caixa.taraGancheira < 0) {
        res.recusa = QCoreApplication::translate("RegistroPesagem", "Valor da tara gancheira não pode ser menor que zero!");
        res.motivo = QStringLiteral("TARA_GANCHEIRA");
        return res;
    }
    if (caixa.taraCarretilha < 0) {
        res.recusa = QCoreApplication::translate("RegistroPesagem", "Valor da tara carretilha não pode ser menor que zero!");
        res.motivo = QStringLiteral("TARA_CARRETILHA");
        return res;
    }
    // A count of zero or less is treated as one piece, which also keeps the hook-rack tare
    // division further down away from zero.
    const int pecas = caixa.pecas < 1 ? 1 : caixa.pecas;
    const std::vector<double> pesos = PesosDasPecas(caixa.pesoCaixa, pecas);
    // The per-piece list is used only if it covers every piece. With 3 pieces and 2 entries it is
    // ignored and all three take the box's own values, so indexing by piece never runs past the
    // list.
    const bool listaGancheira = caixa.forma == FormaEntrada::LeitorBalanca && pecas > 1
                                && caixa.pecasGancheira.size() >= size_t(pecas);

    // The box's numbers are taken in a short transaction of their own, so the
    // order's counter is never held while the label goes to its printer. Inside
    // a caller's transaction (a batch) each piece takes its number there, unless
    // the caller took them beforehand.
    double primeiroNumero = caixa.numeroReservado;
    // Reserved numbers belong to the box's order alone, so a listed piece of another order must
    // not draw from them. An entry with order 0 falls back to the box's order and passes, and an
    // empty list passes as well.
    const bool umaOrdem = std::all_of(caixa.pecasGancheira.begin(), caixa.pecasGancheira.end(), [&](const PecaGancheira &p) {
        return p.idOrdemProducao == 0 || p.idOrdemProducao == caixa.idOrdemProducao;
    });
    // Reserves only when the caller brought no number, no transaction is open and all pieces share
    // the order. Otherwise primeiroNumero may stay 0 and each piece is numbered by the server.
    // This has to run before the scope below, which would put the reservation inside the box's
    // transaction.
    if (primeiroNumero == 0 && !db.InTransaction() && (umaOrdem || !listaGancheira)) {
        Query q(db);
        q.Prepared = true;
        q.SQL << RegistroPesagemSql::ReservaNumeros();
        q.ParamByName("ID_ORDEM_PRODUCAO").AsFloat(caixa.idOrdemProducao);
        q.ParamByName("QUANTIDADE").AsInteger(pecas);
        q.Open();
        primeiroNumero = q.FieldByName("NUMERO").AsFloat();
    }

    // From here on, leaving the function without confirma() undoes what the pieces wrote.
    EscopoTransacao escopo(db, "gravacao_caixa");
    double idLoteEntrada = caixa.idLoteEntrada; // carried from piece to piece, as the screen's member
    for (int i = 0; i < pecas; ++i) {
        const PecaGancheira *pg = listaGancheira ? &caixa.pecasGancheira[size_t(i)] : nullptr;
        // Slaughter record, side and label of a listed piece are taken as they stand, even when
        // zero or empty. Only the product and the order below fall back to the box's values.
        const double registroAbate = pg ? pg->idRegistroAbate : caixa.idRegistroAbate;
        const double banda = pg ? pg->banda : caixa.banda;
        const QString codBarra = pg ? pg->codBarEtiqueta : caixa.codBarra;
        const double produto = (pg && pg->sequencialProduto != 0) ? pg->sequencialProduto : caixa.sequencialProduto;
        const double ordem = (pg && pg->idOrdemProducao != 0) ? pg->idOrdemProducao : caixa.idOrdemProducao;

        // An existing quarter of this carcass side (or of the label's box) is consumed
        // instead of making a new one.
        double caixaQuarteio = 0;
        // A listed piece needs its own search, since each may come from another carcass. Other
        // pieces search until a box is known; an automatic quarter product keeps searching even
        // then, because the result also decides whether a new quarter is requested.
        const bool precisaQuarteio = pg || idLoteEntrada == 0 || caixa.quarteioAutomatico;
        if (precisaQuarteio && (registroAbate != 0 || !codBarra.isEmpty())) {
            Query q(db);
            q.StatementSavepoint = false; // any error drops the whole box: no statement is undone alone
            q.SQL << RegistroPesagemSql::RegistroQuarteio();
            // A missing slaughter record or label is passed as null, which equals nothing in SQL,
            // so only the branch of the search that has a real key can match.
            q.ParamByName("ID_REGISTRO_ABATE").AsFloatOrNull(registroAbate);
            q.ParamByName("TIPO_PECA").AsFloat(caixa.tipoPeca);
            q.ParamByName("BANDA").AsFloat(banda);
            q.ParamByName("NUMERO_CAIXA").AsStringOrNull(codBarra);
            q.Open();
            if (!q.IsEmpty())
                caixaQuarteio = q.FieldByName("ID_LOTE_ENTRADA").AsFloat();
        }
        // A listed piece replaces the carried box even with 0, so it never inherits the previous
        // piece's box. Otherwise a box already known is kept, and a found quarter comes before the
        // label's row: quarter 512 and label box 77 give 512, and without a quarter 77 is used.
        if (pg)
            idLoteEntrada = caixaQuarteio;
        else if (idLoteEntrada == 0)
            idLoteEntrada = caixaQuarteio != 0 ? caixaQuarteio : caixa.idLoteEntradaEtiqueta;
        // caixaQuarteio is also 0 when no search ran, so an automatic product with neither
        // slaughter record nor label still asks for a new quarter, unless its movement form is
        // "S".
        const bool insereQuarteio = caixaQuarteio == 0 && caixa.quarteioAutomatico
                                    && caixa.formaMovimentacao != QLatin1String("S");

        if (registroAbate != 0) {
            Query q(db);
            q.StatementSavepoint = false;
            q.SQL << RegistroPesagemSql::EtiquetaExpedida();
            q.ParamByName("ID_REGISTRO_ABATE").AsFloat(registroAbate);
            q.ParamByName("BANDA").AsFloat(banda);
            q.ParamByName("TIPO_PECA").AsFloat(caixa.tipoPeca);
            // With a label reader the test is limited to the label's own box when its row is
            // known. For other forms 0 is sent, and a shipped box of this side and piece type
            // stops the weighing.
            q.ParamByName("ID_LOTE_ENTRADA").AsFloat(leitor(caixa.forma) ? caixa.idLoteEntradaEtiqueta : 0);
            q.Open();
            if (!q.IsEmpty()) {
                res.recusa = QCoreApplication::translate("RegistroPesagem", "Esta etiqueta ja foi expedida no sistema!!");
                res.motivo = QStringLiteral("EXPEDIDA");
                // Earlier pieces were already added to the result, but their rows are about to be
                // undone, so the caller must not see their ids.
                res.pecas.clear();
                return res; // the scope rolls back every piece already written
            }
        }

        Query q(db);
        q.Prepared = true;
        q.StatementSavepoint = false;
        q.SQL << RegistroPesagemSql::GravarPeca();
        // A weighing by scale alone sends no traceability box, even if the search above found one;
        // there the search only influences whether a quarter is created.
        const double lote = caixa.forma == FormaEntrada::Balanca ? 0 : idLoteEntrada;
        q.ParamByName("ID_ORDEM_PRODUCAO").AsFloat(ordem);
        q.ParamByName("PESO").AsFloat(pesos[size_t(i)]);
        q.ParamByName("SEQUENCIAL_PRODUTO").AsFloat(produto);
        // The id drawn with the checks can identify just one row, so the first piece takes it and
        // the later ones leave theirs to the server. Sending it for each piece would repeat the
        // same key.
        q.ParamByName("ID_PESAGEM_DESOSSA").AsFloatOrNull(i == 0 ? caixa.primeiroIdPesagem : 0);
        q.ParamByName("USUARIO").AsStringOrNull(caixa.usuario);
        q.ParamByName("FORMA_ENTRADA").AsString(ValorFormaEntrada(caixa.forma));
        q.ParamByName("NOME_TERMINAL").AsStringOrNull(caixa.nomeTerminal);
        q.ParamByName("HORA_INICIO_DIA").AsStringOrNull(caixa.utilizaRendimento ? caixa.horaInicioDia : QString());
        // The selectors may hold values while their panel is hidden, so without the panel nulls
        // are sent instead of what they contain.
        if (caixa.painelEspecie) {
            q.ParamByName("ID_QUALIDADE_CARCACA").SetValue(pg ? pg->idQualidade : caixa.idQualidade);
            q.ParamByName("ID_TIPIFICACAO_GADO").SetValue(pg ? pg->idTipificacao : caixa.idTipificacao);
            q.ParamByName("ID_ESPECIE_GADO").SetValue(pg ? pg->idEspecie : caixa.idEspecie);
        } else {
            q.ParamByName("ID_QUALIDADE_CARCACA").SetNull();
            q.ParamByName("ID_TIPIFICACAO_GADO").SetNull();
            q.ParamByName("ID_ESPECIE_GADO").SetNull();
        }
        q.ParamByName("ID_PARAMETRO_LOTE").AsFloatOrNull(caixa.utilizaRendimento ? caixa.idParametroLote : 0);
        q.ParamByName("ID_LOCAL_PRODUCAO").AsFloatOrNull(caixa.idLocalProducao);
        // This repeats ID_LOTE_ENTRADA only when a label was read, which lets the server tell a
        // box that came from a reading from one that did not.
        q.ParamByName("ID_LOTE_ENTRADA_LEITURA").AsFloatOrNull(leitor(caixa.forma) ? lote : 0);
        q.ParamByName("ID_LOTE_ENTRADA").AsFloatOrNull(lote);

        double endereco = caixa.idEnderecoEscolhido;
        const double enderecoLeitura = pg ? pg->idEnderecoAlmoxarifado : caixa.idEnderecoLeitura;
        if (leitor(caixa.forma) && enderecoLeitura != 0)
            endereco = enderecoLeitura;
        if (caixa.quarteioAutomatico)
            endereco = caixa.idEnderecoLinha;
        q.ParamByName("ID_ENDERECO_ALMOXARIFADO").AsFloatOrNull(endereco);
        q.ParamByName("ID_REGISTRO_ABATE").AsFloatOrNull((leitor(caixa.forma) || pg) ? registroAbate : 0);
        // A listed piece sends its own label, while a plain box sends the text of the label edit,
        // not codBarra, which serves the quarter search above.
        q.ParamByName("ETIQUETA_RASTREABILIDADE")
            .AsStringOrNull(pg ? pg->codBarEtiqueta : (leitor(caixa.forma) ? caixa.etiqueta : QString()));
        // Only sides 1 and 2 are stored; another value is sent as no side, although the searches
        // above used it unchanged.
        q.ParamByName("BANDA").AsFloatOrNull((banda == 1 || banda == 2) ? banda : 0);
        // The hook-rack tare is for the whole rack, so a listed piece carries an equal share: 12
        // over 4 pieces is 3 each. Without a list only a single-piece box sends it, and several
        // pieces send none.
        if (pg)
            q.ParamByName("TARA_GANCHEIRA").AsFloat(caixa.taraGancheira / pecas);
        else
            q.ParamByName("TARA_GANCHEIRA").AsFloatOrNull(pecas == 1 ? caixa.taraGancheira : 0);
        q.ParamByName("ATUALIZA_TARA_GANCHEIRA").AsInteger(pg ? 1 : 0);
        q.ParamByName("TARA_CARRETILHA").AsFloat(caixa.taraCarretilha);
        q.ParamByName("TARA_GANCHEIRA_PRODUTO").AsFloat(caixa.taraGancheiraProduto);
        q.ParamByName("TARA_CARRETILHA_PRODUTO").AsFloat(caixa.taraCarretilhaProduto);
        q.ParamByName("TARA_BALANCIM").AsFloat(caixa.taraBalancim);
        q.ParamByName("ID_RECIPIENTE_INDUSTRIAL").SetValue(caixa.idRecipiente);
        q.ParamByName("PESO_RECIPIENTE").SetValue(caixa.pesoRecipiente);
        q.ParamByName("QTDE_VARA").AsFloat(caixa.qtdeVara);
        q.ParamByName("TARA_TOTAL_VARA").AsFloat(caixa.taraTotalVara);

        // The composite box is passed on only together with a request for a new quarter. If an
        // existing quarter was found, its data is left out.
        const bool composta = insereQuarteio && caixa.composta.has_value();
        q.ParamByName("PRODUTO_COMPOSTO").AsInteger(composta ? 1 : 0);
        // A default object stands in when there is no composition, so its parameters are still
        // bound, with empty values, and the optional is never read while empty.
        const CaixaComposta c = composta ? *caixa.composta : CaixaComposta{};
        q.ParamByName("ID_LOTE_ENTRADA_COMPOSTO").AsFloatOrNull(c.idLoteEntrada);
        q.ParamByName("ESPECIE_MOVIMENTO_COMPOSICAO").AsStringOrNull(c.especieMovimento);
        q.ParamByName("PESO_COMPOSICAO").AsFloatOrNull(c.peso);
        q.ParamByName("TIPO_MOVIMENTO_COMPOSICAO").AsFloatOrNull(c.tipoMovimento);
        q.ParamByName("NUMERO_CAIXA_COMPOSICAO").AsStringOrNull(c.numeroCaixa);
        q.ParamByName("ID_PARAMETRO_LOTE_COMPOSICAO").AsFloatOrNull(c.idParametroLote);
        q.ParamByName("QUANTIDADE_COMPOSICAO").AsFloatOrNull(c.quantidade);
        q.ParamByName("ID_LINHA_PRODUCAO_COMPOSICAO").AsFloatOrNull(c.idLinhaProducao);
        q.ParamByName("CODIGO_ALMOXARIFADO_COMPOSICAO").AsFloatOrNull(c.codigoAlmoxarifado);

        q.ParamByName("INSERE_QUARTEIO").AsInteger(insereQuarteio ? 1 : 0);
        q.ParamByName("ID_LINHA_PRODUCAO").AsFloatOrNull(caixa.idLinhaProducao);
        q.ParamByName("CODIGO_ALMOXARIFADO").AsFloatOrNull(caixa.codigoAlmoxarifado);
        q.ParamByName("ID_CARCACA_PESAGEM").AsFloatOrNull(pg ? pg->idCarcacaPesagem : caixa.idCarcacaPesagem);
        q.ParamByName("TIPO_PECA").AsFloatOrNull(caixa.tipoPeca);
        q.ParamByName("TARA_QUARTEIO").AsFloat(caixa.taraMostrada);
        q.ParamByName("ID_TABELA_PCP_TENDAL").AsFloatOrNull(caixa.idTabelaPcpTendal);
        if (caixa.dataProducao.isValid())
            q.ParamByName("DATA_PRODUCAO").AsDate(caixa.dataProducao);
        else
            q.ParamByName("DATA_PRODUCAO").SetNull();
        // Piece index i starts at 0, so with 41 as the first number the third piece gets 43.
        // Without a first number nothing is sent and the server numbers the piece.
        q.ParamByName("NUMERO").AsFloatOrNull(primeiroNumero != 0 ? primeiroNumero + i : 0);
        try {
            q.Open();
        } catch (const DatabaseError &e) {
            // This SQLSTATE is the server function's way of refusing a piece over the product
            // tare, so its message goes to the operator as a refusal and not as an error. The
            // failed statement has no savepoint of its own, so PostgreSQL accepts no further work
            // until the rollback; the box must end here. Other errors propagate.
            if (e.sqlState() == QLatin1String("ZP001")) {
                res.recusa = e.message();
                res.motivo = QStringLiteral("TARA_PRODUTO");
                res.pecas.clear();
                return res;
            }
            throw;
        }
        // Id, number, box and movement date come from the row the server returned, since it may
        // have assigned them itself. The weight is the share sent for this piece.
        PecaGravada g;
        g.idPesagem = q.FieldByName("ID_PESAGEM_DESOSSA").AsFloat();
        g.numero = q.FieldByName("NUMERO").AsFloat();
        g.peso = pesos[size_t(i)];
        g.idLoteEntrada = q.FieldByName("ID_LOTE_ENTRADA").AsFloat();
        g.numeroCaixaQuarteio = q.FieldByName("NUMERO_CAIXA_QUARTEIO").AsString();
        g.dataMovimento = q.FieldByName("DATA_MOVIMENTO").AsDateTime();
        res.pecas.push_back(g);
    }
    // Set before the callback so that it receives a complete result, though nothing is confirmed
    // yet. If the callback throws, the function ends without returning this result.
    res.gravada = true;
    if (antesDeConfirmar)
        antesDeConfirmar(res);
    // Must stay after the callback: confirming earlier would leave the rows in place when the
    // callback fails.
    escopo.confirma();
    return res;
}
