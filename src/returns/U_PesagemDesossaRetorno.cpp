/*
 * Weighs boxes returned to a production order, records each return and requests its label. A code
 * from the keyboard, the serial reader or a search ends in edtManualIDExit, which looks up the lot
 * and arms weighing through Pesando; scale packets then pass through one of two reading routines
 * into tratarLeitura, which keeps the net weight and rules the confirm button. btnConfirmaClick
 * needs both loteLido and a positive pesoLiquidoLido, saves the return, and clears the reading for
 * the next box. The current order belongs to the list screen and can change when a product is
 * entered, so it is asked for again at each use. Dialogs that need the reader closed are wrapped
 * in a step that restores the ports and the weighing state afterwards.
 */
#include "U_PesagemDesossaRetorno.h"

#include "EstornoSql.h"
#include "U_PesagemDesossaRetornoEstorno.h"

#include "database/DataSetModel.h"
#include "database/Database.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"
#include "devices/EsperaLeitura.h"
#include "devices/NumEdit.h"
#include "devices/RotinaFixa.h"
#include "devices/SerialPort.h"
#include "devices/TcpPort.h"
#include "dialogs/AppException.h"
#include "dialogs/DelegadoPeso.h"
#include "dialogs/Avisos.h"
#include "dialogs/ModalHost.h"
#include "dialogs/Sons.h"
#include "dialogs/U_Mensagem.h"
#include "dialogs/U_MensagemPadrao.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "labels/U_Impressao2Via.h"
#include "orders/U_PesagemDesossa.h"
#include "orders/U_VerificaSenha.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

/// The focus went to another control of the field's own window.
bool saiuDoCampo(const QWidget *campo)
{
    // A message box activates its own window, so isActiveWindow is false while one is up and the
    // loss of focus does not count as leaving the field.
    return !campo->hasFocus() && campo->isActiveWindow();
}

// Three decimals with a point in any locale: 12.5 becomes "12.500".
QString peso(double v)
{
    return QString::number(v, 'f', 3);
}

// Sets read-only and background together so the colour always matches the state. A read-only edit
// is still enabled and can hold the focus, which chkManualClick relies on.
void corFundo(QLineEdit *e, bool editavel)
{
    e->setReadOnly(!editavel);
    e->setStyleSheet(editavel ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;"));
}

// This is also the left-to-right order in which Atualiza_Grids places the columns.
const char *const kColunasGrade[] = {"NUMERO_CAIXA", "DESCRICAO", "DATA_PRODUCAO", "DATA_VALIDADE", "PESO", "QUANTIDADE"};

} // namespace

