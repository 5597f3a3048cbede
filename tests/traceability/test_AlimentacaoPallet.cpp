// Feeding a pallet into the order on the real server: every box passes the box
// check and the server records the pallet in one transaction, or nothing of it
// is left; and the hook rack's look-up with its refusals.

#include "LeituraFixture.h"
#include "database/DatabaseError.h"
#include "station/PesagemPalletTendal.h"
#include "traceability/AlimentacaoPallet.h"

#include <libpq-fe.h>

namespace {
std::string msg(const std::optional<Recusa> &r) { return r ? r->mensagem.toStdString() : std::string(); }
} // namespace

class AlimentacaoPalletTest : public LeituraFixture {
protected:
    static constexpr long long PALLET = 5;

    void SetUp() override
    {
        LeituraFixture::SetUp();
        if (HasFatalFailure())
            return;
        ctx.modo = ModoLeitor;
        exec("INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa) VALUES (5, 1)");
        for (int i = 1; i <= 3; ++i)
            caixa(i, "R00000000000070" + std::to_string(i), {{"id_pallet", "5"}, {"peso", std::to_string(10 + i)}});
        destino.idTabelaPcp = PLANO;
        destino.nomeTerminal = QStringLiteral("ESTACAO01");
        destino.tara = 1.5;
    }

