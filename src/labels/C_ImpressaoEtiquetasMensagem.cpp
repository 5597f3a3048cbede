/*
 * Builds a modal message box with all three answer buttons present; choosing which to show and
 * reacting to them is left to derived code or the caller.
 */
#include "C_ImpressaoEtiquetasMensagem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TCF_ImpressaoEtiquetasMensagem::TCF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    pnlMensagem = new QFrame(this);
    pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    pnlMensagem->setFrameShape(QFrame::Panel);
    pnlMensagem->setFrameShadow(QFrame::Sunken);
    auto *pv = new QVBoxLayout(pnlMensagem);
    lblMensagem = new QLabel(pnlMensagem);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    // Text containing markup characters, such as "<b>", is shown literally instead of being
    // interpreted as rich text.
    lblMensagem->setTextFormat(Qt::PlainText);
    // The minimum keeps short messages from shrinking the box; longer ones wrap and can make it
    // taller.
    lblMensagem->setMinimumSize(480, 140);
    QFont f = lblMensagem->font();
    f.setPointSize(14);
    f.setBold(true);
    lblMensagem->setFont(f);
    pv->addWidget(lblMensagem);
    v->addWidget(pnlMensagem);
    auto *h = new QHBoxLayout;
    h->addStretch();
    btnSim = new QPushButton(tr("&Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(tr("&Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnOk = new QPushButton(tr("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    for (QPushButton *b : {btnSim, btnNao, btnOk}) {
        // QDialog makes its buttons automatic defaults; switching that off keeps Enter from
        // picking an answer on its own.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    h->addStretch();
    v->addLayout(h);
}
