#pragma once
// Production entry report of one order on the list's date: analytic (every
// weight) or synthetic (counts and sums), optionally broken down by carcass
// quality; printed or previewed.

#include "ReportLayout.h"
#include "dialogs/C_Print_Form5.h"

#include <QDate>
#include <memory>

class Database;
class QCheckBox;
class QGroupBox;
class QPrinter;
class QRadioButton;
class Query;

/// The list's current order and date, as the report needs them.
struct OrdemImpressao {
    double codigoEmpresa = 0;
    double idOrdemProducao = 0;
    QDate dataDesossa;
};

class TF_PesagemDesossaImpressao : public TF_Print_Form5 {
    Q_OBJECT
public:
    TF_PesagemDesossaImpressao(Database &db, const OrdemImpressao &ordem, QWidget *parent = nullptr);
    ~TF_PesagemDesossaImpressao() override;

    QGroupBox *rgTipoImpressao = nullptr; ///< "Tipo de Impressão do Relatório"
    QRadioButton *rbAnalitico = nullptr;  ///< index 0, default
    QRadioButton *rbSintetico = nullptr;  ///< index 1
    QCheckBox *ckBoxQuebra = nullptr;

    double SubTotalPeso = 0;
    double SubTotalPeca = 0;

    /// The printer "&Imprime" prints to (tests point it at a PDF file).
    QPrinter *Impressora = nullptr;
    /// Fixed caption line of the page footer: deployment setting Relatorios/LinhaRodape.
    QString LinhaRodape;

    /// Radio group index: 0 analytic, 1 synthetic.
    int TipoImpressao() const;

    /// Runs the chosen statement and builds the report; false (after the
    /// message) when there is nothing to print.
    bool MontaRelatorio(ReportDocument &doc);

protected:
    void B_VisualizaClick(QObject *sender) override;

private:
    void abreRelatorio(Query &q, bool sintetico);
    void montaAnalitico(Query &q, ReportDocument &doc);
    void montaSintetico(Query &q, ReportDocument &doc);
    void ppDetailBand1BeforePrint(Query &row, ReportBand &band);
    void ppDetailBand1AfterPrint();
    void cabecalho(Query &q, ReportDocument &doc, bool sintetico);
    void cabecalhoGrupo(Query &q, ReportDocument &doc, const QString &produto, bool novaEspecie, bool novoProduto);

    Database &db_;
    OrdemImpressao ordem_;
    bool logoCarregado_ = false;
    QImage logo_;
};

/// Number as the report prints it: Brazilian separators, fixed decimals.
QString FormataNumeroRelatorio(double valor, int decimais);
