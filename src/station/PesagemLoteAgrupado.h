#pragma once
// A weight taken from a lot group: the boxes that cover it merged and split by
// the server into a box of exactly that weight and a box of the remainder, and
// the box taken recorded as one weighing, all in one transaction. A refusal, a
// server error or a lost connection leaves nothing of the booking.

#include "RegistroPesagem.h"
#include "traceability/RegrasAlimentacao.h"

struct ResultadoLoteAgrupado {
    std::optional<Recusa> recusa;   ///< the weight refused before anything was written
    ResultadoGravacao gravacao;     ///< the weighing of the box taken
    double idCaixaTomada = 0;
    QString caixaTomada;            ///< the box recorded: a group's box of that weight, or the new one
    double idCaixaSobra = 0;
    QString caixaSobra;             ///< the remainder box; empty when there is none
    double pesoSobra = 0;
    bool dividiu = false;           ///< boxes were merged and split
    bool gravado() const { return !recusa && gravacao.gravada; }
};

/// `modelo` is the box the station would record (order, operator, tares,
/// selectors); it takes the weight, the box and its label. `antesDeConfirmar`
/// runs inside the transaction once the weighing is written (the label).
ResultadoLoteAgrupado PesarLoteAgrupado(Database &db, Batelada &grupo, double pesoTomado, const PesagemCaixa &modelo,
                                        const std::function<void(const ResultadoGravacao &)> &antesDeConfirmar = {});
