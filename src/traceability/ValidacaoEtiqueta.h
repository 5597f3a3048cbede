#pragma once
// The label checks against stock, slaughter records and orders, as plain
// functions over the database and a value record of the station's state. They
// show nothing: each returns what the station must do (a refusal with its text
// and font size, the traceability context to keep, an order to move to, the
// box to open or confirm). The station's reader handlers only apply it.

#include "RegrasLeitura.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Database;
struct DadosRastreabilidade;

/// A label's stock product (code and description).
struct ProdutoDaEtiqueta {
    QString codigo, descricao;
};

/// A box number's position and length in a code (see layoutCaixa).
struct LayoutCaixa {
    int posicao = 0;
    int qtdDigitos = 0;
};

/// Reads that do not change while one batch's boxes are checked (the box
/// number's layout, the order's row, the server's day), read once for the
/// batch instead of once a box.
struct LeiturasDaBatelada {
    std::map<std::pair<int, bool>, LayoutCaixa> layouts; ///< by code length and factory code
    std::optional<QVariantMap> ordem;
    QDate hoje;
    // Each box's own rows, read for all the batch's boxes at once
    // (lerCaixasDaBatelada): by box number the stock row (empty: none), its
    // hook rack (null: none) and its production lot (empty: none); by lot entry
    // its weighing (null: none) and its reception type.
    std::map<QString, QVariantMap> estoque, loteProducao;
    std::map<QString, QVariant> gancheira;
    std::map<double, QVariant> pesagem;
    std::map<double, QString> tipoRecepcao;
};

/// What the checks read of the station, its order and parameters.
struct ContextoLeitura {
    int modo = ModoLeitorBalanca;
    int versaoControleEstoque = 0;
    int utilizaRendimento = 0;
    double codigoEmpresa = 1;
    double idLinhaProducao = 0;
    // The selector's order (Q_OrdemProducao).
    double idOrdemProducao = 0;
    double idTabelaPcp = 0;
    QString codigoProdutoOrdem;
    double idRecepcaoItemRastreado = 0;
    // The order list's current order and date field.
    QDate dataOrdem;
    QDate dataAbateOrdem;           ///< null: the order has no slaughter date
    QDate dataProducao;
    QString operacao;               ///< OPERACAO ("R" reprocessing)
    QString formaMovimentacao;      ///< vFormaMovimentacao
    double idFamilia = 0;
    QString descFamilia;
    int loteAbateEtiqueta = 0;
    // Parameters.
    int reclasProdutos = 0;          ///< RECLAS_PRODUTOS_ENTR_DESOSSA
    int localizaMateriaPrima = 0;    ///< LOCALIZA_MATERIA_PRIMA_DESOSSA
    int controlaProducaoTerminal = 0;
    int dataAbateMercadoDestino = 0;
    int bloqueiaMateriaPrimaVencida = 0;
    int pecasMaximaGancheira = 0;    ///< 0: no limit configured
    int utilizaQuebraFrio = 0;
    bool processoEtiqueta = true;
    QString nomeTerminal;
    // Screen state.
    QString produto;                ///< Edit3
    bool lendoPallet = false;
    bool validandoPallet = false;
    bool lendoGancheira = false;
    bool pesagemManual = false;
    bool erroUSB = false;
    double idCarcacaPesagem = 0;     ///< the station's id_carcaca_pesagem
    double idLoteEntrada = 0;        ///< the lot entry the product preparation found for this label
    /// The stock product the product edit must still hold when the check ends
    /// (stock versions other than 1, without reclassification or automatic quartering).
    std::optional<ProdutoDaEtiqueta> produtoEstoque;
    /// The carcass destination check of the station, judging the label being
    /// read (band as text, its traceability context as a value, which the check
    /// completes with the carcass it finds through the box's quarter); false
    /// when it refused, having said so itself. Unset: not checked.
    std::function<bool(const QString &banda, DadosRastreabilidade &carcaca)> validarCarcacaDestino;
    bool gancheira = false;          ///< cbGancheira
    int pecasGancheira = 1;          ///< SpinGancheira
    /// Set while a batch's boxes are checked one after another.
    std::shared_ptr<LeiturasDaBatelada> batelada;
};

