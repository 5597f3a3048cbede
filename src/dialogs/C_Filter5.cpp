/*
 * Turns the base form into an accept/reject dialog by hiding its exit button and adding two of its
 * own.
 */
#include "C_Filter5.h"

#include "AppException.h"

#include <QPushButton>

TFilter5::TFilter5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Filter5"));
    B_Sair->hide();
    B_OK = addToolButton(QStringLiteral("B_OK"), tr("&OK"), 0);
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), tr("&Cancela"), 1);
    connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { B_CancelaClick(); });
}

void TFilter5::B_OKClick()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
    accept();
}

void TFilter5::B_CancelaClick()
{
    reject();
}

void TFilter5::B_SairClick()
{
    // The base form's Escape handling ends here, so a derived screen's B_CancelaClick also runs
    // for that key.
    B_CancelaClick();
}
