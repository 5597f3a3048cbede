#pragma once
// The module's whole contract with its host: three C functions, called on the
// host's user-interface thread, in the order DBSync, Ex_F_PesagemDesossa (as
// often as the user opens the screen), LibExit (once, before unloading), and
// LastError, which says whether the call before it failed. No exception ever
// leaves these functions: a host need not be written in C++.

#include <libpq-fe.h>

#define ENTRADA_EXPORT __attribute__((visibility("default")))

extern "C" {

/// Attaches the shared connection "Data_Base" to the host's open session
/// (borrowed, never closed by the module), consumes the session rows "*BDE*..."
/// written for that session into the connection's parameter list, installs
/// the error dialog as the handler of unexpected errors and selects the
/// language from "LANGUAGE". Creates the QApplication when the host has none.
/// On any error the error dialog shows it (when a screen can be reached), the
/// module is left detached from the handle and LastError says why; DBSync may
/// simply be called again.
ENTRADA_EXPORT void DBSync(void *ignored1, PGconn *handle, void *ignored2);

/// Opens "Entrada Produção". Modal (non-zero): only when the server clock is
/// within three hours of the local clock; returns when the screen is closed.
/// Non-modal: shows it and returns at once. Errors are shown by the error
/// dialog and never reach the host.
ENTRADA_EXPORT void Ex_F_PesagemDesossa(void *ignored, unsigned char modal);

/// Frees everything the module created, in order; the QApplication too when
/// the module made it.
ENTRADA_EXPORT void LibExit();

/// Empty when the last call of an export above finished its work; otherwise
/// why it did not (UTF-8). Valid until the next call of an export.
ENTRADA_EXPORT const char *LastError();
}
