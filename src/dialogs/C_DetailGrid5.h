#pragma once
// Base of screens that edit detail rows: "&Novo" (Insert), "&Grava" (Ctrl+S)
// and "&Sair" (Escape). The keys call the virtual handlers, so a derived
// screen decides what each one does; the base itself edits nothing.

#include "C_Form5.h"

class TF_DetailGrid5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    QPushButton *B_Novo = nullptr;   ///< "&Novo", Insert
    QPushButton *B_Grava = nullptr;  ///< "&Grava", Ctrl+S

public slots:
    virtual void B_NovoClick() {}
    virtual void B_GravaClick() {}

protected:
    bool FormKeyDown(QKeyEvent *event) override;
};
