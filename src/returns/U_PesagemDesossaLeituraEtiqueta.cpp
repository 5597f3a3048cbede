/*
 * Keeps the labels read for one hook rack in an in-memory dataset and shows them in a grid beside
 * the expected, read and remaining counts. A typed code travels from the edit's focus loss through
 * a deferred call to the lerCodigo callback, and an accepted label comes back through adicionar,
 * which posts a row and refreshes the counters. The caller takes the rows back with etiquetas.
 * fechando_ is shared by the two closing buttons, closeEvent and the focus filter, so it has to be
 * set before the dialog is ended.
 */
#include "U_PesagemDesossaLeituraEtiqueta.h"

#include "database/DataSetModel.h"
#include "database/Query.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_Mensagem.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTableView>

namespace {
// The order matters: FormCreate leaves the first two columns visible and hides the rest, and
// etiquetas uses each name's position here as its column index.
const QStringList CAMPOS{QStringLiteral("ID_ETIQUETA"),      QStringLiteral("CODBAR_ETIQUETA"),
                         QStringLiteral("ID_REGISTRO_ABATE"), QStringLiteral("ID_ESPECIE"),
                         QStringLiteral("ID_TIPIFICACAO"),    QStringLiteral("ID_QUALIDADE"),
                         QStringLiteral("BANDA"),             QStringLiteral("TIPO_PECA"),
                         QStringLiteral("ID_CARCACA_PESAGEM"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                         QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("ID_ORDEM_PRODUCAO")};

// Pads with zeros to three digits, so 7 becomes "007"; a number of four digits is not cut.
QString tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }
} // namespace

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(Database &db, QWidget *parent)
    : TCF_PesagemDesossaLeituraEtiqueta(parent), qEtq(std::make_unique<Query>(db))
{
    FormCreate();
    connectGuarded(cbCodBarManual, &QCheckBox::clicked, this, &TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick);
    edtCodBarManual->installEventFilter(this);
}

TF_PesagemDesossaLeituraEtiqueta::~TF_PesagemDesossaLeituraEtiqueta()
{
    // The grid lets go of the model before the model is destroyed, and the model goes before the
    // dataset it points to.
    cxGrid1->setModel(nullptr);
    modelo_.reset();
}

void TF_PesagemDesossaLeituraEtiqueta::FormCreate()
{
    // Set to zero during construction, so the piece count has to be assigned after the constructor
    // returns.
    qtd_registros = 0;
    setResult(mrNone);
    qEtq->CreateDataSet(CAMPOS);
    modelo_ = std::make_unique<DataSetModel>(qEtq.get());
    modelo_->setColumnTitle(QStringLiteral("ID_ETIQUETA"), tr("Ordem"));
    modelo_->setColumnTitle(QStringLiteral("CODBAR_ETIQUETA"), tr("Código de Barras"));
    cxGrid1->setModel(modelo_.get());
    for (int c = 2; c < CAMPOS.size(); ++c)
        cxGrid1->setColumnHidden(c, true);
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossaLeituraEtiqueta::showEvent(event);
    // Runs at each show, not only the first: a list that is hidden and shown again gets fechando_
    // cleared and the reader mode checked anew, while its rows stay.
    runGuarded(this, [this] { FormShow(); });
}

void TF_PesagemDesossaLeituraEtiqueta::FormShow()
{
    fechando_ = false;
    QCoreApplication::processEvents();
    // The callback is tested before the call because calling an empty std::function throws. With a
    // keyboard scanner, manual entry is forced on and the disabled check box also turns F12 off.
    if (leitorTecladoManual && leitorTecladoManual()) {
        cbCodBarManual->setChecked(true);
        cbCodBarManual->setEnabled(false);
        // setChecked does not emit clicked, so the handler is called by hand to enable and focus
        // the edit.
        cbCodBarManualClick();
    } else {
        cbCodBarManual->setEnabled(true);
    }
    AtualizaResumoEtiquetas();
}

void TF_PesagemDesossaLeituraEtiqueta::adicionar(const EtiquetaLida &e)
{
    // Counted before Append so the new row cannot count itself: with four rows posted, the next is
    // numbered 5.
    const int numero = lidas() + 1;
    qEtq->Append();
    const auto poe = [this](const char *campo, const QVariant &v) { qEtq->FieldByName(QLatin1String(campo)).SetValue(v); };
    poe("ID_ETIQUETA", double(numero));
    poe("ID_REGISTRO_ABATE", e.idRegistroAbate);
    poe("ID_ESPECIE", e.idEspecie);
    poe("ID_TIPIFICACAO", e.idTipificacao);
    poe("ID_QUALIDADE", e.idQualidade);
    // At most 40 characters of the bar code are stored.
    poe("CODBAR_ETIQUETA", e.codBarEtiqueta.left(40));
    poe("BANDA", e.banda);
    poe("TIPO_PECA", double(e.tipoPeca));
    poe("ID_CARCACA_PESAGEM", e.idCarcacaPesagem);
    poe("ID_ENDERECO_ALMOXARIFADO", e.idEnderecoAlmoxarifado);
    poe("SEQUENCIAL_PRODUTO", e.sequencialProduto);
    poe("ID_ORDEM_PRODUCAO", e.idOrdemProducao);
    qEtq->Post();
    qEtqAfterPost();
}

int TF_PesagemDesossaLeituraEtiqueta::lidas() const
{
    return qEtq->RecordCount();
}

