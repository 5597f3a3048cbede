#pragma once
// The serial port set-up: shows a port's settings, and takes the operator's
// choice into the port (closed) when confirmed with "&OK".

#include "C_ConfiguracaoPorta.h"

class SerialPort;

class TF_ConfiguracaoPorta : public TCF_ConfiguracaoPorta {
    Q_OBJECT
public:
    explicit TF_ConfiguracaoPorta(QWidget *parent = nullptr);

    /// The port's settings into the fields.
    void carregar(const SerialPort &porta);
    /// The fields into the port's settings.
    void aplicar(SerialPort &porta) const;
};

/// Shows the set-up of `porta` modally; true when the operator confirmed it,
/// the port then holding the chosen settings.
bool ConfiguraPortaSerial(SerialPort &porta, QWidget *parent);
