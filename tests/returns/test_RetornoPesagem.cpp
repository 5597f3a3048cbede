// Returns of raw material on the real server: the lot read must have entered
// the order, what returns never passes what entered (to the gram), each return
// makes its own lot with a new box number, and a return is undone with its lot
// unless that lot was shipped or went into a weighing since.

#include "PgTestFixture.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "returns/EstornoEtiqueta.h"
#include "returns/RetornoPesagem.h"
#include "station/RegistroPesagem.h"

#include <stdexcept>

namespace {

// Every test starts from one box, CX201 (lot 201, 20 kg), already entered in order 1000 through
// GravaPesagem. The module under test runs on the operator's own connection through db, while
// exec() and scalar() are in use before that connection exists, so the checks read what the module
// has committed.
class RetornoPesagemTest : public PgTestFixture {
protected:
    void SetUp() override
    {
        PgTestFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts below would run on a fixture that was not built.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO zelta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada)"
             " VALUES (9, 'Retorno da desossa', 'RET')");
        exec("INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (3, 1, 'Producao')");
        exec("UPDATE zelta_pcp.linha_producao SET tp_mov_entrada_retorno_des = 9, codigo_almoxarifado_producao = 3"
             " WHERE id_linha_producao = 1");
        // The six-zero format is why the tests expect a new box number of exactly six characters.
        exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
             " formato_numero_caixa, imprime_empresa) VALUES (1, 1, '000000', 0)");
        exec("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao)"
             " VALUES (100, 1, date_trunc('day', now()), 'Desossa')");
        exec("INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao,"
             " data_inicio) VALUES (1, 100, 'A', now())");
        // Both orders hang on the same plan. Order 1000 receives the box; 1001 serves as the order
        // it never entered, and later as the one that takes a returned lot.
        exec("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, situacao)"
             " VALUES (1000, 100, 1, date_trunc('day', now()), 'P'), (1001, 100, 1, date_trunc('day', now()), 'P')");
        exec("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (502, '502', 'Traseiro')");
        // The expiry carries a time of day on purpose: the lot of a return is expected with the
        // same column at 00:00. Its quantity of 1 also differs from the 2 pieces of a return, so a
        // copied quantity would show.
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
             " data_validade, codigo_sif) VALUES (201, 'CX201', 502, 20, 1, '2027-01-31 13:45:00', '1234')");
        plant = connectAs("operador_teste", "operador_teste");
        ASSERT_NE(plant, nullptr);
        db.AttachHandle(plant);
        // The box entered order 1000 weighing 20 kg.
        PesagemCaixa c;
        c.idOrdemProducao = 1000;
        c.sequencialProduto = 502;
        c.pesoCaixa = 20;
        c.forma = FormaEntrada::Leitor;
        c.idLoteEntrada = 201;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without the 20
        // kg entry.
        ASSERT_TRUE(GravaPesagem(db, c).gravada);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, so this can be reached with nothing attached.
        // The handle goes before the base teardown because db, a member, is destroyed only after
        // TearDown has returned.
        db.DetachHandle();
        PgTestFixture::TearDown();
    }

    // Reads the label anew at each call, so r.lido holds the box as it stood at that moment. A
    // test that wants an outdated reading keeps the returned value and changes the box afterwards.
    // The check is an EXPECT because GoogleTest's fatal ASSERT cannot be used in a function that
    // returns a value.
    Retorno retorno(double peso)
    {
        Retorno r;
        r.idOrdemProducao = 1000;
        const auto lido = lerEtiquetaRetorno(db, QStringLiteral("CX201"), 1000);
        EXPECT_TRUE(lido.has_value());
        if (lido)
            r.lido = *lido;
        r.peso = peso;
        // The tare is not taken off the recorded weight: a return of 15 with tare 0.5 is expected
        // as 15.000.
        r.tara = 0.5;
        r.pecas = 2;
        r.nomeTerminal = QStringLiteral("ESTACAO01");
        return r;
    }
    // Puts all returns in one string, in id order, so a single comparison catches an extra, lost
    // or altered one. A return of 15 kg in a box numbered 000123 reads
    // 15.000>000123:15.000:2.000:9RET:3:00:00.
    std::string retornos()
    {
        // A NULL in a concatenated column makes the whole item NULL, and string_agg leaves it out;
        // the inner join does the same to a return without its lot. Either way the comparison
        // fails through a missing item. With no returns the tests expect an empty string.
        return scalar("SELECT string_agg(e.peso_retorno || '>' || l.numero_caixa || ':' || l.peso || ':' || l.quantidade"
                      " || ':' || l.tipo_movimento || l.especie_movimento || ':' || l.codigo_almoxarifado || ':'"
                      " || to_char(l.data_validade, 'HH24:MI'), ' ' ORDER BY e.id_entrada_desossa_retorno)"
                      " FROM zelta_pec.entrada_desossa_retorno e"
                      " JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = e.id_lote_entrada_retorno");
    }

    PGconn *plant = nullptr;
    Database db{QStringLiteral("Retorno")};
};

