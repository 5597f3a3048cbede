// Product and lot: which products the order admits and what choosing one sets.

#include "U_PesagemDesossaDetalhe.h"

#include "AvisosEstacao.h"
#include "PesagemDesossaDetalheSql.h"
#include "RegrasPesagem.h"
#include "database/Query.h"
#include "devices/NumEdit.h"
#include "dialogs/U_MensagemPadrao.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "orders/U_PesagemDesossa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PesagemDesossaDetalheSql;

namespace {
// Branches of the admitted products; :TABELA, :SEQ and :FAMILIA are bound.
const char *kColunas = "P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, P.TARA_CARRETILHA, "
                       "P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA, P.TARA_BALANCIM, P.PESO_BRUTO";
const char *kDaTabela = "EXISTS (SELECT 1 FROM ZELTA_PCP.ORDEM_PRODUCAO O2 WHERE O2.ID_TABELA_PCP = "
                        "CAST(:TABELA AS NUMERIC(15)) AND O2.SEQUENCIAL_PRODUTO = %1)";
// Each branch selects the same columns, which the UNION in sqlBuscaProduto depends on.
QString ramo(const QString &where)
{
    return QStringLiteral("SELECT %1 FROM ZELTA_VEN.PRODUTO P WHERE %2").arg(QLatin1String(kColunas), where);
}
QString daTabela(const QString &seq)
{
    return QString::fromLatin1(kDaTabela).arg(seq);
}
const QString kFamilia = QStringLiteral(
    "EXISTS (SELECT 1 FROM ZELTA_PCP.FAMILIA_MATERIA_PRIMA F WHERE F.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
    "AND F.ID_FAMILIA = CAST(:FAMILIA AS NUMERIC(15)))");
// Admits a composed product only when it has exactly one component and that component is ordered
// in this table. A product with two components is left out even if both are ordered, and a null
// ROMANEIO_COMPOSICAO counts as 0.
const QString kComposicao = QStringLiteral(
    "COALESCE(P.ROMANEIO_COMPOSICAO, 0) = 0 AND (SELECT COUNT(*) FROM ZELTA_VEN.COMPOSICAO C "
    "WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) = 1 AND EXISTS (SELECT 1 FROM ZELTA_VEN.COMPOSICAO C "
    "JOIN ZELTA_PCP.ORDEM_PRODUCAO O3 ON O3.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO "
    "WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND O3.ID_TABELA_PCP = CAST(:TABELA AS NUMERIC(15)))");
// P is the substitute and PO the order's product. The substitute's material must be registered for
// a technical sheet item that has ALTERACAO_PRODUCAO set, carries the material of PO and belongs
// to a product listed in the table.
const QString kSubstituto = QStringLiteral(
    "EXISTS (SELECT 1 FROM ZELTA_PCP.FICHA_TECNICA_ITEM_SUB S "
    "JOIN ZELTA_PCP.FICHA_TECNICA_ITEM FI ON FI.ID_FICHA_TECNICA_ITEM = S.ID_FICHA_TECNICA_ITEM "
    "JOIN ZELTA_PCP.ITEM_TABELA_PCP IT ON IT.SEQUENCIAL_PRODUTO = FI.SEQUENCIAL_PRODUTO "
    "JOIN ZELTA_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = CAST(:SEQ AS NUMERIC(15)) "
    "WHERE S.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND FI.ALTERACAO_PRODUCAO = 1 "
    "AND IT.ID_TABELA_PCP = CAST(:TABELA AS NUMERIC(15)) AND FI.CODIGO_MATERIAL = PO.CODIGO_MATERIAL)");
} // namespace

