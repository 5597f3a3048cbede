/*
 * Decides whether a carcass may enter a production order, according to the requirements of the
 * destinations on the order's sales items, and builds the query and the text lines of the
 * destination label. The SQL functions supply the facts, and LeResumoDestino condenses the order's
 * destinations into one ResumoDestino. ValidaCarcacaDestino then compares that summary with a
 * DadosCarcaca filled beforehand, without touching the database, and returns the first refusal or
 * nothing. For labels, MontarColunaLayout must run once per field before SqlFinalEtiqueta closes
 * the statement, and LinhasEtiqueta turns column names and values into lines.
 */
#include "VerificaDestino.h"

#include "RegrasConfirmacao.h"
#include "database/Database.h"
#include "database/Query.h"

#include <QCoreApplication>

namespace VerificaDestinoSql {
// The carcass's slaughter record: by its carcass weighing, else by the quarter of the box read.
QString RegistroAbate()
{
    // A weighing id of 0 means none, and the guard stops it from matching records whose id is 0.
    // The origin is taken from the entry lot first, then from the side's final origin, then from
    // the slaughter lot. The side must come as a letter, since anything but B reads the column
    // PROCEDENCIA_FINAL. FM0000 pads the sequence, so 42 becomes 0042.
    return QStringLiteral(R"(SELECT R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, R.DATA_ABATE, R.SEQUENCIA_ABATE,
       R.CLASSIFICACAO_CHILE_A, R.CLASSIFICACAO_CHILE_B, LA.NUMERO_LOTE, LA.SEQUENCIA,
       COALESCE(LE.PROCEDENCIA, CASE WHEN :BANDA = 'B' THEN R.PROCEDENCIA_FINAL_B ELSE R.PROCEDENCIA_FINAL END,
                LA.ID_DESTINO_ABATE) AS ID_DESTINO_PROCEDENCIA,
       to_char(R.SEQUENCIA_ABATE, 'FM0000') AS LOTE_ETIQUETA,
       COALESCE(R.DIA::text, R.NUMERO_BRINCO) AS DIA,
       COALESCE(I.MESES_INICIO, 0) AS IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) AS IDADE_MAXIMA
  FROM ZELTA_PEC.REGISTRO_ABATE R
  LEFT JOIN ZELTA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  LEFT JOIN ZELTA_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
  LEFT JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA
 WHERE (R.ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM AND :ID_CARCACA_PESAGEM <> 0)
    OR R.ID_REGISTRO_ABATE = (SELECT Q.ID_REGISTRO_ABATE FROM ZELTA_PCP.QUARTEIO Q
                               WHERE Q.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA LIMIT 1)
 ORDER BY R.ID_REGISTRO_ABATE
 LIMIT 1)");
}

// Lists chamber readings by closing date, then reception readings. The order matters because
// ValidaCarcacaDestino judges maturation and hours by the first reading alone. The second SELECT
// matches columns by position: MATURACAO_SANITARIA lands in HORAS, and its mere presence sets
// MATURACAO to 1.
QString VerificaPH()
{
    return QStringLiteral(R"(SELECT X.CAMARA, X.RESULTADO_CLASSIFICACAO, X.HORAS, X.MATURACAO, X.VALOR_PH
  FROM (SELECT 1 AS FONTE, H.DATA_FECHAMENTO AS ORDEM, C.NUMERO || ' - ' || C.DESCRICAO AS CAMARA,
               HI.RESULTADO_CLASSIFICACAO,
               zelta.horas(zelta.diferenca_data_hora(H.DATA_FECHAMENTO, H.DATA_ABERTURA)) AS HORAS,
               H.MATURACAO, HI.VALOR_PH
          FROM ZELTA_PEC.HISTORICO_ABERTURA_CAMARA H
          JOIN ZELTA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM HI ON HI.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA
          LEFT JOIN ZELTA_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA
         WHERE HI.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
        UNION ALL
        SELECT 2, NULL, NULL, RI.RESULTADO_CLASSIFICACAO, RI.MATURACAO_SANITARIA,
               CASE WHEN RI.MATURACAO_SANITARIA IS NOT NULL THEN 1 ELSE 0 END, RI.VALOR_PH
          FROM ZELTA_PCP.RECEPCAO_ITEM_RASTREADO RI
         WHERE RI.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE) X
 ORDER BY X.FONTE, X.ORDEM)");
}

