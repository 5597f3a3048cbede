#pragma once
// Message boxes of the weighing station, shown through showModal so tests
// answer them as they are built. Object names: "MsgErro" (".:: Erro ::."),
// "MsgAdvertencia" (".:: Advertência ::."), "MsgInformacao", "MsgPergunta".

#include <QString>

class QWidget;

void ErroEstacao(QWidget *parent, const QString &texto);
void AdvertenciaEstacao(QWidget *parent, const QString &texto);
void InformacaoEstacao(QWidget *parent, const QString &texto);
/// True when the operator answers Yes.
bool PerguntaEstacao(QWidget *parent, const QString &texto);
