/*
 * Asks for one line of text in a dialog run through showModal; InputBox wraps InputQuery and turns
 * its false into the default text.
 */
#include "Caixas.h"

#include "ModalHost.h"

#include <QInputDialog>

bool InputQuery(const QString &caption, const QString &prompt, QString &value, QWidget *parent)
{
    QInputDialog d(parent);
    d.setObjectName(QStringLiteral("InputBox"));
    d.setInputMode(QInputDialog::TextInput);
    d.setWindowTitle(caption);
    d.setLabelText(prompt);
    d.setTextValue(value);
    d.setOkButtonText(QObject::tr("OK"));
    d.setCancelButtonText(QObject::tr("Cancelar"));
    if (showModal(&d) != QDialog::Accepted)
        return false;
    value = d.textValue();
    return true;
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText, QWidget *parent)
{
    QString value = defaultText;
    // Accepting an emptied field returns an empty string, not defaultText.
    return InputQuery(caption, prompt, value, parent) ? value : defaultText;
}
