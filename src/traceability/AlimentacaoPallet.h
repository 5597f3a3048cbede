#pragma once
// Feeding a pallet or a hook rack into an order, as plain functions over the
// database. They show nothing: a refusal comes back with its text and the box
// it is about; an unexpected error propagates after the batch is undone.

#include "RegrasAlimentacao.h"
#include "ValidacaoEtiqueta.h"

#include <QVariant>
#include <functional>

class Database;

/// The pallet's boxes not yet weighed (pallet query), in product order. An
/// empty batch: the pallet has none (dismounted, or every box weighed).
Batelada carregarPallet(Database &db, qint64 idPallet, double idFamilia);

/// Every box of the pallet is rail product: it is weighed once and shared.
bool palletDoTendal(Database &db, const Batelada &pallet);

/// What the server records the pallet's weighings with.
struct DestinoPallet {
    double idTabelaPcp = 0;
    QVariant idTipificacao, idEspecie, idQualidade;
    double idEndereco = 0;
    QString nomeTerminal;
    double tara = 0;            ///< trolley tare
};

struct ResultadoBatelada {
    std::optional<Recusa> recusa;
    QString caixaRecusada;      ///< the box the refusal is about; empty for the whole batch
    int gravadas = 0;           ///< weighing rows the batch wrote
    bool aceita() const { return !recusa; }
};

/// The validation pass of a pallet read at the station: products outside the
/// order's family, and a pallet outside "Leitor" under stock control 2.
std::optional<Recusa> validarPallet(const ContextoLeitura &ctx, const Batelada &pallet);

/// The market's judgement of a carcass box (its band as text, its context as a
/// value the judgement completes), without a window: the refusal, or nothing.
using AvaliacaoDestino = std::function<std::optional<Recusa>(const QString &banda, DadosRastreabilidade &carcaca)>;

/// The band of a carcass box number ("R" + record + band + piece): position 15,
/// "A" or "1" → "1", "B" or "2" → "2", anything else as it is.
QString bandaDaCaixa(const QString &numeroCaixa);

/// Feeds the pallet in one transaction (a savepoint of the caller's when one is
/// open): every carcass box ("R") is first judged by the market (`destinoCarcaca`,
/// before the transaction opens), every box passes the box check, then the
/// server records one weighing per box and the pallet is dismounted. A refused
/// box leaves nothing of the pallet; so does an error, which propagates.
/// `aCadaCaixa` runs after each box passes (progress); it must not open windows.
ResultadoBatelada alimentarPallet(Database &db, const ContextoLeitura &ctx, Batelada &pallet,
                                  const DestinoPallet &destino,
                                  const std::function<void(const Batelada &)> &aCadaCaixa = {},
                                  const AvaliacaoDestino &destinoCarcaca = {});

/// A hook rack by its id: its boxes, or the refusal of a rack that is not
/// there or was dismounted.
struct LeituraGancheira {
    std::optional<Recusa> recusa;
    Batelada gancheira;
};
LeituraGancheira carregarGancheira(Database &db, qint64 idGancheira);

/// A lot group by its label: its boxes in stock, by production date, group and
/// id, restricted to one traceability origin when `idRastreioOrigem` is not 0.
/// The refusal of a group that has no box or no weight left.
struct LeituraLoteAgrupado {
    std::optional<Recusa> recusa;
    Batelada grupo;
};
LeituraLoteAgrupado carregarLoteAgrupado(Database &db, const EtiquetaLoteAgrupado &etiqueta, double idRastreioOrigem);
