#pragma once
// The operator message window. Lines mode (MostraMensagem) shows a wrapped
// text; caption mode shows Panel1's caption. F5 closes with OK in both modes,
// Escape does nothing, and every showing plays the error sound.

#include "C_Mensagem.h"

class TF_Mensagem : public TCF_Mensagem {
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget *parent = nullptr);
    ~TF_Mensagem() override;

    void SomErro();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

protected:
    void FormShow();
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

/// The operator window of the moment; cleared when that window is released.
extern TF_Mensagem *F_Mensagem;

/// Lines mode: the text as given (blanks kept, line breaks break lines).
/// From a worker thread it is shown on the UI thread while the worker waits.
void MostraMensagem(const QString &texto, int tamanhoFonte);

/// Caption mode as the weighing and reversal screens use it: the message on
/// Panel1 in a font of that size with only "&Ok <F5>".
int MostraMensagemLegenda(QWidget *owner, const QString &texto, int tamanhoFonte);
