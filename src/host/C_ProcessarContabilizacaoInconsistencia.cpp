/*
 * Fills the base form's client panel with a read-only grid above a total label and adds the print
 * button to its tool bar; no model, label text or signal is set here.
 */
#include "host/C_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TCF_ProcessarContabilizacaoInconsistencia::TCF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    resize(900, 420);
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), tr("&Imprime"), 0);
    addToolDivider(1);

    auto *v = new QVBoxLayout(pnlClient);
    cxGrid1 = new QTableView(pnlClient);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // Stretch 1 gives the grid all the spare height when the window grows, while the label below
    // keeps its own.
    v->addWidget(cxGrid1, 1);
    lblTotal = new QLabel(pnlClient);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    v->addWidget(lblTotal);
}
