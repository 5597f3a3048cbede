// Weighing station set-up: construction, showing, entry modes, scales, the
// function-key map, totals and release of every channel.

#include "U_PesagemDesossaDetalhe.h"

#include "AvisosEstacao.h"
#include "PesagemDesossaDetalheSql.h"
#include "RegrasPesagem.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "database/DataSetModel.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"
#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "devices/TcpPort.h"
#include "devices/U_ConfiguracaoPorta.h"
#include "dialogs/AppException.h"
#include "dialogs/Caixas.h"
#include "dialogs/DelegadoPeso.h"
#include "dialogs/ModalHost.h"
#include "dialogs/Sons.h"
#include "orders/U_ControleParadaProducao.h"
#include "orders/U_PesagemDesossa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <functional>

using namespace PesagemDesossaDetalheSql;

namespace {


// Sets both text roles because labels draw with WindowText and buttons with ButtonText. The
// widget's palette is copied first, so its other colours stay as they are.
void corTexto(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    w->setPalette(p);
}

// A locked field takes the palette's own button colour, so it follows the theme, while an open one
// is plain white. This changes only the look; the caller locks the widget itself.
void corFundo(QWidget *w, bool bloqueado)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, bloqueado ? p.color(QPalette::Button) : QColor(Qt::white));
    w->setPalette(p);
}

/// Runs a handler when the operator moves the focus into or out of a control
/// (not when a window or popup takes it for a moment).
class FiltroFoco : public QObject {
public:
    // The target becomes the filter's parent, so Qt deletes the filter together with the widget
    // and the caller keeps no pointer to it.
    FiltroFoco(QWidget *alvo, QEvent::Type tipo, std::function<void()> acao)
        : QObject(alvo), tipo_(tipo), acao_(std::move(acao))
    {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The cast below relies on tipo_ being a focus event type; building the filter with
        // another type would read the wrong event class.
        if (e->type() == tipo_) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                acao_();
        }
        // Returning false lets the widget handle its own focus event as usual; the filter only
        // listens.
        return false;
    }

private:
    QEvent::Type tipo_;
    std::function<void()> acao_;
};

/// Shows a number with leading zeros ("0000").
class DelegadoZeros : public QStyledItemDelegate {
public:
    DelegadoZeros(int digitos, QObject *parent) : QStyledItemDelegate(parent), digitos_(digitos) {}
    QString displayText(const QVariant &valor, const QLocale &) const override
    {
        bool ok = false;
        const qlonglong n = valor.toLongLong(&ok);
        // With 4 digits, 7 shows as 0007 and 12345 stays whole, since justifying does not cut. A
        // value that is not an integer is shown as its plain text.
        return ok ? QString::number(n).rightJustified(digitos_, u'0') : valor.toString();
    }

private:
    int digitos_;
};

} // namespace

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(TF_PesagemDesossa &lista, QWidget *parent)
    : TCF_PesagemDesossaDetalhe(parent)
    , lista_(lista)
{
    // Has to come before the connections: it creates the packets, the reader port and the watchdog
    // timer that are connected below.
    FormCreate();

    connectGuarded(cxRadioGroup1Itens, &QButtonGroup::idClicked, this, &TF_PesagemDesossaDetalhe::cxRadioGroup1Click);
    connectGuarded(SpeedButton10, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::SpeedButton10Click);
    connectGuarded(cmbOrdemProducao, &QComboBox::activated, this, &TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick);
    connectGuarded(cmbBalanca, &QComboBox::activated, this, &TF_PesagemDesossaDetalhe::cmbBalancaClick);
    connectGuarded(B_Confirma, &QPushButton::clicked, this, [this] { B_ConfirmaClick(B_Confirma); });
    connectGuarded(SpeedButton11, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::SpeedButton11Click);
    connectGuarded(btnEstornoEtiqueta, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick);
    connectGuarded(btnRetornarMateriaPrima, &QPushButton::clicked, this,
                   &TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick);
    connectGuarded(SpeedButton4, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::SpeedButton4Click);
    connectGuarded(SpeedButton2, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::SpeedButton2Click);
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::SpeedButton1Click);
    connectGuarded(SpeedButton12, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::SpeedButton12Click);
    connectGuarded(b_Impressora, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::b_ImpressoraClick);
    connectGuarded(B_ConfLeitor, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::B_ConfLeitorClick);
    connectGuarded(btnProduto, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnProdutoClick);
    connectGuarded(btnEspecie, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnEspecieClick);
    connectGuarded(btnTipificacao, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnTipificacaoClick);
    connectGuarded(btnQualidade, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnQualidadeClick);
    connectGuarded(btnPeso, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnPesoClick);
    connectGuarded(btnLote, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnLoteClick);
    connectGuarded(b_parar, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::b_pararClick);
    connectGuarded(btnOp, &QPushButton::clicked, this, &TF_PesagemDesossaDetalhe::btnOpClick);
    connectGuarded(CheckBox2, &QCheckBox::clicked, this, &TF_PesagemDesossaDetalhe::CheckBox2Click);
    connectGuarded(cbGancheira, &QCheckBox::clicked, this, &TF_PesagemDesossaDetalhe::cbGancheiraClick);
    connectGuarded(chkBalancim, &QCheckBox::clicked, this, &TF_PesagemDesossaDetalhe::chkBalancimClick);
    connectGuarded(ChkPesagemManual, &QCheckBox::clicked, this, &TF_PesagemDesossaDetalhe::ChkPesagemManualClick);
    connectGuarded(cmbRecipienteIndustrial, &QComboBox::activated, this,
                   &TF_PesagemDesossaDetalhe::cmbRecipienteIndustrialCloseUp);
    connectGuarded(DBLookupComboBox1, &QComboBox::activated, this, &TF_PesagemDesossaDetalhe::DBLookupComboBox1CloseUp);
    connectGuarded(Timer1, &QTimer::timeout, this, &TF_PesagemDesossaDetalhe::Timer1Timer);
    connectGuarded(NumEdit1, &TNumEdit::OnExit, this, &TF_PesagemDesossaDetalhe::NumEdit1Exit);
    connectGuarded(edtTaraGancheira, &TNumEdit::OnExit, this, &TF_PesagemDesossaDetalhe::edtTaraGancheiraExit);
    connectGuarded(edtVaras, &TNumEdit::OnExit, this, &TF_PesagemDesossaDetalhe::edtVarasExit);
    connectGuarded(nEdtQtdManual, &TNumEdit::OnExit, this, &TF_PesagemDesossaDetalhe::nEdtQtdManualExit);
    connectGuarded(ComDataPacketBalanca, &DataPacket::OnPacket, this,
                   &TF_PesagemDesossaDetalhe::ComDataPacketBalancaPacket);
    connectGuarded(DataPacketLeitor, &DataPacket::OnPacket, this, &TF_PesagemDesossaDetalhe::DataPacketLeitorPacket);
    connectGuarded(ComPortLeitor, &SerialPort::AfterOpen, this, &TF_PesagemDesossaDetalhe::ComPortLeitorAfterOpen);
    // The watchdog is started by setLeitura when the weighing opens. Pesando is tested again
    // because other code clears it without stopping the timer, and silence from a scale nobody is
    // using needs no notice.
    connectGuarded(vigiaBalanca_, &QTimer::timeout, this, [this] {
        if (Pesando)
            balancaPerdida(tr("A balança não envia pesos. Verifique a balança; a pesagem manual e o leitor continuam disponíveis."));
    });
    new FiltroFoco(Edit3, QEvent::FocusIn, [this] { runGuarded(this, [this] { Edit3Enter(); }); });
    new FiltroFoco(DBLookupComboBox1, QEvent::FocusOut, [this] { runGuarded(this, [this] { DBLookupComboBox1Exit(); }); });
    // Focus leaving an edit is its exit handler.
    connectGuarded(Edit3, &QLineEdit::editingFinished, this, [this] {
        // Qt also emits editingFinished when Enter is pressed with the focus still in the edit.
        // Only a real departure runs the exit handler; the same test guards the other three edits
        // below.
        if (!Edit3->hasFocus())
            Edit3Exit();
    });
    connectGuarded(Edit4, &QLineEdit::editingFinished, this, [this] {
        if (!Edit4->hasFocus())
            Edit4Exit();
    });
    connectGuarded(Edit2, &QLineEdit::editingFinished, this, [this] {
        if (!Edit2->hasFocus())
            Edit2Exit();
    });
    connectGuarded(Edit6, &QLineEdit::editingFinished, this, [this] {
        if (!Edit6->hasFocus())
            Edit6Exit();
    });
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // Hiding the window while it is torn down moves the focus; no exit
    // handler may run on a screen whose members are going away.
    for (QWidget *w : findChildren<QWidget *>())
        w->blockSignals(true);
    FormDestroy();
}

Database &TF_PesagemDesossaDetalhe::db() const
{
    return *DataModule_Library->Database1;
}

QVariant TF_PesagemDesossaDetalhe::campoOrdem(const QString &campo) const
{
    return lista_.CampoOrdem(campo);
}

QVariant TF_PesagemDesossaDetalhe::campoLinha(const QString &campo) const
{
    return lista_.Contexto().valorLinha(campo);
}

