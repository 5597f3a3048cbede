#pragma once
// Layout of the second copy dialog: the reason with its search button and
// description, and the box's details, read-only.

#include "dialogs/C_Filter5.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCF_Impressao2Via : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_Impressao2Via(QWidget *parent = nullptr);
    QLineEdit *edtMotivo = nullptr;
    QPushButton *btnMotivo = nullptr;
    QLabel *txtMotivo = nullptr;
    QGroupBox *grpDetalhes = nullptr;
    QLineEdit *edtProduto = nullptr;
    QLineEdit *edtLote = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QLineEdit *edtPesoBruto = nullptr;
    QLineEdit *edtTara = nullptr;
    QLineEdit *edtPesoLiquido = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtDataProducao = nullptr;
    QLineEdit *edtNumeroSerie = nullptr;
    QLabel *imgUltimaEtiqueta = nullptr; ///< picture of the last label printed here
};
