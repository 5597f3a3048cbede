// Label reader entry: every code source (serial scanner, keyboard scanner or
// typed label, Shift+Ctrl+E, the hook rack's label list) ends in
// DataPacketLeitorPacket. The rules and checks live in src/traceability; the
// handlers here read the widgets, call them and apply what they answer.

#include "AvisosEstacao.h"
#include "RegrasPesagem.h"
#include "U_PesagemDesossaDetalhe.h"

#include "database/Query.h"
#include "database/U_ZELTA.h"
#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_Mensagem.h"
#include "orders/U_PesagemDesossa.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"
#include "traceability/RastreabilidadeSql.h"
#include "traceability/RegrasAlimentacao.h"
#include "traceability/RegrasLeitura.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

namespace {
// True when CheckBox2 is checked, the entry mode is one of the two reader modes and TipoLeitor is
// "L". The refusal paths use it to decide whether to raise erroUSB, and Edit6Exit tests the same
// three conditions before resetting that flag, so the two tests must change together.
bool leitorTeclado(const TF_PesagemDesossaDetalhe &s)
{
    const int modo = s.formaEntrada();
    return s.CheckBox2->isChecked() && (modo == ModoLeitor || modo == ModoLeitorBalanca)
           && s.parametroPeriferico.TipoLeitor == QLatin1String("L");
}

// Null becomes 0, and QVariant::toInt also gives 0 for text that is not a number, so a parameter
// read through here cannot tell "absent" from "zero".
int inteiro(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }

// A read refused by a step that showed its own message (the product entry):
// the same clean-up as any refused read, without a second message.
void encerrarLeitura(TF_PesagemDesossaDetalhe &s)
{
    // Edit6Exit looks at erroUSB once the packet has been handled: when set, it empties the field
    // and checks CheckBox2 again for the next scan.
    if (leitorTeclado(s))
        s.erroUSB = true;
    if (s.lendo_gancheira())
        s.erroEtqGancheira = true;
    s.v_erro = true;
    s.Edit6->setEnabled(true);
    s.Edit6->clear();
    s.CodBarra.clear();
}
} // namespace

