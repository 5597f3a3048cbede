// Statement costs on the local socket: one round trip; opening a 10,000-row
// dataset, alone and side by side with a bare libpq loop over the same rows
// ("ratio" = Query / raw libpq); an insert inside a transaction with and
// without its statement savepoint; and the named-parameter rewrite alone. The
// server is the one the standard PG* variables name (database ENTRADA_BENCH_DB,
// default postgres).

#include "database/Database.h"
#include "database/Query.h"

#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

// Owns one connection for the length of a benchmark and lends it to database. The benchmarks that
// need a server make their own, outside the timed loop, so connecting is not measured.
struct Session {
    Session()
    {
        const char *db = std::getenv("ENTRADA_BENCH_DB");
        handle = PQconnectdb((std::string("dbname=") + (db && *db ? db : "postgres")).c_str());
        // A failed connection is attached as null, which ready() then sees as not connected.
        // handle still keeps the failed object, so that the destructor can free it.
        database.AttachHandle(PQstatus(handle) == CONNECTION_OK ? handle : nullptr);
    }
    ~Session()
    {
        // Detached first, so that database no longer holds the handle when PQfinish frees it.
        database.DetachHandle();
        PQfinish(handle);
    }
    PGconn *handle;
    Database database{QStringLiteral("Bench_Base")};
};

// SkipWithError marks the run as skipped but does not leave the function, so callers have to
// return when this gives false.
bool ready(benchmark::State &state, Session &s)
{
    if (s.database.Connected())
        return true;
    state.SkipWithError("no database: start it with scripts/db.sh and export PGHOST PGPORT PGUSER");
    return false;
}

void BM_RoundTrip(benchmark::State &state)
{
    Session s;
    if (!ready(state, s))
        return;
    // The Query is made anew in each pass, so the time covers its construction, the parameter
    // rewrite and the binding as well as the round trip.
    for (auto _ : state) {
        Query q(s.database);
        // The parameter is followed directly by a cast, so the rewrite has to take :id and leave
        // ::int alone. With 41 bound, the server returns 42.
        q.SQL << QStringLiteral("select :id::int + 1 as n");
        q.ParamByName(QStringLiteral("id")).AsInteger(41);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("N")).AsInteger());
    }
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond);

