/*
 * Passes station messages to the shared dialogs, with captions looked up in the "AvisosEstacao"
 * translation context. The question adds no caption and returns the shared dialog's answer
 * unchanged.
 */
#include "AvisosEstacao.h"

#include "dialogs/Avisos.h"

#include <QCoreApplication>

void ErroEstacao(QWidget *parent, const QString &texto)
{
    MostraAviso(parent, QMessageBox::Critical, "MsgErro", QCoreApplication::translate("AvisosEstacao", ".:: Erro ::."),
                texto);
}

void AdvertenciaEstacao(QWidget *parent, const QString &texto)
{
    Advertencia(parent, QCoreApplication::translate("AvisosEstacao", ".:: Advertência ::."), texto);
}

void InformacaoEstacao(QWidget *parent, const QString &texto)
{
    MostraAviso(parent, QMessageBox::Information, "MsgInformacao",
                QCoreApplication::translate("AvisosEstacao", "Informação"), texto);
}

bool PerguntaEstacao(QWidget *parent, const QString &texto)
{
    return Pergunta(parent, texto);
}
