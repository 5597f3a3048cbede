#pragma once
// Undoing what a weighing made from a label: every weighing of the consumed box
// goes with its stock movements, a consumed composite box re-enters stock, an
// automatic quarter made by the weighing is reversed, and the box is available
// again exactly once. One request record describes one box; F10 (last
// weighing), Alt+F10 (a chosen label) and a hook rack (every box of it) all go
// through estornarEtiquetas.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Database;

namespace Estorno {

enum class TTipoEstorno { ETIQUETA, ULTIMA_PESAGEM };

/// The reversal request (the station keeps one in its field Etiqueta).
struct TEtiqueta {
    TTipoEstorno tipoEstorno = TTipoEstorno::ETIQUETA;
    QString CodigoBarras;          ///< the weighing's label code ("R..." for a traceability label)
    int flagProdutoComposto = 0;   ///< the weighing consumed a composite-product box
    double idLoteEntrada = 0;      ///< the consumed box
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
    double sequencialProduto = 0;
    int flagDesossa = 0;           ///< the box came from deboning
    double idQuarteio = 0;
    double idPesagemDesossa = 0;   ///< the weighing to delete
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    double pesoBruto = 0;
    double taraTotal = 0;
    bool ConfimadoEstorno = false; ///< the operator confirmed
};

/// Empties every text, zeroes every number, the date and the confirmation.
void LimparEtiqueta(TEtiqueta &etiqueta);

struct ResultadoEstorno {
    bool estornado = false;
    QString recusa;                      ///< why nothing was reversed (operator's text)
    std::vector<double> pesagens;        ///< the weighings deleted
    bool quarteioAutomatico = false;     ///< the product makes quarters by itself
};

/// Carries out one request; without ConfimadoEstorno it writes nothing. In a
/// transaction of its own, or under a savepoint of the caller's: a refusal or an
/// error leaves nothing of it written. A box whose weighings belong to another
/// order, a box with raw-material returns, or a request whose weighing is gone,
/// is refused with its text.
ResultadoEstorno estornarEtiquetas(Database &db, TEtiqueta etiqueta, int versaoControleEstoque);

/// Several requests all or nothing (the boxes of a hook rack).
ResultadoEstorno estornarEtiquetas(Database &db, const std::vector<TEtiqueta> &etiquetas, int versaoControleEstoque);

/// A weighing and its box as a confirmed request; empty when the weighing is gone.
std::optional<TEtiqueta> etiquetaDaPesagem(Database &db, double idPesagemDesossa, TTipoEstorno tipo);

/// The order's last weighing (highest number, same production place; 0 when not
/// using places) and, when its box hangs on a hook rack, that rack's id.
struct UltimaPesagem {
    double idPesagemDesossa = 0;
    double idGancheira = 0;
};
std::optional<UltimaPesagem> ultimaPesagem(Database &db, double idOrdemProducao, double idLocalProducao);

/// Requests for every box of a hook rack weighed in the order.
std::vector<TEtiqueta> etiquetasDaGancheira(Database &db, double idGancheira, double idOrdemProducao,
                                            TTipoEstorno tipo);

} // namespace Estorno