// The plant record read by this screen wins over the one kept in the list's context. The context
// answers while Q_Parametros is closed or empty, or when it lacks the field. A field that exists
// but is null is returned as null, without trying the context.
QVariant TF_PesagemDesossaDetalhe::campoParametro(const QString &campo) const
{
    if (Q_Parametros && Q_Parametros->Active() && !Q_Parametros->IsEmpty())
        if (Field *f = Q_Parametros->FindField(campo))
            return f->Value();
    return lista_.Contexto().valorParametro(campo);
}

QVariant TF_PesagemDesossaDetalhe::campoFuncionario(const QString &campo) const
{
    if (Q_Funcionario && Q_Funcionario->Active() && !Q_Funcionario->IsEmpty())
        return Q_Funcionario->FieldByName(campo).Value();
    // With no operator record the value is invalid and converts to 0, so permissions tested
    // against 1 come out as not given.
    return {};
}

double TF_PesagemDesossaDetalhe::codigoEmpresa() const
{
    return campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble();
}

int TF_PesagemDesossaDetalhe::formaEntrada() const
{
    // The group returns -1 when no button is checked; callers that use the result as an index
    // check its range.
    return cxRadioGroup1Itens->checkedId();
}

void TF_PesagemDesossaDetalhe::setFormaEntrada(int indice)
{
    // Checking a button from code does not emit idClicked, so cxRadioGroup1Click does not run by
    // itself. Whoever changes the mode here must apply it separately. An index outside 0 to 3
    // leaves the selection as it was.
    if (indice >= 0 && indice < 4)
        rbFormaEntrada[indice]->setChecked(true);
}

QString TF_PesagemDesossaDetalhe::valorFormaEntrada() const
{
    static const char *valores[4] = {"B", "M", "L", "A"};
    const int i = formaEntrada();
    // No checked mode gives an empty text here, whereas ValorFormaEntrada gives "B" for it.
    return i >= 0 && i < 4 ? QLatin1String(valores[i]) : QString();
}

double TF_PesagemDesossaDetalhe::taraTotal() const
{
    RegrasPesagem::Taras t;
    t.carretilha = NumEdit1->Value();
    t.gancheira = edtTaraGancheira->Value();
    // The recipient's part comes from a stored total, not from an edit, so that total has to be up
    // to date before the sum is shown or used.
    t.recipiente = vTaraTotalRecipiente;
    t.balancim = edtTaraBalancim->Value();
    return RegrasPesagem::taraTotal(t);
}

bool TF_PesagemDesossaDetalhe::pesagemFechada() const
{
    return !pesagemAberta_;
}

// Changes only the flag and the caption; starting or stopping the reading is setLeitura's work.
// cxRadioGroup1Click uses this to preset the state that SpeedButton10Click will then turn over.
void TF_PesagemDesossaDetalhe::mostraF1(bool aberta)
{
    // The state is kept apart from the caption, which follows the language.
    pesagemAberta_ = aberta;
    SpeedButton10->setText(aberta ? tr("F1-E&ncerrar") : tr("F1-&Abrir"));
}

void TF_PesagemDesossaDetalhe::FormCreate()
{
    vUltimoCodigoBarraConfirmado.clear();
    PastaTemp = pastaTemporaria();
    F_PesagemQuarteioImpressora = new TF_PesagemQuarteioImpressora(pastaEstacao(), this);
    ComDataPacketBalanca = new DataPacket(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    ComDataPacketBalanca->setIncludeStrings(true);
    ComPortLeitor = new SerialPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    // Said once per loss, after the signal (the port is already closed), as the scale's is.
    connect(ComPortLeitor, &SerialPort::portaPerdida, this, [this] {
        AdvertenciaEstacao(this, mensagemPortaIndisponivel(ComPortLeitor->Port()));
    }, Qt::QueuedConnection);
    DataPacketLeitor = new DataPacket(this);
    DataPacketLeitor->setObjectName(QStringLiteral("DataPacketLeitor"));
    vigiaBalanca_ = new QTimer(this);
    // Single shot, so one start gives at most one expiry, and a new start while it runs begins the
    // wait again.
    vigiaBalanca_->setSingleShot(true);
    Label8->setText(RegrasPesagem::textoPeso(0));
    id_tabela_pcp_tendal = 0;
}

void TF_PesagemDesossaDetalhe::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossaDetalhe::showEvent(event);
    if (!mostrado_) {
        // Marked before FormShow runs, so another show event arriving during the set-up cannot
        // start it a second time. Hiding and showing the window later keeps the station's state.
        mostrado_ = true;
        runGuarded(this, [this] { FormShow(); });
    }
}

