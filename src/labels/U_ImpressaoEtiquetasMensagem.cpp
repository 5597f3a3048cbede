/*
 * Each button stores its answer in resultado before done() ends the modal loop, so the caller can
 * read it as soon as the box closes.
 */
#include "U_ImpressaoEtiquetasMensagem.h"

#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/Sons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent) : TCF_ImpressaoEtiquetasMensagem(parent)
{
    connectGuarded(btnSim, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::btnSimClick);
    connectGuarded(btnNao, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::btnNaoClick);
    connectGuarded(btnOk, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::btnOkClick);
}

void TF_ImpressaoEtiquetasMensagem::btnSimClick()
{
    resultado = 6;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::btnNaoClick()
{
    resultado = 7;
    done(QDialog::Rejected);
}

void TF_ImpressaoEtiquetasMensagem::btnOkClick()
{
    resultado = 1;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *event)
{
    TCF_ImpressaoEtiquetasMensagem::showEvent(event);
    tocarSom(QString::fromLatin1(SOM_ERRO));
}

// Escape takes the path of btnNaoClick, so resultado becomes 7. The default handling in QDialog
// would only reject and leave resultado at 0.
void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        btnNaoClick();
        return;
    }
    TCF_ImpressaoEtiquetasMensagem::keyPressEvent(event);
}

// Text and buttons are set before the box is shown, because showModal comes back only after the
// answer. The answer is not passed on, as OK is the only button.
void MensagemEtiqueta(const QString &texto, QWidget *parent)
{
    TF_ImpressaoEtiquetasMensagem m(parent);
    m.lblMensagem->setText(texto);
    m.btnSim->hide();
    m.btnNao->hide();
    m.btnOk->show();
    showModal(&m);
}
