#include "PortMap.h"

#include "Rotinas.h"

#include <QRegularExpression>
#include <QSettings>

namespace PortMap {

QString arquivo()
{
    return arquivoEstacao(QStringLiteral("ESTACAO.INI"));
}

Destino localizar(const QString &nomePorta)
{
    const QString nome = nomePorta.trimmed();
    if (nome.isEmpty())
        return {nome, Destino::Desconhecido};
    if (nome.startsWith(u'/') || nome.startsWith(QStringLiteral("tcp://"), Qt::CaseInsensitive))
        return {nome, Destino::Direto};
    {
        QSettings s(arquivo(), QSettings::IniFormat);
        const QString mapeado = s.value(QStringLiteral("PortMap/") + nome.toUpper()).toString().trimmed();
        if (!mapeado.isEmpty())
            return {mapeado, Destino::Mapeado};
    }
    static const QRegularExpression com(QStringLiteral("^(COM|LPT)([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(nome);
    if (m.hasMatch()) {
        // Names count from 1 and devices from 0, so COM3 gives /dev/ttyS2; the pattern refuses
        // COM0, which would give -1.
        const int n = m.captured(2).toInt() - 1;
        return {(m.captured(1).toUpper() == u"COM" ? QStringLiteral("/dev/ttyS") : QStringLiteral("/dev/lp"))
                    + QString::number(n),
                Destino::Padrao};
    }
    return {nome, Destino::Desconhecido};
}

QString resolver(const QString &nomePorta)
{
    return localizar(nomePorta).caminho;
}

void definir(const QString &nomePorta, const QString &destino)
{
    QSettings s(arquivo(), QSettings::IniFormat);
    const QString chave = QStringLiteral("PortMap/") + nomePorta.trimmed().toUpper();
    if (destino.trimmed().isEmpty())
        s.remove(chave);
    else
        s.setValue(chave, destino.trimmed());
    s.sync();
}

} // namespace PortMap
