#pragma once
// Unit Rotinas: small text helpers shared by the station screens, and (later
// in this unit) the station record and its device channels.

#include <QString>
#include <QVariant>

/// Keeps only the characters "0" to "9".
QString somenteDigitos(const QString &texto);
/// Replaces every occurrence of one character by another ("A" to "1" in carcass sides).
QString trocarCaractere(const QString &texto, QChar de, QChar para);
/// a when a is not null, else b.
QVariant primeiroNaoNulo(const QVariant &a, const QVariant &b);