TEST_F(RetornoPesagemTest, ReturnsNeverPassWhatEnteredTheOrder)
{
    EXPECT_FALSE(lerEtiquetaRetorno(db, QStringLiteral("CX201"), 1001).has_value()) << "the box never entered order 1001";
    EXPECT_FALSE(lerEtiquetaRetorno(db, QStringLiteral("CX999"), 1000).has_value());
    EXPECT_TRUE(planoAtivo(db, 100));

    // The cases share one box and must run in this order. 15 is recorded, so 5.001 would make
    // 20.001 and is refused; the refusals leave the sum at 15, so 5 reaches exactly 20. After that
    // even 0.001 makes 20.001, hence the same message twice.
    const struct {
        const char *caso;
        double peso, tara;
        const char *recusa; ///< nullptr: recorded
    } casos[] = {
        {"15 of 20 kg", 15, 0.5, nullptr},
        {"one gram more than is left", 5.001, 0.5, "Atenção! O Peso da Etiqueta Lida: 20.000 é Menor que o Peso de Retorno: 20.001 ! "},
        {"a negative tare", 1, -0.5, "Valor Tara (-0.50) não pode ser menor que zero!"},
        {"no weight", 0, 0.5, "Peso Zerado(0)!\rPeso Inválido!!"},
        {"exactly what is left", 5, 0.5, nullptr},
        {"nothing left", 0.001, 0.5, "Atenção! O Peso da Etiqueta Lida: 20.000 é Menor que o Peso de Retorno: 20.001 ! "},
    };
    std::string esperado;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Retorno r = retorno(c.peso);
        r.tara = c.tara;
        const RetornoGravado g = gravarRetorno(db, r);
        EXPECT_EQ(g.gravado, c.recusa == nullptr);
        EXPECT_EQ(g.recusa.toStdString(), c.recusa ? c.recusa : "");
        // Holds for refusals as well as recorded returns: neither may leave the connection inside
        // an open transaction.
        EXPECT_FALSE(db.InTransaction());
        if (g.gravado) {
            EXPECT_EQ(g.numeroCaixa.size(), 6) << g.numeroCaixa.toStdString();
            // Grows only when a return was recorded, so after a refusal the comparison below
            // proves that nothing was added.
            esperado += std::string(esperado.empty() ? "" : " ") + QString::number(c.peso, 'f', 3).toStdString() + ">"
                        + g.numeroCaixa.toStdString() + ":" + QString::number(c.peso, 'f', 3).toStdString()
                        + ":2.000:9RET:3:00:00";
        }
        EXPECT_EQ(retornos(), esperado);
    }
    // Three numbers are CX201 and the two recorded returns, of 15 and 5 kg.
    EXPECT_EQ(scalar("SELECT count(DISTINCT numero_caixa) FROM zelta_pcp.lote_entrada"), "3") << "each return its own box";
}

// Another station reverses the box between the reading of its label and the
// return's confirmation: the box is back in stock whole, so the return is refused.
TEST_F(RetornoPesagemTest, ABoxReversedAfterItsLabelWasRead_ItsReturnIsRefused)
{
    // Taken before the reversal, so r still carries a successful reading when gravarRetorno gets
    // it. The refusal must therefore come from the state of the box at recording time.
    const Retorno r = retorno(5);
    // No WHERE is needed: the entry made in SetUp is the only weighing in this test.
    const auto pesagem = scalar("SELECT id_pesagem_desossa FROM zelta_pec.pesagem_desossa");
    const auto pedido = Estorno::etiquetaDaPesagem(db, std::stod(pesagem), Estorno::TTipoEstorno::ETIQUETA);
    ASSERT_TRUE(pedido.has_value());
    ASSERT_TRUE(Estorno::estornarEtiquetas(db, *pedido, 1).estornado);

    const RetornoGravado g = gravarRetorno(db, r);
    EXPECT_FALSE(g.gravado);
    EXPECT_EQ(g.recusa, QStringLiteral("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"));
    EXPECT_EQ(retornos(), "");
    // Lot 201 alone, not cancelled: the refused return created no lot, and the reversal left the
    // original one usable.
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada || ':' || cancelado, ' ') FROM zelta_pcp.lote_entrada"), "201:0");
}

TEST_F(RetornoPesagemTest, AFailingLabelLeavesNoLotAndNoReturn)
{
    // The callback receives the return's data and throws in place of a failing printer. The
    // exception must reach the caller unchanged, and both the lot and the return must be gone
    // afterwards.
    EXPECT_THROW(gravarRetorno(db, retorno(3), [](const RetornoGravado &) { throw std::runtime_error("impressora"); }),
                 std::runtime_error);
    EXPECT_EQ(retornos(), "");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada"), "1");
    EXPECT_FALSE(db.InTransaction());
}