// Takes a snapshot of the screen, the order and the parameters, so the rules can work without
// touching widgets. It goes stale as soon as aplicarLeitura moves the order or changes the
// product, which is why processarEtiqueta takes a second one after the preparation step.
ContextoLeitura TF_PesagemDesossaDetalhe::contextoLeitura() const
{
    ContextoLeitura c;
    c.modo = formaEntrada();
    c.versaoControleEstoque = versaoControleEstoque;
    c.utilizaRendimento = utiliza_rendimento;
    c.codigoEmpresa = codigoEmpresa();
    c.idLinhaProducao = campoLinha(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble();
    // The production order query wins when it is open and has a row. Otherwise the ids come from
    // campoOrdem, and codigoProdutoOrdem and idRecepcaoItemRastreado are not filled at all. The
    // dates, operation and family below come from campoOrdem in both cases.
    if (Q_OrdemProducao && Q_OrdemProducao->Active() && !Q_OrdemProducao->IsEmpty()) {
        c.idOrdemProducao = Q_OrdemProducao->FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat();
        c.idTabelaPcp = Q_OrdemProducao->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat();
        c.codigoProdutoOrdem = Q_OrdemProducao->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
        c.idRecepcaoItemRastreado = Q_OrdemProducao->FieldByName(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")).AsFloat();
    } else {
        c.idOrdemProducao = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
        c.idTabelaPcp = campoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble();
    }
    c.dataOrdem = campoOrdem(QStringLiteral("DATA")).toDate();
    c.dataAbateOrdem = campoOrdem(QStringLiteral("DATA_ABATE")).toDate();
    c.dataProducao = lista().Contexto().dataProducao;
    c.operacao = campoOrdem(QStringLiteral("OPERACAO")).toString();
    c.formaMovimentacao = vFormaMovimentacao;
    c.idFamilia = campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble();
    c.descFamilia = campoOrdem(QStringLiteral("DESC_FAMILIA")).toString();
    c.loteAbateEtiqueta = inteiro(campoOrdem(QStringLiteral("LOTE_ABATE_ETIQUETA")));
    c.reclasProdutos = inteiro(lista().Contexto().valorParametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")));
    c.localizaMateriaPrima = inteiro(lista().Contexto().valorParametro(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA")));
    c.controlaProducaoTerminal = inteiro(lista().Contexto().valorParametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")));
    c.dataAbateMercadoDestino = inteiro(campoParametro(QStringLiteral("DATA_ABATE_MERCADO_DESTINO")));
    c.pecasMaximaGancheira = inteiro(campoParametro(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")));
    c.utilizaQuebraFrio = inteiro(campoParametro(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")));
    c.bloqueiaMateriaPrimaVencida = inteiro(campoLinha(QStringLiteral("BLOQUEIA_MATERIA_PRIMA_VENCIDA")));
    c.processoEtiqueta = imprimirEtqQuarteio;
    c.nomeTerminal = nomeTerminal;
    c.produto = Edit3->text().trimmed();
    c.lendoPallet = vLendoPallet();
    c.validandoPallet = ValidandoPallet();
    c.lendoGancheira = lendo_gancheira();
    c.pesagemManual = ChkPesagemManual->isChecked();
    c.erroUSB = erroUSB;
    c.idCarcacaPesagem = id_carcaca_pesagem;
    c.idLoteEntrada = id_lote_entrada;
    // Runs later, while a rule is checking the carcass, and not while the snapshot is taken. The
    // cast is needed because this method is const and the member it calls is not. It captures
    // this, so the context must not outlive the form.
    c.validarCarcacaDestino = [this](const QString &b, DadosRastreabilidade &carcaca) {
        return const_cast<TF_PesagemDesossaDetalhe *>(this)->validarCarcacaDestino(b, carcaca);
    };
    c.gancheira = cbGancheira->isChecked();
    c.pecasGancheira = SpinGancheira->value();
    return c;
}

// Common end of a read refused with a message. The error flags are raised before the message
// opens, and the caller learns of the refusal through v_erro. The field is emptied a second time
// afterwards, which drops whatever reached it in the meantime, and takes the focus for the next
// code.
void TF_PesagemDesossaDetalhe::recusarLeitura(const Recusa &recusa)
{
    if (leitorTeclado(*this))
        erroUSB = true;
    if (lendo_gancheira())
        erroEtqGancheira = true;
    v_erro = true;
    // Emptied before the message window takes the focus, so leaving the field
    // never reads the refused code again.
    Edit6->clear();
    CodBarra.clear();
    // The message window plays the error sound itself.
    if (recusa.caixaErro)
        ErroEstacao(this, recusa.mensagem);
    else if (recusa.painel)
        MostraMensagemLegenda(this, recusa.mensagem, recusa.fonte);
    else
        MostraMensagem(recusa.mensagem, recusa.fonte);
    Edit6->setEnabled(true);
    Edit6->clear();
    Edit6->setFocus();
    CodBarra.clear();
}

// Brings the query, the combo, the grids and the order text to the given order, then runs the
// product entry against it. While a pallet is being validated the selection stays put, but the
// product part below still runs.
void TF_PesagemDesossaDetalhe::moverOrdemSelecionada(double idOrdemProducao)
{
    if (!ValidandoPallet() && Q_OrdemProducao && Q_OrdemProducao->Active()) {
        Q_OrdemProducao->First();
        Q_OrdemProducao->Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
        // RecNo counts from 1 and the combo index from 0, so record 3 selects index 2. This relies
        // on the combo listing the orders in the same sequence as the query.
        cmbOrdemProducao->setCurrentIndex(Q_OrdemProducao->RecNo() - 1);
        if (lista().LocalizaOrdem(Q_OrdemProducao->FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).Value()))
            AtualizaGrids();
        txtOrdemProducao->setText(Q_OrdemProducao->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsString());
    }
    // With RECLAS_PRODUTOS_ENTR_DESOSSA on, a product already in Edit3 survives the change of
    // order; an empty Edit3 still takes the order's product.
    const bool manterProduto =
        lista().Contexto().valorParametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() != 0
        && !Edit3->text().trimmed().isEmpty();
    if (!manterProduto && Q_OrdemProducao && Q_OrdemProducao->Active() && !Q_OrdemProducao->IsEmpty())
        Edit3->setText(Q_OrdemProducao->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
    Edit3Exit();
}

// Applies a rule's answer in a fixed order: order, product, refusal, read context, next action.
// With guardarContexto false it stops before the context and the action, as the preliminary checks
// need; with true it may open the weighing or confirm the box. False means the read has ended, and
// v_erro is set in those cases.
bool TF_PesagemDesossaDetalhe::aplicarLeitura(const ResultadoLeitura &r, bool guardarContexto)
{
    if (r.idTabelaPcpTendal)
        id_tabela_pcp_tendal = *r.idTabelaPcpTendal;
    if (r.moverParaOrdem)
        moverOrdemSelecionada(*r.moverParaOrdem);
    const DadosRastreabilidade &d = r.dados;
    // Runs even when the answer carries a refusal, so the label's product is entered before the
    // message. Edit3Exit may set v_erro; if there is also a refusal, the code goes on so that the
    // refusal is the one handled. The test relies on v_erro having been reset earlier in the read.
    if (!d.codigoProduto.isEmpty() && d.codigoProduto != Edit3->text().trimmed()) {
        Edit3->setText(d.codigoProduto);
        if (!d.descProduto.isEmpty())
            Label13->setText(d.descProduto);
        Edit3Exit();
        // The product entry has said why it refused the label's product; the
        // read ends there, before any further check, weighing or confirmation.
        if (v_erro && !r.recusa) {
            encerrarLeitura(*this);
            return false;
        }
    }
    if (r.recusa) {
        // LimpaDados comes before recusarLeitura so the form is already reset when the message
        // shows. Edit3 is emptied here when it is read-only, since the user could not clear it by
        // typing.
        if (r.limparDados) {
            LimpaDados();
            if (Edit3->isReadOnly())
                Edit3->clear();
        }
        recusarLeitura(*r.recusa);
        return false;
    }
    if (r.recusadaSemMensagem) {
        v_erro = true;
        CodBarra.clear();
        return false;
    }
    if (r.informarProduto) {
        InformacaoEstacao(this, tr("É necessário informar o produto!"));
        Edit3->setFocus();
        v_erro = true;
        CodBarra.clear();
        return false;
    }
    // Preliminary checks end here: they may have moved the order or product, but they leave the
    // ids, weight and action untouched.
    if (!guardarContexto)
        return true;
    id_lote_entrada = d.idLoteEntrada;
    id_endereco_almoxarifado = d.idEnderecoAlmoxarifado;
    id_carcaca_pesagem = d.idCarcacaPesagem;
    id_registro_abate = d.idRegistroAbate;
    banda = d.banda;
    tipo_peca = quint8(d.tipoPeca);
    minimoMesesCronologia = d.minimoMesesCronologia;
    maximoMesesCronologia = d.maximoMesesCronologia;
    v_apuracao_quantidade_expedida = d.apuracaoQuantidadeExpedida;
    // An empty classification keeps the current one, and LeuEtiquetaRastreabilidade is only raised
    // here, not lowered, unlike the plain assignments around them, which overwrite the earlier
    // read.
    if (!d.tipoClassificacao.isEmpty())
        v_tipo_classificacao = d.tipoClassificacao;
    LeuProdutoCompostoBalanca = d.produtoComposto;
    if (d.leuEtiquetaRastreabilidade)
        LeuEtiquetaRastreabilidade = true;
    numeroCaixaLido = d.numeroCaixa;
    if (d.peso)
        Edit2->setText(RegrasPesagem::textoPeso(*d.peso));
    // A quantity of 4 sets the spin to 4 and checks cbGancheira; a quantity of 1 sets the spin and
    // leaves the check box as it is. Once the label list has been created, a changed value also
    // triggers SpinGancheiraChange.
    if (d.quantidade) {
        SpinGancheira->setValue(*d.quantidade);
        if (*d.quantidade > 1)
            cbGancheira->setChecked(true);
    }
    // A null id leaves the combo free for the user. Any other id disables it, and if the id is not
    // among the combo's items the current selection stays.
    const auto trava = [](QComboBox *c, const QVariant &id) {
        if (id.isNull() || !id.isValid())
            return;
        const int i = c->findData(id);
        if (i >= 0)
            c->setCurrentIndex(i);
        c->setEnabled(false);
    };
    trava(DBLookupComboBox1, d.idEspecie);
    trava(DBLookupComboBox2, d.idTipificacao);
    trava(DBLookupComboBox3, d.idQualidade);
    switch (r.acao) {
    case AcaoAposLeitura::AbrirPesagem:
        // The product entry runs again on the final state before the weighing opens, and its
        // refusal ends the read.
        Edit3Exit();
        if (v_erro) {
            encerrarLeitura(*this);
            return false;
        }
        // Qt ignores click() on a disabled button, so the button has to be enabled first; the same
        // holds for B_Confirma below.
        SpeedButton10->setEnabled(true);
        mostraF1(false);
        SpeedButton10->click();
        break;
    case AcaoAposLeitura::ConfirmarCaixa:
        B_Confirma->setEnabled(true);
        B_Confirma->click();
        break;
    case AcaoAposLeitura::ConcluirGancheira:
        concluirLeituraGancheira();
        break;
    case AcaoAposLeitura::Nenhuma:
        break;
    }
    return true;
}

// Runs the codes of one packet through pre-check, preliminary check and processarEtiqueta.
// processandoLeitura drops a packet that arrives while another is in progress, which can happen
// because handling a read moves the focus and processes events. The scope guard lowers the flag on
// whatever way out.
void TF_PesagemDesossaDetalhe::DataPacketLeitorPacket(const QString &Str)
{
    if (processandoLeitura)
        return;
    processandoLeitura = true;
    const auto fim = qScopeGuard([this] { processandoLeitura = false; });
    const QStringList codigos = separarCodigos(Str);
    // A refused code does not stop the ones after it: v_erro is reset for each non-empty code, so
    // after the loop it speaks for the last one handled.
    for (const QString &codigo : codigos) {
        CodBarra = aparar(codigo);
        if (Edit6->text().trimmed() != CodBarra)
            Edit6->setText(CodBarra);
        Nova_Pesagem = !Panel9->isVisible();
        if (!CodBarra.isEmpty()) {
            // Paired with retomarLeitorSerial below. A return or continue added between the two
            // would leave the serial reader paused.
            pausarLeitorSerial();
            const PreVerificacao pre = preVerificar(CodBarra);
            v_erro = false;
            if (pre.recusa) {
                recusarLeitura(*pre.recusa);
            } else {
                // A band letter reads as its digit from here on: stock numbers the
                // piece's quarter by the digit form, and "A" and "1" are one piece
                // (the box records the label field, which a repeat read is held against).
                CodBarra = pre.codigo;
                if (Edit6->text().trimmed() != CodBarra)
                    Edit6->setText(CodBarra);
                const ContextoLeitura ctx = contextoLeitura();
                bool segue = true;
                // Preliminary pass, with guardarContexto false. Traceability labels go through it
                // regardless of the product field; other labels, except grouped lots, only while
                // Edit3 is enabled and visible. When it ends the read, processarEtiqueta is
                // skipped.
                if (pre.tipo == TipoEtiqueta::Rastreabilidade) {
                    segue = aplicarLeitura(verificarLeituraRastreabilidade(db(), ctx, CodBarra), false);
                } else if (pre.tipo != TipoEtiqueta::LoteAgrupado && Edit3->isEnabled() && Edit3->isVisible()) {
                    const ResultadoLeitura r = verificarLeituraCaixa(db(), ctx, CodBarra);
                    segue = aplicarLeitura(r, false);
                    if (segue && !r.dados.codigoProduto.isEmpty())
                        Edit3->setFocus();
                }
                if (segue)
                    processarEtiqueta();
            }
            const int modo = formaEntrada();
            if (!CheckBox2->isChecked()) {
                if (modo == ModoLeitor)
                    focusNextChild();
                else if (Edit2->isEnabled() && Edit2->isVisible())
                    Edit2->setFocus();
            }
            retomarLeitorSerial();
            if (!CheckBox2->isChecked() && modo == ModoLeitor) {
                Edit6->setEnabled(true);
                Edit6->clear();
            }
            CodBarra.clear();
        }
        const int modo = formaEntrada();
        // setChecked does not emit clicked() in Qt, so the handler is called directly; it empties
        // and disables Edit6 if the field is still enabled. For a keyboard scanner, Edit6Exit may
        // check the box again afterwards.
        if (CheckBox2->isChecked() && CheckBox2->isVisible() && modo == ModoLeitor) {
            CheckBox2->setChecked(false);
            CheckBox2Click();
        }
        // In the modes with a scale, weighing goes on only if the read ended without error.
        if (modo == ModoBalanca || modo == ModoLeitorBalanca) {
            Pesando = !v_erro;
            v_validar_nova_pesagem = true;
        }
    }
}

// Called at the start of processarEtiqueta, so a read that fails halfway does not leave the
// previous label's ids for the confirmation. Other read state, such as tipo_peca and
// LeuEtiquetaRastreabilidade, is not reset here.
void TF_PesagemDesossaDetalhe::limparContextoLeitura()
{
    banda = 0;
    id_lote_entrada = 0;
    id_endereco_almoxarifado = 0;
    id_carcaca_pesagem = 0;
    id_registro_abate = 0;
    minimoMesesCronologia = 0;
    maximoMesesCronologia = 0;
    numeroCaixaLido.clear();
}

// Handles the code in CodBarra: checks that the order accepts labels and is open, then routes by
// code, mode, stock version and operation. Pallet, hook rack and grouped lot leave through their
// own methods; box and traceability labels share a preparation step and are then routed again.
void TF_PesagemDesossaDetalhe::processarEtiqueta()
{
    limparContextoLeitura();
    if (F_PesagemDesossaLeituraEtiqueta && F_PesagemDesossaLeituraEtiqueta->result() == mrCancel) {
        // Later: this read may have come from the list's own edit.
        F_PesagemDesossaLeituraEtiqueta->deleteLater();
        // The pointer is cleared at once although the deletion is deferred, so the rest of this
        // read treats the list as absent and creates a new one if it needs it.
        F_PesagemDesossaLeituraEtiqueta = nullptr;
    }
    if (CodBarra.isEmpty())
        return;
    if (Q_OrdemProducao && Q_OrdemProducao->Active() && !Q_OrdemProducao->IsEmpty()
        && Q_OrdemProducao->FieldByName(QStringLiteral("IGNORA_LEITURA_ETIQUETA")).AsInteger() == 1) {
        v_erro = true;
        MostraMensagem(tr("Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!")
                           .arg(Q_OrdemProducao->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsString()),
                       14);
        if (edtTaraGancheira->isEnabled())
            edtTaraGancheira->setFocus();
        return;
    }
    v_erro = false;
    // With utiliza_rendimento at 1 a closed lot does not block the read. Otherwise
    // HabilitaControles turns the form's controls off, and B_Sair must be enabled after that call
    // so the user can still leave.
    if (utiliza_rendimento != 1 && campoOrdem(QStringLiteral("SITUACAO")).toString() == QLatin1String("A")) {
        v_erro = true;
        AdvertenciaEstacao(this, tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        return;
    }
    const ContextoLeitura ctx = contextoLeitura();
    const Roteamento rota = rotear(CodBarra, {ctx.modo, ctx.versaoControleEstoque, ctx.operacao});
    switch (rota.rota) {
    case Rota::Recusada:
        if (rota.recusa)
            recusarLeitura(*rota.recusa);
        return;
    case Rota::Pallet:
        lerPallet();
        return;
    case Rota::Gancheira:
        lerGancheira();
        return;
    case Rota::LoteAgrupado:
        alimentarPalletAgrupadoPorLote();
        return;
    case Rota::Caixa:
    case Rota::Rastreabilidade: {
        const ResultadoLeitura pre = preVerificarCaixa(db(), ctx, CodBarra);
        if (!aplicarLeitura(pre, false)) {
            Pesando = false;
            return;
        }
        // aplicarLeitura did not store this id, as guardarContexto was false, and
        // limparContextoLeitura had zeroed it. It must be set before contextoLeitura below, which
        // copies it into the context handed to the final check.
        id_lote_entrada = pre.dados.idLoteEntrada;
        // The check sees the product edit as the preparation left it, and the
        // entry mode the label's product set on the order's terms.
        ContextoLeitura preparado = contextoLeitura();
        preparado.produtoEstoque = pre.produtoEstoque;
        // Routed a second time because the preparation may have changed the entry mode or the
        // order, so a code first taken for a box can end in the traceability check, and the
        // reverse.
        const Rota destino = rotear(CodBarra, {preparado.modo, preparado.versaoControleEstoque, preparado.operacao}).rota;
        if (destino == Rota::Caixa)
            validarEtiquetaCaixa(preparado);
        else
            validarEtiquetaRastreabilidade(preparado);
        break;
    }
    }
    // Reached only by box and traceability labels, since the other routes return earlier. A repeat
    // of the last confirmed code does not count as a new weighing, which overrides the value
    // DataPacketLeitorPacket set from Panel9.
    if (releituraDaUltimaConfirmada(v_erro, objBalanca.PesoEstavel(), vUltimoCodigoBarraConfirmado, CodBarra))
        Nova_Pesagem = false;
}

void TF_PesagemDesossaDetalhe::validarEtiquetaCaixa(const ContextoLeitura &ctx)
{
    // The leading :: picks the free function; without it the name would resolve to this member.
    // The returned bool can be dropped because a failure is already recorded in v_erro.
    aplicarLeitura(::validarEtiquetaCaixa(db(), ctx, CodBarra), true);
}

// Validates one traceability label, against the pieces already read when there is a label list.
// Several pieces are collected only when the label process is on, cbGancheira is checked and the
// spin is above 1; the list window is then created on first use and shown.
void TF_PesagemDesossaDetalhe::validarEtiquetaRastreabilidade(const ContextoLeitura &ctx)
{
    const bool variasPecas = ctx.processoEtiqueta && ctx.gancheira && ctx.pecasGancheira > 1;
    std::vector<EtiquetaLida> lista;
    if (variasPecas) {
        if (!F_PesagemDesossaLeituraEtiqueta) {
            F_PesagemDesossaLeituraEtiqueta = new TF_PesagemDesossaLeituraEtiqueta(db(), this);
            F_PesagemDesossaLeituraEtiqueta->lerCodigo = [this](const QString &c) { LerCodigoBarraAcumulado(c); };
            F_PesagemDesossaLeituraEtiqueta->leitorTecladoManual = [this] { return leitorTeclado(*this); };
            connectGuarded(SpinGancheira, &QSpinBox::valueChanged, F_PesagemDesossaLeituraEtiqueta,
                           [this](int v) { SpinGancheiraChange(v); });
        }
        if (!F_PesagemDesossaLeituraEtiqueta->isVisible())
            F_PesagemDesossaLeituraEtiqueta->show();
        F_PesagemDesossaLeituraEtiqueta->qtd_registros = ctx.pecasGancheira;
        lista = F_PesagemDesossaLeituraEtiqueta->etiquetas();
    } else if (F_PesagemDesossaLeituraEtiqueta) {
        lista = F_PesagemDesossaLeituraEtiqueta->etiquetas();
    }
    // lista is a local copy, and the rule appends to it when it accepts a new piece. With 2 labels
    // before and 3 after, back() is the new one; an unchanged size means nothing was added. The
    // window learns of the piece only through adicionar.
    const size_t antes = lista.size();
    ResultadoLeitura r = ::validarEtiquetaRastreabilidade(db(), ctx, CodBarra, variasPecas || F_PesagemDesossaLeituraEtiqueta ? &lista : nullptr);
    if (r.dados.leuEtiquetaRastreabilidade)
        LeuEtiquetaRastreabilidade = true;
    // The rule may return the label in another form than the one read. That form replaces CodBarra
    // and the field before aplicarLeitura, which may confirm the box straight away.
    if (!r.recusa && !r.informarProduto) {
        CodBarra = r.dados.etiquetaRastreabilidade;
        Edit6->setText(CodBarra);
    }
    if (variasPecas && lista.size() > antes) {
        EtiquetaLida nova = lista.back();
        if (Q_OrdemProducao && Q_OrdemProducao->Active() && !Q_OrdemProducao->IsEmpty())
            nova.sequencialProduto = Q_OrdemProducao->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat();
        F_PesagemDesossaLeituraEtiqueta->adicionar(nova);
    } else if (variasPecas && r.recusa) {
        F_PesagemDesossaLeituraEtiqueta->AtualizaResumoEtiquetas();
    }
    aplicarLeitura(r, true);
    // Pending events run here while processandoLeitura is still set by DataPacketLeitorPacket, so
    // a code delivered at this moment is dropped and does not start a nested read.
    QCoreApplication::processEvents();
}

// Closes the collection of pieces and hides the list. With reader and scale it rechecks the
// product and opens the weighing; with manual weighing it sends the user to the weight field; in
// other modes it confirms, provided a hook rack is being read.
void TF_PesagemDesossaDetalhe::concluirLeituraGancheira()
{
    if (F_PesagemDesossaLeituraEtiqueta)
        F_PesagemDesossaLeituraEtiqueta->hide();
    const int modo = formaEntrada();
    if (modo == ModoLeitorBalanca && !ChkPesagemManual->isChecked()) {
        Edit3Exit();
        if (v_erro) {
            encerrarLeitura(*this);
            return;
        }
        SpeedButton10->setEnabled(true);
        mostraF1(false);
        SpeedButton10->click();
    } else if (modo == ModoLeitorBalanca) {
        Edit2->setFocus();
        Nova_Pesagem = true;
    } else if (lendo_gancheira()) {
        B_Confirma->setEnabled(true);
        B_Confirma->click();
    }
}

// Keeps the expected number of pieces from falling below the labels read. With 3 read and 4
// expected, choosing 2 shows the message and returns the spin to 4, while choosing 3 is accepted
// and, since 3 equals the count read, concludes the hook rack.
void TF_PesagemDesossaDetalhe::SpinGancheiraChange(int valor)
{
    if (!F_PesagemDesossaLeituraEtiqueta)
        return;
    const int lidas = F_PesagemDesossaLeituraEtiqueta->lidas();
    if (valor < lidas) {
        if (leitorTeclado(*this))
            erroUSB = true;
        MostraMensagem(tr("Existem %1 Etiquetas da Rastreabilidade lidas!\nA quantidade mínima deve ser %1!").arg(lidas), 25);
        // Without the blocker, restoring the value would emit valueChanged and enter this method
        // again.
        const QSignalBlocker bloqueio(SpinGancheira);
        SpinGancheira->setValue(F_PesagemDesossaLeituraEtiqueta->qtd_registros);
    } else {
        F_PesagemDesossaLeituraEtiqueta->qtd_registros = valor;
    }
    F_PesagemDesossaLeituraEtiqueta->AtualizaResumoEtiquetas();
    if (F_PesagemDesossaLeituraEtiqueta->lidas() == SpinGancheira->value())
        concluirLeituraGancheira();
}

// True means no objection. On a refusal this shows the message but does not touch v_erro or the
// field, so the caller has to act on the result; validarProdutoFamilia works the same way.
bool TF_PesagemDesossaDetalhe::validarProdutoRecepcao(const ConferenciaProduto &conferencia)
{
    const auto r = ::validarProdutoRecepcao(conferencia, campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toString(),
                                            campoOrdem(QStringLiteral("ID_TABELA_PCP")).toString());
    if (r)
        MostraMensagem(r->mensagem, r->fonte);
    return !r;
}

bool TF_PesagemDesossaDetalhe::validarProdutoFamilia(const QString &produto, const ConferenciaProduto &conferencia)
{
    const auto r = ::validarProdutoFamilia(conferencia, versaoControleEstoque, utiliza_rendimento,
                                           campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble(),
                                           campoOrdem(QStringLiteral("DESC_FAMILIA")).toString(), produto);
    if (r)
        MostraMensagem(r->mensagem, r->fonte);
    return !r;
}

// Repeats the slaughter date check at confirmation, with a fresh context and the box number kept
// from the last read. False means the message has been shown; v_erro is not set here, so the
// caller must stop on the return value.
bool TF_PesagemDesossaDetalhe::validarDataAbateConfirmacao()
{
    const auto r = ::validarDataAbateConfirmacao(db(), contextoLeitura(), numeroCaixaLido);
    if (!r)
        return true;
    if (leitorTeclado(*this))
        erroUSB = true;
    MostraMensagemLegenda(this, r->mensagem, r->fonte);
    if (CheckBox2->isChecked()) {
        Edit6->setEnabled(true);
        Edit6->clear();
        Edit6->setFocus();
        CodBarra.clear();
    }
    return false;
}

// Leaving the field starts the read. The text is copied first because handling the packet may
// empty Edit6. A filled field is disabled, so its code stays locked until a refusal, CheckBox2 or
// the end of the read opens it again.
void TF_PesagemDesossaDetalhe::Edit6Exit()
{
    const QString texto = Edit6->text();
    Edit6->setEnabled(texto.trimmed().isEmpty());
    const int modo = formaEntrada();
    if (CheckBox2->isChecked() && (modo == ModoLeitor || modo == ModoLeitorBalanca)
        && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        // Reset before the packet so that erroUSB, tested below, tells about this read and not an
        // earlier one.
        leitor_usb = false;
        erroUSB = false;
    }
    if (!texto.trimmed().isEmpty())
        DataPacketLeitorPacket(texto);
    if (erroUSB) {
        Edit6->clear();
        CodBarra.clear();
        Edit6->setEnabled(true);
    }
    // DataPacketLeitorPacket may have unchecked CheckBox2. Checking it and calling the handler
    // enables Edit6 and gives it the focus for the next scan.
    if (leitor_usb || erroUSB) {
        CheckBox2->setChecked(true);
        CheckBox2Click();
    }
}

void TF_PesagemDesossaDetalhe::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    } else if (Edit6->isEnabled()) {
        // Unchecking empties the field only if it is enabled; a disabled Edit6 keeps showing its
        // code.
        Edit6->clear();
        Edit6->setEnabled(false);
    }
}

void TF_PesagemDesossaDetalhe::ComPortLeitorAfterOpen()
{
    // Discards what the port had buffered, so leftover bytes are not taken for part of the first
    // code.
    if (ComPortLeitor)
        ComPortLeitor->ClearBuffer(true, true);
}

// Entry for codes read in the label list window, wired through lerCodigo. They follow the same
// path as the main field, including the processandoLeitura guard.
void TF_PesagemDesossaDetalhe::LerCodigoBarraAcumulado(const QString &StringLida)
{
    DataPacketLeitorPacket(StringLida);
}

// Picks a grouped lot from the search and reads it as if it had been typed. The product is
// required because the search is bound to it.
void TF_PesagemDesossaDetalhe::btnOpClick()
{
    if (!btnOp->isVisible())
        return;
    const QString produto = Edit3->text().trimmed();
    if (produto.isEmpty()) {
        AdvertenciaEstacao(this, MensagensAlimentacao::informarProduto());
        return;
    }
    Edit6->setFocus();
    if (!F_PesquisaGlobal5)
        return;
    QVariantMap b;
    b[QStringLiteral("codigo_produto")] = produto;
    const QVariant escolhido = F_PesquisaGlobal5->Open(RastreabilidadeSql::PesquisaLoteAgrupado(), 4, 1, 0, pgWordSearch,
                                                       QStringLiteral("OP/RP"), b);
    if (escolhido.isNull())
        return;
    Edit6->setEnabled(true);
    Edit6->setText(escolhido.toString());
    // setText alone does not start a read, so the exit handler is called directly and the chosen
    // code goes through the usual checks.
    Edit6Exit();
}
