/*
 * Turns order values into what the list shows. The formatters round to whole units before writing
 * digits, and the colour choice depends only on its three arguments.
 */
#include "RegrasOrdens.h"

#include <cmath>

QString formataQuantidade(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // Half away from zero, as the plant's reports round.
    const double v = std::round(valor.toDouble());
    // Grouping works on bare digits, so the sign waits: -1234567.5 rounds to -1234568 and ends as
    // -1,234,568.
    QString digitos = QString::number(std::fabs(v), 'f', 0);
    for (int i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char(','));
    return v < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString formataTotal(double valor)
{
    const double v = std::round(valor);
    // -0.4 rounds to negative zero; plain 0.0 replaces it, which avoids "-0".
    return QString::number(v == 0 ? 0.0 : v, 'f', 0);
}

QColor corTextoOrdem(const QString &situacao, const QString &situacaoTabelaPcp, bool utilizaRendimento)
{
    const QColor cinza(128, 128, 128);
    if (situacao == QLatin1String("A"))
        return cinza;
    if (utilizaRendimento) {
        if (situacao == QLatin1String("P") && situacaoTabelaPcp == QLatin1String("Programada"))
            return QColor(Qt::black);
        if (situacao == QLatin1String("P") && situacaoTabelaPcp == QLatin1String("Iniciada"))
            return QColor(0, 128, 0);
        return {};
    }
    if (situacao == QLatin1String("P"))
        return QColor(Qt::black);
    return {};
}
