/*
 * Turns raw scale readings and tare parts into net weights, display texts and a verdict on whether
 * a box is ready. The caller owns the Estabilidade that leuturaEstavel updates and must pass the
 * same one for successive readings. The other functions keep nothing between calls.
 */
#include "RegrasPesagem.h"

#include "devices/U_RotinaBalanca.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace RegrasPesagem {

double taraTotal(const Taras &t)
{
    return t.carretilha + t.gancheira + t.recipiente + t.balancim;
}

double taraSemRecipiente(const Taras &t)
{
    return t.carretilha + t.gancheira + t.balancim;
}

double taraRecipiente(double pesoRecipiente, double varas, double taraVara)
{
    return varas * taraVara + pesoRecipiente;
}

QString textoPeso(double peso, int decimais)
{
    // With 3 decimals, anything closer to zero than 0.0005 would print as zero, so its sign is
    // dropped.
    if (std::fabs(peso) < 0.5 * std::pow(10.0, -decimais))
        peso = 0; // no "-0.000"
    return QString::number(peso, 'f', decimais);
}

QString textoTara(double tara)
{
    return u'-' + textoPeso(tara);
}

double valorTexto(const QString &texto)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok ? v : 0;
}

ResultadoEstavel leituraEstavel(Estabilidade &e, double bruto, double tara, bool novaPesagem)
{
    ResultadoEstavel r;
    r.liquido = bruto - tara;
    if (bruto < 1) {
        e.reiniciar();
        r.rearma = true;
        return r;
    }
    r.conta = true;
    e.contador += 1;
    if (e.contador == 1) {
        e.nPeso1 = bruto;
    } else {
        e.nPeso2 = bruto;
        e.contador = 0;
    }
    // The test runs after each reading, odd ones included: 20, 21, 21 is ready on the third, which
    // overwrites nPeso1 and meets the 21 kept in nPeso2.
    r.caixaPronta = novaPesagem && r.liquido > 0 && e.nPeso1 > 0 && e.nPeso1 == e.nPeso2;
    return r;
}

bool leituraLegivel(const TBalanca &parser, const QString &leitura)
{
    return parser.leituraLegivel(leitura);
}

} // namespace RegrasPesagem
