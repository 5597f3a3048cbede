#pragma once
// Layout of the return reversal dialog: reader or manual entry, the newest
// return or a chosen box label, and the details of the return found.

#include "dialogs/C_Filter5.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class TCF_PesagemDesossaRetornoEstorno : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaRetornoEstorno(QWidget *parent = nullptr);

    QPushButton *SpeedButton2 = nullptr;      ///< "<F5> &OK" (the filter's OK)
    QPushButton *SpeedButton1 = nullptr;      ///< "<F4> &Cancel"
    QPushButton *btnConfigurar = nullptr;     ///< "<F8> Con&figurar"
    QRadioButton *rdbEntradaLeitor = nullptr; ///< "Leitor"
    QRadioButton *rdbEntradaManual = nullptr; ///< "Manual"
    QRadioButton *rdbUltimaPesagem = nullptr; ///< "<F2> Última Pesagem"
    QRadioButton *rdbEtiqueta = nullptr;      ///< "<F3> Etiqueta"
    QLineEdit *edtEtiqueta = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QLabel *DESCRICAO_PRODUTO = nullptr;
    QLabel *DATA_PRODUCAO = nullptr;
    QLabel *DATA_VALIDADE = nullptr;
    QLabel *QTDE_PECAS_RETORNO = nullptr;
    QLabel *PESO_RETORNO = nullptr;
};
