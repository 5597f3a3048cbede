#pragma once
// Rules of the order list that need neither widgets nor the database: how
// quantities are written and which colour a row's text takes.

#include <QColor>
#include <QString>
#include <QVariant>

/// Quantities as the grid shows them: no decimals, thousands grouped ("##,###,##0");
/// empty for a null value.
QString formataQuantidade(const QVariant &valor);
/// Footer sums: no decimals, no grouping ("0").
QString formataTotal(double valor);

/// Text colour of a non-selected row, from its order situation, its derived plan
/// situation and the "utiliza_rendimento" flag; invalid = the default colours.
QColor corTextoOrdem(const QString &situacao, const QString &situacaoTabelaPcp, bool utilizaRendimento);
/// Colours of the selected row.
inline QColor corFundoSelecionada() { return QColor(10, 36, 106); }
inline QColor corTextoSelecionada() { return QColor(Qt::white); }
