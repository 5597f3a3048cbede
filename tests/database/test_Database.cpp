// Connections: attaching a borrowed handle, opening our own from a parameter
// list, transactions, typed errors and a connection lost under our feet.

#include "DalFixture.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/RoundTrips.h"

#include <QTest>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Checks how a Database borrows or owns a session, and how Query, Transaction and the typed errors
// behave on it, against a live PostgreSQL server. exec and scalar act on the same session that db
// borrows, so a test can disturb it behind the layer's back, by dropping prepared statements or
// changing settings, and watch the layer cope. Whether uncommitted work stays hidden is judged
// from a second connection. Tests that break a connection open one of their own, which leaves the
// fixture's session usable for the checks afterwards.
class DatabaseTest : public DalFixture {};

// Returns the first column of the first row as an integer, so the statement must yield a row, as
// count(*) does. The connection is a parameter because the same count differs by session: another
// one sees only what has been committed.
qint64 countRows(Database &d, const QString &sql)
{
    Query q(d);
    q.SQL << sql;
    q.Open();
    return q.Fields(0).AsInteger();
}

TEST_F(DatabaseTest, ParamsChangeOnlyWhileDetached_AndDetachNeverClosesBorrowedHandle)
{
    // The fixture has already attached a handle, so the parameters are frozen until DetachHandle.
    EXPECT_THROW(db->SetParams({"LANGUAGE=2"}), DatabaseError);
    db->DetachHandle();
    EXPECT_EQ(db->Handle(), nullptr);
    EXPECT_EQ(PQstatus(conn()), CONNECTION_OK);
    db->SetParams({"LANGUAGE=2", "DEFAULT COMPANY=3"});
    db->AttachHandle(conn());
    // Keys are looked up without regard to case, and a key that was not given reads as empty text
    // instead of raising.
    EXPECT_EQ(db->ParamValue("language"), "2");
    EXPECT_EQ(db->ParamValue("DEFAULT COMPANY"), "3");
    EXPECT_EQ(db->ParamValue("USER NAME"), "");
    db.reset();
    EXPECT_EQ(PQstatus(conn()), CONNECTION_OK) << "the borrowed handle must outlive the Database";
    EXPECT_EQ(scalar("select 1"), "1");
}

TEST_F(DatabaseTest, ConnectKeywords_MapsOriginalKeysPassesLibpqKeysDropsTheRest)
{
    // SERVER NAME holds three settings at once: db1:5433/plant becomes host, port and dbname. A
    // line is split at its first equals sign, so PASSWORD=p=w keeps p=w as its value. With user,
    // password and connect_timeout that makes six keywords; the other four lines yield nothing.
    const auto kw = Database::ConnectKeywords({"USER NAME=ana", "PASSWORD=p=w", "SERVER NAME=db1:5433/plant",
                                               "LANGUAGE=2", "DEFAULT COMPANY=1", "connect_timeout=5",
                                               "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "no equals sign"});
    std::map<std::string, std::string> m(kw.begin(), kw.end());
    EXPECT_EQ(m.size(), 6u);
    EXPECT_EQ(m["user"], "ana");
    EXPECT_EQ(m["password"], "p=w");
    EXPECT_EQ(m["host"], "db1");
    EXPECT_EQ(m["port"], "5433");
    EXPECT_EQ(m["dbname"], "plant");
    EXPECT_EQ(m["connect_timeout"], "5");
}

TEST_F(DatabaseTest, OpenFromParams_RunsAfterConnectAndCloseEndsOwnConnection)
{
    Database own("Own_Base");
    own.SetParams(paramsFor("operador_teste", "operador_teste"));
    int afterConnect = 0;
    // Must be set before Open, which runs it on the new session. The application_name doubles as a
    // tag: looking for it in pg_stat_activity later tells whether this connection has really
    // ended.
    own.AfterConnect = [&](Database &d) {
        ++afterConnect;
        d.ExecSimple("SET application_name = 'after_connect'");
    };
    own.Open();
    ASSERT_TRUE(own.Connected());
    EXPECT_EQ(afterConnect, 1);
    Query q(own);
    q.SQL << "select current_user u, current_setting('application_name') a";
    q.Open();
    EXPECT_EQ(q.FieldByName("U").AsString(), "operador_teste");
    EXPECT_EQ(q.FieldByName("A").AsString(), "after_connect");
    // The lookup by name ignores case too.
    EXPECT_EQ(Database::FindDatabase("own_base"), &own);
    own.Close();
    EXPECT_FALSE(own.Connected());
    // Closing the connection also closes the datasets open on it.
    EXPECT_FALSE(q.Active());
    // The server ends the backend asynchronously after the client hangs up.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rowCount("select 1 from pg_stat_activity where application_name = 'after_connect'") == 0; }, 5000));
}

TEST_F(DatabaseTest, FailingAfterConnect_LeavesNoHalfOpenConnection)
{
    Database own("Own_Base");
    own.SetParams(paramsFor("operador_teste", "operador_teste"));
    // The second statement fails when the connection is already up, so Open has to hang up before
    // it raises. The first one tags the session, so that one left behind on the server would be
    // found.
    own.AfterConnect = [](Database &d) {
        d.ExecSimple("SET application_name = 'half_open'");
        d.ExecSimple("SET ROLE no_such_role");
    };
    EXPECT_THROW(own.Open(), DatabaseError);
    EXPECT_EQ(own.Handle(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rowCount("select 1 from pg_stat_activity where application_name = 'half_open'") == 0; }, 5000));
}

TEST_F(DatabaseTest, OpenWithWrongPassword_IsAClearErrorAndNoHandle)
{
    Database own("Own_Base");
    // This relies on a server that demands a password for the role; under trust authentication the
    // login would succeed and the FAIL below would fire.
    own.SetParams(paramsFor("operador_teste", "wrong"));
    try {
        own.Open();
        FAIL() << "a wrong password must be refused";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("password")) << e.message().toStdString();
        EXPECT_FALSE(e.connectionUsable());
    }
    EXPECT_EQ(own.Handle(), nullptr);
}

