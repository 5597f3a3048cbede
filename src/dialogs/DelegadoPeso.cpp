/*
 * Formats weights with three decimals and a dot, whatever the locale; null or non-numeric values
 * keep their own text.
 */
#include "DelegadoPeso.h"

#include <cmath>

QString DelegadoPeso::displayText(const QVariant &valor, const QLocale &) const
{
    bool ok = false;
    double kg = valor.toDouble(&ok);
    if (!ok || valor.isNull())
        return valor.toString();
    // Half the last shown digit: -0.0004 becomes 0.
    if (std::fabs(kg) < 0.0005)
        kg = 0; // no "-0.000"
    return QString::number(kg, 'f', 3);
}
