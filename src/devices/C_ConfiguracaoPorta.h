#pragma once
// Layout of the serial port set-up "Configuração da Porta": port name,
// speed, data bits, stop bits, parity and flow control.

#include "dialogs/C_Filter5.h"

class QComboBox;

class TCF_ConfiguracaoPorta : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_ConfiguracaoPorta(QWidget *parent = nullptr);

    QComboBox *cmbPorta = nullptr;        ///< port name; typed names are kept too
    QComboBox *cmbVelocidade = nullptr;   ///< bits per second
    QComboBox *cmbBitsDados = nullptr;
    QComboBox *cmbBitsParada = nullptr;   ///< "1", "1.5", "2"
    QComboBox *cmbParidade = nullptr;
    QComboBox *cmbControleFluxo = nullptr;
};
