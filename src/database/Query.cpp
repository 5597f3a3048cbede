/*
 * Runs SQL with named parameters over libpq and keeps the whole result in memory as an editable
 * row set with a cursor. The text is parsed into numbered slots, bound values become text and type
 * OIDs, run() sends them with savepoints and prepared statements as needed, and Open() converts
 * the cells to QVariants once. Navigation, editing and Locate then work on rows_ and cur_ alone.
 * Edits go through a one-row buffer that Post copies back to memory, not to the server. Fields
 * hold no values: they read through the query's state and cursor.
 */
#include "Query.h"
#include "RoundTrips.h"

#include "Database.h"
#include "DatabaseError.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Server type OIDs (pg_type.h).
constexpr Oid BOOLOID = 16, BYTEAOID = 17, INT8OID = 20, INT2OID = 21, INT4OID = 23, TEXTOID = 25, OIDOID = 26,
              FLOAT4OID = 700, FLOAT8OID = 701, BPCHAROID = 1042, VARCHAROID = 1043, DATEOID = 1082,
              TIMEOID = 1083, TIMESTAMPOID = 1114, TIMESTAMPTZOID = 1184, NUMERICOID = 1700;

// Letters of any script count, not just ASCII. RewriteParams relies on this to tell a dollar quote
// or an E prefix from the tail of a longer name.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// "2026-12-15 08:00:00.123456+01" → QDateTime (fraction cut to milliseconds).
QDateTime parseTimestamp(const QString &text, bool withZone)
{
    const QString t = text.trimmed();
    // Anything shorter than yyyy-MM-dd gives an invalid QDateTime; "infinity", with 8 characters,
    // stops here.
    if (t.size() < 10)
        return {};
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        return {};
    int pos = 10;
    if (pos < t.size() && (t[pos] == QLatin1Char(' ') || t[pos] == QLatin1Char('T')))
        ++pos;
    int h = 0, m = 0, s = 0, ms = 0;
    auto num = [&](int len) {
        int v = t.mid(pos, len).toInt();
        pos += len;
        return v;
    };
    // Without a full HH:mm:ss after the date, the time stays at midnight.
    if (pos + 8 <= t.size()) {
        h = num(2);
        ++pos;
        m = num(2);
        ++pos;
        s = num(2);
        if (pos < t.size() && t[pos] == QLatin1Char('.')) {
            ++pos;
            QString frac;
            while (pos < t.size() && t[pos].isDigit())
                frac += t[pos++];
            // Padding and then cutting gives milliseconds for any number of digits: ".5" becomes
            // "5000" and then 500, ".123456" becomes 123.
            ms = (frac + QStringLiteral("000")).left(3).toInt();
        }
    }
    QDateTime dt(d, QTime(h, m, s, ms));
    if (withZone && pos < t.size() && (t[pos] == QLatin1Char('+') || t[pos] == QLatin1Char('-'))) {
        const int sign = t[pos] == QLatin1Char('-') ? -1 : 1;
        ++pos;
        const QStringList parts = t.mid(pos).split(QLatin1Char(':'));
        // Absent parts count as 0: for "-03:30" this is 3 * 3600 + 30 * 60 = 12600 seconds, and
        // the sign is applied below.
        int secs = parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt();
        dt = QDateTime(d, QTime(h, m, s, ms), QTimeZone(sign * secs)).toLocalTime();
    }
    return dt;
}

// Server text to Qt values, for one result. Reading is the hot path of every
// grid: numbers and dates are parsed from the bytes directly, and local
// date-times reuse the UTC offset found for the same quarter hour, because
// each local conversion makes glibc look at the time zone file again.
class ValueReader {
public:
    QVariant read(const char *raw, int len, Oid type);

private:
    // Reads exactly n ASCII digits; at another character it returns false and leaves out
    // untouched. It does not check the length itself: libpq ends text values with a zero byte, so
    // a value that is cut short fails on that byte.
    static bool digits(const char *p, int n, int &out)
    {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            if (p[i] < '0' || p[i] > '9')
                return false;
            v = v * 10 + (p[i] - '0');
        }
        out = v;
        return true;
    }
    static QDate isoDate(const char *p, int len);
    QVariant timestamp(const char *raw, int len, bool withZone);
    QDateTime wallTime(const QDate &d, const QTime &t);
    QDateTime instant(qint64 utcMsecs);

    // Marks a quarter hour whose offset must not be reused. The smallest int cannot be mistaken
    // for a real offset, which is less than a day in seconds.
    static constexpr int kUncached = std::numeric_limits<int>::min();
    static int offsetAt(qint64 utcMsecs);

    static constexpr qint64 kQuarterMs = 15 * 60 * 1000;
    static constexpr qint64 kNearChangeMs = 3 * 3600 * 1000;
    QHash<qint64, int> wallOffsets_;    // local quarter hour -> offset from UTC in seconds
    QHash<qint64, int> instantOffsets_; // UTC quarter hour -> offset
};

// Takes ten date characters, alone or followed by a space or T. A five-digit year such as
// 12026-01-01 fails because p[4] is not a dash, and QDate itself refuses a month 13. The invalid
// date returned then sends the caller to a slower parser.
QDate ValueReader::isoDate(const char *p, int len)
{
    int y, m, d;
    if (len >= 10 && p[4] == '-' && p[7] == '-' && digits(p, 4, y) && digits(p + 5, 2, m) && digits(p + 8, 2, d) &&
        (len == 10 || p[10] == ' ' || p[10] == 'T'))
        return QDate(y, m, d);
    return {};
}

// Asks Qt for the local offset at one UTC instant, in seconds east of UTC. This is the costly
// lookup that the two caches save.
int ValueReader::offsetAt(qint64 utcMsecs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::LocalTime).offsetFromUtc();
}

// For timestamps without a zone: date and time are taken as local wall clock. The first value of a
// quarter hour pays for the probe and later ones only for a hash lookup. With a cached offset the
// result has a fixed offset from UTC rather than Qt::LocalTime, but shows the same date and time.
QDateTime ValueReader::wallTime(const QDate &d, const QTime &t)
{
    // A day has 96 quarter hours, so day and quarter give a unique key. 08:20 is 30,000,000 ms,
    // divided by 900,000 gives 33, the quarter that starts at 08:15.
    const qint64 key = d.toJulianDay() * 96 + t.msecsSinceStartOfDay() / kQuarterMs;
    auto it = wallOffsets_.constFind(key);
    if (it == wallOffsets_.constEnd()) {
        // Near a clock change (a skipped or repeated hour) every value takes
        // Qt's own rule, uncached.
        const QDateTime probe(d, t);
        int offset = kUncached;
        // A wall time that the clock skips is either invalid or shifted by Qt; in both cases the
        // quarter stays uncached.
        if (probe.isValid() && probe.date() == d && probe.time() == t) {
            const qint64 at = probe.toMSecsSinceEpoch();
            offset = probe.offsetFromUtc();
            // A repeated hour passes the test above, so the offsets three hours before and after
            // are compared as well; a difference means that a clock change is near.
            if (offsetAt(at - kNearChangeMs) != offset || offsetAt(at + kNearChangeMs) != offset)
                offset = kUncached;
        }
        // The uncached mark is stored too, so later values of this quarter go straight to Qt's
        // conversion without another probe.
        it = wallOffsets_.insert(key, offset);
        if (offset == kUncached)
            return probe;
    }
    if (*it == kUncached)
        return QDateTime(d, t);
    return QDateTime(d, t, Qt::OffsetFromUTC, *it);
}

