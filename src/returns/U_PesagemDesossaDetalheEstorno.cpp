/*
 * Takes a label code from the serial reader or from the typing field, finds what it stands for in
 * the current order and lets the operator confirm its reversal. Both sources meet in
 * ComDataPacket1Packet, which filters the code and passes it to processarCodigoEstorno. A box or
 * traceability label fills the station's request through etiqueta_, and the caller reverses it
 * after the dialog is accepted with ConfimadoEstorno set. A hook rack is only remembered in
 * etiqueta_gancheira, and its boxes are reversed through the estornar_ callback while the dialog
 * is still open. SpeedButton2 is enabled only after a successful lookup and so guards the
 * confirmation.
 */
#include "U_PesagemDesossaDetalheEstorno.h"

#include "EstornoSql.h"

#include "database/Query.h"
#include "devices/SerialPort.h"
#include "dialogs/AppException.h"
#include "dialogs/U_Mensagem.h"
#include "traceability/RastreabilidadeSql.h"
#include "traceability/RegrasLeitura.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
QString peso(double v) { return QString::number(v, 'f', 3); }
} // namespace

// The database and the request are kept as references, so both must outlive the dialog. The
// context and the callback are owned copies.
TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(Database &db, Estorno::TEtiqueta &etiqueta,
                                                                 ContextoEstornoEtiqueta contexto, Estornar estornar,
                                                                 QWidget *parent)
    : TCF_PesagemDesossaDetalheEstorno(parent), db_(db), etiqueta_(etiqueta), contexto_(std::move(contexto)),
      estornar_(std::move(estornar))
{
    ComPort3 = new SerialPort(this);
    ComPort3->setObjectName(QStringLiteral("ComPort3"));
    ComDataPacket1 = new DataPacket(this);
    ComDataPacket1->setObjectName(QStringLiteral("ComDataPacket1"));
    // The lamp follows the port's own signals, so every opening and closing updates it, whichever
    // method caused it.
    connect(ComPort3, &SerialPort::AfterOpen, this, [this] { lampada(); });
    connect(ComPort3, &SerialPort::AfterClose, this, [this] { lampada(); });
    connectGuarded(ComDataPacket1, &DataPacket::OnPacket, this, &TF_PesagemDesossaDetalheEstorno::ComDataPacket1Packet);
    connectGuarded(chkLeitor, &QRadioButton::clicked, this, &TF_PesagemDesossaDetalheEstorno::chkLeitorClick);
    connectGuarded(chkManual, &QRadioButton::clicked, this, &TF_PesagemDesossaDetalheEstorno::chkManualClick);
    connectGuarded(SpeedButton3, &QPushButton::clicked, this, &TF_PesagemDesossaDetalheEstorno::SpeedButton3Click);
    // Qt emits editingFinished on Enter as well as on leaving the field. The focus test ignores
    // Enter, so a code is taken only once the operator has left the field.
    connectGuarded(edtEtiqueta, &QLineEdit::editingFinished, this, [this] {
        if (!edtEtiqueta->hasFocus())
            edtEtiquetaExit();
    });
    lampada();
}

TF_PesagemDesossaDetalheEstorno::~TF_PesagemDesossaDetalheEstorno()
{
    // The parser is detached while both objects still exist. They are children of the dialog, and
    // Qt deletes them only after this body has run.
    ComDataPacket1->setComPort(nullptr);
    if (ComPort3->Connected())
        ComPort3->Close();
}

// FormShow runs on each showing, so a dialog shown again reloads the reader settings and starts
// with empty details.
void TF_PesagemDesossaDetalheEstorno::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossaDetalheEstorno::showEvent(event);
    runGuarded(this, [this] { FormShow(); });
}

