/*
 * Holds the SQL text used for labels, second copies and graphic packages, one function per
 * statement, plus a catalogue pairing each text with its name. Nothing is executed here: the
 * caller binds the named parameters and runs the text. Some statements depend on others having
 * run, or on selection rows already stored in CLAUSULA_IN. Parameter and column names are the
 * contract with callers, so renaming one means changing the code that binds or reads it.
 */
#include "EtiquetaSql.h"

namespace EtiquetaSql {

QString codigoFabricaLinha()
{
    return QStringLiteral(R"(SELECT CODIGO_FABRICA FROM ZELTA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)");
}

// The company is derived from the production line. An unknown line makes the subquery null, so no
// row comes back.
QString parametroNumeroEtiqueta()
{
    return QStringLiteral(R"(SELECT P.FORMATO_NUMERO_CAIXA, P.IMPRIME_EMPRESA, E.SIF
  FROM ZELTA_PCP.PARAMETRO_NUMERO_ETIQUETA P
  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = (SELECT L.CODIGO_EMPRESA FROM ZELTA_PCP.LINHA_PRODUCAO L
                            WHERE L.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO))");
}

// Each execution uses up a number, and a rollback does not return it to the sequence, so gaps are
// normal.
QString proximoNumeroCaixa()
{
    return QStringLiteral(R"(SELECT nextval('zelta_pcp.sq_numero_caixa') SEQUENCIAL)");
}

// The station must match exactly, including case, unlike the two station lookups below that
// compare in upper case.
QString resolucaoEstacao()
{
    return QStringLiteral(R"(SELECT RESOLUCAO_IMPRESSORA_ZEBRA FROM ZELTA_PCP.PARAMETRO_BALANCA
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO)");
}

// The current company is preferred, not required: true sorts before false in descending order. If
// rows 5 (another company) and 9 (the current one) match the station, 9 is taken; without 9, row 5
// is used.
QString impressoraEstacao()
{
    return QStringLiteral(R"(SELECT P.PORTA_IMPRESSORA_1 FROM ZELTA_PCP.PARAMETRO_BALANCA P
 WHERE UPPER(P.ESTACAO) = UPPER(:ESTACAO)
 ORDER BY (P.CODIGO_EMPRESA = pkg_zelta.get_empresa()) DESC, P.ID_PARAMETRO_BALANCA
 LIMIT 1)");
}

// Returns the three layout texts in one row, leaving the choice to the caller. A layout whose
// NOVO_LAYOUT is not 1 gives no row, whereas layout() returns it with the flag, null read as 0.
QString layoutZpl()
{
    return QStringLiteral(R"(SELECT SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI
  FROM ZELTA_VEN.LAYOUT_EXP
 WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP AND NOVO_LAYOUT = 1)");
}

QString layout()
{
    return QStringLiteral(R"(SELECT ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, SQL, ATIVO,
       COALESCE(NOVO_LAYOUT, 0) NOVO_LAYOUT
  FROM ZELTA_VEN.LAYOUT_EXP
 WHERE ID_LAYOUT_EXP = :ID_LAYOUT)");
}

QString setarDataUtilizacao()
{
    return QStringLiteral(R"(SELECT pkg_layout_exp.setar_data_utilizacao(:ID_LAYOUT_EXP))");
}

QString empresaAtual()
{
    return QStringLiteral(R"(SELECT pkg_zelta.get_empresa() EMPRESA)");
}

QString empresaLinha()
{
    return QStringLiteral(R"(SELECT CODIGO_EMPRESA FROM ZELTA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)");
}

// Ignores the company: among several rows for the station, the lowest id wins.
QString maquinaEstacao()
{
    return QStringLiteral(R"(SELECT ID_PARAMETRO_BALANCA FROM ZELTA_PCP.PARAMETRO_BALANCA
 WHERE UPPER(ESTACAO) = UPPER(:ESTACAO) ORDER BY ID_PARAMETRO_BALANCA LIMIT 1)");
}

// Selects by box number, while registrarSegundaVia needs the entry's id. Setting the flag to 1 is
// what makes etiquetaSegundaVia return the second copy text.
QString marcarSegundaVia()
{
    return QStringLiteral(R"(UPDATE ZELTA_PCP.LOTE_ENTRADA SET SEGUNDA_VIA = :SEGUNDA_VIA WHERE NUMERO_CAIXA = :NUMERO_CAIXA)");
}

QString registrarSegundaVia()
{
    return QStringLiteral(R"(INSERT INTO ZELTA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO)
VALUES (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO))");
}

// Returns one row per field, with the record's data repeated, in record then field order. The
// record's ORDEM is renamed so it does not collide with the field's. A record without fields gives
// no row.
QString camposLayout()
{
    return QStringLiteral(R"(SELECT R.ORDEM ORDEM_REGISTRO, R.FIXO, C.ORDEM, C.TIPO, C.FORMATO, C.TAMANHO, C.CONTEUDO, C.NOME,
       C.ELIMINA_ESPACO_VAZIO
  FROM ZELTA_VEN.LAYOUT_EXP_REGISTRO R
  JOIN ZELTA_VEN.LAYOUT_EXP_CAMPO C ON C.ID_LAYOUT_EXP_REGISTRO = R.ID_LAYOUT_EXP_REGISTRO
 WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT
 ORDER BY R.ORDEM, C.ORDEM)");
}

// Returns no row once the box is shipped or tied to an order item. Gross weight counts nulls as
// zero: net 20 with null tare gives 20. Only all-digit product codes are cast and formatted; one
// like "AB12" would fail the cast, so it is used as stored. The language comes from the entry
// first, then from its table item.
QString etiquetaSegundaVia()
{
    return QStringLiteral(R"(SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.NUMERO_CAIXA NUMERO_ETIQUETA,
       L.NUMERO_CAIXA CODIGO_BARRA, LENGTH(L.NUMERO_CAIXA) QUANTIDADE_DIGITOS,
       L.DATA_PRODUCAO, L.DATA_VALIDADE, L.QUANTIDADE, L.PESO PESO_LIQUIDO,
       COALESCE(L.PESO, 0) + COALESCE(L.TARA_TOTAL, 0) PESO_BRUTO, L.TARA_TOTAL,
       CASE WHEN P.CODIGO_PRODUTO ~ '^[0-9]+$' THEN zelta.formata_numero(P.CODIGO_PRODUTO::numeric, '00000')
            ELSE P.CODIGO_PRODUTO END || ' - ' || P.DESCRICAO DESCRICAO_PRODUTO,
       CASE WHEN L.SEGUNDA_VIA = 1 THEN '2ª VIA' END SEGUNDA_VIA, PL.NUMERO_LOTE, L.USUARIO_CRIACAO,
       L.SEQUENCIAL_PRODUTO, L.ID_TABELA_PCP, L.ID_ITEM_TABELA_PCP, L.ID_LINHA_PRODUCAO,
       COALESCE(L.ID_IDIOMA, I.ID_IDIOMA) ID_IDIOMA, P.CODIGO_PRODUTO, M.DESCRICAO DESCRICAO_MATERIAL
  FROM ZELTA_PCP.LOTE_ENTRADA L
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  LEFT JOIN ZELTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
  LEFT JOIN ZELTA_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP
  LEFT JOIN (SELECT DISTINCT ID_LOTE_ENTRADA FROM ZELTA_PEC.PESAGEM_DESOSSA) PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
 WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA
   AND L.EXPEDIDO = 0
   AND L.ID_ITEM_PEDIDO_LOTE IS NULL)");
}

QString pesquisaMotivo()
{
    return QStringLiteral(R"(SELECT M.ID_MOTIVO_SEGUNDA_VIA, M.DESCRICAO FROM ZELTA_PCP.MOTIVO_SEGUNDA_VIA M)");
}

// Packages start unselected (0), whereas arquivosGrf starts its files selected (1).
QString pacotesGrf()
{
    return QStringLiteral(R"(SELECT 0 SELECIONADO, G.* FROM ZELTA_PCP.PACOTE_GRF G ORDER BY G.ID_PACOTE_GRF)");
}

// Reads the chosen layouts from CLAUSULA_IN under key 99, so those rows must be stored first; with
// none, the result is empty.
QString layoutsUtilizados()
{
    return QStringLiteral(R"(SELECT L.ID_LAYOUT_EXP, L.DESCRICAO FROM ZELTA_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = 99)
 ORDER BY L.ID_LAYOUT_EXP)");
}

// Uses the same key 99 rows as layoutsUtilizados. A package shared by several layouts appears
// once: layouts 10 and 11 both linked to package 3 give a single 3.
QString pacotesDosLayouts()
{
    return QStringLiteral(R"(SELECT DISTINCT G.ID_PACOTE_GRF FROM ZELTA_VEN.LAYOUT_EXP_GRF G
 WHERE G.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = 99)
 ORDER BY G.ID_PACOTE_GRF)");
}

