#pragma once
// The weighing station of one production order: reads its context from the
// order list, opens the station's scales and reader, shows gross, tare and net
// weight and hands a ready box to the confirmation.
//
// One class, handlers spread over one file per concern:
//   U_PesagemDesossaDetalhe.cpp             set-up, modes, scales, keys, totals
//   U_PesagemDesossaDetalhe_Peso.cpp        scale packets, weight and tare
//   U_PesagemDesossaDetalhe_Produto.cpp     product and lot
//   U_PesagemDesossaDetalhe_Confirmacao.cpp box confirmation
//   U_PesagemDesossaDetalhe_Estorno.cpp     reversals (F10, Alt+F10)
//   U_PesagemDesossaDetalhe_Leitor.cpp      label reader entry

#include "C_PesagemDesossaDetalhe.h"
#include "devices/Rotinas.h"
#include "devices/TcpPort.h" // QPointer<TcpPort> compared by users of this header
#include "devices/U_RotinaBalanca.h"
#include "returns/EstornoEtiqueta.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class Database;
class DataPacket;
class DataSetModel;
class Query;
class SerialPort;
class TF_PesagemDesossa;
class TF_PesagemQuarteioImpressora;

class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe {
    Q_OBJECT
public:
    /// lista: the order list the station works over (its current order,
    /// line, parameters and station row); it must outlive the station.
    explicit TF_PesagemDesossaDetalhe(TF_PesagemDesossa &lista, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

signals:
    /// A box was committed with its label, before the screen gets ready for the next.
    void caixaGravada();

public:

    // ---- Screen state shared by the weighing and the label readers ----------
    double numero_carcaca = 1;
    double Peso_Gravar = 0;
    double nPeso1 = 1, nPeso2 = 2, nPeso3 = 3;
    int contador = 0;
    double tara_carretilha_produto = 0;
    double tara_gancheira_produto = 0;
    double vTaraTotalRecipiente = 0;
    double vtaraVara = 0;
    double vTaraTotalVara = 0;
    double vTaraBalancim = 0;
    double vTaraCarretilha = 0;
    double id_parametro_lote = 0;
    double id_lote_entrada = 0;
    double id_carcaca_pesagem = 0;
    double id_registro_abate = 0;
    double id_endereco_almoxarifado = 0;
    double banda = 0;
    quint8 tipo_peca = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    double PesoMinimo = 0;
    double PesoMedioProduto = 0;
    double PesoMinimoBalanca = 0;
    bool Pesando = false;
    bool Nova_Pesagem = false;
    bool PermiteGravar = false;
    bool v_erro = false;
    bool erroUSB = false;
    bool leitor_usb = false;
    bool erroEtqGancheira = false;
    // What the batch in progress (batelada) is doing, read off it.
    bool lendo_gancheira() const;             ///< a hook rack is fed, its transaction open
    bool lendo_pallet() const;                ///< a pallet is fed, its transaction open
    bool vLendoPallet() const;                ///< a pallet label is being read
    bool vLendoPalletTendal() const;          ///< a rail pallet waits for its weight
    bool vLendoPalletAgrupadoPorLote() const; ///< a lot group waits for its weight
    bool ValidandoPallet() const;             ///< the pallet's boxes are being checked
    bool LeuEtiquetaRastreabilidade = false;
    bool LeuProdutoCompostoBalanca = false;
    bool v_validar_nova_pesagem = false;
    bool verifica_forma_entrada = false;
    bool AtualizouOrdem = false;
    bool alterandoGancheira = false;
    bool tara_fixa = false;
    bool habilitadoUE = false;
    bool Cancelou = false;
    int utiliza_rendimento = 0;
    int versaoControleEstoque = 0;
    /// The plant prints quarter labels (its configuration, read when the screen opens).
    bool imprimirEtqQuarteio = true;
    int exigeMateriaPrimaOP = 0;
    QVariant utiliza_controle_producao = 0;
    int v_apuracao_quantidade_expedida = 0;
    QString v_tipo_classificacao;
    QString arquivo_balanca;
    QString CodBarra;
    QString Linha;
    QString TempSQL;
    QString vFormaMovimentacao;
    QString Usuario_conectado;
    QString nomeTerminal;
    QString vUltimoCodigoBarraConfirmado;
    QString Mensagem;
    double FpLayout = 0;
    double id_tabela_pcp_tendal = 0;
    double codigoProdutoOld = 0;
    QString PastaTemp;
    int indexFormaEntradaAntigo = -1;
    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    /// One channel per distinct scale port of the station: a SerialPort or a
    /// TcpPort, at the position INDICE of the scale rows.
    QList<QObject *> FListaDeBalanca;

    // Devices
    DataPacket *ComDataPacketBalanca = nullptr; ///< packet reader of the scale port
    QPointer<SerialPort> balancaSerial;        ///< scale port in use (owned by FListaDeBalanca)
    QPointer<TcpPort> ssClientBalanca;         ///< network scale in use (owned by FListaDeBalanca)
    SerialPort *ComPortLeitor = nullptr;
    DataPacket *DataPacketLeitor = nullptr;

    TF_PesagemQuarteioImpressora *F_PesagemQuarteioImpressora = nullptr;

    // Statements the screen keeps open (the others are made per use).
    std::unique_ptr<Query> Q_OrdemProducao;
    std::unique_ptr<Query> qryBalanca;
    std::unique_ptr<Query> Q_Parametros;
    std::unique_ptr<Query> Q_ParametrosVendas;
    std::unique_ptr<Query> Q_ParametroNumeroEtiqueta;
    std::unique_ptr<Query> Q_ParametoCodigoBarras;
    std::unique_ptr<Query> Q_Especie;
    std::unique_ptr<Query> Q_SiglaTipificacao;
    std::unique_ptr<Query> Q_QualidadeCarcaca;
    std::unique_ptr<Query> Q_Enderecamento;
    std::unique_ptr<Query> Q_Funcionario;
    std::unique_ptr<Query> Q_RecipienteIndustrial;
    std::unique_ptr<Query> Q_Total;
    std::unique_ptr<Query> Q_Principal;
    /// Graphic packages of the order's label layouts, preloaded at show.
    std::unique_ptr<Query> Q_Grf;
    std::unique_ptr<DataSetModel> modeloPrincipal;

    // ---- Context read from the order list ----------------------------------
    TF_PesagemDesossa &lista() const { return lista_; }
    Database &db() const;
    /// Field of the order list's current order (upper-case name).
    QVariant campoOrdem(const QString &campo) const;
    QVariant campoLinha(const QString &campo) const;
    QVariant campoParametro(const QString &campo) const;
    /// Field of the operator row (Q_Funcionario); null without one.
    QVariant campoFuncionario(const QString &campo) const;
    double codigoEmpresa() const;
    /// Entry mode: the checked item of cxRadioGroup1 (0..3), -1 none.
    int formaEntrada() const;
    void setFormaEntrada(int indice);
    /// "B", "M", "L" or "A" for the current entry mode.
    QString valorFormaEntrada() const;
    /// Sum of every tare in force (trolley, hook rack, recipient, rocker beam).
    double taraTotal() const;
    /// The F1 caption says the weighing is closed.
    bool pesagemFechada() const;
    /// Shows F1 as "F1-E&ncerrar" (weighing open) or "F1-&Abrir" and keeps that state.
    void mostraF1(bool aberta);
    /// Statements FormShow sent, for the measurements.
    int statementsFormShow = 0;

public:
    // ---- Set-up (U_PesagemDesossaDetalhe.cpp) ------------------------------
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void cxRadioGroup1Click();
    void SpeedButton10Click();
    void cmbOrdemProducaoClick();
    void cmbBalancaClick();
    void AtualizaGrids();
    void AtualizaNumeroCarcaca();
    void TocarSom(int som);
    bool verifica_habilitado_ue();
    /// Opens Q_ParametoCodigoBarras: the barcode layout items of the layout
    /// with that key; an empty coluna_relacionada gives all its columns.
    void LocalizaParametros(double campo_chave, const QString &coluna_relacionada);
    void B_ConfLeitorClick();
    void b_ImpressoraClick();
    void b_pararClick();
    void DBLookupComboBox1Exit();
    void DBLookupComboBox1CloseUp();
    void Q_PrincipalAfterScroll();
    void Timer1Timer();
    /// Shift+Ctrl+E: a barcode typed into an input box (modes 2 and 3).
    void entradaCodigoBarras();
    // Function buttons without a handler of their own in other concerns:
    // each closes the reading where its key does and focuses its control.
    void btnProdutoClick();
    void btnEspecieClick();
    void btnTipificacaoClick();
    void btnQualidadeClick();
    void btnPesoClick();
    void btnLoteClick();

    // ---- Weight and tare (U_PesagemDesossaDetalhe_Peso.cpp) ----------------
    void ComDataPacketBalancaPacket(const QString &pacote);
    void ssClientBalancaRead(TcpPort *porta, const QByteArray &dados);
    void LeituraFixa(const QString &texto);
    void LeituraGenerica(const QString &texto);
    void NumEdit1Exit();
    void edtTaraGancheiraExit();
    void cbGancheiraClick();
    void SpeedButton4Click();
    void SpeedButton2Click();
    void chkBalancimClick();
    void cmbRecipienteIndustrialCloseUp();
    void edtVarasExit();
    void habilitaPaineisTara(const QString &vCodigoProduto);
    void setTaraRecipiente();
    void ChkPesagemManualClick();
    void Edit2Exit();
    void nEdtQtdManualExit();
    void b_LigaOn();
    void b_LigaOff();
    /// Request protocol: F5 by the operator asks the scale for one reading
    /// (writes ComandoLeituraPrix) instead of recording. True when it did so;
    /// the confirmation then records only what the packet reader hands it.
    bool pedirLeituraPrix(QObject *sender);
    void atendePedidoPrix(double bruto);

    // ---- Product and lot (U_PesagemDesossaDetalhe_Produto.cpp) -------------
    QString sqlBuscaProduto(bool FiltroPesquisa);
    void Edit3Exit();
    void Edit3Enter();
    void SpeedButton1Click();
    void Edit4Exit();
    void SpeedButton12Click();

    // ==== Hand-off section: members filled by the confirmation and the ======
    // ==== label readers. Add members below this line, each in its own block.
    // Box confirmation (U_PesagemDesossaDetalhe_Confirmacao.cpp). sender is the
    // scale's packet reader when a request-protocol packet confirms.
    void B_ConfirmaClick(QObject *sender = nullptr);
    void confirmarCaixa(QObject *sender);
    void quedaForaDaGravacao(bool gravada);
    // Reversals (U_PesagemDesossaDetalhe_Estorno.cpp): F10, Alt+F10 and a hook
    // rack go through estornarEtiquetas.
    /// F10: reverses the last weighing (every box of its hook rack).
    void SpeedButton11Click();
    /// Alt+F10: the label reversal dialog, then its request.
    void btnEstornarEtiquetasClick();
    /// Carries out requests all or nothing; a refusal is shown. True when reversed.
    bool estornarEtiquetas(const std::vector<Estorno::TEtiqueta> &etiquetas);
    bool estornarEtiquetas(const Estorno::TEtiqueta &etiqueta);
    /// The reversal request the label reversal dialog fills.
    Estorno::TEtiqueta Etiqueta;
    QString UltimaTag;
    // Recording and destination (U_PesagemDesossaDetalhe_Gravacao.cpp, _Destino.cpp)
    /// A refusal: its dialog (error sound unless told), v_erro, the reader and hook-rack flags, the final step.
    void recusarConfirmacao(const QString &texto, int fonte, bool som = true);
    /// The step every confirmation path ends with (request-protocol pause, reader focus).
    void finalConfirmacao();
    /// Numbering, OK sound, focus and flags for the next box.
    void prepararProximaCaixa();
    /// The lot of the yield control (empty, unknown or not allowed: refused); true to go on.
    bool conferirLoteConfirmacao();
    /// The order's production table is concluded ("C"): it takes no box. Read
    /// with the box's checks (AbreConferenciaCaixa).
    bool tabelaConcluida(class Query &conferencia, double idTabela);
    /// The order has no pieces left for this many (only where the plant enforces it).
    bool quantidadeEsgotada(int pecas);
    /// The same check without a window: the refusal, or nothing.
    std::optional<struct RecusaRendimento> recusaLoteConfirmacao();
    /// The weighing alert (font size); Cancelou says how it closed; the cancel is logged.
    void alertaPesagem(const QString &texto, int fonte);
    struct PesagemCaixa montarPesagemCaixa(int pecas, double idPesagem, Query &produto);
    /// Records the box, prints its destination label inside the transaction, cleans up.
    /// `gravar` records it in place of the plain recording (a lot group's booking).
    using GravadorCaixa = std::function<struct ResultadoGravacao(
        const struct PesagemCaixa &, const std::function<void(const struct ResultadoGravacao &)> &)>;
    void gravarCaixa(const struct PesagemCaixa &caixa, const GravadorCaixa &gravar = {});
    /// The session went while the box was recorded: waits for it to come back and
    /// tells the operator whether the box stands; true when it was recorded.
    bool caixaNaQuedaDaConexao(const struct PesagemCaixa &caixa, double numeroImpresso);
    /// How long a box caught by a lost session waits for the server (ms).
    static constexpr int EsperaReconexaoMs = 15000;
    /// Clears the box off the screen and reads the grid and the next number again.
    void LimpaDados();
    /// The clearing of LimpaDados alone, for callers that read the grid themselves.
    void limparCaixa();
    /// Reads the order's next number and shows it.
    void mostrarProximoNumero();
    /// After a batch: totals, grid and next number read once each, the screen cleared.
    void atualizarAposBatelada();
    void TestaNumeracaoPecas();
    /// Log row of the last refused weight (Mensagem).
    void GravaLog();
    /// Carcass destination check of the box on the screen (the context its label
    /// left); refuses with its message. The carcass it finds is the one recorded.
    bool validarCarcacaDestino(const QString &banda);
    /// The same check of a label still being read, whose context comes as a value
    /// and takes the carcass found through the box's quarter.
    bool validarCarcacaDestino(const QString &banda, struct DadosRastreabilidade &carcaca);
    /// The same judgement without a window: the refusal, for a batch to show
    /// once its transaction is over.
    std::optional<struct RecusaDestino> avaliarCarcacaDestino(const QString &banda, struct DadosRastreabilidade &carcaca);
    /// The judgement of the box on the screen without a window; the carcass it
    /// finds becomes the screen's, as with the check that shows.
    std::optional<struct RecusaDestino> avaliarCarcacaLida(const QString &banda);
    void mostrarRecusaDestino(const struct RecusaDestino &recusa);
    /// The order's side of the yield control.
    struct OrdemRendimento ordemRendimento();
    /// A piece the yield control refused, told as the recording tells it.
    void mostrarRecusaRendimento(const struct RecusaRendimento &recusa, double peso);
    /// A rail pallet's shares against the product's weight window and the
    /// yield control, before anything is written; false when one was refused.
    bool conferirPalletTendal(double peso, Query &produto, const struct PesagemCaixa &modelo);
    /// The destination label of a box, decided before its transaction; a layout
    /// that cannot print is shown here and stops the box (false).
    bool prepararEtiquetaDestino(const struct PesagemCaixa &caixa, struct EtiquetaDestino &etiqueta);
    /// The destination label of the box just recorded; raises on any failure.
    void imprimirEtiquetaDestino(const struct EtiquetaDestino &etiqueta);
    /// The line's entry label, decided before the box's transaction: its layout,
    /// or 0 with the operator's reason when the line's layout is missing or inactive.
    double prepararEtiquetaEntradaLinha(QString &recusa);
    /// The printers a box's labels go to, checked before its transaction (raises
    /// when one cannot take them); the line's entry label layout, or 0 (with the
    /// reason in recusaEntrada when the line's layout is missing or inactive).
    double prepararImpressoras(const struct EtiquetaDestino &etiqueta, QString &recusaEntrada, QString &portaEntrada);
    /// A recorded box's labels, inside its transaction; `numeroImpresso` takes the
    /// box's number (`numero`) once one went out. Raises on any failure.
    void imprimirEtiquetasCaixa(const struct EtiquetaDestino &etiqueta, double layoutEntrada, const QString &portaEntrada,
                                double numero, double &numeroImpresso);
    /// The line's entry label of the order (its layout's query by the order); raises
    /// on any failure, so the box rolls back as for the destination label.
    void imprimirEtiquetaEntradaLinha(double layout, const QString &porta);
    /// An export layout written as lines: its query bound by vincula, its fields
    /// built into columns; parametros gets the query's parameters and values.
    QString textoLayoutExportacao(const struct LayoutExportacao &layout, const std::function<void(Query &)> &vincula,
                                  QString *parametros = nullptr);
    /// Export layout columns added so far (the destination label's builder counter).
    double campo = 0;
    /// A confirmation is running.
    bool confirmandoCaixa = false;
    /// Gross (kg) whose automatic confirmation recorded nothing; negative when none.
    double brutoRecusadoAutomatico = -1;
    /// Boxes this screen has recorded (tells a confirmation that recorded from one that did not).
    long caixasGravadas = 0;
    /// The automatic confirmation of a ready reading of this gross, unless
    /// the same gross was already refused (the scale must empty or change first).
    void confirmaAutomatico(double bruto);
    /// "&Carregar GRF": the graphic packages of the order's label layouts, to send to the printer.
    void B_CarregarGRFClick();
    /// The last label this process printed, pictured beside the weight.
    void mostraUltimaEtiqueta();

    // Return weighing (U_PesagemDesossaDetalhe_Retorno.cpp)
    /// "&Retornar Matéria-Prima": the return screen over the station, whose
    /// scale and reader stay closed while it runs.
    void btnRetornarMateriaPrimaClick();

    // Label readers (U_PesagemDesossaDetalhe_Leitor.cpp)
    void DataPacketLeitorPacket(const QString &Str);
    void Edit6Exit();
    void CheckBox2Click();
    void ComPortLeitorAfterOpen();
    void LerCodigoBarraAcumulado(const QString &StringLida);
    void btnOpClick();
    void processarEtiqueta();
    /// The context a label leaves, zeroed before each read.
    void limparContextoLeitura();
    void validarEtiquetaCaixa(const struct ContextoLeitura &ctx);
    void validarEtiquetaRastreabilidade(const struct ContextoLeitura &ctx);
    /// The hook rack's piece count changed while its label list is open.
    void SpinGancheiraChange(int valor);
    /// Every piece of the hook rack read: open the weighing or confirm.
    void concluirLeituraGancheira();
    /// Checks the box confirmation asks for; each shows its own refusal.
    bool validarProdutoRecepcao(const struct ConferenciaProduto &conferencia);
    bool validarProdutoFamilia(const QString &produto, const struct ConferenciaProduto &conferencia);
    bool validarDataAbateConfirmacao();
    /// The hook rack's label list while a multi-piece rack is read (owner: the
    /// station); the confirmation reads its rows and frees it.
    class TF_PesagemDesossaLeituraEtiqueta *F_PesagemDesossaLeituraEtiqueta = nullptr;
    /// Box number of the label accepted last (the confirmation's slaughter-date check).
    QString numeroCaixaLido;
    /// A read is being processed: codes arriving meanwhile (a focus change
    /// re-reading the label field, a window's event loop) are dropped.
    bool processandoLeitura = false;
    /// What the label checks need of the station, its order and parameters.
    struct ContextoLeitura contextoLeitura() const;
    /// The common clean-up of a refused read.
    void recusarLeitura(const struct Recusa &recusa);

    // Batch readings (U_PesagemDesossaDetalhe_Batelada.cpp)
    /// A pallet label: every box of the pallet fed in one transaction.
    void lerPallet();
    /// A hook-rack label: every box on the rack checked, then all recorded in one transaction.
    void lerGancheira();
    /// One box of a hook rack through the label check and the confirmation's
    /// checks, before the rack's transaction; a refusal is shown naming the box
    /// (false). `pecasAntes`: pieces of the rack's boxes checked before it.
    bool conferirCaixaDaGancheira(const struct CaixaBatelada &caixa, int pecasAntes, struct PesagemCaixa &pesagem,
                                  struct EtiquetaDestino &etiqueta);
    /// The session went while the rack was recorded: as for a box, it waits for
    /// the server and tells the operator whether the rack stands.
    void gancheiraNaQuedaDaConexao(const QString &gancheira, double idLoteEntrada, const QStringList &impressas);
    /// The label field empty, enabled and focused for the next read.
    void prepararLeitura();
    /// A pallet read in "Leitor e Balança" whose boxes are all rail product:
    /// loaded to be weighed once. False: read it as an ordinary pallet.
    bool carregarPalletTendal(qint64 id, const struct ContextoLeitura &ctx);
    /// The confirmation of a loaded rail pallet: its weight shared over its boxes.
    void pesarPalletTendal();
    /// A lot-group label in "Leitor e Balança": the group loaded to take a weight from.
    bool alimentarPalletAgrupadoPorLote();
    /// The confirmation of a loaded lot group: the weight booked against it.
    void pesarEtiquetasAgrupadasPorLote(int pecas, double idPesagem, Query &produto);
    /// The pallet or hook rack being read; empty between batches.
    std::shared_ptr<struct Batelada> batelada;
    /// Progress panel shown while a batch runs ("n de N").
    class QFrame *pnlProgresso = nullptr;
    class QProgressBar *ProgressBarProgressoValidacao = nullptr;
    void mostrarProgresso(const struct Batelada &b);
    /// Applies a check's outcome to the screen; false when it refused.
    bool aplicarLeitura(const struct ResultadoLeitura &resultado, bool guardarContexto);
    /// Moves the order selector (and the list) to an order, then the product entry.
    void moverOrdemSelecionada(double idOrdemProducao);
    // ==== End of the hand-off section ========================================

public:
    // Internal operations other concerns share.
    void criarListaBalancas();
    void ajustarComboBalanca();
    void conectarBalanca();
    void configurarObjBalanca();
    void abrirPortaLeitor();
    void pausarLeitorSerial();
    void retomarLeitorSerial();
    void ajustarPainelEnderecamento();
    void carregarTaraFixa();
    double lerParametroTara(const QString &coluna);
    void carregarUltimoRecipiente();
    void definirLayout();
    /// IN-list `chave` := the destination layout, the layouts of the order's
    /// weighed input materials and the line's entry label layout.
    /// Returns the number of statements sent.
    int preencheLayoutsOrdem(int chave);
    void aplicarFormaEntradaOrdem();
    /// Stock control 2: the selector and the list move to the order of the
    /// current table that produces the typed product.
    void seguirOrdemDoProduto(const QString &codigo);
    /// Opens or refreshes the grid of recorded weighings.
    void abrirPrincipal();
    /// Adds the order's weighings recorded since the grid was read, newest first;
    /// false (nothing changed) when an older one went or came late.
    bool acrescentarPrincipal();
    /// Order and production place the grid was read for.
    QString chavePrincipal;
    /// Stability state back to three different values (no two compare equal).
    void reiniciaEstabilidade();
    /// Label19 := "-" + total tare; with liquido also Label22 := gross − tare.
    void mostraTara(bool liquido);
    /// Enables B_Confirma as the reading rule says when no box is ready.
    void ajustaConfirmaSemCaixa();
    /// Marks the weighing open (F1 "F1-E&ncerrar") or closed ("F1-&Abrir").
    void setLeitura(bool aberta);
    /// Says once on screen that the scale stopped answering or vanished.
    void balancaPerdida(const QString &motivo);
    /// A scale silent this long while the weighing is open is said on screen.
    int silencioBalancaMs = 10000;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void liga();
    QObject *canalDoIndice(int indice) const;
    void recebeBalanca(const QString &texto);
    void tratarPacoteBalanca(const QString &pacote);
    /// A generic scale's pause before each reading (SLEEP): the reading waits
    /// its turn here and true is answered; false when there is no pause.
    bool esperarLeitura(const QString &leitura, void (TF_PesagemDesossaDetalhe::*tratar)(const QString &));

    TF_PesagemDesossa &lista_;
    bool mostrado_ = false;
    bool avisouBalanca_ = false;
    bool usaProtocoloPrix_ = false;
    /// F5 asked the scale for a weight and its answer has not come yet.
    bool pedidoPrix_ = false;
    bool pesagemAberta_ = false;
    /// The packet being read is that answer: one reading, weighed as it comes.
    bool respostaPrix_ = false;
    QTimer *vigiaBalanca_ = nullptr;
    class EsperaLeitura *esperaLeitura_ = nullptr;
};
