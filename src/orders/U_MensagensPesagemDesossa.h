#pragma once
// Weighing alert: a large word-wrapped message that stops a weighing. The
// caller sets the text and font size, hides "&Continuar" and reads Cancelou
// afterwards; any way of closing the window counts as cancelling.

#include <QDialog>

class QLabel;
class QPushButton;

class TF_MensagensPesagemDesossa : public QDialog {
    Q_OBJECT
public:
    /// `cancelou` is the caller's flag (the weighing station's Cancelou), kept
    /// in step with the dialog's own; may be null.
    explicit TF_MensagensPesagemDesossa(QWidget *parent = nullptr, bool *cancelou = nullptr);

    QLabel *Label1 = nullptr;
    QPushButton *B_Continuar = nullptr;
    QPushButton *B_Cancelar = nullptr;

    bool Cancelou = false;

    void FormShow();
    void FormClose();
    void B_CancelarClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setCancelou(bool value);
    bool *cancelou_;
};
