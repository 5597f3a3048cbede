// The carcass destination check of the label read and the destination label
// of a recorded box.

#include "AvisosEstacao.h"
#include "RegistroPesagem.h"
#include "U_PesagemDesossaDetalhe.h"
#include "VerificaDestino.h"

#include "database/Database.h"
#include "database/Query.h"
#include "devices/Rotinas.h"
#include "dialogs/U_Mensagem.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "labels/Impressora.h"
#include "orders/U_PesagemDesossa.h"

#include <QCheckBox>
#include <QDateEdit>

namespace {
// The carcass's slaughter record: by its carcass weighing, else by the quarter of the box read.
const char *const kRegistroAbate = R"(SELECT R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, R.DATA_ABATE, R.SEQUENCIA_ABATE,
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
 LIMIT 1)";

const char *const kVerificaPH = R"(SELECT X.CAMARA, X.RESULTADO_CLASSIFICACAO, X.HORAS, X.MATURACAO, X.VALOR_PH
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
 ORDER BY X.FONTE, X.ORDEM)";

const char *const kDesclassificacao = R"(SELECT DM.MOTIVO_DESCLASSIFICACAO, D.SIGLA AS SIGLA_MERCADO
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
 ORDER BY D.SIGLA, DM.ID_DESTINO_ABATE_MOTIVO)";

const char *const kProcedencias = R"(SELECT D_P.SIGLA AS SIGLA_PROCEDENCIA, D_D.SIGLA AS SIGLA_DESTINO, DP.PERMITIR,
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
 ORDER BY D_D.SIGLA)";

const char *const kCarcacaDoQuarteio = R"(SELECT Q.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM
  FROM ZELTA_PCP.QUARTEIO Q
  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
  JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
 LIMIT 1)";

const char *const kDesclassificaLote = R"(SELECT zelta_pec.desclassifica_destino_abate(:ID_LOTE_ABATE, :ID_ORDEM_PRODUCAO) AS D)";

const char *const kCaixaLida = R"(SELECT LE.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.ID_ITEM_TABELA_PCP, LE.ID_ITEM_RECEPCAO_PRODUTO,
       Q.ID_QUARTEIO
  FROM ZELTA_PCP.LOTE_ENTRADA LE
  LEFT JOIN ZELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
 WHERE LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA)";
}