// Assembles one SELECT per way a product may be admitted and joins them with UNION. Edit3Exit and
// SpeedButton1Click both build their query here, so the search list and the check of a typed code
// follow the same rules. An empty result means that no rule applies under the current settings,
// and callers must not run it.
QString TF_PesagemDesossaDetalhe::sqlBuscaProduto(bool FiltroPesquisa)
{
    const bool reclas = campoParametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() == 1;
    const bool subst = campoLinha(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD")).toInt() == 1;
    const bool familia = campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble() != 0;
    const QString seqOrdem = QStringLiteral("CAST(:SEQ AS NUMERIC(15))");
    QStringList ramos;
    // Version 2 is tested first, so the family is ignored there even when utiliza_rendimento is 1.
    // Products of every order in the table are admitted, since Edit3Exit then moves to the
    // matching order.
    if (versaoControleEstoque == 2) {
        ramos << ramo(daTabela(QStringLiteral("P.SEQUENCIAL_PRODUTO")));
        if (reclas)
            ramos << ramo(kComposicao);
    } else if (utiliza_rendimento == 1 && familia) {
        if (versaoControleEstoque == 1 && exigeMateriaPrimaOP == 1)
            ramos << ramo(kFamilia + QStringLiteral(" AND P.SEQUENCIAL_PRODUTO = ") + seqOrdem + QStringLiteral(" AND ")
                          + daTabela(seqOrdem));
        else
            ramos << ramo(kFamilia);
        if (reclas)
            ramos << ramo(kComposicao);
        // Substitutes are added only when the first branch was narrowed to the order's own
        // product. They need not belong to the order's family here, while in the last case below
        // they must.
        if (versaoControleEstoque == 1 && exigeMateriaPrimaOP == 1 && subst)
            ramos << ramo(kSubstituto);
    } else if (versaoControleEstoque == 1 && exigeMateriaPrimaOP == 1) {
        ramos << ramo(QStringLiteral("P.SEQUENCIAL_PRODUTO = ") + seqOrdem + QStringLiteral(" AND ") + daTabela(seqOrdem));
        if (reclas)
            ramos << ramo(kComposicao);
        if (subst)
            ramos << ramo(kSubstituto + QStringLiteral(" AND ") + kFamilia);
    }
    if (ramos.isEmpty())
        return {};
    const QString lista = FiltroPesquisa ? QStringLiteral("CODIGO_PRODUTO AS \"Código\", DESCRICAO AS \"Descrição\"")
                                         : QStringLiteral("FORMA_MOVIMENTACAO, SEQUENCIAL_PRODUTO, DESCRICAO, "
                                                          "CODIGO_PRODUTO, TARA_CARRETILHA, TARA_GANCHEIRA, "
                                                          "APURACAO_QUANTIDADE_EXPEDIDA, TARA_BALANCIM, PESO_BRUTO");
    // UNION drops rows that are equal in every branch column. DISTINCT is still needed for the
    // two-column search, where two products with the same code and description but different tares
    // would otherwise appear twice.
    return QStringLiteral("SELECT DISTINCT ") + lista + QStringLiteral(" FROM(") + ramos.join(QStringLiteral(" UNION "))
           + QStringLiteral(") TMP");
}

namespace {
QVariantMap bindsProduto(const TF_PesagemDesossaDetalhe &t, const QString &sql)
{
    QVariantMap b;
    if (sql.contains(QLatin1String(":TABELA")))
        b[QStringLiteral("TABELA")] = t.campoOrdem(QStringLiteral("ID_TABELA_PCP"));
    // The leading colon keeps the column name SEQUENCIAL_PRODUTO from matching. The value comes
    // from the record on which Q_OrdemProducao stands, so the cursor must already be on the
    // selected order; with no open record it is 0.
    if (sql.contains(QLatin1String(":SEQ")))
        b[QStringLiteral("SEQ")] = t.Q_OrdemProducao && t.Q_OrdemProducao->Active() && !t.Q_OrdemProducao->IsEmpty()
                                        ? t.Q_OrdemProducao->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value()
                                        : QVariant(0);
    if (sql.contains(QLatin1String(":FAMILIA")))
        b[QStringLiteral("FAMILIA")] = t.campoOrdem(QStringLiteral("ID_FAMILIA"));
    return b;
}
} // namespace

void TF_PesagemDesossaDetalhe::Edit3Enter()
{
    setLeitura(false);
}

// Validates the product code and loads what the weighing takes from it: description, movement
// form, minimum weight and tares. A blank code or 0 skips all of that and only copies the current
// tares and refreshes the grids. After a refusal the method returns early with v_erro set, leaving
// those last steps undone.
void TF_PesagemDesossaDetalhe::Edit3Exit()
{
    const QString codigo = Edit3->text().trimmed();
    if (!codigo.isEmpty() && codigo != QLatin1String("0")) {
        vTaraBalancim = 0;
        v_erro = false;
        // The order's lot is filled in only when the code changes. Leaving the field again with
        // the same code therefore keeps a lot typed by hand. The comparison is numeric, so 007 and
        // 7 count as the same code.
        if (codigo.toDouble() != codigoProdutoOld && campoOrdem(QStringLiteral("NUMERO_LOTE")).toDouble() != 0) {
            codigoProdutoOld = codigo.toDouble();
            Edit4->setText(campoOrdem(QStringLiteral("NUMERO_LOTE")).toString());
            Label16->setText(campoOrdem(QStringLiteral("DESCRICAO_LOTE")).toString());
        }
        habilitaPaineisTara(codigo);
        carregarUltimoRecipiente();
        setTaraRecipiente();
        const QString tabela = campoOrdem(QStringLiteral("ID_TABELA_PCP")).toString();
        // Shared refusal: it resets the entry and raises v_erro, but cannot leave the method, so
        // each use is followed by return. Edit3 is cleared only when read-only; an operator who
        // can type keeps the code to correct it.
        auto recusa = [&](const QString &texto) {
            MostraMensagemPadrao(texto, 20, true);
            Edit6->clear();
            Edit6->setEnabled(true);
            LimpaDados();
            if (Edit3->isReadOnly())
                Edit3->clear();
            v_erro = true;
            Nova_Pesagem = true;
        };
        // Must come before the query is built, because it can select another order of the table
        // and the binds are read from the selected order.
        if (versaoControleEstoque == 2)
            seguirOrdemDoProduto(codigo);
        const QString sql = sqlBuscaProduto(false);
        Query q(db());
        bool achou = false, temLinhas = false;
        if (!sql.isEmpty()) {
            q.SQL = linhas(sql);
            const QVariantMap b = bindsProduto(*this, sql);
            for (auto it = b.begin(); it != b.end(); ++it)
                q.ParamByName(it.key()).SetValue(it.value());
            q.Open();
            temLinhas = !q.IsEmpty();
            // The code is looked up in the fetched list instead of filtered in SQL, which lets the
            // code below tell a list that lacks the product from a list that is empty.
            achou = q.Locate(QStringLiteral("CODIGO_PRODUTO"), codigo);
        }
        if (temLinhas && !achou) {
            recusa(tr("O Produto ") + codigo + tr(" não está cadastrado como Matéria-Prima na OP ") + tabela
                   + tr("! Verifique!"));
            return;
        }
        if (achou) {
            Label13->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
            vFormaMovimentacao = q.FieldByName(QStringLiteral("FORMA_MOVIMENTACAO")).AsString();
            PesoMedioProduto = q.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat();
            // LIMITE_PESO_MINIMO is a percentage of the product's gross weight: a limit of 80 and
            // a weight of 12 give a minimum of 9.6.
            PesoMinimo = campoParametro(QStringLiteral("LIMITE_PESO_MINIMO")).toDouble() * PesoMedioProduto / 100;
            PesoMinimoBalanca = PesoMinimo;
            // Product tares are applied only while pnlRecipiente is hidden. For NumEdit1 and
            // edtTaraGancheira a positive product tare wins, then the station parameter if
            // tara_fixa is set; failing both, the field keeps its value.
            if (!pnlRecipiente->isVisible()) {
                const double carretilha = q.FieldByName(QStringLiteral("TARA_CARRETILHA")).AsFloat();
                if (NumEdit1->isVisible()) {
                    if (carretilha > 0)
                        NumEdit1->setValue(carretilha);
                    else if (tara_fixa)
                        NumEdit1->setValue(lerParametroTara(QStringLiteral("TARA_CARRETILHA")));
                    vTaraCarretilha = NumEdit1->Value();
                }
                vTaraBalancim = q.FieldByName(QStringLiteral("TARA_BALANCIM")).AsFloat();
                chkBalancimClick();
                const double gancheira = q.FieldByName(QStringLiteral("TARA_GANCHEIRA")).AsFloat();
                if (edtTaraGancheira->isVisible()) {
                    if (gancheira > 0)
                        edtTaraGancheira->setValue(gancheira);
                    else if (tara_fixa)
                        edtTaraGancheira->setValue(lerParametroTara(QStringLiteral("TARA_GANCHEIRA")));
                }
                mostraTara(false);
            }
            mostraTara(true);
            Edit2->setText(Label22->text());
            const int modo = formaEntrada();
            if (id_parametro_lote > 0 && (modo == 0 || modo == 1))
                SpeedButton10->setEnabled(true);
            // With the weighing closed, SpeedButton10 is pressed for the operator. The test is on
            // the button and not on the lot id, so it also fires if the button was enabled
            // earlier.
            if ((modo == 0 || modo == 1) && pesagemFechada() && SpeedButton10->isEnabled())
                SpeedButton10Click();
            if (versaoControleEstoque == 2)
                aplicarFormaEntradaOrdem();
        } else {
            // Reached only when there was no query or it returned no rows. Version 2 refuses
            // unless erroUSB is set, version 1 warns and returns to the field without clearing the
            // entry, and other versions accept the code and show a dash as description.
            SpeedButton10->setEnabled(false);
            if (versaoControleEstoque == 2) {
                if (!erroUSB) {
                    recusa(tr("Este Produto não está cadastrado como Matéria-Prima na OP ") + tabela + tr("! Verifique!"));
                    return;
                }
            } else if (versaoControleEstoque == 1) {
                MostraMensagemPadrao(tr("Este Produto não pertence à Família ")
                                         + campoOrdem(QStringLiteral("DESC_FAMILIA")).toString()
                                         + tr(" ou não é o produto selecionado na Ordem de Produção!"),
                                     20, true);
                Edit3->setFocus();
                v_erro = true;
                return;
            } else {
                Label13->setText(QStringLiteral("-"));
            }
        }
        btnOp->setVisible(vFormaMovimentacao == QLatin1String("L"));
        if (Edit6->isEnabled() && Edit6->isVisible())
            Edit6->setFocus();
    }
    tara_carretilha_produto = NumEdit1->Value();
    tara_gancheira_produto = edtTaraGancheira->Value();
    AtualizaGrids();
}

// Looks through the order list for the first order of the current table with this product and
// makes it the selected one. It walks the shared cursor of Q_OrdemProducao, from which
// bindsProduto also reads, so the cursor has to end on the order shown in the selector.
void TF_PesagemDesossaDetalhe::seguirOrdemDoProduto(const QString &codigo)
{
    if (!Q_OrdemProducao || !Q_OrdemProducao->Active())
        return;
    const QVariant tabela = campoOrdem(QStringLiteral("ID_TABELA_PCP"));
    const QVariant atual = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    for (Q_OrdemProducao->First(); !Q_OrdemProducao->Eof(); Q_OrdemProducao->Next()) {
        if (Q_OrdemProducao->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat() != tabela.toDouble()
            || Q_OrdemProducao->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString().trimmed() != codigo)
            continue;
        const QVariant ordem = Q_OrdemProducao->FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).Value();
        // Selector indexes start at 0 and record numbers at 1, so record 3 is index 2. This holds
        // only while the selector lists the orders in the same sequence as the query.
        cmbOrdemProducao->setCurrentIndex(Q_OrdemProducao->RecNo() - 1);
        if (ordem.toDouble() != atual.toDouble() && lista().LocalizaOrdem(ordem)) {
            AtualizaNumeroCarcaca();
            Edit1->setText(QString::number(numero_carcaca, 'f', 0));
        }
        txtOrdemProducao->setText(campoOrdem(QStringLiteral("ID_TABELA_PCP")).toString());
        return;
    }
    // Not an order of this table: the selector stays where it was.
    const int i = cmbOrdemProducao->findData(atual);
    if (i >= 0)
        Q_OrdemProducao->SetRecNo(i + 1);
}

