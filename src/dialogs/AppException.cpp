/*
 * Routes exceptions caught at the edge of a handler to one replaceable function held for the whole
 * process. runGuarded catches, handleApplicationException rethrows the stored pointer to get the
 * typed error back, and deliver drops, logs or hands it on. When the installed function itself
 * throws, deliver logs both texts and falls back to a plain message box.
 */
#include "AppException.h"

#include "database/DatabaseError.h"

#include "dialogs/ModalHost.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

namespace {
ApplicationExceptionHandler g_handler;
}

void setApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    g_handler = std::move(handler);
}

bool hasApplicationExceptionHandler()
{
    return static_cast<bool>(g_handler);
}

QString exceptionMessage(const std::exception &error)
{
    // A DatabaseError is shown by its own message(); any other text is read as UTF-8 from what().
    if (auto *db = dynamic_cast<const DatabaseError *>(&error))
        return db->message();
    return QString::fromUtf8(error.what());
}

namespace {
// Last resort when the error dialog itself fails: a plain window that needs
// neither the database nor the dialog.
void showPlainError(const QString &text, const QString &original)
{
    // A message box needs a QApplication; under a plain QCoreApplication only the log line written
    // by deliver remains.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    try {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("TF_Erro", "Mensagem"), text, QMessageBox::Ok);
        box.setObjectName(QStringLiteral("F_ErroSimples"));
        // The first error goes into the details only when it adds something to the text shown.
        if (!original.isEmpty() && original != text)
            box.setDetailedText(original);
        showModal(&box);
    } catch (...) {
        qCritical().noquote() << "Error window failed:" << text;
    }
}

void deliver(QObject *sender, const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e))
        return;
    auto handler = g_handler; // the handler may replace itself
    if (!handler) {
        qCritical().noquote() << "Unhandled error:" << exceptionMessage(e);
        return;
    }
    try {
        handler(sender, e);
    } catch (const std::exception &inner) {
        // The handler's own failure (its translation query, say) replaces the
        // error being shown; the operator still gets a window.
        qCritical().noquote() << "Error while showing an error:" << exceptionMessage(inner)
                              << "| original:" << exceptionMessage(e);
        showPlainError(exceptionMessage(inner), exceptionMessage(e));
    } catch (...) {
        qCritical().noquote() << "Error while showing an error | original:" << exceptionMessage(e);
        showPlainError(exceptionMessage(e), {});
    }
}
} // namespace

void handleApplicationException(QObject *sender, std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        deliver(sender, e);
    } catch (...) {
        // A thrown value outside std::exception has no text to read, so a stand-alone error lets
        // the handler keep a single signature.
        const std::runtime_error unknown("Unknown error");
        deliver(sender, unknown);
    }
}

bool runGuarded(QObject *sender, const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        // current_exception() holds the error only inside this catch block, so it is taken here.
        handleApplicationException(sender, std::current_exception());
        return false;
    }
}