// For timestamps with a zone: the UTC instant is known and only the local offset is looked up. It
// is cached when the first and last millisecond of the quarter hour agree, so a change inside the
// quarter leaves it uncached.
QDateTime ValueReader::instant(qint64 utcMsecs)
{
    // Rounds down for negative values too. Plain division rounds toward zero and would put -1 ms
    // in the same quarter as +1 ms; here -1 gives (-1 - 900000 + 1) / 900000 = -1.
    const qint64 key = utcMsecs >= 0 ? utcMsecs / kQuarterMs : (utcMsecs - kQuarterMs + 1) / kQuarterMs;
    auto it = instantOffsets_.constFind(key);
    if (it == instantOffsets_.constEnd()) {
        const int first = offsetAt(key * kQuarterMs), last = offsetAt(key * kQuarterMs + kQuarterMs - 1);
        it = instantOffsets_.insert(key, first == last ? first : kUncached);
    }
    if (*it == kUncached)
        return QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::LocalTime);
    return QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::OffsetFromUTC, *it);
}

// "2026-12-15 08:00:00.123456[+01[:30]]"; anything else (BC, infinity, wide
// years) takes the general parser.
QVariant ValueReader::timestamp(const char *raw, int len, bool withZone)
{
    const QDate d = isoDate(raw, len);
    int h, mi, sec, ms = 0;
    // The length is tested before the fixed positions are read. One piece out of place sends the
    // whole text to parseTimestamp.
    if (!d.isValid() || len < 19 || raw[13] != ':' || raw[16] != ':' || !digits(raw + 11, 2, h) ||
        !digits(raw + 14, 2, mi) || !digits(raw + 17, 2, sec))
        return QVariant(parseTimestamp(QString::fromLatin1(raw, len), withZone));
    int pos = 19;
    if (pos < len && raw[pos] == '.') {
        int scale = 100;
        // Digits weigh 100, 10, 1 and then 0, so the fraction is cut, not rounded: .123456 gives
        // 100 + 20 + 3 = 123, and .5 gives 500.
        for (++pos; pos < len && raw[pos] >= '0' && raw[pos] <= '9'; ++pos, scale /= 10)
            ms += (raw[pos] - '0') * scale;
    }
    const QTime t(h, mi, sec, ms);
    if (!withZone)
        return QVariant(wallTime(d, t));
    int zh = 0, zm = 0, zs = 0;
    // A sign and two digits are required; minutes and then seconds may follow, as in +01, +05:30
    // or -03:06:28. Any other tail goes to parseTimestamp.
    if (pos + 3 > len || (raw[pos] != '+' && raw[pos] != '-') || !digits(raw + pos + 1, 2, zh) ||
        (pos + 3 < len && (raw[pos + 3] != ':' || !digits(raw + pos + 4, 2, zm) ||
                           (pos + 6 < len && (raw[pos + 6] != ':' || !digits(raw + pos + 7, 2, zs))))))
        return QVariant(parseTimestamp(QString::fromLatin1(raw, len), withZone));
    const int offset = (raw[pos] == '-' ? -1 : 1) * (zh * 3600 + zm * 60 + zs);
    // UTC is the written time minus its offset: 08:00 at +01 is 28,800,000 - 3,600,000 ms, or
    // 07:00 UTC on that day. Counting in Julian days keeps the local zone out of the date part.
    const qint64 utc = (d.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400000LL + t.msecsSinceStartOfDay() -
                       qint64(offset) * 1000;
    return QVariant(instant(utc));
}

// Turns one cell of libpq's text format into a QVariant whose type follows the column; types not
// listed become QString. Open() handles NULL cells itself and does not pass them here.
QVariant ValueReader::read(const char *raw, int len, Oid type)
{
    switch (type) {
    case INT2OID:
    case INT4OID:
    case INT8OID:
    case OIDOID: {
        qlonglong v = 0;
        if (std::from_chars(raw, raw + len, v).ec == std::errc())
            return QVariant(v);
        return QVariant(QByteArray(raw, len).toLongLong());
    }
    case FLOAT4OID:
    case FLOAT8OID: {
        // from_chars also reads the server's "Infinity", "-Infinity" and "NaN".
        double v = 0;
        const auto f = std::from_chars(raw, raw + len, v);
        if (f.ec == std::errc() && f.ptr == raw + len)
            return QVariant(v);
        return QVariant(QByteArray(raw, len).toDouble());
    }
    // A numeric becomes an integer when the whole text is one and fits 64 bits, else a double: 42
    // gives the integer 42, while 42.50 stops at the dot and is read again as 42.5. One column can
    // therefore hold both kinds, which sameValue allows for. A double keeps about 15 significant
    // digits.
    case NUMERICOID: {
        if (len == 3 && std::memcmp(raw, "NaN", 3) == 0)
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        qlonglong whole = 0;
        const auto r = std::from_chars(raw, raw + len, whole);
        if (r.ec == std::errc() && r.ptr == raw + len)
            return QVariant(whole);
        double v = 0;
        const auto f = std::from_chars(raw, raw + len, v);
        if (f.ec == std::errc() && f.ptr == raw + len)
            return QVariant(v);
        return QVariant(QByteArray(raw, len).toDouble());
    }
    case BOOLOID:
        return QVariant(len > 0 && raw[0] == 't');
    case DATEOID: {
        // Dates of another length, such as "infinity", go to Qt's parser, which gives an invalid
        // QDate for text it cannot read.
        const QDate d = len == 10 ? isoDate(raw, len) : QDate();
        return QVariant(d.isValid() ? d : QDate::fromString(QString::fromLatin1(raw, len), Qt::ISODate));
    }
    case TIMESTAMPOID:
        return timestamp(raw, len, false);
    case TIMESTAMPTZOID:
        return timestamp(raw, len, true);
    case TIMEOID:
        // Only HH:mm:ss is kept; fractions of a second are dropped.
        return QVariant(QTime::fromString(QString::fromLatin1(raw, len).left(8), QStringLiteral("HH:mm:ss")));
    case BYTEAOID: {
        size_t n = 0;
        // libpq allocates the decoded bytes, so they are copied into the QByteArray and then
        // released with PQfreemem.
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(raw), &n);
        QByteArray out(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(out);
    }
    default:
        return QVariant(QString::fromUtf8(raw, len));
    }
}

// Delphi's day numbers: days since 30/12/1899 with the time as fraction.
double dayNumber(const QDateTime &dt)
{
    static const QDate epoch(1899, 12, 30);
    const QTime t = dt.time();
    // 01/01/1900 at 12:00 is 2 days after the epoch plus 43,200,000 / 86,400,000, which gives 2.5.
    return double(epoch.daysTo(dt.date())) + (t.msecsSinceStartOfDay() / 86400000.0);
}

// Bool is not in the list, so sameValue compares a bool with a number by converting both to
// double.
bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Equality for Locate, between a stored cell and the value the caller looks for. The order of the
// tests matters: nulls, numbers, dates, bytes and then text, each test relying on the earlier
// kinds being gone. Null matches only null, and text is compared with regard to case.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    if (isNumberType(a) && isNumberType(b))
        return a.toDouble() == b.toDouble();
    // One side is a number and the other is not: the text "12" matches 12 because it converts to
    // 12.0, while "abc" fails to convert and matches no number.
    if (isNumberType(a) != isNumberType(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
        return ok1 && ok2 && x == y;
    }
    // A plain date is converted to midnight first, so 15/12/2026 matches a timestamp at 00:00 of
    // that day and no later one.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

// The text behind Field::AsString. Null gives an empty string, so callers that must tell the two
// apart need IsNull.
QString variantText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d))
            return QStringLiteral("NaN");
        // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3, where 17 digits would show
        // 0.30000000000000004.
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // At exactly midnight the time is left out, so the text looks like that of a plain date.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

} // namespace

// ---- Param ------------------------------------------------------------------

