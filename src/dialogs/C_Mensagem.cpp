/*
 * Builds a frameless, always-on-top message window from two panels that both fill it. pnlMsgLinhas
 * lies in front and covers Panel1 completely, so the one-line caption and its buttons can be seen
 * only while pnlMsgLinhas is hidden. The constructor creates both panels and layoutPanels sizes
 * them to the window, which every resize repeats.
 */
#include "C_Mensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TCaptionPanel::TCaptionPanel(QWidget *parent)
    : QFrame(parent)
{
}

void TCaptionPanel::setCaption(const QString &caption)
{
    caption_ = caption;
    // QFrame knows nothing of this text, so without the queued repaint the old caption would stay
    // on screen.
    update();
}

void TCaptionPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // Keeps an overlong caption off the frame's own border.
    p.setClipRect(contentsRect());
    // One line, centred: a wider text runs past both edges and is clipped.
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(caption_);
    const QRect r = contentsRect();
    // The offset turns negative for an overlong caption: in 700 pixels, a 760 wide text starts 30
    // left of the edge and loses 30 on each side.
    const int x = r.left() + (r.width() - w) / 2;
    // drawText takes the baseline, not the top, hence the ascent: height 220, font height 32 and
    // ascent 25 give top + 94 + 25.
    const int y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    p.drawText(x, y, caption_);
}

namespace {
QFont fonteMensagem()
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    f.setPixelSize(27);
    return f;
}

void corMensagem(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QColor(191, 0, 0));
    w->setPalette(pal);
}

QPushButton *speedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFlat(true);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    // Not the message's size: callers change that font, the buttons stay readable.
    QFont f = b->font();
    f.setFamily(QStringLiteral("Verdana"));
    // Replaces the 27 pixel size that a button inside Panel1 inherits from it.
    f.setPointSize(11);
    f.setBold(true);
    b->setFont(f);
    return b;
}
} // namespace

TCF_Mensagem::TCF_Mensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setFixedSize(760, 222);

    Panel1 = new TCaptionPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFont(fonteMensagem());
    corMensagem(Panel1);
    auto *v1 = new QVBoxLayout(Panel1);
    v1->addStretch(1);
    auto *row = new QHBoxLayout;
    SpeedButton2 = speedButton(QStringLiteral("SpeedButton2"), tr("&Sim"), Panel1);
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), tr("&Ok <F5>"), Panel1);
    SpeedButton3 = speedButton(QStringLiteral("SpeedButton3"), tr("&Não"), Panel1);
    // Hidden buttons take no room in the row, so the stretches at both ends keep the visible ones
    // centred.
    row->addStretch(1);
    row->addWidget(SpeedButton2);
    row->addWidget(SpeedButton1);
    row->addWidget(SpeedButton3);
    row->addStretch(1);
    v1->addLayout(row);

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    pnlMsgLinhas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A child widget paints no background by default; Panel1 would show through.
    pnlMsgLinhas->setAutoFillBackground(true);
    auto *v2 = new QVBoxLayout(pnlMsgLinhas);
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPnlMsg->setWordWrap(true);
    // Message text that looks like HTML is shown as written.
    lblPnlMsg->setTextFormat(Qt::PlainText);
    lblPnlMsg->setFont(fonteMensagem());
    // No automatic size: what does not fit is cut at the label's bottom.
    lblPnlMsg->setFixedSize(736, 160);
    corMensagem(lblPnlMsg);
    v2->addWidget(lblPnlMsg, 0, Qt::AlignHCenter | Qt::AlignTop);
    btnOkMsg = speedButton(QStringLiteral("btnOkMsg"), tr("&Ok <F5>"), pnlMsgLinhas);
    v2->addWidget(btnOkMsg, 0, Qt::AlignHCenter);

    layoutPanels();
    pnlMsgLinhas->raise();
}

void TCF_Mensagem::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutPanels();
}

void TCF_Mensagem::layoutPanels()
{
    Panel1->setGeometry(rect());
    pnlMsgLinhas->setGeometry(rect());
}
