#pragma once
// The standard message window: a refusal or warning in large red letters,
// optionally with the error sound, closed only by its buttons.

#include "C_MensagemPadrao.h"

class TF_MensagemPadrao : public TCF_MensagemPadrao {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    /// Play the error sound when the window is shown.
    bool DisparaSomErro = false;

    void SomErro();

protected:
    void FormShow();
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

/// Shows text (trimmed of blanks and control characters) at a font size with
/// only "Ok"; returns when the operator closes it. Called from a worker
/// thread, it is shown on the UI thread and the worker waits for it.
void MostraMensagemPadrao(const QString &texto, int tamanhoFonte, bool somErro);

/// Removes leading and trailing blanks and control characters.
QString TrimControle(const QString &texto);
