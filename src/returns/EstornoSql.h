#pragma once
// Statements of the reversals (a label, the last weighing, a hook rack) and of
// their dialogs, one named function each. The catalogue lists them all so a
// test can prepare every one on the server.

#include <QList>
#include <QString>

namespace EstornoSql {

// ---- Reversal of the weighings of a box ------------------------------------
/// The consumed box, locked for the reversal.
QString Caixa();
/// Every weighing of the box, and the request's weighing, locked; PEDIDA marks the request's.
QString PesagensDaCaixa();
/// The composite box back in stock: not cancelled.
QString ReabreComposto();
/// One stock movement through the stock package (operation 'E' re-enters a box).
QString IncluirContaCorrente();
/// Movements of the weighings of the box with the given operation.
QString ExcluiMovimentos();
/// The weighings of the box (and the request's weighing).
QString ExcluiPesagens();
/// Box numbers of the lots returned from the box, comma separated; null when none.
QString RetornosDaCaixa();
/// The product makes quarters by itself (Q_VerificaQuarteioAutomatico).
QString QuarteioAutomatico();
/// The quarter marked reversed, unless it came from slaughter, a hook rack or a pallet.
QString EstornaQuarteio();
/// The carcass side's quarter marks follow the quarters that remain.
QString MarcasQuarteio();
/// The consumed box available again.
QString LiberaCaixa();

// ---- Requests -----------------------------------------------------------------
/// A weighing with its box, as a reversal request.
QString EtiquetaDaPesagem();
/// The order's weighing with the highest number (same production place), its box's hook rack.
QString UltimoPeso();
/// The newest weighing of each box of a hook rack in the order.
QString PesagensGancheira();

// ---- Label reversal dialog ---------------------------------------------------
/// A barcode layout exists for codes of this length (any related column).
QString LayoutDoComprimento();
/// A box or traceability label weighed in the order, its lot still in stock (Q_Etiqueta).
QString Etiqueta();
/// A hook rack with its product and its lots in stock, summed (Q_EtiquetaGancheira).
QString EtiquetaGancheira();
/// The box numbers of a hook rack (Q_EtiquetasGancheira).
QString EtiquetasGancheira();

// ---- Return weighing and its reversal ---------------------------------------------
/// The lot read that entered the order, with its plan, product and line (Q_DadosEtiqueta).
QString DadosEtiquetaRetorno();
/// The plan is running now (an open start row).
QString PlanoAtivo();
/// What was already returned of a lot read (Q_ValidaPesoRestante).
QString PesoRetornado();
/// The weight with which the lot entered the order (its newest weighing there); no row once reversed.
QString PesoEntradaNaOrdem();
/// The new lot of a return (Q_GravaDados).
QString GravaLoteRetorno();
/// The return row.
QString GravaRetorno();
/// The returns of an order, newest first, with their lots (Q_DadosEtiqueta of the reversal).
QString RetornosDaOrdem();
/// A return and its lot, locked for the reversal.
QString RetornoParaEstorno();
/// The session works for the return's company.
QString DefineEmpresa();
QString ExcluiRetorno();
QString ExcluiLoteRetorno();
/// The returns of an order for the return screen's grid and second copies (Q_PesagemRetorno).
QString PesagensRetorno();
/// Products weighed in orders of a plan, for the product search.
QString ProdutosDoPlano();
/// A product weighed in an order of the plan, with that order.
QString ProdutoDoPlano();
/// Lots weighed into an order with a product, with what was returned of each.
QString LotesDaOrdem();
/// The employee may print second copies.
QString PermiteSegundaVia();
/// The product asks for its production label.
QString ImprimeEtiquetaProduto();

struct Entrada {
    const char *nome;
    QString (*texto)();
};

/// Every statement above, by name.
QList<Entrada> catalogo();

} // namespace EstornoSql