TEST_F(DatabaseTest, OpenWithCredentials_SameDatabaseOtherUser)
{
    std::unique_ptr<Database> login = db->OpenWithCredentials("operador_teste", "operador_teste");
    // pg_database lists the databases of the whole server, so the filter on current_database() is
    // what ties the count to this session: it is 1 only when the login landed in the test's own
    // database.
    EXPECT_EQ(countRows(*login, "select count(*) from pg_database where datname = current_database() and datname = '" +
                                    QString::fromStdString(dbName()) + "'"),
              1);
    Query q(*login);
    q.SQL << "select current_user";
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "operador_teste");
    EXPECT_THROW(db->OpenWithCredentials("operador_teste", "not-the-password"), DatabaseError);
}

TEST_F(DatabaseTest, Clone_IsASeparateSessionWithSameCredentialsAndAfterConnect)
{
    Database own("Own_Base");
    own.SetParams(paramsFor("operador_teste", "operador_teste"));
    int afterConnect = 0;
    own.AfterConnect = [&](Database &) { ++afterConnect; };
    own.Open();
    std::unique_ptr<Database> clone = own.Clone();
    // Once for Open and once for Clone: session settings made in the callback would be missing
    // from the clone if it were not run there as well.
    EXPECT_EQ(afterConnect, 2);
    EXPECT_NE(clone->DatabaseName(), own.DatabaseName());
    Query a(own), b(*clone);
    a.SQL << "select pg_backend_pid() p, current_user u";
    b.SQL << "select pg_backend_pid() p, current_user u";
    a.Open();
    b.Open();
    // Each PostgreSQL session has its own backend process, so differing pids show two sessions and
    // not one shared handle.
    EXPECT_NE(a.FieldByName("p").AsInteger(), b.FieldByName("p").AsInteger());
    EXPECT_EQ(b.FieldByName("u").AsString(), "operador_teste");
}

TEST_F(DatabaseTest, CloneOfABorrowedSession_WorksOnAWorkerThread)
{
    std::unique_ptr<Database> clone = db->Clone();
    // Runs outside a transaction and so commits at once, which is what lets the clone's separate
    // session see the table.
    exec("create table t (v int)");
    QString error;
    // The worker alone uses the clone until join. Its error travels out as text because an
    // exception that leaves a std::thread's function terminates the process, and the string is
    // read only after join, when the worker can no longer write it.
    std::thread worker([&] {
        try {
            Transaction tx(*clone);
            Query q(*clone);
            q.SQL << "insert into t select generate_series(1, :n)";
            q.ParamByName("n").AsInteger(3);
            q.ExecSQL();
            tx.Commit();
        } catch (const DatabaseError &e) {
            error = e.message();
        }
    });
    worker.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(scalar("select count(*) from t"), "3");
}

