// Recording a box on the real server: one row per piece, numbering, the day
// start, the automatic quarter, guards, and a box that is all or nothing under
// server errors, a lost connection, a failing label and two stations at once.

#include "PgTestFixture.h"
#include "../labels/PrinterSink.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "labels/Impressora.h"
#include "station/RegistroPesagem.h"
#include "station/RendimentoCaixa.h"

#include <QThread>
#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

class GravacaoTest : public PgTestFixture {
protected:
    void SetUp() override
    {
        PgTestFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked here before seeding goes on.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao)"
             " VALUES (100, 1, date_trunc('day', now()), 'Desossa')");
        exec("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, situacao)"
             " VALUES (1000, 100, 1, date_trunc('day', now()), 'P')");
        exec("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, dias_validade)"
             " VALUES (501, 501, 'Picanha', 10, 30)");
        plant = connectAs("operador_teste", "operador_teste");
        ASSERT_NE(plant, nullptr);
        // db works on the same handle as plant, so a SET sent through plantExec() also holds for
        // what GravaPesagem runs.
        db.AttachHandle(plant);
    }
    void TearDown() override
    {
        // The handle is taken from db before the base teardown runs, so db no longer holds it
        // while the fixture takes its own things down.
        db.DetachHandle();
        PgTestFixture::TearDown();
    }

    // The weight is that of the whole box, not of one piece: caixa(10.0, 3) is ten kilos over
    // three rows. It fills only what a plain manual box needs; tests set further fields on the
    // returned copy.
    PesagemCaixa caixa(double peso, int pecas = 1)
    {
        PesagemCaixa c;
        c.idOrdemProducao = 1000;
        c.sequencialProduto = 501;
        c.pesoCaixa = peso;
        c.pecas = pecas;
        c.forma = FormaEntrada::Manual;
        c.nomeTerminal = QStringLiteral("ESTACAO01");
        c.idLinhaProducao = 1;
        return c;
    }

    // Counts committed rows of every order, as seen from the session of scalar(). Rows of a
    // transaction still open in db are not counted.
    int linhas() { return std::stoi(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa")); }

    // Runs a statement in db's own session. A failure is reported with EXPECT and not ASSERT, so
    // the result is still cleared.
    void plantExec(const char *sql)
    {
        PGresult *r = PQexec(plant, sql);
        EXPECT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << sql << PQerrorMessage(plant);
        PQclear(r);
    }

    PGconn *plant = nullptr;
    Database db{QStringLiteral("Gravacao")};
};

TEST_F(GravacaoTest, ThreePiecesOfTenKilosAreThreeRowsNumberedInOrder)
{
    // The division is kept to the gram and the last piece takes what is left: 10.000 / 3 gives
    // 3.333, 3.333 and 3.334, which add up to 10.000 again.
    const auto r = GravaPesagem(db, caixa(10.0, 3));
    ASSERT_TRUE(r.gravada);
    ASSERT_EQ(r.pecas.size(), 3u);
    // With no transaction open beforehand, GravaPesagem opens and ends its own.
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(scalar("SELECT string_agg(numero || '=' || peso || forma_entrada || coalesce(nome_terminal, '?'), ' '"
                     " ORDER BY numero) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1000"),
              "1=3.333MESTACAO01 2=3.333MESTACAO01 3=3.334MESTACAO01");
    // caixa() leaves the user unset, yet the rows carry the login of db's connection.
    EXPECT_EQ(scalar("SELECT DISTINCT usuario FROM zelta_pec.pesagem_desossa"), "operador_teste");
    // The next box continues the order's numbering.
    EXPECT_DOUBLE_EQ(ProximoNumeroCarcaca(db, 1000), 4);
    ASSERT_TRUE(GravaPesagem(db, caixa(5.0)).gravada);
    EXPECT_EQ(scalar("SELECT max(numero) FROM zelta_pec.pesagem_desossa"), "4");
}

TEST_F(GravacaoTest, DayStartHourDatesEarlyBoxesTheDayBefore)
{
    // With the day starting at 06:00, a box at 05:59 goes to the day before with its clock time
    // kept, and 06:00 itself already belongs to the new day. Without yield control the start hour
    // is ignored even though it is filled in.
    struct Caso {
        const char *relogio;
        bool rendimento;
        const char *esperado;
    } casos[] = {
        {"2026-03-10 05:59:00", true, "2026-03-09 05:59:00"},
        {"2026-03-10 06:00:00", true, "2026-03-10 06:00:00"},
        {"2026-03-10 05:59:00", false, "2026-03-10 05:59:00"}, // the rule belongs to yield control
    };
    for (const auto &c : casos) {
        // The fixed clock is a session setting, so it must be set on db's connection; through
        // exec() it would not reach the recording.
        plantExec((std::string("SET zelta.sysdate_fixa = '") + c.relogio + "'").c_str());
        auto cx = caixa(2.0);
        cx.utilizaRendimento = c.rendimento;
        cx.horaInicioDia = QStringLiteral("06:00");
        const auto r = GravaPesagem(db, cx);
        ASSERT_TRUE(r.gravada);
        // Rows of the earlier cases stay in the table, so each check looks up its own weighing by
        // the id that was returned.
        EXPECT_EQ(scalar("SELECT to_char(data_movimento, 'YYYY-MM-DD HH24:MI:SS') FROM zelta_pec.pesagem_desossa"
                         " WHERE id_pesagem_desossa = " + std::to_string(qint64(r.pecas[0].idPesagem))),
                  c.esperado)
            << c.relogio << " rendimento " << c.rendimento;
    }
}

TEST_F(GravacaoTest, AutomaticQuarterMakesItsBoxAndTheWeighingConsumesIt)
{
    // Line 47 (factory code 7) prints its id at the end of the box number.
    exec("CREATE TEMP TABLE l47 AS SELECT * FROM zelta_pcp.linha_producao WHERE id_linha_producao = 1");
    exec("UPDATE l47 SET id_linha_producao = 47, codigo_fabrica = 7");
    exec("INSERT INTO zelta_pcp.linha_producao SELECT * FROM l47");
    exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
         " formato_numero_caixa, imprime_empresa) VALUES (1, 1, '0000000', 1)");
    // After setval the next value drawn is 4521, which makes the box number below predictable.
    exec("SELECT setval('zelta_pcp.sq_numero_caixa', 4520)");
    auto cx = caixa(7.5);
    cx.idLinhaProducao = 47;
    cx.forma = FormaEntrada::Balanca;
    cx.quarteioAutomatico = true;
    // The tare is negative on purpose: it must reach the quarter with its sign, as -1.200.
    cx.taraMostrada = -1.2;
    cx.idEnderecoLinha = 0;
    const auto r = GravaPesagem(db, cx);
    ASSERT_TRUE(r.gravada);
    ASSERT_EQ(r.pecas.size(), 1u);
    EXPECT_EQ(r.pecas[0].numeroCaixaQuarteio, QStringLiteral("0004521047"));
    EXPECT_EQ(scalar("SELECT numero_caixa FROM zelta_pcp.lote_entrada WHERE origem = 'QA'"), "0004521047");
    // The joins give a row only if quarter, box and weighing all point to the same box. The 1
    // after QA is the box's cancelled flag: the weighing has already used it up.
    EXPECT_EQ(scalar("SELECT q.peso || ' ' || q.tara || ' ' || q.forma_pesagem || ' ' || le.origem || ' ' || le.cancelado"
                     " || ' ' || (p.id_lote_entrada = le.id_lote_entrada)"
                     " FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"
                     " JOIN zelta_pec.pesagem_desossa p ON p.id_lote_entrada = le.id_lote_entrada"),
              "7.500 -1.200 Q QA 1 true");
}

