#pragma once
// Second copy of a box label: only a box on file, not shipped, and only with a
// reason on file. The caller reads edtMotivo after the OK result.

#include "C_Impressao2Via.h"

#include <QVariant>
#include <memory>

class Query;

class TF_Impressao2Via : public TCF_Impressao2Via {
    Q_OBJECT
public:
    explicit TF_Impressao2Via(QWidget *parent = nullptr);
    ~TF_Impressao2Via() override;

    /// The box's lot entry, set before showing.
    QVariant idLoteEntrada;
    std::unique_ptr<Query> Q_Etiqueta;

    void FormShow();
    void btnMotivoClick();
    /// The reason field's exit step; false when the operator must stay in it.
    bool edtMotivoExit();
    void B_OKClick() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool saindo_ = false;
};
