/*
 * Lets the operator choose the printer port: the saved port is preselected on show, and OK
 * replaces the port file with the new choice.
 */
#include "U_PortaImpressao.h"

#include "Impressora.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"

#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent) : TCF_PortaImpressao(parent)
{
    connectGuarded(btnOK, &QPushButton::clicked, this, &TF_PortaImpressao::btnOKClick);
}

void TF_PortaImpressao::showEvent(QShowEvent *event)
{
    TCF_PortaImpressao::showEvent(event);
    FormShow();
}

// A saved port that is not in the list gives index -1, which leaves nothing selected, and OK then
// refuses until one is chosen.
void TF_PortaImpressao::FormShow()
{
    const QString porta = Impressora::lerPortaImpressao();
    if (!porta.isEmpty())
        cmbPorta->setCurrentIndex(cmbPorta->findText(porta));
}

void TF_PortaImpressao::btnOKClick()
{
    if (cmbPorta->currentIndex() < 0) {
        QMessageBox box(QMessageBox::Critical, tr("Erro"), tr("A porta de impressão não foi selecionada!"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MsgErro"));
        showModal(&box);
        return;
    }
    const QString arquivo = Impressora::arquivoPortaImpressao();
    QFile::remove(arquivo);
    QFile f(arquivo);
    // The flush brings buffered write errors out here. On failure the exception skips done(), so
    // the dialog is not accepted with an unsaved port.
    if (!f.open(QIODevice::WriteOnly) || f.write("[PORTA] " + cmbPorta->currentText().toUtf8()) < 0 || !f.flush())
        throw std::runtime_error(tr("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()).toStdString());
    done(QDialog::Accepted);
}
