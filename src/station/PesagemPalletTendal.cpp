#include "PesagemPalletTendal.h"

#include "database/Query.h"
#include "database/EscopoTransacao.h"
#include "traceability/RastreabilidadeSql.h"

ResultadoPalletTendal PesarPalletTendal(Database &db, Batelada &pallet, double pesoBalanca, const PesagemCaixa &modelo)
{
    ResultadoPalletTendal res;
    std::vector<double> pesos;
    pesos.reserve(pallet.caixas.size());
    for (const CaixaBatelada &c : pallet.caixas)
        pesos.push_back(c.peso);
    res.partes = repartirPeso(pesos, pesoBalanca);
    pallet.passo = Batelada::Passo::Alimentando;
    pallet.alimentadas = 0;
    EscopoTransacao escopo(db, "batelada");
    for (size_t i = 0; i < pallet.caixas.size(); ++i) {
        const CaixaBatelada &cx = pallet.caixas[i];
        if (res.partes[i] > 0) {
            PesagemCaixa c = modelo;
            c.pesoCaixa = res.partes[i];
            c.pecas = 1;
            c.primeiroIdPesagem = 0;
            if (cx.sequencialProduto != 0)
                c.sequencialProduto = cx.sequencialProduto;
            c.idLoteEntrada = cx.idLoteEntrada;
            c.idLoteEntradaEtiqueta = cx.idLoteEntrada;
            c.codBarra = cx.numeroCaixa;
            c.etiqueta = cx.numeroCaixa;
            const ResultadoGravacao g = GravaPesagem(db, c);
            if (!g.gravada) {
                escopo.desfaz();
                res.recusa = g.recusa;
                res.tamanhoFonte = g.tamanhoFonte;
                res.caixaRecusada = cx.numeroCaixa;
                return res;
            }
        }
        ++pallet.alimentadas;
    }
    Query d(db);
    d.SQL = RastreabilidadeSql::DesmontarPallet().split(QLatin1Char('\n'));
    d.ParamByName(QStringLiteral("id_pallet")).AsFloat(double(pallet.id));
    d.Open();
    escopo.confirma();
    res.gravado = true;
    return res;
}