TEST_F(DatabaseTest, CloseDataSets_ClosesEveryOpenQueryOnTheConnection)
{
    Query a(*db), b(*db), c(*db);
    a.SQL << "select 1";
    b.SQL << "select 2";
    c.SQL << "select 3";
    a.Open();
    b.Open();
    // Only open queries are registered: c has its text but was not opened, hence 2.
    EXPECT_EQ(db->DataSets().size(), 2u);
    db->CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_TRUE(db->DataSets().empty());
}

TEST_F(DatabaseTest, OutsideATransaction_EachStatementCommitsByItself)
{
    exec("create table t (v int)");
    std::unique_ptr<Database> other = db->OpenWithCredentials("postgres", "");
    Query ins(*db);
    ins.SQL << "insert into t values (1)";
    EXPECT_EQ(ins.ExecSQL(), 1);
    EXPECT_FALSE(db->InTransaction());
    // Read through the other session, which cannot see uncommitted rows, so the 1 proves that the
    // insert was committed without a call to Commit.
    EXPECT_EQ(countRows(*other, "select count(*) from t"), 1);
}

TEST_F(DatabaseTest, TransactionIsInvisibleUntilCommitAndRollbackUndoes)
{
    exec("create table t (v int)");
    std::unique_ptr<Database> other = db->OpenWithCredentials("postgres", "");
    Query ins(*db);
    ins.SQL << "insert into t values (:v)";

    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    // Transactions do not nest. The refused second start must leave the running one intact, as the
    // insert and Commit that follow depend on it.
    EXPECT_THROW(db->StartTransaction(), DatabaseError);
    ins.ParamByName("v").AsInteger(1);
    ins.ExecSQL();
    EXPECT_EQ(countRows(*other, "select count(*) from t"), 0);
    db->Commit();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(countRows(*other, "select count(*) from t"), 1);

    db->StartTransaction();
    ins.ParamByName("v").AsInteger(2);
    ins.ExecSQL();
    db->Rollback();
    EXPECT_EQ(countRows(*other, "select count(*) from t"), 1);
    // Rollback has already ended the transaction, and ending one that is not open is an error
    // instead of a silent no-op.
    EXPECT_THROW(db->Commit(), DatabaseError);
    EXPECT_THROW(db->Rollback(), DatabaseError);
}

// A box of pieces in one transaction: a refused piece (by a constraint, a
// trigger, a failing query or an unknown name) is undone alone, the caller goes
// on, and the commit keeps every other piece.
TEST_F(DatabaseTest, RefusedPieceInsideATransaction_IsUndoneAloneAndTheBoxCommits)
{
    exec("create table caixa (n int primary key, peso numeric(15,3) check (peso > 0))");
    exec("create function recusa() returns trigger language plpgsql as $$ begin"
         " if new.n = 13 then raise exception 'piece 13 refused'; end if; return new; end $$");
    exec("create trigger recusa before insert on caixa for each row execute function recusa()");
    std::unique_ptr<Database> other = db->OpenWithCredentials("postgres", "");
    struct Refusal {
        const char *name;
        const char *sql;
        const char *sqlState;
    };
    // Each refused piece fails for its own reason while good rows 1 to 5 go in around it. The
    // duplicate clashes with row 1 from the first round, and the division needs at least one row
    // to fail on. The refused row 4 must leave no trace, because the fourth round inserts a good
    // 4.
    const Refusal refusals[] = {
        {"check", "insert into caixa values (4, -1)", "23514"},
        {"duplicate", "insert into caixa values (1, 1)", "23505"},
        {"trigger", "insert into caixa values (13, 1)", "P0001"},
        {"query", "select 1 / (n - n) from caixa", "22012"},
        {"unknown table", "select * from nao_existe", "42P01"},
    };
    db->StartTransaction();
    Query ins(*db);
    ins.SQL << "insert into caixa values (:n, 1.5)";
    int n = 0;
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        ins.ParamByName("n").AsInteger(++n);
        ins.ExecSQL();
        Query bad(*db);
        bad.SQL << r.sql;
        try {
            // Selects go through Open and the rest through ExecSQL, so the undoing of a refused
            // statement is checked on both paths.
            if (QString(r.sql).startsWith("select"))
                bad.Open();
            else
                bad.ExecSQL();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.sqlState(), r.sqlState);
        }
        EXPECT_TRUE(db->InTransaction());
        // This count runs in the same transaction: had the refusal aborted it, the select would
        // itself raise 25P02. Matching n shows that the good rows so far are kept and the refused
        // one is gone.
        EXPECT_EQ(countRows(*db, "select count(*) from caixa"), n) << "the transaction is still usable";
    }
    EXPECT_EQ(countRows(*other, "select count(*) from caixa"), 0);
    EXPECT_NO_THROW(db->Commit());
    EXPECT_EQ(countRows(*other, "select count(*) from caixa"), 5);
    EXPECT_EQ(scalar("select string_agg(n::text, ',' order by n) from caixa"), "1,2,3,4,5");
}

