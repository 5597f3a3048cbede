// Result sets: values through the real server and back, field naming, the
// cursor, Locate, the callbacks and in-memory editing.

#include "DalFixture.h"
#include "database/DatabaseError.h"
#include "database/Query.h"

#include <gtest/gtest.h>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

// Sends values and statements through a live PostgreSQL server and checks what Query hands back:
// field types and names, where the cursor stands, how many rows an open accepts and what editing
// does. The usual path is SQL text with named parameters, then an open, then fields read by name
// at the current row. exec acts on the same session, so a test can build tables or change the time
// zone and date style under the queries. The editing tests work on rows held in memory, with no
// table behind them.
class QueryData : public DalFixture {};

// One value to store and read back, with the type of the column that holds it in between.
struct Nasty {
    const char *name;
    const char *column; // column type of the round trip
    QVariant value;
};

// Holds the 256 byte values in order, the zero byte included, so data cut at a zero or changed by
// text escaping would not compare equal.
QByteArray everyByte()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

TEST_F(QueryData, NastyValues_RoundTripUnchanged)
{
    const std::vector<Nasty> cases = {
        {"quotes", "text", QString("O'Brien \"the\" ''double''")},
        {"backslashes", "text", QString("C:\\work\\ok.wav \\x41 \\\\")},
        {"tab and newlines", "text", QString("a\tb\r\nc\n")},
        {"accents", "text", QString::fromUtf8("Produção Açougue ÿ ñ € 𝄞")},
        {"looks like parameter", "text", QString(":id ::int $1 -- /*")},
        {"empty text", "text", QString("")},
        {"binary", "bytea", everyByte()},
        {"empty binary", "bytea", QByteArray("")},
        {"big integer", "bigint", QVariant(qlonglong(-9007199254740993LL))},
        {"weight", "numeric(15,3)", QVariant(12.345)},
        {"tiny float", "float8", QVariant(1e-300)},
        {"negative zero-ish", "numeric", QVariant(-0.5)},
        {"date", "date", QVariant(QDate(1899, 12, 30))},
        {"leap day", "date", QVariant(QDate(2024, 2, 29))},
        {"date-time ms", "timestamp(3)", QVariant(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59, 123)))},
        {"true", "boolean", QVariant(true)},
        {"false", "boolean", QVariant(false)},
    };
    for (const Nasty &c : cases) {
        SCOPED_TRACE(c.name);
        // The column type differs per case, so the table is built anew each time; the drop also
        // clears the row of the case before.
        exec(std::string("drop table if exists rt; create table rt (v ") + c.column + ")");
        Query ins(*db);
        ins.SQL << "insert into rt (v) values (:v)";
        ins.ParamByName("v").SetValue(c.value);
        ASSERT_EQ(ins.ExecSQL(), 1);
        Query sel(*db);
        sel.SQL << "select v from rt";
        sel.Open();
        ASSERT_EQ(sel.RecordCount(), 1);
        const QVariant back = sel.FieldByName("V").Value();
        // Guards the empty text and empty binary cases, which must not come back as null.
        EXPECT_FALSE(sel.FieldByName("V").IsNull());
        // Doubles get the small tolerance of EXPECT_DOUBLE_EQ, the rest must match exactly. That
        // matters for -9007199254740993: a detour through a double would turn it into
        // -9007199254740992.
        switch (c.value.typeId()) {
        case QMetaType::Double:
            EXPECT_DOUBLE_EQ(back.toDouble(), c.value.toDouble());
            break;
        case QMetaType::QDateTime:
            EXPECT_EQ(back.toDateTime(), c.value.toDateTime());
            break;
        default:
            EXPECT_EQ(back, c.value) << back.toString().toStdString();
        }
    }
}

TEST_F(QueryData, NullAndEmptyTextStayDistinct)
{
    exec("create table rt (v text)");
    Query ins(*db);
    ins.SQL << "insert into rt values (:v)";
    ins.ParamByName("v").SetNull();
    ins.ExecSQL();
    ins.ParamByName("v").AsString("");
    ins.ExecSQL();
    Query sel(*db);
    // Nulls first fixes the order, so the first row is the null and the second the empty text.
    sel.SQL << "select v, v is null as isnull from rt order by v nulls first";
    sel.Open();
    EXPECT_TRUE(sel.FieldByName("v").IsNull());
    EXPECT_TRUE(sel.FieldByName("isnull").AsBoolean());
    sel.Next();
    EXPECT_FALSE(sel.FieldByName("v").IsNull());
    EXPECT_EQ(sel.FieldByName("v").AsString(), "");
}

