/*
 * Helpers over the shared connection for session values, company data, single-value lookups,
 * sequences and CLAUSULA_IN, plus text, record and widget helpers that need no connection. Server
 * helpers build a Query on the stack and copy out what they need before it is destroyed. Table and
 * column names passed by callers are checked as identifiers before they join the statement text,
 * while key values travel as parameters. valueText gives those values one text form, which
 * RegistroAlterado also uses to compare a field before and after an edit.
 */
#include "U_ZELTA.h"

#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"
#include "U_Datamodule_Library.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextEdit>
#include <QWidget>

namespace {

Database &shared()
{
    // Covers a module not created yet and one being destroyed, whose Database1 is already null.
    if (!DataModule_Library || !DataModule_Library->Database1)
        throw DatabaseError(QStringLiteral("The shared connection \"Data_Base\" does not exist"));
    return *DataModule_Library->Database1;
}

bool isNumber(const QVariant &v)
{
    // Bool is not in the list, so InsereClausulaIn refuses it instead of storing it as a number.
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The value as text, the way the module writes values into statements.
QString valueText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        // Fifteen significant digits drop binary rounding noise: 0.1 + 0.2 becomes "0.3". The
        // decimal separator is a point whatever the locale.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight counts as no time, so a QDateTime at 00:00 gives the same text as the bare
        // QDate, for example "05/03/2024".
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

void requireIdentifier(const QString &name, bool schema, const char *what)
{
    if (!IdentificadorSimples(name, schema))
        throw DatabaseError(QStringLiteral("Invalid %1 name: \"%2\"").arg(QLatin1String(what), name));
}

} // namespace

bool IdentificadorSimples(const QString &nome, bool permiteSchema)
{
    // With permiteSchema, "ZELTA.CONFIG" passes; without it the dot is refused. "A.B.C" fails both
    // ways. The patterns are static, so they are built once.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    static const QRegularExpression qualified(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    return (permiteSchema ? qualified : plain).match(nome).hasMatch();
}

// Hands the rows over once: they are deleted after reading, so the caller must keep the returned
// text. If the select fails, the delete is not reached.
QString LeParametrosSessao()
{
    Database &db = shared();
    QString text;
    {
        Query q(db);
        q.SQL << QStringLiteral("select * from zelta.zelta_session where name like '*BDE*%' order by n_value");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // The asterisks are literal in LIKE, where only % is a wildcard here. A row named
            // "*BDE*LANG" with value "PT" becomes the line "LANG=PT".
            const QString key = q.FieldByName(QStringLiteral("NAME")).AsString().replace(QStringLiteral("*BDE*"), QString());
            text += key + QLatin1Char('=') + q.FieldByName(QStringLiteral("C_VALUE")).AsString() + QStringLiteral("\r\n");
        }
    }
    Query del(db);
    del.SQL << QStringLiteral("delete from zelta.zelta_session where name like '*BDE*%'");
    del.ExecSQL();
    return text;
}

