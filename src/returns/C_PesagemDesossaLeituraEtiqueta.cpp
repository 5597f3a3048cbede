/*
 * Builds a non-modal tool window that stacks a manual label line, a read-only table and three
 * counters in the panel inherited from the filter. The constructor creates and places the widgets
 * and publishes them as members. It sets no model on the table, and the counters stay at "000"
 * until a user of the class writes to them.
 */
#include "C_PesagemDesossaLeituraEtiqueta.h"

#include "dialogs/Maiusculas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The object name repeats the member's name, so findChild and style sheets can reach the counter;
// nome must be plain Latin-1 text.
QLabel *contador(QWidget *parent, const char *nome)
{
    auto *l = new QLabel(QStringLiteral("000"), parent);
    l->setObjectName(QLatin1String(nome));
    QFont f = l->font();
    f.setPointSize(16);
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

TCF_PesagemDesossaLeituraEtiqueta::TCF_PesagemDesossaLeituraEtiqueta(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    setWindowTitle(tr("Etiquetas Lidas"));
    // A tool window over the station, without border icons.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    // Second names for buttons the filter already owns: changing one through either name changes
    // the same widget.
    SpeedButton2 = B_OK;
    SpeedButton1 = B_Cancela;

    auto *raiz = new QVBoxLayout(pnlClient);
    auto *linhaManual = new QHBoxLayout;
    auto *rotulo = new QLabel(tr("Etiqueta Manual"), pnlClient);
    edtCodBarManual = new QLineEdit(pnlClient);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    // Starts disabled, in step with the unchecked box beside it; whoever handles the box has to
    // enable the edit.
    edtCodBarManual->setEnabled(false);
    edtCodBarManual->setMaxLength(40);
    ForcarMaiusculas(edtCodBarManual);
    rotulo->setBuddy(edtCodBarManual);
    cbCodBarManual = new QCheckBox(tr("F12 - Manual "), pnlClient);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    linhaManual->addWidget(rotulo);
    linhaManual->addWidget(edtCodBarManual, 1);
    linhaManual->addWidget(cbCodBarManual);
    raiz->addLayout(linhaManual);

    cxGrid1 = new QTableView(pnlClient);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->verticalHeader()->hide();
    // The stretch of 1 gives spare height to the table, so the edit line and the counters keep
    // theirs.
    raiz->addWidget(cxGrid1, 1);

    auto *resumo = new QFormLayout;
    lblGancheira = contador(pnlClient, "lblGancheira");
    lblLidas = contador(pnlClient, "lblLidas");
    lblRestantes = contador(pnlClient, "lblRestantes");
    resumo->addRow(tr("Gancheira"), lblGancheira);
    resumo->addRow(tr("Lidas"), lblLidas);
    resumo->addRow(tr("Restantes"), lblRestantes);
    raiz->addLayout(resumo);
    resize(420, 360);
}
