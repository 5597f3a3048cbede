// The borrowed session survives a server restart: the next statement opens it
// again on the host's own handle, with the role and company it had, and a
// transaction lost with the old session never turns into loose statements.
// Each test restarts a small cluster of its own, never the shared server.

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "TestCluster.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <thread>

namespace {

class Reconexao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cluster.Create()) << cluster.error().toStdString();
        ASSERT_TRUE(cluster.Exec("CREATE ROLE zelta_user NOLOGIN; CREATE ROLE operador LOGIN IN ROLE zelta_user;"
                                 "CREATE TABLE caixa (numero int PRIMARY KEY); GRANT ALL ON caixa TO zelta_user"))
            << cluster.error().toStdString();
        // The host's session, as a business system leaves it: a role taken and a company chosen.
        host = PQconnectdb(cluster.Conninfo("postgres", "operador").c_str());
        ASSERT_EQ(PQstatus(host), CONNECTION_OK) << PQerrorMessage(host);
        PQclear(PQexec(host, "SET ROLE zelta_user"));
        PQclear(PQexec(host, "SELECT set_config('pkg_zelta.empresa', '7', false)"));
        db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        db->AttachHandle(host);
    }
    void TearDown() override
    {
        db.reset();
        PQfinish(host);
    }

    QString valor(const QString &sql, bool preparada = false)
    {
        Query q(*db);
        q.Prepared = preparada;
        q.SQL << sql;
        q.Open();
        return q.Fields(0).AsString();
    }
    int caixas() { return valor(QStringLiteral("SELECT count(*) FROM caixa")).toInt(); }
    void grava(int numero)
    {
        Query q(*db);
        q.SQL << QStringLiteral("INSERT INTO caixa VALUES (:n)");
        q.ParamByName(QStringLiteral("n")).AsInteger(numero);
        q.ExecSQL();
    }

    TestCluster cluster;
    PGconn *host = nullptr;
    std::unique_ptr<Database> db;
};

TEST_F(Reconexao, SessaoOciosaVoltaNoMesmoHandleComPapelEmpresaEInstrucoesPreparadas)
{
    const QString porUsuario = QStringLiteral("SELECT session_user || '/' || current_user || '/' ||"
                                              " current_setting('pkg_zelta.empresa', true) || '/' || current_setting('DateStyle')");
    ASSERT_EQ(valor(porUsuario, true), QStringLiteral("operador/zelta_user/7/ISO, DMY"));
    const int pidAntes = PQbackendPID(host);

    ASSERT_TRUE(cluster.Restart()) << cluster.error().toStdString();

    // No error at all: the session was idle, nothing was in flight.
    EXPECT_EQ(valor(porUsuario, true), QStringLiteral("operador/zelta_user/7/ISO, DMY"));
    EXPECT_EQ(db->Handle(), host);
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_NE(PQbackendPID(host), pidAntes);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")), QStringLiteral("1"));
    grava(1);
    EXPECT_EQ(caixas(), 1);
}

TEST_F(Reconexao, TransacaoPerdidaNaoGravaNadaNemViraInstrucoesSoltas)
{
    {
        Transaction t(*db);
        grava(1);
        ASSERT_TRUE(cluster.Restart()) << cluster.error().toStdString();
        EXPECT_THROW(grava(2), BrokenConnection);
        // Whoever catches that and goes on must not write outside the box's transaction.
        EXPECT_THROW(grava(3), BrokenConnection);
        EXPECT_TRUE(db->TransactionLost());
        EXPECT_THROW(t.Commit(), BrokenConnection);
    }
    EXPECT_FALSE(db->TransactionLost());
    EXPECT_EQ(caixas(), 0);
    {
        Transaction t(*db);
        grava(4);
        t.Commit();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(numero::text, ',') FROM caixa")), QStringLiteral("4"));
}

TEST_F(Reconexao, EsperaOServidorVoltarUmaVezPorQueda)
{
    ASSERT_TRUE(cluster.Stop()) << cluster.error().toStdString();
    db->SetReconnectWait(300);
    try {
        caixas();
        FAIL() << "a statement ran with the server stopped";
    } catch (const BrokenConnection &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Sem conexão com o servidor de banco de dados.")))
            << e.message().toStdString();
    }
    EXPECT_THROW(caixas(), BrokenConnection);

    // Back within the wait of a new outage: the statement just takes longer.
    ASSERT_TRUE(cluster.Start()) << cluster.error().toStdString();
    EXPECT_EQ(caixas(), 0);
    ASSERT_TRUE(cluster.Stop()) << cluster.error().toStdString();
    db->SetReconnectWait(30000);
    std::thread volta([this] { std::this_thread::sleep_for(std::chrono::milliseconds(800)); cluster.Start(); });
    EXPECT_EQ(caixas(), 0);
    volta.join();
    EXPECT_EQ(db->Handle(), host);
}

} // namespace