TEST_F(QueryData, FieldNames_FoldedUpperQuotedKeptRepeatsNumbered)
{
    Query q(*db);
    // The server folds unquoted names to lower case, so X1 arrives as a third x1. Repeats are
    // numbered after the layer's own folding to upper case, which is why linha, now equal to the
    // quoted LINHA before it, becomes LINHA_1.
    q.SQL << "select 1 as id_linha_producao, 2 \"Data\", 3 \"Código\", 4 x1, 5 x1, 6 X1, 7 \"LINHA\", 8 linha";
    q.Open();
    EXPECT_EQ(q.FieldNames(),
              (QStringList{"ID_LINHA_PRODUCAO", "Data", QString::fromUtf8("Código"), "X1", "X1_1", "X1_2", "LINHA",
                           "LINHA_1"}));
    EXPECT_EQ(q.FieldByName("x1_1").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("data").AsInteger(), 2);
    // Lookup ignores case for accented letters as well, not just for ASCII.
    EXPECT_EQ(q.FieldByName(QString::fromUtf8("CÓDIGO")).AsInteger(), 3);
    try {
        q.FieldByName("NOPE");
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("NOPE"));
    }
}

TEST_F(QueryData, Conversions_AsTheScreensReadThem)
{
    Query q(*db);
    q.SQL << "select 12.500::numeric(15,3) peso, 7::numeric(15) id, timestamp '2026-12-15 00:00:00' dia,"
          << " timestamp '2026-12-15 08:05:09' hora, null::int nada, '42' txt, 1::smallint flag";
    q.Open();
    EXPECT_EQ(q.FieldByName("PESO").AsString(), "12.5");
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 12.5);
    // A numeric declared without decimals is read as an integer, not as a double.
    EXPECT_EQ(q.FieldByName("ID").Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(q.FieldByName("DIA").AsString(), "15/12/2026");
    EXPECT_EQ(q.FieldByName("HORA").AsString(), "15/12/2026 08:05:09");
    EXPECT_EQ(q.FieldByName("HORA").AsDate(), QDate(2026, 12, 15));
    // A date read as a float is a count of days in which 30/12/1899 is day 0; midnight adds no
    // fraction.
    EXPECT_DOUBLE_EQ(q.FieldByName("DIA").AsFloat(), 46371.0);
    EXPECT_TRUE(q.FieldByName("NADA").IsNull());
    // A null converts to 0 and to empty text without an error, so only IsNull tells it from a real
    // zero.
    EXPECT_EQ(q.FieldByName("NADA").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("NADA").AsString(), "");
    EXPECT_EQ(q.FieldByName("TXT").AsInteger(), 42);
    EXPECT_TRUE(q.FieldByName("FLAG").AsBoolean());
}

