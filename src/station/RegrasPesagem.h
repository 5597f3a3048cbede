#pragma once
// Weight-capture rules of the weighing station: tare sums, net weight, the
// stability sequence that makes a box ready, and the checks that keep an
// unreadable frame from ever counting as a reading. No widgets, no database.

#include <QString>

class TBalanca;

namespace RegrasPesagem {

struct Taras {
    double carretilha = 0;  ///< trolley
    double gancheira = 0;   ///< hook rack
    double recipiente = 0;  ///< industrial recipient with its rods
    double balancim = 0;    ///< rocker beam
};

/// Trolley + hook rack + recipient + rocker beam.
double taraTotal(const Taras &t);
/// Tare while the weighing is closed: the recipient is not included.
double taraSemRecipiente(const Taras &t);
/// Recipient tare: rods × rod tare + recipient weight.
double taraRecipiente(double pesoRecipiente, double varas, double taraVara);
/// "-" followed by the tare in "0.000".
QString textoTara(double tara);
/// A weight in "0.000" (the station's point as decimal separator).
QString textoPeso(double peso, int decimais = 3);
/// The number shown in a weight label ("-3.300" gives -3.3); 0 when unreadable.
double valorTexto(const QString &texto);

/// Last stable readings and their counter. Reset: 1, 2, 3 so no two compare equal.
struct Estabilidade {
    double nPeso1 = 1, nPeso2 = 2, nPeso3 = 3;
    int contador = 0;
    void reiniciar() { nPeso1 = 1; nPeso2 = 2; nPeso3 = 3; contador = 0; }
};

/// What one stable reading did.
struct ResultadoEstavel {
    bool conta = false;       ///< the reading entered the sequence
    bool caixaPronta = false; ///< two consecutive equal stable readings, a new box
    bool rearma = false;      ///< below 1 kg: stability reset, a new box may start
    double liquido = 0;       ///< gross − tare
};

/// A stable gross reading (kg) in the fixed routine: below 1 kg resets and
/// re-arms; otherwise readings are paired 1–2, 3–4, … and two equal ones with
/// a positive net make the box ready when novaPesagem is set.
ResultadoEstavel leituraEstavel(Estabilidade &e, double bruto, double tara, bool novaPesagem);

/// The weight field of a reading is a plain, unsigned number inside the
/// reading (never the parser's "previous weight" fallback): a garbled, half,
/// negative or overload frame fails.
bool leituraLegivel(const TBalanca &parser, const QString &leitura);

} // namespace RegrasPesagem
