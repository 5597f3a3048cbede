/*
 * Turns one packet of text into a weight and a stability flag, using the device record for the
 * delimiters and layout. ler() finds the frame, cuts the weight text and the stability character
 * by model, and lets pesoFixo() accept or refuse the text. An unknown model leaves the text empty
 * and so gives no reading.
 */
#include "RotinaFixa.h"

#include "Rotinas.h"

#include <QLocale>
#include <cmath>

namespace RotinaFixa {

bool pesoFixo(const QString &texto, int decimais, double &bruto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    int pontos = 0;
    for (QChar c : t) {
        if (c == u'.')
            ++pontos;
        else if (c < u'0' || c > u'9')
            return false;
    }
    if (pontos > 1 || t == QLatin1String("."))
        return false;
    // The division applies even when the text has its own point: "001234" with 2 decimals gives
    // 12.34, and "12.5" with 1 gives 1.25.
    bruto = QLocale::c().toDouble(t) / std::pow(10.0, decimais);
    return true;
}

bool statusToledoSemPeso(QChar statusB)
{
    const char16_t c = statusB.unicode();
    return c >= u'0' && c <= u'?' && (c & 0x06) != 0;
}

std::optional<Leitura> ler(const TParametrizacaoPeriferico &reg, const QString &texto)
{
    const QChar inicio(reg.CaracterInicio);
    const QChar fim(reg.CaracterFim);
    const QString modelo = reg.Balanca.trimmed().toUpper();
    QString linha = texto;
    // Positions count from 1, so 0 means not found.
    const int s = int(linha.indexOf(inicio)) + 1;
    const int e = int(linha.indexOf(fim, qMax(0, s))) + 1;
    if (!(s > 0 && s < e && (linha.at(s - 1) == inicio || modelo == QLatin1String("DIGITRON"))))
        return std::nullopt;
    QString c, w;
    if (modelo == QLatin1String("TOLEDO")) {
        c = linha.mid(s + 1, 1);
        if (!c.isEmpty() && statusToledoSemPeso(c.at(0)))
            return std::nullopt; // its digits carry no sign
        // With the start character at index 0, s is 1: status B is at index 2 and the six weight
        // digits are at 4 to 9.
        linha = linha.mid(s + 3, e - s - 2);
        w = linha.left(6);
    } else if (modelo == QLatin1String("LIDER")) {
        const int ultimo = int(texto.lastIndexOf(inicio, e - 1));
        const QString conteudo = texto.mid(ultimo + 1, e - ultimo - 2);
        c = conteudo.right(1);
        w = c.isEmpty() ? QString() : conteudo.left(conteudo.indexOf(c));
        w.replace(u',', u'.');
    } else if (modelo == QLatin1String("DIGITRON")) {
        c = linha.mid(reg.PosicoesInicioEstab - 1, 1);
        linha = linha.mid(s - 1, e - 1);
        const QString campo = linha.mid(reg.PosicoesInicioPeso - 1, reg.TamanhoString).trimmed();
        for (QChar ch : campo)
            if (ch.isDigit())
                w += ch;
        if (w.size() != campo.size())
            w.clear(); // a sign or letter in the field: not a weight
    }
    Leitura l;
    if (!pesoFixo(w, reg.NumeroDecimais, l.bruto))
        return std::nullopt;
    l.estavel = !c.isEmpty() && c == reg.CaracterEstab;
    return l;
}

} // namespace RotinaFixa