// Date-times are read with one local conversion per quarter hour; across the
// clock changes of a daylight-saving zone (skipped and repeated hours included)
// each value must still be what Qt's own local time makes of it.
TEST_F(QueryData, DateTimesAcrossClockChanges_ReadAsLocalTimeWould)
{
    // Moves the whole process to another time zone and puts the old one back when the test ends,
    // an early return by ASSERT included. tzset makes the C library read TZ again, so it is needed
    // after each change.
    struct ZoneGuard {
        // Initialised before the constructor's body runs, so it holds the value from before the
        // change.
        QByteArray old = qgetenv("TZ");
        explicit ZoneGuard(const char *tz) { qputenv("TZ", tz), tzset(); }
        ~ZoneGuard()
        {
            // A null array means TZ was not set at all; it has to be removed again, since an empty
            // TZ is a setting of its own.
            if (old.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", old);
            tzset();
        }
    } zone("Europe/Berlin");
    exec("set timezone to 'Asia/Kolkata'"); // +05:30 offsets in timestamptz text
    Query q(*db);
    // Each day runs from midnight to 5:00 in steps of 423.25 seconds, which makes 43 rows, 129 in
    // all. Berlin skips an hour on the March day, repeats one on the October day and changes
    // nothing in December. txt is the server's own rendering, the yardstick for t. The extra row
    // checks that .1239 is cut to .123 milliseconds, and the last that infinity is survived.
    q.SQL << "select to_char(t, 'YYYY-MM-DD HH24:MI:SS.MS') txt, t, t at time zone 'UTC' tz"
          << "  from (select generate_series(day, day + interval '5 hours', interval '7 minutes 3.25 seconds') t"
          << "          from unnest(array[timestamp '2026-03-29', timestamp '2026-10-25', timestamp '2026-12-15']) day) s"
          << " union all select '2026-12-15 08:05:09.123', timestamp '2026-12-15 08:05:09.1239', null"
          << " union all select 'infinity', 'infinity', 'infinity'";
    q.Open();
    ASSERT_GT(q.RecordCount(), 100);
    for (; !q.Eof(); q.Next()) {
        const QString txt = q.FieldByName("TXT").AsString();
        SCOPED_TRACE(txt.toStdString());
        const QDateTime wall = q.FieldByName("T").Value().toDateTime();
        // Infinity has no QDateTime counterpart and must read as an invalid one instead of some
        // far date.
        if (txt == "infinity") {
            EXPECT_FALSE(wall.isValid());
            continue;
        }
        // Built by Qt from the same wall time, so whatever Qt makes of a time in the skipped hour
        // is what the field has to give too.
        const QDateTime expected(QDate::fromString(txt.left(10), Qt::ISODate),
                                 QTime::fromString(txt.mid(11), "HH:mm:ss.zzz"));
        EXPECT_EQ(wall.isValid(), expected.isValid());
        // Which of a repeated hour's two instants a local time means is glibc's guess.
        if (!txt.startsWith("2026-10-25 02:")) {
            EXPECT_EQ(wall, expected);
        }
        // The repeated hour is included here: the two may name different instants, but the clock
        // must show the same time.
        EXPECT_EQ(wall.toString("yyyy-MM-dd HH:mm:ss.zzz"), expected.toString("yyyy-MM-dd HH:mm:ss.zzz"));
        if (q.FieldByName("TZ").IsNull())
            continue;
        // The same wall time taken as UTC, read back in local time.
        const QDateTime utc(expected.date(), QTime::fromString(txt.mid(11), "HH:mm:ss.zzz"), Qt::UTC);
        const QDateTime zoned = q.FieldByName("TZ").Value().toDateTime();
        EXPECT_EQ(zoned, utc);
        EXPECT_EQ(zoned.toString("yyyy-MM-dd HH:mm:ss.zzz"), utc.toLocalTime().toString("yyyy-MM-dd HH:mm:ss.zzz"));
    }
}

// Numbers are read from the server's text directly: whole numbers stay
// integers, the rest and the ones too wide for 64 bits become doubles.
TEST_F(QueryData, NumberTexts_ReadAsIntegersOrDoubles)
{
    struct Case {
        const char *expr;
        QVariant expected;
    };
    const Case cases[] = {
        {"(-12.500)::numeric(15,3)", -12.5},
        {"0.001::numeric(15,3)", 0.001},
        {"9223372036854775807::int8", qlonglong(9223372036854775807LL)},
        {"(-32768)::int2", qlonglong(-32768)},
        {"123456789012345678901234::numeric", 123456789012345678901234.0},
        {"42::numeric(15)", qlonglong(42)},
        {"'Infinity'::numeric", std::numeric_limits<double>::infinity()},
        {"'-Infinity'::float8", -std::numeric_limits<double>::infinity()},
        {"1.5e-7::float8", 1.5e-7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        Query q(*db);
        q.SQL << QString("select %1 v").arg(c.expr);
        q.OpenOne();
        const QVariant v = q.FieldByName("V").Value();
        // QVariant converts freely between number types, so the value alone would not reveal an
        // integer that came back as a double. The type is therefore compared first.
        EXPECT_EQ(v.typeId(), c.expected.typeId());
        if (c.expected.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble());
        } else {
            EXPECT_EQ(v.toLongLong(), c.expected.toLongLong());
        }
    }
    // NaN equals nothing, not even itself, so it cannot go through the comparisons of the table
    // above.
    Query nan(*db);
    nan.SQL << "select 'NaN'::numeric a, 'NaN'::float8 b";
    nan.OpenOne();
    EXPECT_TRUE(std::isnan(nan.FieldByName("A").AsFloat()));
    EXPECT_TRUE(std::isnan(nan.FieldByName("B").AsFloat()));
}

TEST_F(QueryData, DatesReadRightAfterTheHostChangesTheDateStyle)
{
    // In this style the server writes 12/15/2026 and refuses 13/01/2026, as there is no month 13.
    // Both values come out right only if neither reading results nor sending day-first text
    // depends on the host's setting.
    exec("set datestyle to 'SQL, MDY'");
    Query q(*db);
    q.SQL << "select timestamp '2026-12-15 08:05:09' t, :d::date d";
    q.ParamByName("d").AsString("13/01/2026");
    q.Open();
    EXPECT_EQ(q.FieldByName("T").AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(8, 5, 9)));
    EXPECT_EQ(q.FieldByName("D").AsDate(), QDate(2026, 1, 13));
}

