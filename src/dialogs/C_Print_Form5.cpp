/*
 * Puts the report commands at the front of the base screen's tool bar and routes their clicks to
 * virtual handlers, so a derived screen only overrides what it offers. Preview and print share one
 * handler, told apart by the button passed as sender.
 */
#include "C_Print_Form5.h"

#include "AppException.h"

#include <QPushButton>

TF_Print_Form5::TF_Print_Form5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    B_Visualiza = addToolButton(QStringLiteral("B_Visualiza"), tr("&Visualiza"), 0);
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), tr("&Imprime"), 1);
    B_Exportar = addToolButton(QStringLiteral("B_Exportar"), tr("E&xportar"), 2);
    B_Envia = addToolButton(QStringLiteral("B_Envia"), tr("&Envia"), 3);
    addToolDivider(4);
    B_Exportar->hide();
    B_Envia->hide();
    connectGuarded(B_Visualiza, &QPushButton::clicked, this, [this] { visualizaGuarded(B_Visualiza); });
    connectGuarded(B_Imprime, &QPushButton::clicked, this, [this] { visualizaGuarded(B_Imprime); });
    connectGuarded(B_Exportar, &QPushButton::clicked, this, [this] { B_ExportarClick(); });
    connectGuarded(B_Envia, &QPushButton::clicked, this, [this] { B_EnviaClick(); });
}

void TF_Print_Form5::visualizaGuarded(QObject *sender)
{
    // One flag covers both commands, so a print click during a preview is dropped too, not queued.
    if (busy_)
        return;
    busy_ = true;
    // Clears the flag on every way out, also when the handler throws; otherwise both buttons would
    // stay dead.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{busy_};
    B_VisualizaClick(sender);
}
