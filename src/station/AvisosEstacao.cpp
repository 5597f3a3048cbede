#include "AvisosEstacao.h"

#include "dialogs/ModalHost.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {
int mostra(QWidget *parent, QMessageBox::Icon icon, const char *nome, const QString &titulo, const QString &texto,
           QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    QMessageBox box(icon, titulo, texto, botoes, parent);
    box.setObjectName(QLatin1String(nome));
    box.setDefaultButton(padrao);
    return showModal(&box);
}
}

void ErroEstacao(QWidget *parent, const QString &texto)
{
    mostra(parent, QMessageBox::Critical, "MsgErro", QCoreApplication::translate("AvisosEstacao", ".:: Erro ::."),
           texto, QMessageBox::Ok, QMessageBox::Ok);
}

void AdvertenciaEstacao(QWidget *parent, const QString &texto)
{
    mostra(parent, QMessageBox::Warning, "MsgAdvertencia",
           QCoreApplication::translate("AvisosEstacao", ".:: Advertência ::."), texto, QMessageBox::Ok, QMessageBox::Ok);
}

void InformacaoEstacao(QWidget *parent, const QString &texto)
{
    mostra(parent, QMessageBox::Information, "MsgInformacao",
           QCoreApplication::translate("AvisosEstacao", "Informação"), texto, QMessageBox::Ok, QMessageBox::Ok);
}

bool PerguntaEstacao(QWidget *parent, const QString &texto)
{
    return mostra(parent, QMessageBox::Question, "MsgPergunta",
                  QCoreApplication::translate("AvisosEstacao", "Confirmação"), texto,
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
