// Named parameters: what the rewrite treats as a parameter, and binding checked both ways.

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "DalFixture.h"
#include "database/Query.h"

#include <gtest/gtest.h>

namespace {

// Checks named parameters in two stages. A table of pure text cases goes through
// Query::RewriteParams, which needs no server, and compares the rewritten SQL, the ordered names
// and the extra slots. The Binding tests then run real statements on the fixture's session: text
// is put in q.SQL, values are bound through ParamByName, and the query is opened and read back.
// That order matters, because a bind is checked against the names in the current text and opening
// refuses a name left without a value.
struct RewriteCase {
    const char *name;
    const char *sql;
    const char *expected;
    // Names without the colon, in order of first appearance and in their first spelling. The
    // position gives the slot: entry 0 is $1, so :x, :X, :y yields {"x", "y"} and reuses $1.
    QStringList params;
    // Zero-based positions in params that fill the slots after the named ones. With three names,
    // {0, 1} means $4 takes the first name's value and $5 the second's.
    QList<int> extra = {};
};

class RewriteTable : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteTable, RewritesOnlyRealParameters)
{
    const RewriteCase &c = GetParam();
    // The literals hold UTF-8, so they are decoded first; otherwise the accented letter in :código
    // would reach the rewrite as two characters.
    const Query::Rewritten r = Query::RewriteParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(r.sql.toStdString(), c.expected);
    EXPECT_EQ(r.names, c.params);
    EXPECT_EQ(r.extra, c.extra);
}

// The bracket cases turn on what precedes the bracket. After a name, a quoted name or another
// subscript, a colon directly inside is a slice and stays; after ARRAY it starts a parameter, and
// so it does inside parentheses within a subscript. In arr[f(:j):2], :j is rewritten and :2 is
// not. In the null-test case d appears only in its test, so it is sent as $5 and its own $2 is
// missing from the text. Case names become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteTable,
    ::testing::Values(
        RewriteCase{"Simple", "select * from t where id = :id", "select * from t where id = $1", {"id"}},
        RewriteCase{"RepeatedNameOneValue", "where a = :x or b = :X and c = :y", "where a = $1 or b = $1 and c = $2",
                    {"x", "y"}},
        RewriteCase{"CastIsNotParameter", "select :v::numeric(15,3), '1'::int", "select $1::numeric(15,3), '1'::int",
                    {"v"}},
        RewriteCase{"InsideStringLiteral", "select ':a', 'it''s :b', :c", "select ':a', 'it''s :b', $1", {"c"}},
        RewriteCase{"EscapeStringWithBackslashQuote", "select E'x\\':a', :b", "select E'x\\':a', $1", {"b"}},
        RewriteCase{"QuotedIdentifier", "select 1 \":x\", :y", "select 1 \":x\", $1", {"y"}},
        RewriteCase{"LineComment", "select 1 -- :a\n, :b", "select 1 -- :a\n, $1", {"b"}},
        RewriteCase{"BlockCommentNested", "select /* :a /* :b */ :c */ :d", "select /* :a /* :b */ :c */ $1", {"d"}},
        RewriteCase{"MarkerCommentKept", "where x in (/* ClausulaIN */) and y = :y",
                    "where x in (/* ClausulaIN */) and y = $1", {"y"}},
        RewriteCase{"DollarQuotedBody", "do $f$ begin x := :a; end $f$; select :b",
                    "do $f$ begin x := :a; end $f$; select $1", {"b"}},
        RewriteCase{"NumericName", "where k = :1 and j = :2", "where k = $1 and j = $2", {"1", "2"}},
        RewriteCase{"AccentedName", "where c = :código", "where c = $1", {"código"}},
        RewriteCase{"AssignmentColonIsNotParameter", "x := 1", "x := 1", {}},
        RewriteCase{"TrailingColon", "select 1:", "select 1:", {}},
        RewriteCase{"UnterminatedStringCopiedAsIs", "select ':a", "select ':a", {}},
        RewriteCase{"IsNullTestGetsItsOwnSlot", "where (:id is null or id = :id) and :d IS  NOT\nNULL and :x = :id",
                    "where ($4 is null or id = $1) and $5 IS  NOT\nNULL and $3 = $1", {"id", "d", "x"}, {0, 1}},
        RewriteCase{"IsNullPrefixOfLongerWordIsNotATest", "where :a is nullable", "where $1 is nullable", {"a"}},
        RewriteCase{"SliceOfNumbers", "select arr[1:2] from t", "select arr[1:2] from t", {}},
        RewriteCase{"SliceOfColumns", "select arr[lo:hi], arr[ lo : hi ] from t", "select arr[lo:hi], arr[ lo : hi ] from t",
                    {}},
        RewriteCase{"SliceWithoutLowerBound", "select arr[:hi], arr[lo:] from t", "select arr[:hi], arr[lo:] from t", {}},
        RewriteCase{"SliceAfterSubscriptAndQuotedName", "select m[1][2:3], \"A\"[:n] from t",
                    "select m[1][2:3], \"A\"[:n] from t", {}},
        RewriteCase{"ParameterInParenthesesInsideSubscript", "select arr[(:i)], arr[f(:j):2] from t",
                    "select arr[($1)], arr[f($2):2] from t", {"i", "j"}},
        RewriteCase{"ArrayConstructorTakesParameters", "select ARRAY[:a, :b], array [[:a]]",
                    "select ARRAY[$1, $2], array [[$1]]", {"a", "b"}},
        RewriteCase{"CastInsideSubscriptAndParameterAfterIt", "select arr[i::int:2] from t where x = :x",
                    "select arr[i::int:2] from t where x = $1", {"x"}},
        RewriteCase{"ArrayTypeThenParameter", "select '{1,2}'::int[] = :v", "select '{1,2}'::int[] = $1", {"v"}}),
    [](const ::testing::TestParamInfo<RewriteCase> &i) { return std::string(i.param.name); });

