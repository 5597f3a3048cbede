#pragma once
// The module's plain message boxes (warnings, errors, Yes/No questions), shown
// through showModal so tests answer them as they are built. Screens decide
// what to show; lower layers hand their texts up instead of showing boxes.
// Object names: "MsgAviso", "MsgErro", "MsgPergunta", "MsgAdvertencia".

#include <QMessageBox>
#include <QString>

class QWidget;

/// Any of the above with its own icon, object name, caption and buttons; returns the button pressed.
int MostraAviso(QWidget *parent, QMessageBox::Icon icone, const char *objeto, const QString &titulo,
                const QString &texto, QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                QMessageBox::StandardButton padrao = QMessageBox::Ok);

void Aviso(QWidget *parent, const QString &texto);
void Erro(QWidget *parent, const QString &texto);
/// True when the operator answers Yes.
bool Pergunta(QWidget *parent, const QString &texto);
/// A warning under a caption of its own (the device texts' ".:: Advertência ::.").
void Advertencia(QWidget *parent, const QString &titulo, const QString &texto);