TEST_F(GravacaoTest, HookRackOfThreeLabelledPiecesSharesTheTareAndKeepsEachLabel)
{
    auto cx = caixa(9.0, 3);
    cx.forma = FormaEntrada::LeitorBalanca;
    // The rack's tare is for all its pieces together: 0.9 over three pieces is 0.300 on each row.
    cx.taraGancheira = 0.9;
    for (int i = 1; i <= 3; ++i) {
        PecaGancheira p;
        p.codBarEtiqueta = QStringLiteral("ETQ%1").arg(i);
        // Only the second piece differs in band, so labels or bands given to the wrong row would
        // show in the string below.
        p.banda = i == 2 ? 2 : 1;
        cx.pecasGancheira.push_back(p);
    }
    ASSERT_TRUE(GravaPesagem(db, cx).gravada);
    EXPECT_EQ(scalar("SELECT string_agg(etiqueta_rastreabilidade || ':' || tara_gancheira || ':' || banda, ' ' ORDER BY numero)"
                     " FROM zelta_pec.pesagem_desossa"),
              "ETQ1:0.300:1 ETQ2:0.300:2 ETQ3:0.300:1");
    // A box of one piece keeps the whole hook-rack tare.
    auto um = caixa(3.0);
    um.taraGancheira = 0.9;
    ASSERT_TRUE(GravaPesagem(db, um).gravada);
    // The rack took numbers 1 to 3, so this box is number 4. Its tare is not divided, as there is
    // a single piece.
    EXPECT_EQ(scalar("SELECT tara_gancheira FROM zelta_pec.pesagem_desossa WHERE numero = 4"), "0.900");
}

