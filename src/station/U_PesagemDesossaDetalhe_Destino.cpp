// The carcass destination check of the label read, the order's destination
// layout and the graphic packages of its layouts.

#include "AvisosEstacao.h"
#include "RegistroPesagem.h"
#include "U_PesagemDesossaDetalhe.h"
#include "VerificaDestino.h"

#include "database/Database.h"
#include "database/Query.h"
#include "devices/Rotinas.h"
#include "dialogs/U_Mensagem.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "database/U_ZELTA.h"
#include "dialogs/ModalHost.h"
#include "labels/Impressora.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "orders/U_PesagemDesossa.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QCheckBox>
#include <QDateEdit>

// Decides whether the carcass behind a label just read may enter the order's destination, and
// collects the layouts the order prints. Database reads fill a DadosCarcaca, ValidaCarcacaDestino
// judges it, and the answer travels back as an optional RecusaDestino where empty means accepted.
// One path works on the screen's own carcass fields and another on a carcass handed in by the
// caller; both show a refusal through mostrarRecusaDestino, which raises v_erro. Evaluation shows
// no message itself, but it may complete the carcass ids and ages it was given. The layout methods
// share FpLayout, where 0 stands for no layout.
bool TF_PesagemDesossaDetalhe::validarCarcacaDestino(const QString &ladoTexto)
{
    const auto r = avaliarCarcacaLida(ladoTexto);
    if (r)
        mostrarRecusaDestino(*r);
    return !r;
}

// Runs the check on a copy of the screen's carcass fields and stores the result back even when the
// carcass is refused. It shows nothing, so the caller decides what to do with the refusal.
std::optional<RecusaDestino> TF_PesagemDesossaDetalhe::avaliarCarcacaLida(const QString &ladoTexto)
{
    DadosRastreabilidade caixa;
    caixa.idLoteEntrada = id_lote_entrada;
    caixa.idRegistroAbate = id_registro_abate;
    caixa.idCarcacaPesagem = id_carcaca_pesagem;
    caixa.minimoMesesCronologia = minimoMesesCronologia;
    caixa.maximoMesesCronologia = maximoMesesCronologia;
    const auto r = avaliarCarcacaDestino(ladoTexto, caixa);
    // The carcass found through the box's quarter is the one the box records.
    id_registro_abate = caixa.idRegistroAbate;
    id_carcaca_pesagem = caixa.idCarcacaPesagem;
    // The ages come back too: when both were 0 the evaluation may have taken them from the
    // slaughter record.
    minimoMesesCronologia = caixa.minimoMesesCronologia;
    maximoMesesCronologia = caixa.maximoMesesCronologia;
    return r;
}

// Here the ids and ages found go into the caller's carcass and the screen's own carcass fields
// stay as they are. A refusal still sets the screen's error flags.
bool TF_PesagemDesossaDetalhe::validarCarcacaDestino(const QString &ladoTexto, DadosRastreabilidade &carcaca)
{
    const auto r = avaliarCarcacaDestino(ladoTexto, carcaca);
    if (r)
        mostrarRecusaDestino(*r);
    return !r;
}

// The text and its font size come from the refusal, and the error sound is played only when the
// refusal asks for it.
void TF_PesagemDesossaDetalhe::mostrarRecusaDestino(const RecusaDestino &r)
{
    MostraMensagem(r.texto, r.fonte);
    if (r.som)
        TocarSom(1);
    // Labels typed by hand in mode 2 or 3 with reader type "L" also raise erroUSB, the same
    // condition the confirmation uses.
    if (CheckBox2->isChecked() && (formaEntrada() == 2 || formaEntrada() == 3)
        && parametroPeriferico.TipoLeitor == QLatin1String("L"))
        erroUSB = true;
    // The rack is marked only when the refusal concerns it and a rack is being read at this
    // moment.
    if (r.paraGancheira && lendo_gancheira())
        erroEtqGancheira = true;
    v_erro = true;
}

