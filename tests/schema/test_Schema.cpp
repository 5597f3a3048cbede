// The plant database as the module's statements expect it: every object they
// name, the rights plant users work with, the rules that keep rows consistent,
// and the small plant every test starts from.

#include "PgTestFixture.h"
#include "PlantBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One entry of the object list. The line number is kept only so that a malformed entry can be
// reported by its place in the file.
struct NamedObject {
    std::string kind;
    std::string name;
    int line = 0;
};

// Reads one entry per line, a kind and a dotted name such as "table zelta_pcp.lote_entrada". Words
// after the second are ignored, and a line with one word gives an empty name. A file that cannot
// be opened gives an empty list, not an error, so callers must check that they got something.
std::vector<NamedObject> readObjectList(const std::string &path)
{
    std::vector<NamedObject> out;
    std::ifstream in(path);
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++n;
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream fields(text);
        NamedObject o;
        fields >> o.kind >> o.name;
        o.line = n;
        out.push_back(o);
    }
    return out;
}

// The number of parts tells existenceQuery whether a name fits its kind:
// "zelta_pcp.lote_entrada.peso" gives three, a bare schema name one, and an empty name none.
std::vector<std::string> split(const std::string &name)
{
    std::vector<std::string> parts;
    std::istringstream in(name);
    std::string p;
    while (std::getline(in, p, '.'))
        parts.push_back(p);
    return parts;
}

// Makes an SQL string literal by doubling each single quote inside it: d'agua becomes 'd''agua'.
std::string quoted(const std::string &v)
{
    std::string out = "'";
    for (char c : v)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Catalog query answering one row when the object exists; empty for a malformed entry.
std::string existenceQuery(const NamedObject &o)
{
    const auto p = split(o.name);
    // Indexes p[0] and p[1] without a check, so it may be called only after the size of p has been
    // tested, as each branch below does.
    auto relation = [&](const char *kinds) {
        return "SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
               " WHERE n.nspname = " + quoted(p[0]) + " AND c.relname = " + quoted(p[1]) +
               " AND c.relkind IN (" + kinds + ")";
    };
    if (o.kind == "schema" && p.size() == 1)
        return "SELECT 1 FROM pg_namespace WHERE nspname = " + quoted(p[0]);
    if (o.kind == "role" && p.size() == 1)
        return "SELECT 1 FROM pg_roles WHERE rolname = " + quoted(p[0]);
    // In pg_class, r is an ordinary table and p a partitioned one; both count as a table here.
    if (o.kind == "table" && p.size() == 2)
        return relation("'r', 'p'");
    // Materialized views, kind m, pass as views too.
    if (o.kind == "view" && p.size() == 2)
        return relation("'v', 'm'");
    if (o.kind == "sequence" && p.size() == 2)
        return relation("'S'");
    if (o.kind == "index" && p.size() == 2)
        return relation("'i'");
    // information_schema.columns shows only columns the connected role has some access to, so the
    // answer depends on the connection that asks.
    if (o.kind == "column" && p.size() == 3)
        return "SELECT 1 FROM information_schema.columns WHERE table_schema = " + quoted(p[0]) +
               " AND table_name = " + quoted(p[1]) + " AND column_name = " + quoted(p[2]);
    // An unknown kind, or a name with the wrong number of parts, ends here. Empty means that the
    // entry is malformed, which the caller reports separately from a missing object.
    return {};
}

/// SQLSTATE of a statement run on a connection; empty when it succeeded.
std::string sqlState(PGconn *c, const std::string &sql)
{
    // PQexec accepts several statements separated by semicolons, stops at the first that fails and
    // returns the last result. The case that inserts a weighing and then deletes its plan depends
    // on this.
    PGresult *r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    std::string state;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // The field can be null when the failure did not come from the server, such as a lost
        // connection. The question mark keeps that apart from the empty string, which means
        // success.
        const char *s = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        state = s ? s : "?";
    }
    // Clearing comes after the copy into state, because s points into memory owned by r.
    PQclear(r);
    return state;
}

// Serves as both user name and password in the connectAs calls below.
const char *kOperator = "operador_teste";

} // namespace

class SchemaTest : public PgTestFixture {};