// Three returns of 4, 6 and 2 kg fit in the 20 kg box and then part ways: the first lot is marked
// as shipped, the second is weighed into order 1001, and the third stays untouched and is the only
// one that can be undone.
TEST_F(RetornoPesagemTest, AReturnIsUndoneWithItsLotUnlessTheLotMovedOn)
{
    const RetornoGravado um = gravarRetorno(db, retorno(4));
    const RetornoGravado dois = gravarRetorno(db, retorno(6));
    const RetornoGravado tres = gravarRetorno(db, retorno(2));
    ASSERT_TRUE(um.gravado && dois.gravado && tres.gravado);
    // The cast spells the id as a whole number inside the SQL text.
    exec("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = " + std::to_string(qint64(um.idLoteEntrada)));
    // The second return's lot went into a weighing of another order.
    PesagemCaixa c;
    c.idOrdemProducao = 1001;
    c.sequencialProduto = 502;
    c.pesoCaixa = 6;
    c.forma = FormaEntrada::Leitor;
    c.idLoteEntrada = dois.idLoteEntrada;
    ASSERT_TRUE(GravaPesagem(db, c).gravada);
    // Taken after the lots moved on and before the first attempt to undo, so it is the state both
    // refusals must preserve.
    const std::string antes = retornos();

    auto r = estornarRetorno(db, um.idEntradaDesossaRetorno, 1);
    EXPECT_FALSE(r.estornado);
    EXPECT_EQ(r.recusa, QStringLiteral("Operação não permitida! Esta Etiqueta já foi baixada no estoque!"));
    r = estornarRetorno(db, dois.idEntradaDesossaRetorno, 1);
    EXPECT_FALSE(r.estornado);
    EXPECT_EQ(r.recusa, QStringLiteral("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!"));
    EXPECT_EQ(retornos(), antes);

    r = estornarRetorno(db, tres.idEntradaDesossaRetorno, 1);
    EXPECT_TRUE(r.estornado) << r.recusa.toStdString();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = "
                     + std::to_string(qint64(tres.idLoteEntrada))),
              "0");
    // The rows left are those of 4 and 6 kg, which make up the 10 kg already returned that is
    // checked next.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.entrada_desossa_retorno"), "2");
    // What was undone can be returned again.
    EXPECT_NEAR(pesoJaRetornado(db, 201), 10, 1e-9);
    EXPECT_FALSE(estornarRetorno(db, tres.idEntradaDesossaRetorno, 1).estornado) << "a second undo finds nothing";
}

// The backend dies at each write of a return (its lot, its row) and of its
// reversal: neither leaves half of itself behind.
TEST_F(RetornoPesagemTest, BackendKilledDuringAReturnOrItsReversalLeavesNothingHalfDone)
{
    // Recorded before the triggers exist, so its writes are not counted. It is the return each
    // reversal below tries to undo.
    const RetornoGravado feito = gravarRetorno(db, retorno(4));
    ASSERT_TRUE(feito.gravado);
    const std::string antes = retornos();
    const std::string lotes = scalar("SELECT string_agg(id_lote_entrada::text, ',' ORDER BY 1) FROM zelta_pcp.lote_entrada");
    // Holds a single row: n counts the writes seen so far, and alvo is the write at which the
    // backend must die.
    exec("CREATE TABLE public.morte (alvo integer, n integer)");
    exec("GRANT ALL ON public.morte TO zelta_user");
    exec("INSERT INTO public.morte VALUES (0, 0)");
    // Counts each write and ends its own backend when the count reaches alvo. The sleep gives the
    // termination signal time to take effect inside the trigger, before the statement could
    // finish. Updates to the counter are part of the same transaction and vanish with it.
    exec("CREATE FUNCTION public.conta_e_morre() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
         " DECLARE m record; BEGIN UPDATE public.morte SET n = n + 1 RETURNING * INTO m;"
         " IF m.n = m.alvo THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF;"
         " RETURN NULL; END $$");
    // Insert and delete are enough because recording a return inserts a lot and a row, and undoing
    // it deletes both. An UPDATE is not counted.
    for (const char *tabela : {"zelta_pcp.lote_entrada", "zelta_pec.entrada_desossa_retorno"})
        exec(std::string("CREATE TRIGGER morte AFTER INSERT OR DELETE ON ") + tabela
             + " FOR EACH ROW EXECUTE FUNCTION public.conta_e_morre()");
    for (int alvo = 1; alvo <= 2; ++alvo) {
        for (bool estorno : {false, true}) {
            SCOPED_TRACE((estorno ? "reversal killed at write " : "return killed at write ") + std::to_string(alvo));
            exec("UPDATE public.morte SET alvo = " + std::to_string(alvo) + ", n = 0");
            // Each case needs a fresh connection, since the previous one lost its backend.
            PGconn *c = connectAs("operador_teste", "operador_teste");
            ASSERT_NE(c, nullptr);
            Database d(QStringLiteral("Morte"));
            d.AttachHandle(c);
            // The reversal can be tried again for the second target because the killed one must
            // have rolled back. In the other branch retorno(3) reads the label through the
            // fixture's live db; only the recording runs on d and dies.
            if (estorno)
                EXPECT_THROW(estornarRetorno(d, feito.idEntradaDesossaRetorno, 1), DatabaseError);
            else
                EXPECT_THROW(gravarRetorno(d, retorno(3)), DatabaseError);
            d.DetachHandle();
            EXPECT_EQ(retornos(), antes);
            EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada::text, ',' ORDER BY 1) FROM zelta_pcp.lote_entrada"), lotes);
        }
    }
}

} // namespace
