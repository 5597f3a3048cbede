/*
 * Runs dialogs and pauses under two process-wide settings. With a responder installed, showModal
 * shows the dialog without blocking and lets the responder supply the result; otherwise it calls
 * exec(). pauseFor keeps events running while it waits.
 */
#include "ModalHost.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {
std::function<int(QDialog *)> g_responder;
double g_pauseScale = 1.0;
}

int showModal(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    if (!g_responder)
        return dialog->exec();

    // Same state exec() would put the dialog in, so the responder reads the
    // real captions, geometry and fonts.
    QPointer<QDialog> guard(dialog);
    dialog->setResult(0);
    dialog->ensurePolished();
    if (QLayout *l = dialog->layout())
        l->activate();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Copy: the responder may install another responder while it runs.
    auto responder = g_responder;
    const int result = responder(dialog);

    // The responder may have closed or even deleted the dialog, so the guard is tested first. Its
    // return value is the result either way.
    if (guard && guard->isVisible())
        guard->done(result);
    return result;
}

void setModalResponder(std::function<int(QDialog *)> responder)
{
    g_responder = std::move(responder);
}

bool hasModalResponder()
{
    return static_cast<bool>(g_responder);
}

void pauseFor(int ms)
{
    // At scale 0.1, 250 ms becomes 25; 4 ms rounds to 0 and only handles pending events.
    const int scaled = ms <= 0 ? 0 : static_cast<int>(std::lround(ms * g_pauseScale));
    if (scaled <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(scaled, &loop, &QEventLoop::quit);
    loop.exec();
}

void setPauseScale(double scale)
{
    g_pauseScale = scale < 0 ? 0 : scale;
}

double pauseScale()
{
    return g_pauseScale;
}
