/*
 * Builds the form once, in the constructor: labelled combo boxes in pnlClient with fixed choices,
 * except the port list, which starts empty. No port is opened or queried here; other code reaches
 * the choices through the public combo pointers.
 */
#include "C_ConfiguracaoPorta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSerialPort>

TCF_ConfiguracaoPorta::TCF_ConfiguracaoPorta(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_ConfiguracaoPorta"));
    setWindowTitle(tr("Configuração da Porta"));
    auto *l = new QFormLayout(pnlClient);
    // The order of these calls is the order of the rows on screen.
    auto combo = [&](const char *nome, const QString &rotulo) {
        auto *c = new QComboBox(pnlClient);
        c->setObjectName(QLatin1String(nome));
        l->addRow(rotulo, c);
        return c;
    };
    cmbPorta = combo("cmbPorta", tr("Porta"));
    cmbPorta->setEditable(true);
    // Enter leaves a typed name in the edit text without adding a list item, so read the port from
    // currentText().
    cmbPorta->setInsertPolicy(QComboBox::NoInsert);
    cmbVelocidade = combo("cmbVelocidade", tr("Bits por segundo"));
    for (int b : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        cmbVelocidade->addItem(QString::number(b), b);
    cmbBitsDados = combo("cmbBitsDados", tr("Bits de dados"));
    for (int b : {5, 6, 7, 8})
        cmbBitsDados->addItem(QString::number(b), b);
    cmbBitsParada = combo("cmbBitsParada", tr("Bits de parada"));
    // Unlike the other fixed lists, these items carry no data: tell them apart by text or index.
    // Index 1 is "1.5", not QSerialPort::OneStop.
    cmbBitsParada->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    cmbParidade = combo("cmbParidade", tr("Paridade"));
    cmbParidade->addItem(tr("Nenhuma"), int(QSerialPort::NoParity));
    cmbParidade->addItem(tr("Par"), int(QSerialPort::EvenParity));
    cmbParidade->addItem(tr("Ímpar"), int(QSerialPort::OddParity));
    cmbParidade->addItem(tr("Marca"), int(QSerialPort::MarkParity));
    cmbParidade->addItem(tr("Espaço"), int(QSerialPort::SpaceParity));
    cmbControleFluxo = combo("cmbControleFluxo", tr("Controle de fluxo"));
    cmbControleFluxo->addItem(tr("Nenhum"), int(QSerialPort::NoFlowControl));
    cmbControleFluxo->addItem(tr("Hardware"), int(QSerialPort::HardwareControl));
    cmbControleFluxo->addItem(tr("Software"), int(QSerialPort::SoftwareControl));
}
