#pragma once
// A hook rack read by its label: every box on the rack recorded in one
// transaction, all or nothing. The boxes come already checked (the station
// runs every check, windows included, before); nothing here shows anything.

#include "RegistroPesagem.h"

#include <functional>
#include <vector>

struct ResultadoGancheira {
    bool gravada = false;
    QString recusa;          ///< the recording's guard that stopped a box
    int tamanhoFonte = 20;
    int caixaRecusada = -1;  ///< index of that box
    int pecas = 0;           ///< weighing rows written
};

/// Takes each box's numbers first, one short statement a box, so the order's
/// counter is not held while the labels print; then records the boxes in one
/// transaction (a savepoint of the caller's when one is open). `depoisDaCaixa`
/// runs inside it right after each box is written (its labels: a label reads
/// the box it is for while that box is the order's last). A guard refusal
/// undoes the rack and says which box; an exception from the server or from
/// `depoisDaCaixa` undoes it and propagates.
ResultadoGancheira GravaGancheira(Database &db, std::vector<PesagemCaixa> caixas,
                                  const std::function<void(size_t caixa, const ResultadoGravacao &)> &depoisDaCaixa = {});
