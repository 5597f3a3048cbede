/*
 * Builds a small form with a fixed list of printer ports and a confirm button, without connecting
 * either.
 */
#include "C_PortaImpressao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TCF_PortaImpressao::TCF_PortaImpressao(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));
    auto *v = new QVBoxLayout(pnlClient);
    grpPorta = new QGroupBox(tr("Porta"), pnlClient);
    auto *g = new QVBoxLayout(grpPorta);
    cmbPorta = new QComboBox(grpPorta);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    cmbPorta->addItems({"PRN", "TSPRN", "GENERIC", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "COM3", "COM4"});
    // Adding items to an empty combo box selects the first, "PRN". Resetting to -1 afterwards
    // leaves no port chosen, so the current text is empty until the operator picks one.
    cmbPorta->setCurrentIndex(-1);
    g->addWidget(cmbPorta);
    v->addWidget(grpPorta);
    btnOK = new QPushButton(tr("&OK"), pnlClient);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(tr("Confirma a Porta de Impressão"));
    v->addWidget(btnOK, 0, Qt::AlignRight);
    resize(300, 160);
}
