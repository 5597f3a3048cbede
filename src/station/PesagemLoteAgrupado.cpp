/*
 * Books a weight taken from a group of boxes. The cover is worked out first, in memory; then, in
 * one transaction, the server splits the boxes if needed and the resulting box is recorded through
 * GravaPesagem. Both paths leave the box's id and number in the result, and the recording reads
 * them from there.
 */
#include "PesagemLoteAgrupado.h"

#include "database/Query.h"
#include "database/EscopoTransacao.h"
#include "traceability/RastreabilidadeSql.h"

ResultadoLoteAgrupado PesarLoteAgrupado(Database &db, Batelada &grupo, double pesoTomado, const PesagemCaixa &modelo,
                                        const std::function<void(const ResultadoGravacao &)> &antesDeConfirmar)
{
    ResultadoLoteAgrupado res;
    const CoberturaLote cobertura = cobrirPeso(grupo.caixas, pesoTomado);
    if (cobertura.recusa) {
        res.recusa = cobertura.recusa;
        return res;
    }
    grupo.passo = Batelada::Passo::Alimentando;
    EscopoTransacao escopo(db, "lote_agrupado");
    if (cobertura.divide()) {
        QStringList ids;
        // Format 'f' with no decimals writes the id in full; the default format would turn 1234567
        // into 1.23457e+06.
        for (int i : cobertura.caixas)
            ids << QString::number(grupo.caixas[size_t(i)].idLoteEntrada, 'f', 0);
        Query q(db);
        q.Prepared = true;
        q.SQL = RastreabilidadeSql::DividirLoteAgrupado().split(QLatin1Char('\n'));
        q.ParamByName(QStringLiteral("tipo")).AsString(grupo.recepcao ? QStringLiteral("RP") : QStringLiteral("OP"));
        q.ParamByName(QStringLiteral("ids")).AsString(ids.join(QLatin1Char(',')));
        // Whole grams become the weight: 12345 gives 12.345. The recording below uses the same
        // figure, so both agree.
        q.ParamByName(QStringLiteral("novo_peso")).AsFloat(double(cobertura.gramasTomados) / 1000.0);
        q.Open();
        res.dividiu = true;
        res.idCaixaTomada = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
        res.caixaTomada = q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString().trimmed();
        res.idCaixaSobra = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA_SOBRA")).AsFloat();
        res.caixaSobra = q.FieldByName(QStringLiteral("NUMERO_CAIXA_SOBRA")).AsString().trimmed();
        res.pesoSobra = q.FieldByName(QStringLiteral("PESO_SOBRA")).AsFloat();
    } else {
        const CaixaBatelada &cx = grupo.caixas[size_t(cobertura.caixaExata)];
        res.idCaixaTomada = cx.idLoteEntrada;
        res.caixaTomada = cx.numeroCaixa;
    }
    PesagemCaixa c = modelo;
    c.pesoCaixa = double(cobertura.gramasTomados) / 1000.0;
    c.pecas = 1;
    // The model may describe a different kind of box, so whatever would add pieces or a composite
    // is cleared.
    c.composta.reset();
    c.pecasGancheira.clear();
    c.quarteioAutomatico = false;
    c.idLoteEntrada = res.idCaixaTomada;
    c.idLoteEntradaEtiqueta = res.idCaixaTomada;
    c.codBarra = res.caixaTomada;
    c.etiqueta = res.caixaTomada;
    res.gravacao = GravaPesagem(db, c, antesDeConfirmar);
    // The box fields stay filled after the undo, so callers must ask gravado() before using them.
    if (!res.gravacao.gravada) {
        escopo.desfaz();
        return res;
    }
    escopo.confirma();
    ++grupo.alimentadas;
    return res;
}
