#pragma once
// Recording a confirmed box: one ZELTA_PEC.PESAGEM_DESOSSA row per piece, each
// written by the server function pkg_pesagem_desossa.gravar_peca (automatic
// quarter, consumed boxes, stock exit), all pieces in one transaction.
//
// A box is all or nothing: a guard that stops a piece, a server error, a lost
// connection or a failure of the caller's last step (the destination label)
// leaves no row of the box. When the caller already owns a transaction (batch
// label readings) the box runs under a savepoint of it, so a refused box never
// spoils the batch's other boxes.

#include "RegrasConfirmacao.h"
#include "VerificaDestino.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class Database;
class Query;
struct ConferenciaProduto;

/// A box read from a composite-product label, consumed by the weighing.
struct CaixaComposta {
    double idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    double tipoMovimento = 0;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
};

/// A piece of a hook rack read label by label (mode 3): its own product, order,
/// carcass and label; empty values fall back to the box's.
struct PecaGancheira {
    double sequencialProduto = 0;
    double idOrdemProducao = 0;
    QVariant idQualidade, idTipificacao, idEspecie;
    QString codBarEtiqueta;
    double idCarcacaPesagem = 0;
    double idEnderecoAlmoxarifado = 0;
    double idRegistroAbate = 0;
    double banda = 0;
};

/// An export layout as it is printed: its query and its fields in order.
struct LayoutExportacao {
    QString sql;                     ///< empty when there is no such layout
    std::vector<CampoLayoutDestino> campos;
};

/// Everything the recording needs, read from the screen before it starts.
struct PesagemCaixa {
    double idOrdemProducao = 0;
    double sequencialProduto = 0;
    double pesoCaixa = 0;        ///< Peso_Gravar
    int pecas = 1;
    FormaEntrada forma = FormaEntrada::Balanca;
    QString usuario;             ///< database user
    QString nomeTerminal;
    bool utilizaRendimento = false;
    QString horaInicioDia;       ///< "HH24:MI" of the company's day start
    double idParametroLote = 0;
    bool painelEspecie = false;  ///< species selectors shown: their values are stored
    QVariant idQualidade, idTipificacao, idEspecie;
    double idLocalProducao = 0;  ///< 0 when production places are not in use
    double idLoteEntrada = 0;    ///< traceability box of the label read (id_lote_entrada)
    double idLoteEntradaEtiqueta = 0; ///< the label's box query row, when open
    double idEnderecoEscolhido = 0;   ///< storage address selector
    double idEnderecoLeitura = 0;     ///< id_endereco_almoxarifado of the label read
    double idEnderecoLinha = 0;       ///< the line's address (automatic quarters)
    double idRegistroAbate = 0;
    double idCarcacaPesagem = 0;
    double banda = 0;
    double tipoPeca = 0;
    QString codBarra;            ///< CodBarra: the label last read
    QString etiqueta;            ///< text of the label edit
    double taraGancheira = 0;    ///< hook-rack tare edit
    double taraCarretilha = 0;
    double taraGancheiraProduto = 0;
    double taraCarretilhaProduto = 0;
    double taraBalancim = 0;
    double taraMostrada = 0;     ///< the tare label's value (minus the total tare)
    QVariant idRecipiente, pesoRecipiente; ///< only with the recipient panel and a recipient
    double qtdeVara = 0;
    double taraTotalVara = 0;
    bool quarteioAutomatico = false; ///< the product makes quarters by itself
    QString formaMovimentacao;       ///< the order product's movement form
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;   ///< the line's production store
    double idTabelaPcpTendal = 0;
    QDate dataProducao;
    std::optional<CaixaComposta> composta;
    std::vector<PecaGancheira> pecasGancheira; ///< one per piece, or empty
    double primeiroIdPesagem = 0;    ///< drawn before the weight check; 0 = draw now
    /// The first of the box's numbers, taken by the caller before its batch's
    /// transaction; 0: taken here.
    double numeroReservado = 0;
    /// The order's destination summary and its label's layout when the box's
    /// checks already read them (the layout only when a label is printed).
    std::optional<ResumoDestino> destino;
    std::optional<LayoutExportacao> layoutDestino;
};

