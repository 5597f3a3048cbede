// The order list statement for one line and day against a plant of two years
// of plans and about 1,000,000 weighings: the first search on a new session
// (parse, plan, run: what an operator waits for on opening the list), the
// same search repeated on the session (prepared once), and the planner's own
// account of one unprepared search. The plant is generated on the server into
// a fresh database cloned from the test template (ENTRADA_TEMPLATE, default
// entrada_template) on the server the PG* variables name, and dropped at the end.
// Times are wall time on the local socket, a small bound above server time.
//
//   bench_orders [--benchmark_repetitions=N ...]
//   ENTRADA_BENCH_KEEP=1 keeps the generated plant for a look at the plans.

#include "../BenchPg.h"
#include "database/Database.h"
#include "database/Query.h"
#include "orders/PesagemDesossaSql.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

const int kLinhas = 4;
const int kDias = 730;
const int kOrdensPorPlano = 6;
const int kPesagensPorOrdem = 58; // 4 × 730 × 6 × 58 = 1,016,160 weighings
const QDate kInicio(2025, 1, 1);
const QDate kDiaMedido(2026, 6, 15);

using benchpg::connect;
using benchpg::run;

struct Planta {
    std::string nome;
    std::string conninfo;
    PGconn *conn = nullptr;
    std::unique_ptr<Database> db;
    long pesagens = 0;

    Planta()
    {
        const char *t = std::getenv("ENTRADA_TEMPLATE");
        const std::string modelo = t && *t ? t : "entrada_template";
        nome = "entrada_bench_orders_" + std::to_string(getpid());
        PGconn *maint = connect("dbname=postgres");
        run(maint, "DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)");
        run(maint, "CREATE DATABASE " + nome + " TEMPLATE " + modelo);
        PQfinish(maint);

        conninfo = "dbname=" + nome;
        conn = connect(conninfo);
        const std::string inicio = "DATE '" + kInicio.toString("yyyy-MM-dd").toStdString() + "'";
        run(conn, "INSERT INTO zelta_pcp.procedencia (id_procedencia, descricao) VALUES (1, 'Frigorifico Proprio')");
        run(conn, "INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida)"
                  " SELECT g, g::text, 'Produto ' || g, 'KG' FROM generate_series(1, 50) g");
        run(conn, "INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao,"
                  " operacao, prioridade)"
                  " SELECT l * 1000 + d, l, " + inicio + " + d, 'Plano ' || d, 'R', 1"
                  " FROM generate_series(1, " + std::to_string(kLinhas) + ") l,"
                  " generate_series(0, " + std::to_string(kDias - 1) + ") d");
        run(conn, "INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp,"
                  " situacao, data_inicio) SELECT id_tabela_pcp, id_tabela_pcp, 'A', data_programacao"
                  " FROM zelta_pcp.tabela_pcp");
        run(conn, "INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia,"
                  " codigo_empresa, data, quantidade, situacao, codigo_unidade_medida, sequencial_produto)"
                  " SELECT t.id_tabela_pcp * 10 + o, t.id_tabela_pcp, 1, 1, t.data_programacao, 500, 'P',"
                  " CASE WHEN o % 2 = 0 THEN 'KG' ELSE 'CX' END, o + 1"
                  " FROM zelta_pcp.tabela_pcp t, generate_series(0, " + std::to_string(kOrdensPorPlano - 1) + ") o");
        // In the order the floor records them: day by day, the day's orders weighed side by side.
        run(conn, "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                  " data_movimento, nome_terminal)"
                  " SELECT row_number() OVER (ORDER BY o.data, n, o.id_ordem_producao), o.id_ordem_producao, n,"
                  " 10 + (n % 17) * 0.5, o.data + INTERVAL '8 hours' + n * INTERVAL '1 minute', 'ESTACAO01'"
                  " FROM zelta_pcp.ordem_producao o, generate_series(1, " + std::to_string(kPesagensPorOrdem) + ") n"
                  " ORDER BY o.data, n, o.id_ordem_producao");
        run(conn, "VACUUM ANALYZE");
        PGresult *r = PQexec(conn, "SELECT count(*) FROM zelta_pec.pesagem_desossa");
        pesagens = std::atol(PQgetvalue(r, 0, 0));
        PQclear(r);