// Finds the disqualifying reasons recorded for this carcass that count for the order's
// destinations or for a domestic destination of type D. An anomaly marked AB applies to both
// sides, so it matches whichever side is asked for.
QString Desclassificacao()
{
    return QStringLiteral(R"(SELECT DM.MOTIVO_DESCLASSIFICACAO, D.SIGLA AS SIGLA_MERCADO
  FROM ZELTA_PEC.DESTINO_ABATE_MOTIVO DM
  JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE
 WHERE DM.DESCLASSIFICA = 1
   AND (D.ID_DESTINO_ABATE IN (SELECT OV.ID_DESTINO_ABATE
                                 FROM ZELTA_PCP.ORDEM_PRODUCAO O
                                 JOIN ZELTA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP
                                 JOIN ZELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA
                                WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)
        OR (D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D'))
   AND EXISTS (SELECT 1 FROM ZELTA_PEC.HISTORICO_ANOMALIA HA
                WHERE HA.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
                  AND HA.ID_MOTIVO_DESCLASSIFICACAO = DM.ID_MOTIVO_DESCLASSIFICACAO
                  AND (HA.BANDA = 'AB' OR HA.BANDA = :BANDA))
 ORDER BY D.SIGLA, DM.ID_DESTINO_ABATE_MOTIVO)");
}

// CHILE_PERMITIDA looks for the classification as a whole item of the semicolon list: with A;B,
// the value A is allowed and AB is not. An empty classification or a null list gives false, so a
// destination that demands the classification refuses the carcass.
QString Procedencias()
{
    return QStringLiteral(R"(SELECT D_P.SIGLA AS SIGLA_PROCEDENCIA, D_D.SIGLA AS SIGLA_DESTINO, DP.PERMITIR,
       D_D.DESCRICAO AS DESCRICAO_DESTINO, D_P.DESCRICAO AS DESCRICAO_PROCEDENCIA, DP.EXIGE_CLASSIFICACAO_CHILE,
       DP.ID_DESTINO_PROCEDENCIA, DP.ID_DESTINO_ABATE,
       (:CLASSIFICACAO <> '' AND :CLASSIFICACAO = ANY (string_to_array(COALESCE(DP.CLASSIFICACOES_PERMITIDAS, ''), ';')))
         AS CHILE_PERMITIDA
  FROM ZELTA_PEC.DESTINO_ABATE_PROCEDENCIA DP
  JOIN ZELTA_PEC.DESTINO_ABATE D_P ON D_P.ID_DESTINO_ABATE = DP.ID_DESTINO_PROCEDENCIA
  JOIN ZELTA_PEC.DESTINO_ABATE D_D ON D_D.ID_DESTINO_ABATE = DP.ID_DESTINO_ABATE
 WHERE DP.ID_DESTINO_PROCEDENCIA = :ID_DESTINO_PROCEDENCIA
   AND (DP.ID_DESTINO_ABATE IN (SELECT OV.ID_DESTINO_ABATE
                                  FROM ZELTA_PCP.ORDEM_PRODUCAO O
                                  JOIN ZELTA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP
                                  JOIN ZELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA
                                 WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)
        OR (D_D.MERCADO_INTERNO = 1 AND D_D.TIPO_DESTINO = 'D'))
 ORDER BY D_D.SIGLA)");
}

QString CarcacaDoQuarteio()
{
    return QStringLiteral(R"(SELECT Q.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM
  FROM ZELTA_PCP.QUARTEIO Q
  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
  JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
 LIMIT 1)");
}

QString DesclassificaLote()
{
    return QStringLiteral(R"(SELECT zelta_pec.desclassifica_destino_abate(:ID_LOTE_ABATE, :ID_ORDEM_PRODUCAO) AS D)");
}

// The left join keeps a box that was not quartered and returns it with a null ID_QUARTEIO, a case
// that ValidaCarcacaDestino can let through early.
QString CaixaLida()
{
    return QStringLiteral(R"(SELECT LE.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.ID_ITEM_TABELA_PCP, LE.ID_ITEM_RECEPCAO_PRODUTO,
       Q.ID_QUARTEIO
  FROM ZELTA_PCP.LOTE_ENTRADA LE
  LEFT JOIN ZELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
 WHERE LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA)");
}

// Aggregating without GROUP BY yields exactly one row, even for an order with no destinations;
// flags then read 0 and windows 0 to 99. A flag is 1 as soon as one destination sets it, and only
// destinations that set it contribute to its window. With pH windows 5.4 to 6.0 and 5.5 to 5.8 the
// result is 5.5 to 5.8. ORDEM_EXPORTACAO counts joined rows, so two items with the same
// destination count twice.
QString VerificaDestino()
{
    // Windows of several destinations: the strictest one (highest minimum, lowest maximum).
    return QStringLiteral(R"(SELECT COALESCE(MAX(D.DATA_ABATE), 0) AS DATA_ABATE,
       COALESCE(MAX(D.PH), 0) AS PH,
       COALESCE(MAX(D.TEMPO_MATURACAO), 0) AS TEMPO_MATURACAO,
       COALESCE(MAX(D.CLASSIFICADO_ABATE), 0) AS CLASSIFICADO_ABATE,
       COALESCE(MAX(D.EXIGENCIA_CRONOLOGIA), 0) AS EXIGENCIA_CRONOLOGIA,
       COALESCE(MAX(D.IMPRIME_ETIQUETA), 0) AS IMPRIME_ETIQUETA,
       COALESCE(MAX(O.DATA_ABATE), TIMESTAMP '1900-01-01') AS DATA_ABATE_OP,
       MAX(D.LAYOUT_ETIQUETA) AS LAYOUT,
       COALESCE(MAX(D.QUANTIDADE_TEMPO), 0) AS QTDE_TEMPO_MATURACAO,
       COALESCE(MAX(CASE D.MODELO_RASTREABILIDADE WHEN 'S' THEN 3 WHEN 'B' THEN 2 WHEN 'N' THEN 1 END), 0)
         AS MODELO_RASTREABILIDADE,
       COALESCE(MAX(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1 THEN D.MES_MINIMO_CRONOLOGIA END), 0) AS MES_MININO_CRONOLOGIA,
       COALESCE(MIN(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1 THEN D.MES_MAXIMO_CRONOLOGIA END), 99) AS MES_MAXIMO_CRONOLOGIA,
       COALESCE(MAX(CASE WHEN D.PH = 1 THEN D.MINIMO_PH END), 0) AS MINIMO_PH,
       COALESCE(MIN(CASE WHEN D.PH = 1 THEN D.MAXIMO_PH END), 99) AS MAXIMO_PH,
       COALESCE(MAX(CASE WHEN D.PH = 1 THEN D.MINIMO_PH_MATURADO END), 0) AS MINIMO_PH_MATURADO,
       COALESCE(MIN(CASE WHEN D.PH = 1 THEN D.MAXIMO_PH_MATURADO END), 99) AS MAXIMO_PH_MATURADO,
       COALESCE(MAX(L.ATIVO), 0) AS ATIVO,
       COUNT(D.ID_DESTINO_ABATE) AS ORDEM_EXPORTACAO
  FROM ZELTA_PCP.ORDEM_PRODUCAO O
  JOIN ZELTA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP
  JOIN ZELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA
  JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE
  LEFT JOIN ZELTA_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = D.LAYOUT_ETIQUETA
 WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)");
}
}

// No empty check is needed before reading, because the aggregate query returns a row for any order
// id, known or not.
ResumoDestino LeResumoDestino(Database &db, double idOrdemProducao)
{
    Query q(db);
    q.Prepared = true;
    q.SQL << VerificaDestinoSql::VerificaDestino();
    q.ParamByName("ID_ORDEM_PRODUCAO").AsFloat(idOrdemProducao);
    q.Open();
    return ResumoDestinoDe(q);
}

// Reads the row on which the query stands, without opening or moving it. Any query passed in has
// to expose the aliases of VerificaDestinoSql::VerificaDestino.
ResumoDestino ResumoDestinoDe(Query &q)
{
    ResumoDestino r;
    auto inteiro = [&](const char *c) { return int(q.FieldByName(QLatin1String(c)).AsInteger()); };
    auto real = [&](const char *c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
    r.dataAbate = inteiro("DATA_ABATE");
    r.ph = inteiro("PH");
    r.tempoMaturacao = inteiro("TEMPO_MATURACAO");
    r.classificadoAbate = inteiro("CLASSIFICADO_ABATE");
    r.exigenciaCronologia = inteiro("EXIGENCIA_CRONOLOGIA");
    r.imprimeEtiqueta = inteiro("IMPRIME_ETIQUETA");
    r.dataAbateOp = q.FieldByName("DATA_ABATE_OP").AsDate();
    r.layout = q.FieldByName("LAYOUT").IsNull() ? QVariant() : QVariant(q.FieldByName("LAYOUT").AsFloat());
    r.qtdeTempoMaturacao = real("QTDE_TEMPO_MATURACAO");
    r.modeloRastreabilidade = inteiro("MODELO_RASTREABILIDADE");
    r.mesMinimoCronologia = real("MES_MININO_CRONOLOGIA");
    r.mesMaximoCronologia = real("MES_MAXIMO_CRONOLOGIA");
    r.minimoPh = real("MINIMO_PH");
    r.maximoPh = real("MAXIMO_PH");
    r.minimoPhMaturado = real("MINIMO_PH_MATURADO");
    r.maximoPhMaturado = real("MAXIMO_PH_MATURADO");
    r.ativo = inteiro("ATIVO");
    r.ordemExportacao = inteiro("ORDEM_EXPORTACAO");
    return r;
}

namespace {

const QString CR = QStringLiteral("\r");
const QString ASPAS = QStringLiteral("\"");

QString dataTexto(const QDate &d)
{
    // An absent date shows as the zero date of the original system.
    return (d.isValid() ? d : QDate(1899, 12, 30)).toString(QStringLiteral("dd/MM/yyyy"));
}

RecusaDestino recusa(const QString &texto, int fonte, bool som = false, bool gancheira = false)
{
    return RecusaDestino{texto, fonte, som, gancheira};
}
}

// Translates the side codes 1 and 2 into the letters A and B that the queries compare with.
// Anything else, including an empty text or a letter already translated, passes unchanged.
QString BandaConsulta(const QString &lado)
{
    if (lado == QLatin1String("1"))
        return QStringLiteral("A");
    if (lado == QLatin1String("2"))
        return QStringLiteral("B");
    return lado;
}

// Runs the requirements in a fixed order and returns at the first one broken, so the operator gets
// one reason even when several apply. nullopt means the carcass is admitted. Nothing is shown
// here: the text and its display settings travel in the RecusaDestino.
std::optional<RecusaDestino> ValidaCarcacaDestino(const ResumoDestino &d, const DadosCarcaca &c)
{
    if (c.operacao == QLatin1String("R") || c.formaMovimentacao == QLatin1String("S"))
        return std::nullopt;
    // A box tied to a table item or a reception item, with no quartering record, skips the checks
    // unless its number starts with R. Box 12345 with idItemTabelaPcp 7 passes here; R12345 with
    // the same data goes on to the checks.
    if (c.caixaLida && (c.idItemTabelaPcp != 0 || c.idItemRecepcaoProduto != 0)
        && !c.numeroCaixa.startsWith(QLatin1Char('R')) && c.idQuarteio.isNull())
        return std::nullopt;
    // Without a slaughter record the data for the tests below would be missing, so the carcass is
    // refused here when the destination needs it. If exigeCarcaca is false the missing record is
    // tolerated and the later tests go on.
    if (d.exigeCarcaca() && c.idRegistroAbate == 0)
        return recusa(QCoreApplication::translate("VerificaDestino", "A etiqueta lida não foi gerada pela pesagem de Quarteio!") + CR
                          + QCoreApplication::translate("VerificaDestino", "Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !")
                          + CR + QCoreApplication::translate("VerificaDestino", "Esta etiqueta não pode ser lida nesta O.P.!"),
                      16, true);

    if (!c.loteDesclassificado.isEmpty())
        return recusa(QCoreApplication::translate("VerificaDestino", "Operação não permitida!") + CR
                          + QCoreApplication::translate("VerificaDestino", "Esta carcaça pertence a um lote desclassificado para o Mercado de Destino ")
                          + c.loteDesclassificado + QStringLiteral("!"),
                      18);

    if (c.registroAbate) {
        if (c.procedencias.empty() && c.habilitadoUE)
            return recusa(QCoreApplication::translate("VerificaDestino", "Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.")
                              + CR + QCoreApplication::translate("VerificaDestino", "Acesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!"),
                          18, false, true);
        // Every destination has to accept the carcass, so one failing row is enough to refuse it.
        // The permission flag counts only with habilitadoUE, while the Chile classification is
        // demanded of any carcass that has a slaughter record.
        for (const auto &p : c.procedencias) {
            if (c.habilitadoUE && p.permitir == 0)
                return recusa(QCoreApplication::translate("VerificaDestino", "O Mercado Destino ") + ASPAS + p.siglaDestino + ASPAS + QStringLiteral(" - ")
                                  + p.descricaoDestino + QCoreApplication::translate("VerificaDestino", " da O.V. não permite carcaças habilitada para ") + ASPAS
                                  + p.siglaProcedencia + ASPAS + QStringLiteral(" - ") + p.descricaoProcedencia,
                              18);
            if (p.exigeClassificacaoChile == 1 && !p.classificacaoChilePermitida)
                return recusa(QCoreApplication::translate("VerificaDestino", "O Mercado Destino ") + ASPAS + p.descricaoDestino + ASPAS
                                  + QCoreApplication::translate("VerificaDestino", " da O.V. não permite a Classificação Chile ") + ASPAS + p.classificacaoChile + ASPAS,
                              18);
        }
    }

    if (d.dataAbate == 1) {
        if (!c.dataAbateOrdem.isValid())
            return recusa(QCoreApplication::translate("VerificaDestino", "Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba \"Lote Matéria-Prima\"."),
                          20, true);
        // A carcass without a slaughter record counts as a mismatch rather than being skipped. Its
        // date is then passed as absent and shows as 30/12/1899.
        if (!c.registroAbate || c.dataAbate != c.dataAbateOrdem)
            return recusa(QCoreApplication::translate("VerificaDestino", "A data de abate da ordem de produção (") + dataTexto(c.dataAbateOrdem) + QStringLiteral(") ")
                              + QCoreApplication::translate("VerificaDestino", "não é a mesma do abate da carcaça (") + dataTexto(c.registroAbate ? c.dataAbate : QDate())
                              + QStringLiteral("). ") + CR
                              + QCoreApplication::translate("VerificaDestino", "E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!"),
                          20, true);
    }

    // Both requirements rest on pH readings, so a carcass with none is refused before front() is
    // used, which would be undefined on an empty list.
    if (d.ph == 1 || d.tempoMaturacao == 1) {
        if (c.leiturasPh.empty())
            return recusa(QCoreApplication::translate("VerificaDestino", "PH não informado para esta Carcaça!") + CR + QCoreApplication::translate("VerificaDestino", "Data Abate: ")
                              + (c.dataAbate.isValid() ? c.dataAbate.toString(QStringLiteral("dd/MM/yyyy")) : QString())
                              + CR + QCoreApplication::translate("VerificaDestino", "Sequência: ") + (c.sequenciaAbate.isNull() ? QString() : TextoNumero(c.sequenciaAbate.toDouble())),
                          22, true);
        const LeituraPh &primeira = c.leiturasPh.front();
        if (d.ph == 1 && c.habilitadoUE) {
            // The first reading decides whether the matured or the normal window applies, and then
            // every reading has to lie within it, limits included. With a window of 5.4 to 5.8,
            // readings 5.8 and 5.6 pass, but a further one of 5.9 refuses the carcass.
            const bool maturado = primeira.maturacao == 1;
            const double minimo = maturado ? d.minimoPhMaturado : d.minimoPh;
            const double maximo = maturado ? d.maximoPhMaturado : d.maximoPh;
            for (const auto &l : c.leiturasPh)
                if (l.valorPh < minimo || l.valorPh > maximo)
                    return recusa(QCoreApplication::translate("VerificaDestino", "Esta carcaça não está classificada por PH!") + CR + QCoreApplication::translate("VerificaDestino", "PH Carcaça = ")
                                      + TextoNumero(l.valorPh) + CR + QCoreApplication::translate("VerificaDestino", "PH Mercado Destino = ") + TextoNumero(minimo)
                                      + QCoreApplication::translate("VerificaDestino", " a ") + TextoNumero(maximo),
                                  22, true);
        } else if (d.ph == 1) {
            // Without habilitadoUE the classification of the first reading is used instead of its
            // value. Models 2 and 3 accept nothing but EX; model 1 refuses only NE, so NR passes;
            // model 0 is not tested.
            if (d.modeloRastreabilidade >= 2 && primeira.resultadoClassificacao != QLatin1String("EX"))
                return recusa(QCoreApplication::translate("VerificaDestino", "Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. ") + CR
                                  + QCoreApplication::translate("VerificaDestino", "E o destino informado na Ordem de Venda exige que o PH seja verificado.!!"),
                              20, true);
            if (d.modeloRastreabilidade == 1 && primeira.resultadoClassificacao == QLatin1String("NE"))
                return recusa(QCoreApplication::translate("VerificaDestino", "Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável na Digitação de PH. ")
                                  + CR + QCoreApplication::translate("VerificaDestino", "E o destino informado na Ordem de Venda exige que o PH seja verificado.!!"),
                              20, true);
        }
        if (d.tempoMaturacao == 1) {
            if (primeira.maturacao == 0)
                return recusa(QCoreApplication::translate("VerificaDestino", "A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!"), 22, true);
            // A null duration converts to 0 hours and fails any positive requirement. The limit
            // itself is enough: with 24 hours demanded, 24 passes and 23.5 is refused.
            const double horas = primeira.horas.toDouble();
            if (horas < d.qtdeTempoMaturacao)
                return recusa(QCoreApplication::translate("VerificaDestino", "A quantidade de tempo de maturação - ") + TextoNumero(d.qtdeTempoMaturacao)
                                  + QCoreApplication::translate("VerificaDestino", " hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (")
                                  + primeira.camara + QStringLiteral(") - ") + TextoNumero(horas) + QCoreApplication::translate("VerificaDestino", " hora(s) -. ") + CR
                                  + QCoreApplication::translate("VerificaDestino", "E o destino informado na Ordem de Venda exige que seja maior ou igual.!!"),
                              20, true);
        }
    }

    // A disqualification blocks a carcass with habilitadoUE even when the destination does not ask
    // for classification.
    if ((d.classificadoAbate == 1 || c.habilitadoUE) && !c.desclassificacoes.empty()) {
        QString motivos;
        for (size_t i = 0; i < c.desclassificacoes.size(); ++i)
            motivos += (i ? QStringLiteral(" , ") : QString()) + c.desclassificacoes[i].first;
        return recusa(QCoreApplication::translate("VerificaDestino", "Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino ")
                          + c.desclassificacoes.back().second + CR + QCoreApplication::translate("VerificaDestino", "Motivo(s) :") + motivos,
                      18);
    }

    // The carcass's whole age range must fit inside the destination's window. For a window of 0 to
    // 30 months, 20 to 24 passes, while 24 to 36 is refused because 36 exceeds 30, although the
    // ranges overlap.
    if (d.exigenciaCronologia == 1
        && !(d.mesMinimoCronologia <= c.minimoMeses && d.mesMaximoCronologia >= c.maximoMeses))
        return recusa(QCoreApplication::translate("VerificaDestino", "Esta carcaça possui uma cronologia(") + TextoNumero(c.minimoMeses) + QStringLiteral(" - ")
                          + TextoNumero(c.maximoMeses) + QCoreApplication::translate("VerificaDestino", ") não válida para o Destino da Ordem de Venda ")
                          + QCoreApplication::translate("VerificaDestino", "que prevê Cronologia de ") + ASPAS + TextoNumero(d.mesMinimoCronologia) + QCoreApplication::translate("VerificaDestino", " à ")
                          + TextoNumero(d.mesMaximoCronologia) + ASPAS + QStringLiteral(". ") + CR
                          + QCoreApplication::translate("VerificaDestino", "O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"),
                      18, true);
    return std::nullopt;
}

// ---- Destination label columns ------------------------------------------------

namespace {
// Doubles each apostrophe so that layout text does not end the SQL literal early: D'AGUA becomes
// 'D''AGUA'.
QString citado(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

/// A column of the layout's own query, quoted as an identifier.
QString coluna(const QString &nome)
{
    QString r = nome;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}
}

// Appends one label field to the statement under construction. An empty tempSql marks the first
// field and brings in SELECT; later ones are joined with a comma, so the caller has to start with
// an empty string and keep passing the same one. The alias is X followed by a number, the mark by
// which LinhasEtiqueta can tell lines apart.
void MontarColunaLayout(QString &tempSql, const CampoLayoutDestino &campo, TipoColunaLayout tipo, double contadorCampo)
{
    const bool primeiro = tempSql.isEmpty();
    const QString alias = QStringLiteral(" AS X") + TextoNumero(campo.ordemRegistro);
    const QString t = TextoNumero(campo.tamanho);
    const QString c = coluna(campo.conteudo);
    // The doubled apostrophes yield the parameter NLS_NUMERIC_CHARACTERS=',.', with comma as
    // decimal mark and point as group separator. The text also holds the closing parenthesis of
    // TO_CHAR, which is why the number cases add none for it.
    const QString nls = QStringLiteral(", 'NLS_NUMERIC_CHARACTERS='',.''')");
    // Only fields of type V read a column of the layout query; for any other the content is
    // printed as a literal and tipo is ignored.
    const TipoColunaLayout efetivo = campo.tipo == QLatin1String("V") ? tipo : TipoColunaLayout::Constante;
    QString expr;
    // Fixed fields are brought to tamanho characters: RPAD fills short values with blanks and cuts
    // long ones. With size 5, AB gets three blanks and ABCDEFG becomes ABCDE.
    if (campo.fixo == 1) {
        switch (efetivo) {
        case TipoColunaLayout::Constante: expr = QStringLiteral("RPAD(") + citado(campo.conteudo) + QStringLiteral(", ") + t + QStringLiteral(")") + alias; break;
        // TO_CHAR can leave a leading blank for the sign of a positive number. TRIM removes it, so
        // the digits start at the field's first position.
        case TipoColunaLayout::Numero:
            expr = QStringLiteral("RPAD(TRIM(TO_CHAR(") + c + QStringLiteral(", ") + citado(campo.formato) + nls
                   + QStringLiteral("), ") + t + QStringLiteral(")") + alias;
            break;
        case TipoColunaLayout::DataHora:
            expr = QStringLiteral("RPAD(TO_CHAR(") + c + QStringLiteral(" , ") + citado(campo.formato) + QStringLiteral("), ")
                   + t + QStringLiteral(")")
                   + (primeiro ? alias : QStringLiteral(" AS X") + TextoNumero(contadorCampo));
            break;
        case TipoColunaLayout::Texto: expr = QStringLiteral("RPAD(") + c + QStringLiteral(", ") + t + QStringLiteral(")") + alias; break;
        }
    } else {
        switch (efetivo) {
        case TipoColunaLayout::Constante: expr = citado(campo.conteudo) + alias; break;
        case TipoColunaLayout::Numero:
            expr = QStringLiteral("TO_CHAR(") + c + QStringLiteral(", ") + citado(campo.formato) + nls + alias;
            break;
        case TipoColunaLayout::DataHora:
            expr = QStringLiteral("TO_CHAR(") + c + QStringLiteral(", ") + citado(campo.formato) + QStringLiteral(")")
                   + (primeiro ? QStringLiteral(" ") : QString()) + alias;
            break;
        case TipoColunaLayout::Texto: expr = c + alias; break;
        }
    }
    tempSql += primeiro ? QStringLiteral("SELECT ") + expr : QStringLiteral(", ") + expr;
}

QString SqlFinalEtiqueta(const QString &tempSql, const QString &sqlLayout, const QStringList &colunas)
{
    // Renaming the layout's columns by position to the names the data layer
    // reported makes every quoted column reference match, however the layout
    // query spelled its own (quoted upper case or unquoted).
    QString nomes;
    // The names must be in the column order of sqlLayout, since the alias list works by position.
    // Columns A and B give LAYOUT("A", "B"); an empty list leaves the layout's own names in force.
    for (const QString &c : colunas)
        nomes += (nomes.isEmpty() ? QString() : QStringLiteral(", ")) + coluna(c);
    const QString layout = nomes.isEmpty() ? QStringLiteral(") LAYOUT") : QStringLiteral(") LAYOUT(") + nomes + QLatin1Char(')');
    // With no fields the statement is still complete and gives a single null column LINHA for each
    // row of the layout query.
    if (tempSql.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlLayout + layout;
    return tempSql + QStringLiteral("   FROM (") + sqlLayout + layout;
}

// Neighbouring columns whose names share the part before the first underscore form one line. Names
// X1, X1_1 and X2 with values AB, CD and EF give the lines ABCD and EF. Padding inside a line
// survives, but blanks at its two ends are trimmed.
QStringList LinhasEtiqueta(const QStringList &nomes, const QStringList &valores)
{
    QStringList linhas;
    QString atual, grupo;
    for (qsizetype i = 0; i < nomes.size() && i < valores.size(); ++i) {
        const QString g = nomes[i].section(QLatin1Char('_'), 0, 0);
        if (i == 0)
            grupo = g;
        // Only the current group is compared, so names of one line must be adjacent; a group that
        // returns later starts a new line.
        if (g != grupo) {
            linhas << atual.trimmed();
            atual = valores[i];
            grupo = g;
        } else {
            atual += valores[i];
        }
    }
    // The loop emits a line only when the group changes, so the last one is still pending here.
    if (!nomes.isEmpty())
        linhas << atual.trimmed();
    return linhas;
}
