#pragma once
// Layout of the operator message window (no title bar): Panel1 shows a
// one-line caption with "&Sim", "&Ok <F5>", "&Não"; pnlMsgLinhas, in front of
// it, shows a wrapped text with one "&Ok <F5>".

#include <QDialog>
#include <QFrame>

class QLabel;
class QPushButton;

/// A panel whose caption is drawn centred on one line; text wider than the
/// panel is cut at both sides.
class TCaptionPanel : public QFrame {
    Q_OBJECT
public:
    explicit TCaptionPanel(QWidget *parent = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
};

class TCF_Mensagem : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Mensagem(QWidget *parent = nullptr);

    TCaptionPanel *Panel1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;  ///< "&Sim", result mrOk
    QPushButton *SpeedButton1 = nullptr;  ///< "&Ok <F5>", result mrOk
    QPushButton *SpeedButton3 = nullptr;  ///< "&Não", result mrCancel
    QFrame *pnlMsgLinhas = nullptr;
    QLabel *lblPnlMsg = nullptr;
    QPushButton *btnOkMsg = nullptr;      ///< "&Ok <F5>", result mrOk

protected:
    void resizeEvent(QResizeEvent *event) override;
    void layoutPanels();
};