// Reads the chosen packages under key 1, separate from the layouts' key. STATUS comes back as 254
// blanks rather than null. The file content is left out and fetched one file at a time by
// conteudoArquivoGrf.
QString arquivosGrf()
{
    return QStringLiteral(R"(SELECT 1 SELECIONADO, A.ID_ARQUIVOS_GRF, A.NOME_ARQUIVO, RPAD(' ', 254) STATUS,
       P.DESCRICAO DESCRICAO_PACOTE
  FROM ZELTA_PCP.ARQUIVOS_GRF A
  JOIN ZELTA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF
 WHERE A.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = 1)
 ORDER BY A.ID_PACOTE_GRF, A.ID_ARQUIVOS_GRF)");
}

QString conteudoArquivoGrf()
{
    return QStringLiteral(R"(SELECT ARQUIVO FROM ZELTA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF)");
}

// Stores the package description and file name next to the id, so the record keeps them as they
// were at sending. Time and user come from the server; session_user is the login role, even after
// a SET ROLE.
QString registrarEnvioGrf()
{
    return QStringLiteral(R"(INSERT INTO ZELTA_PCP.ARQUIVOS_GRF_IMPRESSAO
  (ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, DATA_IMPRESSAO,
   USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO)
VALUES (nextval('zelta_pcp.sq_arquivos_grf_impressao'), :ID_ARQUIVOS_GRF, :DESCRICAO_PACOTE, :NOME_ARQUIVO,
        zelta.sysdate(), TRIM(session_user), :ESTACAO_TRABALHO, :PORTA_IMPRESSAO))");
}