Param &Param::Clear()
{
    // Unbound is not Null: run() refuses a statement with an unbound parameter, while Null is sent
    // as SQL NULL.
    type_ = ParamType::Unbound;
    value_ = QVariant();
    return *this;
}

Param &Param::SetNull()
{
    type_ = ParamType::Null;
    value_ = QVariant();
    return *this;
}

// Zero is sent as NULL, not as 0. NaN differs from 0 and goes to AsFloat.
Param &Param::AsFloatOrNull(double v)
{
    return v != 0 ? AsFloat(v) : SetNull();
}

// Only an empty string becomes NULL; a string of blanks is sent as it is.
Param &Param::AsStringOrNull(const QString &v)
{
    return v.isEmpty() ? SetNull() : AsString(v);
}

Param &Param::AsInteger(qint64 v)
{
    type_ = ParamType::Integer;
    value_ = QVariant(qlonglong(v));
    return *this;
}

Param &Param::AsFloat(double v)
{
    type_ = ParamType::Float;
    value_ = QVariant(v);
    return *this;
}

// Keeps the decimal text, so 0.10 reaches the server without passing through a double. Forms such
// as -12, 3., .5 and 1e-3 are accepted; a decimal comma or empty text throws and leaves the
// earlier value in place.
Param &Param::AsNumeric(const QString &decimalText)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!re.match(decimalText).hasMatch())
        throw DatabaseError(QStringLiteral("Parameter '%1': '%2' is not a number").arg(name_, decimalText));
    type_ = ParamType::Numeric;
    value_ = QVariant(decimalText.trimmed());
    return *this;
}

// Values travel as zero-terminated C strings, so a NUL would cut the text short on the way. An
// empty string stays an empty string and does not become NULL.
Param &Param::AsString(const QString &v)
{
    if (v.contains(QChar(0)))
        throw DatabaseError(QStringLiteral("Parameter '%1': text cannot hold a NUL character").arg(name_));
    type_ = ParamType::Text;
    value_ = QVariant(v);
    return *this;
}

// An invalid date is taken as "no date" and sent as NULL instead of raising an error; AsDateTime
// does the same.
Param &Param::AsDate(const QDate &v)
{
    if (!v.isValid())
        return SetNull();
    type_ = ParamType::Date;
    value_ = QVariant(v);
    return *this;
}

Param &Param::AsDateTime(const QDateTime &v)
{
    if (!v.isValid())
        return SetNull();
    type_ = ParamType::DateTime;
    value_ = QVariant(v);
    return *this;
}

Param &Param::AsBoolean(bool v)
{
    type_ = ParamType::Boolean;
    value_ = QVariant(v);
    return *this;
}

Param &Param::AsBytes(const QByteArray &v)
{
    type_ = ParamType::Bytes;
    value_ = QVariant(v);
    return *this;
}

// Picks the typed setter from the variant's own type, so the OID sent follows the Qt type. A QTime
// goes as text, for which the server infers the type. Other types go as text if they convert to
// it, and the rest throw.
Param &Param::SetValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return SetNull();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return AsBoolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return AsInteger(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return AsFloat(v.toDouble());
    case QMetaType::QDate:
        return AsDate(v.toDate());
    case QMetaType::QDateTime:
        return AsDateTime(v.toDateTime());
    case QMetaType::QTime:
        return AsString(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QMetaType::QByteArray:
        return AsBytes(v.toByteArray());
    case QMetaType::QString:
    case QMetaType::QChar:
        return AsString(v.toString());
    default:
        if (v.canConvert<QString>())
            return AsString(v.toString());
        throw DatabaseError(QStringLiteral("Parameter '%1': values of type %2 cannot be sent")
                                .arg(name_, QString::fromLatin1(v.typeName())));
    }
}

// The value in libpq's text format. Null and Unbound give an empty array, as an empty string does,
// so run() tells NULL from empty text by type_ and not by this result.
QByteArray Param::wireText() const
{
    switch (type_) {
    case ParamType::Unbound:
    case ParamType::Null:
        return {};
    case ParamType::Integer:
        return QByteArray::number(value_.toLongLong());
    case ParamType::Float: {
        const double d = value_.toDouble();
        if (std::isnan(d))
            return "NaN";
        if (std::isinf(d))
            return d > 0 ? "Infinity" : "-Infinity";
        // The shortest digits that read back as the same double: 0.1 is sent as 0.1 and not as
        // 0.1000000000000000055.
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case ParamType::Numeric:
        // The pattern in AsNumeric lets through only ASCII characters, so Latin-1 loses nothing.
        return value_.toString().toLatin1();
    case ParamType::Text:
        return value_.toString().toUtf8();
    case ParamType::Date:
        return value_.toDate().toString(Qt::ISODate).toLatin1();
    case ParamType::DateTime: {
        QDateTime dt = value_.toDateTime();
        // The text carries no zone, matching the timestamp type given by wireType, so it must be
        // local wall time: 07:00 UTC goes as 08:00 where local time is UTC+1. Values read by
        // ValueReader with a fixed offset return to local time here too.
        if (dt.timeSpec() != Qt::LocalTime)
            dt = dt.toLocalTime();
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    }
    case ParamType::Boolean:
        return value_.toBool() ? "true" : "false";
    case ParamType::Bytes:
        // The server's hex input for bytea: the bytes 1 and 255 go as \x01ff.
        return "\\x" + value_.toByteArray().toHex();
    }
    return {};
}

// The type declared for the slot, which is also part of the prepared statement's key in run().
// Text, Null and Unbound give 0, which leaves the server to infer the type from the context.
Oid Param::wireType() const
{
    switch (type_) {
    case ParamType::Integer: {
        // int4 widens implicitly to bigint, numeric and double on the server; int8 only when needed.
        const qlonglong v = value_.toLongLong();
        // 2147483647 still goes as int4 and 2147483648 as int8, so one SQL text can end up
        // prepared once for each size.
        return (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) ? INT4OID : INT8OID;
    }
    case ParamType::Float: // numeric fits numeric and double columns and function arguments alike
    case ParamType::Numeric:
        return NUMERICOID;
    case ParamType::Date:
        return DATEOID;
    case ParamType::DateTime:
        return TIMESTAMPOID;
    case ParamType::Boolean:
        return BOOLOID;
    case ParamType::Bytes:
        return BYTEAOID;
    default:
        return 0;
    }
}

// ---- Field ------------------------------------------------------------------

bool Field::IsBlob() const
{
    // Unlimited text counts as a blob like bytea; varchar and bpchar do not.
    return type_ == BYTEAOID || (type_ == TEXTOID);
}

// While a row is edited or inserted this reads the edit buffer, else the stored row under the
// cursor. As nothing is kept in the Field, one object serves for each row the cursor visits. A
// closed query or no current row gives an invalid QVariant.
QVariant Field::Value() const
{
    if (!q_)
        return {};
    const DataSetState st = q_->state_;
    if (st == DataSetState::Edit || st == DataSetState::Insert)
        return q_->buffer_[size_t(index_)];
    const int row = q_->currentIndex();
    if (row < 0 || st == DataSetState::Inactive)
        return {};
    return q_->rows_[size_t(row)][size_t(index_)];
}

bool Field::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString Field::AsString() const
{
    return variantText(Value());
}

// Null gives 0. Doubles round to the nearest integer, 2.5 to 3. Text is tried as an integer first,
// so long digit strings keep full precision, then as a decimal number to round; if neither works
// it throws.
qint64 Field::AsInteger() const
{
    const QVariant v = Value();
    if (IsNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qRound64(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return qRound64(d);
        throw DatabaseError(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(v.toString(), name_));
    }
    default:
        return v.toLongLong();
    }
}

// Null gives 0, dates give day numbers (see dayNumber) and bool gives 1 or 0. Text needs a dot as
// decimal sign: "12,5" and empty text throw.
double Field::AsFloat() const
{
    const QVariant v = Value();
    if (IsNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return dayNumber(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return dayNumber(v.toDateTime());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                                    .arg(v.toString(), name_));
        return d;
    }
    default:
        return v.toDouble();
    }
}