/// The destination label of a box, decided before its transaction: the
/// layout, the printer and the values its query may ask for.
struct EtiquetaDestino {
    bool imprime = false;  ///< the order's destinations ask for a label
    double layout = 0;
    std::optional<LayoutExportacao> layoutLido; ///< read with the box's checks
    QString porta;         ///< the printer, "PRN" already taken as the station's own
    QDate dataProducao;
    QDate dataAbate;       ///< the order's slaughter date; invalid when none
    QVariant lote;         ///< LOTE_ETIQUETA of the carcass's slaughter record; null without one
    QVariant dia;          ///< DIA of the same record
};

struct PecaGravada {
    double idPesagem = 0;
    double numero = 0;
    double peso = 0;
    double idLoteEntrada = 0;
    QString numeroCaixaQuarteio;
    QDateTime dataMovimento;
};

struct ResultadoGravacao {
    bool gravada = false;
    QString recusa;       ///< text of a guard that stopped the box
    int tamanhoFonte = 20;
    /// Which guard: "TARA_GANCHEIRA", "TARA_CARRETILHA", "EXPEDIDA", "TARA_PRODUTO".
    QString motivo;
    std::vector<PecaGravada> pecas;
};

/// Records the box. antesDeConfirmar runs inside the box's transaction after the
/// last piece (the destination label); an exception from it, or from the server,
/// rolls the box back and propagates. A guard refusal rolls back and returns
/// gravada = false with its text. Commits only a transaction it started itself.
ResultadoGravacao GravaPesagem(Database &db, const PesagemCaixa &caixa,
                               const std::function<void(const ResultadoGravacao &)> &antesDeConfirmar = {});

/// Opens in one round trip what the confirmation of a box reads before its
/// transaction: the product checks' data (ConferenciaDoProduto),
/// SITUACAO_TABELA of the order's plan, the product's columns as
/// ProdutoConfirmacao gives them (null when there is no such product), a new
/// ID_PESAGEM_DESOSSA, the order's destination summary (ResumoDestinoDe) and,
/// when the destinations print a label, its layout (LayoutExportacaoDe): one
/// row per field of the layout, all with the same check values. The cursor is
/// on the first row.
void AbreConferenciaCaixa(Query &q, const QString &produto, double idOrdemProducao, double idTabelaPcp,
                          double idFamilia);
ConferenciaProduto ConferenciaDoProduto(Query &conferencia);

/// The layout in the rows of an open statement with LayoutCampos' columns; the
/// cursor goes back to the first row.
LayoutExportacao LayoutExportacaoDe(Query &q);
/// The layout's query and fields, read inside the caller's transaction.
LayoutExportacao LeLayoutExportacao(Database &db, double idLayout);

/// The number the order's next weighing gets (1 when none).
double ProximoNumeroCarcaca(Database &db, double idOrdemProducao);

namespace RegistroPesagemSql {
/// One piece through the server function, with named arguments.
QString GravarPeca();
/// The first of :QUANTIDADE numbers of the order, taken for a box before its transaction.
QString ReservaNumeros();
/// Open box of an existing quarter of this carcass side and piece type, or of the label's box number.
QString RegistroQuarteio();
/// A shipped, live box of a quarter of this carcass side and piece type.
QString EtiquetaExpedida();
QString ProximoNumero();
/// SITUACAO of the order's production table.
QString SituacaoTabela();
/// The product of a code: id, average weight, automatic quarter flag.
QString ProdutoConfirmacao();
/// The statements of a box's checks as one (see AbreConferenciaCaixa).
QString ConferenciaCaixa();
/// A weighing log row (the operator cancelled a refused weight).
QString GravaLog();
/// The order being weighed becomes "P" (in production).
QString AtualizaSituacaoOrdem();
/// An export layout's query with its fields (their record's order and width
/// rule), one row per field; one row with null fields when it has none.
QString LayoutCampos();
/// The same for every layout, by ID_LAYOUT_EXP (LayoutCampos and the box's checks read it).
QString LayoutsCampos();
/// Label layouts of the materials of the order's weighed input boxes.
QString EtiquetasMaterial();
}
