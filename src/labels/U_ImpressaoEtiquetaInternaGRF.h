#pragma once
// Graphic packages sent to a label printer: the packages the order's layouts
// use come ticked (IN-list 99, filled by the caller); the files of the ticked
// packages are listed and sent, each one logged in the database.

#include "C_ImpressaoEtiquetaInternaGRF.h"

#include <QVariant>

class TF_ImpressaoEtiquetaInternaGRF : public TCF_ImpressaoEtiquetaInternaGRF {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);
    void FormShow();
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void B_PortaClick();
    void B_ArquivosClick();
    void B_SairClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void marcar(int modo);
};

class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TCF_ImpressaoEtiquetaInternaGRF_Enviar {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF_Enviar(QWidget *parent = nullptr);
    /// The printer port the files go to.
    QString sPorta;
    /// One row of the file list (Q_GrfItem).
    void adicionarArquivo(const QVariant &id, const QString &nome, const QString &pacote);
    void B_EnviarClick();
};