// Sets up the reader first, then the mode. Without a serial reader the dialog is fixed in manual
// mode, since nothing else could supply a code.
void TF_PesagemDesossaDetalheEstorno::FormShow()
{
    parametroPeriferico = carregarParametrizacaoPeriferico(contexto_.codigoEmpresa, contexto_.nomeEstacao, 0);
    const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S");
    SpeedButton3->setVisible(serial);
    if (serial) {
        // A port left open from an earlier showing is closed before the settings just loaded are
        // applied to it.
        fecharLeitor();
        // A reader that cannot open leaves typing, which the operator still has.
        QString erro;
        if (configurarPortaLeitor(ComPort3, ComDataPacket1, parametroPeriferico, &erro) && ComPort3->Connected())
            ComPort3->ClearBuffer(true, true);
    }
    limparDetalhes();
    chkLeitor->setChecked(true);
    // setChecked does not emit clicked, so the handler has to be called by hand to make the field
    // read-only and clear the details.
    chkLeitorClick();
    if (!serial) {
        // With reader mode disabled the operator cannot switch to a read-only field that no device
        // would fill.
        chkLeitor->setEnabled(false);
        chkManual->setChecked(true);
        chkManualClick();
        edtEtiqueta->setFocus();
    } else {
        chkLeitor->setFocus();
    }
    // Nothing has been looked up yet, so there is nothing to confirm.
    SpeedButton2->setEnabled(false);
}

// Asks the port for its state instead of relying on which signal arrived, so the constructor can
// also call it for the first display.
void TF_PesagemDesossaDetalheEstorno::lampada()
{
    const bool aberta = ComPort3 && ComPort3->Connected();
    ComLed3->setStyleSheet(aberta ? QStringLiteral("background: #1c9c1c; border-radius: 7px;")
                                  : QStringLiteral("background: #c81e1e; border-radius: 7px;"));
    ComLed3->setToolTip(aberta ? tr("Leitor conectado") : tr("Leitor desconectado"));
}

// This empties the typing field too, so a caller that still needs the typed code must copy it
// first, as edtEtiquetaExit does.
void TF_PesagemDesossaDetalheEstorno::limparDetalhes()
{
    for (QLabel *l : {lblProduto, lblLote, lblDataProducao, lblQuantidade, lblNumeroSerie, lblUsuario, lblEtiqueta})
        l->clear();
    for (QLabel *l : {lblPesoBruto, lblTara, lblPesoLiquido})
        l->setText(QStringLiteral("0.0"));
    edtEtiqueta->clear();
}

// The field is only locked against typing: a code from the reader goes straight to
// ComDataPacket1Packet and never passes through it.
void TF_PesagemDesossaDetalheEstorno::chkLeitorClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    limparDetalhes();
}

void TF_PesagemDesossaDetalheEstorno::chkManualClick()
{
    edtEtiqueta->setReadOnly(false);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: white;"));
    limparDetalhes();
}

// Blank text is ignored, so merely passing through the field does not wipe the details on display.
// In reader mode the field is never taken as input.
void TF_PesagemDesossaDetalheEstorno::edtEtiquetaExit()
{
    const QString texto = edtEtiqueta->text().trimmed();
    if (chkManual->isChecked() && !texto.isEmpty())
        ComDataPacket1Packet(texto);
}

// The common entry for read and typed codes. It drops the previous result before looking at the
// new code, so a rejected code cannot leave an older label ready to be confirmed.
void TF_PesagemDesossaDetalheEstorno::ComDataPacket1Packet(const QString &pacote)
{
    if (processando_)
        return; // the field cleared below must not hand the same code over again
    processando_ = true;
    limparDetalhes();
    DadosEntrada = pacote.trimmed();
    // The button and the remembered hook rack are reset together, because SpeedButton2Click
    // chooses between box and rack by whether etiqueta_gancheira is empty.
    SpeedButton2->setEnabled(false);
    etiqueta_gancheira.clear();
    Query l(db_);
    l.SQL << EstornoSql::LayoutDoComprimento();
    // Only the length is checked here, not the content. Codes starting with "G" pass without a
    // layout, but those starting with "R" need one of their length like any box code.
    l.ParamByName(QStringLiteral("CAMPO_CHAVE")).AsInteger(DadosEntrada.size());
    l.Open();
    // A code no layout knows is not a label of ours: it is ignored.
    if (!DadosEntrada.isEmpty() && (l.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0
                                    || DadosEntrada.startsWith(QLatin1Char('G')))) {
        pausarLeitorSerial();
        // The clean-up is repeated in the handler so that a failed lookup still leaves the dialog
        // able to take the next code. The exception is then passed on for the caller to report.
        try {
            processarCodigoEstorno();
        } catch (...) {
            retomarLeitorSerial();
            DadosEntrada.clear();
            processando_ = false;
            throw;
        }
        retomarLeitorSerial();
    }
    DadosEntrada.clear();
    processando_ = false;
}

