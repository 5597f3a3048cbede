/*
 * Fills ZPL layouts with query data and sends one label per row to a printer. imprimirEtiquetaZPL
 * picks the template for the printer resolution, binds the caller's parameters to the data query,
 * and replaces the column placeholders in a fresh copy of the template for each row. Each value
 * passes through valorSeguro, which needs to know whether the surrounding field declares ^FH;
 * indicadorHexNaPosicao finds that out from the text before the value. Configuration problems are
 * raised as EEtiqueta before the first label goes out.
 */
#include "U_EtiquetaZPL.h"

#include "EtiquetaSql.h"
#include "Impressora.h"
#include "database/Database.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"

#include <QCoreApplication>
#include <QLocale>

namespace {


// The id as the workstation writes a number.
QString textoId(double id)
{
    // Without this option a locale may write 1234567 with group separators. Fifteen significant
    // digits keep whole ids of that length out of exponent form.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(id, 'g', 15);
}

// Binds one value according to its declared type, not the type the QVariant holds. Failures leave
// as std::invalid_argument, which imprimirEtiquetaZPL turns into a message naming the parameter.
void vincular(Param &p, const TParametrosEtiqueta &r)
{
    const QVariant &v = r.valor;
    if (!v.isValid() || v.isNull()) {
        // A null value is accepted only when its type is declared.
        if (r.tipoDados == ftUnknown)
            throw std::invalid_argument("tipo");
        p.SetNull();
        return;
    }
    bool ok = true;
    switch (r.tipoDados) {
    case ftString:
        p.AsString(v.toString());
        break;
    case ftSmallint:
    case ftInteger:
    case ftWord: {
        // Text that is not a whole number clears ok; nothing is bound then, and the check after
        // the switch throws.
        const qlonglong n = v.toLongLong(&ok);
        if (ok)
            p.AsInteger(n);
        break;
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
        const double d = v.toDouble(&ok);
        if (ok)
            p.AsFloat(d);
        break;
    }
    case ftBoolean:
        // canConvert looks only at whether the held type can become a bool, not at the value
        // itself.
        ok = v.canConvert<bool>();
        if (ok)
            p.AsBoolean(v.toBool());
        break;
    case ftDate:
    case ftTime:
    case ftDateTime: {
        // A bare date becomes the start of that day, so the date and date-time branches below work
        // from one valid QDateTime.
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        ok = dt.isValid();
        if (ok) {
            if (r.tipoDados == ftDate)
                p.AsDate(dt.date());
            else
                p.AsDateTime(dt);
        }
        break;
    }
    default:
        ok = false;
    }
    if (!ok)
        throw std::invalid_argument("valor");
}

} // namespace

// The record must come from new and must not be deleted by the caller or added twice, since the
// list frees it. Pointers to records stay valid as the list grows, because only the owning
// pointers move.
int TParametrosEtiquetaList::Add(TParametrosEtiqueta *value)
{
    items_.emplace_back(value);
    return int(items_.size()) - 1;
}

int TParametrosEtiquetaList::Add(const QString &nome, const QVariant &valor, TFieldType tipo)
{
    return Add(new TParametrosEtiqueta{nome, valor, tipo});
}

TParametrosEtiqueta *TParametrosEtiquetaList::Get(int index) const
{
    // A bad index throws, whereas an unknown name in GetParam gives nullptr and is left to the
    // caller to test.
    if (index < 0 || index >= Count())
        throw std::out_of_range("TParametrosEtiquetaList index " + std::to_string(index));
    return items_[size_t(index)].get();
}

TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &ParamName) const
{
    const QString procurado = QLocale().toUpper(ParamName);
    for (const auto &p : items_)
        if (QLocale().toUpper(p->nome) == procurado)
            return p.get();
    return nullptr;
}

