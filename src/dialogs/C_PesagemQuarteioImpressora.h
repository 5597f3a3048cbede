#pragma once
// Layout of the printer port window "Impressora": one editable port list.

#include "C_Form5.h"

class QComboBox;
class QGroupBox;

class TCF_PesagemQuarteioImpressora : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_PesagemQuarteioImpressora(QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr; ///< "Porta Impressora"
    QComboBox *ComboBox1 = nullptr; ///< the port name; typed names are kept too
};