/// What an accepted label leaves for the confirmation.
struct DadosRastreabilidade {
    double idLoteEntrada = 0;
    double idEnderecoAlmoxarifado = 0;
    double idCarcacaPesagem = 0;
    double idRegistroAbate = 0;
    double banda = 0;
    int tipoPeca = 0;
    double sobraProducao = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    int apuracaoQuantidadeExpedida = 0;
    QString tipoClassificacao;
    bool produtoComposto = false;
    QString tipoRecepcao;
    bool leuEtiquetaRastreabilidade = false;
    QString etiquetaRastreabilidade;   ///< normalised traceability code read
    QString numeroCaixa;
    // On screen.
    QString codigoProduto;             ///< set: Edit3 takes it (Label13 the description)
    QString descProduto;
    std::optional<double> peso;        ///< set: Edit2 takes it
    std::optional<int> quantidade;     ///< set: SpinGancheira takes it
    QVariant idEspecie, idTipificacao, idQualidade; ///< set: the combos take and lock them
    QDate dataAbate;                   ///< slaughter date of the stock row
};

enum class AcaoAposLeitura { Nenhuma, AbrirPesagem, ConfirmarCaixa, ConcluirGancheira };

struct ResultadoLeitura {
    std::optional<Recusa> recusa;
    bool informarProduto = false;   ///< refusal as the information box "É necessário informar o produto!"
    bool limparDados = false;       ///< the refusal also clears the entry data
    bool recusadaSemMensagem = false; ///< refused by a check that showed its own message
    DadosRastreabilidade dados;
    std::optional<double> moverParaOrdem; ///< the selector moves to this order
    /// Dispatcher pre-check: the stock product the check that follows must leave in the product edit.
    std::optional<ProdutoDaEtiqueta> produtoEstoque;
    /// Set when the rail order was looked up (automatic quartering): the station's
    /// id_tabela_pcp_tendal takes it, 0 when there is none.
    std::optional<double> idTabelaPcpTendal;
    AcaoAposLeitura acao = AcaoAposLeitura::Nenhuma;
    bool aceita() const { return !recusa && !informarProduto && !recusadaSemMensagem; }
};

/// A stock row (Q_LoteEntrada) by field name; empty when none.
using LinhaEstoque = QVariantMap;

/// Position and length of the box number in a code of that length; qtd 0 when
/// the barcode parameters have no layout for it. `comFabrica` adds the factory
/// code's digits when the company prints it on its labels.
LayoutCaixa layoutCaixa(Database &db, int comprimento, double codigoEmpresa, bool comFabrica);

/// The newest usable stock row of a box number (not cancelled, not shipped,
/// in a store of the company).
LinhaEstoque buscarLoteEntrada(Database &db, double codigoEmpresa, const QString &numeroCaixa);
/// The rows the box check reads of each box, for a batch's boxes by their
/// numbers, one statement each for all of them; a check of one of these boxes
/// with `l` as its context's batch then reads nothing of its own.
void lerCaixasDaBatelada(Database &db, double codigoEmpresa, const QStringList &numeros, LeiturasDaBatelada &l);

/// Read-time checks of a traceability-looking code ("R", not "RP"), before routing.
ResultadoLeitura verificarLeituraRastreabilidade(Database &db, const ContextoLeitura &ctx, const QString &codigo);
/// Read-time look-up of any other code as a whole box number.
ResultadoLeitura verificarLeituraCaixa(Database &db, const ContextoLeitura &ctx, const QString &codigo);

/// The dispatcher's pre-checks of a box label (expiry, block, returns store,
/// product) and the pallet dismount they may do.
ResultadoLeitura preVerificarCaixa(Database &db, const ContextoLeitura &ctx, const QString &codigo);

