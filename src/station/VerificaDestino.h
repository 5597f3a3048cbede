#pragma once
// The order's slaughter destinations: their aggregated requirements (one
// statement), the check of a carcass against them (rules over the values the
// station has read), and the destination label's column builder.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class Database;
class Query;

/// One row of the destination summary of an order.
struct ResumoDestino {
    int dataAbate = 0, ph = 0, tempoMaturacao = 0, classificadoAbate = 0, exigenciaCronologia = 0;
    int imprimeEtiqueta = 0;
    QDate dataAbateOp;                  ///< 01/01/1900 when the order has none
    QVariant layout;                    ///< export layout id, null when none
    double qtdeTempoMaturacao = 0;
    int modeloRastreabilidade = 0;      ///< "S" 3, "B" 2, "N" 1
    double mesMinimoCronologia = 0, mesMaximoCronologia = 99;
    double minimoPh = 0, maximoPh = 99, minimoPhMaturado = 0, maximoPhMaturado = 99;
    int ativo = 0;
    int ordemExportacao = 0;            ///< joined rows
    /// Any requirement that needs the carcass's slaughter record.
    bool exigeCarcaca() const { return dataAbate == 1 || ph == 1 || tempoMaturacao == 1 || exigenciaCronologia == 1; }
};

/// Q_VerificaDestino for the order.
ResumoDestino LeResumoDestino(Database &db, double idOrdemProducao);
/// The summary in the current row of an open statement that has VerificaDestino's columns.
ResumoDestino ResumoDestinoDe(Query &q);

/// A procedence of the carcass as one of the order's destinations sees it.
struct ProcedenciaDestino {
    QString siglaProcedencia, siglaDestino, descricaoDestino, descricaoProcedencia;
    int permitir = 1;
    int exigeClassificacaoChile = 0;
    QString classificacaoChile;          ///< the carcass side's classification
    bool classificacaoChilePermitida = false;
};

/// A pH reading of the carcass (chill-room history, then traced receptions).
struct LeituraPh {
    double valorPh = 0;
    int maturacao = 0;
    QVariant horas;                      ///< whole hours between closing and opening
    QString resultadoClassificacao;
    QString camara;
};

/// What the station knows of the carcass when the check runs.
struct DadosCarcaca {
    QString operacao;                    ///< the order's OPERACAO
    QString formaMovimentacao;           ///< the order product's movement form
    bool caixaLida = false;              ///< the label's box query has a row
    double idItemTabelaPcp = 0, idItemRecepcaoProduto = 0;
    QString numeroCaixa;
    QVariant idQuarteio;
    double idRegistroAbate = 0;          ///< after the look-up through the box's quarter
    bool registroAbate = false;          ///< the slaughter record query has a row
    QDate dataAbate;                     ///< the record's slaughter date
    QVariant sequenciaAbate;
    QDate dataAbateOrdem;                ///< the order's DATA_ABATE (null when none)
    QString loteDesclassificado;         ///< answer of DESCLASSIFICA_DESTINO_ABATE
    std::vector<ProcedenciaDestino> procedencias;
    std::vector<LeituraPh> leiturasPh;
    std::vector<std::pair<QString, QString>> desclassificacoes; ///< motive, market
    double minimoMeses = 0, maximoMeses = 0;
    bool habilitadoUE = false;
};

struct RecusaDestino {
    QString texto;
    int fonte = 18;
    bool som = false;                    ///< also TocarSom(1)
    bool paraGancheira = false;          ///< also stops a hook-rack reading
};

/// "1" → "A", "2" → "B", anything else unchanged.
QString BandaConsulta(const QString &lado);

/// The first requirement the carcass fails, or nothing when it is accepted.
std::optional<RecusaDestino> ValidaCarcacaDestino(const ResumoDestino &destino, const DadosCarcaca &carcaca);

// ---- Destination label columns ------------------------------------------------

enum class TipoColunaLayout { Constante, Numero, DataHora, Texto };

/// One field of the destination label's layout.
struct CampoLayoutDestino {
    double ordemRegistro = 0;
    int fixo = 0;
    QString tipo;       ///< "V" variable, else constant
    QString formato;
    double tamanho = 0;
    QString conteudo;
};

/// Appends one field to the select list under construction (TempSQL); campo is
/// the screen's running field counter, used by fixed-width date columns.
void MontarColunaLayout(QString &tempSql, const CampoLayoutDestino &campo, TipoColunaLayout tipo, double contadorCampo);

/// The final statement around the layout's own query; colunas, when given,
/// are the layout query's column names as the data layer reported them, in order.
QString SqlFinalEtiqueta(const QString &tempSql, const QString &sqlLayout, const QStringList &colunas = {});

/// Lines of one result row: columns grouped by their name up to the first "_".
QStringList LinhasEtiqueta(const QStringList &nomes, const QStringList &valores);

namespace VerificaDestinoSql {
QString VerificaDestino();
/// The carcass's slaughter record, by its carcass weighing or the quarter of the box read.
QString RegistroAbate();
/// pH readings: chill-room history, then traced receptions.
QString VerificaPH();
/// Disqualification motives of the carcass side for the order's or domestic destinations.
QString Desclassificacao();
/// The carcass's procedence as the order's destinations see it (with the Chile classification).
QString Procedencias();
/// The carcass of a quarter box by its box number.
QString CarcacaDoQuarteio();
QString DesclassificaLote();
/// The label's box with its quarter.
QString CaixaLida();
}
