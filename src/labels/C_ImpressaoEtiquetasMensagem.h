#pragma once
// Layout of the label message box: a borderless, centred box with a lowered
// panel, a centred word-wrapped text and the buttons "&Sim", "&Não", "&OK".

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TCF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TCF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);
    QFrame *pnlMensagem = nullptr;
    QLabel *lblMensagem = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *btnNao = nullptr;
    QPushButton *btnOk = nullptr;
};
