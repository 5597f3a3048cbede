#pragma once
// The printer port for graphic packages, kept in the station's port file.

#include "C_PortaImpressao.h"

class TF_PortaImpressao : public TCF_PortaImpressao {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);
    void FormShow();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
};
