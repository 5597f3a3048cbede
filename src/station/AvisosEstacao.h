#pragma once
// The weighing station's captions on the module's message boxes (dialogs/Avisos).
// Object names: "MsgErro" (".:: Erro ::."), "MsgAdvertencia" (".:: Advertência ::."), "MsgInformacao", "MsgPergunta".

#include <QString>

class QWidget;

void ErroEstacao(QWidget *parent, const QString &texto);
void AdvertenciaEstacao(QWidget *parent, const QString &texto);
void InformacaoEstacao(QWidget *parent, const QString &texto);
/// True when the operator answers Yes.
bool PerguntaEstacao(QWidget *parent, const QString &texto);
