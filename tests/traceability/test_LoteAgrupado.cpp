// Booking a weight against a lot group on the real server: the boxes that
// cover it merged and split into the box taken and the remainder, one weighing,
// the group's weight kept to the gram; and a booking cut off by an error or a
// lost connection leaves nothing of it.

#include "LeituraFixture.h"
#include "database/DatabaseError.h"
#include "station/PesagemLoteAgrupado.h"
#include "traceability/AlimentacaoPallet.h"

#include <libpq-fe.h>

namespace {
std::string msg(const std::optional<Recusa> &r) { return r ? r->mensagem.toStdString() : std::string(); }
} // namespace

class LoteAgrupadoTest : public LeituraFixture {
protected:
    void SetUp() override
    {
        LeituraFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Order table 100, product 500: boxes of 10 and 5 kg on pallet 9, one of
        // 8 kg on pallet 11. Each came into stock with a ledger entry.
        exec("INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa) VALUES (9, 1), (11, 1)");
        exec("SELECT setval('zelta_pcp.sq_lote_entrada', 1000)");
        exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,"
             " formato_numero_caixa, imprime_empresa) VALUES (1, 1, '0000000', 1)");
        const std::string dia = iso(hoje);
        caixa(1, "A0000001", {{"peso", "10"}, {"id_tabela_pcp", "100"}, {"id_pallet", "9"}, {"data_producao", dia}});
        caixa(2, "A0000002", {{"peso", "5"}, {"id_tabela_pcp", "100"}, {"id_pallet", "9"}, {"data_producao", dia}});
        caixa(3, "A0000003", {{"peso", "8"}, {"id_tabela_pcp", "100"}, {"id_pallet", "11"}, {"data_producao", dia}});
        for (int i = 1; i <= 3; ++i)
            exec("INSERT INTO zelta_ven.conta_corrente_produto (sequencial_conta_corrente, codigo_empresa, data, operacao,"
                 " especie_movimento, id_lote_entrada, sequencial_produto, quantidade, quantidade2, numero_caixa)"
                 " SELECT 900 + id_lote_entrada, 1, now(), 'E', 'PRD', id_lote_entrada, sequencial_produto, peso, 1,"
                 " numero_caixa FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = " + std::to_string(i));
        modelo.idOrdemProducao = ORDEM;
        modelo.sequencialProduto = PRODUTO;
        modelo.forma = FormaEntrada::LeitorBalanca;
        modelo.nomeTerminal = QStringLiteral("ESTACAO01");
        modelo.idLinhaProducao = 1;
    }

    Batelada grupo(bool ordem = true, qint64 chave = 100)
    {
        const LeituraLoteAgrupado l = carregarLoteAgrupado(db(), {ordem, chave, 500}, 0);
        EXPECT_FALSE(l.recusa) << msg(l.recusa);
        return l.grupo;
    }
    /// "box|weight" of the group's boxes in stock, in id order.
    std::string emEstoque(const std::string &onde = "id_tabela_pcp = 100")
    {
        return scalar("SELECT COALESCE(string_agg(numero_caixa || '|' || peso, ',' ORDER BY id_lote_entrada), '')"
                      " FROM zelta_pcp.lote_entrada WHERE cancelado = 0 AND expedido = 0 AND " + onde);
    }
    std::string pesagens()
    {
        return scalar("SELECT COALESCE(string_agg(etiqueta_rastreabilidade || '|' || peso, ',' ORDER BY id_pesagem_desossa), '')"
                      " FROM zelta_pec.pesagem_desossa");
    }
    /// In stock plus weighed: the group's 23 kg. The ledger's balance: what is in stock.
    std::string total()
    {
        return scalar("SELECT (SELECT COALESCE(sum(peso), 0) FROM zelta_pcp.lote_entrada WHERE cancelado = 0 AND id_tabela_pcp = 100)"
                      " + (SELECT COALESCE(sum(peso), 0) FROM zelta_pec.pesagem_desossa)");
    }
    std::string saldoRazao()
    {
        return scalar("SELECT sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END)"
                      " FROM zelta_ven.conta_corrente_produto");
    }

    PesagemCaixa modelo;
};

