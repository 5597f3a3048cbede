#pragma once
// Base of report screens: "&Visualiza", "&Imprime", "E&xportar", "&Envia",
// "&Sair". Preview and print share one handler that ignores a second click
// while the first is still running (a report can take a while and the event
// loop keeps running meanwhile).

#include "C_Form5.h"

class TF_Print_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);

    QPushButton *B_Visualiza = nullptr;  ///< "&Visualiza"
    QPushButton *B_Imprime = nullptr;    ///< "&Imprime"
    QPushButton *B_Exportar = nullptr;   ///< "E&xportar", hidden unless a screen offers it
    QPushButton *B_Envia = nullptr;      ///< "&Envia", hidden unless a screen offers it

    /// True while a preview or print runs.
    bool imprimindo() const { return busy_; }

public slots:
    /// Runs B_VisualizaClick(sender) unless one is already running.
    void visualizaGuarded(QObject *sender);

protected:
    /// Preview (sender B_Visualiza) or print (sender B_Imprime).
    virtual void B_VisualizaClick(QObject *sender) { (void)sender; }
    virtual void B_ExportarClick() {}
    virtual void B_EnviaClick() {}

private:
    bool busy_ = false;
};
