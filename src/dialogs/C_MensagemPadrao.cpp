/*
 * Builds the fixed-size standard message window: a centred red text above three buttons, each of
 * which ends the dialog with its own result code through done(). All three buttons are created
 * visible, and the row's stretches keep whichever remain visible centred.
 */
#include "C_MensagemPadrao.h"

#include "AppException.h"
#include "ModalHost.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// CustomizeWindowHint drops the default window decorations, so only the title is asked for and no
// close button.
TCF_MensagemPadrao::TCF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));
    setFixedSize(710, 295);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    outer->addWidget(pnlMsg);

    auto *v = new QVBoxLayout(pnlMsg);
    v->setContentsMargins(12, 6, 12, 6);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    // 682 plus the two side margins of 12 makes 706, which just fits the window's 710.
    lblMsg->setFixedSize(682, 242);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    lblMsg->setFont(f);
    QPalette pal = lblMsg->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(pal);
    v->addWidget(lblMsg, 0, Qt::AlignHCenter | Qt::AlignTop);

    auto *row = new QHBoxLayout;
    btnSim = new QPushButton(tr("&Sim"), pnlMsg);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnOk = new QPushButton(tr("Ok"), pnlMsg);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnNao = new QPushButton(tr("&Não"), pnlMsg);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    row->addStretch(1);
    for (QPushButton *b : {btnSim, btnOk, btnNao}) {
        b->setMinimumWidth(90);
        // With auto-default off, a focused "&Sim" or "&Não" does not take the default role away
        // from Ok. QDialog presses the default button only while it is visible, so Enter answers
        // nothing when Ok is hidden.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    btnOk->setDefault(true);
    v->addLayout(row);

    connectGuarded(btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connectGuarded(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connectGuarded(btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });
}
