/*
 * Spreads one scale weight over the boxes of a pallet and records each share as a weighing of its
 * own. It works in three steps: share out the weight, check every label, then write all the
 * weighings and take the pallet apart in a single transaction. Shares, check results and boxes are
 * matched by index, so their order must not change in between.
 */
#include "PesagemPalletTendal.h"

#include "database/Query.h"
#include "database/EscopoTransacao.h"
#include "traceability/RastreabilidadeSql.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QCoreApplication>

ResultadoPalletTendal PesarPalletTendal(Database &db, Batelada &pallet, double pesoBalanca, const PesagemCaixa &modelo,
                                        const ContextoLeitura &ctx)
{
    ResultadoPalletTendal res;
    std::vector<double> pesos;
    pesos.reserve(pallet.caixas.size());
    for (const CaixaBatelada &c : pallet.caixas)
        pesos.push_back(c.peso);
    res.partes = repartirPeso(pesos, pesoBalanca);
    // Each box's label check reads only: all of them run before the pallet's
    // transaction, so a refusal leaves nothing to undo.
    std::vector<DadosRastreabilidade> contextos;
    contextos.reserve(pallet.caixas.size());
    ContextoLeitura caixa = ctx;
    caixa.lendoPallet = true;
    // One set of readings is shared by all the checks and is filled for every box number before
    // the loop starts.
    caixa.batelada = std::make_shared<LeiturasDaBatelada>();
    QStringList numeros;
    for (const CaixaBatelada &cx : pallet.caixas)
        numeros << cx.numeroCaixa;
    lerCaixasDaBatelada(db, ctx.codigoEmpresa, numeros, *caixa.batelada);
    for (const CaixaBatelada &cx : pallet.caixas) {
        // The context is reused from box to box, so the product must be replaced before each
        // check.
        caixa.produto = cx.codigoProduto;
        const ResultadoLeitura r = validarEtiqueta(db, caixa, cx.numeroCaixa);
        // A label can fail without a refusal of its own; the message then asks for the product, in
        // size 20.
        if (!r.aceita()) {
            res.recusa = r.recusa ? r.recusa->mensagem : QCoreApplication::translate("PesagemPalletTendal", "É necessário informar o produto!");
            res.tamanhoFonte = r.recusa ? r.recusa->fonte : 20;
            res.caixaRecusada = cx.numeroCaixa;
            return res;
        }
        contextos.push_back(r.dados);
    }
    pallet.passo = Batelada::Passo::Alimentando;
    pallet.alimentadas = 0;
    EscopoTransacao escopo(db, "batelada");
    for (size_t i = 0; i < pallet.caixas.size(); ++i) {
        const CaixaBatelada &cx = pallet.caixas[i];
        // A box with no share gets no weighing but still counts as fed.
        if (res.partes[i] > 0) {
            PesagemCaixa c = modelo;
            c.pesoCaixa = res.partes[i];
            c.pecas = 1;
            c.primeiroIdPesagem = 0;
            // Zero means the box has no product sequence of its own, and the model's stays.
            if (cx.sequencialProduto != 0)
                c.sequencialProduto = cx.sequencialProduto;
            const DadosRastreabilidade &d = contextos[i];
            // The id found by the check wins; the pallet's own is used when that is 0.
            c.idLoteEntrada = d.idLoteEntrada != 0 ? d.idLoteEntrada : cx.idLoteEntrada;
            c.idLoteEntradaEtiqueta = c.idLoteEntrada;
            c.idEnderecoLeitura = d.idEnderecoAlmoxarifado;
            c.idCarcacaPesagem = d.idCarcacaPesagem;
            c.idRegistroAbate = d.idRegistroAbate;
            c.banda = d.banda;
            c.tipoPeca = d.tipoPeca;
            c.codBarra = cx.numeroCaixa;
            c.etiqueta = cx.numeroCaixa;
            const ResultadoGravacao g = GravaPesagem(db, c);
            if (!g.gravada) {
                // The count of fed boxes is not reset here: a refusal at the third box leaves it
                // at 2.
                escopo.desfaz();
                res.recusa = g.recusa;
                res.tamanhoFonte = g.tamanhoFonte;
                res.caixaRecusada = cx.numeroCaixa;
                return res;
            }
        }
        ++pallet.alimentadas;
    }
    // Runs before the commit, so the dismantling and the weighings take effect together.
    Query d(db);
    d.SQL = RastreabilidadeSql::DesmontarPallet().split(QLatin1Char('\n'));
    d.ParamByName(QStringLiteral("id_pallet")).AsFloat(double(pallet.id));
    d.Open();
    escopo.confirma();
    res.gravado = true;
    return res;
}
