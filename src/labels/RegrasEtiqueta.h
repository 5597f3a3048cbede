#pragma once
// Label rules without widgets or a database: the box number and the number
// masks it is written with.

#include <QString>

namespace RegrasEtiqueta {

/// Mask used when a company has none: eight digits, zero-padded.
inline constexpr const char *MASCARA_NUMERO_CAIXA = "00000000";

/// An integer written with a numeric mask in the manner of the plant's other
/// programs: '0' is a digit always written, '#' a digit written only when the
/// number reaches it, text in quotes and any other character is kept where it
/// stands. A number longer than the mask keeps all its digits.
QString formatarMascara(qint64 valor, const QString &mascara);

/// The box number: the sequence value in the company's mask (eight digits
/// when the mask is blank), followed, when the company prints it, by a three
/// digit code - the line's factory code for the label generator and the
/// return weighing, the production line id for the weighing station.
QString numeroCaixa(qint64 sequencial, const QString &formato, bool imprimeEmpresa, qint64 codigoSufixo);

/// "ISENTO" (any letter case) marks a box that keeps its number on every copy.
bool numeroIsento(const QString &numeroCaixa);

} // namespace RegrasEtiqueta