// Gathers the facts step by step and queries only what the order's destination needs. The carcass
// is both input and output: ids found through the quarter and ages found in the slaughter record
// are written into it.
std::optional<RecusaDestino> TF_PesagemDesossaDetalhe::avaliarCarcacaDestino(const QString &ladoTexto,
                                                                            DadosRastreabilidade &carcaca)
{
    // The side in query form serves twice: as a parameter of the queries and to pick the
    // classification column further down.
    const QString bandaConsulta = BandaConsulta(ladoTexto);
    const double idOrdem = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    const ResumoDestino destino = LeResumoDestino(db(), idOrdem);

    DadosCarcaca c;
    c.operacao = campoOrdem(QStringLiteral("OPERACAO")).toString();
    c.formaMovimentacao = vFormaMovimentacao;
    c.habilitadoUE = habilitadoUE;
    c.dataAbateOrdem = campoOrdem(QStringLiteral("DATA_ABATE")).toDate();
    c.minimoMeses = carcaca.minimoMesesCronologia;
    c.maximoMeses = carcaca.maximoMesesCronologia;

    // The label's own box, in every entry mode: a stock box made by production
    // is accepted by it alone, and a quarter box names its carcass.
    double idLoteCaixa = 0;
    // An id of 0 means no box was read. The box also counts as read only when its row exists, so
    // an unknown id leaves idLoteCaixa at 0.
    if (carcaca.idLoteEntrada != 0) {
        Query q(db());
        q.SQL << VerificaDestinoSql::CaixaLida();
        q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(carcaca.idLoteEntrada);
        q.Open();
        if (!q.IsEmpty()) {
            c.caixaLida = true;
            idLoteCaixa = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
            c.numeroCaixa = q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString();
            c.idItemTabelaPcp = q.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsFloat();
            c.idItemRecepcaoProduto = q.FieldByName(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")).AsFloat();
            // Kept as a variant because the acceptance below asks whether it is null, which a
            // plain number could not tell from 0.
            c.idQuarteio = q.FieldByName(QStringLiteral("ID_QUARTEIO")).Value();
        }
    }

    // Accepted at once: return orders, products moved as "S", production stock boxes.
    if (c.operacao == QLatin1String("R") || c.formaMovimentacao == QLatin1String("S")
        || (c.caixaLida && c.idQuarteio.isNull() && (c.idItemTabelaPcp != 0 || c.idItemRecepcaoProduto != 0)
            && !c.numeroCaixa.startsWith(QLatin1Char('R'))))
        return std::nullopt;

    // Reached by boxes not accepted above, for example one numbered R123 even if it has a
    // production item. With no slaughter record known yet, the box number is used to find its
    // carcass.
    if (destino.exigeCarcaca() && carcaca.idRegistroAbate == 0 && c.caixaLida) {
        Query q(db());
        q.SQL << VerificaDestinoSql::CarcacaDoQuarteio();
        q.ParamByName(QStringLiteral("NUMERO_CAIXA")).AsString(c.numeroCaixa);
        q.Open();
        if (!q.IsEmpty()) {
            carcaca.idRegistroAbate = q.FieldByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat();
            carcaca.idCarcacaPesagem = q.FieldByName(QStringLiteral("ID_CARCACA_PESAGEM")).AsFloat();
        }
    }
    // Copied only now, after the quarter lookup, or the check would still see the 0 that the label
    // brought.
    c.idRegistroAbate = carcaca.idRegistroAbate;

    Query ra(db());
    ra.SQL << VerificaDestinoSql::RegistroAbate();
    ra.ParamByName(QStringLiteral("ID_CARCACA_PESAGEM")).AsFloat(carcaca.idCarcacaPesagem);
    // Without a box the parameter is sent as null rather than as 0.
    if (idLoteCaixa != 0)
        ra.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(idLoteCaixa);
    else
        ra.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetNull();
    ra.ParamByName(QStringLiteral("BANDA")).AsString(bandaConsulta);
    ra.Open();
    c.registroAbate = !ra.IsEmpty();
    // A carcass found only through its box's quarter brought no age from the
    // read; its slaughter record has it.
    if (c.registroAbate && carcaca.minimoMesesCronologia == 0 && carcaca.maximoMesesCronologia == 0) {
        // Each age is set in the caller's carcass and in the data being judged, so both hold the
        // same value.
        carcaca.minimoMesesCronologia = c.minimoMeses = ra.FieldByName(QStringLiteral("IDADE_MINIMA")).AsFloat();
        carcaca.maximoMesesCronologia = c.maximoMeses = ra.FieldByName(QStringLiteral("IDADE_MAXIMA")).AsFloat();
    }
    if (c.registroAbate) {
        c.dataAbate = ra.FieldByName(QStringLiteral("DATA_ABATE")).AsDate();
        c.sequenciaAbate = ra.FieldByName(QStringLiteral("SEQUENCIA_ABATE")).Value();
        // The lot and the origin come from the slaughter record, so these two reads make sense
        // only when it was found.
        Query d(db());
        d.SQL << VerificaDestinoSql::DesclassificaLote();
        d.ParamByName(QStringLiteral("ID_LOTE_ABATE")).AsFloat(ra.FieldByName(QStringLiteral("ID_LOTE_ABATE")).AsFloat());
        d.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdem);
        d.Open();
        c.loteDesclassificado = d.FieldByName(QStringLiteral("D")).AsString();

        // Side "A" reads CLASSIFICACAO_CHILE_A; any other value reads the B column.
        const QString classificacao = ra.FieldByName(bandaConsulta == QLatin1String("A") ? QStringLiteral("CLASSIFICACAO_CHILE_A")
                                                                                        : QStringLiteral("CLASSIFICACAO_CHILE_B"))
                                          .AsString();
        Query p(db());
        p.SQL << VerificaDestinoSql::Procedencias();
        p.ParamByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).AsFloat(ra.FieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).AsFloat());
        p.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdem);
        p.ParamByName(QStringLiteral("CLASSIFICACAO")).AsString(classificacao);
        p.Open();
        // One entry per row; the carcass's classification is repeated in each, so an entry can be
        // judged by itself.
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
    // Readings are loaded only when the destination checks pH or maturation time; otherwise the
    // list stays empty.
    if (destino.ph == 1 || destino.tempoMaturacao == 1) {
        Query ph(db());
        ph.SQL << VerificaDestinoSql::VerificaPH();
        ph.ParamByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat(carcaca.idRegistroAbate);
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
    // Loaded when the destination asks for it or when habilitadoUE is set. Each pair holds the
    // reason first and the market second.
    if (destino.classificadoAbate == 1 || habilitadoUE) {
        Query d(db());
        d.SQL << VerificaDestinoSql::Desclassificacao();
        d.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdem);
        d.ParamByName(QStringLiteral("ID_REGISTRO_ABATE")).AsFloat(carcaca.idRegistroAbate);
        d.ParamByName(QStringLiteral("BANDA")).AsString(bandaConsulta);
        d.Open();
        for (; !d.Eof(); d.Next())
            c.desclassificacoes.emplace_back(d.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).AsString(),
                                             d.FieldByName(QStringLiteral("SIGLA_MERCADO")).AsString());
    }
    return ValidaCarcacaDestino(destino, c);
}