void TF_PesagemDesossaDetalheEstorno::naoEncontrada()
{
    MostraMensagem(tr("Etiqueta não Encontrada !"), 27);
    SpeedButton2->setEnabled(false);
}

// Works in two steps: the label is searched among the weighings of this order, then the weighing
// found is turned into a reversal request. If either gives nothing, the result is empty and the
// labels stay untouched.
std::optional<Estorno::TEtiqueta> TF_PesagemDesossaDetalheEstorno::localizar(const QString &tipo, const QString &chave,
                                                                             bool mostrar)
{
    Query q(db_);
    q.SQL << EstornoSql::Etiqueta();
    q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(contexto_.idOrdemProducao);
    q.ParamByName(QStringLiteral("TIPO_ETIQUETA")).AsString(tipo);
    q.ParamByName(QStringLiteral("ETIQUETA")).AsString(chave);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto pedido = Estorno::etiquetaDaPesagem(db_, q.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat(),
                                             Estorno::TTipoEstorno::ETIQUETA);
    if (!pedido)
        return std::nullopt;
    // Finding a label is not consent: the flag becomes true only in SpeedButton2Click.
    pedido->ConfimadoEstorno = false;
    // The boxes of a hook rack are looked up with mostrar false, so the screen keeps showing the
    // rack and not its last box.
    if (mostrar) {
        lblProduto->setText(q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString() + QStringLiteral(" - ")
                            + q.FieldByName(QStringLiteral("DESCRICAO_PRODUTO")).AsString());
        lblLote->setText(q.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString());
        lblDataProducao->setText(q.FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        // Padded with zeros to four digits, so 7 shows as "0007"; a longer number is not cut.
        lblQuantidade->setText(QStringLiteral("%1").arg(q.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger(), 4, 10,
                                                        QLatin1Char('0')));
        lblNumeroSerie->setText(q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString());
        lblPesoBruto->setText(peso(q.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat()));
        lblTara->setText(peso(q.FieldByName(QStringLiteral("TARA_TOTAL")).AsFloat()));
        lblPesoLiquido->setText(peso(q.FieldByName(QStringLiteral("PESO")).AsFloat()));
        lblUsuario->setText(contexto_.usuario);
        lblEtiqueta->setText(q.FieldByName(QStringLiteral("ETIQUETA_RASTREABILIDADE")).AsString());
    }
    return pedido;
}

// Tells the kinds apart by the first character: "G" is a hook rack, "R" a traceability label,
// anything else a box barcode. Each path enables SpeedButton2 only at its end, so an early return
// leaves it disabled.
void TF_PesagemDesossaDetalheEstorno::processarCodigoEstorno()
{
    etiqueta_gancheira.clear();
    const QString codigo = DadosEntrada;
    if (codigo.startsWith(QLatin1Char('G'))) {
        // Up to 15 characters after the "G" form the key: "G000123" gives "000123".
        const QString chave = codigo.mid(1, 15).trimmed();
        Query g(db_);
        g.SQL << EstornoSql::EtiquetaGancheira();
        g.ParamByName(QStringLiteral("ETIQUETA_GANCHEIRA")).AsString(chave);
        bool achou = false;
        bool numero = false;
        chave.toLongLong(&numero);
        // The statement is opened only when the key is a number. "GABC" is thus reported as not
        // found without the text reaching the server.
        if (numero) {
            g.Open();
            achou = !g.IsEmpty();
        }
        if (!achou) {
            naoEncontrada();
            return;
        }
        lblProduto->setText(g.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString() + QStringLiteral(" - ")
                            + g.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        lblDataProducao->setText(g.FieldByName(QStringLiteral("DATA_CRIACAO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        lblQuantidade->setText(QStringLiteral("%1").arg(g.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger(), 4, 10,
                                                        QLatin1Char('0')));
        lblNumeroSerie->setText(g.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString());
        lblPesoBruto->setText(peso(g.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat()));
        lblTara->setText(peso(g.FieldByName(QStringLiteral("TARA_TOTAL")).AsFloat()));
        lblPesoLiquido->setText(peso(g.FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat()));
        lblUsuario->setText(contexto_.usuario);
        lblEtiqueta->setText(codigo);
        // The rack is remembered by its key and etiqueta_ is left alone, since a rack stands for
        // several requests and not for one.
        etiqueta_gancheira = chave;
        SpeedButton2->setEnabled(true);
        return;
    }

    // A traceability label is searched by its whole code, the "R" included. A box code is first
    // cut down to the box number.
    QString tipo = QStringLiteral("R"), chave = codigo;
    if (!codigo.startsWith(QLatin1Char('R'))) {
        tipo = QStringLiteral("C");
        // The layout for this length says where the box number starts and how many digits it has,
        // and only that part is searched.
        const LayoutCaixa l = layoutCaixa(db_, int(codigo.size()), double(contexto_.codigoEmpresa), true);
        chave = cortarNumeroCaixa(codigo, l.posicao, l.qtdDigitos);
        if (l.qtdDigitos <= 0 || chave.isEmpty()) {
            MostraMensagem(tr("Código de barra inválido !"), 27);
            return;
        }
        // A cut shorter than the layout asks for, such as 8 characters out of 10, is an incomplete
        // number and is dropped without a message.
        if (chave.size() < l.qtdDigitos)
            return;
        // A box that belongs to a hook rack is refused on its own, because the rack is reversed as
        // a whole. A null ID_GANCHEIRA means the box hangs on none.
        Query g(db_);
        g.SQL << RastreabilidadeSql::GancheiraDaCaixa();
        g.ParamByName(QStringLiteral("numero_caixa")).AsString(chave);
        g.Open();
        if (!g.FieldByName(QStringLiteral("ID_GANCHEIRA")).IsNull()) {
            MostraMensagem(tr("A Etiqueta lida pertence à Gancheira ") + g.FieldByName(QStringLiteral("ID_GANCHEIRA")).AsString()
                               + QStringLiteral(".\r") + tr("Para estornar informe a etiqueta da Gancheira!"),
                           27);
            return;
        }
    }
    const auto pedido = localizar(tipo, chave, true);
    if (!pedido) {
        naoEncontrada();
        return;
    }
    // The station's request is overwritten as soon as a label is found, before any confirmation.
    // After a cancel it may still hold this label, so ConfimadoEstorno decides, not the presence
    // of data.
    etiqueta_ = *pedido;
    SpeedButton2->setEnabled(true);
}

// Ends in one of two ways: a single label is only marked as confirmed and left for the caller,
// while a hook rack is reversed here before the dialog closes.
void TF_PesagemDesossaDetalheEstorno::SpeedButton2Click()
{
    // A code typed and not yet left is taken first, as leaving the field would.
    if (edtEtiqueta->hasFocus()) {
        edtEtiqueta->clearFocus();
        // Losing the focus may already have handed the code over through editingFinished. That
        // clears the field, so this second call then finds it empty and does nothing.
        edtEtiquetaExit();
    }
    // Tested after the typed code was taken, because that lookup may just have failed and disabled
    // the button.
    if (!SpeedButton2->isEnabled())
        return;
    // With the port closed, no new label can replace the request while it is being confirmed.
    fecharLeitor();
    if (etiqueta_gancheira.isEmpty()) {
        etiqueta_.ConfimadoEstorno = true;
        accept();
        return;
    }
    // Every box of the hook rack must be found in this order before any is reversed.
    std::vector<QString> caixas;
    {
        // The numbers are copied to a list first, so this query is finished before localizar runs
        // its own for each box.
        Query q(db_);
        q.SQL << EstornoSql::EtiquetasGancheira();
        q.ParamByName(QStringLiteral("ID_GANCHEIRA")).AsString(etiqueta_gancheira);
        q.Open();
        for (; !q.Eof(); q.Next())
            caixas.push_back(q.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString());
    }
    std::vector<Estorno::TEtiqueta> pedidos;
    for (const QString &caixa : caixas) {
        auto pedido = localizar(QStringLiteral("C"), caixa, false);
        if (!pedido) {
            // One missing box stops the whole rack. Up to here requests have only been collected,
            // so nothing has to be undone.
            MostraMensagem(tr("Etiqueta de Gancheira não encontrada nessa Pesagem !"), 27);
            return;
        }
        pedido->ConfimadoEstorno = true;
        pedidos.push_back(*pedido);
    }
    // If the callback is unset or reports failure the dialog stays open, and the rack is not
    // presented as reversed.
    if (!estornar_ || !estornar_(pedidos))
        return;
    // The boxes are already reversed, so the dialog is accepted with the flag false: no single
    // request is left for the caller to carry out.
    etiqueta_.ConfimadoEstorno = false;
    accept();
}

// The flag is cleared explicitly, since etiqueta_ may already hold a label found before the
// cancel.
void TF_PesagemDesossaDetalheEstorno::SpeedButton1Click()
{
    fecharLeitor();
    etiqueta_.ConfimadoEstorno = false;
    reject();
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton3Click()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    fecharLeitor();
    QString erro;
    // Here the operator asked for the port, so the error is shown; FormShow ignores it and leaves
    // typing as the way on.
    if (!configurarPortaLeitor(ComPort3, ComDataPacket1, parametroPeriferico, &erro) && !erro.isEmpty())
        MostraMensagem(erro, 14);
}

// Does nothing when the port is already closed, so the buttons, FormShow and FormClose can each
// call it without checking.
void TF_PesagemDesossaDetalheEstorno::fecharLeitor()
{
    if (ComPort3->Connected())
        fecharDispositivo(ComPort3); // keeps the port's settings in PORT.INI
}

void TF_PesagemDesossaDetalheEstorno::FormClose()
{
    fecharLeitor();
}

// In Qt both accept() and reject() end in done(), which makes this the one place that releases the
// port however the dialog is closed.
void TF_PesagemDesossaDetalheEstorno::done(int resultado)
{
    runGuarded(this, [this] { FormClose(); });
    TCF_PesagemDesossaDetalheEstorno::done(resultado);
}

// The port stays open; only input already received is discarded. Codes arriving during the lookup
// are turned away by processando_.
void TF_PesagemDesossaDetalheEstorno::pausarLeitorSerial()
{
    if (ComPort3->Connected())
        ComPort3->ClearBuffer(true, false);
    ComDataPacket1->ResetBuffer();
}

// Discards what came in while the lookup or one of its messages was on screen, so a label read
// meanwhile is not processed late.
void TF_PesagemDesossaDetalheEstorno::retomarLeitorSerial()
{
    if (ComPort3->Connected())
        ComPort3->ClearBuffer(true, true);
    ComDataPacket1->ResetBuffer();
}

// Only plain keys are taken, so Alt+F4 goes on to the base class and is not mistaken for the F4
// cancel.
bool TF_PesagemDesossaDetalheEstorno::FormKeyDown(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F5:
            // The key counts as handled even when its button is unavailable, so F5 and F8 never
            // reach the base class from here.
            if (SpeedButton2->isEnabled())
                SpeedButton2Click();
            return true;
        case Qt::Key_F4:
            SpeedButton1Click();
            return true;
        case Qt::Key_F8:
            if (SpeedButton3->isVisible())
                SpeedButton3Click();
            return true;
        default:
            break;
        }
    }
    return TCF_PesagemDesossaDetalheEstorno::FormKeyDown(event);
}
