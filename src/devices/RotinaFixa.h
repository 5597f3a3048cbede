#pragma once
// The scales with a fixed reading routine (TOLEDO, LIDER, DIGITRON): each
// packet is read by the model and layout of the scale's device record, with
// nothing kept between packets. The station and the return screen both read
// these scales through here.

#include <QString>
#include <optional>

struct TParametrizacaoPeriferico;

namespace RotinaFixa {

/// One reading of a scale on a fixed routine.
struct Leitura {
    double bruto = 0;     ///< kg
    bool estavel = false; ///< the stability character is the record's
};

/// A packet read by the model and layout of the scale's device record (start
/// and end characters, model, positions, decimals, stability character).
/// Empty when the packet holds no frame of that model, or its weight is
/// unreadable, negative or out of range: such a packet is neither shown nor
/// counted.
std::optional<Leitura> ler(const TParametrizacaoPeriferico &registro, const QString &pacote);

/// Gross of a fixed-layout weight text (over 10^decimals); false when the
/// text is not a plain unsigned number.
bool pesoFixo(const QString &texto, int decimais, double &bruto);

/// TOLEDO status B ('0'..'?'): bit 1 says the weight is negative, bit 2 out
/// of range; the digits of such a frame are no reading.
bool statusToledoSemPeso(QChar statusB);

} // namespace RotinaFixa
