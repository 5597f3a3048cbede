/*
 * Shows one text in a window and returns when it is closed. MostraMensagemPadrao moves to the UI
 * thread if needed, trims the text, sets font, sound flag and buttons, then blocks in showModal;
 * the sound is started from the show event.
 */
#include "U_MensagemPadrao.h"

#include "ModalHost.h"
#include "Sons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <memory>

TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : TCF_MensagemPadrao(parent)
{
}

void TF_MensagemPadrao::SomErro()
{
    tocarSom(QString::fromLatin1(SOM_ERRO));
}

void TF_MensagemPadrao::FormShow()
{
    if (DisparaSomErro)
        SomErro();
    // Lets the new window be laid out and painted at once, while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    TCF_MensagemPadrao::showEvent(event);
    FormShow();
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape must not close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TCF_MensagemPadrao::keyPressEvent(event);
}

QString TrimControle(const QString &texto)
{
    // The kept text is the half-open range a to b. A tab, Peso and a line feed (6 characters) give
    // a = 1 and b = 5, so 4 characters remain. Text of blanks only ends with a = b and returns
    // empty.
    qsizetype a = 0, b = texto.size();
    while (a < b && texto.at(a).unicode() <= 0x20)
        ++a;
    while (b > a && texto.at(b - 1).unicode() <= 0x20)
        --b;
    return texto.mid(a, b - a);
}

void MostraMensagemPadrao(const QString &texto, int tamanhoFonte, bool somErro)
{
    // Windows live on the UI thread; a worker waits there until the operator closes it.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        // The references stay valid because the worker is blocked; the repeated call runs on the
        // UI thread and passes the check above.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { MostraMensagemPadrao(texto, tamanhoFonte, somErro); },
            Qt::BlockingQueuedConnection);
        return;
    }
    auto f = std::make_unique<TF_MensagemPadrao>();
    QFont font = f->lblMsg->font();
    font.setPointSize(tamanhoFonte);
    f->lblMsg->setFont(font);
    f->lblMsg->setText(TrimControle(texto));
    // Set before showModal because FormShow reads it during the show event.
    f->DisparaSomErro = somErro;
    f->btnSim->hide();
    f->btnNao->hide();
    f->btnOk->show();
    showModal(f.get());
}