QDateTime DataHoraServidor()
{
    Query q(shared());
    q.SQL << QStringLiteral("SELECT zelta.sysdate() \"Data\"");
    q.OpenOne();
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

double DataHoraParaDias(const QDateTime &dt)
{
    // Whole days since this date plus the fraction of the day: 01/01/1900 18:00 gives 2 + 0.75 =
    // 2.75.
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

qint64 EmpresaAtual()
{
    Query q(shared());
    q.SQL << QStringLiteral("select pkg_zelta.get_empresa() EMPRESA");
    q.OpenOne();
    return q.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
}

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero or a negative code means all companies and is answered without asking the server.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query q(shared());
    q.SQL << QStringLiteral("select RAZAO_SOCIAL NOME from ZELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName(QStringLiteral("empresa")).AsFloat(codigoEmpresa);
    // An unknown code gives an empty name; more than one row raises an error.
    if (!q.OpenAtMostOne())
        return {};
    return q.FieldByName(QStringLiteral("NOME")).AsString().toUpper();
}

QImage LogotipoEmpresa()
{
    // Never an error, and inside a transaction the statement's own savepoint
    // keeps a failure from spoiling the caller's work.
    try {
        // Calling shared() inside the try makes a missing connection return a null image too.
        Query q(shared());
        q.SQL << QStringLiteral("SELECT LOGOTIPO FROM ZELTA_FIS.EMPRESA")
              << QStringLiteral(" WHERE CODIGO_EMPRESA = pkg_zelta.get_empresa()");
        // The order matters: Fields(0) is read only once a row is known to exist.
        if (!q.OpenAtMostOne() || q.Fields(0).IsNull())
            return {};
        return QImage::fromData(q.Fields(0).AsBytes());
    } catch (...) {
        return {};
    }
}

QString UsuarioBanco()
{
    Query q(shared());
    // The login, as Oracle's USER: current_user would name the role set after connecting.
    q.SQL << QStringLiteral("select session_user \"USER\"");
    q.OpenOne();
    return q.FieldByName(QStringLiteral("USER")).AsString();
}

QVariant ConfigZelta(const QString &coluna)
{
    // A column name cannot be sent as a parameter, so it has to pass this check before it is
    // joined to the statement.
    requireIdentifier(coluna, false, "column");
    Query q(shared());
    q.SQL << QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ZELTA.CONFIG_ZELTA");
    q.Open();
    // Open does not check the row count: no row gives an invalid variant, and several give the
    // first.
    if (q.Eof())
        return {};
    return q.Fields(0).Value();
}

QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicao)
{
    requireIdentifier(tabela, true, "table");
    requireIdentifier(coluna, false, "column");
    requireIdentifier(colunaChave, false, "column");
    Query q(shared());
    q.SQL << QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                 colunaChave + QStringLiteral(" = :1");
    // The parentheses keep an OR inside condicao from bypassing the key test, since AND binds
    // tighter.
    if (!condicao.isEmpty())
        q.SQL << QStringLiteral("AND (") + condicao + QLatin1Char(')');
    // The key goes as untyped text, so the server reads it in the type of the column: 7 travels as
    // "7" and still matches a numeric key.
    q.ParamByName(QStringLiteral("1")).AsString(valueText(valorChave));
    q.Open();
    if (q.Eof())
        return {};
    return q.Fields(0).Value();
}

// Each successful call uses up a number, and a rollback does not give it back, so gaps are normal.
double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        Query q(shared());
        // The name travels as a value, never as statement text.
        q.SQL << QStringLiteral("SELECT nextval(:sequencia::regclass) SEQUENCIAL");
        // The cast to regclass makes the server look the name up; an unknown sequence fails there
        // and reaches the catch below.
        q.ParamByName(QStringLiteral("sequencia")).AsString(nome);
        q.OpenOne();
        return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const DatabaseError &e) {
        // A lost connection is passed on unchanged, so it is not mistaken for a missing sequence.
        // The new error keeps the original state and statement for callers that need the cause.
        if (!e.connectionUsable())
            throw;
        throw DatabaseError(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"), e.sqlState(),
                            e.statement());
    }
}

// InsereClausulaIn only adds rows, so values stored earlier under the same chave stay until this
// is called.
void LimpaClausulaIn(int chave)
{
    Query q(shared());
    q.SQL << QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName(QStringLiteral("Chave")).AsInteger(chave);
    q.ExecSQL();
}

void InsereClausulaIn(int chave, const QVariant &valor)
{
    QString coluna;
    // The type of the value picks the column: 42 goes to NUMERO, a date to DATA, "abc" to
    // CARACTER. Other types, an invalid variant included, raise an error before any statement
    // runs.
    if (isNumber(valor))
        coluna = QStringLiteral("NUMERO ) ");
    else if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        coluna = QStringLiteral("DATA )");
    else if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray ||
             valor.typeId() == QMetaType::QChar)
        coluna = QStringLiteral("CARACTER ) ");
    else
        throw DatabaseError(QStringLiteral("Tipo de dado inválido!"));
    Query q(shared());
    q.SQL << QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , ") + coluna
          << QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    q.ParamByName(QStringLiteral("CHAVE")).AsInteger(chave);
    // All three kinds travel as text and the server converts them to the column's type. Dates are
    // written day first, so the session must read them in that order.
    q.ParamByName(QStringLiteral("DADOS")).AsString(valueText(valor));
    q.ExecSQL();
}

QString NomeEstacao()
{
    const QString client = qEnvironmentVariable("ClientName");
    const QString t = client.trimmed();
    // Names under four characters, the two listed words and names with a question mark or U+00FF
    // are refused; "PC1" falls back to the computer name.
    const bool usable = !t.isEmpty() && t != QLatin1String("Console") && t != QLatin1String("MS Sans Serif") &&
                        t.size() >= 4 && !client.contains(QLatin1Char('?')) && !client.contains(QChar(0x00FF));
    if (usable)
        return client.toUpper();
    // The computer name is at most 15 characters, without a domain.
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15).toUpper();
}