TEST_F(SchemaTest, EveryNamedObjectExists)
{
    const std::string path = std::string(ENTRADA_SOURCE_DIR) + "/tests/schema/objects.txt";
    const auto objects = readObjectList(path);
    // With an unread file the loop would have nothing to check and the test would pass, so a
    // minimum size is demanded first.
    ASSERT_GT(objects.size(), 100u) << "object list not read: " << path;

    std::vector<std::string> missing;
    for (const auto &o : objects) {
        const std::string sql = existenceQuery(o);
        if (sql.empty()) {
            ADD_FAILURE() << path << ":" << o.line << ": malformed entry '" << o.kind << " " << o.name << "'";
            // A malformed entry fails the test but does not stop it, so one run reports every bad
            // or missing entry.
            continue;
        }
        if (rowCount(sql) != 1)
            missing.push_back(o.kind + " " + o.name);
    }
    std::string list;
    for (const auto &m : missing)
        list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " named objects are missing:" << list;
}

TEST_F(SchemaTest, PlantUserHasFullRightsOnEveryNamedTableAndSequence)
{
    const auto objects = readObjectList(std::string(ENTRADA_SOURCE_DIR) + "/tests/schema/objects.txt");
    std::string relations;
    for (const auto &o : objects) {
        // Schemas, roles, indexes and columns are left out, as the query below tests rights on
        // relations only.
        if (o.kind != "table" && o.kind != "view" && o.kind != "sequence")
            continue;
        // Builds the rows of a VALUES list, such as ('zelta_pcp.lote_entrada'),
        // ('zelta_pcp.tabela_pcp').
        relations += std::string(relations.empty() ? "" : ", ") + "(" + quoted(o.name) + ")";
    }
    ASSERT_FALSE(relations.empty());

    const std::string user = quoted(kOperator);
    // Lists the relations on which the operator lacks a right, so an empty answer is the good one.
    // Tables need all four data rights, views only SELECT, and sequences USAGE. to_regclass gives
    // NULL for an unknown name and the join drops it; a missing object is caught by
    // EveryNamedObjectExists instead.
    const std::string withoutRights = scalar(
        "SELECT string_agg(r.name, ', ' ORDER BY r.name)"
        " FROM (VALUES " + relations + ") AS r(name) JOIN pg_class c ON c.oid = to_regclass(r.name)"
        " WHERE (c.relkind IN ('r', 'p') AND NOT (has_table_privilege(" + user + ", c.oid, 'SELECT')"
        "        AND has_table_privilege(" + user + ", c.oid, 'INSERT')"
        "        AND has_table_privilege(" + user + ", c.oid, 'UPDATE')"
        "        AND has_table_privilege(" + user + ", c.oid, 'DELETE')))"
        "    OR (c.relkind IN ('v', 'm') AND NOT has_table_privilege(" + user + ", c.oid, 'SELECT'))"
        "    OR (c.relkind = 'S' AND NOT has_sequence_privilege(" + user + ", c.oid, 'USAGE'))");
    EXPECT_EQ(withoutRights, "");

    // Objects added after the schema (server views, later tables) get the same rights.
    exec("CREATE TABLE zelta_pcp.tabela_posterior (id numeric(15))");
    // Neither of the two new objects gets a GRANT here, so the operator's access to them below
    // must come from rules set up before they were created.
    exec("CREATE SEQUENCE zelta_pec.sq_posterior");

    PGconn *op = connectAs(kOperator, kOperator);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(sqlState(op, "SELECT nextval('zelta_pec.sq_pesagem_desossa')"), "");
    EXPECT_EQ(sqlState(op, "SELECT nextval('zelta_pec.sq_posterior')"), "");
    EXPECT_EQ(sqlState(op, "INSERT INTO zelta_pcp.tabela_posterior VALUES (1)"), "");
    EXPECT_EQ(sqlState(op, "INSERT INTO zelta.clausula_in (chave, numero) VALUES (33, 7)"), "");
    EXPECT_EQ(sqlState(op, "DELETE FROM zelta.clausula_in WHERE chave = 33"), "");
    // Plant users work on plant data, never on the structure.
    EXPECT_EQ(sqlState(op, "DROP TABLE zelta.clausula_in"), "42501");
    // 42501 is PostgreSQL's code for insufficient privilege. Checking the code, not just the
    // failure, rules out a refusal for another reason, such as a misspelt name.
    EXPECT_EQ(sqlState(op, "CREATE TABLE zelta.intrusa (x int)"), "42501");
}

