/*
 * Builds the error dialog's widgets and paints its border; it sets no message text and connects no
 * signals. The widgets and the menu hang from the dialog through Qt's parent links, so deleting it
 * frees them and the public fields must not be deleted separately.
 */
#include "host/C_Erro.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TCF_Erro::TCF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    setFixedSize(520, 260);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto *h = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    h->addWidget(Image1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette mp = Memo1->palette();
    mp.setColor(QPalette::Text, QColor(0, 0, 128));
    mp.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(mp);
    QFont f = Memo1->font();
    f.setPointSize(10);
    f.setBold(true);
    Memo1->setFont(f);
    h->addWidget(Memo1, 1);

    SpeedButton1 = new QPushButton(tr("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise, which would let Return
    // press this one.
    SpeedButton1->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(SpeedButton1);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 12);
    v->addLayout(h, 1);
    v->addLayout(row);

    PopupMenu1 = new QMenu(Memo1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(tr("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(tr("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    // The default context would claim Return across the whole window; this one limits it to the
    // widget holding the action, the menu.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    // The memo's standard edit menu gives way to the customContextMenuRequested signal, whose
    // handler has to open PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TCF_Erro::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The window has no frame of its own; a thin border keeps it apart from the screen below.
    QPainter p(this);
    p.setPen(QColor(0, 0, 128));
    // A one-pixel outline reaches one pixel past the rectangle's size, so 520x260 is drawn as
    // 519x259 to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
