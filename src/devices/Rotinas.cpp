#include "Rotinas.h"

QString somenteDigitos(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString trocarCaractere(const QString &texto, QChar de, QChar para)
{
    QString out = texto;
    out.replace(de, para);
    return out;
}

QVariant primeiroNaoNulo(const QVariant &a, const QVariant &b)
{
    return a.isNull() ? b : a;
}
