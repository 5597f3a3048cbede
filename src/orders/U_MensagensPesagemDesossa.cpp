/*
 * Shows a message with a continue and a cancel button and records the choice in Cancelou and, when
 * given, in the caller's flag. Showing the window resets both to false. Both buttons close through
 * QDialog::done, while Esc and the window's close button arrive at the overridden done, which
 * marks the message as cancelled first.
 */
#include "U_MensagensPesagemDesossa.h"

#include "dialogs/AppException.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(QWidget *parent, bool *cancelou)
    : QDialog(parent)
    , cancelou_(cancelou)
{
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    setWindowTitle(tr("Mensagem"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    B_Continuar = new QPushButton(tr("&Continuar"), this);
    B_Continuar->setObjectName(QStringLiteral("B_Continuar"));
    B_Cancelar = new QPushButton(tr("Cancela&r"), this);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(B_Continuar);
    buttons->addWidget(B_Cancelar);
    buttons->addStretch(1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1, 1);
    main->addLayout(buttons);
    resize(600, 260);

    // Calls QDialog::done by name to bypass the override below, which would turn the flag just
    // cleared back to true.
    connectGuarded(B_Continuar, &QPushButton::clicked, this, [this] {
        setCancelou(false);
        QDialog::done(QDialog::Accepted);
    });
    connectGuarded(B_Cancelar, &QPushButton::clicked, this, &TF_MensagensPesagemDesossa::B_CancelarClick);
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    runGuarded(this, [this] { FormShow(); });
}

void TF_MensagensPesagemDesossa::FormShow()
{
    setCancelou(false);
}

void TF_MensagensPesagemDesossa::FormClose()
{
    setCancelou(true);
}

void TF_MensagensPesagemDesossa::B_CancelarClick()
{
    setCancelou(true);
    QDialog::done(QDialog::Rejected);
}

// QDialog sends reject and a window close through this virtual method, so one override covers
// them.
void TF_MensagensPesagemDesossa::done(int result)
{
    // Every close other than "&Continuar" cancels the weighing.
    FormClose();
    QDialog::done(result);
}

// Single place that writes the flag, so the member and the caller's copy cannot drift apart. The
// pointer is not owned: the caller's bool must outlive the dialog.
void TF_MensagensPesagemDesossa::setCancelou(bool value)
{
    Cancelou = value;
    if (cancelou_)
        *cancelou_ = value;
}
