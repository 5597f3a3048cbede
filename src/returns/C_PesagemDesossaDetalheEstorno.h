#pragma once
// Layout of the label reversal dialog: reader or manual entry, the label
// field, the reader's lamp and the details of the label found.

#include "dialogs/C_Filter5.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TCF_PesagemDesossaDetalheEstorno : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaDetalheEstorno(QWidget *parent = nullptr);

    QPushButton *SpeedButton2 = nullptr; ///< "<F5> &OK" (the filter's OK)
    QPushButton *SpeedButton1 = nullptr; ///< "<F4> &Cancel" (the filter's Cancel)
    QPushButton *SpeedButton3 = nullptr; ///< "<F8> Configurar": the reader port
    QRadioButton *chkLeitor = nullptr;   ///< "Leitor"
    QRadioButton *chkManual = nullptr;   ///< "Manual"
    QLineEdit *edtEtiqueta = nullptr;
    QLabel *ComLed3 = nullptr;           ///< reader lamp: green open, red closed
    QGroupBox *grpDetalhes = nullptr;    ///< "Detalhes da Etiqueta"
    QLabel *lblProduto = nullptr;
    QLabel *lblLote = nullptr;
    QLabel *lblDataProducao = nullptr;
    QLabel *lblQuantidade = nullptr;
    QLabel *lblNumeroSerie = nullptr;
    QLabel *lblPesoBruto = nullptr;
    QLabel *lblTara = nullptr;
    QLabel *lblPesoLiquido = nullptr;
    QLabel *lblUsuario = nullptr;
    QLabel *lblEtiqueta = nullptr;
};
