/*
 * Reads one stock box by its id into a CaixaComposta, using a statement kept in a function of its
 * own.
 */
#include "CaixaCompostaLida.h"

#include "database/Database.h"
#include "database/Query.h"

namespace CaixaCompostaSql {
QString CaixaComposta()
{
    // The column names must match those read by name in LeCaixaComposta.
    return QStringLiteral(R"(SELECT LE.ID_LOTE_ENTRADA, LE.ESPECIE_MOVIMENTO, LE.NUMERO_CAIXA, LE.TIPO_MOVIMENTO, LE.PESO,
       LE.ID_PARAMETRO_LOTE, LE.QUANTIDADE, LE.ID_LINHA_PRODUCAO, LE.CODIGO_ALMOXARIFADO
  FROM ZELTA_PCP.LOTE_ENTRADA LE
 WHERE LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA)");
}
}

std::optional<CaixaComposta> LeCaixaComposta(Database &db, double idLoteEntrada)
{
    Query q(db);
    q.SQL << CaixaCompostaSql::CaixaComposta();
    q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(idLoteEntrada);
    q.Open();
    // An unknown id is an ordinary result and not an error, so the caller must test the optional
    // before using it.
    if (q.IsEmpty())
        return std::nullopt;
    // Ids are read as doubles too, which hold whole numbers exactly up to 2^53.
    const auto num = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    CaixaComposta c;
    c.idLoteEntrada = num("ID_LOTE_ENTRADA");
    c.especieMovimento = q.FieldByName(QStringLiteral("ESPECIE_MOVIMENTO")).AsString();
    c.numeroCaixa = q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString();
    c.tipoMovimento = num("TIPO_MOVIMENTO");
    c.peso = num("PESO");
    c.idParametroLote = num("ID_PARAMETRO_LOTE");
    c.quantidade = num("QUANTIDADE");
    c.idLinhaProducao = num("ID_LINHA_PRODUCAO");
    c.codigoAlmoxarifado = num("CODIGO_ALMOXARIFADO");
    return c;
}
