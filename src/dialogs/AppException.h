#pragma once
// Where exceptions that escape a screen's handler go. Qt must never see an
// exception pass through its event loop, so every handler that can fail runs
// through runGuarded(); the module installs the error dialog's Translate as
// the handler when it attaches to the host (until then the text is logged).

#include <QString>
#include <exception>
#include <functional>

class QObject;

/// Ends an operation silently; the handler never shows it.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

using ApplicationExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

/// Installs the application's exception handler; an empty function removes it.
void setApplicationExceptionHandler(ApplicationExceptionHandler handler);
bool hasApplicationExceptionHandler();

/// Shows an error through the installed handler. EAbort is ignored; an error
/// raised by the handler itself is logged, never rethrown into Qt.
void handleApplicationException(QObject *sender, std::exception_ptr error);

/// Runs fn; whatever escapes it is handed to the handler and the caller goes on
/// (the screen stays open). Returns false when fn did not finish.
bool runGuarded(QObject *sender, const std::function<void()> &fn);

/// The text an exception carries (the server's message for database errors).
QString exceptionMessage(const std::exception &error);
