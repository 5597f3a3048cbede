#pragma once
// A rail pallet weighed once: the scale's weight shared over its boxes in
// proportion to their label weights, one weighing row per box of its share,
// the pallet dismounted, all in one transaction. A refused box or an error
// leaves nothing of the pallet.

#include "RegistroPesagem.h"
#include "traceability/RegrasAlimentacao.h"

struct ContextoLeitura;

struct ResultadoPalletTendal {
    bool gravado = false;
    QString recusa;             ///< a box's refusal (the recording's guard text)
    int tamanhoFonte = 20;
    QString caixaRecusada;
    std::vector<double> partes; ///< the shares, in box order
};

/// `modelo` is the box the station would record (order, operator, tares,
/// selectors); each box takes its own share, product, lot entry and number,
/// and the traceability context its label check loads (`ctx` is the station's
/// reading state). Every box is checked before anything is written.
ResultadoPalletTendal PesarPalletTendal(Database &db, Batelada &pallet, double pesoBalanca, const PesagemCaixa &modelo,
                                        const ContextoLeitura &ctx);
