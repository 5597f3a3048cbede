#pragma once
// Layout of the label reading list of a hook rack: the manual label edit, the
// list of labels read and the expected / read / remaining counters.

#include "dialogs/C_Filter5.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

class TCF_PesagemDesossaLeituraEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaLeituraEtiqueta(QWidget *parent = nullptr);

    QPushButton *SpeedButton2 = nullptr;   ///< OK (the filter's "&OK")
    QPushButton *SpeedButton1 = nullptr;   ///< Cancel (the filter's "&Cancela")
    QLineEdit *edtCodBarManual = nullptr;  ///< "Etiqueta Manual"
    QCheckBox *cbCodBarManual = nullptr;   ///< "F12 - Manual "
    QTableView *cxGrid1 = nullptr;         ///< "Ordem", "Código de Barras"
    QLabel *lblGancheira = nullptr;
    QLabel *lblLidas = nullptr;
    QLabel *lblRestantes = nullptr;
};
