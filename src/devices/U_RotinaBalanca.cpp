#include "U_RotinaBalanca.h"

#include "Rotinas.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Copy with 1-based index as the scale layouts are written: an index before
// the start counts from the start, a count past the end stops at the end.
QString copiar(const QString &s, int indice, int quantidade)
{
    int inicio = indice < 1 ? 0 : indice - 1;
    if (inicio >= s.size() || quantidade <= 0)
        return {};
    return s.mid(inicio, quantidade);
}

QString removerPrimeiro(QString s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
    return s;
}

// Digits with at most one '.' between blanks at either end; anything else
// (inner blanks, signs, letters) does not convert. The point is the decimal
// point whatever the process locale says: under a comma locale strtold would
// stop at it and the reading would silently repeat the previous weight.
std::optional<long double> converter(const QString &campo)
{
    const QString t = campo.trimmed();
    long double mantissa = 0;
    int pontos = 0, digitos = 0, decimais = 0;
    for (QChar c : t) {
        if (c == u'.') {
            ++pontos;
        } else if (c >= u'0' && c <= u'9') {
            ++digitos;
            mantissa = mantissa * 10 + (c.unicode() - u'0');
            if (pontos)
                ++decimais;
        } else {
            return std::nullopt;
        }
    }
    if (pontos > 1 || digitos == 0)
        return std::nullopt;
    // One correctly rounded division, as strtold would give for the same text.
    return decimais ? mantissa / std::pow(10.0L, static_cast<long double>(decimais)) : mantissa;
}

} // namespace

TBalanca::TBalanca() = default;

long double TBalanca::extrairPeso(const QString &leitura) const
{
    QString semQuebras = leitura;
    semQuebras.remove(u'\r');
    semQuebras.remove(u'\n');

    QString campo = copiar(semQuebras, FPosicaoInicioPeso, FTamanhoPeso);
    campo = removerPrimeiro(campo, u',');
    campo = removerPrimeiro(campo, u'.');

    QString soDigitos;
    for (QChar c : campo)
        if (c >= u'0' && c <= u'9')
            soDigitos += c;
    QString comparado = removerPrimeiro(campo, u'.');
    comparado.remove(u' ');
    if (soDigitos != comparado)
        return FPesoAnterior;

    const auto valor = converter(campo);
    if (!valor)
        return FPesoAnterior;
    return *valor / std::pow(10.0L, static_cast<long double>(FCasasDecimaisPeso));
}

QString TBalanca::caracterEstabilizacao(const QString &leitura) const
{
    return copiar(leitura, FPosicaoCaracterEstabilizacao, 1);
}

void TBalanca::processarString(const QVariant &stringBalanca)
{
    FStringProcessada = false;
    const QString s = stringBalanca.toString();
    try {
        FPeso = extrairPeso(s);
        if (FPeso == FPesoAnterior)
            ++QuantidadeVezesPesoVerificado;
        else
            QuantidadeVezesPesoVerificado = 0;

        if (FUtilizaEstabilizacaoBalanca == 1 && caracterEstabilizacao(s) == FCaracterPesoEstavel)
            FPesoEstavel = true;
        else if (FUtilizaEstabilizacaoBalanca != 0)
            FPesoEstavel = false;
        else
            FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
    } catch (...) {
        FPeso = FPesoAnterior;
        FPesoEstavel = FPesoEstavelAnterior;
        return;
    }

    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;

    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
    FStringProcessada = true;
}

bool TBalanca::leituraLegivel(const QString &leitura) const
{
    QString semQuebras = leitura;
    semQuebras.remove(u'\r');
    semQuebras.remove(u'\n');
    // A half frame ends inside the weight field or before the stability mark.
    const int fimPeso = PosicaoInicioPeso() + TamanhoPeso() - 1;
    if (TamanhoPeso() <= 0 || semQuebras.size() < fimPeso || semQuebras.size() < PosicaoCaracterEstabilizacao())
        return false;
    TBalanca prova = *this;
    prova.setPesoAnterior(std::numeric_limits<long double>::quiet_NaN());
    const long double p = prova.extrairPeso(leitura);
    return !std::isnan(static_cast<double>(p)) && p >= 0;
}

void TBalanca::configurar(const TParametrizacaoPeriferico &r)
{
    setPosicaoCaracterEstabilizacao(qint16(r.PosicoesInicioEstab));
    setCaracterPesoEstavel(r.CaracterEstab);
    setPosicaoInicioPeso(qint16(r.PosicoesInicioPeso));
    setTamanhoPeso(qint16(r.TamanhoString));
    setCasasDecimaisPeso(qint16(r.NumeroDecimais));
    setUtilizaEstabilizacaoBalanca(qint16(r.UtilizaEstabilizacaoBalanca));
    setQuantidadeVerificacoesPeso(qint16(r.QuantidadeVerificacaoPeso));
    setUtilizaProtocoloPrt1(r.protocoloBalancaPrix == 1);
}