void SetarDataUtilizacaoLayout(const QString &databaseName, double idLayoutExp)
{
    // Looks the connection up by name instead of using shared(), so the call runs in the session
    // the caller chose.
    Database *db = Database::FindDatabase(databaseName);
    if (!db)
        throw DatabaseError(QStringLiteral("Connection '%1' not found").arg(databaseName));
    Query q(*db);
    q.SQL << QStringLiteral("SELECT pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)");
    // Parameter names ignore case, so this finds :id_layout_exp.
    q.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat(idLayoutExp);
    q.Open();
}

QString SubstituiTexto(const QString &texto, const QString &procura, const QString &substitui)
{
    // An empty search text would match at the same position forever and the loop below would not
    // end.
    if (procura.isEmpty())
        return texto;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = texto.indexOf(procura, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(texto).mid(from, at - from);
        out += substitui;
        // The search goes on after the match in the source text, so inserted text is not searched
        // again: replacing "a" with "aa" in "aba" gives "aabaa" and stops.
        from = at + procura.size();
    }
    out += QStringView(texto).mid(from);
    return out;
}

void SubstituiSQL(Query &query, const QString &marcador, const QString &substitui)
{
    // Lines are handled one by one, so a marker split over two lines is not found. Call it before
    // the query is run.
    for (QString &line : query.SQL)
        line = SubstituiTexto(line, marcador, substitui);
}

QString HexParaTexto(const QByteArray &hex)
{
    // Two digits make a byte and two bytes a character, low byte first: "41004200" gives "AB". A
    // leftover digit or byte is dropped.
    const qsizetype nbytes = hex.size() / 2;
    QByteArray bytes(nbytes, '\0');
    for (qsizetype i = 0; i < nbytes; ++i) {
        bool ok = false;
        const int b = hex.mid(2 * i, 2).toInt(&ok, 16);
        // The length of the result is already fixed, so "4100ZZ00" gives "A" followed by a null
        // character.
        if (!ok)
            break; // the rest stays zero, as a short conversion leaves it
        bytes[i] = char(b);
    }
    const qsizetype nchars = nbytes / 2;
    QString out(nchars, QChar());
    for (qsizetype i = 0; i < nchars; ++i)
        out[i] = QChar(ushort(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
    return out;
}

bool RegistroAlterado(const Query *query)
{
    if (!query || !query->Active() || query->RecNo() == 0)
        return false;
    // Fields() is not const; the cast only gives access, and nothing in the dataset is changed
    // here.
    auto *q = const_cast<Query *>(query);
    const DataSetState st = q->State();
    for (int i = 0; i < q->FieldCount(); ++i) {
        Field &f = q->Fields(i);
        // The flag settles large fields without comparing their contents, so setting one to an
        // equal value still counts as a change.
        if (f.IsBlob() && f.Modified())
            return true;
        // Comparing text makes values of different types equal when they read the same: integer 5
        // and double 5.0 are both "5", and null equals an empty string.
        if (st == DataSetState::Edit && valueText(f.Value()) != valueText(f.OldValue()))
            return true;
        // A new record has no earlier values to compare with, so one filled field is enough.
        if (st == DataSetState::Insert && !f.IsNull())
            return true;
    }
    return false;
}

namespace {

bool isPlainLineEdit(QWidget *w)
{
    // Compares the exact class, so a subclass of QLineEdit fails this test and is disabled as an
    // ordinary editor instead of made read-only.
    return w->metaObject() == &QLineEdit::staticMetaObject;
}

// Controls that take input: enabled or disabled as a whole, never entered.
bool isEditor(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w) ||
           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QAbstractItemView *>(w);
}

} // namespace

void HabilitaControles(QWidget *container, bool habilita)
{
    if (!container)
        return;
    const QObjectList children = container->children();
    for (QObject *o : children) {
        auto *w = qobject_cast<QWidget *>(o);
        // Child dialogs and other top-level windows keep their own state.
        if (!w || w->isWindow())
            continue;
        // Only containers are entered. Editors have inner widgets of their own, such as the line
        // edit in a spin box, which must follow their owner and not be switched separately.
        if (!isEditor(w) && !w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, habilita);
        // Read-only instead of disabled, so the text can still be selected and copied.
        if (isPlainLineEdit(w)) {
            static_cast<QLineEdit *>(w)->setReadOnly(!habilita);
            continue;
        }
        // Labels and containers are left enabled; disabling a container would disable the line
        // edits inside it as well.
        if (isEditor(w))
            w->setEnabled(habilita);
    }
}