TEST_F(QueryData, Cursor_WalksLikeADataSet)
{
    Query q(*db);
    q.SQL << "select g from generate_series(1, 3) g";
    int scrolls = 0, opens = 0;
    q.AfterOpen = [&](Query &) { ++opens; };
    q.AfterScroll = [&](Query &) { ++scrolls; };
    q.Open();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 3);

    QList<qint64> seen;
    for (; !q.Eof(); q.Next())
        seen << q.FieldByName("G").AsInteger();
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(q.RecNo(), 3);
    // One for Open and two for the moves to rows 2 and 3. The last Next has no row to go to: it
    // sets Eof, leaves RecNo at 3 and does not count as a scroll.
    EXPECT_EQ(scrolls, 3);

    q.Prior();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 2);
    q.First();
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    q.Last();
    // Last sets Eof at once while the cursor stays on the last row, so its fields remain readable.
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("G").AsInteger(), 3);

    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 0);
    // After Close the field is still found by name but has no value behind it.
    EXPECT_FALSE(q.FieldByName("G").Value().isValid());
}

TEST_F(QueryData, SingleRow_StaysReadableAfterWalkingPastIt)
{
    Query q(*db);
    q.SQL << "select 7 v";
    q.Open();
    q.Next();
    EXPECT_TRUE(q.Eof());
    // The only row is first and last at once. Next could not move away from it, so Bof stays true
    // while Eof is set.
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.FieldByName("V").AsInteger(), 7);
    EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(QueryData, FieldHeldAcrossAReopen_ReadsTheNewRows)
{
    Query q(*db);
    q.SQL << "select :v::int as v";
    q.ParamByName("v").AsInteger(1);
    q.Open();
    // The reference is kept over the second Open, so Query has to go on using the same Field
    // object for the column; a new one would leave v dangling.
    Field &v = q.FieldByName("V");
    q.ParamByName("v").AsInteger(2);
    q.Open();
    EXPECT_EQ(v.AsInteger(), 2);
}

TEST_F(QueryData, EmptyResult_IsBofAndEof)
{
    Query q(*db);
    q.SQL << "select 1 v where false";
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 0);
    // The columns are known even with no rows, so the field exists and reads as null instead of
    // raising.
    EXPECT_TRUE(q.FieldByName("V").IsNull());
}

// Each shape against 0, 1 and 2 rows: the right count reads the row, a wrong
// one raises quoting the statement and leaves no dataset to read by mistake.
TEST_F(QueryData, ResultShapes_RefuseTheWrongRowCountQuotingTheStatement)
{
    enum Shape { One, AtMostOne, None };
    struct Case {
        Shape shape;
        int rows;
        bool ok;
    };
    const Case cases[] = {
        {One, 0, false},       {One, 1, true},       {One, 2, false},
        {AtMostOne, 0, true},  {AtMostOne, 1, true}, {AtMostOne, 2, false},
        {None, 0, true},       {None, 1, false},     {None, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << ", rows " << c.rows);
        Query q(*db);
        // Two lines of SQL, the second indented, while the message is expected to hold them with
        // one space between and with :n as written. The error thus quotes the caller's own text
        // with the white space folded.
        q.SQL << "select g * 10 as v_marker" << "  from generate_series(1, :n) g";
        q.ParamByName("n").AsInteger(c.rows);
        try {
            // Stays true for the shapes that return nothing; only OpenAtMostOne reports whether
            // there was a row.
            bool found = true;
            if (c.shape == One)
                q.OpenOne();
            else if (c.shape == AtMostOne)
                found = q.OpenAtMostOne();
            else
                q.OpenNone();
            EXPECT_TRUE(c.ok) << "no error for a wrong row count";
            if (c.shape == AtMostOne) {
                EXPECT_EQ(found, c.rows == 1);
            }
            if (c.rows == 1) {
                EXPECT_EQ(q.FieldByName("V_MARKER").AsInteger(), 10);
            }
        } catch (const DatabaseError &e) {
            EXPECT_FALSE(c.ok) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("select g * 10 as v_marker from generate_series(1, :n) g"))
                << e.message().toStdString();
            // The text stops at row, so it fits both the singular and the plural.
            EXPECT_TRUE(e.message().contains(QString("returned %1 row").arg(c.rows))) << e.message().toStdString();
            EXPECT_TRUE(e.statement().contains("v_marker"));
            // Refusing must also close the dataset, or a caller that swallowed the error could go
            // on with the wrong row.
            EXPECT_FALSE(q.Active());
        }
    }
}

