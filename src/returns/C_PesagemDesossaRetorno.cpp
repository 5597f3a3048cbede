/*
 * Builds the return weighing screen from top to bottom: the label group, the weight panel, the
 * tare and confirm row, a message line, and a captioned table of returns. Each part is a child of
 * pnlClient or of the label group, so Qt deletes it with the form, and the members are plain
 * pointers to these children. The constructor fixes layout, names, limits and focus rules, while
 * weights, table model and lamp colour are left for a user of the class to set. Two messages share
 * the grid of the weight panel, one below the values and one across them.
 */
#include "C_PesagemDesossaRetorno.h"

#include "devices/NumEdit.h"
#include "dialogs/Maiusculas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// its member in one expression. A setter chained directly would return void and break that.
template <typename W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// Right alignment keeps the decimal points of weights with three decimals near the same edge as
// the digits grow. The point size is a parameter because the net weight is drawn larger (28) than
// gross and tare (22).
QLabel *valor(QWidget *p, const char *nome, int pontos)
{
    auto *l = nomeado(new QLabel(QStringLiteral("0.000"), p), nome);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TCF_PesagemDesossaRetorno::TCF_PesagemDesossaRetorno(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetorno"));
    setWindowTitle(tr("Pesagem Retorno de Matéria-Prima"));

    btnAbrirPesagem = addToolButton(QStringLiteral("btnAbrirPesagem"), tr("F1-&Abrir Pesagem"));
    btnEstorno = addToolButton(QStringLiteral("btnEstorno"), tr("Ctrl+F2-&E&storno"));
    btnSegundaViaGarrao = addToolButton(QStringLiteral("btnSegundaViaGarrao"), tr("F10-2ª Via"));

    // The order of the calls on this layout is the order on screen, so moving a block below moves
    // it in the window too.
    auto *raiz = new QVBoxLayout(pnlClient);

    grpEtiqueta = nomeado(new QGroupBox(tr("Etiqueta"), pnlClient), "grpEtiqueta");
    auto *g = new QGridLayout(grpEtiqueta);
    chkManual = nomeado(new QCheckBox(tr("<F6>Etiqueta:"), grpEtiqueta), "chkManual");
    edtManualID = nomeado(new QLineEdit(grpEtiqueta), "edtManualID");
    // The edit cuts longer input at 40 characters without a message, whether it is typed or set by
    // code.
    edtManualID->setMaxLength(40);
    ForcarMaiusculas(edtManualID);
    btnEtiqueta = nomeado(new QPushButton(QStringLiteral("..."), grpEtiqueta), "btnEtiqueta");
    // In a dialog an auto-default button can take the Enter key; with this off, Enter in the label
    // edit does not press the button. NoFocus on the next line leaves the cursor in the edit when
    // the button is clicked.
    btnEtiqueta->setAutoDefault(false);
    btnEtiqueta->setFocusPolicy(Qt::NoFocus);
    g->addWidget(chkManual, 0, 0);
    g->addWidget(edtManualID, 0, 1);
    g->addWidget(btnEtiqueta, 0, 2);
    g->addWidget(new QLabel(tr("Produto:"), grpEtiqueta), 1, 0);
    edtProduto = nomeado(new QLineEdit(grpEtiqueta), "edtProduto");
    btnProduto = nomeado(new QPushButton(QStringLiteral("..."), grpEtiqueta), "btnProduto");
    btnProduto->setAutoDefault(false);
    btnProduto->setFocusPolicy(Qt::NoFocus);
    lblDescricaoProduto = nomeado(new QLabel(grpEtiqueta), "lblDescricaoProduto");
    g->addWidget(edtProduto, 1, 1);
    g->addWidget(btnProduto, 1, 2);
    // The description is the one widget in column 3; the other rows of this group end at column 2
    // or earlier.
    g->addWidget(lblDescricaoProduto, 1, 3);
    DATA_PRODUCAO = nomeado(new QLabel(grpEtiqueta), "DATA_PRODUCAO");
    DATA_VALIDADE = nomeado(new QLabel(grpEtiqueta), "DATA_VALIDADE");
    PESO_DESOSSA = nomeado(new QLabel(grpEtiqueta), "PESO_DESOSSA");
    g->addWidget(new QLabel(tr("Data Produção:"), grpEtiqueta), 2, 0);
    g->addWidget(DATA_PRODUCAO, 2, 1);
    g->addWidget(new QLabel(tr("Data Validade:"), grpEtiqueta), 3, 0);
    g->addWidget(DATA_VALIDADE, 3, 1);
    g->addWidget(new QLabel(tr("Peso Etiqueta:"), grpEtiqueta), 4, 0);
    g->addWidget(PESO_DESOSSA, 4, 1);
    raiz->addWidget(grpEtiqueta);

    auto *pesos = new QGridLayout;
    // The captions are kept as members, unlike those of the label group, so they can be reworded
    // or hidden together with their values.
    lblPesoBruto = nomeado(new QLabel(tr("Peso Bruto"), pnlClient), "lblPesoBruto");
    lblTara = nomeado(new QLabel(tr("Tara"), pnlClient), "lblTara");
    lblPesoLiquido = nomeado(new QLabel(tr("Líquido"), pnlClient), "lblPesoLiquido");
    lblPecas = nomeado(new QLabel(tr("Peças"), pnlClient), "lblPecas");
    txtPesoBruto = valor(pnlClient, "txtPesoBruto", 22);
    txtTara = valor(pnlClient, "txtTara", 22);
    txtPesoLiquido = valor(pnlClient, "txtPesoLiquido", 28);
    edtPecas = nomeado(new QSpinBox(pnlClient), "edtPecas");
    // Zero pieces cannot be entered: the spin box clamps values set by code as well, so
    // setValue(0) leaves 1 and setValue(12000) leaves 9999.
    edtPecas->setRange(1, 9999);
    edtPecas->setValue(1);
    pesos->addWidget(lblPesoBruto, 0, 0);
    pesos->addWidget(lblTara, 0, 1);
    pesos->addWidget(lblPesoLiquido, 0, 2);
    pesos->addWidget(lblPecas, 0, 3);
    pesos->addWidget(txtPesoBruto, 1, 0);
    pesos->addWidget(txtTara, 1, 1);
    pesos->addWidget(txtPesoLiquido, 1, 2);
    pesos->addWidget(edtPecas, 1, 3);
    lblAguardandoPesagem = nomeado(new QLabel(tr("Aguardando Pesagem..."), pnlClient), "lblAguardandoPesagem");
    lblPesagemDesativada = nomeado(new QLabel(tr("Pesagem Desativada"), pnlClient), "lblPesagemDesativada");
    {
        QFont f = lblPesagemDesativada->font();
        f.setPointSize(24);
        f.setBold(true);
        lblPesagemDesativada->setFont(f);
        lblPesagemDesativada->setAlignment(Qt::AlignCenter);
        // It lies across the weight values: opaque, or the net value's black
        // background shows through its text.
        lblPesagemDesativada->setAutoFillBackground(true);
    }
    // Row 2 across all four columns, under the captions (row 0) and the values (row 1).
    pesos->addWidget(lblAguardandoPesagem, 2, 0, 1, 4);
    // Starts at row 0, column 0 and spans 3 rows by 4 columns, so it overlaps the captions, the
    // values, the pieces and the waiting message. Both messages start out visible; hiding this one
    // uncovers the panel.
    pesos->addWidget(lblPesagemDesativada, 0, 0, 3, 4);
    // Overlapping widgets in one grid are painted in stacking order; raising this one keeps it on
    // top even if the creation order above changes.
    lblPesagemDesativada->raise();
    raiz->addLayout(pesos);

    auto *acoes = new QHBoxLayout;
    acoes->addWidget(new QLabel(tr("Tara <F8>:"), pnlClient));
    edtTara = nomeado(new TNumEdit(pnlClient), "edtTara");
    edtTara->setDecimals(3);
    edtTara->setMaxValue(0);
    edtTara->setMaximumWidth(100);
    acoes->addWidget(edtTara);
    btnConfirma = nomeado(new QPushButton(tr("<F5> - &Confirma"), pnlClient), "btnConfirma");
    btnConfirma->setAutoDefault(false);
    btnConfirma->setFocusPolicy(Qt::NoFocus);
    LedConfirma = nomeado(new QLabel(pnlClient), "LedConfirma");
    // The label has neither text nor picture yet; the fixed size holds its place, so the row does
    // not shift when the lamp is drawn.
    LedConfirma->setFixedSize(16, 16);
    chkPesagemAuto = nomeado(new QCheckBox(tr("Pesagem Automática"), pnlClient), "chkPesagemAuto");
    acoes->addWidget(btnConfirma);
    acoes->addWidget(LedConfirma);
    acoes->addWidget(chkPesagemAuto);
    acoes->addStretch(1);
    raiz->addLayout(acoes);
    lblMensagem = nomeado(new QLabel(pnlClient), "lblMensagem");
    raiz->addWidget(lblMensagem);

    auto *banda = new QLabel(tr("Pesagem Retorno Produção"), pnlClient);
    raiz->addWidget(banda);
    cxGrid1 = nomeado(new QTableView(pnlClient), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->verticalHeader()->hide();
    // Without focus the table cannot take keystrokes meant for the edits; rows can still be
    // selected with the mouse, one at a time.
    cxGrid1->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(cxGrid1, 1);
    resize(900, 640);
}
