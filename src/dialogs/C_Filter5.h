#pragma once
// OK/Cancel dialog base: "&OK" and "&Cancela" on the tool bar instead of
// "&Sair"; Escape cancels, Enter still moves to the next control.

#include "C_Form5.h"

class TFilter5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    QPushButton *B_OK = nullptr;       ///< "&OK"
    QPushButton *B_Cancela = nullptr;  ///< "&Cancela"

public slots:
    /// Takes the focus off the active control first, so its leave handler
    /// runs before the dialog closes with the OK result.
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    void B_SairClick() override;
};
