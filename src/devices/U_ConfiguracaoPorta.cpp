/*
 * Moves a serial port's settings into the dialog's fields and back. ConfiguraPortaSerial runs the
 * cycle: carregar fills the fields, the dialog is shown modally, and aplicar writes to the port
 * only after acceptance, so cancelling leaves the port as it was.
 */
#include "U_ConfiguracaoPorta.h"

#include "SerialPort.h"
#include "dialogs/ModalHost.h"

#include <QComboBox>
#include <QSerialPortInfo>

namespace {
void seleciona(QComboBox *c, const QVariant &valor)
{
    // findData gives -1 for a value the list lacks; the current selection then stays.
    const int i = c->findData(valor);
    if (i >= 0)
        c->setCurrentIndex(i);
}
} // namespace

TF_ConfiguracaoPorta::TF_ConfiguracaoPorta(QWidget *parent)
    : TCF_ConfiguracaoPorta(parent)
{
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        cmbPorta->addItem(p.portName());
}

void TF_ConfiguracaoPorta::carregar(const SerialPort &porta)
{
    cmbPorta->setCurrentText(porta.Port());
    // A rate missing from the list is added first: a port at 12345 gets an item "12345", which the
    // next step can select.
    const int vel = cmbVelocidade->findData(porta.BaudRate());
    if (vel < 0)
        cmbVelocidade->addItem(QString::number(porta.BaudRate()), porta.BaudRate());
    seleciona(cmbVelocidade, porta.BaudRate());
    seleciona(cmbBitsDados, int(porta.DataBits()));
    // Stop bits travel by list position, so the items must keep the order of SerialPort::StopBits.
    cmbBitsParada->setCurrentIndex(int(porta.StopBitsSetting()));
    seleciona(cmbParidade, int(porta.Parity()));
    seleciona(cmbControleFluxo, int(porta.FlowControl()));
}

void TF_ConfiguracaoPorta::aplicar(SerialPort &porta) const
{
    porta.setPort(cmbPorta->currentText().trimmed());
    porta.setBaudRate(cmbVelocidade->currentData().toInt());
    porta.setDataBits(QSerialPort::DataBits(cmbBitsDados->currentData().toInt()));
    porta.setStopBits(SerialPort::StopBits(cmbBitsParada->currentIndex()));
    porta.setParity(QSerialPort::Parity(cmbParidade->currentData().toInt()));
    porta.setFlowControl(QSerialPort::FlowControl(cmbControleFluxo->currentData().toInt()));
}

bool ConfiguraPortaSerial(SerialPort &porta, QWidget *parent)
{
    TF_ConfiguracaoPorta dialogo(parent);
    dialogo.carregar(porta);
    if (showModal(&dialogo) != QDialog::Accepted)
        return false;
    dialogo.aplicar(porta);
    return true;
}
