/*
 * Adds two buttons to the base form's tool bar and maps Insert and Ctrl+S to the same virtual
 * handlers as the clicks. Other keys go on to the base form.
 */
#include "C_DetailGrid5.h"

#include "AppException.h"

#include <QKeyEvent>
#include <QPushButton>

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    // Positions 0 to 2 put the new items ahead of the base's button: B_Novo, B_Grava, divider,
    // B_Sair.
    B_Novo = addToolButton(QStringLiteral("B_Novo"), tr("&Novo"), 0);
    B_Grava = addToolButton(QStringLiteral("B_Grava"), tr("&Grava"), 1);
    addToolDivider(2);
    connectGuarded(B_Novo, &QPushButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(B_Grava, &QPushButton::clicked, this, [this] { B_GravaClick(); });
}

bool TF_DetailGrid5::FormKeyDown(QKeyEvent *event)
{
    // The keypad flag is masked out so that Insert on the numeric pad matches too.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    // A key acts like its button: a disabled button ignores it.
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        if (B_Novo->isEnabled())
            B_NovoClick();
        return true;
    }
    if (event->key() == Qt::Key_S && mods == Qt::ControlModifier) {
        if (B_Grava->isEnabled())
            B_GravaClick();
        return true;
    }
    return TF_Single_Form5::FormKeyDown(event);
}
