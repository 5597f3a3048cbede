#pragma once
// Plain message boxes of the order screens (warnings, errors, Yes/No
// questions), shown through showModal so tests answer them as they are built.
// Object names: "MsgAviso", "MsgErro", "MsgPergunta".

#include <QString>

class QWidget;

void Aviso(QWidget *parent, const QString &texto);
void Erro(QWidget *parent, const QString &texto);
/// True when the operator answers Yes.
bool Pergunta(QWidget *parent, const QString &texto);