TEST_F(SchemaTest, ConsistencyRulesRefuseBrokenRows)
{
    // These rows are the valid background the cases break one rule at a time: product 10, plan
    // 100, order 500 of that plan, and station 7 with scale item 71.
    PlantBuilder planta(conn());
    planta.produto({.id = 10, .codigo = "1001", .descricao = "Alcatra"});
    planta.plano({.id = 100});
    planta.ordem({.id = 500, .plano = 100, .produto = 10});
    // The inner call runs first and its result links the scale item to the station, so the station
    // row exists before the item that refers to it.
    planta.balanca({.id = 71, .estacao = planta.estacao({.id = 7, .estacao = "ESTACAO01"})});

    // Each case expects an SQLSTATE: 23503 for a broken foreign key, 23502 for a missing required
    // value, 23514 for a failed check and 23505 for a duplicate key. Empty means accepted; the
    // valid weighing at the end shows that a complete row does get through.
    struct Case {
        const char *name;
        const char *sql;
        const char *state;
    } const cases[] = {
        {"weighing of an order that does not exist",
         "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso) VALUES (1, 999, 10)", "23503"},
        {"weighing without an order",
         "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, peso) VALUES (1, 10)", "23502"},
        {"weighing of an unknown product",
         "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto) VALUES (1, 500, 77)", "23503"},
        {"order situation other than open or closed",
         "UPDATE zelta_pcp.ordem_producao SET situacao = 'X' WHERE id_ordem_producao = 500", "23514"},
        {"line of an unknown process type",
         "INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES (9, 1, 'X', 'Z')", "23514"},
        {"line of a company that does not exist",
         "INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES (9, 42, 'X', 'D')", "23503"},
        {"second station row for the same station and company",
         "INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) VALUES (8, 1, 'ESTACAO01')", "23505"},
        {"plan removed while its orders are weighed",
         "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao) VALUES (2, 500);"
         "DELETE FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 100", "23503"},
        {"a valid weighing",
         "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, peso) VALUES (3, 500, 10, 12.5)", ""},
    };
    for (const auto &c : cases) {
        // Each case gets its own transaction, so ids such as 1 and 9 can be reused and the
        // weighing inserted before the plan's deletion does not stay. The ROLLBACK also ends the
        // aborted state that an error leaves, in which PostgreSQL refuses further statements.
        exec("BEGIN");
        EXPECT_EQ(sqlState(conn(), c.sql), c.state) << c.name;
        exec("ROLLBACK");
    }

    // A station taken out takes its scale items with it.
    exec("DELETE FROM zelta_pcp.parametro_balanca WHERE id_parametro_balanca = 7");
    // The item was created with the station at the top of the test, so zero rows means that
    // deleting the station removed it.
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca = 7"), 0);
}

TEST_F(SchemaTest, TestFixtureHoldsOneCompanyALineOfEachTypeAndAnOperator)
{
    EXPECT_EQ(scalar("SELECT string_agg(codigo_empresa::text, ',') FROM zelta_pcp.parametros"), "1");
    // The letters are joined without a separator, so the comparison also catches a duplicate: a
    // second active line of type D would give DDIMT.
    EXPECT_EQ(scalar("SELECT string_agg(tipo_processo, '' ORDER BY tipo_processo) FROM zelta_pcp.linha_producao"
                     " WHERE codigo_empresa = 1 AND ativa = 1"),
              "DIMT");

    PGconn *op = connectAs(kOperator, kOperator);
    ASSERT_NE(op, nullptr);
    PGresult *r = PQexec(op,
        "SELECT pg_has_role(current_user, 'zelta_user', 'MEMBER'),"
        "       (SELECT count(*) FROM zelta_pcp.usuario_linha_producao WHERE usuario = current_user)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 0)), "t");
    // One assignment for each of the four lines found above.
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 1)), "4");
    PQclear(r);

    // A wrong password is refused like any other plant login.
    PGconn *bad = PQconnectdb(conninfo(kOperator, "errada").c_str());
    // PQconnectdb returns an object even when the login fails, so the status has to be asked for,
    // and the object still needs PQfinish.
    EXPECT_NE(PQstatus(bad), CONNECTION_OK);
    PQfinish(bad);
}

