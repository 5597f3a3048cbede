/*
 * Builds each message box on the stack, shows it through showModal and returns the result.
 * MostraAviso does the work; the other functions fix its icon, object name and buttons, and all
 * but Advertencia fix the caption too.
 */
#include "Avisos.h"

#include "ModalHost.h"

#include <QCoreApplication>
#include <QMessageBox>

int MostraAviso(QWidget *parent, QMessageBox::Icon icone, const char *objeto, const QString &titulo,
                const QString &texto, QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    QMessageBox box(icone, titulo, texto, botoes, parent);
    box.setObjectName(QLatin1String(objeto));
    box.setDefaultButton(padrao);
    return showModal(&box);
}

void Aviso(QWidget *parent, const QString &texto)
{
    MostraAviso(parent, QMessageBox::Warning, "MsgAviso", QCoreApplication::translate("Avisos", "Aviso"), texto,
                QMessageBox::Ok, QMessageBox::Ok);
}

void Erro(QWidget *parent, const QString &texto)
{
    MostraAviso(parent, QMessageBox::Critical, "MsgErro", QCoreApplication::translate("Avisos", "Erro"), texto,
                QMessageBox::Ok, QMessageBox::Ok);
}

// No is the default button, so a stray Enter does not confirm. Any result other than Yes counts as
// a refusal.
bool Pergunta(QWidget *parent, const QString &texto)
{
    return MostraAviso(parent, QMessageBox::Question, "MsgPergunta", QCoreApplication::translate("Avisos", "Confirmação"),
                  texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void Advertencia(QWidget *parent, const QString &titulo, const QString &texto)
{
    MostraAviso(parent, QMessageBox::Warning, "MsgAdvertencia", titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}