TEST_F(GravacaoTest, GuardsStopTheWholeBoxAndWriteNothing)
{
    auto negativa = caixa(10.0, 3);
    negativa.taraGancheira = -0.1;
    // A refusal comes back as gravada false with the operator's text in recusa; exceptions are
    // kept for errors of the server or of the label step.
    auto r = GravaPesagem(db, negativa);
    EXPECT_FALSE(r.gravada);
    EXPECT_EQ(r.recusa, QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"));

    // A label whose quarter box was already shipped stops the box.
    exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, expedido)"
         " VALUES (9, 'X9', 501, 1)");
    // This ties slaughter record 44, band 1, piece type 2 to box 9, which is marked as shipped.
    // The weighing below carries the same three values and is matched to the box by them.
    exec("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda, tipo_peca)"
         " VALUES (1, 9, 44, 1, 2)");
    auto expedida = caixa(10.0, 2);
    expedida.forma = FormaEntrada::LeitorBalanca;
    expedida.idRegistroAbate = 44;
    expedida.banda = 1;
    expedida.tipoPeca = 2;
    r = GravaPesagem(db, expedida);
    EXPECT_FALSE(r.gravada);
    EXPECT_EQ(r.recusa, QStringLiteral("Esta etiqueta ja foi expedida no sistema!!"));
    // Counted after both refusals, so neither the negative tare nor the shipped label left a row.
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(GravacaoTest, ServerErrorAtTheLastPieceLeavesNoRowOfTheBox)
{
    // This box takes number 1, so the next one gets 2, 3 and 4, and the trigger on number 4
    // strikes at its last piece, after two rows have been inserted.
    ASSERT_TRUE(GravaPesagem(db, caixa(1.0)).gravada);
    exec("CREATE FUNCTION public.recusa_terceira() RETURNS trigger LANGUAGE plpgsql AS $$"
         " BEGIN IF NEW.numero = 4 THEN RAISE EXCEPTION 'disco cheio'; END IF; RETURN NEW; END $$");
    exec("CREATE TRIGGER recusa BEFORE INSERT ON zelta_pec.pesagem_desossa"
         " FOR EACH ROW EXECUTE FUNCTION public.recusa_terceira()");
    EXPECT_THROW(GravaPesagem(db, caixa(9.0, 3)), DatabaseError);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(linhas(), 1) << "only the earlier box stays";
    // The connection is still good for the next box.
    exec("DROP TRIGGER recusa ON zelta_pec.pesagem_desossa");
    // Weighs the same box again on the same connection; its three rows and the earlier one make
    // four.
    EXPECT_TRUE(GravaPesagem(db, caixa(9.0, 3)).gravada);
    EXPECT_EQ(linhas(), 4);
}