// Text is read day first and then as ISO, so 05/04/2026 is 5 April. Only its first ten characters
// count, which drops a time after the date.
QDate Field::AsDate() const
{
    const QVariant v = Value();
    if (IsNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? d : QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
    }
    return v.toDate();
}

// Text is tried as a day-first date with time, then as a day-first date at midnight, then in the
// server's own form with an optional zone. If none fits, the result is invalid and nothing is
// thrown.
QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (IsNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        if (!dt.isValid() || !dt.date().isValid())
            dt = parseTimestamp(t, true);
        return dt;
    }
    return v.toDateTime();
}

// Text is true for T, TRUE, S, Y or 1 in either case; other text is false, not an error.
bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (IsNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toUpper();
        return t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("S") ||
               t == QLatin1String("Y") || t == QLatin1String("1");
    }
    if (isNumberType(v))
        return v.toDouble() != 0;
    return v.toBool();
}

QByteArray Field::AsBytes() const
{
    const QVariant v = Value();
    if (IsNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

// Reads rows_ even during an edit, because Edit leaves the stored row alone until Post copies the
// buffer over it. A row being inserted has no old value.
QVariant Field::OldValue() const
{
    if (!q_ || q_->state_ == DataSetState::Insert)
        return {};
    const int row = q_->currentIndex();
    if (row < 0 || q_->state_ == DataSetState::Inactive)
        return {};
    return q_->rows_[size_t(row)][size_t(index_)];
}

// Changes only the edit buffer: the stored row follows at Post, and Cancel drops the change. The
// value is not converted to the column's type, so later reads see the QVariant type given here.
void Field::SetValue(const QVariant &v)
{
    if (!q_ || (q_->state_ != DataSetState::Edit && q_->state_ != DataSetState::Insert))
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode (field '%1')").arg(name_));
    q_->buffer_[size_t(index_)] = v;
    // Set by the assignment itself, even when the new value equals the old one.
    q_->modified_[size_t(index_)] = true;
}

bool Field::Modified() const
{
    if (!q_ || (q_->state_ != DataSetState::Edit && q_->state_ != DataSetState::Insert))
        return false;
    return q_->modified_[size_t(index_)];
}

// ---- Query ------------------------------------------------------------------

Query::Query(Database &db) : db_(&db)
{
    db_->registerQuery(this);
}

Query::~Query()
{
    // Goes through a copy, because an observer may remove itself during the call; the other
    // notifications copy the list too. An observer removed by another one in the middle of a round
    // is still called in that round, so it must not be destroyed there.
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetDestroyed(*this);
    observers_.clear();
    // db_ can be null if the connection went first; run() makes the same test.
    if (db_)
        db_->unregisterQuery(this);
}

namespace {

// A '[' subscripts what comes before it (a name, a quoted name, a closing
// bracket), except after ARRAY, where it builds an array.
bool subscripts(const QString &before)
{
    // Blanks are skipped backwards, so arr [1:2] is a subscript too.
    qsizetype k = before.size() - 1;
    while (k >= 0 && before[k].isSpace())
        --k;
    if (k < 0)
        return false;
    const QChar p = before[k];
    if (p == QLatin1Char(')') || p == QLatin1Char(']') || p == QLatin1Char('"'))
        return true;
    if (!isIdentChar(p))
        return false;
    qsizetype start = k;
    while (start > 0 && isIdentChar(before[start - 1]))
        --start;
    // The whole word is compared: array[ builds an array, while my_array[ is a subscript.
    return QStringView(before).mid(start, k - start + 1).compare(QLatin1String("array"), Qt::CaseInsensitive) != 0;
}

} // namespace

// One pass copies strings, quoted names, comments and dollar-quoted bodies whole, so a colon
// inside them does not start a parameter. A :name leaves only its position in o; the numbers are
// filled in at the end, because IS NULL slots come after all the names. A name used twice shares
// one slot: "a = :x or b = :X" becomes "a = $1 or b = $1". Unclosed quotes and comments run to the
// end of the text.
Query::Rewritten Query::RewriteParams(const QString &sql)
{
    Rewritten out;
    QString o;
    std::vector<std::pair<qsizetype, int>> refs; // position in o, name index (or -extra slot)
    o.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Open brackets, innermost last: a colon directly inside a subscript is slice syntax.
    enum Group : char { Paren, Subscript, Constructor };
    std::vector<Group> groups;
    auto copyUntil = [&](qsizetype end) {
        o += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            // E'...' strings take backslash escapes; plain ones only ''
            const bool escapes = i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e')) &&
                                 (i < 2 || !isIdentChar(sql[i - 2]));
            qsizetype j = i + 1;
            while (j < n) {
                if (escapes && sql[j] == QLatin1Char('\\')) {
                    // Skips the escaped character, so \' does not end the string. This can carry j
                    // past the end of the text, hence the std::min below.
                    j += 2;
                    continue;
                }
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(std::min(j + 1, n));
        } else if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            // A doubled quote belongs to the name and is passed as a pair; a single one ends it.
            while (j < n && !(sql[j] == QLatin1Char('"') && !(j + 1 < n && sql[j + 1] == QLatin1Char('"'))))
                j += (sql[j] == QLatin1Char('"')) ? 2 : 1;
            copyUntil(std::min(j + 1, n));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 0;
            qsizetype j = i;
            while (j < n) {
                if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
                    j += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++j;
                }
            }
            copyUntil(std::min(j, n));
        } else if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(sql[i - 1])) &&
                   (next == QLatin1Char('$') || next.isLetter() || next == QLatin1Char('_'))) {
            // $tag$ ... $tag$ bodies (DO blocks, function bodies)
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                // The tag includes both dollar signs, so a body opened with $fn$ is closed by $fn$
                // and not by a $$ within it.
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype close = sql.indexOf(tag, j + 1);
                copyUntil(close < 0 ? n : close + tag.size());
            } else {
                copyUntil(j);
            }
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            // A cast such as x::date is copied as a pair; otherwise its second colon would start a
            // parameter called date.
            copyUntil(i + 2);
        } else if (c == QLatin1Char(':') && !groups.empty() && groups.back() == Subscript) {
            // arr[lo:hi], arr[:hi]: the server reads a slice here, never a parameter
            copyUntil(i + 1);
        } else if (c == QLatin1Char(':') && (next.isLetterOrNumber() || next == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            int idx = -1;
            // Names match without regard to case and keep the spelling of their first use.
            for (int k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    idx = k;
                    break;
                }
            if (idx < 0) {
                out.names << name;
                idx = int(out.names.size()) - 1;
            }
            // In ":d IS NULL" the server has nothing to infer a type from, so this use gets a slot
            // of its own, for which run() can declare text. "x = :d or :d is null" becomes "x = $1
            // or $2 is null", and the value is sent twice.
            static const QRegularExpression isNull(QStringLiteral("^\\s*is\\s+(not\\s+)?null\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
            if (isNull.match(QStringView(sql).mid(j, 40)).hasMatch()) {
                out.extra << idx;
                // Extra slots are kept as -1, -2 and so on, since 0 already stands for the first
                // name.
                refs.push_back({o.size(), -int(out.extra.size())});
            } else {
                refs.push_back({o.size(), idx});
            }
            i = j;
        } else {
            // The innermost group decides: in arr[f(:i)] the parenthesis lies on top of the
            // subscript, so :i is a parameter again.
            if (c == QLatin1Char('(')) {
                groups.push_back(Paren);
            } else if (c == QLatin1Char('[')) {
                // o ends just before this bracket, so subscripts() sees what it follows. In a
                // constructor such as ARRAY[:a, :b] the colons start parameters.
                groups.push_back(subscripts(o) ? Subscript : Constructor);
            } else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && !groups.empty()) {
                groups.pop_back();
            }
            o += c;
            ++i;
        }
    }
    // Number the slots now that the count of names is known.
    QString sqlOut;
    sqlOut.reserve(o.size() + 4 * qsizetype(refs.size()));
    qsizetype from = 0;
    for (const auto &[pos, slot] : refs) {
        sqlOut += QStringView(o).mid(from, pos - from);
        // Names take the numbers from 1 and the extra slots follow. With two names, slot 1 becomes
        // $2 and slot -1 becomes 2 + 1 = $3.
        const int number = slot >= 0 ? slot + 1 : int(out.names.size()) - slot;
        sqlOut += QLatin1Char('$') + QString::number(number);
        from = pos;
    }
    sqlOut += QStringView(o).mid(from);
    out.sql = sqlOut;
    return out;
}