// Loads the station in an order that matters: parameters and scales first, then permissions, tares
// and the grid, and only then cxRadioGroup1Click, which applies the entry mode and reads nearly
// all of them. The adjustments for stock control version 2 follow it because they override part of
// what the mode has set. enviados counts statements along the way and ends in statementsFormShow.
void TF_PesagemDesossaDetalhe::FormShow()
{
    Database &d = db();
    const OrderContext ctx = lista_.Contexto();
    const double empresa = codigoEmpresa();
    int enviados = 0;
    // Creates the query on first use and otherwise reuses it with its text replaced. It does not
    // open it, because the parameters have to be set in between.
    auto abre = [&](std::unique_ptr<Query> &q, const QString &texto) -> Query & {
        if (!q)
            q = std::make_unique<Query>(d);
        q->SQL = linhas(texto);
        return *q;
    };
    auto abrir = [&](Query &q) {
        q.Open();
        ++enviados;
    };

    // 1
    setWindowState(windowState() | Qt::WindowMaximized);
    vTaraCarretilha = 0;
    batelada.reset();

    // 2 Order selector
    Query &ordens = abre(Q_OrdemProducao, OrdemProducao());
    ordens.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).SetValue(ctx.valorLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
    ordens.ParamByName(QStringLiteral("DATA_DESOSSA")).AsDate(ctx.dataProducao);
    // The process filters the orders only on a line with production stages and with a process
    // chosen; otherwise 0 is sent instead of a null.
    ordens.ParamByName(QStringLiteral("ID_PROCESSO"))
        .SetValue(ctx.valorLinha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1 && !ctx.idProcesso.isNull()
                      ? ctx.idProcesso
                      : QVariant(0));
    ordens.ParamByName(QStringLiteral("TERMINAL")).AsString(ctx.nomeTerminal);
    ordens.ParamByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"))
        .AsInteger(ctx.valorParametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt());
    abrir(ordens);
    cmbOrdemProducao->clear();
    // Items are added in row order, so combo index i is record i + 1. cmbOrdemProducaoClick and
    // the selection further down depend on that match.
    for (ordens.First(); !ordens.Eof(); ordens.Next())
        cmbOrdemProducao->addItem(ordens.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                  ordens.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).Value());

    // 3
    const bool controlaTerminal = ctx.valorParametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt() != 0;
    lblTerminal->setVisible(controlaTerminal);
    txtTerminal->setVisible(controlaTerminal);
    txtTerminal->setText(ctx.aliasTerminal);
    Label28->hide();
    Timer1->stop();
    Panel_Etiqueta->hide();
    codigoProdutoOld = 0;

    // 4 Configuration
    versaoControleEstoque = ConfigZelta(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt();
    v_apuracao_quantidade_expedida = 0;
    v_tipo_classificacao = QStringLiteral("CSO");
    utiliza_rendimento = ConfigZelta(QStringLiteral("UTILIZA_RENDIMENTO")).toInt(); // null reads as 0
    const QVariant etqQuarteio = ConfigZelta(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO"));
    // A missing setting counts as on: null and 1 print the label, and only a stored 0 turns it
    // off.
    imprimirEtqQuarteio = etqQuarteio.isNull() || etqQuarteio.toInt() != 0;
    enviados += 3;
    Query &param = abre(Q_Parametros, ParametrosEmpresa());
    param.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(empresa);
    abrir(param);
    // Read only after Q_Parametros is open, because campoParametro looks there first.
    exigeMateriaPrimaOP = campoParametro(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")).toInt();
    utiliza_controle_producao = campoParametro(QStringLiteral("UTILIZA_CONTROLE_PRODUCAO")).toInt();

    // 5 Scales
    nomeTerminal = ctx.nomeTerminal;
    Query &bal = abre(qryBalanca, Balancas());
    bal.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(empresa);
    bal.ParamByName(QStringLiteral("ESTACAO")).AsString(nomeTerminal);
    abrir(bal);
    cmbBalanca->clear();
    // The same index-to-record match as the orders: conectarBalanca finds the scale's row by the
    // combo's position.
    for (bal.First(); !bal.Eof(); bal.Next())
        cmbBalanca->addItem(bal.FieldByName(QStringLiteral("DESCRICAO_BALANCA")).AsString(),
                            bal.FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).Value());
    bal.First();
    cmbBalanca->setCurrentIndex(cmbBalanca->count() ? 0 : -1);
    ajustarComboBalanca();
    // Loads the settings of the first scale, or of item 0 when the station has none. Everything
    // below that asks about ports or protocol reads this record until another scale is picked.
    parametroPeriferico = carregarParametrizacaoPeriferico(
        qint64(empresa), nomeTerminal,
        bal.IsEmpty() ? 0 : bal.FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsInteger());
    ++enviados;
    usaProtocoloPrix_ = parametroPeriferico.protocoloBalancaPrix == 1;
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        abrirPortaLeitor();
    // Builds the channels before any mode is applied, since applying a scale mode looks one of
    // them up to connect it.
    criarListaBalancas();
    ++enviados;

    // 6 Operator and addresses
    Query &end = abre(Q_Enderecamento, Enderecamento());
    end.ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))
        .SetValue(ctx.valorLinha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")));
    abrir(end);
    DBLookupComboBox4->clear();
    for (end.First(); !end.Eof(); end.Next())
        DBLookupComboBox4->addItem(end.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                   end.FieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).Value());
    abrir(abre(Q_Funcionario, Funcionario()));
    Query &vendas = abre(Q_ParametrosVendas, ParametrosVendas());
    vendas.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(empresa);
    abrir(vendas);
    Query &etiqueta = abre(Q_ParametroNumeroEtiqueta, ParametroNumeroEtiqueta());
    etiqueta.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(empresa);
    abrir(etiqueta);

    // 7 Initial entry mode
    const QString padrao = ctx.valorLinha(QStringLiteral("FORMA_ENTRADA_PADRAO")).toString().trimmed();
    const bool temAbate = !ctx.valorOrdem(QStringLiteral("DATA_ABATE")).isNull();
    // An order with a slaughter date starts in reader mode for an empty, "B" or "M" default. For
    // example, "M" gives 1 without the date and 2 with it, while "A" gives 3 either way.
    int modo = 0;
    if (padrao.isEmpty() || padrao == QLatin1String("B"))
        modo = temAbate ? 2 : 0;
    else if (padrao == QLatin1String("M"))
        modo = temAbate ? 2 : 1;
    else if (padrao == QLatin1String("L"))
        modo = 2;
    else if (padrao == QLatin1String("A"))
        modo = 3;
    // Catches a default text outside the known ones: it left modo at 0, and a slaughter date still
    // requires a reader mode.
    if (temAbate && modo < 2)
        modo = 2;
    setFormaEntrada(modo);
    // -1 means no mode has been applied yet, so a refusal in the first run has no earlier mode to
    // go back to.
    indexFormaEntradaAntigo = -1;

    // 8 Operator permissions
    const bool manual = campoParametro(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")).toInt() == 1
                        && campoFuncionario(QStringLiteral("PESAGEM_DESOSSA_MANUAL")).toInt() == 1;
    rbFormaEntrada[1]->setEnabled(manual);
    if (!manual && formaEntrada() == 1)
        setFormaEntrada(0);
    // The automatic option is left out under this scale protocol even when the operator may use
    // it; cmbBalancaClick keeps the same rule when the scale changes.
    const bool automatica = campoFuncionario(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")).toInt() == 1
                            && !usaProtocoloPrix_;
    CheckBox1->setVisible(automatica);
    CheckBox1->setChecked(automatica);

    // 9 Tares and number
    const int maxGancheira = campoParametro(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")).toInt();
    // A limit of zero or none recorded means no practical limit, here 999 pieces.
    SpinGancheira->setMaximum(maxGancheira > 0 ? maxGancheira : 999);
    const QVariant enderecoLinha = ctx.valorLinha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    const int iEnd = DBLookupComboBox4->findData(enderecoLinha);
    if (iEnd >= 0)
        DBLookupComboBox4->setCurrentIndex(iEnd);
    Usuario_conectado = UsuarioBanco();
    ++enviados;
    AtualizouOrdem = false;
    // Stays off until the mode is applied, which enables it in mode 0 only.
    SpeedButton10->setEnabled(false);
    if (!pnlRecipiente->isVisible())
        NumEdit1->setValue(3.3);
    edtTaraGancheira->setValue(0);
    carregarTaraFixa();
    ++enviados;
    // The values are read back from the edits after carregarTaraFixa has run, so the product tares
    // start from what the screen shows and not from the defaults written above.
    tara_carretilha_produto = NumEdit1->Value();
    tara_gancheira_produto = edtTaraGancheira->Value();
    Label8->setText(RegrasPesagem::textoPeso(0));
    Label19->setText(RegrasPesagem::textoTara(taraTotal()));
    Label22->setText(Label19->text());
    B_Confirma->setEnabled(false);
    // Needed before cxRadioGroup1Click, which shows or hides b_Liga according to whether this name
    // is empty.
    arquivo_balanca = ConfigZelta(QStringLiteral("ARQUIVO_BALANCA_DESOSSA")).toString().trimmed();
    ++enviados;
    AtualizaNumeroCarcaca();
    ++enviados;
    Edit1->setText(QString::number(numero_carcaca, 'f', 0));

    // 10 Species, typification, quality
    Query &esp = abre(Q_Especie, Especie());
    esp.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(empresa);
    esp.ParamByName(QStringLiteral("USUARIO")).AsString(Usuario_conectado);
    esp.ParamByName(QStringLiteral("ID_FAMILIA")).AsFloat(ctx.valorOrdem(QStringLiteral("ID_FAMILIA")).toDouble());
    esp.ParamByName(QStringLiteral("ORIGEM")).AsString(ctx.valorOrdem(QStringLiteral("ORIGEM")).toString());
    abrir(esp);
    // Fills a combo so that its index matches the query's rows, then puts both on the first one.
    // An empty query leaves the combo at -1, with nothing selected.
    auto enche = [](QComboBox *c, Query &q, const char *id, const char *texto) {
        c->clear();
        for (q.First(); !q.Eof(); q.Next())
            c->addItem(q.FieldByName(QLatin1String(texto)).AsString(), q.FieldByName(QLatin1String(id)).Value());
        q.First();
        c->setCurrentIndex(c->count() ? 0 : -1);
    };
    enche(DBLookupComboBox1, esp, "ID_ESPECIE_GADO", "DESCRICAO");
    Query &tip = abre(Q_SiglaTipificacao, SiglaTipificacao());
    abrir(tip);
    enche(DBLookupComboBox2, tip, "ID_TIPIFICACAO_GADO", "DESCRICAO");
    Query &qual = abre(Q_QualidadeCarcaca, QualidadeCarcaca());
    abrir(qual);
    enche(DBLookupComboBox3, qual, "ID_QUALIDADE_CARCACA", "DESCRICAO");

    // 12 Grid
    abrirPrincipal();
    ++enviados;

    // 13 Lot
    const bool rendimento = utiliza_rendimento == 1;
    Edit4->setEnabled(rendimento);
    SpeedButton12->setEnabled(rendimento);
    btnLote->setEnabled(rendimento);
    if (ctx.valorOrdem(QStringLiteral("NUMERO_LOTE")).toDouble() != 0) {
        Edit4->setText(ctx.valorOrdem(QStringLiteral("NUMERO_LOTE")).toString());
        Label16->setText(ctx.valorOrdem(QStringLiteral("DESCRICAO_LOTE")).toString());
        id_parametro_lote = ctx.valorOrdem(QStringLiteral("ID_PARAMETRO_LOTE")).toDouble();
    }

    // 14 Printer port kept for this station
    F_PesagemQuarteioImpressora->carregaPortaEstacao(objectName());

    // 15
    habilitadoUE = verifica_habilitado_ue();
    ++enviados;
    AtualizaGrids();
    enviados += 2;
    // Called by hand because setFormaEntrada emits no click. It checks the devices, connects the
    // scale and leaves the weighing closed or the weight open for typing, depending on the mode.
    cxRadioGroup1Click();

    // 16 Stock control version 2
    const QString operacao = ctx.valorOrdem(QStringLiteral("OPERACAO")).toString();
    const bool reclassifica = ctx.valorParametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() == 1;
    if (versaoControleEstoque == 2) {
        cxRadioGroup1->hide();
        lblFormaEntrada->hide();
        Edit4->setReadOnly(true);
        corFundo(Edit4, true);
        SpeedButton12->setEnabled(false);
        // The product may be changed for operation "R", for movement form "S" or when the plant
        // allows reclassification. cmbOrdemProducaoClick applies the same three conditions when
        // another order is picked.
        const bool editavel = operacao == QLatin1String("R")
                              || ctx.valorOrdem(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("S")
                              || reclassifica;
        Edit3->setReadOnly(!editavel);
        SpeedButton1->setEnabled(editavel);
        // Comes after the mode was applied, because reader mode disables CheckBox1. With an
        // editable product it is made available again but starts unticked.
        if (editavel && CheckBox1->isVisible()) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(false);
        }
    } else if (reclassifica) {
        Edit3->setReadOnly(false);
        SpeedButton1->setEnabled(true);
    }

    // 17
    pnlMensagem->hide();
    if (modeloPrincipal)
        modeloPrincipal->setColumnTitle(QStringLiteral("ETIQUETA_RASTREABILIDADE"),
                                        operacao == QLatin1String("R") ? tr("Etiqueta Reprocesso")
                                                                       : tr("Etiqueta Rastreabilidade"));

    // 18 The list's order
    const int iOrdem = cmbOrdemProducao->findData(ctx.valorOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    cmbOrdemProducao->setCurrentIndex(iOrdem);
    // Records count from 1 and combo items from 0, so item 0 is record 1. An order that is not in
    // the selector leaves the query where it was.
    if (iOrdem >= 0)
        Q_OrdemProducao->SetRecNo(iOrdem + 1);
    txtOrdemProducao->setText(ctx.valorOrdem(QStringLiteral("ID_TABELA_PCP")).toString());

    // 19
    const bool retorno = ctx.valorLinha(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA")).toInt() == 1;
    btnRetornarMateriaPrima->setVisible(retorno);
    btnRetornarMateriaPrima->setEnabled(retorno);
    pnlParar->setVisible(ctx.valorParametro(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).toInt() == 1);
    pnlDadosEspecie->setVisible(ctx.valorOrdem(QStringLiteral("ORIGEM")).toString() != QLatin1String("I"));

    // 20 Tares of the product in force
    habilitaPaineisTara(Edit3->text());
    carregarUltimoRecipiente();
    setTaraRecipiente();
    enviados += 2;

    // 21 Destination label layout of the order
    definirLayout();
    ++enviados;

    // 22 Graphic packages the order's labels use, ready for the GRF loader
    enviados += preencheLayoutsOrdem(33);
    Q_Grf = std::make_unique<Query>(db());
    Q_Grf->SQL << PesagemDesossaDetalheSql::Grf();
    Q_Grf->Open();
    ++enviados;

    // 23
    cbGancheiraClick();
    statementsFormShow = enviados;

    // The lot edit is enabled only under yield control, and a disabled widget cannot take the
    // focus, so the product gets it otherwise.
    if (rendimento)
        Edit4->setFocus();
    else
        Edit3->setFocus();
}

// Brings the grid up to date. The first call builds the query, its model and the titles; later
// calls reuse them and either add the new boxes through acrescentarPrincipal or read the whole
// grid again.
void TF_PesagemDesossaDetalhe::abrirPrincipal()
{
    if (!Q_Principal) {
        Q_Principal = std::make_unique<Query>(db());
        // Read again after every box: planned once.
        Q_Principal->Prepared = true;
        Q_Principal->SQL = linhas(Principal());
        modeloPrincipal = std::make_unique<DataSetModel>(Q_Principal.get());
        DBGrid1->setModel(modeloPrincipal.get());
        // Has to follow setModel, because a Qt view gets a new selection model whenever its model
        // is set.
        modeloPrincipal->bindSelection(DBGrid1->selectionModel());
        connectGuarded(modeloPrincipal.get(), &DataSetModel::currentRowChanged, this,
                       &TF_PesagemDesossaDetalhe::Q_PrincipalAfterScroll);
        static const struct {
            const char *campo, *titulo;
        } titulos[] = {{"NUMERO", QT_TR_NOOP("Número")},
                       {"PESO", QT_TR_NOOP("Peso")},
                       {"CODIGO_PRODUTO", QT_TR_NOOP("Código")},
                       {"DESCRICAO_PRODUTO", QT_TR_NOOP("Produto")},
                       {"ESPECIE", QT_TR_NOOP("Espécie")},
                       {"NUMERO_LOTE", QT_TR_NOOP("Lote")},
                       {"TIPIFICACAO", QT_TR_NOOP("Tipificação")},
                       {"QUALIDADE", QT_TR_NOOP("Qualidade")},
                       {"ETIQUETA_RASTREABILIDADE", QT_TR_NOOP("Etiqueta Rastreabilidade")},
                       {"FORMA_ENTRADA", QT_TR_NOOP("Forma Entrada")},
                       {"DATA_MOVIMENTO", QT_TR_NOOP("Data")}};
        // The titles are only marked for translation in the table and translated here, when the
        // grid is first built.
        for (const auto &t : titulos)
            modeloPrincipal->setColumnTitle(QLatin1String(t.campo), tr(t.titulo));
    }
    // The parameters are set before the choice below, because acrescentarPrincipal copies them
    // from this query to ask for the changes of the same grid.
    Q_Principal->ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).SetValue(campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    Q_Principal->ParamByName(QStringLiteral("ID_LOCAL_PRODUCAO")).AsInteger(qMax(0, lista_.LocalProducao));
    // The grid of a long order is most of the server's work after a box: read
    // whole only when it is another grid, or its older rows changed.
    const QString chave = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toString() + u'/'
                          + QString::number(qMax(0, lista_.LocalProducao));
    // The tests go from cheap to costly: an open grid, the same order and place, and only then the
    // server is asked. A key such as "120/0" names the grid; a negative LocalProducao counts as 0
    // in both the key and the parameter.
    if (!(Q_Principal->Active() && chave == chavePrincipal && acrescentarPrincipal())) {
        Q_Principal->Open();
        chavePrincipal = chave;
    }
    const int numero = modeloPrincipal->columnOf(QStringLiteral("NUMERO"));
    // abrirPrincipal runs after every box, so the delegate is created only while the column has
    // none; otherwise each call would leave one more behind as a child of the grid.
    if (numero >= 0 && !DBGrid1->itemDelegateForColumn(numero))
        DBGrid1->setItemDelegateForColumn(numero, new DelegadoZeros(4, DBGrid1));
    const int peso = modeloPrincipal->columnOf(QStringLiteral("PESO"));
    if (peso >= 0 && !DBGrid1->itemDelegateForColumn(peso))
        DBGrid1->setItemDelegateForColumn(peso, new DelegadoPeso(DBGrid1));
    for (const char *campo : {"ID_PESAGEM_DESOSSA", "USUARIO"}) {
        const int c = modeloPrincipal->columnOf(QLatin1String(campo));
        if (c >= 0)
            DBGrid1->setColumnHidden(c, true);
    }
    // Every title whole, however short its column's values. Only the rows in
    // sight are measured: the grid is read again after every box, and an
    // order's thousand boxes would otherwise be laid out each time.
    DBGrid1->horizontalHeader()->setResizeContentsPrecision(0);
    DBGrid1->resizeColumnsToContents();
    // Called directly as well as through the signal, since an update need not change the current
    // row, yet SpeedButton11 must follow whether there are boxes.
    Q_PrincipalAfterScroll();
}

// Adds to the open grid the boxes it does not have yet. The ids on screen are joined and hashed,
// and the result is compared with the signature the server sends. When they differ, the known rows
// no longer match and false tells abrirPrincipal to read everything again, with the grid still
// untouched.
bool TF_PesagemDesossaDetalhe::acrescentarPrincipal()
{
    Query &grade = *Q_Principal;
    const int id = grade.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).Index();
    const int numero = grade.FieldByName(QStringLiteral("NUMERO")).Index();
    std::vector<qint64> ids;
    ids.reserve(size_t(grade.RecordCount()));
    for (int r = 0; r < grade.RecordCount(); ++r)
        ids.push_back(grade.ValueAt(r, id).toLongLong());
    // The grid is ordered by number, newest first, while the signature needs the ids in rising
    // order: rows 12, 7 and 3 become "3,7,12". Sorting also puts the highest id last, where
    // ULTIMO_ID takes it from.
    std::sort(ids.begin(), ids.end());
    QByteArray lista;
    for (qint64 i : ids)
        lista += (lista.isEmpty() ? "" : ",") + QByteArray::number(i);

    Query q(db());
    q.Prepared = true;
    q.SQL = linhas(PrincipalAlteracoes());
    q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).SetValue(grade.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).Value());
    q.ParamByName(QStringLiteral("ID_LOCAL_PRODUCAO")).SetValue(grade.ParamByName(QStringLiteral("ID_LOCAL_PRODUCAO")).Value());
    // An empty grid asks from 0, so any box of the order counts as new.
    q.ParamByName(QStringLiteral("ULTIMO_ID")).AsInteger(ids.empty() ? 0 : ids.back());
    q.Open();
    // Read before looking at any new box, so the answer needs a row even when there is nothing to
    // add; such a row has a null id and is passed over in the loop.
    if (q.FieldByName(QStringLiteral("ASSINATURA")).AsString().toLatin1()
        != QCryptographicHash::hash(lista, QCryptographicHash::Md5).toHex())
        return false;
    for (; !q.Eof(); q.Next()) {
        if (q.Fields(id).IsNull())
            continue; // nothing new
        // Before the first older box: the grid stays newest first.
        const double n = q.Fields(numero).AsFloat();
        int linha = 0;
        // With 12, 11 and 9 on screen, a new 10 stops at the 9 and is inserted before it. An equal
        // number is passed, so the new row goes after the ones already there.
        while (linha < grade.RecordCount() && grade.ValueAt(linha, numero).toDouble() >= n)
            ++linha;
        if (linha < grade.RecordCount()) {
            grade.SetRecNo(linha + 1);
            grade.Insert();
        } else {
            // No older box was found, or the grid is empty, so the row goes at the end.
            grade.Append();
        }
        // Values are copied by position, as are the id and number read above. PrincipalAlteracoes
        // must therefore return the columns of Principal in the same order, with anything extra,
        // such as the signature, after them.
        for (int c = 0; c < grade.FieldCount(); ++c)
            grade.Fields(c).SetValue(q.Fields(c).Value());
        grade.Post();
    }
    // Inserting moved the current record; this returns it to the newest box.
    grade.First();
    return true;
}

void TF_PesagemDesossaDetalhe::Q_PrincipalAfterScroll()
{
    // The button acts on a box of the grid, so it is off while there is none.
    SpeedButton11->setEnabled(Q_Principal && Q_Principal->Active() && !Q_Principal->IsEmpty());
}

void TF_PesagemDesossaDetalhe::Timer1Timer()
{
    Label28->hide();
}

void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca()
{
    Query q(db());
    q.Prepared = true;
    q.SQL = linhas(NumeroCarcaca());
    q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).SetValue(campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    q.Open();
    numero_carcaca = q.FieldByName(QStringLiteral("NUMERO")).AsFloat();
}

bool TF_PesagemDesossaDetalhe::verifica_habilitado_ue()
{
    Query q(db());
    q.SQL = linhas(HabilitadoUE());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(codigoEmpresa());
    q.Open();
    return q.FieldByName(QStringLiteral("HABILITADO_UE")).AsInteger() == 1;
}

// Leaves its answer in Q_ParametoCodigoBarras, open for the caller to read; the next call replaces
// it. The query object is kept, so only the two parameters change between look-ups.
void TF_PesagemDesossaDetalhe::LocalizaParametros(double campo_chave, const QString &coluna_relacionada)
{
    if (!Q_ParametoCodigoBarras) {
        Q_ParametoCodigoBarras = std::make_unique<Query>(db());
        Q_ParametoCodigoBarras->SQL = linhas(ParametroCodigoBarras());
    }
    Q_ParametoCodigoBarras->ParamByName(QStringLiteral("CAMPO_CHAVE")).AsFloat(campo_chave);
    Q_ParametoCodigoBarras->ParamByName(QStringLiteral("COLUNA_RELACIONADA")).AsString(coluna_relacionada.trimmed());
    Q_ParametoCodigoBarras->Open();
}

void TF_PesagemDesossaDetalhe::TocarSom(int som)
{
    // Only 0 plays the success sound; any other value plays the error one.
    tocarSom(QLatin1String(som == 0 ? SOM_OK : SOM_ERRO));
}

// ---- Scales ---------------------------------------------------------------

void TF_PesagemDesossaDetalhe::ajustarComboBalanca()
{
    const int modo = formaEntrada();
    const bool visivel = modo == 0 || modo == 3;
    cmbBalanca->setVisible(visivel);
    lblBalanca->setVisible(visivel);
    // With exactly one scale there is nothing to choose, so the combo is locked and coloured as
    // such. The selection itself is made by FormShow.
    const bool uma = cmbBalanca->count() == 1;
    cmbBalanca->setEnabled(!uma);
    corFundo(cmbBalanca, uma);
}

// Creates one channel for each serial ("S") or network ("I") scale of the station and leaves it
// closed; conectarBalanca opens the one in use. A channel's place in FListaDeBalanca is the index
// it is later looked up by, so the order of creation matters. FormDestroy deletes them.
void TF_PesagemDesossaDetalhe::criarListaBalancas()
{
    Query q(db());
    q.SQL = linhas(ListaBalancas());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(codigoEmpresa());
    q.ParamByName(QStringLiteral("ESTACAO")).AsString(nomeTerminal);
    q.Open();
    // With no scales the list stays empty, canalDoIndice returns null and conectarBalanca opens
    // nothing.
    if (q.IsEmpty()) {
        AdvertenciaEstacao(this, tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    for (; !q.Eof(); q.Next()) {
        const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(
            qint64(codigoEmpresa()), nomeTerminal, q.FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsInteger());
        if (r.balancaComunicacao == QLatin1String("S")) {
            auto *porta = new SerialPort(this);
            porta->setObjectName(QStringLiteral("ComPortBalanca%1").arg(FListaDeBalanca.size()));
            connectGuarded(porta, &SerialPort::portaPerdida, this, [this](const QString &erro) {
                balancaPerdida(tr("A balança foi desconectada (%1). A pesagem manual e o leitor continuam disponíveis.").arg(erro));
            });
            FListaDeBalanca.append(porta);
        } else if (r.balancaComunicacao == QLatin1String("I")) {
            auto *porta = new TcpPort(this);
            porta->setObjectName(QStringLiteral("ssClientBalanca%1").arg(FListaDeBalanca.size()));
            // The lambda keeps the port because several network scales can exist and the handler
            // has to know which one the bytes came from.
            connectGuarded(porta, &TcpPort::dadosRecebidos, this,
                           [this, porta](const QByteArray &dados) { ssClientBalancaRead(porta, dados); });
            // A scale that goes away is said once on screen.
            connectGuarded(porta, &TcpPort::portaPerdida, this, [this] {
                balancaPerdida(tr("A balança de rede desconectou. A pesagem manual e o leitor continuam disponíveis."));
            });
            FListaDeBalanca.append(porta);
        }
    }
}

QObject *TF_PesagemDesossaDetalhe::canalDoIndice(int indice) const
{
    // Any index outside the list, including the -1 used for no scale selected, gives null, and the
    // callers treat that as no channel.
    return indice >= 0 && indice < FListaDeBalanca.size() ? FListaDeBalanca.at(indice) : nullptr;
}

void TF_PesagemDesossaDetalhe::configurarObjBalanca()
{
    objBalanca.configurar(parametroPeriferico);
}

void TF_PesagemDesossaDetalhe::cmbBalancaClick()
{
    // The packet is detached first, so bytes of the scale being left cannot be taken for readings
    // while the settings change. conectarBalanca attaches it again for a serial scale.
    ComDataPacketBalanca->setComPort(nullptr);
    const QVariant item = cmbBalanca->currentData();
    parametroPeriferico =
        carregarParametrizacaoPeriferico(qint64(codigoEmpresa()), nomeTerminal, item.isValid() ? item.toLongLong() : 0);
    usaProtocoloPrix_ = parametroPeriferico.protocoloBalancaPrix == 1;
    if (parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    // The parser gets its settings before the channel is opened, so the first frame to arrive is
    // already read with the right layout.
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        configurarObjBalanca();
    conectarBalanca();
    // Under this protocol the screen waits for the scale's own message and the automatic option is
    // withdrawn. Going back to another scale restores the option from the operator's permission,
    // not from its earlier state.
    if (usaProtocoloPrix_) {
        lblMensagem->setText(tr("Aguardando Pesagem ..."));
        lblMensagem->show();
        CheckBox1->setChecked(false);
        CheckBox1->hide();
    } else {
        lblMensagem->hide();
        const bool aut = campoFuncionario(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")).toInt() == 1;
        CheckBox1->setVisible(aut);
        CheckBox1->setChecked(aut);
    }
}

// Makes the selected scale the only connected one. The channel is found through the row's INDICE,
// and a scale of one kind closes the one of the other kind, so that two scales do not feed the
// same weighing. An unknown channel ends the work without opening anything.
void TF_PesagemDesossaDetalhe::conectarBalanca()
{
    int indice = -1;
    if (qryBalanca && qryBalanca->Active() && cmbBalanca->currentIndex() >= 0) {
        qryBalanca->SetRecNo(cmbBalanca->currentIndex() + 1);
        indice = int(qryBalanca->FieldByName(QStringLiteral("INDICE")).AsInteger());
    }
    QObject *canal = canalDoIndice(indice);
    // A new connection may report its own loss: balancaPerdida stays silent while this flag is
    // set.
    avisouBalanca_ = false;
    lblStatusBalanca->hide();
    if (parametroPeriferico.balancaComunicacao == QLatin1String("S")) {
        if (ssClientBalanca)
            ssClientBalanca->Close();
        ssClientBalanca = nullptr;
        auto *porta = qobject_cast<SerialPort *>(canal);
        if (!porta)
            return;
        // Choosing the same scale again leaves its port open; only a different one is closed.
        if (balancaSerial && balancaSerial != porta)
            balancaSerial->Close();
        balancaSerial = porta;
        // The packet is set up before the port opens, so no data arrives without its framing
        // rules.
        configurarPacoteBalanca(ComDataPacketBalanca, porta, parametroPeriferico);
        ComDataPacketBalanca->setIncludeStrings(true);
        QString erro;
        // An open port is left alone. A failure is shown only when it comes with a text, so an
        // empty one passes without a message.
        if (!porta->Connected() && !configurarPortaBalanca(porta, parametroPeriferico, &erro) && !erro.isEmpty())
            AdvertenciaEstacao(this, erro);
    } else if (parametroPeriferico.balancaComunicacao == QLatin1String("I")) {
        auto *porta = qobject_cast<TcpPort *>(canal);
        if (!porta)
            return;
        if (balancaSerial)
            balancaSerial->Close();
        balancaSerial = nullptr;
        ssClientBalanca = porta;
        if (!porta->Connected()) {
            // A network link is only started here; its coming up is waited for next.
            QString erro;
            configurarPortaBalanca(porta, parametroPeriferico, &erro);
            // Waiting makes sense only when the start gave no error; either step can fill erro,
            // and one message covers both.
            if (erro.isEmpty())
                conexaoRedeAtiva(porta, &erro);
            if (!erro.isEmpty())
                AdvertenciaEstacao(this, erro);
        }
    }
}

void TF_PesagemDesossaDetalhe::balancaPerdida(const QString &motivo)
{
    // The loss signal and the watchdog may both report the same scale. The first reason stays on
    // screen until conectarBalanca clears the flag.
    if (avisouBalanca_)
        return;
    avisouBalanca_ = true;
    lblStatusBalanca->setText(motivo);
    lblStatusBalanca->show();
}

void TF_PesagemDesossaDetalhe::abrirPortaLeitor()
{
    // Only a reader of type "S" with a port name uses the serial port; other readers leave it
    // closed without a message.
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || parametroPeriferico.PortaComunicacaoLeitor.isEmpty())
        return;
    QString erro;
    // Reads left to right: an open port is not touched, otherwise it is configured, and a failure
    // is reported only when there is a text. This makes the call harmless when the reader is
    // already open.
    if (!ComPortLeitor->Connected() && !configurarPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico, &erro)
        && !erro.isEmpty())
        AdvertenciaEstacao(this, erro);
}

void TF_PesagemDesossaDetalhe::pausarLeitorSerial()
{
    if (ComPortLeitor->Connected())
        ComPortLeitor->ClearBuffer(true, false);
    // Drops a code received in part, so its beginning cannot be joined to the next label read.
    DataPacketLeitor->ResetBuffer();
}

void TF_PesagemDesossaDetalhe::retomarLeitorSerial()
{
    if (ComPortLeitor->Connected())
        ComPortLeitor->ClearBuffer(true, true);
    DataPacketLeitor->ResetBuffer();
}

void TF_PesagemDesossaDetalhe::ajustarPainelEnderecamento()
{
    const int modo = formaEntrada();
    // The address panel belongs to the modes without a label reader, scale only and manual.
    pnlEnderecamento->setVisible(modo == 0 || modo == 1);
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    // Closed before the set-up dialog, because the settings are applied to a port that is not in
    // use and take effect when it opens again.
    ComPortLeitor->Close();
    ConfiguraPortaSerial(*ComPortLeitor, this);
    salvarConfiguracaoPorta(ComPortLeitor, QString(), QStringLiteral("PORT.INI"));
    // Reopened as set up here: the station record would undo the operator's choice.
    if (!ComPortLeitor->Open()) {
        AdvertenciaEstacao(this, mensagemPortaIndisponivel(ComPortLeitor->Port()));
        return;
    }
    // Clears what arrived while the port was opening, so reading starts with a whole label.
    ComPortLeitor->ClearBuffer(true, true);
}

void TF_PesagemDesossaDetalhe::b_ImpressoraClick()
{
    showModal(F_PesagemQuarteioImpressora);
}

void TF_PesagemDesossaDetalhe::b_pararClick()
{
    if (!pnlParar->isVisible())
        return;
    // With the weighing open this call closes it, because SpeedButton10Click turns the state over.
    // The scale must be quiet before the stoppage is registered.
    if (!pesagemFechada())
        SpeedButton10Click();
    if (lista_.ControleParada) {
        lista_.ControleParada->setIdTabelaPCP(campoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble());
        lista_.ControleParada->ativaParadaProducao();
    }
}

// ---- Entry modes ----------------------------------------------------------

void TF_PesagemDesossaDetalhe::cxRadioGroup1Click()
{
    const int modo = formaEntrada();
    const bool comBalanca = modo == 0 || modo == 3;
    const bool permiteManual = campoParametro(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")).toInt() == 1;
    const int leitorFunc = campoFuncionario(QStringLiteral("PESAGEM_DESOSSA_LEITOR")).toInt();

    // 1
    ajustarComboBalanca();

    // 3 Device guards: refused before anything on screen changes.
    const QString terminal = tr("Terminal: ") + nomeTerminal;
    const TParametrizacaoPeriferico &r = parametroPeriferico;
    QString recusa;
    // A serial scale needs a port name, unless the terminal has no serial port, and a network
    // scale needs an address. Reader modes need a reader port, except for a reader of type "L",
    // which works without one.
    if (comBalanca && r.balancaComunicacao == QLatin1String("S") && r.PortaComunicacao.trimmed().isEmpty()
        && r.TerminalSemPortaSerial == 0)
        recusa = terminal + tr(". É necessário configurar a porta da Balança em Parâmetros de Produção!!");
    else if (comBalanca && r.balancaComunicacao == QLatin1String("I") && r.balancaIP.trimmed().isEmpty())
        recusa = terminal + tr(". É necessário configurar o IP da Balança em Parâmetros de Produção!!");
    else if ((modo == 2 || modo == 3) && r.PortaComunicacaoLeitor.trimmed().isEmpty()
             && r.TipoLeitor != QLatin1String("L"))
        recusa = terminal + tr(". É necessário configurar a porta do Leitor em Parâmetros de Produção!!");
    if (!recusa.isEmpty()) {
        ErroEstacao(this, recusa);
        // Restored only when there is a different earlier mode. Setting the button emits no click,
        // so this does not call the method again; only the scale combo has to be adjusted to
        // follow.
        if (indexFormaEntradaAntigo >= 0 && indexFormaEntradaAntigo != modo) {
            setFormaEntrada(indexFormaEntradaAntigo);
            ajustarComboBalanca();
        }
        return;
    }
    // Reconnects on every change into a scale mode and also loads the settings of the selected
    // scale.
    if (comBalanca && cmbBalanca->isVisible())
        cmbBalancaClick();
    // A pallet or lot group read in one mode waits for its weight in that mode only:
    // in another its tares no longer hold, and F5 would book the scale against it.
    if (modo != indexFormaEntradaAntigo)
        batelada.reset();
    indexFormaEntradaAntigo = modo;

    // 2
    if (permiteManual) {
        if (modo == 1 || modo == 3) {
            if (leitorFunc == 1 && modo == 3 && versaoControleEstoque == 1) {
                ChkPesagemManual->show();
            } else if (leitorFunc == 0 && modo == 3) {
                ChkPesagemManual->hide();
                ChkPesagemManual->setChecked(false);
            }
        } else {
            ChkPesagemManual->hide();
            ChkPesagemManual->setChecked(false);
        }
    }

    // 4
    Panel_Etiqueta->hide();
    CheckBox2->setChecked(false);
    // Set before SpeedButton10Click is called below, which skips the closed-lot check in manual
    // mode on the strength of this flag.
    verifica_forma_entrada = modo != 1;
    pnlQtdManual->setVisible(modo == 1 && permiteManual);
    Panel3->setVisible(comBalanca);
    cbGancheira->setEnabled(comBalanca);
    // Without a scale the hook rack has no use, and a tick left behind would still change the
    // piece count.
    if (!comBalanca)
        cbGancheira->setChecked(false);

    // 5
    if (modo != 2) {
        ajustarPainelEnderecamento();
        // Neither mode reads labels, so what is pending is dropped and the port released.
        if (modo == 0 || modo == 1) {
            pausarLeitorSerial();
            if (ComPortLeitor->Connected())
                ComPortLeitor->Close();
        }
        if (comBalanca) {
            b_Liga->setVisible(!arquivo_balanca.isEmpty());
            if (arquivo_balanca.isEmpty())
                Pesando = false;
        }
        if (modo == 3)
            Panel_Etiqueta->show();
        else
            btnOp->hide();
        if (campoOrdem(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("L")) {
            Edit3->setText(campoOrdem(QStringLiteral("CODIGO_PRODUTO")).toString());
            // Filling the edit from code does not emit editingFinished, so the exit handler is
            // called by hand to load the product.
            Edit3Exit();
            btnOp->show();
        }
        // The operator can use F1 only in mode 0, yet the calls below still work in modes 1 and 3,
        // because the handler accepts those modes with the button disabled.
        SpeedButton10->setEnabled(modo == 0);
        if (modo == 1) {
            Panel9->hide();
            // Presets the state for the call that follows. In manual mode the weighing counts as
            // closed and is not opened, so SpeedButton10Click goes on to free the weight edit for
            // typing.
            mostraF1(false);
            SpeedButton10Click();
            cbGancheira->setChecked(false);
        } else {
            Panel9->show();
            // Here the weighing is declared open so that the same call closes it: modes 0 and 3
            // start with the scale stopped and wait for the operator to open it.
            mostraF1(true);
            SpeedButton10Click();
            // After the call above, which makes the weight editable when manual weighing is
            // ticked; in a scale mode the starting state is read-only.
            Edit2->setReadOnly(true);
            ajustaConfirmaSemCaixa();
        }
        // Fixed tares are not for the operator to change, even in a scale mode.
        lblTaraCarretilha->setEnabled(comBalanca && !tara_fixa);
        NumEdit1->setEnabled(comBalanca && !tara_fixa);
        edtTaraGancheira->setEnabled(comBalanca && !tara_fixa);
    } else {
        // 6
        pnlEnderecamento->hide();
        Panel_Etiqueta->show();
        CheckBox1->setEnabled(false);
        SpeedButton10->setEnabled(false);
        // Reader mode takes no weight from the scale, so frames that still arrive are not treated
        // as a weighing.
        Pesando = false;
        Edit2->setReadOnly(true);
        Panel9->hide();
        b_Liga->setEnabled(false);
        b_Liga->setChecked(false);
        abrirPortaLeitor();
        retomarLeitorSerial();
    }

    // 7
    if ((modo == 2 || modo == 3) && r.TipoLeitor == QLatin1String("L")) {
        // This reader types into a field, so the label entry is kept on and its check box hidden.
        // The handler is called by hand because setChecked does not emit clicked.
        CheckBox2->setChecked(true);
        CheckBox2->hide();
        Panel_Etiqueta->show();
        CheckBox2Click();
    }

    // 8
    if (modo == 1)
        B_Confirma->setEnabled(true);
    else
        ajustaConfirmaSemCaixa();
    // A mode starts ready for a new box, even if the last one was waiting for the scale to be
    // emptied.
    Nova_Pesagem = true;

    // 9
    habilitaPaineisTara(Edit3->text());
    carregarUltimoRecipiente();
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::ajustaConfirmaSemCaixa()
{
    // Without a ready box, confirming is possible only when the weight is typed or when the
    // scale's protocol is the one that waits for its message. In other cases the button is off.
    B_Confirma->setEnabled(ChkPesagemManual->isChecked() || usaProtocoloPrix_);
}

// The one place that opens or closes the reading, keeping b_Liga, the F1 caption and its colour,
// Pesando and the watchdog in step. Changing one of them alone would leave the screen showing a
// state the scale is not in.
void TF_PesagemDesossaDetalhe::setLeitura(bool aberta)
{
    if (aberta) {
        b_Liga->setChecked(true);
        // Called explicitly because setChecked does not emit clicked.
        b_LigaOn();
        mostraF1(true);
        corTexto(SpeedButton10, Qt::red);
        Pesando = true;
        // If the scale stays silent for this long, the watchdog reports it through balancaPerdida.
        vigiaBalanca_->start(silencioBalancaMs);
    } else {
        // The old state is kept before the button is released, so the switch-off work runs only
        // when it was on; closing twice does no harm.
        const bool estava = b_Liga->isChecked();
        b_Liga->setChecked(false);
        if (estava)
            b_LigaOff();
        mostraF1(false);
        corTexto(SpeedButton10, QColor(0, 128, 0));
        Pesando = false;
        vigiaBalanca_->stop();
    }
}

// Turns the weighing over: closed in a scale mode it opens, and otherwise it closes and sets the
// screen for a typed weight where that applies. It is also called from code, which prepares the
// outcome with mostraF1.
void TF_PesagemDesossaDetalhe::SpeedButton10Click()
{
    // A disabled button stops the call only in reader mode or with no mode selected, so that calls
    // made by other methods in modes 0, 1 and 3 go through.
    if (!SpeedButton10->isEnabled() && formaEntrada() != 1 && formaEntrada() != 0 && formaEntrada() != 3)
        return;
    const int modo = formaEntrada();
    // 1 A closed raw-material lot is never weighed.
    if (verifica_forma_entrada && utiliza_controle_producao.toInt() != 1
        && campoOrdem(QStringLiteral("SITUACAO")).toString() == QLatin1String("A")) {
        AdvertenciaEstacao(this, tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        HabilitaControles(pnlClient, false);
        // Everything but the exit is switched off, leaving the operator only the way out.
        for (QPushButton *b : findChildren<QPushButton *>())
            if (b != B_Sair)
                b->setEnabled(false);
        B_Sair->setEnabled(true);
        return;
    }
    // Manual mode does not enter here even when closed; it goes on to the typed weight.
    if (pesagemFechada() && (modo == 0 || modo == 3)) {
        setLeitura(true);
        return;
    }
    setLeitura(false);
    const bool permiteManual = campoParametro(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")).toInt() == 1;
    const bool gancheira = modo == 0 || modo == 3 || (modo == 1 && permiteManual);
    cbGancheira->setEnabled(gancheira);
    // The piece count can be changed only while the hook rack itself is ticked.
    SpinGancheira->setEnabled(gancheira && cbGancheira->isChecked());
    // For a typed weight the edit opens and confirming no longer depends on the scale. F1 is
    // switched off, so the reading cannot start while the operator types.
    if (modo == 1 || ChkPesagemManual->isChecked()) {
        Edit2->setReadOnly(false);
        B_Confirma->setEnabled(true);
        SpeedButton10->setEnabled(false);
        Edit2->setFocus();
        cbGancheira->setChecked(false);
    }
}

void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick()
{
    const int i = cmbOrdemProducao->currentIndex();
    if (i < 0)
        return;
    // The selector's query follows the combo, and the list is then moved to the same order. From
    // there on campoOrdem answers for the new order, which is why the number and the product rules
    // are read afterwards.
    Q_OrdemProducao->SetRecNo(i + 1);
    if (lista_.LocalizaOrdem(Q_OrdemProducao->FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).Value()))
        AtualizaGrids();
    AtualizaNumeroCarcaca();
    Edit1->setText(QString::number(numero_carcaca, 'f', 0));
    if (versaoControleEstoque == 2) {
        const bool editavel = campoOrdem(QStringLiteral("OPERACAO")).toString() == QLatin1String("R")
                              || campoOrdem(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("S")
                              || campoParametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() == 1;
        Edit3->setReadOnly(!editavel);
        SpeedButton1->setEnabled(editavel);
        // With a product that cannot be edited, the old code is cleared and the label panel shown,
        // since the product has to come from a label.
        if (!editavel) {
            Edit3->clear();
            Panel_Etiqueta->show();
        }
    } else {
        Edit3->clear();
    }
    const QString forma = Q_OrdemProducao->FieldByName(QStringLiteral("FORMA_MOVIMENTACAO")).AsString();
    // An empty form keeps the one in force instead of erasing it.
    if (!forma.isEmpty())
        vFormaMovimentacao = forma;
    txtOrdemProducao->setText(campoOrdem(QStringLiteral("ID_TABELA_PCP")).toString());
}

// ---- Totals and grid ------------------------------------------------------

void TF_PesagemDesossaDetalhe::AtualizaGrids()
{
    if (!Q_Total) {
        Q_Total = std::make_unique<Query>(db());
        Q_Total->Prepared = true;
        Q_Total->SQL = linhas(Total());
    }
    const QString origem = campoOrdem(QStringLiteral("ORIGEM")).toString();
    const QString produtoOrdem = campoOrdem(QStringLiteral("CODIGO_PRODUTO")).toString();
    // The totals are for the product being typed; with the edit empty they are for the order's own
    // product.
    const QString produto = Edit3->text().trimmed().isEmpty() ? produtoOrdem : Edit3->text().trimmed();
    Q_Total->ParamByName(QStringLiteral("ID_TABELA_PCP")).SetValue(campoOrdem(QStringLiteral("ID_TABELA_PCP")));
    Q_Total->ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(produto);
    Q_Total->ParamByName(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL")).AsString(produtoOrdem);
    Q_Total->ParamByName(QStringLiteral("TIPO_LINHA")).AsString(origem);
    Q_Total->ParamByName(QStringLiteral("DATA_PRODUCAO")).AsDate(lista_.DataProducao());
    Q_Total->Open();
    if (lista_.ControleParada)
        lista_.ControleParada->setIdTabelaPCP(campoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble());

    auto qtde = [this](const char *c) {
        // Whole pieces padded to four digits: 7 shows as 0007.
        return QLocale::c().toString(Q_Total->FieldByName(QLatin1String(c)).AsFloat(), 'f', 0).rightJustified(4, u'0');
    };
    auto peso = [this](const char *c) {
        QLocale l = QLocale::c();
        // The C locale leaves out group separators by default. Clearing the options brings them
        // back, so 12345.6 shows as 12,345.60.
        l.setNumberOptions({});
        return l.toString(Q_Total->FieldByName(QLatin1String(c)).AsFloat(), 'f', 2);
    };
    // Builds a panel's text from fields that differ only in their ending: "OP" reads
    // QTDE_PRODUZIR_OP, PESO_REGISTRADO_OP and so on. A new panel needs a query with all the
    // fields of its ending.
    auto painel = [&](const char *sufixo, const QString &unidade, bool comQuantidades) {
        const QByteArray s(sufixo);
        QString t;
        if (comQuantidades)
            t += tr("Qtde. a produzir: %1\nQtde. registrada: %2\n")
                     .arg(qtde(("QTDE_PRODUZIR_" + s).constData()), qtde(("QTDE_REGISTRADA_" + s).constData()));
        // The unit is the third argument and stands twice in the text, so it is passed once for
        // both lines.
        t += tr("Peso a produzir: %1 %3\nPeso registrado: %2 %3")
                 .arg(peso(("PESO_PRODUZIR_" + s).constData()), peso(("PESO_REGISTRADO_" + s).constData()), unidade);
        return t;
    };
    const bool industrial = origem == QLatin1String("I");
    const QString unidade =
        industrial ? Q_Total->FieldByName(QStringLiteral("UNIDADE_REGISTRADA_PRODUTO")).AsString() : QStringLiteral("KG");
    lblTotalOrdem->setText(painel("OP", QStringLiteral("KG"), true));
    // For origin "I" the product panel leaves out the piece counts and shows its amounts in the
    // product's own unit.
    lblTotalProduto->setText(painel("PRODUTO", unidade, !industrial));
    lblTotalDia->setText(painel("DIA", QStringLiteral("KG"), true));
    pnlTotalOrdem->setVisible(!industrial);
    pnlTotalProduto->show();
    pnlTotalDia->setVisible(origem == QLatin1String("P"));
    abrirPrincipal();
    txtOrdemProducao->setText(campoOrdem(QStringLiteral("ID_TABELA_PCP")).toString());
}

// ---- Species --------------------------------------------------------------

void TF_PesagemDesossaDetalhe::DBLookupComboBox1Exit()
{
    // An empty or disabled combo is not checked; otherwise the focus could not leave a screen
    // without species.
    if (!DBLookupComboBox1->isEnabled() || DBLookupComboBox1->currentIndex() < 0)
        return;
    Query q(db());
    q.SQL = linhas(ClassificacaoPesagem());
    q.ParamByName(QStringLiteral("ID_ESPECIE_GADO")).SetValue(DBLookupComboBox1->currentData());
    q.Open();
    if (q.FieldByName(QStringLiteral("FAIXAS")).AsInteger() == 0) {
        InformacaoEstacao(this, tr("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar "
                                   "continuidade ao processo!"));
        // The focus goes back so the operator has to choose another species. FiltroFoco ignores
        // popups and window changes, so opening the list does not trigger this check.
        DBLookupComboBox1->setFocus();
    }
}

void TF_PesagemDesossaDetalhe::DBLookupComboBox1CloseUp()
{
    // Keeps the query on the species chosen in the combo, so that its fields can be read from the
    // current record.
    if (Q_Especie && DBLookupComboBox1->currentIndex() >= 0)
        Q_Especie->SetRecNo(DBLookupComboBox1->currentIndex() + 1);
    // The lot follows the species only under yield control with stock version 1; in other cases
    // the lot on screen is left alone.
    if (utiliza_rendimento != 1 || versaoControleEstoque != 1)
        return;
    Query q(db());
    q.SQL = linhas(Lote());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(codigoEmpresa());
    q.ParamByName(QStringLiteral("ID_ESPECIE_GADO")).SetValue(DBLookupComboBox1->currentData());
    // With no lot chosen 0 is sent, which puts no lot restriction on the look-up, as in the
    // confirmation's own check.
    q.ParamByName(QStringLiteral("ID_PARAMETRO_LOTE")).AsFloat(id_parametro_lote > 0 ? id_parametro_lote : 0);
    q.ParamByName(QStringLiteral("USUARIO")).AsString(Usuario_conectado);
    q.ParamByName(QStringLiteral("ID_FAMILIA")).AsFloat(campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble());
    q.Open();
    if (q.IsEmpty()) {
        Edit4->clear();
        Label16->clear();
    } else if (q.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString() != Edit4->text().trimmed()) {
        Edit4->setText(q.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString());
        Edit4Exit();
    }
}

// ---- Keys -----------------------------------------------------------------

bool TF_PesagemDesossaDetalhe::FormKeyDown(QKeyEvent *event)
{
    // A closed order: no key does anything, not even the focus keys.
    if (campoOrdem(QStringLiteral("SITUACAO")).toString() == QLatin1String("A"))
        return TCF_PesagemDesossaDetalhe::FormKeyDown(event) && event->key() == Qt::Key_Escape;
    // Keys of the numeric pad carry an extra modifier; removing it lets the comparisons below
    // treat them like the others.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // The key counts as handled even when the button is off or hidden, so it does not fall through
    // to the base form and do something else there.
    auto clica = [](QPushButton *b) {
        if (b->isEnabled() && b->isVisible())
            b->click();
        return true;
    };
    if (mods == Qt::ControlModifier && key == Qt::Key_F2) {
        Edit4->setFocus();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_F3) {
        Edit3->setFocus();
        return true;
    }
    if (mods == (Qt::ShiftModifier | Qt::ControlModifier) && key == Qt::Key_E) {
        // The code can be typed only in the reader modes, but the key is taken in all of them.
        if (formaEntrada() == 2 || formaEntrada() == 3)
            runGuarded(this, [this] { entradaCodigoBarras(); });
        return true;
    }
    if (mods == Qt::AltModifier && key == Qt::Key_F10)
        return clica(btnEstornoEtiqueta);
    if (mods == Qt::AltModifier && key == Qt::Key_F12)
        return clica(b_parar);
    // Any other combination goes to the base form, so Shift+F5 does not confirm a box.
    if (mods != Qt::NoModifier)
        return TCF_PesagemDesossaDetalhe::FormKeyDown(event);
    switch (key) {
    case Qt::Key_F1:
        return clica(SpeedButton10);
    case Qt::Key_F2:
        return clica(btnProduto);
    case Qt::Key_F3:
        // F3 searches for whatever has the focus: order, product or lot, and the species from
        // anywhere else. The order needs its button visible, otherwise the later cases decide.
        if (Edit6->hasFocus() && btnOp->isVisible())
            return clica(btnOp);
        if (Edit3->hasFocus())
            return clica(SpeedButton1);
        if (Edit4->hasFocus())
            return clica(SpeedButton12);
        return clica(btnEspecie);
    case Qt::Key_F4:
        return clica(btnTipificacao);
    case Qt::Key_F5:
        return clica(B_Confirma);
    case Qt::Key_F6:
        return clica(btnQualidade);
    case Qt::Key_F7:
        return clica(btnPeso);
    case Qt::Key_F8:
        return clica(SpeedButton4);
    case Qt::Key_F9:
        return clica(SpeedButton2);
    case Qt::Key_F10:
        return clica(SpeedButton11);
    case Qt::Key_F11:
        return clica(btnLote);
    case Qt::Key_F12:
        // Toggling from code emits no click, so the handler is called next. It is guarded here
        // because it does not pass through connectGuarded.
        CheckBox2->setChecked(!CheckBox2->isChecked());
        runGuarded(this, [this] { CheckBox2Click(); });
        return true;
    default:
        return TCF_PesagemDesossaDetalhe::FormKeyDown(event);
    }
}

void TF_PesagemDesossaDetalhe::btnProdutoClick()
{
    // The reading stops before the focus moves, so no box becomes ready while its data is being
    // changed. The species, typification, quality and lot keys do the same; the weight key does
    // not.
    setLeitura(false);
    Edit3->setFocus();
}

void TF_PesagemDesossaDetalhe::btnEspecieClick()
{
    setLeitura(false);
    DBLookupComboBox1->setFocus();
}

void TF_PesagemDesossaDetalhe::btnTipificacaoClick()
{
    setLeitura(false);
    DBLookupComboBox2->setFocus();
}

void TF_PesagemDesossaDetalhe::btnQualidadeClick()
{
    setLeitura(false);
    DBLookupComboBox3->setFocus();
}

void TF_PesagemDesossaDetalhe::btnPesoClick()
{
    Edit2->setFocus();
}

void TF_PesagemDesossaDetalhe::btnLoteClick()
{
    setLeitura(false);
    Edit4->setFocus();
}

void TF_PesagemDesossaDetalhe::entradaCodigoBarras()
{
    const QString codigo =
        InputBox(tr("Entrada da Desossa - Código de Barras"), tr("Código de Barras:"), QString(), this).trimmed();
    // A typed code takes the same path as one from the serial reader, so both follow the same
    // rules. A blank answer is ignored.
    if (!codigo.isEmpty())
        DataPacketLeitorPacket(codigo);
}

// ---- Release --------------------------------------------------------------

void TF_PesagemDesossaDetalhe::closeEvent(QCloseEvent *event)
{
    // Cleared first, so a frame that arrives while the window closes is not taken as a weighing.
    // The scale channels stay until FormDestroy.
    Pesando = false;
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor)
        ComPortLeitor->Close();
    TCF_PesagemDesossaDetalhe::closeEvent(event);
}

// Releases the devices in a fixed order: the watchdog stops, the packet lets go of its port, and
// only then are the channels closed and deleted. Deleting a port first would leave the packet
// pointing at it.
void TF_PesagemDesossaDetalhe::FormDestroy()
{
    Pesando = false;
    if (vigiaBalanca_)
        vigiaBalanca_->stop();
    // The dialog is also a child of this form; deleting it here takes it off the form's list, so
    // Qt does not delete it again.
    delete F_PesagemQuarteioImpressora;
    F_PesagemQuarteioImpressora = nullptr;
    if (ComDataPacketBalanca)
        ComDataPacketBalanca->setComPort(nullptr);
    for (QObject *canal : std::as_const(FListaDeBalanca)) {
        if (auto *porta = qobject_cast<SerialPort *>(canal))
            porta->Close();
        else if (auto *rede = qobject_cast<TcpPort *>(canal))
            rede->Close();
        // Cut before the deletion, so a loss signal or late data from the port cannot reach a form
        // that is being taken down.
        canal->disconnect(this);
        delete canal;
    }
    // The pointers in the list are no longer valid, and canalDoIndice must not return one of them.
    FListaDeBalanca.clear();
    if (ComPortLeitor && ComPortLeitor->Connected())
        ComPortLeitor->Close();
}