void TF_PesagemDesossaDetalhe::aplicarFormaEntradaOrdem()
{
    // The order moves the station as the operator's click would: panels, reader and Nova_Pesagem follow.
    auto mudaFormaEntrada = [this](int modo) {
        if (formaEntrada() == modo)
            return;
        setFormaEntrada(modo);
        cxRadioGroup1Click();
    };
    Query q(db());
    q.SQL = linhas(OrdemDoProduto());
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetValue(campoOrdem(QStringLiteral("ID_TABELA_PCP")));
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(Edit3->text().trimmed());
    q.Open();
    // No matching order row counts as both flags 0, so unless the movement form is S the station
    // goes to mode 3, reading and weighing.
    const int ignoraLeitura = q.IsEmpty() ? 0 : int(q.FieldByName(QStringLiteral("IGNORA_LEITURA_ETIQUETA")).AsInteger());
    const int ignoraPesagem = q.IsEmpty() ? 0 : int(q.FieldByName(QStringLiteral("IGNORA_PESAGEM_CONFERENCIA")).AsInteger());
    // The two flags choose among three modes. Labels ignored, or movement form S, gives mode 0;
    // labels read gives mode 3 with weighing and mode 2 without it. For example,
    // IGNORA_LEITURA_ETIQUETA 0 with IGNORA_PESAGEM_CONFERENCIA 1 gives mode 2.
    if (ignoraLeitura != 1 && vFormaMovimentacao != QLatin1String("S")) {
        B_ConfLeitor->show();
        if (ignoraPesagem != 1) {
            mudaFormaEntrada(3);
            lblMensagem->setText(tr("Aguardando Pesagem"));
            if (CheckBox1->isVisible())
                CheckBox1->setEnabled(true);
        } else {
            mudaFormaEntrada(2);
            lblMensagem->clear();
            if (CheckBox1->isVisible() && !usaProtocoloPrix_) {
                CheckBox1->setChecked(true);
                CheckBox1->setEnabled(false);
            }
        }
    } else {
        mudaFormaEntrada(0);
        B_ConfLeitor->hide();
        lblMensagem->clear();
        if (CheckBox1->isVisible() && !usaProtocoloPrix_) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(true);
        }
    }
}

