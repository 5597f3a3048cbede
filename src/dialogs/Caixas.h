#pragma once
// Input boxes of the module, shown through showModal so tests answer them
// like any other window. The responder finds the text field as the dialog's
// QLineEdit and its buttons in the dialog's QDialogButtonBox.

#include <QString>

class QWidget;

/// The typed text, or defaultText when the operator cancels.
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText, QWidget *parent = nullptr);

/// Asks for a text starting from value; true and value replaced on OK,
/// false and value untouched on cancel.
bool InputQuery(const QString &caption, const QString &prompt, QString &value, QWidget *parent = nullptr);
