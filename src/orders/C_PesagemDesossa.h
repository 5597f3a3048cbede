#pragma once
// Layout of the production order list "Entrada Produção": the controls, the
// datasets (their statements are in PesagemDesossaSql) and the grid with its
// bands and footer. Behaviour lives in U_PesagemDesossa.

#include "dialogs/C_Form5.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <memory>

class Query;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QHeaderView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

/// The columns of the order grid. "O. P." is shown first but is not the model's
/// first column: a group row spans from the first column, and "O. P." is hidden
/// exactly on the lines that group.
enum class ColunaOrdem {
    DescricaoLocal,
    IdTabelaPcp,
    DescricaoTabelaPcp,
    CodigoProduto,
    DescricaoProduto,
    Quantidade,
    Pesadas,
    Unidade,
    DataAbate,
    Placa,
    SituacaoTabelaPcp,
    SituacaoOp,
};
constexpr int ColunasOrdem = int(ColunaOrdem::SituacaoOp) + 1;

/// Field of the list shown in a column ("ID_TABELA_PCP" ...).
QString campoColuna(ColunaOrdem coluna);
/// Column showing a field, or -1.
int colunaDoCampo(const QString &campo);


/// The grid's data: the rows of the list, flat or grouped under their
/// "DESC_QUEBRA" (all groups expanded by the view). Each order row keeps its
/// record number in the list statement, so the view and the cursor follow
/// each other.
class OrdemGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit OrdemGridModel(QObject *parent = nullptr);

    /// Takes a copy of every row of the open statement; the cursor does not move.
    void carrega(Query &lista, bool agrupar);
    void limpa();

    void setUtilizaRendimento(bool v) { utilizaRendimento_ = v; }
    bool agrupado() const { return agrupar_; }

    int recordCount() const { return int(linhas_.size()); }
    /// Model index (column 0) of the record at position recNo (0-based).
    QModelIndex indiceRegistro(int recNo) const;
    /// Record position of an index, or -1 for a group row.
    int registroDoIndice(const QModelIndex &index) const;
    /// Field value of a record.
    QVariant valor(int recNo, const QString &campo) const;
    double soma(const QString &campo) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Grupo {
        QString titulo;
        QVector<int> registros;
    };
    QStringList campos_;
    QVector<QVector<QVariant>> linhas_;
    QVector<Grupo> grupos_;
    QVector<int> grupoDoRegistro_;
    bool agrupar_ = false;
    bool utilizaRendimento_ = false;
};

/// Band captions above the grid's column headers, following column widths.
class BandasGrid : public QWidget {
    Q_OBJECT
public:
    BandasGrid(QTreeView *grid, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QTreeView *grid_;
};

/// Footer sums under the "Programada" and "Realizada" columns.
class RodapeGrid : public QWidget {
    Q_OBJECT
public:
    RodapeGrid(QTreeView *grid, QWidget *parent = nullptr);
    void setTotais(const QString &quantidade, const QString &pesadas);
    QString totalQuantidade() const { return quantidade_; }
    QString totalPesadas() const { return pesadas_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QTreeView *grid_;
    QString quantidade_, pesadas_;
};

/// Point size of the order grid: setting "OrdensProducao/TamanhoFonteGrade"
/// of the station (default 11).
double TamanhoFonteGrade();

class TCF_PesagemDesossa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossa(QWidget *parent = nullptr);
    ~TCF_PesagemDesossa() override;

    // Header
    QComboBox *DBLookupComboBox2;  ///< line: ID_LINHA_PRODUCAO, shows DESCRICAO of Q_Linha
    QLabel *lblLinha;
    QLabel *lblProcesso;
    QComboBox *cmbProcessos;       ///< process: ID_PROCESSO, shows DESCRICAO_PROCESSO of Q_Processo
    QLabel *lblData;
    QDateEdit *AdrockDateTimeEdit1;
    QLabel *lblTerminal;
    QLabel *txtTerminal;
    QWidget *pnlCabecalho;

    // Situation filter of type 'I' lines
    QGroupBox *pnlFiltraSituacao;
    QCheckBox *chkProgramada;
    QCheckBox *chkIniciado;   ///< "Ativa"
    QCheckBox *chkEncerrada;  ///< "Desativada"

    // Grid
    QTreeView *cxGrid1;
    OrdemGridModel *cxGrid1DBBandedTableView1;
    BandasGrid *bandasGrid;
    RodapeGrid *rodapeGrid;
    QPlainTextEdit *memoObservacao;  ///< OBSERVACAO_ORDEM_PRODUCAO of the current order

    // Toolbar (ToolBar1 of the base screen, which also holds B_Sair)
    QFrame *pnlIniciar;
    QPushButton *btnIniciar;
    QFrame *pnlParar;
    QPushButton *btnParar;
    QFrame *divisor1;
    QFrame *divisor2;
    QPushButton *B_Localiza;
    QPushButton *b_imprime;
    QPushButton *B_Encerra;    ///< "Encerrar Ordem"
    QPushButton *B_EncerrarOP; ///< "Finalizar"
    QPushButton *b_detalhe;    ///< hidden "Detalhes"

    // Statements on the shared connection
    std::unique_ptr<Query> Q_Linha;
    std::unique_ptr<Query> Q_LinhaPadrao;
    std::unique_ptr<Query> Q_Parametros;
    std::unique_ptr<Query> Q_Processo;
    std::unique_ptr<Query> Q_Parametro_Balanca;
    std::unique_ptr<Query> Q_PesagemDesossa;

    /// Shows or hides a grid column by its field.
    void setColunaVisivel(ColunaOrdem coluna, bool visivel);
    /// Column widths for the grid's font and what the columns now hold.
    void ajustaLarguras();
    bool colunaVisivel(ColunaOrdem coluna) const;

protected:
    /// Iniciar, Parar | Sair | Localizar, Imprime, Encerrar Ordem, Finalizar.
    void ordenaBarraFerramentas();
};
