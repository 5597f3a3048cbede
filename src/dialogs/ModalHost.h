#pragma once
// The one way the module shows a modal window and waits, so tests can answer
// every dialog as it is really built and shorten every pause.

#include <functional>

class QDialog;

/// Results of the module's own windows, numbered as the original screens
/// numbered them (callers compare against these, never against 0/1).
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

/// Shows the dialog modally and returns its result. In production this is
/// dialog->exec(); with a responder installed the dialog is shown (laid out,
/// polished, visible but not blocking) and the responder's return value is
/// the result. A dialog still open after the responder is closed with it.
int showModal(QDialog *dialog);

/// Installs a responder for every later showModal; an empty function restores
/// the production behaviour.
void setModalResponder(std::function<int(QDialog *)> responder);

/// True while a responder is installed.
bool hasModalResponder();

/// Waits ms milliseconds (scaled) while the event loop keeps running.
void pauseFor(int ms);

/// Multiplies every later pause; 0 makes a pause only process pending events.
void setPauseScale(double scale);
double pauseScale();
