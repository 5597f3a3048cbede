/*
 * Builds the dialog that picks which return to reverse: one row chooses the way of entry, the next
 * chooses between the last weighing and a typed label, and a form below shows the return found. It
 * reuses the filter's OK and Cancel buttons under new captions and adds one tool button for
 * configuration. No radio button is checked and the detail labels are empty at the end of the
 * constructor, so a user of the class must set the starting choice and fill the details.
 */
#include "C_PesagemDesossaRetornoEstorno.h"

#include "dialogs/Maiusculas.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Starts with no text, so the form shows only captions until a return has been found.
QLabel *valor(QWidget *parent, const char *nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

TCF_PesagemDesossaRetornoEstorno::TCF_PesagemDesossaRetornoEstorno(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetornoEstorno"));
    setWindowTitle(tr("Estorno Pesagem"));
    SpeedButton2 = B_OK;
    // Relabels the filter's own button, so its existing behaviour stays and only the caption
    // changes.
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1 = B_Cancela;
    SpeedButton1->setText(tr("<F4> &Cancel"));
    btnConfigurar = addToolButton(QStringLiteral("btnConfigurar"), tr("<F8> Con&figurar"));

    auto *raiz = new QVBoxLayout(pnlClient);
    auto *entrada = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other by default, and all four here sit on
    // pnlClient. A group for each pair keeps the two choices independent: picking "Manual" does
    // not clear "Última Pesagem".
    auto *grupoEntrada = new QButtonGroup(this);
    rdbEntradaLeitor = new QRadioButton(tr("Leitor"), pnlClient);
    rdbEntradaLeitor->setObjectName(QStringLiteral("rdbEntradaLeitor"));
    rdbEntradaManual = new QRadioButton(tr("Manual"), pnlClient);
    rdbEntradaManual->setObjectName(QStringLiteral("rdbEntradaManual"));
    grupoEntrada->addButton(rdbEntradaLeitor);
    grupoEntrada->addButton(rdbEntradaManual);
    entrada->addWidget(rdbEntradaLeitor);
    entrada->addWidget(rdbEntradaManual);
    entrada->addStretch(1);
    raiz->addLayout(entrada);

    auto *escolha = new QHBoxLayout;
    auto *grupoEscolha = new QButtonGroup(this);
    rdbUltimaPesagem = new QRadioButton(tr("<F2> Última Pesagem"), pnlClient);
    rdbUltimaPesagem->setObjectName(QStringLiteral("rdbUltimaPesagem"));
    rdbEtiqueta = new QRadioButton(tr("<F3> Etiqueta"), pnlClient);
    rdbEtiqueta->setObjectName(QStringLiteral("rdbEtiqueta"));
    grupoEscolha->addButton(rdbUltimaPesagem);
    grupoEscolha->addButton(rdbEtiqueta);
    escolha->addWidget(rdbUltimaPesagem);
    escolha->addWidget(rdbEtiqueta);
    // Sits in the same row as the radio buttons and starts enabled, whichever choice is made.
    edtEtiqueta = new QLineEdit(pnlClient);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    edtEtiqueta->setMaxLength(40);
    ForcarMaiusculas(edtEtiqueta);
    btnPesquisar = new QPushButton(QStringLiteral("..."), pnlClient);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Keeps Enter in the label edit from pressing the search button, and NoFocus leaves the cursor
    // where it was after a click.
    btnPesquisar->setAutoDefault(false);
    btnPesquisar->setFocusPolicy(Qt::NoFocus);
    escolha->addWidget(edtEtiqueta, 1);
    escolha->addWidget(btnPesquisar);
    raiz->addLayout(escolha);

    auto *detalhes = new QFormLayout;
    DESCRICAO_PRODUTO = valor(pnlClient, "DESCRICAO_PRODUTO");
    DATA_PRODUCAO = valor(pnlClient, "DATA_PRODUCAO");
    DATA_VALIDADE = valor(pnlClient, "DATA_VALIDADE");
    QTDE_PECAS_RETORNO = valor(pnlClient, "QTDE_PECAS_RETORNO");
    PESO_RETORNO = valor(pnlClient, "PESO_RETORNO");
    detalhes->addRow(tr("Produto:"), DESCRICAO_PRODUTO);
    detalhes->addRow(tr("Data Produção:"), DATA_PRODUCAO);
    detalhes->addRow(tr("Data Validade:"), DATA_VALIDADE);
    detalhes->addRow(tr("Peças Etiqueta:"), QTDE_PECAS_RETORNO);
    detalhes->addRow(tr("Peso Etiqueta:"), PESO_RETORNO);
    raiz->addLayout(detalhes);
    resize(520, 300);
}
