#include "RegrasEtiqueta.h"

#include <QList>

namespace RegrasEtiqueta {

QString formatarMascara(qint64 valor, const QString &mascara)
{
    // Only the positive section counts; numbers here are never negative or fractional.
    QString mask = mascara;
    {
        bool quoted = false;
        QChar quote;
        for (qsizetype i = 0; i < mask.size(); ++i) {
            const QChar c = mask.at(i);
            if (quoted) {
                if (c == quote)
                    quoted = false;
            } else if (c == u'"' || c == u'\'') {
                quoted = true;
                quote = c;
            } else if (c == u';') {
                mask.truncate(i);
                break;
            }
        }
    }

    // Tokens: placeholders ('0', '#') and literal runs, in order.
    struct Token {
        bool placeholder;
        QChar ch;
        QString literal;
    };
    QList<Token> tokens;
    int placeholders = 0;
    int firstZero = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'0' || c == u'#') {
            if (c == u'0' && firstZero < 0)
                firstZero = placeholders;
            tokens.push_back({true, c, {}});
            ++placeholders;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype end = mask.indexOf(c, i + 1);
            const QString lit = end < 0 ? mask.mid(i + 1) : mask.mid(i + 1, end - i - 1);
            tokens.push_back({false, {}, lit});
            i = end < 0 ? mask.size() : end;
        } else if (c == u',' || c == u'.') {
            // Separators of fractional or grouped masks have no place in a whole number.
            continue;
        } else {
            tokens.push_back({false, {}, QString(c)});
        }
    }

    const bool negative = valor < 0;
    QString digits = QString::number(negative ? -valor : valor);
    if (placeholders == 0) {
        // A mask without digits would lose the number: it goes after the text.
        tokens.push_back({true, u'0', {}});
        firstZero = 0;
        placeholders = 1;
    }
    const int minDigits = firstZero < 0 ? 0 : placeholders - firstZero;
    if (digits == u"0" && minDigits == 0)
        digits.clear();
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), u'0') + digits;

    // Right to left: each placeholder takes the next digit; the first one takes all that remain.
    QString out;
    qsizetype pos = digits.size();
    int seen = 0;
    for (qsizetype t = tokens.size() - 1; t >= 0; --t) {
        const Token &tok = tokens.at(t);
        if (!tok.placeholder) {
            out.prepend(tok.literal);
            continue;
        }
        ++seen;
        if (seen == placeholders) {
            out.prepend(digits.left(pos));
            pos = 0;
        } else if (pos > 0) {
            out.prepend(digits.at(--pos));
        }
    }
    return negative ? QStringLiteral("-") + out : out;
}

QString numeroCaixa(qint64 sequencial, const QString &formato, bool imprimeEmpresa, qint64 codigoSufixo)
{
    const QString mascara = formato.trimmed().isEmpty() ? QString::fromLatin1(MASCARA_NUMERO_CAIXA) : formato.trimmed();
    QString numero = formatarMascara(sequencial, mascara);
    if (imprimeEmpresa)
        numero += formatarMascara(codigoSufixo, QStringLiteral("000"));
    return numero;
}

bool numeroIsento(const QString &numeroCaixa)
{
    return numeroCaixa.toUpper() == u"ISENTO";
}

} // namespace RegrasEtiqueta