// The list screen is held by reference and queried for the current order throughout, so it must
// outlive this dialog. Ports and packets are created here but opened only from FormShow, once the
// device settings have been copied.
TF_PesagemDesossaRetorno::TF_PesagemDesossaRetorno(TF_PesagemDesossa &lista, ContextoRetorno contexto, QWidget *parent)
    : TCF_PesagemDesossaRetorno(parent), lista_(lista), contexto_(std::move(contexto))
{
    ComPortBalanca = new SerialPort(this);
    ComPortBalanca->setObjectName(QStringLiteral("ComPortBalanca"));
    ComDataPacketBalanca = new DataPacket(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    ComDataPacketBalanca->setIncludeStrings(true);
    ssClientBalanca = new TcpPort(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    ComPortLeitor = new SerialPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComDataPacketLeitor = new DataPacket(this);
    ComDataPacketLeitor->setObjectName(QStringLiteral("ComDataPacketLeitor"));
    esperaLeitura_ = new EsperaLeitura(this);
    Q_PesagemRetorno = std::make_unique<Query>(*DataModule_Library->Database1);
    Q_PesagemRetorno->SQL << EstornoSql::PesagensRetorno();
    modelo_ = std::make_unique<DataSetModel>(Q_PesagemRetorno.get());
    modelo_->setColumnTitle(QStringLiteral("NUMERO_CAIXA"), tr("Número Caixa"));
    modelo_->setColumnTitle(QStringLiteral("DESCRICAO"), tr("Produto"));
    modelo_->setColumnTitle(QStringLiteral("DATA_PRODUCAO"), tr("Produção"));
    modelo_->setColumnTitle(QStringLiteral("DATA_VALIDADE"), tr("Validade"));
    modelo_->setColumnTitle(QStringLiteral("PESO"), tr("Peso Retornado"));
    modelo_->setColumnTitle(QStringLiteral("QUANTIDADE"), tr("Peças"));
    cxGrid1->setModel(modelo_.get());
    modelo_->bindSelection(cxGrid1->selectionModel());

    connectGuarded(ComDataPacketBalanca, &DataPacket::OnPacket, this, &TF_PesagemDesossaRetorno::ComDataPacketBalancaPacket);
    connectGuarded(ComDataPacketLeitor, &DataPacket::OnPacket, this, &TF_PesagemDesossaRetorno::ComDataPacketLeitorPacket);
    // Bytes that arrived before the port was opened are dropped, so an old scan is not taken for a
    // new label.
    connect(ComPortLeitor, &SerialPort::AfterOpen, this, [this] { ComPortLeitor->ClearBuffer(true, true); });
    connectGuarded(btnAbrirPesagem, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnAbrirPesagemClick);
    // The lambda keeps the button's checked flag out of the sender parameter: a press must arrive
    // without ComDataPacketBalanca as sender, because btnConfirmaClick uses that to tell a press
    // from a scale reply.
    connectGuarded(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
    connectGuarded(btnEstorno, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnEstornoClick);
    connectGuarded(btnSegundaViaGarrao, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick);
    connectGuarded(btnProduto, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnProdutoClick);
    connectGuarded(btnEtiqueta, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnEtiquetaClick);
    connectGuarded(chkManual, &QCheckBox::clicked, this, &TF_PesagemDesossaRetorno::chkManualClick);
    // Leaving a field runs its exit step once: a message the step shows takes
    // the focus from the field too, and that is not the operator leaving it.
    connectGuarded(edtProduto, &QLineEdit::editingFinished, this, [this] {
        if (saiuDoCampo(edtProduto))
            edtProdutoExit();
    });
    connectGuarded(edtManualID, &QLineEdit::editingFinished, this, [this] {
        if (saiuDoCampo(edtManualID))
            edtManualIDExit();
    });
    connectGuarded(edtTara, &TNumEdit::OnExit, this, &TF_PesagemDesossaRetorno::edtTaraExit);
    connectGuarded(edtPecas, &QSpinBox::editingFinished, this, [this] {
        if (saiuDoCampo(edtPecas))
            edtPecasExit();
    });
    ajustarSeparadorDecimal();
}

TF_PesagemDesossaRetorno::~TF_PesagemDesossaRetorno()
{
    // Whatever path closed the screen, its ports are never left open.
    ComDataPacketBalanca->setComPort(nullptr);
    // Both packets are detached before any port is closed, so data arriving late has no path to
    // the handlers of a screen being torn down.
    ComDataPacketLeitor->setComPort(nullptr);
    if (ComPortBalanca->Connected())
        ComPortBalanca->Close();
    if (ssClientBalanca->Connected())
        ssClientBalanca->Close();
    if (ComPortLeitor->Connected())
        ComPortLeitor->Close();
}

// Read from the list at each call and not cached, because edtProdutoExit may move the list to
// another order.
double TF_PesagemDesossaRetorno::idOrdemProducao() const
{
    return lista_.CampoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
}

double TF_PesagemDesossaRetorno::codigoEmpresa() const
{
    return lista_.Contexto().valorLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble();
}

void TF_PesagemDesossaRetorno::ajustarSeparadorDecimal()
{
    // The module's weights are read and shown with "." as the decimal
    // separator: QString::number and the parser use it whatever the locale.
}

void TF_PesagemDesossaRetorno::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossaRetorno::showEvent(event);
    // FormShow runs for the first show only; a later show keeps the open ports, the tare and the
    // reading in progress.
    if (!mostrado_) {
        mostrado_ = true;
        runGuarded(this, [this] { FormShow(); });
    }
}

void TF_PesagemDesossaRetorno::configurarObjBalanca()
{
    objBalanca.configurar(parametroPeriferico);
}

void TF_PesagemDesossaRetorno::FormShow()
{
    edtTara->setValue(contexto_.taraCarretilha);
    // Read back from the edit, so valor_tara holds the value the edit actually kept.
    valor_tara = edtTara->Value();
    Atualiza_Grids();
    // Copied before the steps below, since the parser set-up, both port openings and limparLeitura
    // read their settings from it.
    parametroPeriferico = contexto_.parametroPeriferico;
    configurarObjBalanca();
    lblMensagem->clear();
    lampada(false);
    Estorno = false;
    PesoMinimoNovaPesagem = 0;
    btnConfirma->setEnabled(false);
    chkPesagemAuto->setEnabled(false);
    edtTara->setEnabled(false);
    edtProduto->setFocus();
    Pesando = false;
    // A non-zero TerminalSemPortaSerial leaves the scale unopened, whether serial or network;
    // ComDataPacketBalancaPacket and FormClose test the same field.
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        conectarBalanca();
    chkManual->setChecked(parametroPeriferico.TipoLeitor == QLatin1String("L"));
    // setChecked does not emit clicked, so the handler is called to set the field's state and to
    // open or close the reader port.
    chkManualClick();
    abrirPortaLeitor();
    limparLeitura();
    nomeTerminal = NomeEstacao();
    // Must follow limparLeitura, which hides the "weighing off" label and writes zero weights; the
    // screen has to start in the closed state.
    mostraPesagemFechada();
    // With protocoloBalancaPrix at 1 a packet from the serial scale already leads to a
    // confirmation of its own, so automatic weighing is unchecked and locked.
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    if (prix)
        chkPesagemAuto->setChecked(false);
    chkPesagemAuto->setEnabled(!prix);
}

// Opens the scale over serial for "S" or over the network for "I"; any other value opens nothing.
// The packet is configured before its port in both cases, and an error from either path ends in a
// single warning without stopping the screen.
void TF_PesagemDesossaRetorno::conectarBalanca()
{
    QString erro;
    if (parametroPeriferico.balancaComunicacao == QLatin1String("S")) {
        configurarPacoteBalanca(ComDataPacketBalanca, ComPortBalanca, parametroPeriferico);
        ComDataPacketBalanca->setIncludeStrings(true);
        configurarPortaBalanca(ComPortBalanca, parametroPeriferico, &erro);
    } else if (parametroPeriferico.balancaComunicacao == QLatin1String("I")) {
        configurarPacoteBalanca(ComDataPacketBalanca, ssClientBalanca, parametroPeriferico);
        ComDataPacketBalanca->setIncludeStrings(true);
        // The comma operator discards the call's result, so an empty erro alone decides whether
        // the network connection is activated.
        if (configurarPortaBalanca(ssClientBalanca, parametroPeriferico, &erro), erro.isEmpty())
            conexaoRedeAtiva(ssClientBalanca, &erro);
    }
    if (!erro.isEmpty())
        Advertencia(this, tituloAvisoDispositivo(), erro);
}

void TF_PesagemDesossaRetorno::fecharBalanca()
{
    // The delay helper is cleared before the ports close, because ComDataPacketBalancaPacket may
    // have handed it a packet that is still waiting out TempoEspera.
    esperaLeitura_->limpar();
    if (ComPortBalanca->Connected())
        fecharDispositivo(ComPortBalanca);
    if (ssClientBalanca->Connected())
        ssClientBalanca->Close();
}

void TF_PesagemDesossaRetorno::abrirPortaLeitor()
{
    // Does nothing unless the reader type is "S", a port is named and it is not yet open, so
    // callers may invoke it repeatedly without checking first.
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || parametroPeriferico.PortaComunicacaoLeitor.isEmpty()
        || ComPortLeitor->Connected())
        return;
    QString erro;
    // A failure that leaves erro empty is not reported.
    if (!configurarPortaLeitor(ComPortLeitor, ComDataPacketLeitor, parametroPeriferico, &erro) && !erro.isEmpty())
        Advertencia(this, tituloAvisoDispositivo(), erro);
}

void TF_PesagemDesossaRetorno::fecharLeitor()
{
    if (ComPortLeitor->Connected())
        fecharDispositivo(ComPortLeitor);
}

// The port stays open during the pause; only what was pending in the port and in the packet buffer
// is discarded.
void TF_PesagemDesossaRetorno::pausarLeitorSerial()
{
    if (ComPortLeitor->Connected())
        ComPortLeitor->ClearBuffer(true, false);
    ComDataPacketLeitor->ResetBuffer();
}

// Clears again after a label was handled, so scans made meanwhile, for instance behind a message,
// are not read as the next label.
void TF_PesagemDesossaRetorno::retomarLeitorSerial()
{
    if (ComPortLeitor->Connected())
        ComPortLeitor->ClearBuffer(true, true);
    ComDataPacketLeitor->ResetBuffer();
}

void TF_PesagemDesossaRetorno::lampada(bool acesa)
{
    LedConfirma->setStyleSheet(acesa ? QStringLiteral("background: #1c9c1c; border-radius: 8px;")
                                     : QStringLiteral("background: #5a5a5a; border-radius: 8px;"));
}

// Gives the button its resting state. With protocoloBalancaPrix at 1 it stays enabled, because
// pressing it is what asks the scale for a weight; otherwise it is off until tratarLeitura sees a
// stable positive weight.
void TF_PesagemDesossaRetorno::regraConfirma()
{
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    btnConfirma->setEnabled(prix);
    lampada(prix);
}

void TF_PesagemDesossaRetorno::mostraPesagemFechada()
{
    pesagemAberta_ = false;
    btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green;"));
    Nova_Pesagem = false;
    // With Pesando false both reading routines return at once, so scale packets change nothing on
    // the closed screen.
    Pesando = false;
    lblPecas->hide();
    edtPecas->hide();
    lblPesagemDesativada->show();
    for (QLabel *l : {lblPesoBruto, lblTara, lblPesoLiquido, txtPesoBruto, txtTara, txtPesoLiquido})
        l->clear();
    edtProduto->clear();
    corFundo(edtProduto, false);
    btnProduto->setEnabled(false);
}

// Returns the screen to waiting for a label. It also reloads the grid and wipes the message, so a
// caller that wants its message kept has to save it and put it back.
void TF_PesagemDesossaRetorno::limparLeitura()
{
    Atualiza_Grids();
    // Without a lot btnConfirmaClick refuses to save, so each return needs a label read of its
    // own.
    loteLido.reset();
    for (QLabel *l : {DATA_PRODUCAO, DATA_VALIDADE, PESO_DESOSSA})
        l->clear();
    edtProduto->setFocus();
    // lerEtiquetaRetorno arms weighing only while erro is false, so an earlier refusal must not
    // carry over to the next label.
    erro = false;
    Pesando = false;
    Nova_Pesagem = false;
    lblPesagemDesativada->hide();
    lblPesoBruto->setText(tr("Peso Bruto"));
    lblTara->setText(tr("Tara"));
    lblPesoLiquido->setText(tr("Líquido"));
    for (QLabel *l : {txtPesoBruto, txtTara, txtPesoLiquido})
        l->setText(QStringLiteral("0.000"));
    txtPesoLiquido->setStyleSheet(QStringLiteral("color: lime; background: black;"));
    // In this mode the button is the way to request a weight and stays on; the call also pauses
    // here before the waiting label appears, so callers are held up for that time.
    if (parametroPeriferico.protocoloBalancaPrix == 1) {
        btnConfirma->setEnabled(true);
        lampada(true);
        pauseFor(3000);
        lblAguardandoPesagem->show();
    } else {
        btnConfirma->setEnabled(false);
        lampada(false);
        lblAguardandoPesagem->hide();
    }
    lblMensagem->clear();
}

// Opens or closes the weighing depending on pesagemAberta_. It is called from the button, from F1
// and from the restore steps, so whoever wants a given state must test pesagemAberta_ first: a
// second call undoes the first.
void TF_PesagemDesossaRetorno::btnAbrirPesagemClick()
{
    if (!btnAbrirPesagem->isEnabled())
        return;
    chkPesagemAuto->setEnabled(parametroPeriferico.protocoloBalancaPrix != 1);
    edtTara->setEnabled(true);
    edtManualID->clear();
    edtProduto->clear();
    if (pesagemAberta_) {
        mostraPesagemFechada();
        btnEtiqueta->setEnabled(false);
    } else {
        pesagemAberta_ = true;
        btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red;"));
        // Lets the first stable positive weight be confirmed without the platform having to return
        // to zero first. Pesando stays false until a label has been read.
        Nova_Pesagem = true;
        Pesando = false;
        lblPecas->show();
        edtPecas->show();
        lblPesagemDesativada->hide();
        lblPesoBruto->setText(tr("Peso Bruto"));
        lblTara->setText(tr("Tara"));
        lblPesoLiquido->setText(tr("Líquido"));
        for (QLabel *l : {txtPesoBruto, txtTara, txtPesoLiquido})
            l->setText(QStringLiteral("0.000"));
        edtProduto->setText(lista_.CampoOrdem(QStringLiteral("CODIGO_PRODUTO")).toString());
        // setText does not emit editingFinished, so the exit step is called by hand. It fills in
        // the description and may move the list to another order and reload the grid.
        edtProdutoExit();
        corFundo(edtProduto, true);
        btnProduto->setEnabled(true);
        btnEtiqueta->setEnabled(true);
    }
    // Comes after pesagemAberta_ has changed, because that flag decides whether the code field can
    // be edited.
    chkManualClick();
}

// Manual entry and the serial reader exclude each other: checking the box closes the reader port,
// unchecking it opens the port and makes the field read-only. Typing also needs an open weighing.
void TF_PesagemDesossaRetorno::chkManualClick()
{
    if (chkManual->isChecked()) {
        corFundo(edtManualID, pesagemAberta_);
        edtManualID->clear();
        fecharLeitor();
    } else {
        corFundo(edtManualID, false);
        abrirPortaLeitor();
    }
    edtManualID->setFocus();
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::ComDataPacketLeitorPacket(const QString &pacote)
{
    // Trimming removes line ends and blanks around the code; a packet with nothing else is
    // ignored.
    CodBarra = pacote.trimmed();
    if (CodBarra.isEmpty())
        return;
    pausarLeitorSerial();
    // A scanned code is put in the same field and goes through the same exit step as a typed one,
    // so both follow the same checks.
    aplicarCodigoLido();
    focusNextChild();
    retomarLeitorSerial();
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::aplicarCodigoLido()
{
    edtManualID->setText(CodBarra);
    edtManualIDExit();
}

void TF_PesagemDesossaRetorno::edtManualIDExit()
{
    const QString texto = edtManualID->text().trimmed();
    // lendo_ blocks a second entry: a message shown during the read can move the focus and trigger
    // this step again. The local struct clears the flag on each way out, exceptions included.
    if (texto.isEmpty() || lendo_)
        return;
    lendo_ = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{lendo_};
    CodBarra = texto;
    const int tamanho = int(CodBarra.size());
    // Only hand-typed codes shorter than 16 characters are looked up, and "PA" is left as it is.
    // For 10 characters, a layout that also has 10 digits keeps the text; otherwise qtd_dig
    // becomes 6 and completarCodigoCurto supplies the code, which is written back to the field.
    if (CodBarra != QLatin1String("PA") && chkManual->isChecked() && tamanho < 16) {
        const LayoutCaixa l = layoutCaixa(*DataModule_Library->Database1, tamanho, codigoEmpresa(), false);
        if (l.qtdDigitos != tamanho) {
            qtd_dig = 16 - tamanho;
            CodBarra = completarCodigoCurto(CodBarra);
            edtManualID->setText(CodBarra);
        }
    }
    lerEtiquetaRetorno(edtManualID->text());
    if (leituraRecusada) {
        // Also switches Pesando off again, which lerEtiquetaRetorno may have set even for a
        // refused label. It moves the focus to the product field, so the focus on the code field
        // has to be set after it.
        limparLeitura();
        edtManualID->setFocus();
        edtManualID->selectAll(); // the next label typed replaces the refused one
    }
}

// Looks up the lot for a code and keeps it in loteLido, or leaves loteLido empty and sets
// leituraRecusada. The caller must test that flag, since nothing is returned.
void TF_PesagemDesossaRetorno::lerEtiquetaRetorno(const QString &texto)
{
    leituraRecusada = false;
    // Scale packets are ignored while the look-up and its messages are in progress.
    Pesando = false;
    Database &db = *DataModule_Library->Database1;
    // The leading :: selects the free function of the same name, not this method. It yields an
    // empty value when no lot fits the code and the current order.
    loteLido = ::lerEtiquetaRetorno(db, texto, idOrdemProducao());
    if (!loteLido) {
        MostraMensagem(QStringLiteral("\r") + tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"), 20);
        leituraRecusada = true;
    }
    // An unknown label leaves this at 0, so the check for an active plan is skipped and the "order
    // not found" message follows the first one.
    const double plano = loteLido ? loteLido->idTabelaPcpProducao : 0;
    if (plano != 0 && !planoAtivo(db, plano)) {
        MostraMensagemPadrao(tr("Atenção! \rA Ordem de Produção ") + QString::number(qint64(plano)) + tr(" Linha: ")
                                 + loteLido->descricaoLinha + tr(" Data: ")
                                 + loteLido->dataProgramacao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r")
                                 + tr(" , não esta ativa no Controle de Produção!"),
                             24, true);
        leituraRecusada = true;
    } else if (plano == 0) {
        MostraMensagem(QStringLiteral("\r") + tr("Não foi encontrada a Ordem de Produção para a Etiqueta Lida!"), 20);
        leituraRecusada = true;
    }
    if (leituraRecusada) {
        // A lot whose plan is missing or inactive is dropped, so it can never be confirmed.
        loteLido.reset();
    } else {
        DATA_PRODUCAO->setText(loteLido->dataProducao.toString(QStringLiteral("dd/MM/yyyy")));
        DATA_VALIDADE->setText(loteLido->dataValidade.toString(QStringLiteral("dd/MM/yyyy")));
        PESO_DESOSSA->setText(peso(loteLido->pesoDesossa));
    }
    if (!erro)
        Pesando = true;
}

void TF_PesagemDesossaRetorno::ComDataPacketBalancaPacket(const QString &pacote)
{
    if (parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    const bool generica = parametroPeriferico.TipoRotinaBalanca == QLatin1String("G");
    // this and generica are captured by value because the delay helper may run the lambda after
    // this function has returned.
    const auto tratar = [this, generica](const QString &leitura) {
        runGuarded(this, [&] {
            ajustarSeparadorDecimal();
            if (generica)
                LeituraGenerica(leitura);
            else
                LeituraFixa(leitura);
            // The reading is handled first, so pesoLiquidoLido is current when the confirmation
            // runs. Passing the packet as sender selects the branch that saves instead of asking
            // the scale again.
            if (parametroPeriferico.protocoloBalancaPrix == 1 && ComPortBalanca->Connected())
                btnConfirmaClick(ComDataPacketBalanca);
        });
    };
    // The record's pause before each generic reading, as at the station.
    if (generica && parametroPeriferico.TempoEspera > 0)
        esperaLeitura_->entregar(pacote, parametroPeriferico.TempoEspera, tratar);
    else
        tratar(pacote);
}

// Readings count only between an accepted label and the end of its confirmation. Errors thrown
// while parsing or handling the weight become a message here and do not travel further.
void TF_PesagemDesossaRetorno::LeituraGenerica(const QString &texto)
{
    if (!Pesando)
        return;
    try {
        // A half, garbled or negative frame is no reading: the parser would repeat the last weight.
        if (!objBalanca.leituraLegivel(texto))
            return;
        objBalanca.processarString(texto);
        // The parser keeps its result in objBalanca, so weight and stability are fetched after the
        // text has been processed.
        tratarLeitura(double(objBalanca.Peso()), objBalanca.PesoEstavel());
    } catch (const std::exception &e) {
        MostraMensagemPadrao(tr("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(e.what()), 14, true);
    }
}

void TF_PesagemDesossaRetorno::LeituraFixa(const QString &texto)
{
    if (!Pesando)
        return;
    // The station's own reading of these models: a packet that is no frame of
    // the model, or whose weight is unreadable, is neither shown nor counted.
    if (const auto leitura = RotinaFixa::ler(parametroPeriferico, texto))
        tratarLeitura(leitura->bruto, leitura->estavel);
}

// Shows a reading and decides whether it may be confirmed. Nova_Pesagem means the platform has
// been emptied since the last box. While it is false, a stable 24.000 only resets the button; a
// stable 0.000 sets it, and the next stable 18.500 enables the confirmation. This keeps one box
// from being recorded twice.
void TF_PesagemDesossaRetorno::tratarLeitura(double bruto, bool estavel)
{
    // A gross of 25.300 with a tare of 1.300 gives 24.000. This net value is what gets saved, and
    // it can be negative when the platform is lighter than the tare.
    const double liquido = bruto - edtTara->Value();
    pesoLiquidoLido = liquido;
    txtPesoBruto->setText(peso(bruto));
    txtTara->setText(QStringLiteral("-") + peso(edtTara->Value()));
    txtPesoLiquido->setText(peso(liquido));
    if (estavel) {
        if (!Nova_Pesagem && bruto <= PesoMinimoNovaPesagem) {
            Nova_Pesagem = true;
            regraConfirma();
        } else if (bruto <= 0) {
            // only shown
        } else if (!Nova_Pesagem) {
            regraConfirma();
        } else {
            lampada(true);
            btnConfirma->setEnabled(true);
            // Automatic weighing confirms at the first stable positive reading, through the same
            // checks as the button.
            if (chkPesagemAuto->isChecked())
                btnConfirmaClick();
        }
    } else {
        // A negative weight counts as an emptied platform even while unstable. An unstable reading
        // leaves the button enabled only when protocoloBalancaPrix is 1.
        if (!Nova_Pesagem && bruto < 0)
            Nova_Pesagem = true;
        regraConfirma();
    }
}

void TF_PesagemDesossaRetorno::btnConfirmaClick(QObject *sender)
{
    // Messages and scale replies can lead back here during a confirmation; the flag turns such a
    // second call away, and the struct releases it on each exit.
    if (confirmando_)
        return;
    confirmando_ = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{confirmando_};
    erro = false;
    erro_codigo_barras = false;
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    // With protocoloBalancaPrix at 1 confirming takes two passes. The press only arms weighing and
    // sends the one-byte read command; the scale's packet then calls this method again with itself
    // as sender, and that pass saves. The return here releases confirmando_ so the reply can
    // enter.
    if (prix && sender != ComDataPacketBalanca) {
        if (pesagemAberta_) {
            Nova_Pesagem = true;
            Pesando = true;
            if (ComPortBalanca->Connected())
                ComPortBalanca->Write(QByteArray(1, char(parametroPeriferico.ComandoLeituraPrix)));
        } else {
            MostraMensagemPadrao(tr("É Necessário abrir a pesagem! "), 27, true);
            erro = erro_codigo_barras = true;
        }
        return;
    }
    if (prix)
        lblAguardandoPesagem->hide();
    // Shows the text and sets erro, which makes the remaining checks skip, so the operator gets
    // one message for the first problem found. The second argument marks refusals that concern the
    // code.
    const auto recusa = [this](const QString &texto, bool codigo) {
        MostraMensagemPadrao(texto, 24, true);
        erro = true;
        erro_codigo_barras = erro_codigo_barras || codigo;
    };
    const double tara = edtTara->Value();
    if (tara < 0)
        recusa(tr("Valor Tara (") + QString::number(tara, 'f', 2) + tr(") não pode ser menor que zero!"), true);
    valor_tara = tara;
    if (!erro && edtManualID->text().trimmed().isEmpty())
        recusa(tr("É necessário informar o Código de Barras!"), true);
    if (!erro && edtProduto->text().trimmed().isEmpty())
        recusa(tr("É necessário informar o Código do Produto!"), true);
    // The net weight is tested, so a gross of 1.300 with a tare of 1.300 is refused although the
    // scale shows a load.
    if (!erro && pesoLiquidoLido <= 0)
        recusa(tr("Peso Zerado(0)!\rPeso Inválido!!"), false);
    // A label typed but never left is not a label read.
    if (!erro && !loteLido)
        recusa(tr("É necessário informar o Código de Barras!"), true);
    // Kept in a local because regraConfirma and limparLeitura change the button further down. A
    // disabled button saves nothing.
    const bool habilitado = btnConfirma->isEnabled();
    bool gravado = false;
    if (habilitado && !Estorno && !erro) {
        Database &db = *DataModule_Library->Database1;
        Retorno r;
        r.idOrdemProducao = idOrdemProducao();
        r.lido = *loteLido;
        r.peso = pesoLiquidoLido;
        r.pecas = edtPecas->value();
        r.tara = valor_tara;
        r.nomeTerminal = nomeTerminal;
        try {
            const RetornoGravado g = gravarRetorno(db, r);
            // A refusal comes back as a result with its own text, unlike a failure, which arrives
            // as an exception in the handler below.
            if (!g.gravado) {
                recusa(g.recusa, true);
            } else {
                gravado = true;
                // The label's worker reads the new lot on a connection of its own:
                // it starts once the lot is committed.
                preencherEtiqueta(g.numeroCaixa, g.idLoteEntrada, loteLido->idLayoutExp, loteLido->idIdioma,
                                  loteLido->codigoProduto);
                // The weights and pieces are added after preencherEtiqueta, which resets the whole
                // request. Gross is rebuilt from net plus tare: 24.000 and 1.300 give 25.300.
                etq.pesoLiquido = r.peso;
                etq.pesoBruto = r.peso + r.tara;
                etq.tara = r.tara;
                etq.qtdPC = r.pecas;
                v_gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(etq, false);
                lblMensagem->setText(tr("Etiqueta : ") + edtManualID->text() + tr(". Peso Liquido: ")
                                     + QString::number(pesoLiquidoLido, 'f', 2) + tr(", Gravada com Sucesso"));
            }
        } catch (const std::exception &e) {
            MostraMensagemPadrao(exceptionMessage(e), 12, true);
            erro = true;
            limparLeitura();
        }
    }
    if (habilitado && !Estorno) {
        regraConfirma();
        Nova_Pesagem = false;
        if (gravado)
            SomOK();
        edtManualID->clear();
        if (erro_codigo_barras
            || (edtManualID->isVisible() && edtManualID->isEnabled() && !edtManualID->isReadOnly()
                && parametroPeriferico.TipoLeitor == QLatin1String("L")))
            edtManualID->setFocus();
    }
    // limparLeitura wipes the message, so the text about the saved label is carried across it.
    const QString mensagem = lblMensagem->text();
    limparLeitura();
    lblMensagem->setText(mensagem);
    Pesando = false;
    Atualiza_Grids();
}

// Fills the part of the request shared by new boxes and second copies. Callers add the weights or
// the second-copy data afterwards and only then call CriarEtq.
void TF_PesagemDesossaRetorno::preencherEtiqueta(const QString &numeroCaixa, double idLoteEntrada, double idLayout,
                                                 double idIdioma, const QString &codigoProduto)
{
    // Each label starts from a clean request: a second copy's lot or reason
    // must never ride on the next new box.
    etq = TEtiqueta{};
    etq.imprimeTesteira = ImprimirEtiqueta(codigoProduto);
    etq.nomeTerminal = nomeTerminal;
    etq.qtdEtiquetas = 1;
    etq.numeroCaixa = numeroCaixa;
    etq.idLoteEntrada = idLoteEntrada;
    etq.codigoProduto = codigoProduto;
    etq.portaImpressora = contexto_.portaImpressora.trimmed();
    etq.idLayoutImpressao = idLayout;
    etq.idIdioma = idIdioma;
    etq.idLinhaProducao = 0;
    etq.codigoEmpresa = codigoEmpresa();
}

// Answers true only for a product that is found and has the field at 1; an unknown product gets no
// printed label.
bool TF_PesagemDesossaRetorno::ImprimirEtiqueta(const QString &codigoProduto)
{
    Query q(*DataModule_Library->Database1);
    q.SQL << EstornoSql::ImprimeEtiquetaProduto();
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(codigoProduto);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")).AsInteger() == 1;
}

void TF_PesagemDesossaRetorno::SomOK()
{
    tocarSom(QLatin1String(SOM_OK));
}

// Reloads the returns of the current order and lays the grid out again. The order is looked up at
// each call, so calling this after the list has moved is enough to follow it.
void TF_PesagemDesossaRetorno::Atualiza_Grids()
{
    Q_PesagemRetorno->Close();
    Q_PesagemRetorno->ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(idOrdemProducao());
    Q_PesagemRetorno->Open();
    // Only the grid's own columns are shown; the others serve second copies.
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        bool mostra = false;
        for (const char *n : kColunasGrade)
            mostra = mostra || modelo_->columnOf(QLatin1String(n)) == c;
        cxGrid1->setColumnHidden(c, !mostra);
    }
    // In the grid's own order, each as wide as its title and values.
    QHeaderView *cabecalho = cxGrid1->horizontalHeader();
    // Filling positions from the left keeps the columns already placed where they are, since
    // moving a later column to position i shifts only those from i onwards.
    for (int i = 0; i < int(std::size(kColunasGrade)); ++i) {
        const int c = modelo_->columnOf(QLatin1String(kColunasGrade[i]));
        if (c >= 0)
            cabecalho->moveSection(cabecalho->visualIndex(c), i);
    }
    const int colunaPeso = modelo_->columnOf(QStringLiteral("PESO"));
    // The delegate is created once, with the grid as its parent, and reused by later reloads.
    if (colunaPeso >= 0 && !cxGrid1->itemDelegateForColumn(colunaPeso))
        cxGrid1->setItemDelegateForColumn(colunaPeso, new DelegadoPeso(cxGrid1));
    cxGrid1->resizeColumnsToContents();
    // Each reload selects the first row, so code that needs the operator's chosen row must read it
    // before calling this.
    if (!Q_PesagemRetorno->IsEmpty())
        cxGrid1->selectRow(0);
}

// Gives an invalid value when the query is closed or empty, so callers get an empty string or 0
// from the conversion instead of reading a row that is not there.
QVariant TF_PesagemDesossaRetorno::campoRetorno(const QString &campo) const
{
    if (!Q_PesagemRetorno->Active() || Q_PesagemRetorno->IsEmpty())
        return {};
    return Q_PesagemRetorno->FieldByName(campo).Value();
}

void TF_PesagemDesossaRetorno::edtTaraExit()
{
    valor_tara = edtTara->Value();
}

void TF_PesagemDesossaRetorno::edtPecasExit()
{
    edtManualID->setFocus();
}

void TF_PesagemDesossaRetorno::btnProdutoClick()
{
    // F3 calls this method directly, so the button's state is tested here as well as by the button
    // itself.
    if (!btnProduto->isEnabled() || !F_PesquisaGlobal5)
        return;
    QVariantMap b;
    // The search offers only products of the current order's plan.
    b[QStringLiteral("ID_TABELA_PCP")] = lista_.CampoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(EstornoSql::ProdutosDoPlano(), 1, 2, 0, pgWordSearch, QStringLiteral("Descrição"), b);
    // Nothing chosen leaves the product and the order as they were.
    if (escolhido.isNull())
        return;
    edtProduto->setText(escolhido.toString());
    edtProdutoExit();
}

// Checks the typed product against the current order's plan, shows its description and makes sure
// the list stands on an order that has it. An empty code only clears the description.
void TF_PesagemDesossaRetorno::edtProdutoExit()
{
    const QString codigo = edtProduto->text().trimmed();
    if (codigo.isEmpty()) {
        lblDescricaoProduto->clear();
        return;
    }
    Query q(*DataModule_Library->Database1);
    q.SQL << EstornoSql::ProdutoDoPlano();
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).AsFloat(lista_.CampoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble());
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        lblDescricaoProduto->clear();
        Advertencia(this, tituloAvisoDispositivo(), tr("Produto não Localizado!"));
        return;
    }
    lblDescricaoProduto->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    // The returns go to the order that weighed the product, unless the current one did.
    bool atual = false;
    // The product may appear under several orders, so all rows are scanned. With rows for orders
    // 10 and 12, a current order of 12 stays; a current order of 15 moves the list to 10, the
    // first row.
    for (; !q.Eof(); q.Next())
        atual = atual || q.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat() == idOrdemProducao();
    if (!atual) {
        // The scan left the query past its last row, so it must go back before the field is read.
        q.First();
        lista_.LocalizaOrdem(q.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).Value());
    }
    // Reloaded because the order, and with it the returns shown, may have changed.
    Atualiza_Grids();
}

void TF_PesagemDesossaRetorno::btnEtiquetaClick()
{
    if (!btnEtiqueta->isEnabled())
        return;
    if (edtProduto->text().trimmed().isEmpty()) {
        Advertencia(this, tituloAvisoDispositivo(), tr("É Necessário Informar o Produto!"));
        return;
    }
    if (!F_PesquisaGlobal5)
        return;
    QVariantMap b;
    // Only lots of this order and product are offered, which is why the product has to be filled
    // in first.
    b[QStringLiteral("ID_ORDEM_PRODUCAO")] = idOrdemProducao();
    b[QStringLiteral("CODIGO_PRODUTO")] = edtProduto->text().trimmed();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(EstornoSql::LotesDaOrdem(), 1, 1, 0, pgWordSearch, QStringLiteral("Serial"), b);
    if (escolhido.isNull())
        return;
    edtManualID->setText(escolhido.toString());
    // The chosen serial goes through the same step as a typed or scanned code, so it can still be
    // refused.
    edtManualIDExit();
}

void TF_PesagemDesossaRetorno::btnEstornoClick()
{
    if (!btnEstorno->isEnabled())
        return;
    // Reloaded first so the test for existing returns works on current data.
    Atualiza_Grids();
    if (Q_PesagemRetorno->IsEmpty()) {
        MostraMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    // Closing the weighing reopens a serial reader: the reader is closed after it.
    const bool estavaAberta = pesagemAberta_;
    if (estavaAberta)
        btnAbrirPesagemClick();
    fecharLeitor();
    // Puts reader and weighing back as they were and serves both the normal exit and the exception
    // path.
    const auto restaura = [this, estavaAberta] {
        abrirPortaLeitor();
        limparLeitura();
        // btnAbrirPesagemClick toggles, so it is called only when the weighing was open before and
        // is closed now.
        if (estavaAberta && !pesagemAberta_)
            btnAbrirPesagemClick();
    };
    try {
        TF_PesagemDesossaRetornoEstorno dialogo(*this, this);
        showModal(&dialogo);
    } catch (...) {
        // Ports and state are restored before the exception goes on to the caller.
        restaura();
        throw;
    }
    restaura();
}

// A user the query does not find has no permission.
bool TF_PesagemDesossaRetorno::permiteSegundaVia(const QString &usuario)
{
    Query q(*DataModule_Library->Database1);
    q.SQL << EstornoSql::PermiteSegundaVia();
    q.ParamByName(QStringLiteral("USUARIO")).AsString(usuario);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("PERMITE_IMPRESSAO_2_VIA")).AsInteger() == 1;
}

void TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick()
{
    // The return the operator chose in the grid: the reload puts the newest first.
    const QVariant escolhido = campoRetorno(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"));
    Atualiza_Grids();
    if (Q_PesagemRetorno->IsEmpty()) {
        MostraMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    // The reload moved to the first row; this returns to the return chosen before it.
    if (!escolhido.isNull())
        Q_PesagemRetorno->Locate(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"), escolhido);
    // The label data is copied into locals now, so the request does not depend on the grid's
    // current row after the dialogs have run.
    const QString numeroCaixa = campoRetorno(QStringLiteral("NUMERO_CAIXA")).toString();
    const double idLote = campoRetorno(QStringLiteral("ID_LOTE_ENTRADA")).toDouble();
    const double layout = campoRetorno(QStringLiteral("ID_LAYOUT_EXP")).toDouble();
    const QVariant idioma = campoRetorno(QStringLiteral("ID_IDIOMA"));
    // The return's own language wins; null or 0 falls back to the plan's. With null and a plan
    // value of 2 the label uses 2, while a 3 on the return stays 3.
    const double idIdioma = idioma.isNull() || idioma.toDouble() == 0 ? campoRetorno(QStringLiteral("ID_IDIOMA_PCP")).toDouble()
                                                                      : idioma.toDouble();
    const QString produto = campoRetorno(QStringLiteral("CODIGO_PRODUTO")).toString();
    // Closing the weighing reopens a serial reader: the reader is closed after it.
    const bool estavaAberta = pesagemAberta_;
    if (estavaAberta)
        btnAbrirPesagemClick();
    fecharLeitor();
    const auto restaura = [this, estavaAberta] {
        abrirPortaLeitor();
        limparLeitura();
        Atualiza_Grids();
        if (estavaAberta && !pesagemAberta_)
            btnAbrirPesagemClick();
    };
    try {
        TF_VerificaSenha senha(*DataModule_Library->Database1, this);
        showModal(&senha);
        if (senha.Conectou) {
            // The permission is checked for the user who signed in to the password dialog just
            // shown.
            if (!permiteSegundaVia(senha.Usuario->text().trimmed())) {
                MostraMensagemPadrao(tr("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões "
                                        "no cadastro de funcionário!"),
                                     27, true);
            } else {
                TF_Impressao2Via via(this);
                via.idLoteEntrada = idLote;
                if (showModal(&via) == QDialog::Accepted) {
                    preencherEtiqueta(numeroCaixa, via.idLoteEntrada.toDouble(), layout, idIdioma, produto);
                    // Set after preencherEtiqueta because that call starts from an empty request
                    // and would erase both fields.
                    etq.seta2ViaImpressa = true;
                    etq.idMotivoSegundaVia = via.edtMotivo->text().trimmed().toDouble();
                    v_gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(etq, false);
                }
            }
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

// Stops readings first, then detaches the scale packet, then closes the ports. The conditions
// mirror those used when opening, so a device that was never configured is left alone.
void TF_PesagemDesossaRetorno::FormClose()
{
    Pesando = false;
    ComDataPacketBalanca->setComPort(nullptr);
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        fecharBalanca();
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        fecharLeitor();
}

// Accepting, rejecting and closing a dialog all end in done, so the ports are released here before
// the base class finishes it.
void TF_PesagemDesossaRetorno::done(int resultado)
{
    runGuarded(this, [this] { FormClose(); });
    TCF_PesagemDesossaRetorno::done(resultado);
}

bool TF_PesagemDesossaRetorno::FormKeyDown(QKeyEvent *event)
{
    // The keypad flag is masked out so it does not keep a key from matching the plain or Ctrl
    // combinations.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::ControlModifier && key == Qt::Key_F2) {
        btnEstornoClick();
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F1:
            btnAbrirPesagemClick();
            return true;
        case Qt::Key_F2:
            chkManual->setFocus();
            return true;
        // The search depends on which field has the focus; with the focus elsewhere the key is
        // consumed without effect.
        case Qt::Key_F3:
            if (edtProduto->hasFocus())
                btnProdutoClick();
            else if (edtManualID->hasFocus() && btnEtiqueta->isEnabled())
                btnEtiquetaClick();
            return true;
        case Qt::Key_F5:
            // Tested here because btnConfirmaClick does not return early for a disabled button: it
            // would save nothing but still clear the current reading.
            if (btnConfirma->isEnabled())
                btnConfirmaClick();
            return true;
        case Qt::Key_F6:
            chkManual->setChecked(!chkManual->isChecked());
            // setChecked does not emit clicked, so the handler is called to switch between reader
            // and typing.
            chkManualClick();
            return true;
        case Qt::Key_F8:
            edtTara->setFocus();
            return true;
        case Qt::Key_F10:
            if (btnSegundaViaGarrao->isVisible())
                btnSegundaViaGarraoClick();
            return true;
        default:
            break;
        }
    }
    return TCF_PesagemDesossaRetorno::FormKeyDown(event);
}
