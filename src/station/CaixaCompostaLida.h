#pragma once
// The composite-product box of another maker read at the station: its stock
// values, which the recording takes out of stock when the weighing makes an
// automatic quarter of it.

#include "RegistroPesagem.h"

#include <optional>

class Database;

namespace CaixaCompostaSql {
/// The stock values of a box by id.
QString CaixaComposta();
}

/// The box's values for the recording; empty when the box is gone.
std::optional<CaixaComposta> LeCaixaComposta(Database &db, double idLoteEntrada);
