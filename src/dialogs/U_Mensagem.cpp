/*
 * Builds a fresh window for each message, prepares one of two layouts and blocks in showModal
 * until it ends. The show event centres the window, then FormShow chooses the visible panel from
 * Panel1's caption and plays the sound, so the caption has to be set before showModal. The buttons
 * end the dialog through done(), whose code MostraMensagemLegenda passes back.
 */
#include "U_Mensagem.h"

#include "AppException.h"
#include "ModalHost.h"
#include "Sons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <memory>

TF_Mensagem *F_Mensagem = nullptr;

TF_Mensagem::TF_Mensagem(QWidget *parent)
    : TCF_Mensagem(parent)
{
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(btnOkMsg, &QPushButton::clicked, this, [this] { done(mrOk); });
}

TF_Mensagem::~TF_Mensagem()
{
    // A later window may already have taken F_Mensagem over, so a window clears it only while it
    // still points to itself.
    if (F_Mensagem == this)
        F_Mensagem = nullptr;
}

void TF_Mensagem::SomErro()
{
    tocarSom(QString::fromLatin1(SOM_ERRO));
}

void TF_Mensagem::SpeedButton1Click()
{
    done(mrOk);
}

void TF_Mensagem::SpeedButton2Click()
{
    // Focus goes first, so the focused widget handles its focus loss while the dialog is still
    // open.
    if (QWidget *w = focusWidget())
        w->clearFocus();
    done(mrOk);
}

void TF_Mensagem::SpeedButton3Click()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
    done(mrCancel);
}

void TF_Mensagem::FormShow()
{
    // MostraMensagem leaves the caption empty, so its lines panel stays; a caption with text hides
    // it.
    if (!Panel1->caption().trimmed().isEmpty())
        pnlMsgLinhas->hide();
    SomErro();
}

void TF_Mensagem::showEvent(QShowEvent *event)
{
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    TCF_Mensagem::showEvent(event);
    FormShow();
}

void TF_Mensagem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        // Also in lines mode, where this button sits on the hidden panel.
        SpeedButton1->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Accepted here so that QDialog never sees the key, which it would turn into reject().
        event->accept();
        return;
    default:
        TCF_Mensagem::keyPressEvent(event);
    }
}

void MostraMensagem(const QString &texto, int tamanhoFonte)
{
    // The blocking call keeps the worker waiting, so the captured references stay valid. It may
    // only be made from another thread: blocking on its own thread would deadlock.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { MostraMensagem(texto, tamanhoFonte); }, Qt::BlockingQueuedConnection);
        return;
    }
    auto f = std::make_unique<TF_Mensagem>();
    F_Mensagem = f.get();
    f->Panel1->setCaption(QString());
    f->Panel1->hide();
    f->pnlMsgLinhas->show();
    f->lblPnlMsg->setText(texto);
    QFont font = f->lblPnlMsg->font();
    font.setPointSize(tamanhoFonte);
    f->lblPnlMsg->setFont(font);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    showModal(f.get());
}

int MostraMensagemLegenda(QWidget *owner, const QString &texto, int tamanhoFonte)
{
    // No thread switch here, unlike MostraMensagem: the caller has to be on the UI thread already.
    auto f = std::make_unique<TF_Mensagem>(owner);
    F_Mensagem = f.get();
    QFont font = f->Panel1->font();
    font.setPointSize(tamanhoFonte);
    f->Panel1->setFont(font);
    f->Panel1->setCaption(texto);
    f->SpeedButton1->show();
    f->SpeedButton2->hide();
    f->SpeedButton3->hide();
    return showModal(f.get());
}
