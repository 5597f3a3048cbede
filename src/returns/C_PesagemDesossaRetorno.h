#pragma once
// Layout of the return weighing: the label read (with its product and the
// weight it entered with), the weight panel, the tare and pieces, and the
// returns of the order.

#include "dialogs/C_Form5.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class TNumEdit;

class TCF_PesagemDesossaRetorno : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaRetorno(QWidget *parent = nullptr);

    QPushButton *btnAbrirPesagem = nullptr;     ///< "F1-&Abrir Pesagem" / "F1-E&ncerrar Pesagem"
    QPushButton *btnEstorno = nullptr;          ///< "Ctrl+F2-&E&storno"
    QPushButton *btnSegundaViaGarrao = nullptr; ///< "F10-2ª Via"

    QGroupBox *grpEtiqueta = nullptr;           ///< "Etiqueta"
    QCheckBox *chkManual = nullptr;             ///< "<F6>Etiqueta:": typing allowed
    QLineEdit *edtManualID = nullptr;
    QPushButton *btnEtiqueta = nullptr;
    QLineEdit *edtProduto = nullptr;
    QPushButton *btnProduto = nullptr;
    QLabel *lblDescricaoProduto = nullptr;
    QLabel *DATA_PRODUCAO = nullptr;
    QLabel *DATA_VALIDADE = nullptr;
    QLabel *PESO_DESOSSA = nullptr;

    QLabel *lblPesoBruto = nullptr;
    QLabel *lblTara = nullptr;
    QLabel *lblPesoLiquido = nullptr;
    QLabel *lblPecas = nullptr;
    QLabel *txtPesoBruto = nullptr;
    QLabel *txtTara = nullptr;
    QLabel *txtPesoLiquido = nullptr;
    QSpinBox *edtPecas = nullptr;
    QLabel *lblAguardandoPesagem = nullptr;     ///< "Aguardando Pesagem..."
    QLabel *lblPesagemDesativada = nullptr;     ///< "Pesagem Desativada"
    TNumEdit *edtTara = nullptr;                ///< "Tara <F8>:"
    QPushButton *btnConfirma = nullptr;         ///< "<F5> - &Confirma"
    QLabel *LedConfirma = nullptr;
    QCheckBox *chkPesagemAuto = nullptr;        ///< "Pesagem Automática"
    QLabel *lblMensagem = nullptr;
    QTableView *cxGrid1 = nullptr;              ///< "Pesagem Retorno Produção"
};