bool TF_PesagemDesossaDetalhe::validarCarcacaDestino(const QString &ladoTexto)
{
    const QString bandaConsulta = BandaConsulta(ladoTexto);
    const double idOrdem = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    const ResumoDestino destino = LeResumoDestino(db(), idOrdem);

    DadosCarcaca c;
    c.operacao = campoOrdem(QStringLiteral("OPERACAO")).toString();
    c.formaMovimentacao = vFormaMovimentacao;
    c.habilitadoUE = habilitadoUE;
    c.dataAbateOrdem = campoOrdem(QStringLiteral("DATA_ABATE")).toDate();
    c.minimoMeses = minimoMesesCronologia;
    c.maximoMeses = maximoMesesCronologia;

    double idLoteCaixa = 0;
    if (id_lote_entrada != 0 && !(formaEntrada() == 2 && !lendo_gancheira)) {
        Query q(db());
        q.SQL << QString::fromUtf8(kCaixaLida);
        q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(id_lote_entrada);
        q.Open();
        if (!q.IsEmpty()) {
            c.caixaLida = true;
            idLoteCaixa = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
            c.numeroCaixa = q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString();
            c.idItemTabelaPcp = q.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsFloat();
            c.idItemRecepcaoProduto = q.FieldByName(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")).AsFloat();
            c.idQuarteio = q.FieldByName(QStringLiteral("ID_QUARTEIO")).Value();
        }
    }

    auto recusa = [this](const RecusaDestino &r) {
        MostraMensagem(r.texto, r.fonte);
        if (r.som)
            TocarSom(1);
        if (CheckBox2->isChecked() && (formaEntrada() == 2 || formaEntrada() == 3)
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            erroUSB = true;
        if (r.paraGancheira && lendo_gancheira)
            erroEtqGancheira = true;
        v_erro = true;
        return false;
    };

    // Accepted at once: return orders, products moved as "S", production stock boxes.
    if (c.operacao == QLatin1String("R") || c.formaMovimentacao == QLatin1String("S")
        || (c.caixaLida && c.idQuarteio.isNull() && (c.idItemTabelaPcp != 0 || c.idItemRecepcaoProduto != 0)
            && !c.numeroCaixa.startsWith(QLatin1Char('R'))))
        return true;

    if (destino.exigeCarcaca() && id_registro_abate == 0 && c.caixaLida) {
        Query q(db());
        q.SQL << QString::fromUtf8(kCarcacaDoQuarteio);
        q.ParamByName(QStringLiteral("NUMERO_CAIXA")).AsString(c.numeroCaixa);
        q.Open();
        if (!q.IsEmpty()) {
            id_registro_abate = q.FieldByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat();
            id_carcaca_pesagem = q.FieldByName(QStringLiteral("ID_CARCACA_PESAGEM")).AsFloat();
        }
    }
    c.idRegistroAbate = id_registro_abate;

    Query ra(db());
    ra.SQL << QString::fromUtf8(kRegistroAbate);
    ra.ParamByName(QStringLiteral("ID_CARCACA_PESAGEM")).AsFloat(id_carcaca_pesagem);
    if (idLoteCaixa != 0)
        ra.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(idLoteCaixa);
    else
        ra.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetNull();
    ra.ParamByName(QStringLiteral("BANDA")).AsString(bandaConsulta);
    ra.Open();
    c.registroAbate = !ra.IsEmpty();
    if (c.registroAbate) {
        c.dataAbate = ra.FieldByName(QStringLiteral("DATA_ABATE")).AsDate();
        c.sequenciaAbate = ra.FieldByName(QStringLiteral("SEQUENCIA_ABATE")).Value();
        Query d(db());
        d.SQL << QString::fromUtf8(kDesclassificaLote);
        d.ParamByName(QStringLiteral("ID_LOTE_ABATE")).AsFloat(ra.FieldByName(QStringLiteral("ID_LOTE_ABATE")).AsFloat());
        d.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdem);
        d.Open();
        c.loteDesclassificado = d.FieldByName(QStringLiteral("D")).AsString();

        const QString classificacao = ra.FieldByName(bandaConsulta == QLatin1String("A") ? QStringLiteral("CLASSIFICACAO_CHILE_A")
                                                                                        : QStringLiteral("CLASSIFICACAO_CHILE_B"))
                                          .AsString();
        Query p(db());
        p.SQL << QString::fromUtf8(kProcedencias);
        p.ParamByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).AsFloat(ra.FieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).AsFloat());
        p.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdem);
        p.ParamByName(QStringLiteral("CLASSIFICACAO")).AsString(classificacao);
        p.Open();
        for (; !p.Eof(); p.Next()) {
            ProcedenciaDestino pd;
            pd.siglaProcedencia = p.FieldByName(QStringLiteral("SIGLA_PROCEDENCIA")).AsString();
            pd.siglaDestino = p.FieldByName(QStringLiteral("SIGLA_DESTINO")).AsString();
            pd.descricaoDestino = p.FieldByName(QStringLiteral("DESCRICAO_DESTINO")).AsString();
            pd.descricaoProcedencia = p.FieldByName(QStringLiteral("DESCRICAO_PROCEDENCIA")).AsString();
            pd.permitir = int(p.FieldByName(QStringLiteral("PERMITIR")).AsInteger());
            pd.exigeClassificacaoChile = int(p.FieldByName(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE")).AsInteger());
            pd.classificacaoChile = classificacao;
            pd.classificacaoChilePermitida = p.FieldByName(QStringLiteral("CHILE_PERMITIDA")).AsBoolean();
            c.procedencias.push_back(pd);
        }
    }
    if (destino.ph == 1 || destino.tempoMaturacao == 1) {
        Query ph(db());
        ph.SQL << QString::fromUtf8(kVerificaPH);
        ph.ParamByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat(id_registro_abate);
        ph.Open();
        for (; !ph.Eof(); ph.Next()) {
            LeituraPh l;
            l.valorPh = ph.FieldByName(QStringLiteral("VALOR_PH")).AsFloat();
            l.maturacao = int(ph.FieldByName(QStringLiteral("MATURACAO")).AsInteger());
            l.horas = ph.FieldByName(QStringLiteral("HORAS")).Value();
            l.resultadoClassificacao = ph.FieldByName(QStringLiteral("RESULTADO_CLASSIFICACAO")).AsString();
            l.camara = ph.FieldByName(QStringLiteral("CAMARA")).AsString();
            c.leiturasPh.push_back(l);
        }
    }
    if (destino.classificadoAbate == 1 || habilitadoUE) {
        Query d(db());
        d.SQL << QString::fromUtf8(kDesclassificacao);
        d.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdem);
        d.ParamByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat(id_registro_abate);
        d.ParamByName(QStringLiteral("BANDA")).AsString(bandaConsulta);
        d.Open();
        for (; !d.Eof(); d.Next())
            c.desclassificacoes.emplace_back(d.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).AsString(),
                                             d.FieldByName(QStringLiteral("SIGLA_MERCADO")).AsString());
    }
    if (const auto r = ValidaCarcacaDestino(destino, c))
        return recusa(*r);
    return true;
}