// The caller's own savepoints and transaction statements still work through Query.
TEST_F(DatabaseTest, TransactionStatementsThroughQuery_AreNotWrapped)
{
    exec("create table t (v int)");
    Query q(*db);
    // A savepoint wrapped around these statements would break them: releasing it after savepoint
    // mine would destroy mine as well, since a release also drops the savepoints set later, and
    // the rollback to it would fail. The leading comment in one text checks that the statement is
    // recognised behind it. Row 2 is undone, 1 and 3 stay.
    for (const char *sql : {"begin", "insert into t values (1)", "/* mark */ savepoint mine", "insert into t values (2)",
                            "rollback to savepoint mine", "release mine", "insert into t values (3)", "commit"}) {
        SCOPED_TRACE(sql);
        q.SQL = QStringList{sql};
        EXPECT_NO_THROW(q.ExecSQL());
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(scalar("select string_agg(v::text, ',' order by v) from t"), "1,3");
}

// Prepared statements live in the session: one per text and parameter types,
// prepared again after the host discards them (inside a transaction too) or
// after a re-attach.
TEST_F(DatabaseTest, PreparedStatements_OncePerSessionAndAgainAfterADiscard)
{
    exec("create table t (v int)");
    // pg_prepared_statements lists the current session's statements only, so this count works
    // because scalar shares the session with db. The name prefix leaves out statements prepared by
    // others.
    const std::string ours = "select count(*) from pg_prepared_statements where name like 'entrada_q%'";
    // A new Query for every call: if the count of statements does not grow, the prepared statement
    // belongs to the session and not to the Query object.
    auto insert = [&](QVariant v) {
        Query q(*db);
        q.Prepared = true;
        q.SQL << "insert into t values (:v)";
        q.ParamByName("v").SetValue(v);
        q.ExecSQL();
    };
    auto sum = [&] {
        Query q(*db);
        q.Prepared = true;
        q.SQL << "select coalesce(sum(v), 0) s from t";
        q.OpenOne();
        return q.FieldByName("S").AsInteger();
    };
    insert(1);
    insert(2);
    EXPECT_EQ(sum(), 3);
    EXPECT_EQ(sum(), 3);
    EXPECT_EQ(scalar(ours), "2") << "one insert and one select, each prepared once";
    insert(QString("4")); // untyped text: another parameter type, another statement
    EXPECT_EQ(scalar(ours), "3");

    // Drops the statements without telling the layer. The next sum must notice, prepare again and
    // still read 1 + 2 + 4 = 7; only that select has run since, hence a single statement.
    exec("discard all");
    EXPECT_EQ(sum(), 7);
    EXPECT_EQ(scalar(ours), "1");

    db->StartTransaction();
    insert(8);
    // Inside a transaction, executing a lost statement is an error that would abort everything.
    // The statement's savepoint lets the layer undo that error, prepare again and run, so the sum
    // reaches 7 + 8 + 16 = 31.
    exec("deallocate all");
    EXPECT_NO_THROW(insert(16));
    EXPECT_EQ(sum(), 31);
    Query bad(*db);
    bad.Prepared = true;
    bad.SQL << "select nao_existe from t where v = :v";
    bad.ParamByName("v").AsInteger(1);
    try {
        bad.Open();
        ADD_FAILURE() << "a statement that cannot be prepared is an error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "42703");
    }
    // The unknown column was refused alone, so the transaction still commits both inserts.
    EXPECT_NO_THROW(db->Commit());
    EXPECT_EQ(scalar("select sum(v) from t"), "31");

    // Without the savepoint a lost statement cannot be prepared again inside the
    // transaction: an error, and the commit says the transaction is gone.
    db->StartTransaction();
    exec("deallocate all");
    Query hot(*db);
    hot.Prepared = true;
    // With no savepoint to return to, the error 26000 for the missing statement aborts the
    // transaction, and the Commit after it has to report 25P02.
    hot.StatementSavepoint = false;
    hot.SQL << "insert into t values (:v)";
    hot.ParamByName("v").AsInteger(32);
    try {
        hot.ExecSQL();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "26000");
    }
    try {
        db->Commit();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    EXPECT_NO_THROW(hot.ExecSQL()) << "outside a transaction it is prepared again";
    // 31 + 32: the failed first try of hot added nothing and the second added its row once.
    EXPECT_EQ(scalar("select sum(v) from t"), "63");

    // A re-attached session may be another one: prepared anew.
    db->DetachHandle();
    db->AttachHandle(conn());
    // The handle is the same one, whose old statements would still be listed, so they are cleared
    // first; the one counted below is the sum prepared after the re-attach.
    exec("deallocate all");
    EXPECT_EQ(sum(), 63);
    EXPECT_EQ(scalar(ours), "1");
}

// The columns of a statement without running it (the destination label needs
// only its layout query's columns): asked of the server once per session and
// statement, no round trip after, and asked again on a re-attached session.
TEST_F(DatabaseTest, Describe_ColumnsWithoutRunning_OncePerSession)
{
    exec("create table t (v int, nome text)");
    exec("insert into t values (1, 'a')");
    exec("create sequence s");
    // Describes the statement with a fresh Query and returns how many round trips that cost. Names
    // and types are handed out only to a caller that passes lists for them, and the types are
    // appended to what the list holds.
    auto descreve = [&](const QDate &dia, QStringList *nomes = nullptr, QList<Oid> *tipos = nullptr) {
        Query q(*db);
        // nextval is there as a tripwire: running the statement would advance the sequence, which
        // the check of s below would show.
        q.SQL << "select v, nome, nextval('s') as n, cast(:d as date) as \"Dia\" from t";
        q.ParamByName("d").AsDate(dia);
        // Taken right before Describe, so that only its own traffic is in the difference.
        const quint64 antes = RoundTrips::count();
        q.Describe();
        EXPECT_TRUE(q.Active());
        EXPECT_TRUE(q.IsEmpty());
        EXPECT_TRUE(q.Eof());
        if (nomes)
            *nomes = q.FieldNames();
        if (tipos)
            for (int i = 0; i < q.FieldCount(); ++i)
                *tipos << q.Fields(i).TypeOid();
        return RoundTrips::count() - antes;
    };
    QStringList nomes;
    QList<Oid> tipos;
    EXPECT_EQ(descreve(QDate(2026, 12, 18), &nomes, &tipos), 1u);
    EXPECT_EQ(nomes, QStringList({"V", "NOME", "N", "Dia"}));
    // The type OIDs follow the select list: int, text, the bigint that nextval returns and date.
    EXPECT_EQ(tipos, QList<Oid>({23, 25, 20, 1082}));
    // The date differs from the first call, so the remembered columns depend on the statement and
    // not on the parameter's value.
    EXPECT_EQ(descreve(QDate(2027, 1, 2)), 0u) << "known: no round trip";
    // A sequence's is_called turns true at its first nextval.
    EXPECT_EQ(scalar("select is_called from s"), "f") << "the statement never ran";

    Query ruim(*db);
    ruim.SQL << "select nao_existe from t";
    try {
        ruim.Describe();
        ADD_FAILURE() << "a statement that cannot be prepared is an error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "42703");
    }

    // The same handle comes back, yet the remembered columns must not outlive the detach, as the
    // next handle could belong to another server session.
    db->DetachHandle();
    db->AttachHandle(conn());
    EXPECT_EQ(descreve(QDate(2026, 12, 18)), 1u) << "another session is asked again";
}

// Planned once for any values, whatever the host's own plan setting, which the
// statement leaves as it found it, inside a transaction or not.
TEST_F(DatabaseTest, PreparedStatements_PlannedOnceAndTheSessionsPlanSettingKept)
{
    exec("create table t (v int primary key)");
    exec("insert into t select generate_series(1, 100)");
    // The opposite of what the prepared statements want, so the generic plans counted at the end
    // can only come from the layer overriding this setting for its own statements.
    exec("set plan_cache_mode = force_custom_plan");
    auto setting = [&] { return scalar("select current_setting('plan_cache_mode')"); };
    Query q(*db);
    q.Prepared = true;
    q.SQL << "select v from t where v = :v";
    for (int v = 1; v <= 3; ++v) {
        q.ParamByName("v").AsInteger(v);
        q.OpenOne();
        EXPECT_EQ(q.FieldByName("V").AsInteger(), v);
        EXPECT_EQ(setting(), "force_custom_plan");
    }
    db->StartTransaction();
    // Set local lasts until the transaction ends. The layer must therefore put back auto, the
    // value it found, and not the session's own; the Rollback below is what brings
    // force_custom_plan back.
    exec("set local plan_cache_mode = auto");
    q.ParamByName("v").AsInteger(4);
    q.OpenOne();
    EXPECT_EQ(setting(), "auto");
    q.ParamByName("v").AsInteger(1000);
    // No row has 1000, so this covers the restoring of the setting after a statement that finds
    // nothing.
    EXPECT_FALSE(q.OpenAtMostOne());
    EXPECT_EQ(setting(), "auto");
    db->Rollback();
    EXPECT_EQ(setting(), "force_custom_plan");
    // Five runs, for 1 to 4 and 1000, each with the generic plan and none with a custom one. The
    // server's counters are not undone by the Rollback.
    EXPECT_EQ(scalar("select generic_plans || '/' || custom_plans from pg_prepared_statements"
                     " where statement like '%from t where v%'"),
              "5/0");
}

// Years of plans: a day's plans, with or without the line, come through an
// index instead of a read of every plan (the order list's generic plan names
// the date and the line separately).
TEST_F(DatabaseTest, PlansOfADay_FoundThroughAnIndexWithOrWithoutTheLine)
{
    // Four lines with 1096 days each make 4384 rows, so that reading the whole table costs more
    // than an index for a single day. The ids of different lines stay apart because d is at most
    // 1095, well below the step of 10000.
    exec("insert into zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao)"
         " select 100000 + l * 10000 + d, l, date '2024-01-01' + d, 'Plano' from generate_series(1, 4) l,"
         " generate_series(0, 1095) d");
    // Gives the planner statistics for the new rows; without them its choice would rest on guesses
    // and the test could change its result.
    exec("analyze zelta_pcp.tabela_pcp");
    for (const char *where : {"data_programacao >= date '2025-06-15' and data_programacao < date '2025-06-16'",
                              "id_linha_producao = 1 and data_programacao >= date '2025-06-15'"
                              " and data_programacao < date '2025-06-16'"}) {
        SCOPED_TRACE(where);
        Query explain(*db);
        explain.SQL << QString("explain select * from zelta_pcp.tabela_pcp where ") + where;
        explain.Open();
        QString plan;
        // Explain returns one row per line of the plan; joined, they can be searched at once and
        // shown whole on failure.
        for (; !explain.Eof(); explain.Next())
            plan += explain.Fields(0).AsString() + "\n";
        EXPECT_FALSE(plan.contains("Seq Scan")) << plan.toStdString();
        EXPECT_TRUE(plan.contains("Index")) << plan.toStdString();
    }
}

TEST_F(DatabaseTest, CommitAfterAFailedStatement_RaisesInsteadOfSilentlyRollingBack)
{
    exec("create table t (v int primary key)");
    db->StartTransaction();
    Query ins(*db);
    ins.StatementSavepoint = false; // the failure aborts the whole transaction
    ins.SQL << "insert into t values (1)";
    ins.ExecSQL();
    // The same row again. UniqueViolation is a kind of DatabaseError, and here nothing undoes the
    // failed insert alone.
    EXPECT_THROW(ins.ExecSQL(), UniqueViolation);
    Query later(*db);
    later.SQL << "select 1";
    try {
        later.Open();
        FAIL() << "an aborted transaction takes no more statements";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    try {
        // The server answers the COMMIT of an aborted transaction by rolling back, without an
        // error, so the layer itself has to turn that into one. The transaction is over all the
        // same, as the check after it shows.
        db->Commit();
        FAIL() << "commit of a failed transaction must not look like success";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(scalar("select count(*) from t"), "0");
}

TEST_F(DatabaseTest, TransactionObject_RollsBackUnlessCommitted)
{
    exec("create table t (v int)");
    {
        // The scope ends without Commit, so the destructor has to roll back. The table was created
        // before the transaction and stays.
        Transaction tx(*db);
        Query ins(*db);
        ins.SQL << "insert into t values (1)";
        ins.ExecSQL();
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(scalar("select count(*) from t"), "0");
    {
        Transaction tx(*db);
        Query ins(*db);
        ins.SQL << "insert into t values (2)";
        ins.ExecSQL();
        tx.Commit();
    }
    EXPECT_EQ(scalar("select string_agg(v::text, ',') from t"), "2");
}

TEST_F(DatabaseTest, ServerErrors_AreTypedWithStateAndStatement)
{
    exec("create table p (id int primary key)");
    exec("create table c (p int references p)");
    exec("insert into p values (1)");
    Query q(*db);
    q.SQL << "insert into p values (:id)";
    q.ParamByName("id").AsInteger(1);
    try {
        q.ExecSQL();
        FAIL();
    } catch (const UniqueViolation &e) {
        EXPECT_EQ(e.sqlState(), "23505");
        // The error carries the text as sent to the server, with :id already turned into $1, and
        // not the text in SQL.
        EXPECT_EQ(e.statement(), "insert into p values ($1)");
        EXPECT_TRUE(e.connectionUsable());
    }
    Query fk(*db);
    fk.SQL << "insert into c values (99)";
    EXPECT_THROW(fk.ExecSQL(), ForeignKeyViolation);
    Query bad(*db);
    bad.SQL << "select * from no_such_table";
    try {
        bad.Open();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_TRUE(e.message().contains("no_such_table"));
    }
}

// Plain, with a parameter (savepoint and statement pipelined) and prepared.
TEST_F(DatabaseTest, DroppedConnection_IsABrokenConnectionErrorNotACrash)
{
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        // Each round ends with a dead backend, so each needs a connection of its own.
        Database own("Own_Base");
        own.SetParams(paramsFor("operador_teste", "operador_teste"));
        own.Open();
        Query pid(own);
        pid.SQL << "select pg_backend_pid()";
        pid.Open();
        // Read while the session still lives; it is the only handle by which the other session can
        // end it.
        const qint64 backend = pid.Fields(0).AsInteger();
        own.StartTransaction();
        // Ended from the fixture's session. The client is not told by a call of its own, so the
        // loss comes to light when q.Open next uses the connection.
        exec("select pg_terminate_backend(" + std::to_string(backend) + ")");

        Query q(own);
        q.Prepared = kind == 2;
        if (kind == 0) {
            q.SQL << "select 1";
        } else {
            q.SQL << "select :v::int v";
            q.ParamByName("v").AsInteger(1);
        }
        try {
            q.Open();
            FAIL() << "a statement on a dead connection must fail";
        } catch (const BrokenConnection &e) {
            EXPECT_FALSE(e.connectionUsable());
            EXPECT_FALSE(e.message().isEmpty());
        }
        // The first failure must also clear the state: no connection and no transaction, which the
        // server dropped with the session. Later calls, Commit included, raise the same typed
        // error, and Close still has to work.
        EXPECT_FALSE(own.Connected());
        EXPECT_FALSE(own.InTransaction());
        EXPECT_THROW(q.Open(), BrokenConnection);
        EXPECT_THROW(own.Commit(), BrokenConnection);
        own.Close();
    }
}

TEST_F(DatabaseTest, DroppedConnection_TransactionObjectUnwindsQuietly)
{
    Database own("Own_Base");
    own.SetParams(paramsFor("operador_teste", "operador_teste"));
    own.Open();
    Query pid(own);
    pid.SQL << "select pg_backend_pid()";
    pid.Open();
    const std::string backend = pid.Fields(0).AsString().toStdString();
    // The Transaction is destroyed while BrokenConnection is on its way out, on a connection that
    // can no longer roll back. A second exception leaving its destructor would terminate the
    // process, so catching the first one here shows that it stays quiet.
    EXPECT_THROW(
        {
            Transaction tx(own);
            exec("select pg_terminate_backend(" + backend + ")");
            Query q(own);
            q.SQL << "select 1";
            q.Open();
        },
        BrokenConnection);
}

TEST_F(DatabaseTest, StatementOnADetachedConnection_IsAClearError)
{
    db->DetachHandle();
    Query q(*db);
    q.SQL << "select 1";
    try {
        q.Open();
        FAIL();
    } catch (const BrokenConnection &e) {
        // The message has to name the connection; Test_Base is the name the fixture gave its
        // Database.
        EXPECT_TRUE(e.message().contains("Test_Base")) << e.message().toStdString();
    }
}

} // namespace
