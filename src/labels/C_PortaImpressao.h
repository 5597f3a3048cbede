#pragma once
// Layout of the printer port choice for graphic packages.

#include "dialogs/C_Form5.h"

class QComboBox;
class QGroupBox;
class QPushButton;

class TCF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_PortaImpressao(QWidget *parent = nullptr);
    QGroupBox *grpPorta = nullptr;
    QComboBox *cmbPorta = nullptr;
    QPushButton *btnOK = nullptr;
};