// Works again only when the text has changed, so the parameter methods and run() can all call it
// first. A Param is moved, not copied, so a Param& held by a caller survives an edit of the text
// if its name remains; when the name is gone the object is destroyed.
void Query::parse()
{
    const QString text = SQL.join(QLatin1Char('\n'));
    if (parsed_ && text == parsedText_)
        return;
    Rewritten r = RewriteParams(text);
    // Values survive an edit of the text for the names that remain.
    std::vector<std::unique_ptr<Param>> next;
    for (const QString &name : r.names) {
        auto it = std::find_if(params_.begin(), params_.end(), [&](const std::unique_ptr<Param> &p) {
            // Entries already moved to next are null, hence the test of p.
            return p && p->name_.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != params_.end()) {
            next.push_back(std::move(*it));
            next.back()->name_ = name;
        } else {
            next.push_back(std::unique_ptr<Param>(new Param(name)));
        }
    }
    params_ = std::move(next);
    rewritten_ = r.sql;
    extra_ = r.extra;
    parsedText_ = text;
    parsed_ = true;
}

// Throws for a name that the text lacks, so a misspelt parameter shows up when it is bound.
Param &Query::ParamByName(const QString &name)
{
    parse();
    for (auto &p : params_)
        if (p->name_.compare(name, Qt::CaseInsensitive) == 0)
            return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found: the statement has no :%1").arg(name), QString(),
                        parsedText_);
}

QStringList Query::Params()
{
    parse();
    QStringList out;
    for (auto &p : params_)
        out << p->name_;
    return out;
}

void Query::ClearParams()
{
    // After this the parameters are unbound, so the next run throws until each has a value or an
    // explicit null.
    parse();
    for (auto &p : params_)
        p->Clear();
}