TEST_F(GravacaoTest, FailingLabelRollsTheBoxBack)
{
    // The callback is the label step. It runs once all pieces are written but before the commit,
    // so an exception from it can still undo the box, and it reaches the caller with its own type.
    EXPECT_THROW(GravaPesagem(db, caixa(10.0, 2),
                              [](const ResultadoGravacao &r) {
                                  EXPECT_EQ(r.pecas.size(), 2u);
                                  throw std::runtime_error("impressora recusou");
                              }),
                 std::runtime_error);
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(GravacaoTest, BatchTransactionKeepsEarlierBoxesWhenOneIsRefused)
{
    exec("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS $$"
         " BEGIN IF NEW.peso = 6 THEN RAISE EXCEPTION 'recusada'; END IF; RETURN NEW; END $$");
    exec("CREATE TRIGGER recusa BEFORE INSERT ON zelta_pec.pesagem_desossa FOR EACH ROW EXECUTE FUNCTION public.recusa()");
    // Here the caller opens the transaction, so GravaPesagem may neither commit it nor roll it
    // back as a whole.
    db.StartTransaction();
    ASSERT_TRUE(GravaPesagem(db, caixa(4.0)).gravada);
    // 12 kilos in two pieces are 6 each, the weight the trigger refuses; the boxes of 4 and 5
    // pass.
    EXPECT_THROW(GravaPesagem(db, caixa(12.0, 2)), DatabaseError);
    ASSERT_TRUE(db.InTransaction()) << "the batch owns its transaction";
    // PostgreSQL rejects every further statement after an error until a rollback, so this succeeds
    // only if the refused box was undone back to a savepoint of its own.
    ASSERT_TRUE(GravaPesagem(db, caixa(5.0)).gravada) << "the batch goes on after a refused box";
    EXPECT_EQ(linhas(), 0) << "nothing visible before the batch commits";
    db.Commit();
    EXPECT_EQ(scalar("SELECT string_agg(peso::text, ' ' ORDER BY numero) FROM zelta_pec.pesagem_desossa"),
              "4.000 5.000");
}

// The backend dies at each statement of a box of three pieces (each piece's
// insert, the commit) or while its label prints: no row of that box survives.
TEST_F(GravacaoTest, BackendKilledAtEachStatementLeavesNoRowOfTheBox)
{
    exec("CREATE TABLE public.morte (alvo integer, n integer)");
    exec("GRANT ALL ON public.morte TO zelta_user");
    // A single row holds the target and the counter. The counter is raised before it is compared,
    // so a target of 0 is never met.
    exec("INSERT INTO public.morte VALUES (0, 0)");
    // Counts the box's writes; the backend kills itself at the chosen one.
    exec("CREATE FUNCTION public.conta_e_morre() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
         " DECLARE m record; BEGIN UPDATE public.morte SET n = n + 1 RETURNING * INTO m;"
         " IF m.n = m.alvo THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF;"
         " RETURN NULL; END $$");
    exec("CREATE TRIGGER morte AFTER INSERT ON zelta_pec.pesagem_desossa FOR EACH ROW"
         " EXECUTE FUNCTION public.conta_e_morre()");
    // Being deferred, this trigger fires at COMMIT. Any three consecutive numbers contain exactly
    // one multiple of three, so it adds one write per box wherever the numbering stands.
    exec("CREATE CONSTRAINT TRIGGER morte_commit AFTER INSERT ON zelta_pec.pesagem_desossa"
         " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.numero % 3 = 0)"
         " EXECUTE FUNCTION public.conta_e_morre()");
    // Writes 1..3 are the pieces; write 4 fires at COMMIT; 5 = the label step.
    for (int alvo = 1; alvo <= 5; ++alvo) {
        SCOPED_TRACE("killed at write " + std::to_string(alvo));
        // Resets the counter from the outside session, so each round counts its own box from 1.
        exec("UPDATE public.morte SET alvo = " + std::to_string(alvo) + ", n = 0");
        // Every round needs a new connection, since the round before has killed its own.
        PGconn *c = connectAs("operador_teste", "operador_teste");
        ASSERT_NE(c, nullptr);
        Database d(QStringLiteral("Morte"));
        d.AttachHandle(c);
        bool erro = false;
        try {
            GravaPesagem(d, caixa(10.0, 3), [&](const ResultadoGravacao &) {
                // The triggers reach at most 4, so with target 5 only this callback kills the
                // backend: after the pieces are inserted and before the commit.
                if (alvo == 5)
                    PQclear(PQexec(c, "SELECT pg_terminate_backend(pg_backend_pid())"));
            });
        } catch (const DatabaseError &e) {
            erro = true;
            // Tells a lost connection from a refused statement, after which the same connection
            // could go on.
            EXPECT_FALSE(e.connectionUsable()) << e.message().toStdString();
        }
        d.DetachHandle();
        EXPECT_TRUE(erro) << "the operator must be told";
        EXPECT_EQ(linhas(), 0);
    }
}

// Two stations confirm boxes on one order at the same moment: every row gets its own number.
TEST_F(GravacaoTest, TwoStationsOnOneOrderNeverShareANumber)
{
    constexpr int porEstacao = 200;
    std::atomic<int> falhas{0};
    // Runs in a thread of its own with its own connection, because one libpq connection must not
    // be used by two threads at once. Problems are only counted here and judged after both threads
    // have joined.
    auto estacao = [&](const char *nome) {
        PGconn *c = PQconnectdb(conninfo("operador_teste", "operador_teste").c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            ++falhas;
            PQfinish(c);
            return;
        }
        {
            // The inner block ends the life of d before PQfinish closes the handle it was using.
            Database d(QString::fromLatin1(nome));
            d.AttachHandle(c);
            for (int i = 0; i < porEstacao; ++i) {
                auto cx = caixa(1.0 + i / 1000.0);
                cx.nomeTerminal = QString::fromLatin1(nome);
                try {
                    if (!GravaPesagem(d, cx).gravada)
                        ++falhas;
                } catch (const std::exception &) {
                    ++falhas;
                }
            }
            d.DetachHandle();
        }
        PQfinish(c);
    };
    std::thread a(estacao, "ESTACAO01"), b(estacao, "ESTACAO02");
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    // 400 rows, 400 different numbers and a highest of 400: no number was given twice, and none
    // was skipped.
    EXPECT_EQ(scalar("SELECT count(*) || ' ' || count(DISTINCT numero) || ' ' || max(numero)"
                     " FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1000"),
              "400 400 400");
    EXPECT_EQ(scalar("SELECT count(DISTINCT nome_terminal) FROM zelta_pec.pesagem_desossa"), "2");
}

// One station's label printer stalls while its box is open: another station on
// the same order records and commits its box meanwhile, and the stalled box,
// once its printer gives up, is not recorded and its number is never reused.
TEST_F(GravacaoTest, StalledPrinterOfOneStation_AnotherStationOnTheOrderCommitsMeanwhile)
{
    // These times are shared by the whole process, so they are saved here and put back once the
    // stalled thread has ended.
    const Impressora::Tempos antes = Impressora::tempos();
    Impressora::setTempos({2000, 3000, 1000});
    PrinterSink parada(QStringLiteral("stall"));
    // Larger than the socket buffers, so the job cannot be taken by the kernel alone.
    const QString etiqueta = QStringLiteral("^XA^FD") + QString(8 << 20, u'x') + QStringLiteral("^FS^XZ");
    // Stays 0 until the first station is in its label step; from then on it holds the id of its
    // backend, used below to look up its state.
    std::atomic<int> backendParado{0};
    // Written by the thread and read only after join(), which is why it needs no lock.
    std::string erroParado;
    std::thread estacao1([&] {
        PGconn *c = PQconnectdb(conninfo("operador_teste", "operador_teste").c_str());
        {
            Database d(QStringLiteral("ESTACAO01"));
            d.AttachHandle(c);
            try {
                GravaPesagem(d, caixa(7.0), [&](const ResultadoGravacao &) {
                    // Must be set before the send, which blocks: the main thread waits for this
                    // value to know that the first box is written and still uncommitted.
                    backendParado = PQbackendPID(c);
                    enviarTextoImpressora(etiqueta, parada.canal());
                });
            } catch (const std::exception &e) {
                erroParado = e.what();
            }
            d.DetachHandle();
        }
        PQfinish(c);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return backendParado.load() != 0; }, 10000));

    // The second station, on the same order, while the first one's label is stuck.
    plantExec("SET statement_timeout = 20000");
    // If this box had to wait for a lock of the first station, the statement timeout would end it
    // with an error instead of leaving the test hanging.
    const ResultadoGravacao r = GravaPesagem(db, caixa(5.0));
    // Has to be read before the join. "idle in transaction" shows that the first box was still
    // open when the second had already been committed.
    const std::string estadoDaPrimeira =
        scalar("SELECT state FROM pg_stat_activity WHERE pid = " + std::to_string(backendParado.load()));
    estacao1.join();
    Impressora::setTempos(antes);

    ASSERT_TRUE(r.gravada);
    EXPECT_EQ(estadoDaPrimeira, "idle in transaction") << "the second box waited for the first station's printer";
    EXPECT_NE(erroParado.find("parou de receber"), std::string::npos) << erroParado;
    // The stalled box had taken number 1 and was rolled back, yet the second one is number 2.
    // Numbering from the committed rows alone would have given 1 again.
    EXPECT_EQ(scalar("SELECT string_agg(numero || '=' || peso, ' ') FROM zelta_pec.pesagem_desossa"), "2=5.000");
    ASSERT_TRUE(GravaPesagem(db, caixa(6.0)).gravada);
    EXPECT_EQ(scalar("SELECT string_agg(numero || '=' || peso, ' ' ORDER BY numero) FROM zelta_pec.pesagem_desossa"),
              "2=5.000 3=6.000")
        << "number 1 went to the box whose label never printed";
}

