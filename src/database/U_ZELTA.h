#pragma once
// Small routines every screen uses for recurring database questions. Each runs
// its own short-lived Query on the shared connection "Data_Base" and never
// commits: callers own the transaction.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

class Query;
class QWidget;

/// The session rows "*BDE*KEY" of this connection as "KEY=value\r\n" lines in
/// N_VALUE order; the rows are deleted (consumed), not committed here.
QString LeParametrosSessao();
/// Server clock (zelta.sysdate()).
QDateTime DataHoraServidor();
/// Day number with the time as fraction (days since 30/12/1899), for clock comparisons.
double DataHoraParaDias(const QDateTime &dt);
/// Current company of the session.
qint64 EmpresaAtual();
/// Legal name in upper case; "<Todas>" for codes <= 0 without a query; empty when unknown.
QString NomeEmpresa(double codigoEmpresa);
/// Logo of the current company; a null image when there is none or on any error.
QImage LogotipoEmpresa();
/// Login name of the session (not the role set after connecting).
QString UsuarioBanco();
/// Value of a column of ZELTA.CONFIG_ZELTA (first row), or a null QVariant.
/// The column must be a plain identifier.
QVariant ConfigZelta(const QString &coluna);
/// First column of the first row of table where keyColumn = key (and the extra
/// condition); a null QVariant when none. Table and columns must be plain
/// identifiers (schema.table allowed); the condition comes from our own code only.
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicao = {});
/// Next value of a sequence; any error becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString &sequencia);
void LimpaClausulaIn(int chave);
/// Numbers go to NUMERO, dates to DATA, texts to CARACTER; other types raise "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const QVariant &valor);
/// ClientName when usable, else the host name (15 characters); upper case.
QString NomeEstacao();
/// Marks a label layout as used now, on the connection of that name.
void SetarDataUtilizacaoLayout(const QString &databaseName, double idLayoutExp);
/// Every occurrence replaced, left to right; replacements are never rescanned.
QString SubstituiTexto(const QString &texto, const QString &procura, const QString &substitui);
/// SubstituiTexto on every line of the statement, in place.
void SubstituiSQL(Query &query, const QString &marcador, const QString &substitui);
/// Hex digit pairs read as UTF-16 code units, low byte first.
QString HexParaTexto(const QByteArray &hex);
/// True when the current record of the dataset has pending changes.
bool RegistroAlterado(const Query *query);
/// Enables or disables the editable controls inside a container, recursively;
/// single-line edits become read-only instead.
void HabilitaControles(QWidget *container, bool habilita);

/// A plain SQL identifier (letters, digits, _ and $, not starting with a digit),
/// optionally qualified by one schema; what ConfigZelta and BuscaValor accept.
bool IdentificadorSimples(const QString &nome, bool permiteSchema);
