/*
 * Builds the widgets of the label entry dialog: the input mode, the label field and a group of
 * read-only details. It sets up names, captions and layout only, and leaves the detail values
 * empty and both input modes unchecked for the code that uses the form.
 */
#include "C_PesagemDesossaDetalheEstorno.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Makes an empty, bold value label whose text can be selected and copied with the mouse. The
// parent owns it, and the object name lets it be found at run time.
QLabel *valor(QWidget *parent, const char *nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

TCF_PesagemDesossaDetalheEstorno::TCF_PesagemDesossaDetalheEstorno(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalheEstorno"));
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    // SpeedButton1 and SpeedButton2 are second names for the base dialog's own buttons, so a
    // change through either name affects the same widget; only SpeedButton3 is added here.
    SpeedButton2 = B_OK;
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1 = B_Cancela;
    SpeedButton1->setText(tr("<F4> &Cancel"));
    SpeedButton3 = addToolButton(QStringLiteral("SpeedButton3"), tr("<F8> Configurar"));

    auto *raiz = new QVBoxLayout(pnlClient);
    auto *entrada = new QHBoxLayout;
    // Both radio buttons share the parent pnlClient, which makes them exclude each other without a
    // button group. Giving one another parent would end that.
    chkLeitor = new QRadioButton(tr("Leitor"), pnlClient);
    chkLeitor->setObjectName(QStringLiteral("chkLeitor"));
    chkManual = new QRadioButton(tr("Manual"), pnlClient);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    ComLed3 = new QLabel(pnlClient);
    ComLed3->setObjectName(QStringLiteral("ComLed3"));
    // A label without text would shrink to almost nothing, so the indicator gets a fixed size.
    ComLed3->setFixedSize(14, 14);
    entrada->addWidget(chkLeitor);
    entrada->addWidget(chkManual);
    entrada->addStretch(1);
    entrada->addWidget(ComLed3);
    raiz->addLayout(entrada);

    edtEtiqueta = new QLineEdit(pnlClient);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    // Typed or pasted text beyond 60 characters is cut off by the field.
    edtEtiqueta->setMaxLength(60);
    QFont grande = edtEtiqueta->font();
    grande.setPointSize(16);
    edtEtiqueta->setFont(grande);
    raiz->addWidget(edtEtiqueta);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), pnlClient);
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto *detalhes = new QFormLayout(grpDetalhes);
    lblProduto = valor(grpDetalhes, "lblProduto");
    lblLote = valor(grpDetalhes, "lblLote");
    lblDataProducao = valor(grpDetalhes, "lblDataProducao");
    lblQuantidade = valor(grpDetalhes, "lblQuantidade");
    lblNumeroSerie = valor(grpDetalhes, "lblNumeroSerie");
    lblPesoBruto = valor(grpDetalhes, "lblPesoBruto");
    lblTara = valor(grpDetalhes, "lblTara");
    lblPesoLiquido = valor(grpDetalhes, "lblPesoLiquido");
    lblUsuario = valor(grpDetalhes, "lblUsuario");
    lblEtiqueta = valor(grpDetalhes, "lblEtiqueta");
    detalhes->addRow(tr("Produto"), lblProduto);
    detalhes->addRow(tr("Lote"), lblLote);
    detalhes->addRow(tr("Data de Produção"), lblDataProducao);
    detalhes->addRow(tr("Quantidade"), lblQuantidade);
    detalhes->addRow(tr("Número de Série"), lblNumeroSerie);
    detalhes->addRow(tr("Peso Bruto"), lblPesoBruto);
    detalhes->addRow(tr("Tara"), lblTara);
    detalhes->addRow(tr("Peso Líquido"), lblPesoLiquido);
    detalhes->addRow(tr("Usuário"), lblUsuario);
    detalhes->addRow(tr("Etiqueta"), lblEtiqueta);
    // The stretch factor hands the spare height to the details when the dialog grows, and the
    // entry rows stay compact at the top.
    raiz->addWidget(grpDetalhes, 1);
    resize(560, 460);
}