class Binding : public DalFixture {};

TEST_F(Binding, NameNotInStatement_IsRefusedNamingIt)
{
    Query q(*db);
    q.SQL << "select * from pg_class where oid = :id";
    try {
        // The refusal comes while binding, before any Open, so a misspelt name is reported at the
        // line that uses it.
        q.ParamByName("fromId").AsInteger(1);
        FAIL() << "binding a name the statement lacks must fail";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("fromId")) << e.message().toStdString();
    }
}

TEST_F(Binding, UnboundParameter_IsRefusedNamingIt)
{
    Query q(*db);
    q.SQL << "select :a::int + :b::int as s";
    q.ParamByName("a").AsInteger(1);
    try {
        q.Open();
        FAIL() << "an unbound parameter must fail";
    } catch (const DatabaseError &e) {
        // The quotes are part of the check: a bare b could match a letter in almost any message.
        EXPECT_TRUE(e.message().contains("'b'")) << e.message().toStdString();
    }
    EXPECT_FALSE(q.Active());
}

TEST_F(Binding, RepeatedNameTakesOneValueAndNamesAreCaseInsensitive)
{
    Query q(*db);
    q.SQL << "select :Num::int * 10 + :num::int as v";
    // Both spellings share one entry, listed as first written. One bind therefore fills both
    // places: 4 * 10 + 4 = 44.
    EXPECT_EQ(q.Params(), QStringList{"Num"});
    q.ParamByName("NUM").AsInteger(4);
    q.Open();
    EXPECT_EQ(q.FieldByName("v").AsInteger(), 44);
}

TEST_F(Binding, ValuesSurviveATextEditForNamesThatRemain)
{
    Query q(*db);
    q.SQL << "select :a::text as a";
    q.ParamByName("a").AsString("kept");
    // The edit replaces the text after a was bound. Only the new name b is bound next, so Open
    // succeeds only if the value of a was carried over.
    q.SQL[0] = "select :a::text || :b as a";
    q.ParamByName("b").AsString("!");
    q.Open();
    EXPECT_EQ(q.FieldByName("A").AsString(), "kept!");
}