// 12 kg taken: boxes 1 and 2 (15 kg) are merged into a 12 kg box, weighed, and
// a 3 kg box left; pallet 9 had no other box and is dismounted. Then 3 kg taken
// again: the remainder box weighs exactly that and is consumed whole.
TEST_F(LoteAgrupadoTest, TwoBookingsInARow_TheSecondTakesTheRemainder_TotalsToTheGram)
{
    Batelada g = grupo();
    ASSERT_EQ(g.total(), 3);
    EXPECT_EQ(g.caixas[0].idGrupo, 9);
    const ResultadoLoteAgrupado r = PesarLoteAgrupado(db(), g, 12, modelo);
    ASSERT_TRUE(r.gravado()) << msg(r.recusa) << r.gravacao.recusa.toStdString();
    EXPECT_TRUE(r.dividiu);
    EXPECT_FALSE(db().InTransaction());
    const std::string novo = r.caixaTomada.toStdString(), sobra = r.caixaSobra.toStdString();
    // Numbered as the station's own boxes: sequence, then the line in three digits.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE numero_caixa IN ('" + novo + "', '" + sobra
                     + "') AND numero_caixa ~ '^[0-9]+001$' AND id_tabela_pcp = 100 AND quantidade = 1"),
              "2");
    EXPECT_EQ(pesagens(), novo + "|12.000");
    EXPECT_EQ(emEstoque(), "A0000003|8.000," + sobra + "|3.000");
    EXPECT_DOUBLE_EQ(r.pesoSobra, 3);
    EXPECT_EQ(scalar("SELECT data_desmontagem IS NOT NULL FROM zelta_pcp.pallet WHERE id_pallet = 9"), "t");
    EXPECT_EQ(total(), "23.000");
    EXPECT_EQ(saldoRazao(), "11.000");
    // The merged boxes' labels are no longer in stock.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_lote_entrada IN (1, 2) AND cancelado = 1"), "2");

    Batelada g2 = grupo();
    ASSERT_EQ(g2.total(), 2);
    const ResultadoLoteAgrupado r2 = PesarLoteAgrupado(db(), g2, 3, modelo);
    ASSERT_TRUE(r2.gravado()) << msg(r2.recusa) << r2.gravacao.recusa.toStdString();
    EXPECT_FALSE(r2.dividiu);
    EXPECT_EQ(r2.caixaTomada.toStdString(), sobra);
    EXPECT_EQ(pesagens(), novo + "|12.000," + sobra + "|3.000");
    EXPECT_EQ(emEstoque(), "A0000003|8.000");
    EXPECT_EQ(total(), "23.000");
    EXPECT_EQ(saldoRazao(), "8.000");

    // More than is left: refused before anything is written.
    Batelada g3 = grupo();
    const ResultadoLoteAgrupado r3 = PesarLoteAgrupado(db(), g3, 8.001, modelo);
    EXPECT_EQ(msg(r3.recusa), "O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!");
    EXPECT_EQ(emEstoque(), "A0000003|8.000");
    // Taken whole, the group is exhausted and its label refused.
    ASSERT_TRUE(PesarLoteAgrupado(db(), g3, 8, modelo).gravado());
    EXPECT_EQ(msg(carregarLoteAgrupado(db(), {true, 100, 500}, 0).recusa), "Pallet não Encontrado!");
    EXPECT_EQ(total(), "23.000");
}

// The connection dies once the weighing is written, before the commit: nothing
// of the booking is kept. Nor when another station takes a box of the group
// between the read and the booking.
TEST_F(LoteAgrupadoTest, BackendKilledMidBooking_NothingOfIt)
{
    const std::string antes = emEstoque();
    Batelada g = grupo();
    const int pid = PQbackendPID(plant);
    EXPECT_THROW(PesarLoteAgrupado(db(), g, 12, modelo,
                                   [&](const ResultadoGravacao &) {
                                       exec("SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
                                   }),
                 DatabaseError);
    EXPECT_EQ(pesagens(), "");
    EXPECT_EQ(emEstoque(), antes);
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada"), "3");
    EXPECT_EQ(scalar("SELECT data_desmontagem IS NULL FROM zelta_pcp.pallet WHERE id_pallet = 9"), "t");
    EXPECT_EQ(saldoRazao(), "23.000");
}

TEST_F(LoteAgrupadoTest, BoxTakenByAnotherStationMeanwhile_RefusedByName_NothingOfIt)
{
    Batelada g2 = grupo();
    exec("UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 2");
    try {
        PesarLoteAgrupado(db(), g2, 12, modelo);
        ADD_FAILURE() << "a box taken meanwhile was booked again";
    } catch (const DatabaseError &e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("A0000002 do lote agrupado não está mais em estoque")), -1)
            << e.message().toStdString();
    }
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(pesagens(), "");
    EXPECT_EQ(emEstoque(), "A0000001|10.000,A0000003|8.000");
}

// A reception's group: the new boxes are reception items numbered by the
// reception's rule; the merged items' boxes leave stock.
TEST_F(LoteAgrupadoTest, ReceptionGroup_SplitIntoNewReceptionItems)
{
    exec("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) VALUES (300, 1)");
    exec("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,"
         " codigo_almoxarifado, numero_caixa, peso, data_producao) VALUES"
         " (71, 300, 500, 10, 'RC000071', 6, '" + iso(hoje) + "'), (72, 300, 500, 10, 'RC000072', 4, '" + iso(hoje) + "')");
    const std::string onde = "id_item_recepcao_produto IS NOT NULL";
    ASSERT_EQ(emEstoque(onde), "RC000071|6.000,RC000072|4.000");
    Batelada g = grupo(false, 300);
    ASSERT_EQ(g.total(), 2);
    const ResultadoLoteAgrupado r = PesarLoteAgrupado(db(), g, 7.5, modelo);
    ASSERT_TRUE(r.gravado()) << msg(r.recusa) << r.gravacao.recusa.toStdString();
    EXPECT_EQ(pesagens(), r.caixaTomada.toStdString() + "|7.500");
    EXPECT_EQ(emEstoque(onde), r.caixaSobra.toStdString() + "|2.500");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.item_recepcao_produto WHERE id_recepcao_produto = 300"
                     " AND numero_caixa IN ('" + r.caixaTomada.toStdString() + "', '" + r.caixaSobra.toStdString() + "')"),
              "2");
}
