#pragma once
// The label reading list of a hook rack with several pieces: every piece's
// traceability label must be read before the box is confirmed. The station
// creates it at the first label, appends the pieces it accepts and reads the
// rows at confirmation; the operator closes it only with OK (all read) or Cancel.

#include "C_PesagemDesossaLeituraEtiqueta.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <functional>
#include <memory>
#include <vector>

class Database;
class DataSetModel;
class Query;

class TF_PesagemDesossaLeituraEtiqueta : public TCF_PesagemDesossaLeituraEtiqueta {
    Q_OBJECT
public:
    TF_PesagemDesossaLeituraEtiqueta(Database &db, QWidget *parent = nullptr);
    ~TF_PesagemDesossaLeituraEtiqueta() override;

    /// Pieces on the hook rack (the station's piece counter).
    int qtd_registros = 0;
    /// The labels read, in memory only.
    std::unique_ptr<Query> qEtq;

    /// The station's reading of a typed code (LerCodigoBarraAcumulado).
    std::function<void(const QString &)> lerCodigo;
    /// The station reads by keyboard scanner in manual entry (check box on,
    /// mode 2 or 3, reader kind "L").
    std::function<bool()> leitorTecladoManual;

    /// Appends one label read and posts it.
    void adicionar(const EtiquetaLida &e);
    /// The rows as the checks and the confirmation take them.
    std::vector<EtiquetaLida> etiquetas() const;
    int lidas() const;

    void FormCreate();
    void FormShow();
    void AtualizaResumoEtiquetas();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void cbCodBarManualClick();
    void edtCodBarManualExit();
    void qEtqAfterPost();

    void B_OKClick() override { SpeedButton2Click(); }
    void B_CancelaClick() override { SpeedButton1Click(); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<DataSetModel> modelo_;
    bool fechando_ = false;
    bool saidaPendente_ = false;
};
