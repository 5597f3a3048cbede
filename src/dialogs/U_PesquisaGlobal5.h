#pragma once
// The shared search dialog. A caller hands over a statement and gets back one
// column of the row the operator chose (Null when nothing was chosen). The
// statement is wrapped so a filter and an order can be swapped in by line:
//
//   SELECT * FROM (
//   <the caller's statement>
//   ) PESQUISA
//   /* Clausula WHERE */
//   [WHERE <column expression> <predicate>]
//   /* Clausula ORDER BY */
//   [ORDER BY "<column>"]
//
// The operator's search text is always a bind parameter, never statement text.

#include "C_PesquisaGlobal5.h"

#include <QVariant>
#include <QVariantMap>
#include <memory>

class Database;
class DataSetModel;
class Query;

enum pgStyle { pgSingle, pgWordSearch };

/// The comparison part of a word-search filter and the value bound to it.
struct TPredicado {
    QString sql;    ///< e.g. "LIKE :PESQUISA_GLOBAL5_TEXTO ESCAPE ''"
    QString valor;  ///< the bound value (with the pattern's wildcards)
};

class TF_PesquisaGlobal5 : public TCF_PesquisaGlobal5 {
    Q_OBJECT
public:
    /// db: the connection to search on; nullptr = the shared "Data_Base".
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr, Database *db = nullptr);
    ~TF_PesquisaGlobal5() override;

    static constexpr const char *MarcadorWhere = "/* Clausula WHERE */";
    static constexpr const char *MarcadorOrderBy = "/* Clausula ORDER BY */";
    /// Name of the search text's parameter; no caller's statement uses it.
    static constexpr const char *ParametroPesquisa = "PESQUISA_GLOBAL5_TEXTO";

    /// Lists SQL and returns column ResultField (1-based, ROWID counted) of
    /// the chosen row, or a null QVariant when the operator cancels, closes
    /// the window or confirms an empty grid. binds: values for the caller's
    /// own parameters, kept for every reopening during this search.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField, const QVariantMap &binds = {});

    /// Filter comparison for an operator of ComboBox2 and a trimmed text.
    /// Refuses operators outside that list: the text goes into the statement.
    /// parametro: how the bound text appears in the comparison (a conversion
    /// around the parameter, say).
    static TPredicado Predicado(const QString &operador, const QString &valor, const QString &parametro = {});
    /// A result column name as a quoted identifier ("" doubled). A name the
    /// data layer upper-cased from an unquoted server name goes back to lower case.
    static QString IdentificadorColuna(const QString &nomeCampo);

    /// The statement lines as they stand (for checks and diagnostics).
    QStringList linhasSQL() const;
    ::Query *query() const { return query_.get(); }

    /// Runs the word search (button, F3, Enter in the search text).
    void B_LocalizaClick();
    /// Orders by the clicked column, keeping the filter.
    void DBGrid1TitleClick(int column);

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void abreQuery();
    void escondeRowId();
    static int linhaMarcador(const QStringList &lines, const QString &marker);

    Database *db_;
    std::unique_ptr<::Query> query_;
    std::unique_ptr<DataSetModel> model_;
    QVariantMap binds_;
    QString valorFiltro_;
    bool temFiltro_ = false;
    bool focoNaPesquisa_ = false;
};

/// The single search dialog, created at module load.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