    /// "box|weight" of the recorded rows.
    std::string gravadas()
    {
        return scalar("SELECT COALESCE(string_agg(etiqueta_rastreabilidade || '|' || peso, ',' ORDER BY id_lote_entrada), '')"
                      " FROM zelta_pec.pesagem_desossa");
    }
    std::string noPallet() { return scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 5"); }
    std::string desmontado() { return scalar("SELECT data_desmontagem IS NOT NULL FROM zelta_pcp.pallet WHERE id_pallet = 5"); }

    DestinoPallet destino;
};

TEST_F(AlimentacaoPalletTest, ThreeGoodBoxes_FedInOneGo_AndThePalletDismounted)
{
    Batelada pallet = carregarPallet(db(), PALLET, 0);
    ASSERT_EQ(pallet.total(), 3);
    EXPECT_DOUBLE_EQ(pallet.pesoTotal, 36);
    QStringList vistos;
    const auto r = alimentarPallet(db(), ctx, pallet, destino, [&](const Batelada &b) { vistos << b.progresso(); });
    ASSERT_TRUE(r.aceita()) << msg(r.recusa);
    EXPECT_EQ(r.gravadas, 3);
    EXPECT_EQ(vistos, (QStringList{"1 de 3", "2 de 3", "3 de 3"}));
    EXPECT_EQ(gravadas(), "R000000000000701|11.000,R000000000000702|12.000,R000000000000703|13.000");
    EXPECT_EQ(desmontado(), "t");
    EXPECT_EQ(noPallet(), "0");
    EXPECT_FALSE(db().InTransaction());
    // Read again, the pallet has nothing left.
    EXPECT_EQ(msg(validarPallet(ctx, carregarPallet(db(), PALLET, 0))),
              "Não foi encontrado o Pallet 5, verifique se o mesmo foi desmontado!");
}

// The second box is blocked: the pallet's refusal names it, and no box of the
// pallet is fed, the pallet stays mounted.
TEST_F(AlimentacaoPalletTest, OneBlockedBox_RefusedByName_NothingFed)
{
    exec("UPDATE zelta_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 2");
    Batelada pallet = carregarPallet(db(), PALLET, 0);
    const auto r = alimentarPallet(db(), ctx, pallet, destino);
    EXPECT_EQ(msg(r.recusa),
              "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!");
    EXPECT_EQ(r.caixaRecusada, QStringLiteral("R000000000000702"));
    EXPECT_EQ(pallet.alimentadas, 1);
    EXPECT_EQ(gravadas(), "");
    EXPECT_EQ(desmontado(), "f");
    EXPECT_EQ(noPallet(), "3");
    EXPECT_FALSE(db().InTransaction());
}

TEST_F(AlimentacaoPalletTest, PalletRefusedWhole_Table)
{
    exec("INSERT INTO zelta_pcp.familia (id_familia, descricao) VALUES (7, 'Bovinos')");
    exec("INSERT INTO zelta_pcp.familia_materia_prima VALUES (1, 7, 900)");
    exec("UPDATE zelta_pcp.lote_entrada SET sequencial_produto = 501 WHERE id_lote_entrada = 3");
    ctx.descFamilia = QStringLiteral("Bovinos");
    {
        SCOPED_TRACE("yield control on, one product outside the family");
        exec("UPDATE zelta.config_zelta SET utiliza_rendimento = 1");
        EXPECT_EQ(msg(validarPallet(ctx, carregarPallet(db(), PALLET, 7))),
                  "O(s) Produto(s) 501 não pertence à Família Bovinos");
        exec("UPDATE zelta.config_zelta SET utiliza_rendimento = 0");
        EXPECT_FALSE(validarPallet(ctx, carregarPallet(db(), PALLET, 7)).has_value());
    }
    {
        SCOPED_TRACE("stock control 2 outside Leitor");
        ContextoLeitura leitorBalanca = ctx;
        leitorBalanca.modo = ModoLeitorBalanca;
        leitorBalanca.versaoControleEstoque = 2;
        EXPECT_EQ(msg(validarPallet(leitorBalanca, carregarPallet(db(), PALLET, 7))),
                  "É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! ");
    }
    {
        SCOPED_TRACE("unknown pallet");
        const auto r = validarPallet(ctx, carregarPallet(db(), 77, 0));
        EXPECT_EQ(msg(r), "Não foi encontrado o Pallet 77, verifique se o mesmo foi desmontado!");
        EXPECT_EQ(r->fonte, 16);
    }
    EXPECT_EQ(gravadas(), "");
}

// The boxes' own rows are read for the whole pallet at once: what they say
// still refuses the box it is about, including a box weighed by another
// station after the pallet was loaded.
TEST_F(AlimentacaoPalletTest, BoxRowsReadForThePallet_RefuseTheirBoxByName_Table)
{
    struct Caso {
        const char *nome;
        std::string antes, depoisDeCarregar, desfaz;
        const char *recusa;
    };
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira) VALUES (31)");
    const Caso casos[] = {
        {"the second box is on a hook rack", "UPDATE zelta_pcp.lote_entrada SET id_gancheira = 31 WHERE id_lote_entrada = 2", "",
         "UPDATE zelta_pcp.lote_entrada SET id_gancheira = NULL", "Operação não permitida.\n A Etiqueta lida pertence à Gancheira 31 !"},
        {"the second box is weighed meanwhile", "",
         "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_lote_entrada)"
         " VALUES (900, " + std::to_string(ORDEM) + ", 1, 12, 2)",
         "DELETE FROM zelta_pec.pesagem_desossa", "Etiqueta já lida na Desossa!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.antes.empty())
            exec(c.antes);
        Batelada pallet = carregarPallet(db(), PALLET, 0);
        if (!c.depoisDeCarregar.empty())
            exec(c.depoisDeCarregar);
        const auto r = alimentarPallet(db(), ctx, pallet, destino);
        EXPECT_EQ(msg(r.recusa), c.recusa);
        EXPECT_EQ(r.caixaRecusada, QStringLiteral("R000000000000702"));
        EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa <> 900"), "0");
        EXPECT_EQ(desmontado(), "f");
        exec(c.desfaz);
    }
}

// The connection dies while the pallet is being fed: the error comes back and
// the server keeps nothing of the pallet.
TEST_F(AlimentacaoPalletTest, BackendKilledMidPallet_NothingOfIt)
{
    Batelada pallet = carregarPallet(db(), PALLET, 0);
    const int pid = PQbackendPID(plant);
    EXPECT_THROW(alimentarPallet(db(), ctx, pallet, destino,
                                 [&](const Batelada &b) {
                                     if (b.alimentadas == 2)
                                         exec("SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
                                 }),
                 DatabaseError);
    EXPECT_EQ(gravadas(), "");
    EXPECT_EQ(desmontado(), "f");
}

TEST_F(AlimentacaoPalletTest, HookRack_Found_Unknown_Dismounted)
{
    exec("INSERT INTO zelta_pcp.gancheira (id_gancheira) VALUES (31), (32)");
    exec("UPDATE zelta_pcp.gancheira SET data_desmontagem = '2026-03-04 05:06:07', usuario_desmontagem = 'JOAO'"
         " WHERE id_gancheira = 32");
    caixa(10, "R000000000000710", {{"id_gancheira", "31"}});
    caixa(11, "R000000000000711", {{"id_gancheira", "31"}});
    const LeituraGancheira g = carregarGancheira(db(), 31);
    ASSERT_FALSE(g.recusa) << msg(g.recusa);
    ASSERT_EQ(g.gancheira.total(), 2);
    EXPECT_EQ(g.gancheira.caixas[1].numeroCaixa, QStringLiteral("R000000000000711"));
    EXPECT_EQ(msg(carregarGancheira(db(), 33).recusa), "A Etiqueta de Gancheira não Encontrada no Sistema! ");
    const auto d = carregarGancheira(db(), 32).recusa;
    EXPECT_EQ(msg(d), "Etiqueta da Gancheira já foi desmontada em 04/03/2026 05:06:07 pelo usuário JOAO! ");
    EXPECT_EQ(d->fonte, 18);
}

// A rail pallet weighed once at 35.999 kg over boxes labelled 11, 12 and 13 kg:
// one weighing row per box of its share, the last taking the remainder, the
// rows adding up to the scale to the gram; the pallet is dismounted.
TEST_F(AlimentacaoPalletTest, RailPallet_WeighedOnce_SharesSumToTheScale)
{
    exec("INSERT INTO zelta_ven.linha (sequencial_linha, descricao, origem) VALUES (1, 'Tendal', 'T')");
    exec("UPDATE zelta_ven.produto SET sequencial_linha = 1");
    Batelada pallet = carregarPallet(db(), PALLET, 0);
    ASSERT_TRUE(palletDoTendal(db(), pallet));
    PesagemCaixa modelo;
    modelo.idOrdemProducao = ORDEM;
    modelo.sequencialProduto = PRODUTO;
    modelo.forma = FormaEntrada::LeitorBalanca;
    modelo.nomeTerminal = QStringLiteral("ESTACAO01");
    modelo.idLinhaProducao = 1;
    ctx.modo = ModoLeitorBalanca;
    const auto r = PesarPalletTendal(db(), pallet, 35.999, modelo, ctx);
    ASSERT_TRUE(r.gravado) << r.recusa.toStdString();
    EXPECT_EQ(gravadas(), "R000000000000701|11.000,R000000000000702|12.000,R000000000000703|12.999");
    EXPECT_EQ(scalar("SELECT sum(peso) FROM zelta_pec.pesagem_desossa"), "35.999");
    EXPECT_EQ(scalar("SELECT string_agg(id_lote_entrada::text, ',' ORDER BY id_lote_entrada) FROM zelta_pec.pesagem_desossa"),
              "1,2,3");
    EXPECT_EQ(desmontado(), "t");
    EXPECT_FALSE(db().InTransaction());

    // A pallet with one box of another line is not a rail pallet.
    exec("INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa) VALUES (6, 1)");
    caixa(20, "R000000000000720", {{"id_pallet", "6"}});
    caixa(21, "R000000000000721", {{"id_pallet", "6"}, {"sequencial_produto", "501"}});
    exec("UPDATE zelta_ven.produto SET sequencial_linha = NULL WHERE sequencial_produto = 501");
    EXPECT_FALSE(palletDoTendal(db(), carregarPallet(db(), 6, 0)));
}

// Every box of a rail pallet passes the weighing loops' label check before
// anything is written: a box of an open return stops the pallet by name and
// leaves it whole.
TEST_F(AlimentacaoPalletTest, RailPallet_BoxRefusedByItsLabelCheck_NothingWritten)
{
    exec("INSERT INTO zelta_ven.linha (sequencial_linha, descricao, origem) VALUES (1, 'Tendal', 'T')");
    exec("UPDATE zelta_ven.produto SET sequencial_linha = 1");
    exec("UPDATE zelta_pcp.lote_entrada SET especie_movimento = 'DEV', liberado = 0 WHERE id_lote_entrada = 2");
    Batelada pallet = carregarPallet(db(), PALLET, 0);
    PesagemCaixa modelo;
    modelo.idOrdemProducao = ORDEM;
    modelo.sequencialProduto = PRODUTO;
    modelo.forma = FormaEntrada::LeitorBalanca;
    modelo.idLinhaProducao = 1;
    const auto r = PesarPalletTendal(db(), pallet, 35.999, modelo, ctx);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.caixaRecusada.toStdString(), "R000000000000702");
    EXPECT_EQ(r.recusa.toStdString(), "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se "
                                      "em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!");
    EXPECT_EQ(gravadas(), "");
    EXPECT_EQ(desmontado(), "f");
    EXPECT_FALSE(db().InTransaction());
}