/// The box check: the label against stock, order and slaughter data. Writes nothing.
ResultadoLeitura validarEtiquetaCaixa(Database &db, const ContextoLeitura &ctx, const QString &codigo);
/// The box check of the weighing loops (rail pallet, lot group): it loads the
/// label's context only; no hook-rack, traceability-origin, expiry, block or
/// reception check, no piece count, and it never opens or confirms a box.
ResultadoLeitura validarEtiqueta(Database &db, const ContextoLeitura &ctx, const QString &codigo);

/// One traceability label already collected for a hook rack.
struct EtiquetaLida {
    int idEtiqueta = 0;
    double idRegistroAbate = 0;
    QVariant idEspecie, idTipificacao, idQualidade;
    QString codBarEtiqueta;
    double banda = 0;
    int tipoPeca = 0;
    QVariant idEnderecoAlmoxarifado;
    double idCarcacaPesagem = 0;
    double sequencialProduto = 0;
    double idOrdemProducao = 0;
};

/// The traceability check. With `lista` (the hook rack's label list) a
/// multi-piece rack appends the piece there; `dados.etiquetaRastreabilidade`
/// carries the normalised code either way.
ResultadoLeitura validarEtiquetaRastreabilidade(Database &db, const ContextoLeitura &ctx, const QString &codigo,
                                                std::vector<EtiquetaLida> *lista);

/// The slaughter origin of a stock box against the origins its order allows,
/// when the line validates origins; the refusal goes to the error box.
std::optional<Recusa> validarProcedencia(Database &db, const ContextoLeitura &ctx, double idLoteEntrada);

// ---- Order look-ups and questions -----------------------------------------
ResultadoLeitura localizarOrdemLoteAbate(Database &db, const ContextoLeitura &ctx, double sequencialProduto,
                                         double idRegistroAbate);
ResultadoLeitura localizarOrdemMateriaPrima(Database &db, const ContextoLeitura &ctx, double sequencialProduto);
/// The active rail order table of the company, for the quarters an automatic
/// quartering makes; refused when there is none.
ResultadoLeitura localizarOrdemTendal(Database &db, double codigoEmpresa);
bool produtoMateriaPrimaOrdemAtiva(Database &db, const ContextoLeitura &ctx);
bool ordemExigeSobra(Database &db, const ContextoLeitura &ctx);
bool destinoExigeDataAbate(Database &db, const ContextoLeitura &ctx);
/// Null when the record does not exist or has no date.
QDate dataAbateRegistro(Database &db, double idRegistroAbate);

// ---- Checks at box confirmation -------------------------------------------
/// What the product checks of a box read from the server. The station reads
/// it together with the rest of its box's checks, in one statement built of
/// ProdutoRecepcao, RecepcoesOrdem, OrdemExigeSobra and ProdutoFamilia, whose
/// :codigo_produto_numero is codigoProdutoNumero of the code typed.
struct ConferenciaProduto {
    QStringList recepcoes;        ///< receptions the order's raw material came from, in order
    bool produtoRecebido = false; ///< the product came in one of them
    bool exigeSobra = false;      ///< the order's plan asks leftovers of this product
    bool produtoDaFamilia = false;
};
/// The product code as a number; nullopt when it is not one (no product matches then).
std::optional<qint64> codigoProdutoNumero(const QString &produto);
std::optional<Recusa> validarProdutoRecepcao(const ConferenciaProduto &conferencia, const QString &idOrdemLista,
                                             const QString &idTabelaLista);
std::optional<Recusa> validarProdutoFamilia(const ConferenciaProduto &conferencia, int versaoControleEstoque,
                                            int utilizaRendimento, double idFamilia, const QString &descFamilia,
                                            const QString &produto);
/// numeroCaixa: the box of the label read; empty when no label was read.
std::optional<Recusa> validarDataAbateConfirmacao(Database &db, const ContextoLeitura &ctx,
                                                  const QString &numeroCaixa);
bool caixaSemQuarteioAbate(Database &db, const QString &numeroCaixa);

/// "dd/mm/yyyy", or empty for a null date.
QString textoData(const QDate &d);
