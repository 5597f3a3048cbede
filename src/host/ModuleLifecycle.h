#pragma once
// The module's life between load and LibExit, behind the exports: the
// load-time objects, the application object and its error handler, the clock
// check. Kept apart from the C functions so tests can reach each step.

#include <QApplication>
#include <QDateTime>
#include <QString>
#include <functional>

namespace entrada {

/// A QApplication made by the module for a host that has none. Every event
/// is delivered under the module's error handler, so an exception that
/// escapes a screen's handler is shown and the screen stays open.
class TModuleApplication : public QApplication {
public:
    TModuleApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

/// Runs deliver(); an exception it raises goes to the application's
/// exception handler (the error dialog after DBSync) instead of unwinding
/// through Qt. Returns deliver()'s result, false after an exception.
bool EntregaProtegida(QObject *receiver, const std::function<bool()> &deliver);

/// Makes the QApplication when there is none. Raises std::runtime_error when
/// no screen can be reached (no display and no QT_QPA_PLATFORM) or when the
/// host's application object cannot show windows.
void GarantirAplicacao();
/// Makes F_Erro's Translate the handler of every exception that escapes a
/// screen's handler (or, in the module's own application, any event).
void InstalaTratadorErros();

/// Creates the search dialog, the error dialog and the data module with its
/// language dispatcher, in that order, when they do not exist yet. Needs a
/// QApplication on the calling thread.
void CriaObjetosCarga();
/// The load-time dialogs set their texts when built, before DBSync chooses
/// the language: after a change of language they are built again.
void RecriaDialogosNoIdioma();
/// Frees them in the same order, each global cleared before its object goes,
/// removes the exception handler, then frees the application object when the
/// module made it.
void LiberaObjetosCarga();

/// "dd/MM/yyyy" for every date written or read as short date text.
void AplicaFormatoData();
void RestauraFormatoData();

/// Clocks more than three hours apart refuse the screen; exactly three hours is accepted.
bool RelogioAceito(const QDateTime &servidor, const QDateTime &local);
/// The warning shown when they are too far apart.
QString AvisoRelogio();

} // namespace entrada