namespace EtiquetaZPL {

// With indicator '_' the value "A^B" becomes "A_5EB", and a literal '_' becomes "_5F" so that it
// is not read as the start of an escape. With a null indicator "A^B" becomes "A B".
QString valorSeguro(const QString &valor, QChar indicadorHex)
{
    QString out;
    out.reserve(valor.size());
    for (const QChar c : valor) {
        const bool comando = c == u'^' || c == u'~';
        // Control characters are tested first, so they turn into blanks even where escapes are
        // available.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            out += u' ';
        } else if (!indicadorHex.isNull() && (comando || c == indicadorHex)) {
            // Escapes are written per UTF-8 byte, each with two digits; an indicator outside ASCII
            // therefore takes several. Only the digits are upper-cased, not the indicator.
            for (const char b : QString(c).toUtf8())
                out += indicadorHex + QStringLiteral("%1").arg(uchar(b), 2, 16, QChar(u'0')).toUpper();
        } else if (comando) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Looks back from pos to the last ^FS, or to the start of the text, and searches that stretch for
// ^FH. For a position right after "^FH^FD" the result is '_'; after "^FH#^FD" it is '#'.
QChar indicadorHexNaPosicao(const QString &zpl, qsizetype pos)
{
    const qsizetype fimCampo = pos > 0 ? zpl.lastIndexOf(QStringLiteral("^FS"), pos - 1, Qt::CaseInsensitive) : -1;
    const qsizetype inicio = fimCampo < 0 ? 0 : fimCampo + 3;
    const QStringView campo = QStringView(zpl).mid(inicio, pos - inicio);
    const qsizetype fh = campo.lastIndexOf(QStringLiteral("^FH"), -1, Qt::CaseInsensitive);
    if (fh < 0)
        return {};
    // Only field data after ^FD or ^FV is read with the escapes.
    const QStringView depois = campo.mid(fh);
    if (!depois.contains(QStringLiteral("^FD"), Qt::CaseInsensitive) &&
        !depois.contains(QStringLiteral("^FV"), Qt::CaseInsensitive))
        return {};
    // A command character, comma or space after ^FH means that no indicator was given, so the
    // default applies.
    if (fh + 3 < campo.size()) {
        const QChar c = campo.at(fh + 3);
        if (c != u'^' && c != u'~' && c != u',' && !c.isSpace())
            return c;
    }
    return u'_';
}

QStringList valoresSeguros(const QStringList &valores, const QList<bool> &variaveis, QString &impresso)
{
    QStringList out;
    out.reserve(valores.size());
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // A field with no entry in variaveis counts as a constant and is not altered.
        const QString v = i < variaveis.size() && variaveis[i]
                              ? valorSeguro(valores[i], indicadorHexNaPosicao(impresso, impresso.size()))
                              : valores[i];
        // Constants must be appended too, because they carry the ^FH and ^FD that decide how the
        // next value is escaped.
        impresso += v;
        out << v;
    }
    return out;
}

namespace {

// Searches and reads the field context in the unchanged texto while building out separately, so an
// inserted value is not searched again in this pass. Each occurrence is escaped for its own field:
// the same value may be escaped in one and blanked in another.
QString substituirSeguro(const QString &texto, const QString &marcador, const QString &valor, Qt::CaseSensitivity cs)
{
    QString out;
    qsizetype de = 0;
    for (;;) {
        const qsizetype em = texto.indexOf(marcador, de, cs);
        if (em < 0)
            break;
        out += QStringView(texto).mid(de, em - de);
        out += valorSeguro(valor, indicadorHexNaPosicao(texto, em));
        de = em + marcador.size();
    }
    out += QStringView(texto).mid(de);
    return out;
}

} // namespace

// The exact-case test decides whether the plain marker is replaced at all; once it passes, other
// spellings of the marker are replaced too. The UNICODE marker is matched in exact case
// throughout.
QString substituirColuna(const QString &texto, const QString &nome, const QString &valor, const QByteArray &valorHex)
{
    QString t = texto;
    const QString marcador = QStringLiteral("<<") + nome + QStringLiteral(">>");
    if (t.contains(marcador, Qt::CaseSensitive))
        t = substituirSeguro(t, marcador, valor, Qt::CaseInsensitive);
    const QString marcadorUnicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
    if (t.contains(marcadorUnicode, Qt::CaseSensitive))
        t = substituirSeguro(t, marcadorUnicode, HexParaTexto(valorHex), Qt::CaseSensitive);
    return t;
}

} // namespace EtiquetaZPL

