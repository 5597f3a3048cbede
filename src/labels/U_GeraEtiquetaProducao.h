#pragma once
// Box labels: the job record handed to the label generator, the box number
// rule on a connection, and the generator itself (a worker thread per job).

#include <QAtomicInt>
#include <QHash>
#include <QList>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <memory>

class Database;
class TParametrosEtiquetaList;

/// One box label job. Copied by value into the worker.
struct TEtiqueta {
    bool seta2ViaImpressa = false;   ///< a second copy: record the reprint
    QVariant idMotivoSegundaVia;     ///< reason of the second copy
    bool imprimeTesteira = false;    ///< print the label at all
    qint32 qtdEtiquetas = 0;         ///< labels to print; 0 or less is one
    double sequencialProduto = 0;
    QString codigoProduto;
    QString portaImpressora;         ///< printer channel name
    qint32 qtdPC = 0;                ///< pieces in the box
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    QDateTime dataProducao;
    QDateTime dataImpressa;
    QDateTime dataValidade;
    QVariant dataAbate;
    QString numeroCaixa;             ///< empty = give the box a new number
    double numeroLote = 0;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QString cracha;                  ///< operator badge
    QVariant idCarcacaPesagem;
    QVariant idLoteEntrada;
    qint32 banda = 0;                ///< carcass side
    double idLinhaProducao = 0;      ///< 0 = none
    QVariant codigoEmpresa;          ///< company used when no line is given
    QVariant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0; ///< whole part below 1 = none
    QString codigoFabricaCodBar;     ///< filled by the box number rule
    QString sqlFixaImpressao;        ///< data query replacing the layout's own
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idPallet;
    QVariant idGancheira;
    QString nomeTerminal;
    QString rastreabilidade;
    QString dataBaseName;            ///< connection the worker clones; empty = "data_base"
};

/// The box number rule on a connection: the line's factory code goes to
/// codigoFabricaCodBar, then the next box sequence value is written in the
/// company's format, with the factory code when the company prints it. Any
/// failure gives an empty number (the label is printed without one).
QString gerarNumeroCaixa(Database &db, double idLinhaProducao, QString &codigoFabricaCodBar);

/// The label parameters a layout's query names (nomesSql), taken from the job
/// record; values looked up on db where the vocabulary says so. listaCampos:
/// a field-list layout, whose company falls back to the record's codigoEmpresa
/// when the line gives none.
std::unique_ptr<TParametrosEtiquetaList> montarParametrosEtiqueta(Database &db, const TEtiqueta &etq,
                                                                  const QStringList &nomesSql, bool listaCampos = false);

/// One field of a field-list layout, in record and field order.
struct CampoLayout {
    int ordemRegistro = 0;
    bool fixo = false;
    QString tipo;      ///< "V" a column of the data query, "U" the same in direct mode, else a constant
    QString formato;   ///< number or date mask
    int tamanho = 0;   ///< fixed width
    QString conteudo;  ///< the column name or the constant text
    bool eliminaEspacoVazio = false;
};

/// Kinds of the data query's columns, for the column builder.
enum class TipoColuna { Texto, Numero, DataHora };

/// The query that turns a field-list layout's data query into its output
/// columns: one aliased column per field ("X" + record order, "UNICODE" added
/// once a "U" field is met), wrapped around the data query, whose columns
/// (colunasDados, in order, as the data layer names them) are renamed so a
/// field finds its column whatever letter case the query gave it. direto is set
/// when a "U" field makes the label go straight to the printer.
QString montarConsultaListaCampos(const QList<CampoLayout> &campos, const QList<QPair<QString, TipoColuna>> &colunasDados,
                                  const QString &sqlDados, bool &direto);

/// Output lines of one row: columns whose names share the prefix before the
/// first "_" are joined, a change of prefix ends the line; lines are trimmed.
QStringList linhasListaCampos(const QStringList &nomes, const QStringList &valores);

/// One box label job on its own thread and its own connection (a clone of the
/// named one), under the process-wide printer lock, so jobs of a station never
/// interleave on the printer. Its messages are shown on the UI thread while it
/// waits. The object deletes itself once finished: hold it in a QPointer.
class TGeraEtiquetaTesteira : public QThread {
    Q_OBJECT
    Q_PROPERTY(bool processoTerminado READ processoTerminado)
public:
    /// Copies the record, clones the connection and starts the job at once.
    /// Box label jobs only: etqInterna must be false. A connection that cannot
    /// be cloned is shown as a message and no job starts (nullptr).
    static TGeraEtiquetaTesteira *CriarEtq(const TEtiqueta &etq, bool etqInterna);

    /// True once the job has ended, whatever its outcome.
    bool processoTerminado() const { return FprocessoTerminado.loadAcquire() != 0; }

    /// The lock every job holds from its start to its end.
    static QMutex &travaImpressora();

    bool validouEtq = false;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    qint32 tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    qint32 quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;

signals:
    /// After each label: its number in the job, the box number, whether it was printed.
    void etiquetaProcessada(int numero, const QString &numeroCaixa, bool impressa);

protected:
    void run() override;

private:
    TGeraEtiquetaTesteira(const TEtiqueta &etq, std::unique_ptr<Database> db);
    ~TGeraEtiquetaTesteira() override;
    /// Shows mensagemSincronizada on the UI thread and waits for the operator.
    void mostrarMensagem(const QString &texto, int tamanhoFonte, bool somErro);
    /// false: the job must stop (layout missing or inactive).
    bool imprimirEtiqueta(bool secundaria, bool &impressa);
    bool imprimirListaCampos(double idLayout, const QString &descricao, const QString &sqlLayout, bool ativo,
                             bool &impressa);
    void marcarSegundaVia(int valor);

    std::unique_ptr<Database> db_;
    QAtomicInt FprocessoTerminado{0};
};
