/*
 * Holds one printer port in a combo box and carries it between runs in a settings file. The
 * constructor loads the saved port and hiding the window writes the current one back, so a port
 * taken over by carregaPortaEstacao also reaches PORT.INI at the next hide.
 */
#include "U_PesagemQuarteioImpressora.h"

#include <QComboBox>
#include <QDir>
#include <QSettings>

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(const QString &pasta, QWidget *parent)
    : TCF_PesagemQuarteioImpressora(parent)
    , pasta_(pasta)
{
    ComboBox1->setCurrentIndex(0);
    QSettings ini(arquivoPort(), QSettings::IniFormat);
    // objectName() forms the section here and in FormClose, so it must be the same at both
    // moments. Without a saved value the first list entry stays.
    setPorta(ini.value(objectName() + QStringLiteral("/PORT"), ComboBox1->currentText()).toString());
}

QString TF_PesagemQuarteioImpressora::arquivoPort() const
{
    return QDir(pasta_).filePath(QStringLiteral("PORT.INI"));
}

QString TF_PesagemQuarteioImpressora::arquivoPortImpressora() const
{
    return QDir(pasta_).filePath(QStringLiteral("PORTIMPRESSORA.INI"));
}

QString TF_PesagemQuarteioImpressora::porta() const
{
    return ComboBox1->currentText().trimmed();
}

void TF_PesagemQuarteioImpressora::setPorta(const QString &porta)
{
    // A port found in the list is selected; another one goes in as edit text.
    const int i = ComboBox1->findText(porta);
    if (i >= 0)
        ComboBox1->setCurrentIndex(i);
    else
        ComboBox1->setEditText(porta);
}

void TF_PesagemQuarteioImpressora::carregaPortaEstacao(const QString &secao)
{
    QSettings ini(arquivoPortImpressora(), QSettings::IniFormat);
    setPorta(ini.value(secao + QStringLiteral("/PORTIMPRESSORA"), porta()).toString());
}

void TF_PesagemQuarteioImpressora::FormClose()
{
    QSettings ini(arquivoPort(), QSettings::IniFormat);
    // Stored as typed; porta() does the trimming.
    ini.setValue(objectName() + QStringLiteral("/PORT"), ComboBox1->currentText());
    ini.sync();
}

void TF_PesagemQuarteioImpressora::hideEvent(QHideEvent *event)
{
    // Every close (button, Escape, close box) hides the window.
    FormClose();
    TCF_PesagemQuarteioImpressora::hideEvent(event);
}