// A null layout becomes 0, which preencheLayoutsOrdem takes as nothing to insert.
void TF_PesagemDesossaDetalhe::definirLayout()
{
    const ResumoDestino r = LeResumoDestino(db(), campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble());
    FpLayout = r.layout.isNull() ? 0 : r.layout.toDouble();
}

// Refills the IN-list under the given key from three sources: the destination layout, the order's
// materials and the production line. The count starts at 2, so a result of 2 means nothing was
// inserted; one destination layout, two material rows and no line layout give 5.
int TF_PesagemDesossaDetalhe::preencheLayoutsOrdem(int chave)
{
    int enviados = 2;
    auto insere = [&](double layout) {
        InsereClausulaIn(chave, layout);
        ++enviados;
    };
    // Cleared first, so layouts left by an earlier call under the same key are not mixed in.
    LimpaClausulaIn(chave);
    if (FpLayout != 0)
        insere(FpLayout);
    Query q(db());
    q.SQL << RegistroPesagemSql::EtiquetasMaterial();
    q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble());
    q.Open();
    // Every material row is inserted and counted, even when its layout was already sent from
    // another source.
    for (; !q.Eof(); q.Next())
        insere(q.FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat());
    const QVariant linha = campoLinha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    if (!linha.isNull() && linha.toDouble() != 0)
        insere(linha.toDouble());
    return enviados;
}

// The list has to be filled before the selection dialog is built and shown; the count returned is
// not needed here.
void TF_PesagemDesossaDetalhe::B_CarregarGRFClick()
{
    // IN-list 99 carries the layouts whose packages the selection ticks.
    preencheLayoutsOrdem(99);
    TF_ImpressaoEtiquetaInternaGRF selecao(this);
    showModal(&selecao);
}