void BM_Open10000Rows(benchmark::State &state)
{
    Session s;
    if (!ready(state, s))
        return;
    for (auto _ : state) {
        Query q(s.database);
        // The four columns are an integer, a numeric, a text and a timestamp. Row 8, for example,
        // is 8, 9.000, "CAIXA 8" and 08:00:08.
        q.SQL << QStringLiteral("select g id_pesagem, (g * 1.125)::numeric(15,3) peso,")
              << QStringLiteral("       'CAIXA ' || g descricao, timestamp '2026-12-15 08:00' + g * interval '1 s' data_hora")
              << QStringLiteral("  from generate_series(1, :n) g");
        q.ParamByName(QStringLiteral("n")).AsInteger(10000);
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
    // Makes the report give rows per second: 5 iterations count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Open10000Rows)->Unit(benchmark::kMillisecond);

// The same 10,000-row statement through Query and through a bare libpq loop
// that reads every value, alternating in each iteration so both see the same
// server and cache state. Time is Query's; "ratio" is Query over raw libpq.
void BM_Open10000Rows_QueryVsRawLibpq(benchmark::State &state)
{
    Session s;
    if (!ready(state, s))
        return;
    // Adds a boolean and a date to the columns of the benchmark above: row 7 has conferida true
    // and dia 2026-12-22.
    const QStringList sql{
        QStringLiteral("select g id_pesagem, (g * 1.125)::numeric(15,3) peso, 'CAIXA ' || g descricao,"),
        QStringLiteral("       timestamp '2026-12-15 08:00' + g * interval '1 s' data_hora, g % 7 = 0 conferida,"),
        QStringLiteral("       date '2026-12-15' + g % 30 dia"),
        QStringLiteral("  from generate_series(1, :n) g")};
    // Rewritten once, outside the loop, so the bare libpq side does not pay for it while Query's
    // time includes its own rewrite. The array must outlive the loop, which passes its data to
    // libpq.
    const QByteArray raw = Query::RewriteParams(sql.join(QLatin1Char('\n'))).sql.toUtf8();
    using Clock = std::chrono::steady_clock;
    double queryTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        // The inner blocks set what is timed: q is destroyed before t1 is read and r is cleared
        // before t2, so both sides include freeing their rows.
        auto t0 = Clock::now();
        {
            Query q(s.database);
            q.SQL = sql;
            q.ParamByName(QStringLiteral("n")).AsInteger(10000);
            q.Open();
            benchmark::DoNotOptimize(q.RecordCount());
        }
        auto t1 = Clock::now();
        {
            const char *values[] = {"10000"};
            const Oid types[] = {23};
            PGresult *r = PQexecParams(s.handle, raw.constData(), 1, types, values, nullptr, nullptr, 0);
            size_t bytes = 0;
            const int nr = PQntuples(r), nf = PQnfields(r);
            for (int row = 0; row < nr; ++row)
                for (int c = 0; c < nf; ++c)
                    if (!PQgetisnull(r, row, c))
                        bytes += size_t(PQgetlength(r, row, c)) + size_t(*PQgetvalue(r, row, c));
            // The sum of lengths and first bytes has no meaning; it forces each non-null value to
            // be read, so the loop cannot be optimised away. An empty value adds 0, as its first
            // byte is the terminator.
            benchmark::DoNotOptimize(bytes);
            PQclear(r);
        }
        auto t2 = Clock::now();
        const double q = std::chrono::duration<double>(t1 - t0).count();
        const double w = std::chrono::duration<double>(t2 - t1).count();
        queryTotal += q;
        rawTotal += w;
        // The benchmark uses manual time, so this is the time reported. The bare libpq half shows
        // up only in the counters.
        state.SetIterationTime(q);
    }
    // An average per iteration: 0.5 s in total over 100 iterations gives 5 ms. The lower bound of
    // 1 avoids dividing by zero when no iteration ran.
    state.counters["raw_libpq_ms"] = rawTotal * 1000 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // A ratio of the two totals, not an average of ratios: 0.6 s against 0.5 s gives 1.2, so one
    // odd iteration weighs no more than its time.
    state.counters["ratio"] = rawTotal > 0 ? queryTotal / rawTotal : 0;
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Open10000Rows_QueryVsRawLibpq)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the savepoint around each statement costs inside a transaction.
void BM_InsertInTransaction(benchmark::State &state)
{
    Session s;
    if (!ready(state, s))
        return;
    // Created before the transaction starts, so the rollback removes the rows but not the table.
    // Being temporary, it is private to this connection and goes away with it.
    s.database.ExecSimple(QStringLiteral("create temporary table if not exists bench_peca (n int, peso numeric(15,3))"));
    const bool savepoint = state.range(0) != 0;
    s.database.StartTransaction();
    // One Query serves the whole run, so an iteration costs two parameter values and an ExecSQL;
    // the two registered runs differ only in StatementSavepoint.
    Query q(s.database);
    q.StatementSavepoint = savepoint;
    q.SQL << QStringLiteral("insert into bench_peca values (:n, :peso)");
    qint64 n = 0;
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("n")).AsInteger(++n);
        q.ParamByName(QStringLiteral("peso")).AsFloat(12.5);
        q.ExecSQL();
    }
    // Ends the transaction before Session closes the connection, and no inserted row is kept.
    s.database.Rollback();
    state.SetLabel(savepoint ? "under savepoint" : "no savepoint");
}
// The argument arrives as state.range(0): 1 runs with the savepoint, 0 without it.
BENCHMARK(BM_InsertInTransaction)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ParameterRewrite(benchmark::State &state)
{
    // Mixes real parameters with colons that are not: inside a literal, a quoted name and a line
    // comment, and in the ::numeric cast. What remains is five names in six places, as :ID_PRODUTO
    // appears twice. No server is needed.
    const QString sql = QStringLiteral(
        "SELECT P.ID_PESAGEM_DESOSSA, P.PESO_LIQUIDO::numeric(15,3), 'texto :nao' AS \"Obs:x\"\n"
        "  FROM ZELTA_PEC.PESAGEM_DESOSSA P -- :comentario\n"
        " WHERE P.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
        "   AND P.ESTACAO = :ESTACAO /* ClausulaIN */\n"
        "   AND (:ID_PRODUTO IS NULL OR P.CODIGO_PRODUTO = :ID_PRODUTO)\n"
        "   AND P.DATA_MOVIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
        " ORDER BY P.ID_PESAGEM_DESOSSA DESC");
    for (auto _ : state)
        benchmark::DoNotOptimize(Query::RewriteParams(sql));
    // QString holds UTF-16, two bytes per unit, hence the factor of 2.
    state.SetBytesProcessed(state.iterations() * sql.size() * 2);
}
BENCHMARK(BM_ParameterRewrite);

} // namespace

BENCHMARK_MAIN();
