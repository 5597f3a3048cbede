// Recording a confirmed box from the screen: its values, its destination label
// decided before the transaction and printed inside it, the clean-up after it,
// the weighing log.

#include "AvisosEstacao.h"
#include "CaixaCompostaLida.h"
#include "PesagemDesossaDetalheSql.h"
#include "RegistroPesagem.h"
#include "RendimentoCaixa.h"
#include "U_PesagemDesossaDetalhe.h"
#include "VerificaDestino.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"
#include "devices/NumEdit.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_Mensagem.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "labels/Impressora.h"
#include "labels/U_EtiquetaZPL.h"
#include "labels/PreviewZPL.h"
#include "orders/U_MensagensPesagemDesossa.h"
#include "orders/U_PesagemDesossa.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>

// Records a confirmed box and prints its labels as one unit. montarPesagemCaixa copies the screen
// into a PesagemCaixa; gravarCaixa then checks the yield control, settles layouts and printers,
// and runs the recording with a callback that prints before the commit, so a failed label takes
// the box back with it. If the connection drops, caixaNaQuedaDaConexao reconnects and looks the
// box up. Most outcomes end by clearing the screen and preparing the next box, with v_erro telling
// the caller about trouble. Alerts go through alertaPesagem, which logs Mensagem when cancelled,
// so Mensagem must be set before it is called.
void TF_PesagemDesossaDetalhe::alertaPesagem(const QString &texto, int fonte)
{
    TF_MensagensPesagemDesossa alerta(this, &Cancelou);
    alerta.setWindowTitle(tr("Mensagem"));
    alerta.Label1->setText(texto);
    QFont f = alerta.Label1->font();
    f.setPointSize(fonte);
    alerta.Label1->setFont(f);
    alerta.B_Continuar->hide();
    // The dialog answers through this flag, so it is cleared just before showing; a cancel from an
    // earlier alert must not count for this one.
    Cancelou = false;
    showModal(&alerta);
    if (Cancelou)
        GravaLog();
}

// Writes Mensagem against the weighing on the grid's current row, or against 0 when the grid is
// closed, empty or lacks the column.
void TF_PesagemDesossaDetalhe::GravaLog()
{
    Query q(db());
    q.Prepared = true;
    q.SQL << RegistroPesagemSql::GravaLog();
    double idGrade = 0;
    if (Q_Principal && Q_Principal->Active() && !Q_Principal->IsEmpty())
        if (Field *f = Q_Principal->FindField(QStringLiteral("ID_PESAGEM_DESOSSA")))
            idGrade = f->AsFloat();
    q.ParamByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat(idGrade);
    // Cut to 250 characters: a text of 300 loses its last 50.
    q.ParamByName(QStringLiteral("DESCRICAO")).AsString(Mensagem.left(250));
    q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble());
    q.ExecSQL();
}

// On a refusal this also runs finalConfirmacao, which is why confirmarCaixa simply returns when it
// gets false.
bool TF_PesagemDesossaDetalhe::conferirLoteConfirmacao()
{
    const auto recusa = recusaLoteConfirmacao();
    if (!recusa)
        return true;
    mostrarRecusaRendimento(*recusa, Peso_Gravar);
    finalConfirmacao();
    return false;
}

