#include "Avisos.h"

#include "ModalHost.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {
int mostra(QWidget *parent, QMessageBox::Icon icon, const char *name, const QString &titulo, const QString &texto,
           QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    QMessageBox box(icon, titulo, texto, botoes, parent);
    box.setObjectName(QLatin1String(name));
    box.setDefaultButton(padrao);
    return showModal(&box);
}
}

void Aviso(QWidget *parent, const QString &texto)
{
    mostra(parent, QMessageBox::Warning, "MsgAviso", QCoreApplication::translate("Avisos", "Aviso"), texto,
           QMessageBox::Ok, QMessageBox::Ok);
}

void Erro(QWidget *parent, const QString &texto)
{
    mostra(parent, QMessageBox::Critical, "MsgErro", QCoreApplication::translate("Avisos", "Erro"), texto,
           QMessageBox::Ok, QMessageBox::Ok);
}

bool Pergunta(QWidget *parent, const QString &texto)
{
    return mostra(parent, QMessageBox::Question, "MsgPergunta", QCoreApplication::translate("Avisos", "Confirmação"),
                  texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void Advertencia(QWidget *parent, const QString &titulo, const QString &texto)
{
    mostra(parent, QMessageBox::Warning, "MsgAdvertencia", titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}
