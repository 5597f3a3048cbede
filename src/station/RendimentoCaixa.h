#pragma once
// The yield control of a box (the lot of each piece of a hook rack read label
// by label, and the family of each piece's product), read from the database
// before the box's transaction opens, so a refused box is shown with nothing
// to undo.

#include "RegistroPesagem.h"
#include "RegrasConfirmacao.h"

#include <optional>

class Database;

/// The order's side of the yield control.
struct OrdemRendimento {
    double codigoEmpresa = 0;
    double idFamilia = 0;
    QString descFamilia;
    QString operacao;
    bool lotesDaFamilia = false;  ///< UTILIZA_RENDIMENTO of the plant: lots must belong to the family
};

/// The first piece of the box the yield control refuses, or nothing. Without
/// yield control on the box nothing is read.
std::optional<RecusaRendimento> ConfereRendimentoCaixa(Database &db, const PesagemCaixa &caixa,
                                                       const OrdemRendimento &ordem);