// Only decides; an empty result means the lot may be used. Showing the refusal is left to
// conferirLoteConfirmacao.
std::optional<RecusaRendimento> TF_PesagemDesossaDetalhe::recusaLoteConfirmacao()
{
    auto recusaLote = [](const QString &texto, int fonte) {
        return RecusaRendimento{texto, fonte, true, true};
    };
    if (Edit4->text().trimmed().isEmpty())
        return recusaLote(tr("É necessário informar o Lote!!!"), 20);
    Query q(db());
    q.SQL = PesagemDesossaDetalheSql::linhas(PesagemDesossaDetalheSql::Lote());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(codigoEmpresa());
    const QVariant especie = DBLookupComboBox1->currentData();
    // No species chosen is sent as 0.
    q.ParamByName(QStringLiteral("ID_ESPECIE_GADO")).AsFloat(especie.isValid() ? especie.toDouble() : 0);
    q.ParamByName(QStringLiteral("USUARIO")).AsString(Usuario_conectado.trimmed());
    // The family narrows the lots only under the yield control; otherwise 0 is sent.
    const bool porFamilia = utiliza_rendimento == 1;
    q.ParamByName(QStringLiteral("ID_FAMILIA")).AsFloat(porFamilia ? campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble() : 0);
    q.ParamByName(QStringLiteral("ID_PARAMETRO_LOTE")).AsFloat(id_parametro_lote);
    // An empty list refuses the box even when id_parametro_lote is 0, while a value such as 7 must
    // also be found among the rows.
    q.Open();
    // 0 allows any lot the user and species may use.
    if (q.IsEmpty() || (id_parametro_lote != 0 && !q.Locate(QStringLiteral("ID_PARAMETRO_LOTE"), id_parametro_lote)))
        return recusaLote(tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!"), 12);
    return std::nullopt;
}

// Takes a snapshot of the box, so it must run before the clean-up: prepararProximaCaixa zeroes
// Peso_Gravar, and gravarCaixa clears Edit6 and CodBarra once the box is recorded.
PesagemCaixa TF_PesagemDesossaDetalhe::montarPesagemCaixa(int pecas, double idPesagem, Query &produto)
{
    PesagemCaixa c;
    const int modo = formaEntrada();
    c.idOrdemProducao = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    // The product row may be missing; the box then carries sequence 0 and no automatic quarter.
    c.sequencialProduto = produto.IsEmpty() ? 0 : produto.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat();
    c.quarteioAutomatico = !produto.IsEmpty() && produto.FieldByName(QStringLiteral("QUARTEIO_AUTOMATICO")).AsInteger() == 1;
    c.pesoCaixa = Peso_Gravar;
    c.pecas = pecas;
    // The cast needs a mode of 0 or more; confirmarCaixa refuses a negative one before it gets
    // here.
    c.forma = FormaEntrada(modo);
    c.usuario = Usuario_conectado;
    c.nomeTerminal = nomeTerminal;
    c.utilizaRendimento = utiliza_rendimento == 1;
    c.horaInicioDia = campoParametro(QStringLiteral("HORA_INICIO_DIA")).toString();
    c.idParametroLote = id_parametro_lote;
    c.painelEspecie = pnlDadosEspecie->isVisible();
    c.idEspecie = DBLookupComboBox1->currentData();
    c.idTipificacao = DBLookupComboBox2->currentData();
    c.idQualidade = DBLookupComboBox3->currentData();
    if (lista().UsandoLocalProducao)
        c.idLocalProducao = lista().LocalProducao;
    // In mode 0 the box takes no entry lot, even if the field still holds one from a label.
    c.idLoteEntrada = modo == 0 ? 0 : id_lote_entrada;
    // The chosen, read and line addresses are passed separately; no choice between them is made
    // here.
    c.idEnderecoEscolhido = DBLookupComboBox4->currentData().toDouble();
    c.idEnderecoLeitura = id_endereco_almoxarifado;
    c.idEnderecoLinha = campoLinha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toDouble();
    c.idRegistroAbate = id_registro_abate;
    c.idCarcacaPesagem = id_carcaca_pesagem;
    c.banda = banda;
    c.tipoPeca = tipo_peca;
    c.codBarra = CodBarra;
    c.etiqueta = Edit6->text();
    c.taraGancheira = edtTaraGancheira->Value();
    c.taraCarretilha = NumEdit1->Value();
    c.taraGancheiraProduto = tara_gancheira_produto;
    c.taraCarretilhaProduto = tara_carretilha_produto;
    c.taraBalancim = edtTaraBalancim->Value();
    // The sign is turned: a taraTotal() of -1.5 is stored as 1.5.
    c.taraMostrada = -taraTotal();
    // The container counts only while its panel is visible and its query stands on a row;
    // otherwise both values keep their defaults.
    if (pnlRecipiente->isVisible() && Q_RecipienteIndustrial && Q_RecipienteIndustrial->Active()
        && !Q_RecipienteIndustrial->IsEmpty()) {
        c.idRecipiente = Q_RecipienteIndustrial->FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).Value();
        c.pesoRecipiente = Q_RecipienteIndustrial->FieldByName(QStringLiteral("PESO")).Value();
    }
    c.qtdeVara = edtVaras->Value();
    c.taraTotalVara = vTaraTotalVara;
    c.formaMovimentacao = vFormaMovimentacao;
    c.idLinhaProducao = campoLinha(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble();
    c.codigoAlmoxarifado = campoLinha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")).toDouble();
    c.idTabelaPcpTendal = id_tabela_pcp_tendal;
    c.dataProducao = lista().AdrockDateTimeEdit1->date();
    // Drawn before the transaction, this id lets caixaNaQuedaDaConexao look for the box when the
    // commit's answer was lost.
    c.primeiroIdPesagem = idPesagem;
    // A composite box read in mode 3 goes out of stock when the weighing makes its quarter.
    if (LeuProdutoCompostoBalanca && id_lote_entrada != 0)
        c.composta = LeCaixaComposta(db(), id_lote_entrada);
    // A hook rack read label by label: each piece takes its own label's carcass, order and product.
    if (modo == 3 && cbGancheira->isChecked() && pecas > 1 && F_PesagemDesossaLeituraEtiqueta) {
        const std::vector<EtiquetaLida> lidas = F_PesagemDesossaLeituraEtiqueta->etiquetas();
        // Pieces are numbered from 1 and matched by idEtiqueta. A piece without a label is still
        // added with default values, so the list has one entry per piece: with 3 pieces and labels
        // 1 and 3, the second entry stays at its defaults. If two labels share a number, the later
        // one wins.
        for (int i = 1; i <= pecas; ++i) {
            PecaGancheira p;
            for (const EtiquetaLida &e : lidas) {
                if (e.idEtiqueta != i)
                    continue;
                p.sequencialProduto = e.sequencialProduto;
                p.idOrdemProducao = e.idOrdemProducao;
                p.idQualidade = e.idQualidade;
                p.idTipificacao = e.idTipificacao;
                p.idEspecie = e.idEspecie;
                p.codBarEtiqueta = e.codBarEtiqueta;
                p.idCarcacaPesagem = e.idCarcacaPesagem;
                p.idEnderecoAlmoxarifado = e.idEnderecoAlmoxarifado.toDouble();
                p.idRegistroAbate = e.idRegistroAbate;
                p.banda = e.banda;
            }
            c.pecasGancheira.push_back(p);
        }
    }
    return c;
}

// The order's side of the yield check, read from the screen's current order each time gravarCaixa
// needs it.
OrdemRendimento TF_PesagemDesossaDetalhe::ordemRendimento()
{
    OrdemRendimento ordem;
    ordem.codigoEmpresa = codigoEmpresa();
    ordem.idFamilia = campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble();
    ordem.descFamilia = campoOrdem(QStringLiteral("DESC_FAMILIA")).toString();
    ordem.operacao = campoOrdem(QStringLiteral("OPERACAO")).toString();
    ordem.lotesDaFamilia = utiliza_rendimento == 1;
    return ordem;
}

// Shows a yield or lot refusal either as a plain message or as an alert that can be logged. Both
// raise v_erro, and the rack error when a rack is being read.
void TF_PesagemDesossaDetalhe::mostrarRecusaRendimento(const RecusaRendimento &recusa, double peso)
{
    v_erro = true;
    if (lendo_gancheira())
        erroEtqGancheira = true;
    // The plain form ends here: no sound from this method, no log and no change of focus.
    if (!recusa.alerta) {
        MostraMensagem(recusa.texto, recusa.fonte);
        return;
    }
    // A refusal about the lot closes an open weighing first, then puts the operator on the lot
    // field.
    if (recusa.focarLote) {
        if (!pesagemFechada())
            SpeedButton10Click();
        Edit4->setFocus();
    }
    // Set before the alert, because GravaLog writes this text if the operator cancels. The id is
    // 0, as no weighing was made.
    Mensagem = MensagemPesagem(0, numero_carcaca, peso, false);
    TocarSom(1);
    alertaPesagem(recusa.texto, recusa.fonte);
}

// Takes the box from yield check to screen reset. A caller may pass its own recorder in gravar; it
// gets the same printing callback as GravaPesagem. Nothing is returned: the outcome shows in
// v_erro and caixasGravadas.
void TF_PesagemDesossaDetalhe::gravarCaixa(const PesagemCaixa &caixa, const GravadorCaixa &gravar)
{
    // Whatever may need a window is settled before the box's transaction takes
    // the order's numbering lock: other stations on the order never wait on an
    // operator. Inside it a failure only rolls back, and is shown afterwards.
    auto falha = [this](const QString &texto) {
        v_erro = true;
        ErroEstacao(this, texto + QStringLiteral("\r") + tr("Problemas ao confirmar processo. Processo cancelado!"));
    };
    // The yield control of every piece is read now; a refused piece stops the
    // whole box before anything of it is written.
    const auto recusa = caixa.utilizaRendimento ? ConfereRendimentoCaixa(db(), caixa, ordemRendimento()) : std::nullopt;
    if (recusa) {
        mostrarRecusaRendimento(*recusa, caixa.pesoCaixa);
        LimpaDados();
        prepararProximaCaixa();
        return;
    }
    // These live outside the try because the printing callback captures them by reference and uses
    // them later, inside the transaction.
    EtiquetaDestino etiqueta;
    double layoutEntrada = 0;
    QString recusaEntrada, portaEntrada;
    try {
        // False means the operator has already been told and v_erro is set, so only the clean-up
        // is left.
        if (!prepararEtiquetaDestino(caixa, etiqueta)) {
            LimpaDados();
            prepararProximaCaixa();
            return;
        }
        // A problem with the line's label comes back as text in recusaEntrada and does not stop
        // the box; it is shown once the box is recorded.
        layoutEntrada = prepararImpressoras(etiqueta, recusaEntrada, portaEntrada);
    } catch (const std::exception &e) {
        falha(exceptionMessage(e));
        // LimpaDados reopens the grid, which needs a session, so a lost one ends here.
        if (!db().Connected())
            return;
        LimpaDados();
        prepararProximaCaixa();
        return;
    }
    ResultadoGravacao r;
    // The number on what went to the printer: 0 while nothing did.
    double numeroImpresso = 0;
    try {
        // Called by the recorder before it commits, when the pieces already have their numbers. An
        // exception from the printing leaves through the recorder and drops the box.
        const auto antesDeConfirmar = [&](const ResultadoGravacao &g) {
            Label28->show();
            Timer1->start(3000);
            pnlMensagem->hide();
            // The number of the last piece goes on record as printed; with no pieces it is -1,
            // which later asks for the label to be thrown away without naming a number.
            imprimirEtiquetasCaixa(etiqueta, layoutEntrada, portaEntrada, g.pecas.empty() ? -1 : g.pecas.back().numero,
                                   numeroImpresso);
        };
        r = gravar ? gravar(caixa, antesDeConfirmar) : GravaPesagem(db(), caixa, antesDeConfirmar);
    } catch (const std::exception &e) {
        // Only a lost session leaves the outcome open, since the commit may have been done without
        // its answer arriving. Any other exception means the box was not kept.
        const auto *erroBanco = dynamic_cast<const DatabaseError *>(&e);
        if (erroBanco && !erroBanco->connectionUsable()) {
            v_erro = true;
            // False covers both a box not recorded and one whose fate is unknown. The messages and
            // any clean-up were done inside the call.
            if (!caixaNaQuedaDaConexao(caixa, numeroImpresso)) {
                Label28->hide();
                return;
            }
            r.gravada = true; // committed before the session went: the box stands with its label
        } else {
            // Nothing of the box was kept; the operator is told and the screen goes on.
            Label28->hide();
            falha(exceptionMessage(e));
            if (!db().Connected())
                return; // a lost session: nothing more can be read until it is back
            LimpaDados();
            prepararProximaCaixa();
            return;
        }
    }
    // A refusal by the recorder itself, which comes back as a result and not as an exception.
    if (!r.gravada) {
        MostraMensagem(r.recusa, 20);
        TocarSom(1);
        v_erro = true;
        // For this reason the reader field is opened and emptied so that another label can be
        // entered. CodBarra is emptied before prepararProximaCaixa, which therefore stores an
        // empty last confirmed code.
        if (r.motivo == QLatin1String("EXPEDIDA") && CheckBox2->isChecked()) {
            Edit6->setEnabled(true);
            Edit6->clear();
            Edit6->setFocus();
            CodBarra.clear();
        }
        LimpaDados();
        prepararProximaCaixa();
        return;
    }
    // Counted before any further step that may fail: B_ConfirmaClick compares this counter to tell
    // the operator whether the box stands when the connection drops during the refresh below.
    ++caixasGravadas;
    emit caixaGravada();
    // The box stands without the line's label: the operator is told why, after its transaction.
    if (!recusaEntrada.isEmpty()) {
        MostraMensagemLegenda(this, recusaEntrada, 15);
        if (CheckBox2->isChecked() && (formaEntrada() == 2 || formaEntrada() == 3)
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            erroUSB = true;
        // Raised although the box is recorded, so that finalConfirmacao still treats the
        // confirmation as one with an error.
        v_erro = true;
    }
    if (ChkPesagemManual->isChecked() && leitor_usb) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    if (F_PesagemDesossaLeituraEtiqueta) {
        // Later: the box may have been confirmed from the list's own edit.
        F_PesagemDesossaLeituraEtiqueta->hide();
        F_PesagemDesossaLeituraEtiqueta->deleteLater();
    }
    // Cleared at once although the window is deleted later; the next montarPesagemCaixa tests this
    // pointer and must not find the old list.
    F_PesagemDesossaLeituraEtiqueta = nullptr;
    Edit6->clear();
    CodBarra.clear();
    // The totals' refresh reads the grid too: once a box.
    limparCaixa();
    mostrarProximoNumero();
    TestaNumeracaoPecas();
    // Drawn after the box is done, so the picture never delays the next one.
    QTimer::singleShot(0, this, [this] { mostraUltimaEtiqueta(); });
    if (parametroPeriferico.protocoloBalancaPrix == 1) {
        // Holds the request protocol for three seconds before confirming is enabled again. When
        // confirmarCaixa is the caller, confirmandoCaixa stays set during the pause, so a
        // confirmation arriving meanwhile is ignored.
        pauseFor(3000);
        B_Confirma->setEnabled(true);
        lblMensagem->setText(tr("Aguardando Pesagem ..."));
        lblMensagem->show();
    }
    // Must come after limparCaixa: in mode 2 that call can set Nova_Pesagem to false and this one
    // sets it to true again. In the opposite order the next box would find it false.
    prepararProximaCaixa();
}

// Prints the destination label first and the line's label second. numeroImpresso is noted after
// each one that went out, so if the second fails the number of the first is kept for the discard
// message.
void TF_PesagemDesossaDetalhe::imprimirEtiquetasCaixa(const EtiquetaDestino &etiqueta, double layoutEntrada,
                                                      const QString &portaEntrada, double numero, double &numeroImpresso)
{
    if (etiqueta.imprime) {
        imprimirEtiquetaDestino(etiqueta);
        numeroImpresso = numero;
    }
    if (layoutEntrada != 0) {
        imprimirEtiquetaEntradaLinha(layoutEntrada, portaEntrada);
        numeroImpresso = numero;
    }
}

// Settles the ports and checks the printers before the transaction, where an exception is still
// caught with nothing written. Returns the line's layout, or 0 when that label is not to be
// printed.
double TF_PesagemDesossaDetalhe::prepararImpressoras(const EtiquetaDestino &etiqueta, QString &recusaEntrada,
                                                     QString &portaEntrada)
{
    if (etiqueta.imprime)
        verificarImpressora(etiqueta.porta);
    // A line that does not use this label returns 0 with recusaEntrada untouched, so the operator
    // gets no warning.
    if (campoLinha(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toInt() != 1)
        return 0;
    const double layoutEntrada = prepararEtiquetaEntradaLinha(recusaEntrada);
    portaEntrada = Impressora::portaDaEstacao(F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QString(),
                                              parametroPeriferico.portaImpressora1);
    // When both labels go to the same port, the check above already covered it and is not
    // repeated.
    if (layoutEntrada != 0 && !(etiqueta.imprime && portaEntrada == etiqueta.porta))
        verificarImpressora(portaEntrada);
    return layoutEntrada;
}

// Returns true when the box may go on, with or without a label, and false after telling the
// operator why it may not. With no label wanted, etiqueta.imprime stays at its default.
bool TF_PesagemDesossaDetalhe::prepararEtiquetaDestino(const PesagemCaixa &caixa, EtiquetaDestino &etiqueta)
{
    etiqueta = {};
    // The summary read together with the confirmation checks is used when the box brings it;
    // otherwise it is read here.
    const ResumoDestino resumo = caixa.destino ? *caixa.destino : LeResumoDestino(db(), caixa.idOrdemProducao);
    if (resumo.imprimeEtiqueta != 1)
        return true;
    auto semLayout = [this](const QString &texto) {
        // Tells the operator and returns false, so a refusal below can be passed straight on as
        // the method's result.
        MostraMensagemLegenda(this, texto, 15);
        if (CheckBox2->isChecked() && (formaEntrada() == 2 || formaEntrada() == 3)
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            erroUSB = true;
        v_erro = true;
        return false;
    };
    // A box whose label cannot be printed is not recorded.
    if (resumo.layout.isNull())
        return semLayout(tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"));
    const double layout = resumo.layout.toDouble();
    if (resumo.ativo == 0)
        return semLayout(tr("O Layout (") + TextoNumero(layout) + tr(") encontra-se inativo! Por favor, verifique! "));
    // Kept on the screen as well: preencheLayoutsOrdem inserts this layout first.
    FpLayout = layout;
    etiqueta.imprime = true;
    etiqueta.layout = layout;
    // May be empty; imprimirEtiquetaDestino then reads the layout itself while printing.
    etiqueta.layoutLido = caixa.layoutDestino;
    etiqueta.porta = Impressora::portaDaEstacao(F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QString(),
                                                parametroPeriferico.portaImpressora1);
    etiqueta.dataProducao = lista().AdrockDateTimeEdit1->date();
    // The order's slaughter date is used in any case. Lot and day stay empty when no slaughter
    // record is found, and are then bound as null.
    etiqueta.dataAbate = campoOrdem(QStringLiteral("DATA_ABATE")).toDate();
    // Lot and day come from the carcass's slaughter record, when a carcass is at hand.
    if (caixa.idCarcacaPesagem != 0 || caixa.idLoteEntrada != 0) {
        Query ra(db());
        ra.SQL << VerificaDestinoSql::RegistroAbate();
        ra.ParamByName(QStringLiteral("ID_CARCACA_PESAGEM")).AsFloat(caixa.idCarcacaPesagem);
        if (caixa.idLoteEntrada != 0)
            ra.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat(caixa.idLoteEntrada);
        else
            ra.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetNull();
        ra.ParamByName(QStringLiteral("BANDA")).AsString(BandaConsulta(TextoNumero(caixa.banda)));
        ra.Open();
        if (!ra.IsEmpty()) {
            etiqueta.lote = ra.FieldByName(QStringLiteral("LOTE_ETIQUETA")).Value();
            etiqueta.dia = ra.FieldByName(QStringLiteral("DIA")).Value();
        }
    }
    return true;
}

// Builds the label's text from its layout and sends it to the port settled earlier. It runs inside
// the box's transaction and reports a failure by exception.
void TF_PesagemDesossaDetalhe::imprimirEtiquetaDestino(const EtiquetaDestino &etiqueta)
{
    const double layout = etiqueta.layout;
    // The four values a layout query may ask for.
    auto texto = [](const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); };
    auto vincula = [&](Query &q) {
        // Binds each parameter by name without regard to case, so "lote" matches LOTE. A name not
        // known here, or one whose value is missing, gets null, so no parameter is left unbound.
        const QStringList nomes = q.Params();
        for (const QString &n : nomes) {
            const QString u = n.toUpper();
            Param &p = q.ParamByName(n);
            if (u == QLatin1String("DATA_PRODUCAO") && etiqueta.dataProducao.isValid())
                p.AsDate(etiqueta.dataProducao);
            else if (u == QLatin1String("DATA_ABATE") && etiqueta.dataAbate.isValid())
                p.AsDate(etiqueta.dataAbate);
            else if (u == QLatin1String("LOTE") && !texto(etiqueta.lote).isEmpty())
                p.AsString(texto(etiqueta.lote));
            else if (u == QLatin1String("DIA") && !texto(etiqueta.dia).isEmpty())
                p.AsString(texto(etiqueta.dia));
            else
                p.SetNull();
        }
    };
    // Collects the names and values bound, so the message for an empty label can show what the
    // layout was asked with.
    QString parametros;
    const QString textoEtiqueta = textoLayoutExportacao(
        etiqueta.layoutLido ? *etiqueta.layoutLido : LeLayoutExportacao(db(), layout), vincula, &parametros);
    if (textoEtiqueta.trimmed().isEmpty()) {
        // Nothing to print is a failed label: the box goes back with it.
        throw EImpressao(tr("Etiqueta não impressa, faça a pesagem novamente.Layout (") + TextoNumero(layout)
                         + tr(") ! Parametros: ") + parametros);
    }
    // A failure raises: the caller's transaction then drops the box.
    enviarTextoImpressora(textoEtiqueta, etiqueta.porta);
}

// Returns the line's layout, or 0 with the reason in recusa. It opens no message, because the box
// is recorded anyway and the reason is shown afterwards.
double TF_PesagemDesossaDetalhe::prepararEtiquetaEntradaLinha(QString &recusa)
{
    const QVariant layout = campoLinha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    if (layout.isNull() || layout.toDouble() == 0) {
        recusa = tr("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!");
        return 0;
    }
    // A null flag reads as 0 and so counts as inactive.
    if (campoLinha(QStringLiteral("ETIQUETA_ATIVA")).toInt() == 0) {
        recusa = tr("O Layout (") + campoLinha(QStringLiteral("DESCRICAO_ETIQUETA")).toString()
                 + tr(") encontra-se inativo! Por favor, verifique! ");
        return 0;
    }
    return layout.toDouble();
}

// Only the order's id is supplied, matched without regard to case; every other parameter of the
// layout is bound as null.
void TF_PesagemDesossaDetalhe::imprimirEtiquetaEntradaLinha(double layout, const QString &porta)
{
    const double ordem = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    const QString texto = textoLayoutExportacao(LeLayoutExportacao(db(), layout), [ordem](Query &q) {
        for (const QString &n : q.Params()) {
            if (n.compare(QLatin1String("ID_ORDEM_PRODUCAO"), Qt::CaseInsensitive) == 0)
                q.ParamByName(n).AsFloat(ordem);
            else
                q.ParamByName(n).SetNull();
        }
    });
    enviarTextoImpressora(texto, porta);
}

// Turns a layout into printer text in three steps: describe the layout's query, build one column
// per field in TempSQL, then run the final statement and join its rows. vincula is called for both
// queries, because the final one contains the layout's SQL and its parameters again.
QString TF_PesagemDesossaDetalhe::textoLayoutExportacao(const LayoutExportacao &layout,
                                                        const std::function<void(Query &)> &vincula, QString *parametros)
{
    // Inside the box's transaction: any failure drops the whole box, so no
    // statement here needs a savepoint of its own. Only the layout query's
    // columns are needed here: the final statement runs it.
    Query dados(db());
    dados.StatementSavepoint = false;
    dados.SQL << layout.sql;
    vincula(dados);
    dados.Describe();
    // Appends one line per parameter, such as "LOTE = 45", and then their count; null values show
    // as empty text.
    if (parametros) {
        auto texto = [](const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); };
        const QStringList params = dados.Params();
        for (const QString &n : params)
            *parametros += u'\n' + n + QStringLiteral(" = ") + texto(dados.ParamByName(n).Value());
        *parametros += u'\n' + tr("Total parametros: ") + QString::number(params.size());
    }

    // TempSQL is a member, so text left behind by a label that failed halfway is dropped before
    // the new one is built.
    TempSQL.clear();
    QList<bool> variaveis;
    // A fixed-width date after the first column is named by the running field
    // counter, so its statement differs on every label: that one is not prepared.
    bool textoMuda = false;
    // The field is taken by value: its content is rewritten below and the layout passed in must
    // stay unchanged.
    for (CampoLayoutDestino f : layout.campos) {
        TipoColunaLayout tipo = TipoColunaLayout::Texto;
        if (f.tipo == QLatin1String("V")) {
            // The final statement renames the layout's columns to the data layer's names.
            Field &col = dados.FieldByName(f.conteudo);
            f.conteudo = col.FieldName();
            // Numbers and dates are told apart by the column's type OID; any other type, like a
            // field that is not "V", is treated as text.
            switch (col.TypeOid()) {
            case 20: case 21: case 23: case 700: case 701: case 1700: tipo = TipoColunaLayout::Numero; break;
            case 1082: case 1114: case 1184: tipo = TipoColunaLayout::DataHora; break;
            default: break;
            }
        }
        // An empty TempSQL marks the first column. A fixed date there keeps the statement stable,
        // while the same date after another field makes it change; once set, the flag stays set.
        textoMuda = textoMuda || (f.fixo == 1 && tipo == TipoColunaLayout::DataHora && !TempSQL.isEmpty());
        // One flag per field, in column order, so that valoresSeguros can tell values from the
        // data from the layout's own text.
        variaveis << (f.tipo == QLatin1String("V"));
        MontarColunaLayout(TempSQL, f, tipo, campo);
        // The counter is a member and is not reset here, so the numbering runs on from one label
        // to the next.
        campo += 1;
    }
    Query final(db());
    final.Prepared = !textoMuda;
    final.StatementSavepoint = false;
    final.SQL << SqlFinalEtiqueta(TempSQL, layout.sql, dados.FieldNames());
    vincula(final);
    final.Open();
    QStringList linhas;
    QString impresso;
    // With no rows the text comes out empty, which imprimirEtiquetaDestino treats as a failed
    // label.
    for (; !final.Eof(); final.Next()) {
        QStringList valores;
        for (int i = 0; i < final.FieldCount(); ++i)
            valores << final.Fields(i).AsString();
        // Values from the data print as text, never as printer commands.
        linhas << LinhasEtiqueta(final.FieldNames(), EtiquetaZPL::valoresSeguros(valores, variaveis, impresso));
    }
    TempSQL.clear();
    return linhas.join(QStringLiteral("\r\n"));
}

// Finds out whether the box survived a lost connection, tells the operator, and returns true only
// when it is known to be recorded. Inside, 1 means recorded, 0 not recorded, and -1 that no answer
// could be had.
bool TF_PesagemDesossaDetalhe::caixaNaQuedaDaConexao(const PesagemCaixa &caixa, double numeroImpresso)
{
    // The session is opened again (the server may be restarting) and the box looked
    // up: a COMMIT whose answer was lost may have been done.
    int gravada = -1;
    if (db().Reconnect(EsperaReconexaoMs)) {
        // If the session drops again during the lookup, the error is swallowed and the state stays
        // at -1.
        try {
            Query q(db());
            q.SQL << PesagemDesossaDetalheSql::CaixaGravada();
            q.ParamByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat(caixa.primeiroIdPesagem);
            q.Open();
            gravada = q.FieldByName(QStringLiteral("GRAVADA")).AsInteger() > 0 ? 1 : 0;
        } catch (const DatabaseError &) {
        }
    }
    // An unknown outcome sounds like a failure, since the operator has to check it.
    TocarSom(gravada == 1 ? 0 : 1);
    if (gravada == 1) {
        InformacaoEstacao(this, tr("A conexão com o servidor caiu ao gravar a caixa, mas a caixa foi gravada com a sua etiqueta."));
        return true;
    }
    if (gravada == 0) {
        // Another station of the order may have taken the number shown: the operator
        // is told the one on the label to throw away.
        QString descarte;
        // A printed number of 12 is named in the message, -1 asks to discard a label without a
        // number, and 0 adds nothing because nothing was printed.
        if (numeroImpresso > 0)
            descarte = QStringLiteral("\r") + tr("Descarte a etiqueta impressa da caixa %1.").arg(TextoNumero(numeroImpresso));
        else if (numeroImpresso < 0)
            descarte = QStringLiteral("\r") + tr("Descarte a etiqueta impressa.");
        ErroEstacao(this, tr("A conexão com o servidor caiu ao gravar a caixa: a caixa NÃO foi gravada. Pese a caixa novamente.")
                              + descarte);
        // The screen is cleared here only when the box is known to be missing. If it stands,
        // gravarCaixa goes on with its own clean-up; if that is unknown, the screen is left as it
        // is.
        LimpaDados();
        prepararProximaCaixa();
        return false;
    }
    ErroEstacao(this, tr("A conexão com o servidor caiu ao gravar a caixa e não voltou: não se sabe se a caixa foi gravada. "
                         "Confira a grade quando a conexão voltar."));
    return false;
}

// Draws the last label sent, scaled to the picture's area with its proportions kept. When there is
// none, the picture is left as it was.
void TF_PesagemDesossaDetalhe::mostraUltimaEtiqueta()
{
    const QByteArray ultima = PreviewZPL::ultimaEtiqueta();
    if (ultima.isEmpty())
        return;
    imgUltimaEtiqueta->setPixmap(QPixmap::fromImage(PreviewZPL::renderizar(ultima))
                                     .scaled(imgUltimaEtiqueta->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgUltimaEtiqueta->setToolTip(tr("Última etiqueta impressa nesta estação"));
    imgUltimaEtiqueta->show();
}

// The full clean-up for a box that was not recorded: it also reopens the grid, so it needs a live
// connection. After a recorded box gravarCaixa uses limparCaixa instead.
void TF_PesagemDesossaDetalhe::LimpaDados()
{
    limparCaixa();
    abrirPrincipal();
    mostrarProximoNumero();
}

// The number is refreshed before it is written; otherwise Edit1 would show the earlier one.
void TF_PesagemDesossaDetalhe::mostrarProximoNumero()
{
    AtualizaNumeroCarcaca();
    Edit1->setText(TextoNumero(numero_carcaca));
}

// Grids are refreshed once for the whole batch, then the box fields and the next number.
void TF_PesagemDesossaDetalhe::atualizarAposBatelada()
{
    AtualizaGrids();
    limparCaixa();
    mostrarProximoNumero();
}

// Resets the box's own fields and flags without reopening the grid, so callers can combine it with
// the refresh they need.
void TF_PesagemDesossaDetalhe::limparCaixa()
{
    Label8->setText(QStringLiteral("0.000"));
    Label22->setText(QStringLiteral("0.000"));
    const int modo = formaEntrada();
    // In the reader modes the flags that allow recording are dropped after each box. Return orders
    // ("R") and products moved as "S" keep theirs.
    if ((modo == 2 || modo == 3) && campoOrdem(QStringLiteral("OPERACAO")).toString() != QLatin1String("R")
        && vFormaMovimentacao != QLatin1String("S")) {
        Nova_Pesagem = false;
        PermiteGravar = false;
        Pesando = false;
    }
    // With stock control version 1 the typed weight and quantity stay for the next box; otherwise
    // they go back to 0 and 1 piece.
    if (versaoControleEstoque != 1) {
        Edit2->setText(QStringLiteral("0"));
        nEdtQtdManual->setValue(1);
    }
}

// Refreshes the totals after a recorded box and, while pieces remain, updates the order's
// situation.
void TF_PesagemDesossaDetalhe::TestaNumeracaoPecas()
{
    // Comes first so that RESTANTES below is read from refreshed totals.
    AtualizaGrids();
    double restantes = 0;
    if (Q_Total && Q_Total->Active() && !Q_Total->IsEmpty())
        if (Field *f = Q_Total->FindField(QStringLiteral("RESTANTES")))
            restantes = f->AsFloat();
    // Done once until AtualizouOrdem is cleared. The flag is set after the statement ran, so a
    // failed update is tried again with the next box.
    if (restantes != 0 && !AtualizouOrdem) {
        Query q(db());
        q.SQL << RegistroPesagemSql::AtualizaSituacaoOrdem();
        q.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble());
        q.ExecSQL();
        AtualizouOrdem = true;
    }
    DBLookupComboBox1->setEnabled(true);
    DBLookupComboBox2->setEnabled(true);
    DBLookupComboBox3->setEnabled(true);
}
