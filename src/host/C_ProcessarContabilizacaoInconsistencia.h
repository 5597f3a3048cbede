#pragma once
// Layout of the accounting inconsistency list: tool bar "&Imprime" and
// "&Sair", the grid and its count footer.

#include "dialogs/C_Form5.h"

class QLabel;
class QTableView;

class TCF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QPushButton *B_Imprime = nullptr;  ///< "&Imprime"
    QTableView *cxGrid1 = nullptr;
    QLabel *lblTotal = nullptr;        ///< footer count of "Empresa"
};
