#pragma once
// Layout of the error dialog: borderless white window with an icon, the
// user message in a read-only memo and "&OK"; the memo's menu copies the
// technical information or closes.

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TCF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Erro(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;              ///< icon
    QPlainTextEdit *Memo1 = nullptr;       ///< user message, navy, read-only
    QPushButton *SpeedButton1 = nullptr;   ///< "&OK"
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;  ///< "Copiar informações técnicas"
    QAction *Fechar1 = nullptr;                  ///< "Fechar", Enter

protected:
    void paintEvent(QPaintEvent *event) override;
};