TEST_F(QueryData, Locate_ByOneOrSeveralFields)
{
    Query q(*db);
    q.SQL << "select * from (values (1::numeric(15), 'A'), (2, 'B'), (2, 'C')) t(id, cod)";
    q.Open();
    int scrolls = 0;
    q.AfterScroll = [&](Query &) { ++scrolls; };
    // Numbers match by value, so the double 2.0 finds the integer 2, and the first of the two rows
    // with that id wins.
    EXPECT_TRUE(q.Locate("ID", 2.0));
    EXPECT_EQ(q.RecNo(), 2);
    // Several fields are separated by semicolons and take a list with one value for each, in the
    // same order.
    EXPECT_TRUE(q.Locate("id;cod", QVariantList{2, "C"}));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(scrolls, 2);
    EXPECT_FALSE(q.Locate("COD", "c")); // text is compared exactly
    EXPECT_EQ(q.RecNo(), 3);
    // A search that finds nothing leaves the cursor where it was and causes no scroll.
    EXPECT_EQ(scrolls, 2);
    EXPECT_THROW(q.Locate("MISSING", 1), DatabaseError);
}

TEST_F(QueryData, OpenOnAStatementWithoutRows_IsAnErrorAndExecSQLCountsRows)
{
    exec("create table t (v int); insert into t select generate_series(1, 5)");
    Query q(*db);
    q.SQL << "update t set v = v + 1 where v > :min";
    q.ParamByName("min").AsInteger(2);
    EXPECT_THROW(q.Open(), DatabaseError);
    // Of the values 1 to 5, the three above 2 are updated.
    EXPECT_EQ(q.ExecSQL(), 3);
}

TEST_F(QueryData, Editing_EditPostCancelAppendDelete)
{
    Query q(*db);
    q.SQL << "select * from (values (1, 'a'), (2, 'b')) t(id, nome)";
    q.Open();
    // A field can be written only after Edit, Append or Insert has opened the row for changes.
    EXPECT_THROW(q.FieldByName("NOME").SetValue("x"), DatabaseError);

    q.Edit();
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.FieldByName("NOME").SetValue("z");
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "z");
    // The value from before the edit stays available until the row is posted or cancelled, and
    // Cancel brings it back.
    EXPECT_EQ(q.FieldByName("NOME").OldValue().toString(), "a");
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "a");

    q.Edit();
    q.FieldByName("NOME").SetValue("y");
    q.Next(); // moving posts the edit
    q.First();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "y");

    q.Append();
    EXPECT_EQ(q.State(), DataSetState::Insert);
    q.FieldByName("ID").SetValue(3);
    q.Post();
    EXPECT_EQ(q.RecordCount(), 3);
    q.Append();
    // Cancelling a new row removes it, so the count stays at 3.
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 3);

    q.First();
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 2);
    // The row after the deleted one moves up under the cursor.
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
}

TEST_F(QueryData, InMemoryDataSet_HoldsAppendedRows)
{
    Query q(*db);
    // Needs no statement: the names alone make an open, empty dataset, and the values set below
    // decide what each column holds.
    q.CreateDataSet({"ID_ETIQUETA", "CODBAR_ETIQUETA"});
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.IsEmpty());
    for (int i = 1; i <= 2; ++i) {
        q.Append();
        q.FieldByName("ID_ETIQUETA").SetValue(i);
        q.FieldByName("CODBAR_ETIQUETA").SetValue(QString("789%1").arg(i));
        q.Post();
    }
    EXPECT_EQ(q.RecordCount(), 2);
    // The cursor stands on the second row after the last Post, so finding 7891 means that Locate
    // searches from the start and not onwards from the current row.
    EXPECT_TRUE(q.Locate("CODBAR_ETIQUETA", "7891"));
    EXPECT_EQ(q.FieldByName("ID_ETIQUETA").AsInteger(), 1);
}

} // namespace
