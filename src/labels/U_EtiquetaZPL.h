#pragma once
// Label parameters and the ZPL layout engine: a layout's data query runs with
// the parameters as bind values, and each row fills the layout's printer code
// through its <<COLUMN>> and <<UNICODE COLUMN>> placeholders.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

class Database;

/// A label layout that cannot be printed as configured; the text is the operator's message.
class EEtiqueta : public std::runtime_error {
public:
    explicit EEtiqueta(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

/// Data types of label parameters, numbered as the plant's layouts know them.
enum TFieldType : quint8 {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
};

struct TParametrosEtiqueta {
    QString nome;     ///< matched without regard to letter case
    QVariant valor;   ///< number, text, date-time or null
    TFieldType tipoDados = ftString;
};

/// Owns its records.
class TParametrosEtiquetaList {
public:
    /// Appends a record (the list takes it); returns its index.
    int Add(TParametrosEtiqueta *value);
    int Add(const QString &nome, const QVariant &valor, TFieldType tipo);
    TParametrosEtiqueta *Get(int index) const;
    /// First record whose name equals ParamName, both upper-cased; nullptr when none.
    TParametrosEtiqueta *GetParam(const QString &ParamName) const;
    int Count() const { return int(items_.size()); }
    TParametrosEtiqueta *Items(int index) const { return Get(index); }

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> items_;
};

namespace EtiquetaZPL {

/// A value made safe to stand in a ZPL field: in a field that declares ^FH the
/// command characters ^ and ~ and the hex indicator become hex escapes (printed
/// as they are); elsewhere they become blanks. Control characters become blanks.
QString valorSeguro(const QString &valor, QChar indicadorHex);

/// The hex indicator of the field the position lies in (after ^FH), or a null
/// QChar when that field has no ^FH.
QChar indicadorHexNaPosicao(const QString &zpl, qsizetype pos);

/// One row of a field-list layout with every variable field made safe as
/// valorSeguro does, each value read at its place in the label: after
/// impresso (what the earlier rows and fields of the label hold), which grows
/// by the row. Constants pass as they are.
QStringList valoresSeguros(const QStringList &valores, const QList<bool> &variaveis, QString &impresso);

/// Replaces every "<<nome>>" (any letter case) when "<<nome>>" appears as
/// written, and then every "<<UNICODE nome>>" by the value read as UTF-16 hex.
QString substituirColuna(const QString &texto, const QString &nome, const QString &valor, const QByteArray &valorHex);

} // namespace EtiquetaZPL

/// Prints one label per row of the layout's data query on porta. sqlEtiqueta,
/// when not empty, replaces the layout's query; resolucao "1", "2", "3" or
/// empty for the station's. Every failure raises with its message; rows
/// already sent stay printed. Runs on db (the shared connection when omitted).
bool imprimirEtiquetaZPL(Database &db, TParametrosEtiquetaList &parametros, const QString &porta,
                         const QString &sqlEtiqueta, const QString &resolucao, double idLayoutExp);
bool imprimirEtiquetaZPL(TParametrosEtiquetaList &parametros, const QString &porta, const QString &sqlEtiqueta,
                         const QString &resolucao, double idLayoutExp);
