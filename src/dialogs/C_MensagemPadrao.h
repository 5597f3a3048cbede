#pragma once
// Layout of the standard message window: a large red message over one row of
// "&Sim", "Ok" and "&Não".

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TCF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TCF_MensagemPadrao(QWidget *parent = nullptr);

    QFrame *pnlMsg = nullptr;
    QLabel *lblMsg = nullptr;       ///< fixed 682 x 242: longer text is cut at its bottom
    QPushButton *btnSim = nullptr;  ///< "&Sim", result mrYes
    QPushButton *btnOk = nullptr;   ///< "Ok", default button, result mrOk
    QPushButton *btnNao = nullptr;  ///< "&Não", result mrNo
};