std::vector<EtiquetaLida> TF_PesagemDesossaLeituraEtiqueta::etiquetas() const
{
    std::vector<EtiquetaLida> out;
    // indexOf gives -1 for a name missing from CAMPOS, so the names used below must match that
    // list exactly.
    const auto col = [this](const QString &c) { return int(CAMPOS.indexOf(c)); };
    for (int i = 0; i < qEtq->RecordCount(); ++i) {
        const auto v = [&](const char *c) { return qEtq->ValueAt(i, col(QLatin1String(c))); };
        EtiquetaLida e;
        e.idEtiqueta = v("ID_ETIQUETA").toInt();
        e.idRegistroAbate = v("ID_REGISTRO_ABATE").toDouble();
        e.idEspecie = v("ID_ESPECIE");
        e.idTipificacao = v("ID_TIPIFICACAO");
        e.idQualidade = v("ID_QUALIDADE");
        e.codBarEtiqueta = v("CODBAR_ETIQUETA").toString();
        e.banda = v("BANDA").toDouble();
        e.tipoPeca = v("TIPO_PECA").toInt();
        e.idCarcacaPesagem = v("ID_CARCACA_PESAGEM").toDouble();
        e.idEnderecoAlmoxarifado = v("ID_ENDERECO_ALMOXARIFADO");
        e.sequencialProduto = v("SEQUENCIAL_PRODUTO").toDouble();
        e.idOrdemProducao = v("ID_ORDEM_PRODUCAO").toDouble();
        out.push_back(e);
    }
    return out;
}

void TF_PesagemDesossaLeituraEtiqueta::qEtqAfterPost()
{
    AtualizaResumoEtiquetas();
}

void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    lblGancheira->setText(tres(qtd_registros));
    lblLidas->setText(tres(lidas()));
    // With 5 pieces on the rack and 3 labels read this shows "002".
    lblRestantes->setText(tres(qtd_registros - lidas()));
    // Pending events run inside this call, so other handlers may have run by the time the caller
    // continues.
    QCoreApplication::processEvents();
}

void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick()
{
    if (cbCodBarManual->isChecked()) {
        edtCodBarManual->setEnabled(true);
        edtCodBarManual->setFocus();
    } else {
        // Cleared before it is disabled: disabling a focused edit takes its focus away, and the
        // read queued by that finds no text and returns.
        edtCodBarManual->clear();
        edtCodBarManual->setEnabled(false);
    }
}

void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    const QString texto = edtCodBarManual->text();
    if (texto.trimmed().isEmpty() || !lerCodigo)
        return;
    // The callback returns nothing, so the row count tells the outcome: 3 before and 4 after means
    // accepted, 3 and 3 means refused.
    const int antes = lidas();
    // The callback may destroy this dialog, so no member is touched after it until the pointer is
    // checked.
    const QPointer<TF_PesagemDesossaLeituraEtiqueta> viva(this);
    lerCodigo(texto);
    if (!viva)
        return; // the station finished with the list while reading
    if (lidas() == antes)
        return; // refused: the operator sees the text that was refused
    edtCodBarManual->clear();
    // Only a keyboard scanner gets the focus back, ready for the next label.
    if (edtCodBarManual->isEnabled() && cbCodBarManual->isChecked() && leitorTecladoManual && leitorTecladoManual())
        edtCodBarManual->setFocus();
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click()
{
    // Fewer labels than pieces keeps the list open: 3 of 4 shows the message, 4 of 4 closes with
    // mrOk.
    if (lidas() < qtd_registros) {
        MostraMensagem(tr("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!\rCancele a operação ou complete a leitura!")
                           .arg(lidas())
                           .arg(qtd_registros),
                       20);
        return;
    }
    // Set before done, so the focus lost while closing does not queue another read.
    fechando_ = true;
    done(mrOk);
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click()
{
    fechando_ = true;
    done(mrCancel);
}

void TF_PesagemDesossaLeituraEtiqueta::closeEvent(QCloseEvent *event)
{
    if (fechando_) {
        event->accept();
        return;
    }
    event->ignore();
    runGuarded(this, [] {
        MostraMensagem(tr("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse tela!"), 20);
    });
}

bool TF_PesagemDesossaLeituraEtiqueta::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && cbCodBarManual->isEnabled()) {
        // toggle does not emit clicked, so the handler has to be called explicitly.
        cbCodBarManual->toggle();
        runGuarded(this, [this] { cbCodBarManualClick(); });
        return true;
    }
    return TCF_PesagemDesossaLeituraEtiqueta::FormKeyDown(event);
}

bool TF_PesagemDesossaLeituraEtiqueta::eventFilter(QObject *watched, QEvent *event)
{
    // Only leaving the edit inside the open list reads its code: OK, Cancel or
    // the station hiding the list take the focus away without a read. The
    // read runs once the focus has settled: a refusal's message inside the
    // focus change would hand the focus back and read the code twice.
    if (watched == edtCodBarManual && event->type() == QEvent::FocusOut && isVisible() && !fechando_
        && !saidaPendente_) {
        // Several focus losses before the timer fires lead to a single read.
        saidaPendente_ = true;
        QTimer::singleShot(0, this, [this] {
            saidaPendente_ = false;
            // Checked again because the list may have been closed or hidden between the focus
            // change and the timer.
            if (isVisible() && !fechando_)
                runGuarded(this, [this] { edtCodBarManualExit(); });
        });
    }
    return TCF_PesagemDesossaLeituraEtiqueta::eventFilter(watched, event);
}