namespace {

const char kSavepoint[] = "SAVEPOINT entrada_stmt";
const char kRelease[] = "RELEASE SAVEPOINT entrada_stmt";
// ROLLBACK TO leaves the savepoint in place, so it is released as well. PQexec accepts both
// statements in one string; the extended protocol used in the pipeline takes one at a time.
const char kUndo[] = "ROLLBACK TO SAVEPOINT entrada_stmt; RELEASE SAVEPOINT entrada_stmt";
// A prepared statement is planned once, for any values: the server would
// otherwise plan it again on every run when values may matter. The setting is
// local to the transaction and put back right after, so the host's session
// keeps its own choice.
const char kGenericPlan[] = "SELECT set_config('entrada.plan_cache_mode', current_setting('plan_cache_mode'), true),"
                            " set_config('plan_cache_mode', 'force_generic_plan', true)";
const char kPlanAsBefore[] = "SELECT set_config('plan_cache_mode', current_setting('entrada.plan_cache_mode'), true)";

// A null result, as libpq gives on a lost connection or lack of memory, counts as a failure, and
// so does a step that the pipeline skipped after an error.
bool succeeded(PGresult *res)
{
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
}

// Statements that open, end or mark the transaction themselves cannot run
// inside a savepoint of ours.
bool controlsTransaction(const QString &sql)
{
    // Leading blanks and comments are skipped, so a statement that opens with a note is still
    // judged by its first word.
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && sql[i].isSpace())
            ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype e = sql.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    const QString word = sql.mid(i, j - i).toUpper();
    static const QStringList control{QStringLiteral("BEGIN"),    QStringLiteral("START"),
                                     QStringLiteral("COMMIT"),   QStringLiteral("END"),
                                     QStringLiteral("ROLLBACK"), QStringLiteral("ABORT"),
                                     QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    if (control.contains(word))
        return true;
    // SET and PREPARE count only with these words after them: SET TRANSACTION does, SET
    // search_path does not.
    static const QRegularExpression txWords(QStringLiteral("^\\s*(TRANSACTION|SESSION\\s+CHARACTERISTICS)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return (word == QLatin1String("SET") || word == QLatin1String("PREPARE")) &&
           txWords.match(QStringView(sql).mid(j)).hasMatch();
}

} // namespace

namespace {

// Shared by the connections of the process, so a name is not given twice even when worker threads
// prepare at the same time.
std::atomic<quint64> preparedCounter{0};

QByteArray sqlStateOf(PGresult *res)
{
    const char *st = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return st ? QByteArray(st) : QByteArray();
}

// One command of a pipeline: how to send it, and its result once read.
struct Step {
    std::function<int(PGconn *)> send;
    // Stays null when the connection fails before the result is read. run() frees the results; the
    // pipeline does not.
    PGresult *result = nullptr;
};

// Sends the steps in one pipeline and reads every result: one round trip.
// Steps after a failed one come back as PGRES_PIPELINE_ABORTED. Returns false
// when the connection failed on the way (results may be missing).
bool runPipeline(PGconn *h, std::vector<Step> &steps)
{
    // When libpq refuses, nothing was sent and the results stay null, which succeeded() reads as
    // failure.
    if (!PQenterPipelineMode(h))
        return false;
    RoundTrips::note();
    size_t sent = 0;
    while (sent < steps.size() && steps[sent].send(h))
        ++sent;
    bool ok = sent == steps.size();
    // The sync ends the batch and flushes it; after an error the server skips commands up to this
    // point. It goes out even when a step could not be queued, so that the earlier steps can still
    // be read.
    const bool synced = PQpipelineSync(h) == 1;
    ok = ok && synced;
    for (size_t i = 0; i < sent; ++i) {
        PGresult *r = PQgetResult(h);
        if (!r) {
            ok = false;
            break;
        }
        steps[i].result = r;
        while (PGresult *extra = PQgetResult(h)) // the NULL that ends each command
            PQclear(extra);
    }
    // Read up to the sync point so the connection leaves pipeline mode clean
    // (two NULLs in a row: nothing is left to read).
    for (int nulls = 0; synced && nulls < 2 && PQstatus(h) == CONNECTION_OK;) {
        PGresult *r = PQgetResult(h);
        if (!r) {
            ++nulls;
            continue;
        }
        nulls = 0;
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(h);
    return ok;
}

} // namespace

// Returns a successful result that the caller must free; a failure throws. Prepared statements,
// and guarded ones with values, go in a pipeline; other text without values goes through PQexec,
// and the rest through PQexecParams. Describe comes here with describing_ set and gets the column
// descriptions only.
PGresult *Query::run(bool expectRows)
{
    if (!db_)
        throw DatabaseError(QStringLiteral("The statement's connection no longer exists"));
    parse();
    if (parsedText_.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("The statement has no text"), QString(), QString());
    // Checked before anything is sent, so a forgotten value leaves the transaction untouched.
    for (auto &p : params_)
        if (!p->Bound())
            throw DatabaseError(QStringLiteral("Parameter '%1' has no value").arg(p->name_), QString(), parsedText_);
    // This may reopen the session, so it comes before the transaction status and the prepared
    // names are looked up.
    PGconn *h = db_->UsableHandle(rewritten_);
    // The host shares this session and may have changed the date style since.
    db_->prepareSession();

    // values holds bare pointers into texts, so texts is filled before the first pointer is taken
    // and left alone until the statement has run.
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    std::vector<Oid> types;
    texts.reserve(params_.size() + size_t(extra_.size()));
    for (auto &p : params_)
        texts.push_back(p->wireText());
    for (auto &p : params_) {
        // One entry is pushed per turn, so values.size() is the index of the current parameter. A
        // null pointer is libpq's SQL NULL; empty text keeps a real pointer.
        values.push_back(p->type_ == ParamType::Null ? nullptr : texts[values.size()].constData());
        types.push_back(p->wireType());
    }
    // The extra slots follow in the order RewriteParams numbered them, each reusing the text of
    // the parameter it repeats.
    for (int idx : extra_) {
        const Param &p = *params_[size_t(idx)];
        values.push_back(p.type_ == ParamType::Null ? nullptr : texts[size_t(idx)].constData());
        types.push_back(p.wireType() ? p.wireType() : Oid(25)); // text: what IS NULL needs to know
    }
    const QByteArray sql = rewritten_.toUtf8();
    const int n = int(values.size());
    QByteArray key;
    if (Prepared) {
        key = sql;
        // A prepared statement fixes its parameter types, so they belong to the key, after a zero
        // byte that ends the SQL: 5 and 5000000000 for the same :id give two entries.
        key.append('\0').append(reinterpret_cast<const char *>(types.data()), qsizetype(types.size() * sizeof(Oid)));
    }
    // Describe sets Prepared, so the key is filled here. The copy has the columns without rows and
    // is the caller's to free like a fresh result.
    if (describing_)
        if (const auto known = db_->described_.value(key))
            return PQcopyResult(known.get(), PG_COPYRES_ATTRS);

    // A failed statement aborts a PostgreSQL transaction; callers written for
    // a database that only undoes the failed statement catch the error and go
    // on, so inside a transaction each statement gets its own savepoint.
    const bool guarded = StatementSavepoint && PQtransactionStatus(h) == PQTRANS_INTRANS &&
                         !controlsTransaction(parsedText_);
    PGresult *res = nullptr;
    // Runs at most twice; the second pass is for a prepared name that the server no longer knows.
    for (int attempt = 0;; ++attempt) {
        QByteArray name = Prepared ? db_->prepared_.value(key) : QByteArray();
        const bool prepare = Prepared && name.isEmpty();
        if (prepare)
            name = "entrada_q" + QByteArray::number(++preparedCounter);
        auto sendStatement = [&](PGconn *c) {
            if (describing_)
                return PQsendDescribePrepared(c, name.constData());
            if (Prepared)
                return PQsendQueryPrepared(c, name.constData(), n, values.data(), nullptr, nullptr, 0);
            // The last 0 asks for text format, which is what ValueReader parses.
            return PQsendQueryParams(c, sql.constData(), n, types.data(), values.data(), nullptr, nullptr, 0);
        };
        bool prepared = false; // the PREPARE of this attempt succeeded
        if (Prepared || (guarded && n > 0)) {
            // Savepoint, plan choice, statement and release in one round trip.
            auto simple = [](const char *text) {
                return Step{[text](PGconn *c) { return PQsendQueryParams(c, text, 0, nullptr, nullptr, nullptr, nullptr, 0); }};
            };
            std::vector<Step> steps;
            if (guarded)
                steps.push_back(simple(kSavepoint));
            const bool plans = Prepared && !describing_;
            // Outside an explicit transaction the steps up to the sync form one implicit
            // transaction, so the local setting still holds for the statement.
            if (plans)
                steps.push_back(simple(kGenericPlan));
            // The optional steps shift the positions, so they are noted. A new prepared statement
            // inside a transaction gives savepoint 0, plan 1, prepare 2, statement 3, plan back 4,
            // release 5.
            const size_t prepareAt = steps.size();
            if (prepare)
                steps.push_back({[&](PGconn *c) { return PQsendPrepare(c, name.constData(), sql.constData(), n, types.data()); }});
            const size_t statementAt = steps.size();
            steps.push_back({sendStatement});
            if (plans)
                steps.push_back(simple(kPlanAsBefore));
            if (guarded)
                steps.push_back(simple(kRelease));
            // The return value is not needed: a step without a result is null, and the scan below
            // takes it as failed.
            runPipeline(h, steps);
            size_t failedAt = 0;
            while (failedAt < steps.size() && succeeded(steps[failedAt].result))
                ++failedAt;
            // The first failure holds the real error, since the steps after it are only skipped.
            // Without a failure the statement's own result is kept; the others are freed.
            const size_t keep = failedAt < steps.size() ? failedAt : statementAt;
            res = steps[keep].result;
            for (size_t i = 0; i < steps.size(); ++i)
                if (i != keep)
                    PQclear(steps[i].result);
            // A first failure after the PREPARE means that the server has the name. Prepared
            // statements are not transactional, so the name outlives the undo below and may be
            // remembered.
            prepared = prepare && failedAt > prepareAt;
            // The savepoint was taken: undo back to it.
            if (guarded && failedAt < steps.size() && failedAt > 0 && PQstatus(h) == CONNECTION_OK &&
                PQtransactionStatus(h) != PQTRANS_IDLE) {
                RoundTrips::note();
                PGresult *undo = PQexec(h, kUndo);
                // If the undo failed, the checkResult below throws, and res would leak unless it
                // is freed here.
                if (!succeeded(undo))
                    PQclear(res);
                db_->checkResult(undo, QString::fromLatin1(kUndo), true);
            }
        } else {
            if (guarded) {
                RoundTrips::note();
                db_->checkResult(PQexec(h, kSavepoint), QString::fromLatin1(kSavepoint), true);
            }
            RoundTrips::note();
            if (n == 0)
                res = PQexec(h, sql.constData()); // may hold several statements
            else
                res = PQexecParams(h, sql.constData(), n, types.data(), values.data(), nullptr, nullptr, 0);
            if (guarded && PQstatus(h) == CONNECTION_OK) {
                // Either way the savepoint is gone before the statement's own error is raised, so
                // a caller that catches it can go on in the same transaction.
                const char *end = succeeded(res) ? kRelease : kUndo;
                RoundTrips::note();
                PGresult *ended = PQexec(h, end);
                if (!succeeded(ended))
                    PQclear(res);
                db_->checkResult(ended, QString::fromLatin1(end), true);
            }
        }
        if (prepared)
            db_->prepared_.insert(key, name);
        // The host may have discarded the session's prepared statements: prepare
        // again, once, when the failure left nothing half done.
        if (Prepared && attempt == 0 && !succeeded(res) && sqlStateOf(res) == "26000" &&
            PQstatus(h) == CONNECTION_OK && (guarded || PQtransactionStatus(h) == PQTRANS_IDLE)) {
            PQclear(res);
            res = nullptr;
            // One missing name suggests that the session's others were discarded with it, so all
            // are forgotten. The next pass prepares under a new name.
            db_->prepared_.clear();
            continue;
        }
        break;
    }
    // On failure this frees res and throws, so below it the result is a good one.
    db_->checkResult(res, rewritten_);
    // Kept without rows under the same key, so the next Describe need not send the statement.
    if (describing_)
        db_->described_.insert(key, std::shared_ptr<PGresult>(PQcopyResult(res, PG_COPYRES_ATTRS), PQclear));
    // A SELECT gives PGRES_TUPLES_OK even with no rows. A command without rows, such as a plain
    // UPDATE, has already run when this throws. Describe passes false because a description
    // arrives as PGRES_COMMAND_OK.
    if (expectRows && PQresultStatus(res) != PGRES_TUPLES_OK) {
        PQclear(res);
        throw DatabaseError(QStringLiteral("The statement returned no result set"), QString(), rewritten_);
    }
    return res;
}

// Builds the new columns first and then decides whether the old Field objects can stay. They do
// when number, names and order are the same; otherwise they are destroyed, and a Field& held from
// before must not be used.
void Query::buildFields(PGresult *res)
{
    // Reopening the same statement keeps the Field objects, so a Field& held
    // across a refresh stays valid.
    std::vector<std::unique_ptr<Field>> old = std::move(fields_);
    fields_.clear();
    const int nf = PQnfields(res);
    for (int c = 0; c < nf; ++c) {
        const QString server = QString::fromUtf8(PQfname(res, c));
        QString name = server;
        // Unquoted names come back folded to lower case; report them as the
        // original database did, upper case. Quoted mixed case stays.
        if (name == name.toLower())
            name = name.toUpper();
        // Repeated names get a number: three columns called id become ID, ID_1 and ID_2. The
        // candidate is checked as well, in case an earlier column already has that name.
        if (std::any_of(fields_.begin(), fields_.end(), [&](const std::unique_ptr<Field> &f) {
                return f->name_.compare(name, Qt::CaseInsensitive) == 0;
            })) {
            for (int k = 1;; ++k) {
                const QString candidate = name + QLatin1Char('_') + QString::number(k);
                if (std::none_of(fields_.begin(), fields_.end(), [&](const std::unique_ptr<Field> &f) {
                        return f->name_.compare(candidate, Qt::CaseInsensitive) == 0;
                    })) {
                    name = candidate;
                    break;
                }
            }
        }
        fields_.push_back(std::unique_ptr<Field>(new Field(this, c, name, PQftype(res, c), PQfmod(res, c))));
        fields_.back()->serverName_ = server;
    }
    if (old.size() == fields_.size() &&
        std::equal(old.begin(), old.end(), fields_.begin(),
                   [](const auto &a, const auto &b) { return a->name_ == b->name_; })) {
        // The kept objects take over what may differ under the same name; their index is equal by
        // position.
        for (size_t i = 0; i < old.size(); ++i) {
            old[i]->type_ = fields_[i]->type_;
            old[i]->typmod_ = fields_[i]->typmod_;
            old[i]->serverName_ = fields_[i]->serverName_;
        }
        fields_ = std::move(old);
    }
}

// Copies the whole result into rows_ and frees it, so no libpq result is held while browsing.
// Observers hear of the opening first, then AfterOpen runs, then a scroll notice goes out even if
// there are no rows. If run() throws, the query stays closed.
void Query::Open()
{
    if (Active())
        Close();
    PGresult *res = run(true);
    buildFields(res);
    const int nr = PQntuples(res), nf = PQnfields(res);
    rows_.clear();
    rows_.reserve(size_t(nr));
    std::vector<Oid> types(static_cast<size_t>(nf));
    for (int c = 0; c < nf; ++c)
        types[size_t(c)] = PQftype(res, c);
    ValueReader reader;
    for (int r = 0; r < nr; ++r) {
        std::vector<QVariant> row;
        row.reserve(size_t(nf));
        for (int c = 0; c < nf; ++c) {
            // An invalid QVariant is how NULL is kept in rows_.
            if (PQgetisnull(res, r, c))
                row.emplace_back();
            else
                row.push_back(reader.read(PQgetvalue(res, r, c), PQgetlength(res, r, c), types[size_t(c)]));
        }
        rows_.push_back(std::move(row));
    }
    PQclear(res);
    state_ = DataSetState::Browse;
    cur_ = 0;
    bof_ = true;
    // An empty result is at both ends at once, so a loop that runs until Eof does not start.
    eof_ = rows_.empty();
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetOpened(*this);
    if (AfterOpen)
        AfterOpen(*this);
    scrolled();
}

// Opens the data set with its columns and no rows, without executing the statement: run() prepares
// it and asks for its description. The parameters must still be bound, because their types are
// part of the preparation. Prepared stays true for later runs.
void Query::Describe()
{
    if (Active())
        Close();
    Prepared = true;
    describing_ = true;
    PGresult *res = nullptr;
    try {
        res = run(false);
    } catch (...) {
        // If the flag outlasted a failure, the next Open would describe the statement instead of
        // running it.
        describing_ = false;
        throw;
    }
    describing_ = false;
    buildFields(res);
    PQclear(res);
    rows_.clear();
    state_ = DataSetState::Browse;
    cur_ = 0;
    bof_ = true;
    eof_ = true;
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetOpened(*this);
    if (AfterOpen)
        AfterOpen(*this);
    scrolled();
}

// After a normal return the cursor is on the single row. On another count wrongShape closes the
// query and throws, but observers and AfterOpen have seen the rows by then.
void Query::OpenOne()
{
    Open();
    if (rows_.size() != 1)
        wrongShape("exactly one row");
}

// False means that the query is open and empty; two rows or more throw.
bool Query::OpenAtMostOne()
{
    Open();
    if (rows_.size() > 1)
        wrongShape("at most one row");
    return !rows_.empty();
}

void Query::OpenNone()
{
    Open();
    if (!rows_.empty())
        wrongShape("no row");
}

// Takes the count before Close empties rows_. Text over 300 characters is cut to 297 plus three
// dots.
void Query::wrongShape(const char *expected)
{
    const int n = RecordCount();
    Close();
    // The statement as written, on one line, so the message says which query it was.
    QString quoted = parsedText_.simplified();
    if (quoted.size() > 300)
        quoted = quoted.left(297) + QStringLiteral("...");
    throw DatabaseError(QStringLiteral("Expected %1 but the statement returned %2: %3")
                            .arg(QLatin1String(expected), n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n),
                                 quoted),
                        QString(), rewritten_);
}

// Returns the row count reported by the server; commands without one, such as CREATE TABLE, give
// an empty string and so 0. Rows are discarded, and a data set already open on this object is left
// as it is.
qint64 Query::ExecSQL()
{
    PGresult *res = run(false);
    const qint64 n = QByteArray(PQcmdTuples(res)).toLongLong();
    PQclear(res);
    return n;
}

// A data set held in memory with no statement behind it, filled through Append, SetValue and Post.
// Names are kept as given, neither upper-cased nor made unique, and the fields have type 0. Unlike
// Open, it sends no scroll notice.
void Query::CreateDataSet(const QStringList &fieldNames)
{
    if (Active())
        Close();
    fields_.clear();
    for (int i = 0; i < fieldNames.size(); ++i) {
        fields_.push_back(std::unique_ptr<Field>(new Field(this, i, fieldNames[i], 0, -1)));
        fields_.back()->serverName_ = fieldNames[i];
    }
    rows_.clear();
    state_ = DataSetState::Browse;
    cur_ = 0;
    bof_ = eof_ = true;
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetOpened(*this);
    if (AfterOpen)
        AfterOpen(*this);
}

// Drops an unposted edit with the rows. The Field objects stay and read as null, so references
// survive until a reopening with other columns. On a closed query it does nothing and sends no
// notice.
void Query::Close()
{
    if (!Active())
        return;
    state_ = DataSetState::Inactive;
    rows_.clear();
    buffer_.clear();
    modified_.clear();
    cur_ = 0;
    bof_ = eof_ = true;
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetClosed(*this);
}

// Observers are told before AfterScroll runs, so the callback finds them up to date.
void Query::scrolled()
{
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetScrolled(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

namespace {
void requireActive(const Query &q)
{
    if (!q.Active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}
} // namespace

void Query::First()
{
    requireActive(*this);
    // A pending edit is posted before the move, because Post writes the buffer to the row at cur_.
    // The other moves do the same.
    if (state_ != DataSetState::Browse)
        Post();
    cur_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    scrolled();
}

void Query::Next()
{
    requireActive(*this);
    if (state_ != DataSetState::Browse)
        Post();
    if (eof_)
        return;
    // On the last row the cursor stays, only eof_ changes and no scroll notice goes out. With 3
    // rows the third Next sets eof_ while cur_ is still 2, so a loop until Eof handles each row
    // once.
    if (cur_ + 1 < int(rows_.size())) {
        ++cur_;
        bof_ = false;
        scrolled();
    } else {
        eof_ = true;
    }
}

// The mirror of Next: at the first row only bof_ is set, without a move or a notice.
void Query::Prior()
{
    requireActive(*this);
    if (state_ != DataSetState::Browse)
        Post();
    if (rows_.empty() || cur_ == 0) {
        bof_ = true;
        return;
    }
    --cur_;
    eof_ = false;
    scrolled();
}

void Query::Last()
{
    requireActive(*this);
    if (state_ != DataSetState::Browse)
        Post();
    cur_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    // Set at once, whereas reaching the last row through Next leaves eof_ false until one more
    // call.
    eof_ = true;
    bof_ = rows_.empty();
    scrolled();
}

int Query::RecNo() const
{
    if (!Active() || rows_.empty())
        return 0;
    return cur_ + 1;
}

// Counts from 1 and brings other numbers into range: with 5 rows, 0 goes to row 1 and 9 to row 5.
// Both end flags are cleared, even on the first or last row.
void Query::SetRecNo(int recNo)
{
    requireActive(*this);
    if (rows_.empty())
        return;
    if (state_ != DataSetState::Browse)
        Post();
    cur_ = std::clamp(recNo, 1, int(rows_.size())) - 1;
    bof_ = eof_ = false;
    scrolled();
}

// Searches from the first row, wherever the cursor is, and stops at the first row that matches in
// all the columns; without a match the cursor stays. Several fields are written "A;B" with a list
// of as many values. An unknown field or a wrong count throws before a pending edit is posted, but
// a search that finds nothing has posted it.
bool Query::Locate(const QString &fields, const QVariant &values)
{
    requireActive(*this);
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<int> cols;
    for (const QString &n : names)
        cols.push_back(FieldByName(n.trimmed()).index_);
    QVariantList wanted;
    if (cols.size() > 1)
        wanted = values.toList();
    else
        wanted << values;
    if (wanted.size() != qsizetype(cols.size()))
        throw DatabaseError(QStringLiteral("Locate: %1 fields but %2 values").arg(cols.size()).arg(wanted.size()));
    if (state_ != DataSetState::Browse)
        Post();
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool match = true;
        for (size_t k = 0; k < cols.size() && match; ++k)
            match = sameValue(rows_[r][size_t(cols[k])], wanted[qsizetype(k)]);
        if (match) {
            cur_ = int(r);
            bof_ = eof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
}

Field *Query::FindField(const QString &name)
{
    for (auto &f : fields_)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &Query::FieldByName(const QString &name)
{
    if (Field *f = FindField(name))
        return *f;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name), QString(), parsedText_);
}

Field &Query::Fields(int i)
{
    if (i < 0 || i >= int(fields_.size()))
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(i));
    return *fields_[size_t(i)];
}

QStringList Query::FieldNames() const
{
    QStringList out;
    for (auto &f : fields_)
        out << f->name_;
    return out;
}

// Reads a cell without moving the cursor. The row being edited shows its buffer, so unposted
// changes are visible; indexes out of range give an invalid QVariant.
QVariant Query::ValueAt(int row, int col) const
{
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= int(fields_.size()))
        return {};
    if (row == cur_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert))
        return buffer_[size_t(col)];
    return rows_[size_t(row)][size_t(col)];
}

void Query::Edit()
{
    requireActive(*this);
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    // With no row to edit, an empty data set gets a new one, so the state becomes Insert rather
    // than Edit.
    if (rows_.empty()) {
        Append();
        return;
    }
    // The edit works on a copy, so Cancel has only to drop it.
    buffer_ = rows_[size_t(cur_)];
    modified_.assign(fields_.size(), false);
    state_ = DataSetState::Edit;
}

void Query::Append()
{
    insertAt(RecordCount());
}

// The new row goes before the current one, while Append puts it after the last.
void Query::Insert()
{
    insertAt(rows_.empty() ? 0 : cur_);
}

// The empty row enters rows_ at once, not at Post, so indexes and row counts agree during the
// insertion; Cancel takes it out again. The caller works out row before the Post below, which
// changes values but not the number of rows.
void Query::insertAt(int row)
{
    requireActive(*this);
    if (state_ != DataSetState::Browse)
        Post();
    // Told before and again after the change, the two steps that Qt's item models need around an
    // insertion.
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetRowAboutToBeInserted(*this, row);
    rows_.emplace(rows_.begin() + row, fields_.size());
    cur_ = row;
    bof_ = eof_ = false;
    buffer_.assign(fields_.size(), QVariant());
    modified_.assign(fields_.size(), false);
    state_ = DataSetState::Insert;
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetRowInserted(*this, cur_);
}

// Stores the buffer in memory; nothing is sent to the server. The state returns to Browse before
// the observers are told, so they read the stored row. Without a pending edit it does nothing.
void Query::Post()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    rows_[size_t(cur_)] = buffer_;
    state_ = DataSetState::Browse;
    buffer_.clear();
    modified_.clear();
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetRowChanged(*this, cur_);
}

// An inserted row is already in rows_, so it is removed with the same notices as in Delete; an
// edited row loses only its buffer.
void Query::Cancel()
{
    if (state_ == DataSetState::Insert) {
        const int row = cur_;
        for (auto *o : std::vector<DataSetObserver *>(observers_))
            o->dataSetRowAboutToBeRemoved(*this, row);
        rows_.erase(rows_.begin() + row);
        state_ = DataSetState::Browse;
        // The row that moves up becomes current, or the new last one: cancelling index 5 of six
        // rows leaves five, so cur_ becomes 4. With no row left, min gives -1 and max makes it 0.
        cur_ = std::max(0, std::min(row, int(rows_.size()) - 1));
        bof_ = eof_ = rows_.empty();
        for (auto *o : std::vector<DataSetObserver *>(observers_))
            o->dataSetRowRemoved(*this, row);
    } else if (state_ == DataSetState::Edit) {
        state_ = DataSetState::Browse;
    }
    buffer_.clear();
    modified_.clear();
}

// Removes the current row from memory only. During an insertion it equals Cancel, and a pending
// edit is dropped with its row. The scroll notice at the end is needed because another row may now
// be current.
void Query::Delete()
{
    requireActive(*this);
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    state_ = DataSetState::Browse;
    if (rows_.empty())
        throw DatabaseError(QStringLiteral("Cannot delete from an empty dataset"));
    const int row = cur_;
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetRowAboutToBeRemoved(*this, row);
    rows_.erase(rows_.begin() + row);
    cur_ = std::max(0, std::min(row, int(rows_.size()) - 1));
    bof_ = rows_.empty();
    eof_ = rows_.empty();
    for (auto *o : std::vector<DataSetObserver *>(observers_))
        o->dataSetRowRemoved(*this, row);
    scrolled();
}

// Adding an observer twice has no effect, so it hears of each event once. The pointer is not
// owned: an observer must be removed before it is destroyed.
void Query::addObserver(DataSetObserver *o)
{
    if (std::find(observers_.begin(), observers_.end(), o) == observers_.end())
        observers_.push_back(o);
}

void Query::removeObserver(DataSetObserver *o)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}
