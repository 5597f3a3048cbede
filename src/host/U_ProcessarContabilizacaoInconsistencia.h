#pragma once
// The list of accounting inconsistencies recorded by the online accounting,
// shown to the operator by the error dialog, with its printed report.

#include "host/C_ProcessarContabilizacaoInconsistencia.h"

#include <memory>

class Database;
class DataSetModel;
class QPrinter;
class Query;

class TF_ProcessarContabilizacaoInconsistencia : public TCF_ProcessarContabilizacaoInconsistencia {
    Q_OBJECT
public:
    /// db: the connection used; nullptr = the shared "Data_Base".
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr, Database *db = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    std::unique_ptr<Query> Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    static constexpr const char *TituloRelatorio = "Relação Inconsistências Contabilização";

    void FormCreate();
    void FormShow();
    /// Prints the report on the default printer.
    void B_ImprimeClick();
    /// Draws the report on any printer (a PDF file in tests and previews).
    void Relatorio(QPrinter &printer);
    /// Header texts of the report: "Empresa:" and "Período:" lines.
    QStringList RelatorioBeforePrint() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void atualizaTotal();
    std::unique_ptr<DataSetModel> model_;
};