void TF_PesagemDesossaDetalhe::SpeedButton1Click()
{
    const QString sql = sqlBuscaProduto(true);
    if (sql.isEmpty() || !F_PesquisaGlobal5)
        return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 0, pgWordSearch, QStringLiteral("Descrição"),
                                                       bindsProduto(*this, sql));
    if (escolhido.isNull())
        return;
    Edit3->setText(escolhido.toString());
    if (Edit3->text().trimmed() == QLatin1String("0"))
        return;
    Query q(db());
    q.SQL = linhas(ProdutoDescricao());
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(Edit3->text());
    q.ParamByName(QStringLiteral("ID_FAMILIA"))
        .AsFloat(utiliza_rendimento == 1 ? campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble() : 0);
    q.Open();
    if (!q.IsEmpty())
        Label13->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    // Setting the text from code does not make the field lose focus, so the check is called by
    // hand. It validates the chosen code and loads the weight and tares, which the search does not
    // return.
    Edit3Exit();
}

// Resolves the typed lot to id_parametro_lote, which Edit3Exit needs above 0 to enable
// SpeedButton10. Only version 1 checks lots; in the others the number stays as typed.
void TF_PesagemDesossaDetalhe::Edit4Exit()
{
    const QString numero = Edit4->text().trimmed();
    bool ok = false;
    numero.toDouble(&ok);
    if (numero.isEmpty() || versaoControleEstoque != 1)
        return;
    if (!ok) {
        id_parametro_lote = 0;
        SpeedButton10->setEnabled(false);
        ErroEstacao(this, tr("Este Lote não pertence à Família ") + campoOrdem(QStringLiteral("DESC_FAMILIA")).toString()
                              + u'!');
        return;
    }
    Query q(db());
    if (utiliza_rendimento == 1) {
        q.SQL = linhas(LoteFamilia());
        q.ParamByName(QStringLiteral("ID_FAMILIA")).AsFloat(campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble());
    } else {
        q.SQL = linhas(LoteEmpresa());
    }
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(codigoEmpresa());
    q.ParamByName(QStringLiteral("NUMERO_LOTE")).AsString(numero);
    q.Open();
    if (q.IsEmpty()) {
        id_parametro_lote = 0;
        Label16->clear();
        // An unknown lot is an error only under the family rule. Without it the description is
        // cleared and the id becomes 0, with no message.
        if (utiliza_rendimento == 1) {
            SpeedButton10->setEnabled(false);
            ErroEstacao(this, tr("Este Lote não pertence à Família ")
                                  + campoOrdem(QStringLiteral("DESC_FAMILIA")).toString() + u'!');
        }
        return;
    }
    id_parametro_lote = q.FieldByName(QStringLiteral("ID_PARAMETRO_LOTE")).AsFloat();
    Label16->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    if (utiliza_rendimento == 1 && (formaEntrada() == 0 || formaEntrada() == 1))
        SpeedButton10->setEnabled(true);
}

void TF_PesagemDesossaDetalhe::SpeedButton12Click()
{
    Edit4->setFocus();
    if (!F_PesquisaGlobal5)
        return;
    QVariantMap b;
    b[QStringLiteral("CODIGO_EMPRESA")] = codigoEmpresa();
    b[QStringLiteral("USUARIO")] = Usuario_conectado;
    b[QStringLiteral("ID_ESPECIE_GADO")] = DBLookupComboBox1->currentData().isValid() ? DBLookupComboBox1->currentData() : QVariant(0);
    b[QStringLiteral("ID_FAMILIA")] = utiliza_rendimento == 1 ? campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble() : 0.0;
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(LotePesquisa(), 1, 2, 0, pgWordSearch, QStringLiteral("Número Lote"), b);
    if (escolhido.isNull())
        return;
    Edit4->setText(escolhido.toString());
    // The chosen lot goes through the same check as a typed one. In versions other than 1 that
    // check returns at once, so id_parametro_lote keeps its value.
    Edit4Exit();
}