        db = std::make_unique<Database>(QStringLiteral("Bench"));
        db->AttachHandle(conn);
    }

    ~Planta()
    {
        db.reset();
        if (conn)
            PQfinish(conn);
        if (const char *keep = std::getenv("ENTRADA_BENCH_KEEP"); keep && *keep == '1') {
            std::fprintf(stderr, "bench_orders: plant kept in database %s\n", nome.c_str());
            return;
        }
        try {
            PGconn *maint = connect("dbname=postgres");
            run(maint, "DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)");
            PQfinish(maint);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
};

Planta *planta = nullptr;

/// Binds the list statement as the screen does for line 1 and the measured day.
void bindLista(Query &q)
{
    q.ParamByName("ID_LINHA_PRODUCAO").AsInteger(1);
    q.ParamByName("DATA_DESOSSA").AsDate(kDiaMedido);
    q.ParamByName("ID_LOCAL_PRODUCAO").AsInteger(0);
    q.ParamByName("TERMINAL").AsString("ESTACAO01");
    q.ParamByName("CONTROLA_PRODUCAO_TERMINAL").AsInteger(0);
    q.ParamByName("ID_PROCESSO").AsInteger(0);
    q.ParamByName("FILTRA_SITUACAO").AsInteger(0);
    q.ParamByName("PROGRAMADA").AsString(QString());
    q.ParamByName("ATIVA").AsString(QString());
    q.ParamByName("DESATIVADA").AsString(QString());
}

/// Planning plus execution time the server reports, per search.
void BM_OrderList_ServerTime(benchmark::State &state)
{
    Query q(*planta->db);
    q.SQL << "EXPLAIN (ANALYZE, FORMAT JSON)";
    q.SQL << PesagemDesossaSql::ListaOrdens();
    bindLista(q);
    long linhas = 0;
    for (auto _ : state) {
        q.Close();
        q.Open();
        const QJsonObject plano = QJsonDocument::fromJson(q.Fields(0).AsString().toUtf8()).array().at(0).toObject();
        const double ms = plano.value("Planning Time").toDouble() + plano.value("Execution Time").toDouble();
        linhas = plano.value("Plan").toObject().value("Actual Rows").toInteger();
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["orders_listed"] = double(linhas);
    state.counters["weighings_in_plant"] = double(planta->pesagens);
}

/// The first search of a new session, as an operator opening the list: the
/// session's catalog caches are cold and the statement is parsed and planned.
void BM_OrderList_FirstSearch(benchmark::State &state)
{
    long linhas = 0;
    for (auto _ : state) {
        PGconn *c = connect(planta->conninfo);
        {
            Database db(QStringLiteral("Bench_First"));
            db.AttachHandle(c);
            Query q(db);
            q.Prepared = true;
            q.SQL = PesagemDesossaSql::ListaOrdens();
            bindLista(q);
            const auto t0 = std::chrono::steady_clock::now();
            q.Open();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            linhas = q.RecordCount();
        }
        PQfinish(c);
    }
    state.counters["orders_listed"] = double(linhas);
    state.counters["weighings_in_plant"] = double(planta->pesagens);
}

/// The same search again on the session, as the screen refreshes the list.
void BM_OrderList_RepeatedSearch(benchmark::State &state)
{
    Query q(*planta->db);
    q.Prepared = true;
    q.SQL = PesagemDesossaSql::ListaOrdens();
    bindLista(q);
    q.Open();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        q.Open();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["orders_listed"] = double(q.RecordCount());
    state.counters["weighings_in_plant"] = double(planta->pesagens);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int rc = 0;
    try {
        Planta p;
        planta = &p;
        benchmark::RegisterBenchmark("OrderList/FirstSearch/newSession", BM_OrderList_FirstSearch)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true); // mean, median, stddev over the repetitions
        benchmark::RegisterBenchmark("OrderList/RepeatedSearch/prepared", BM_OrderList_RepeatedSearch)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("OrderList/ServerTime/unpreparedExplain", BM_OrderList_ServerTime)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RunSpecifiedBenchmarks();
        planta = nullptr;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_orders: %s\n", e.what());
        rc = 1;
    }
    benchmark::Shutdown();
    return rc;
}