// Builds the list anew on each call by calling the functions above. A new statement appears in it
// only when its pair is added by hand, with the name spelled like the function.
std::vector<std::pair<QString, QString>> catalogo()
{
    return {
        {QStringLiteral("codigoFabricaLinha"), codigoFabricaLinha()},
        {QStringLiteral("parametroNumeroEtiqueta"), parametroNumeroEtiqueta()},
        {QStringLiteral("proximoNumeroCaixa"), proximoNumeroCaixa()},
        {QStringLiteral("resolucaoEstacao"), resolucaoEstacao()},
        {QStringLiteral("impressoraEstacao"), impressoraEstacao()},
        {QStringLiteral("layoutZpl"), layoutZpl()},
        {QStringLiteral("layout"), layout()},
        {QStringLiteral("setarDataUtilizacao"), setarDataUtilizacao()},
        {QStringLiteral("empresaAtual"), empresaAtual()},
        {QStringLiteral("empresaLinha"), empresaLinha()},
        {QStringLiteral("maquinaEstacao"), maquinaEstacao()},
        {QStringLiteral("marcarSegundaVia"), marcarSegundaVia()},
        {QStringLiteral("registrarSegundaVia"), registrarSegundaVia()},
        {QStringLiteral("camposLayout"), camposLayout()},
        {QStringLiteral("etiquetaSegundaVia"), etiquetaSegundaVia()},
        {QStringLiteral("pesquisaMotivo"), pesquisaMotivo()},
        {QStringLiteral("pacotesGrf"), pacotesGrf()},
        {QStringLiteral("layoutsUtilizados"), layoutsUtilizados()},
        {QStringLiteral("pacotesDosLayouts"), pacotesDosLayouts()},
        {QStringLiteral("arquivosGrf"), arquivosGrf()},
        {QStringLiteral("conteudoArquivoGrf"), conteudoArquivoGrf()},
        {QStringLiteral("registrarEnvioGrf"), registrarEnvioGrf()},
    };
}

} // namespace EtiquetaSql
