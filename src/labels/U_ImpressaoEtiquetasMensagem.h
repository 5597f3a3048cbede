#pragma once
// The label message box: callers put the text and choose the buttons; it
// plays the error sound when shown and answers 6 (Sim), 7 (Não or Escape) or 1 (OK).

#include "C_ImpressaoEtiquetasMensagem.h"

class TF_ImpressaoEtiquetasMensagem : public TCF_ImpressaoEtiquetasMensagem {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);
    int resultado = 0;

    void btnSimClick();
    void btnNaoClick();
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

/// Shows text with only "&OK" (the label dialogs' refusals).
void MensagemEtiqueta(const QString &texto, QWidget *parent = nullptr);