void TF_PesagemDesossaDetalhe::imprimirEtiquetaDestino(const ResumoDestino &resumo)
{
    auto semLayout = [this](const QString &texto) {
        MostraMensagemLegenda(this, texto, 15);
        if (CheckBox2->isChecked() && (formaEntrada() == 2 || formaEntrada() == 3)
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            erroUSB = true;
        v_erro = true;
    };
    if (resumo.layout.isNull()) {
        semLayout(tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"));
        return;
    }
    const double layout = resumo.layout.toDouble();
    if (resumo.ativo == 0) {
        semLayout(tr("O Layout (") + TextoNumero(layout) + tr(") encontra-se inativo! Por favor, verifique! "));
        return;
    }
    FpLayout = layout;

    Query sqlLayout(db());
    sqlLayout.SQL << RegistroPesagemSql::SqlLayout();
    sqlLayout.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat(layout);
    sqlLayout.Open();
    const QString textoLayout = sqlLayout.IsEmpty() ? QString() : sqlLayout.FieldByName(QStringLiteral("SQL")).AsString();

    // The four values a layout query may ask for; a label without a carcass read has no lot or day.
    auto vincula = [&](Query &q) {
        const QStringList nomes = q.Params();
        for (const QString &n : nomes) {
            const QString u = n.toUpper();
            Param &p = q.ParamByName(n);
            if (u == QLatin1String("DATA_PRODUCAO"))
                p.AsDate(lista().AdrockDateTimeEdit1->date());
            else if (u == QLatin1String("DATA_ABATE") && campoOrdem(QStringLiteral("DATA_ABATE")).toDate().isValid())
                p.AsDate(campoOrdem(QStringLiteral("DATA_ABATE")).toDate());
            else
                p.SetNull();
        }
    };
    Query dados(db());
    dados.SQL << textoLayout;
    vincula(dados);
    dados.Open();

    Query campos(db());
    campos.SQL << RegistroPesagemSql::CamposLayout();
    campos.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat(layout);
    campos.Open();
    TempSQL.clear();
    for (; !campos.Eof(); campos.Next()) {
        CampoLayout f;
        f.ordemRegistro = campos.FieldByName(QStringLiteral("ORDEM_REGISTRO")).AsFloat();
        f.fixo = int(campos.FieldByName(QStringLiteral("FIXO")).AsInteger());
        f.tipo = campos.FieldByName(QStringLiteral("TIPO")).AsString();
        f.formato = campos.FieldByName(QStringLiteral("FORMATO")).AsString();
        f.tamanho = campos.FieldByName(QStringLiteral("TAMANHO")).AsFloat();
        f.conteudo = campos.FieldByName(QStringLiteral("CONTEUDO")).AsString();
        TipoColunaLayout tipo = TipoColunaLayout::Texto;
        if (f.tipo == QLatin1String("V")) {
            Field &col = dados.FieldByName(f.conteudo);
            // Names the server folded to lower case come back upper-cased: quote the server's own.
            if (col.FieldName() == col.FieldName().toUpper())
                f.conteudo = col.FieldName().toLower();
            switch (col.TypeOid()) {
            case 20: case 21: case 23: case 700: case 701: case 1700: tipo = TipoColunaLayout::Numero; break;
            case 1082: case 1114: case 1184: tipo = TipoColunaLayout::DataHora; break;
            default: break;
            }
        }
        MontarColunaLayout(TempSQL, f, tipo, campo);
        campo += 1;
    }
    Query final(db());
    final.SQL << SqlFinalEtiqueta(TempSQL, textoLayout);
    vincula(final);
    final.Open();
    QStringList linhas;
    for (; !final.Eof(); final.Next()) {
        QStringList valores;
        for (int i = 0; i < final.FieldCount(); ++i)
            valores << final.Fields(i).AsString();
        linhas << LinhasEtiqueta(final.FieldNames(), valores);
    }
    TempSQL.clear();
    const QString porta = F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QString();
    // A failure raises: the caller's transaction then drops the box.
    enviarTextoImpressora(linhas.join(QStringLiteral("\r\n")), porta);
}