// The yield control of a box, read before its transaction: each traced
// piece's product against the family of its piece type, other pieces against
// the order's family, and each piece of a hook rack read label by label
// against the lots its own species may use.
TEST_F(GravacaoTest, YieldControl_FamiliesAndTheLotOfEachPiece)
{
    exec("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (900, 'Traseiro')");
    exec("UPDATE zelta_ven.produto SET codigo_material = 900 WHERE sequencial_produto = 501");
    exec("INSERT INTO zelta_pcp.familia (id_familia, codigo_empresa, descricao, referencia_rastreabilidade)"
         " VALUES (5, 1, 'Traseiros', 1), (6, 1, 'Dianteiros', 3), (7, 1, 'Ponta de agulha', 2)");
    // Material 900, and with it product 501, belongs for now to family 5 only; families 6 and 7 do
    // not admit it.
    exec("INSERT INTO zelta_pcp.familia_materia_prima VALUES (1, 5, 900)");
    OrdemRendimento ordem;
    ordem.codigoEmpresa = 1;
    ordem.idFamilia = 6;
    ordem.descFamilia = QStringLiteral("Dianteiros");
    PesagemCaixa c = caixa(10.0);
    c.utilizaRendimento = true;
    c.usuario = QStringLiteral("operador_teste");
    // Gives the text of the objection, or an empty string if there is none. ordem is captured by
    // reference, so a change to its family counts from the next call.
    const auto texto = [&](const PesagemCaixa &x) {
        const auto r = ConfereRendimentoCaixa(db, x, ordem);
        return r ? r->texto.toStdString() : std::string();
    };

    // A manual box is judged by the order's family, here 6, which lacks material 900.
    EXPECT_EQ(texto(c), "Produto não permitido porque não pertence à Família Dianteiros!");
    ordem.idFamilia = 5;
    EXPECT_EQ(texto(c), "");
    // From here the piece type picks the family through its traceability reference: type 1 leads
    // to family 5, type 3 to family 6.
    c.forma = FormaEntrada::LeitorBalanca;
    c.tipoPeca = 1;
    EXPECT_EQ(texto(c), "") << "a hindquarter of the hindquarters' family";
    // The order's family is still 5, which admits the product; the refusal comes from family 6,
    // that of the piece type.
    c.tipoPeca = 3;
    EXPECT_EQ(texto(c), "O produto 501 - Picanha não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!");
    // Type 9 has no family with reference 9. It goes to reference 2, family 7, which admits the
    // product only after the insert below.
    c.tipoPeca = 9;
    EXPECT_EQ(texto(c), "O produto 501 - Picanha não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!");
    exec("INSERT INTO zelta_pcp.familia_materia_prima VALUES (2, 7, 900)");
    EXPECT_EQ(texto(c), "") << "type 9 is judged as type 2";
    c.utilizaRendimento = false;
    // Type 3 was refused above, so the empty answer comes from yield control being off.
    c.tipoPeca = 3;
    EXPECT_EQ(texto(c), "") << "nothing is checked without yield control";

    // A hook rack of two pieces read label by label: the lot must admit each piece's species.
    exec("INSERT INTO zelta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote) VALUES (1, 1, '1')");
    exec("INSERT INTO zelta_pcp.parametro_lote_usuario VALUES (1, 'operador_teste')");
    exec("INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino'), (2, 'Bubalino')");
    // The lot admits species 1 only. User and product are in order too, so the species of a piece
    // is the one thing left to refuse.
    exec("INSERT INTO zelta_pcp.parametro_lote_especie VALUES (1, 1)");
    c.utilizaRendimento = true;
    c.tipoPeca = 1;
    c.pecas = 2;
    c.idParametroLote = 1;
    c.pecasGancheira.resize(2);
    c.pecasGancheira[0].idEspecie = 1;
    c.pecasGancheira[1].idEspecie = 1;
    EXPECT_EQ(texto(c), "");
    // Only the second piece changes, which shows that the check does not stop at the first one.
    c.pecasGancheira[1].idEspecie = 2;
    // Called directly because texto() keeps only the text, and the source and alert fields are
    // checked as well.
    const auto r = ConfereRendimentoCaixa(db, c, ordem);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto.toStdString(), "Lote Informado não permitido para o usuário ou Espécie de Gado código 2. "
                                      "Checar Cadastro de permissões do Lote e Espécies de Gado!!!");
    EXPECT_EQ(r->fonte, 20);
    EXPECT_FALSE(r->alerta);
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(db.InTransaction()) << "the control only reads";
}

} // namespace