namespace {

// A database built from the files the way scripts/db.sh builds the demo, dropped at the end.
class ScratchDatabase {
public:
    // Creates the database and connects to it. On failure conn() stays null, so the caller must
    // check it before use. The name goes unquoted into the SQL, where PostgreSQL folds it to lower
    // case, but as given into the connection string, so it has to be a plain lower-case
    // identifier.
    explicit ScratchDatabase(std::string name) : name_(std::move(name))
    {
        PGconn *maint = pgtest::connect("dbname=postgres");
        if (!maint)
            return;
        // Clears what an interrupted run may have left under the same name; FORCE also ends
        // sessions still connected to it. Drop and create are sent separately because neither can
        // run inside a transaction block, and PQexec treats several statements in one string as a
        // single transaction.
        PQclear(PQexec(maint, ("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str()));
        // template0 keeps out whatever has been added to template1 on this server, so the files
        // must bring all they need.
        PGresult *r = PQexec(maint, ("CREATE DATABASE " + name_ + " TEMPLATE template0").c_str());
        const bool created = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(maint);
        if (created)
            conn_ = pgtest::connect("dbname=" + pgtest::quoteConninfo(name_));
    }
    ~ScratchDatabase()
    {
        // The database's own connection is closed first, and the drop then goes through another
        // database, since PostgreSQL does not let a session drop the one it is connected to.
        if (conn_)
            PQfinish(conn_);
        if (PGconn *maint = PQconnectdb("dbname=postgres"); PQstatus(maint) == CONNECTION_OK) {
            PQclear(PQexec(maint, ("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str()));
            PQfinish(maint);
        } else {
            // A failed connection attempt still leaves an object to free.
            PQfinish(maint);
        }
    }
    // Lent to the caller, not handed over: the destructor closes it.
    PGconn *conn() const { return conn_; }
    const std::string &name() const { return name_; }

    /// Applies every .sql file of the folders, folder by folder, each in name order.
    bool apply(const std::vector<std::string> &folders)
    {
        namespace fs = std::filesystem;
        // The order of the folders is the caller's to choose and matters where a later one builds
        // on an earlier one. A folder that does not exist raises a filesystem exception instead of
        // returning false.
        for (const auto &folder : folders) {
            std::vector<fs::path> files;
            for (const auto &e : fs::directory_iterator(std::string(ENTRADA_SOURCE_DIR) + "/" + folder))
                if (e.path().extension() == ".sql")
                    files.push_back(e.path());
            // directory_iterator gives no fixed order, so the sort is what makes file names decide
            // the sequence.
            std::sort(files.begin(), files.end());
            for (const auto &f : files) {
                std::ifstream in(f);
                std::stringstream text;
                text << in.rdbuf();
                // The whole file goes in one call. Unless it has its own transaction commands, it
                // runs as a single transaction, so a failing file leaves nothing of itself. A file
                // with no statement gives neither accepted status and counts as a failure.
                PGresult *r = PQexec(conn_, text.str().c_str());
                const auto st = PQresultStatus(r);
                if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
                    ADD_FAILURE() << f.string() << ": " << PQresultErrorMessage(r);
                    PQclear(r);
                    // Stops at the first failure, so later files do not add errors that only
                    // follow from this one.
                    return false;
                }
                PQclear(r);
            }
        }
        return true;
    }

private:
    std::string name_;
    PGconn *conn_ = nullptr;
};

} // namespace

TEST_F(SchemaTest, DemoPlantLoadsWithTodaysOrdersInEverySituationAndItsStation)
{
    // Kept apart from the test's own database, which already holds the fixture's plant, and
    // dropped when demo leaves scope, even after a failed assertion.
    ScratchDatabase demo(dbName() + "_demo");
    ASSERT_NE(demo.conn(), nullptr);
    ASSERT_TRUE(demo.apply({"sql/schema", "sql/server", "sql/demo"}));

    // The order list's derivation of the two situations, per order of today.
    const std::string situations = PgTestFixture::scalarOn(demo.conn(),
        "SELECT string_agg(s.sit_tabela || '/' || s.sit_op || '/' || s.situacao, ' ' ORDER BY s.id_ordem_producao)"
        " FROM (SELECT o.id_ordem_producao, o.situacao,"
        "   CASE WHEN p.plano = 'Iniciada' AND COALESCE(p.hist, '-') NOT IN ('A', 'E') THEN 'Programada' ELSE p.plano END AS sit_tabela,"
        "   CASE WHEN p.plano = 'Programada' AND COALESCE(p.hist, '-') NOT IN ('A', 'E', 'S') THEN 'Programada'"
        "        WHEN p.hist IN ('A', 'E') THEN 'Ativa' WHEN p.hist NOT IN ('A', 'E') THEN 'Desativada' ELSE p.plano END AS sit_op"
        "   FROM zelta_pcp.ordem_producao o"
        "   JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp"
        "   CROSS JOIN LATERAL (SELECT substr(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(t.id_tabela_pcp), 1, 30) AS plano,"
        "                              substr(pkg_historico_horas_tabela_pcp.situacao_historico(t.id_tabela_pcp), 1, 1) AS hist) p"
        "  WHERE t.id_linha_producao = 1 AND t.data_programacao = current_date) s");
    // Each item is plan situation, order situation and stored flag. The third order reads
    // Programada/Desativada because its history letter is S: that fails the first CASE branch and
    // is neither A nor E. Iniciada can only appear with Ativa, since a started plan without A or E
    // is shown as Programada.
    EXPECT_EQ(situations, "Programada/Programada/P Iniciada/Ativa/P Programada/Desativada/P Iniciada/Ativa/A");

    // Every process type has a line, and one line has stages.
    EXPECT_EQ(PgTestFixture::scalarOn(demo.conn(), "SELECT string_agg(tipo_processo, '' ORDER BY tipo_processo) FROM zelta_pcp.linha_producao"), "DIMT");
    // Counts the stage rows of lines flagged as having stages, not the lines themselves.
    EXPECT_EQ(PgTestFixture::scalarOn(demo.conn(), "SELECT count(*) FROM zelta_pcp.linha_producao_processo lp"
                                      " JOIN zelta_pcp.linha_producao l USING (id_linha_producao) WHERE l.possui_etapas_producao = 1"), "3");

    // Station ESTACAO01: default scale generic over TCP, a TOLEDO scale on the demo serial line, printer on the sink.
    EXPECT_EQ(PgTestFixture::scalarOn(demo.conn(),
        "SELECT string_agg(concat_ws('|', i.padrao, b.nome_modelo_balanca, b.rotina, i.comunicacao,"
        "                  COALESCE(i.ip || ':' || i.ip_porta, COALESCE(i.porta, p.porta))), ' ' ORDER BY i.padrao DESC)"
        " FROM zelta_pcp.parametro_balanca p JOIN zelta_pcp.parametro_balanca_item i USING (id_parametro_balanca)"
        " JOIN zelta_pcp.balanca b USING (id_balanca) WHERE p.estacao = 'ESTACAO01' AND p.codigo_empresa = 1"),
        "1|GENÉRICA|G|I|127.0.0.1:9101 0|TOLEDO|F|S|/tmp/entrada-demo-tty0");
    EXPECT_EQ(PgTestFixture::scalarOn(demo.conn(), "SELECT porta_impressora_1 FROM zelta_pcp.parametro_balanca WHERE estacao = 'ESTACAO01'"),
              "tcp://127.0.0.1:9100");

    // The demo operator logs in with the demo password and works on every line.
    PGconn *op = pgtest::connect("dbname=" + pgtest::quoteConninfo(demo.name()) + " user=operador password=operador");
    ASSERT_NE(op, nullptr);
    // A line counts only if it is assigned to the operator and permissao_empresa accepts its
    // company. Four matches the four types in DIMT above.
    EXPECT_EQ(PgTestFixture::scalarOn(op, "SELECT count(*) FROM zelta_pcp.linha_producao l"
                             " JOIN zelta_pcp.usuario_linha_producao u USING (id_linha_producao)"
                             " WHERE u.usuario = current_user AND zelta.permissao_empresa(l.codigo_empresa) = 1"), "4");
    // Closed before demo goes out of scope, whose destructor would otherwise cut this session off
    // when it drops the database.
    PQfinish(op);
}