// Layout, resolution, template and parameters are checked before the data query opens, so these
// errors cannot leave a job half printed. A failure while the rows are being sent leaves the
// earlier labels printed.
bool imprimirEtiquetaZPL(Database &db, TParametrosEtiquetaList &parametros, const QString &porta,
                         const QString &sqlEtiqueta, const QString &resolucao, double idLayoutExp)
{
    QString res = resolucao;
    if (res.isEmpty()) {
        Query emp(db);
        emp.SQL << EtiquetaSql::empresaAtual();
        emp.Open();
        Query q(db);
        q.SQL << EtiquetaSql::resolucaoEstacao();
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(emp.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
        q.ParamByName(QStringLiteral("ESTACAO")).AsString(NomeEstacao());
        q.Open();
        // A station with no configuration row is treated as resolution "1".
        res = q.IsEmpty() ? QStringLiteral("1") : q.FieldByName(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")).AsString();
    }

    const QString id = textoId(idLayoutExp);
    Query layout(db);
    layout.SQL << EtiquetaSql::layoutZpl();
    layout.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat(idLayoutExp);
    layout.Open();
    if (layout.IsEmpty())
        throw EEtiqueta(QCoreApplication::translate("U_EtiquetaZPL", "Layout Etiqueta (") + id + QCoreApplication::translate("U_EtiquetaZPL", ") não localizado. Por favor verifique."));
    // This holds even when sqlEtiqueta is given: a layout without its own query is refused before
    // the replacement is considered.
    if (layout.FieldByName(QStringLiteral("SQL")).AsString().trimmed().isEmpty())
        throw EEtiqueta(QCoreApplication::translate("U_EtiquetaZPL", "O campo Comando SQL do Layout Etiqueta (") + id + QCoreApplication::translate("U_EtiquetaZPL", ") está vazio. Por favor verifique."));
    struct Resolucao {
        const char *valor;
        const char *coluna;
        const char *texto;
    };
    // The messages are only marked for translation here and are translated when thrown, so the
    // static table does not fix a language.
    static const Resolucao resolucoes[] = {
        {"1", "LAYOUT_ETIQUETA", QT_TRANSLATE_NOOP("U_EtiquetaZPL", "O campo Código ZPL 203 dpi do Layout Etiqueta (")},
        {"2", "LAYOUT_ETIQUETA_300DPI", QT_TRANSLATE_NOOP("U_EtiquetaZPL", "O campo Código ZPL 300 dpi do Layout Etiqueta (")},
        {"3", "LAYOUT_ETIQUETA_600DPI", QT_TRANSLATE_NOOP("U_EtiquetaZPL", "O campo Código ZPL 600 dpi do Layout Etiqueta (")},
    };
    const Resolucao *escolhida = nullptr;
    for (const Resolucao &r : resolucoes)
        if (res.trimmed() == QLatin1String(r.valor))
            escolhida = &r;
    // Without a template every label would go out empty and still count as printed.
    if (!escolhida)
        throw EEtiqueta(QCoreApplication::translate("U_EtiquetaZPL", "Resolução da impressora Zebra da estação (") + res.trimmed()
                        + QCoreApplication::translate("U_EtiquetaZPL", ") não é 1, 2 ou 3. Por favor verifique."));
    const QString modelo = layout.FieldByName(QLatin1String(escolhida->coluna)).AsString();
    if (modelo.trimmed().isEmpty())
        throw EEtiqueta(QCoreApplication::translate("U_EtiquetaZPL", escolhida->texto) + id + QCoreApplication::translate("U_EtiquetaZPL", ") está vazio. Por favor verifique."));

    Query dados(db);
    dados.SQL << (sqlEtiqueta.isEmpty() ? layout.FieldByName(QStringLiteral("SQL")).AsString() : sqlEtiqueta);
    const QStringList nomes = dados.Params();
    // Checks all the names before binding any. Entries in parametros that the query does not
    // mention are ignored.
    for (const QString &nome : nomes)
        if (!parametros.GetParam(nome))
            throw EEtiqueta(QCoreApplication::translate("U_EtiquetaZPL", "Parâmetro (") + nome + QCoreApplication::translate("U_EtiquetaZPL", ") informado no SQL do Layout de Etiqueta (") + id +
                            QCoreApplication::translate("U_EtiquetaZPL", ") não previsto na Rotina de Impressão"));
    for (const QString &nome : nomes) {
        const TParametrosEtiqueta *r = parametros.GetParam(nome);
        // Conversion errors say only that something failed; the name, value and type number are
        // added here for the operator.
        try {
            vincular(dados.ParamByName(nome), *r);
        } catch (const std::exception &) {
            throw EEtiqueta(QCoreApplication::translate("U_EtiquetaZPL", "Atenção Problemas no parâmetro ") + nome + QCoreApplication::translate("U_EtiquetaZPL", " com valor ") + r->valor.toString() +
                            QCoreApplication::translate("U_EtiquetaZPL", " e tipo de dados ") + QString::number(int(r->tipoDados)));
        }
    }

    const QString destino = Impressora::portaDaEstacao(db, porta);
    dados.Open();
    // Without this check the loop would run zero times and the function would still return true.
    if (dados.IsEmpty())
        throw EEtiqueta(QCoreApplication::translate("U_EtiquetaZPL", "O Comando SQL do Layout Etiqueta (") + id
                        + QCoreApplication::translate("U_EtiquetaZPL", ") não retornou dados: nenhuma etiqueta impressa. Por favor verifique."));
    for (dados.First(); !dados.Eof(); dados.Next()) {
        // Each row starts from the untouched template, since replacement uses up the placeholders.
        QString texto = modelo;
        for (int i = 0; i < dados.FieldCount(); ++i) {
            Field &f = dados.Fields(i);
            const QString valor = f.AsString();
            // One column text serves both marker forms: as it stands for <<NAME>>, and as bytes of
            // hex digits for <<UNICODE NAME>>. The result is passed on to the next column.
            texto = EtiquetaZPL::substituirColuna(texto, f.FieldName(), valor, valor.toLatin1());
        }
        enviarTextoImpressora(texto, destino);
        // Recorded after each label sent, so the layout's use is already noted if a later row
        // fails.
        SetarDataUtilizacaoLayout(db.DatabaseName(), idLayoutExp);
    }
    return true;
}

bool imprimirEtiquetaZPL(TParametrosEtiquetaList &parametros, const QString &porta, const QString &sqlEtiqueta,
                         const QString &resolucao, double idLayoutExp)
{
    // The data module is tested before its Database1 member, because the second test reads through
    // the first pointer.
    if (!DataModule_Library || !DataModule_Library->Database1)
        throw EEtiqueta(QStringLiteral("The shared connection \"Data_Base\" does not exist"));
    return imprimirEtiquetaZPL(*DataModule_Library->Database1, parametros, porta, sqlEtiqueta, resolucao, idLayoutExp);
}
