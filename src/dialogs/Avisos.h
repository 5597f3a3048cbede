#pragma once
// The module's plain message boxes (warnings, errors, Yes/No questions), shown
// through showModal so tests answer them as they are built. Screens decide
// what to show; lower layers hand their texts up instead of showing boxes.
// Object names: "MsgAviso", "MsgErro", "MsgPergunta", "MsgAdvertencia".

#include <QString>

class QWidget;

void Aviso(QWidget *parent, const QString &texto);
void Erro(QWidget *parent, const QString &texto);
/// True when the operator answers Yes.
bool Pergunta(QWidget *parent, const QString &texto);
/// A warning under a caption of its own (the device texts' ".:: Advertência ::.").
void Advertencia(QWidget *parent, const QString &titulo, const QString &texto);
