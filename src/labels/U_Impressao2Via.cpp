/*
 * Dialog that shows the details of an existing box label and asks for the reason of a second copy.
 * Showing it loads the label by idLoteEntrada and fills the fields, or closes the dialog again if
 * nothing is found. The search button, Enter, leaving the field and OK share edtMotivoExit, which
 * checks the reason code and shows its description. The dialog is accepted only with a reason that
 * was found.
 */
#include "U_Impressao2Via.h"

#include "EtiquetaSql.h"
#include "PreviewZPL.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"
#include "dialogs/U_PesquisaGlobal5.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

TF_Impressao2Via::TF_Impressao2Via(QWidget *parent) : TCF_Impressao2Via(parent)
{
    connectGuarded(btnMotivo, &QPushButton::clicked, this, &TF_Impressao2Via::btnMotivoClick);
    // Without the filter the dialog would not see the field's FocusOut event, and the check on
    // leaving it would not run.
    edtMotivo->installEventFilter(this);
}

TF_Impressao2Via::~TF_Impressao2Via() = default;

// The data is loaded on show, not in the constructor, so idLoteEntrada must be set before the
// dialog is shown. Showing it again runs the query again.
void TF_Impressao2Via::showEvent(QShowEvent *event)
{
    TCF_Impressao2Via::showEvent(event);
    runGuarded(this, [this] { FormShow(); });
}

void TF_Impressao2Via::FormShow()
{
    Q_Etiqueta = std::make_unique<Query>(*DataModule_Library->Database1);
    Q_Etiqueta->SQL << EtiquetaSql::etiquetaSegundaVia();
    Q_Etiqueta->ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetValue(idLoteEntrada);
    Q_Etiqueta->Open();
    if (Q_Etiqueta->IsEmpty()) {
        MensagemEtiqueta(tr("Número de Etiqueta inexistente ou já expedida!\nCaso a etiqueta for expedida, utilize a reimpressão."), this);
        // The dialog is still being shown at this point, so closing it waits for the next turn of
        // the event loop.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    QApplication::beep();
    QLocale l;
    auto texto = [&](const char *campo) { return Q_Etiqueta->FieldByName(QLatin1String(campo)).AsString(); };
    // Weights have three decimals in the user's locale: 12.5 shows as 12,500 where the comma is
    // the decimal sign.
    auto peso = [&](const char *campo) { return l.toString(Q_Etiqueta->FieldByName(QLatin1String(campo)).AsFloat(), 'f', 3); };
    edtProduto->setText(texto("DESCRICAO_PRODUTO"));
    edtLote->setText(texto("NUMERO_LOTE"));
    edtQuantidade->setText(l.toString(Q_Etiqueta->FieldByName(QStringLiteral("QUANTIDADE")).AsInteger()));
    edtPesoBruto->setText(peso("PESO_BRUTO"));
    edtTara->setText(peso("TARA_TOTAL"));
    edtPesoLiquido->setText(peso("PESO_LIQUIDO"));
    edtUsuario->setText(texto("USUARIO_CRIACAO"));
    edtDataProducao->setText(texto("DATA_PRODUCAO"));
    edtNumeroSerie->setText(texto("NUMERO_CAIXA"));
    // The picture is of the last label this station printed: beside another
    // box's details it would show a number and weight that are not this box's.
    const QByteArray ultima = PreviewZPL::ultimaEtiqueta();
    const QString caixa = texto("NUMERO_CAIXA").trimmed();
    imgUltimaEtiqueta->hide();
    // The empty check on caixa is needed because every string contains the empty one, and any
    // picture would then match.
    if (!ultima.isEmpty() && !caixa.isEmpty() && QString::fromUtf8(ultima).contains(caixa)) {
        imgUltimaEtiqueta->setPixmap(QPixmap::fromImage(PreviewZPL::renderizar(ultima)).scaledToWidth(300, Qt::SmoothTransformation));
        imgUltimaEtiqueta->setToolTip(tr("Última etiqueta impressa nesta estação"));
        imgUltimaEtiqueta->show();
    }
    edtMotivo->setFocus();
}

void TF_Impressao2Via::btnMotivoClick()
{
    if (!F_PesquisaGlobal5)
        return;
    // Only the column headings are changed, by replacing the exact start of the query. If that
    // text in EtiquetaSql is edited, the replacement finds nothing and the plain column names are
    // shown.
    const QVariant v = F_PesquisaGlobal5->Open(
        EtiquetaSql::pesquisaMotivo().replace(QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA, M.DESCRICAO"),
                                              QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA \"Código\", M.DESCRICAO \"Descrição\"")),
        1, 2, 0, pgWordSearch, {});
    if (v.isNull())
        return;
    edtMotivo->setText(v.toString());
    // Setting the text in code does not trigger the check, so it is called here to fill in the
    // description.
    edtMotivoExit();
}

// Empty or "0" clears the field and returns true, so the operator can leave it without a reason;
// B_OKClick is what makes one mandatory. A code that is not a number skips the lookup and gets the
// same message as an unknown one.
bool TF_Impressao2Via::edtMotivoExit()
{
    const QString codigo = edtMotivo->text().trimmed();
    if (codigo.isEmpty() || codigo == u"0") {
        edtMotivo->clear();
        txtMotivo->setText(QStringLiteral("-"));
        return true;
    }
    bool numero = false;
    const double id = codigo.toDouble(&numero);
    const QVariant descricao = numero ? BuscaValor(QStringLiteral("ZELTA_PCP.MOTIVO_SEGUNDA_VIA"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), id)
                                      : QVariant();
    if (descricao.isNull()) {
        MensagemEtiqueta(tr("Motivo Impressão 2ª Via não Localizado!"), this);
        txtMotivo->setText(QStringLiteral("-"));
        edtMotivo->setFocus();
        return false;
    }
    txtMotivo->setText(descricao.toString());
    return true;
}

void TF_Impressao2Via::B_OKClick()
{
    // The check is repeated because OK can be reached without leaving the field by Tab or mouse.
    // It accepts an empty code, hence the second test below.
    if (!edtMotivoExit())
        return;
    const QString codigo = edtMotivo->text().trimmed();
    if (codigo.isEmpty() || codigo == u"0") {
        MensagemEtiqueta(tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!"), this);
        edtMotivo->setFocus();
        return;
    }
    done(QDialog::Accepted);
}

bool TF_Impressao2Via::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && focusWidget() == edtMotivo) {
        runGuarded(this, [this] { btnMotivoClick(); });
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == edtMotivo) {
        bool ok = false;
        runGuarded(this, [&] { ok = edtMotivoExit(); });
        // Returning true consumes the key, so Enter does not move on from an invalid reason. ok
        // also stays false if the check is cut short by an error.
        if (!ok)
            return true;
    }
    return TCF_Impressao2Via::FormKeyDown(event);
}

bool TF_Impressao2Via::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the reason field runs its exit step once.
    if (watched == edtMotivo && event->type() == QEvent::FocusOut && !saindo_ && isVisible()) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab, Shift+Tab and the mouse count as leaving. Switching windows, opening a popup
        // or moving the focus in code does not run the check.
        if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::MouseFocusReason)
            return TCF_Impressao2Via::eventFilter(watched, event);
        saindo_ = true;
        runGuarded(this, [this] { edtMotivoExit(); });
        saindo_ = false;
    }
    return TCF_Impressao2Via::eventFilter(watched, event);
}