TEST_F(Binding, TextParameterTakesTheTypeOfItsContext)
{
    // Oracle-style code binds keys as text against numeric and date columns.
    exec("create table t (id numeric(15), d timestamp(0))");
    exec("insert into t values (42, '2026-12-15 08:30:00')");
    Query q(*db);
    q.SQL << "select count(*) n from t where id = :id and d >= :d";
    // A value declared as text would fail here, since PostgreSQL has no operator comparing numeric
    // with text; the server has to infer the type from the column.
    q.ParamByName("id").AsString("42");
    // Readable only day first, as there is no month 15. It means midnight, which is before 08:30
    // on the same day, so the row passes the >= test.
    q.ParamByName("d").AsString("15/12/2026");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
}

TEST_F(Binding, FloatAndIntegerFitNumericFunctionArguments)
{
    exec("create function f_num(p numeric) returns numeric language sql as 'select p * 2'");
    exec("create function f_big(p bigint) returns bigint language sql as 'select p + 1'");
    Query q(*db);
    // :i is one slot used by a numeric and a bigint argument, so its type must convert implicitly
    // to both. A double precision value would not convert implicitly to numeric for :x, and
    // 9000000000 does not fit in 32 bits.
    q.SQL << "select f_num(:x) a, f_num(:i) b, f_big(:i) c, f_big(:big) d";
    q.ParamByName("x").AsFloat(1.25);
    q.ParamByName("i").AsInteger(7);
    q.ParamByName("big").AsInteger(9000000000LL);
    q.Open();
    EXPECT_DOUBLE_EQ(q.FieldByName("A").AsFloat(), 2.5);
    EXPECT_EQ(q.FieldByName("B").AsInteger(), 14);
    EXPECT_EQ(q.FieldByName("C").AsInteger(), 8);
    EXPECT_EQ(q.FieldByName("D").AsInteger(), 9000000001LL);
}

TEST_F(Binding, NullWorksInOptionalFilters)
{
    exec("create table t (id numeric(15)); insert into t values (1), (2)");
    Query q(*db);
    q.SQL << "select count(*) n, coalesce(:v, -1) a from t where (:id is null or id = :id)";
    q.ParamByName("v").SetNull();
    // An invalid QVariant binds null just as SetNull does. The filter is then true for both rows,
    // and coalesce turns the null v into -1.
    q.ParamByName("id").SetValue(QVariant());
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("A").AsInteger(), -1);
    // Rebinding and opening again without a Close must run the statement anew: the count drops
    // from 2 to 1.
    q.ParamByName("id").AsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
}

TEST_F(Binding, ArraySlicesRunOnTheServerBesideParameters)
{
    Query q(*db);
    // PostgreSQL arrays start at 1, so a[2:3] is {20,30} and a[(:i)] with 4 is 40. In a[:k] the k
    // is the column holding 3; were it taken for a parameter, the open would fail for want of a
    // value.
    q.SQL << "select a[2:3]::text s, a[:2]::text lo, a[:k]::text k, a[(:i)] i"
          << "  from (select array[10, 20, 30, 40] a, 3 k) t";
    q.ParamByName("i").AsInteger(4);
    q.OpenOne();
    EXPECT_EQ(q.FieldByName("S").AsString(), "{20,30}");
    EXPECT_EQ(q.FieldByName("LO").AsString(), "{10,20}");
    EXPECT_EQ(q.FieldByName("K").AsString(), "{10,20,30}");
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 40);
}

TEST_F(Binding, BadNumericTextAndNulInText_AreRefusedBeforeSending)
{
    Query q(*db);
    q.SQL << "select :n::numeric, :t::text";
    EXPECT_THROW(q.ParamByName("n").AsNumeric("1,5"), DatabaseError);
    // The string is built in pieces because a C literal would end at the zero character.
    // PostgreSQL text cannot hold that character, so the bind has to refuse it.
    EXPECT_THROW(q.ParamByName("t").AsString(QString("a") + QChar(0) + "b"), DatabaseError);
}

} // namespace
