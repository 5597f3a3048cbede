// "Encerrar Ordem" when the session dies half-way: the log row and the closing
// of the order are kept together or not at all.

#include "PlantFixture.h"
#include "database/DatabaseError.h"
#include "orders/OrderActions.h"
#include "orders/U_LoginLiberacaoPesagemDesossa.h"

#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

namespace {
class EncerramentoTest : public PlantFixture {
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        planta->plano({.id = 100, .linha = 3, .descricao = "Linguica"});
        planta->ordem({.id = 1000, .plano = 100});
        outraJanela = [](QDialog *d) {
            auto *login = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(d);
            if (!login)
                return int(QDialog::Rejected);
            login->Edit2->setText(QStringLiteral("operador_teste"));
            login->B_Ok->click();
            return login->result();
        };
    }
};
} // namespace

// Another session holds the order row for an update (not its key, so the log
// row that refers to it goes in), so the closing waits on the lock; the
// station's session is killed right there.
TEST_F(EncerramentoTest, SessionLostWhileClosingWaits_LeavesNeitherLogRowNorClosedOrder)
{
    PGconn *outra = pgtest::connect(conninfo());
    ASSERT_NE(outra, nullptr);
    PQclear(PQexec(outra, "BEGIN"));
    ASSERT_EQ(scalarOn(outra, "SELECT id_ordem_producao FROM zelta_pcp.ordem_producao"
                              " WHERE id_ordem_producao = 1000 FOR NO KEY UPDATE"),
              "1000");

    const std::string pid = std::to_string(PQbackendPID(plant));
    std::atomic<bool> derrubou{false};
    std::thread carrasco([&, info = conninfo()] {
        PGconn *c = PQconnectdb(info.c_str());
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite) {
            PGresult *r = PQexec(c, ("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = " + pid
                                     + " AND wait_event_type = 'Lock'")
                                        .c_str());
            const bool feito = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
            PQclear(r);
            if (feito) {
                derrubou = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        PQfinish(c);
    });

    OrdemAtual ordem;
    ordem.idOrdemProducao = 1000;
    ordem.idTabelaPcp = 100;
    ordem.situacao = QStringLiteral("P");
    ordem.situacaoTabelaPcp = QStringLiteral("Iniciada");
    EXPECT_THROW(EncerrarOrdemManual(nullptr, db(), ordem), DatabaseError);
    carrasco.join();
    PQclear(PQexec(outra, "ROLLBACK"));
    PQfinish(outra);

    ASSERT_TRUE(derrubou) << "the closing never waited on the lock";
    EXPECT_EQ(scalar("SELECT situacao FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1000"), "P");
    EXPECT_EQ(rowCount("SELECT 1 FROM zelta_pec.pesagem_desossa_log"), 0) << "a log row for a closing that never happened";
}
