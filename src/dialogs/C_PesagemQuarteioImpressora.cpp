/*
 * Fills the client area of the base screen with one group box holding an editable list of port
 * names; the tool bar and the key handling come from TF_Single_Form5.
 */
#include "C_PesagemQuarteioImpressora.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

TCF_PesagemQuarteioImpressora::TCF_PesagemQuarteioImpressora(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    setWindowTitle(tr("Impressora"));
    auto *l = new QVBoxLayout(pnlClient);
    GroupBox1 = new QGroupBox(tr("Porta Impressora"), pnlClient);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    l->addWidget(GroupBox1);
    auto *lg = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Enter would otherwise append a typed name to the list. The name stays in the edit field, so
    // it is read with currentText(), not through the index.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The list was empty, so its first entry, "PRN", becomes the current one.
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                         QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    lg->addWidget(ComboBox1);
}
