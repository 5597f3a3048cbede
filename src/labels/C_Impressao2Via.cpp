/*
 * Builds the widgets of the second copy dialog inside the client panel supplied by the base form.
 * The reason row sits on top, with the read-only details and a hidden picture side by side below
 * it. Nothing is connected or loaded here; derived code reaches the widgets through the public
 * pointers.
 */
#include "C_Impressao2Via.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCF_Impressao2Via::TCF_Impressao2Via(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_Impressao2Via"));
    setWindowTitle(tr("Impressão Segunda Via "));
    auto *v = new QVBoxLayout(pnlClient);
    auto *linha = new QHBoxLayout;
    auto *lbl = new QLabel(tr("Motivo"), pnlClient);
    edtMotivo = new QLineEdit(pnlClient);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaximumWidth(90);
    lbl->setBuddy(edtMotivo);
    btnMotivo = new QPushButton(QStringLiteral("..."), pnlClient);
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    // Tab passes over the button, so keyboard entry stays in the reason field.
    btnMotivo->setFocusPolicy(Qt::NoFocus);
    txtMotivo = new QLabel(QStringLiteral("-"), pnlClient);
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    linha->addWidget(lbl);
    linha->addWidget(edtMotivo);
    linha->addWidget(btnMotivo);
    // The stretch gives the description all the spare width, while the reason field stays at 90
    // pixels at most.
    linha->addWidget(txtMotivo, 1);
    v->addLayout(linha);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), pnlClient);
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto *form = new QFormLayout(grpDetalhes);
    // Makes one read-only field that Tab skips and adds it as the next form row, so the order of
    // the calls below is the order on screen.
    auto campo = [&](const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(grpDetalhes);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        form->addRow(rotulo, e);
        return e;
    };
    edtProduto = campo("edtProduto", tr("Produto"));
    edtLote = campo("edtLote", tr("Lote"));
    edtQuantidade = campo("edtQuantidade", tr("Quantidade"));
    edtPesoBruto = campo("edtPesoBruto", tr("Peso Bruto"));
    edtTara = campo("edtTara", tr("Tara"));
    edtPesoLiquido = campo("edtPesoLiquido", tr("Peso Líquido"));
    edtUsuario = campo("edtUsuario", tr("Usuário"));
    edtDataProducao = campo("edtDataProducao", tr("Data de Produção"));
    edtNumeroSerie = campo("edtNumeroSerie", tr("Número de Série"));
    auto *detalhes = new QHBoxLayout;
    detalhes->addWidget(grpDetalhes, 1);
    imgUltimaEtiqueta = new QLabel(pnlClient);
    imgUltimaEtiqueta->setObjectName(QStringLiteral("imgUltimaEtiqueta"));
    imgUltimaEtiqueta->setAlignment(Qt::AlignCenter);
    // A hidden widget takes no room in the layout, so the details use the full width until the
    // picture is shown.
    imgUltimaEtiqueta->hide();
    detalhes->addWidget(imgUltimaEtiqueta);
    v->addLayout(detalhes);
    resize(560, 420);
}
