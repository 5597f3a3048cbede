// Batch readings at the station: a pallet label feeds every box of the pallet,
// a hook-rack label every box on the rack, a lot-group label takes the weight
// on the scale from the group's boxes. The pallet's checks and recording are
// plain functions (traceability/AlimentacaoPallet): the screen hands them its
// state as one batch value and shows the outcome, never a window while the
// pallet's transaction is open. A hook rack's boxes go through the label check
// and the confirmation's checks first, then are all recorded in one transaction.

#include "AvisosEstacao.h"
#include "U_PesagemDesossaDetalhe.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "devices/NumEdit.h"
#include "dialogs/AppException.h"
#include "dialogs/U_Mensagem.h"
#include "PesagemGancheira.h"
#include "PesagemLoteAgrupado.h"
#include "PesagemPalletTendal.h"
#include "RegistroPesagem.h"
#include "RendimentoCaixa.h"
#include "VerificaDestino.h"
#include "database/U_ZELTA.h"
#include "traceability/RegrasLeitura.h"
#include "traceability/AlimentacaoPallet.h"
#include "database/EscopoTransacao.h"
#include "traceability/RastreabilidadeSql.h"
#include "database/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Answers false when no batch is loaded, so the state questions below can be asked at any moment
// without testing the pointer first.
bool passo(const std::shared_ptr<Batelada> &b, bool pallet, Batelada::Passo p)
{
    return b && b->pallet() == pallet && b->passo == p;
}
} // namespace

bool TF_PesagemDesossaDetalhe::lendo_gancheira() const
{
    return batelada && batelada->tipo == Batelada::Tipo::Gancheira && batelada->passo == Batelada::Passo::Alimentando;
}
bool TF_PesagemDesossaDetalhe::lendo_pallet() const { return passo(batelada, true, Batelada::Passo::Alimentando); }
// True for a loaded pallet in whatever step it is. The neighbouring questions also require one
// given step, so they can be false while this one is true.
bool TF_PesagemDesossaDetalhe::vLendoPallet() const { return batelada && batelada->pallet(); }
bool TF_PesagemDesossaDetalhe::vLendoPalletTendal() const
{
    // A batch in AguardandoPeso outlives the read that loaded it: it stays in the member until the
    // scale's weight is confirmed. The reads that record at once drop their batch before they
    // return.
    return batelada && batelada->tipo == Batelada::Tipo::PalletTendal && batelada->passo == Batelada::Passo::AguardandoPeso;
}
bool TF_PesagemDesossaDetalhe::vLendoPalletAgrupadoPorLote() const
{
    return batelada && batelada->tipo == Batelada::Tipo::LoteAgrupado && batelada->passo == Batelada::Passo::AguardandoPeso;
}
bool TF_PesagemDesossaDetalhe::ValidandoPallet() const { return passo(batelada, true, Batelada::Passo::Validando); }

// The panel is built at the first call and reused afterwards, so callers that hide it must allow
// for it not existing yet. It is called once before recording starts and then from the recording's
// own callbacks, with alimentadas as the bar's position.
void TF_PesagemDesossaDetalhe::mostrarProgresso(const Batelada &b)
{
    if (!pnlProgresso) {
        pnlProgresso = new QFrame(this);
        pnlProgresso->setObjectName(QStringLiteral("pnlProgresso"));
        pnlProgresso->setFrameShape(QFrame::Box);
        pnlProgresso->setAutoFillBackground(true);
        auto *l = new QVBoxLayout(pnlProgresso);
        ProgressBarProgressoValidacao = new QProgressBar(pnlProgresso);
        ProgressBarProgressoValidacao->setObjectName(QStringLiteral("ProgressBarProgressoValidacao"));
        ProgressBarProgressoValidacao->setMinimumWidth(360);
        l->addWidget(ProgressBarProgressoValidacao);
    }
    // The range goes first because QProgressBar ignores a value outside its current range, and the
    // bar may still hold the range of an earlier, smaller batch.
    ProgressBarProgressoValidacao->setRange(0, b.total());
    ProgressBarProgressoValidacao->setValue(b.alimentadas);
    ProgressBarProgressoValidacao->setFormat(b.progresso());
    // The panel takes its new size here, because the centring below uses its width.
    pnlProgresso->adjustSize();
    // Centred over the grid, 20 pixels below its top.
    const QWidget *grade = DBGrid1 ? DBGrid1 : static_cast<QWidget *>(this);
    // The panel is a child of the form, so the grid's corner has to be expressed in the form's
    // coordinates before it can be used in move().
    const QPoint topo = grade->mapTo(this, QPoint(0, 0));
    // With the grid at x 100 and 800 wide and a panel 380 wide, the panel goes to 100 + (800 -
    // 380) / 2 = 310.
    pnlProgresso->move(topo.x() + (grade->width() - pnlProgresso->width()) / 2, topo.y() + 20);
    pnlProgresso->show();
    pnlProgresso->raise();
    // Painted now: the batch runs to its end without returning to the event loop.
    pnlProgresso->repaint();
}

// Reads an ordinary pallet from label to recorded boxes in one call: load, check, take the
// destination from the screen, record. The batch lives in the member for the length of the call,
// so lendo_pallet() and ValidandoPallet() can answer for it meanwhile. The exception is a rail
// pallet in reader/scale mode, which is handed to carregarPalletTendal and stays loaded until it
// is weighed.
void TF_PesagemDesossaDetalhe::lerPallet()
{
    const auto id = idPallet(CodBarra);
    if (!id) {
        recusarLeitura({MensagensLeitura::codigoInvalido(), 24, true});
        return;
    }
    const ContextoLeitura ctx = contextoLeitura();
    // True means the read ended there, with the pallet either loaded for the scale or refused.
    // False has two meanings, which v_erro tells apart below.
    if (ctx.modo == ModoLeitorBalanca && carregarPalletTendal(*id, ctx))
        return;
    // Set when the rail load found no boxes and has already refused the label. Going on would
    // refuse the same pallet a second time.
    if (v_erro)
        return;
    if (ctx.modo != ModoLeitor && ctx.versaoControleEstoque == 1) {
        recusarLeitura({MensagensAlimentacao::leitorParaPallet(), 20, false});
        return;
    }
    batelada = std::make_shared<Batelada>(carregarPallet(db(), *id, ctx.idFamilia));
    const QString numeroPallet = CodBarra.mid(1);
    // Drops the batch on every way out, including the early returns and an exception. The panel is
    // tested because a pallet refused by the checks leaves before mostrarProgresso has built it.
    const auto fim = qScopeGuard([this] {
        batelada.reset();
        if (pnlProgresso)
            pnlProgresso->hide();
    });
    // A pallet without boxes gets the message that it was not found, with its number, in place of
    // the one the checks chose. The number is the label without its first character.
    if (auto r = validarPallet(ctx, *batelada)) {
        if (batelada->caixas.empty())
            r->mensagem = MensagensAlimentacao::palletNaoEncontrado(numeroPallet);
        recusarLeitura(*r);
        return;
    }
    DestinoPallet destino;
    destino.idTabelaPcp = campoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble();
    destino.idEspecie = DBLookupComboBox1->currentData();
    destino.idTipificacao = DBLookupComboBox2->currentData();
    destino.idQualidade = DBLookupComboBox3->currentData();
    destino.idEndereco = DBLookupComboBox4->currentData().toDouble();
    destino.nomeTerminal = nomeTerminal;
    destino.tara = NumEdit1->Value();
    mostrarProgresso(*batelada);
    ResultadoBatelada r;
    try {
        // The first callback moves the progress bar. The second turns the verdict on a carcass
        // into a Recusa, or nothing when it may go on, so the reason travels back in the result
        // and is shown after the call.
        r = alimentarPallet(db(), ctx, *batelada, destino, [this](const Batelada &b) { mostrarProgresso(b); },
                            [this](const QString &banda, DadosRastreabilidade &carcaca) -> std::optional<Recusa> {
                                const auto d = avaliarCarcacaDestino(banda, carcaca);
                                if (!d)
                                    return std::nullopt;
                                return Recusa{d->texto, d->fonte, false};
                            });
    } catch (const std::exception &e) {
        // The batch is undone; the operator is told once it is.
        const QString texto = dynamic_cast<const DatabaseError *>(&e)
                                  ? static_cast<const DatabaseError &>(e).message()
                                  : QString::fromUtf8(e.what());
        // The panel is hidden by hand before the message, because the scope guard would do it only
        // after the operator had answered.
        pnlProgresso->hide();
        recusarLeitura({MensagensAlimentacao::problemasAoConfirmar(texto), 20, false, true});
        if (db().Connected()) {
            atualizarAposBatelada();
        }
        return;
    }
    pnlProgresso->hide();
    if (!r.aceita()) {
        Recusa rec = *r.recusa;
        // Not every refusal concerns one box; the box number is added to the text only when the
        // recording named one.
        if (!r.caixaRecusada.isEmpty())
            rec.mensagem = MensagensAlimentacao::comCaixa(rec.mensagem, r.caixaRecusada);
        atualizarAposBatelada();
        recusarLeitura(rec);
        return;
    }
    atualizarAposBatelada();
    TocarSom(0);
    CodBarra.clear();
    Edit6->clear();
    Edit6->setEnabled(true);
    Edit6->setFocus();
}

// Works in four stages: load the rack, check every box through conferirCaixaDaGancheira, prepare
// the printer, then record and print inside GravaGancheira. A failure in any stage before the last
// leaves the database without any box of the rack. Counters, signals and the screen's reset wait
// for a successful recording.
void TF_PesagemDesossaDetalhe::lerGancheira()
{
    const auto id = idGancheira(CodBarra);
    if (!id) {
        recusarLeitura({MensagensLeitura::codigoInvalido(), 24, true});
        return;
    }
    LeituraGancheira g = carregarGancheira(db(), *id);
    if (g.recusa) {
        recusarLeitura(*g.recusa);
        return;
    }
    const QString gancheira = QString::number(*id);
    batelada = std::make_shared<Batelada>(std::move(g.gancheira));
    batelada->passo = Batelada::Passo::Alimentando;
    // Runs on every return below, refusals included, and leaves the screen ready for the next
    // label.
    const auto fim = qScopeGuard([this] {
        batelada.reset();
        if (pnlProgresso)
            pnlProgresso->hide();
        // By now CodBarra may hold the number of the last box checked instead of the rack's label,
        // because each box's check writes its own there.
        CodBarra.clear();
        // A refused rack leaves the keyboard reader's field ready, as a refused read does.
        if (v_erro && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            erroUSB = true;
        prepararLeitura();
    });
    erroEtqGancheira = false;

    // Every check of every box, with the windows they need, before the rack's
    // transaction opens: inside it nothing waits on the operator.
    std::vector<PesagemCaixa> caixas;
    std::vector<EtiquetaDestino> etiquetas;
    // Pieces of the boxes already checked. None of them is recorded yet, so the order's quantity
    // check has to be told about them: with two boxes of 2 pieces passed, the third is checked
    // with 4 before its own.
    int pecas = 0;
    for (const CaixaBatelada &c : batelada->caixas) {
        PesagemCaixa caixa;
        EtiquetaDestino etiqueta;
        // The first box that fails ends the whole rack, and the check has already told the
        // operator why. Boxes accepted before it are simply dropped, since nothing has been
        // written.
        if (!conferirCaixaDaGancheira(c, pecas, caixa, etiqueta)) {
            LimpaDados();
            return;
        }
        pecas += caixa.pecas;
        // One entry goes into each vector for each box, in the rack's order. The recording
        // callback and the refused box's index both depend on the three lists matching position by
        // position.
        caixas.push_back(caixa);
        etiquetas.push_back(etiqueta);
    }
    // The calls to front() further down rely on there being at least one box.
    if (caixas.empty())
        return;
    QString recusaEntrada, portaEntrada;
    double layoutEntrada = 0;
    try {
        // The station's one printer takes every label of the rack.
        const auto comEtiqueta =
            std::find_if(etiquetas.begin(), etiquetas.end(), [](const EtiquetaDestino &e) { return e.imprime; });
        // Uses the first label that will be printed; when none will be, the first label stands in
        // so that the call still has one to work from.
        layoutEntrada = prepararImpressoras(comEtiqueta != etiquetas.end() ? *comEtiqueta : etiquetas.front(),
                                            recusaEntrada, portaEntrada);
    } catch (const std::exception &e) {
        v_erro = true;
        ErroEstacao(this, MensagensAlimentacao::problemasAoConfirmar(exceptionMessage(e)) + QLatin1Char('\n')
                              + MensagensAlimentacao::gancheiraNaoGravada(gancheira));
        if (db().Connected())
            LimpaDados();
        return;
    }

    mostrarProgresso(*batelada);
    QStringList impressas; // numbers of the boxes whose labels went out
    ResultadoGancheira r;
    try {
        // GravaGancheira calls back with the index of a box and its recorded numbers, and that
        // box's label is printed from within the call. An exception from printing therefore leaves
        // through GravaGancheira and lands in the catch below.
        r = GravaGancheira(db(), caixas, [&](size_t i, const ResultadoGravacao &g) {
            double numero = 0;
            // The label's number comes back through a reference. Noting it in a guard keeps it in
            // the list even when printing throws after setting it, so the operator can be told
            // which labels to throw away.
            const auto anota = qScopeGuard([&] {
                if (numero != 0)
                    impressas << TextoNumero(numero);
            });
            imprimirEtiquetasCaixa(etiquetas[i], layoutEntrada, portaEntrada, g.pecas.empty() ? -1 : g.pecas.back().numero,
                                   numero);
            ++batelada->alimentadas;
            mostrarProgresso(*batelada);
        });
    } catch (const std::exception &e) {
        v_erro = true;
        if (pnlProgresso)
            pnlProgresso->hide();
        const auto *erroBanco = dynamic_cast<const DatabaseError *>(&e);
        // With the connection lost, the exception does not prove that the rack was undone, so the
        // database is asked. With a usable connection the rack is reported as not recorded.
        if (erroBanco && !erroBanco->connectionUsable()) {
            gancheiraNaQuedaDaConexao(gancheira, caixas.front().idLoteEntrada, impressas);
        } else {
            ErroEstacao(this, MensagensAlimentacao::problemasAoConfirmar(exceptionMessage(e)) + QLatin1Char('\n')
                                  + MensagensAlimentacao::gancheiraNaoGravada(gancheira));
        }
        if (db().Connected()) {
            atualizarAposBatelada();
        }
        return;
    }
    if (pnlProgresso)
        pnlProgresso->hide();
    if (!r.gravada) {
        // The refusal gives the box's position, which is valid for the batch's list too, because
        // the weighings were built from it one for one.
        const QString caixa = batelada->caixas[size_t(r.caixaRecusada)].numeroCaixa;
        recusarLeitura({MensagensAlimentacao::comCaixa(r.recusa, caixa) + QLatin1Char('\n')
                            + MensagensAlimentacao::gancheiraNaoGravada(gancheira),
                        r.tamanhoFonte, false});
        atualizarAposBatelada();
        return;
    }
    // Counted and signalled after the recording succeeded, once for each box, so listeners are not
    // told of boxes that were refused.
    caixasGravadas += long(caixas.size());
    for (size_t i = 0; i < caixas.size(); ++i)
        emit caixaGravada();
    Label28->show();
    Timer1->start(3000);
    pnlMensagem->hide();
    if (!recusaEntrada.isEmpty()) {
        // The rack stands without the line's labels: told after its transaction.
        MostraMensagemLegenda(this, recusaEntrada, 15);
        v_erro = true;
    }
    limparCaixa();
    mostrarProximoNumero();
    TestaNumeracaoPecas();
    // Deferred to the event loop, so it runs after this read has ended and its guard has reset the
    // fields. Having the form as context cancels it if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { mostraUltimaEtiqueta(); });
    prepararProximaCaixa();
}

// Puts the box on the screen as if it had been read alone, because the later checks take product,
// weight and order from the screen's fields. On success pesagem is ready to be recorded and
// etiqueta to be printed. On false the reason has already been shown, and the caller must not use
// either of them. pecasAntes is the number of pieces in the rack's earlier boxes.
bool TF_PesagemDesossaDetalhe::conferirCaixaDaGancheira(const CaixaBatelada &cx, int pecasAntes, PesagemCaixa &pesagem,
                                                        EtiquetaDestino &etiqueta)
{
    // Names the box in the message, shows it and returns false, so a check can refuse and leave in
    // one statement.
    const auto recusa = [&](Recusa r) {
        r.mensagem = MensagensAlimentacao::comCaixa(r.mensagem, cx.numeroCaixa);
        recusarLeitura(r);
        return false;
    };
    const auto alerta = [&](RecusaRendimento r, double peso) {
        // The weighing alert, or the message window, as the recording tells it.
        r.texto = MensagensAlimentacao::comCaixa(r.texto, cx.numeroCaixa);
        mostrarRecusaRendimento(r, peso);
        return false;
    };
    // Each box starts from a clean state, so an error or reading context from the previous one
    // cannot decide its result.
    v_erro = false;
    limparContextoLeitura();
    CodBarra = cx.numeroCaixa;
    Edit6->setText(cx.numeroCaixa);

    // The label, as the box read alone; its confirmation is the rack's.
    ResultadoLeitura r = ::validarEtiquetaCaixa(db(), contextoLeitura(), cx.numeroCaixa);
    if (r.recusa)
        return recusa(*r.recusa);
    // A box whose product would have to be typed in is refused here instead of prompting for it,
    // as the rack's boxes are checked one after another without that step.
    if (r.informarProduto)
        return recusa({tr("É necessário informar o produto!"), 20, false});
    // The follow-up action of a single read is dropped, because the boxes are confirmed together
    // once all have passed.
    r.acao = AcaoAposLeitura::Nenhuma;
    if (!aplicarLeitura(r, true))
        return false; // the product entry said why
    // Set again so that the checks below work with this box's number, whatever applying the read
    // left in the fields.
    CodBarra = cx.numeroCaixa;
    Edit6->setText(cx.numeroCaixa);

    // The confirmation's checks, in its order, on what it reads in one statement.
    const ContextoLeitura ctx = contextoLeitura();
    const QString produto = Edit3->text().trimmed();
    const double idOrdem = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    const double idTabela = campoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble();
    Query prod(db()); // the product's columns, null when there is no such product
    AbreConferenciaCaixa(prod, produto, idOrdem, idTabela, ctx.idFamilia);
    const ConferenciaProduto conferido = ConferenciaDoProduto(prod);
    // The leading :: calls the function at namespace level, which works on the values passed to it
    // and not on the form.
    if (const auto x = ::validarProdutoRecepcao(conferido, campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toString(),
                                                campoOrdem(QStringLiteral("ID_TABELA_PCP")).toString()))
        return recusa(*x);
    if (const auto x = ::validarProdutoFamilia(conferido, ctx.versaoControleEstoque, ctx.utilizaRendimento, ctx.idFamilia,
                                               ctx.descFamilia, produto))
        return recusa(*x);
    if (tabelaConcluida(prod, idTabela))
        return recusa({tr("Operação não Permitida! Ordem de Produção já conclúida! "), 27, false});
    if (LeuProdutoCompostoBalanca && ctx.modo != ModoLeitorBalanca)
        return recusa({tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!"),
                       27, false});
    if (produto.isEmpty())
        return recusa({tr("É necessário informar o produto!"), 27, false});
    if (const auto d = avaliarCarcacaLida(TextoNumero(banda)))
        return recusa({d->texto, d->fonte, false});
    if (const auto x = ::validarDataAbateConfirmacao(db(), ctx, numeroCaixaLido))
        return recusa(*x);

    // A negative mode means no form of entry is chosen and has no matching FormaEntrada value, so
    // it must not be cast.
    const FormaEntrada forma = ctx.modo < 0 ? FormaEntrada::Nenhuma : FormaEntrada(ctx.modo);
    Peso_Gravar = Edit2->text().trimmed().toDouble();
    const bool gancheira = cbGancheira->isChecked();
    const int pecas = PecasDaCaixa(gancheira, SpinGancheira->value(), forma, pnlQtdManual->isVisible(), nEdtQtdManual->Value());
    // Counts the rack's earlier boxes as well. Checking each box alone could let the rack as a
    // whole pass the order's quantity.
    if (quantidadeEsgotada(pecasAntes + pecas))
        return recusa({tr("Operação não Permitida! Quantidade de peças esgotada! "), 27, false});
    // Orders whose ORIGEM is T skip this lot check even when the yield control is on.
    if (utiliza_rendimento == 1 && campoOrdem(QStringLiteral("ORIGEM")).toString() != QLatin1String("T"))
        if (const auto x = recusaLoteConfirmacao())
            return alerta(*x, Peso_Gravar);

    const LimitesPeso limites =
        CalculaLimites(prod.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat(),
                       campoParametro(QStringLiteral("LIMITE_PESO_MINIMO")).toDouble(),
                       campoParametro(QStringLiteral("LIMITE_PESO_MAXIMO")).toDouble());
    const std::vector<double> pesos = PesosDasPecas(Peso_Gravar, pecas);
    // The limits are applied to the first piece's share of the weight, not to the box's total.
    const VerificacaoPeso v = VerificaPeso(forma, gancheira, SpinGancheira->value(), pesos.front(), limites);
    if (v == VerificacaoPeso::AbaixoMinimo || v == VerificacaoPeso::AcimaMaximo) {
        Mensagem = MensagemPesagem(0, numero_carcaca, pesos.front(), true);
        TocarSom(1);
        v_erro = true;
        alertaPesagem(MensagensAlimentacao::comCaixa(TextoPesoInvalido(v, pesos.front(), limites), cx.numeroCaixa), 16);
        return false;
    }
    EstadoGate gate;
    // The three screen conditions are taken as met, since no confirm button is pressed for these
    // boxes. The weight and the piece count are what this call puts to the test.
    gate.novaPesagem = gate.permiteGravar = gate.caixaPronta = true;
    gate.pesoCaixa = Peso_Gravar;
    gate.pecas = pecas;
    if (!PodeGravar(gate))
        return recusa({MensagensAlimentacao::pesoMaiorQueZero(), 20, false});

    // The destination summary and the export layout come from the product row already open for the
    // checks, so both describe the same product the box was checked against.
    pesagem = montarPesagemCaixa(pecas, 0, prod);
    pesagem.destino = ResumoDestinoDe(prod);
    pesagem.layoutDestino = LayoutExportacaoDe(prod);
    // Comes after the weighing is assembled because the yield check works on the complete record.
    if (const auto x = ConfereRendimentoCaixa(db(), pesagem, ordemRendimento()))
        return alerta(*x, Peso_Gravar);
    // A layout the order's label cannot print with is the order's, told as for any box.
    return prepararEtiquetaDestino(pesagem, etiqueta);
}

// Tells the operator what became of the rack after the connection dropped while recording. gravada
// is 1 for recorded, 0 for not recorded and -1 for unknown. One box is enough to decide, because
// the boxes are recorded in a single transaction and share its fate.
void TF_PesagemDesossaDetalhe::gancheiraNaQuedaDaConexao(const QString &gancheira, double idLoteEntrada,
                                                         const QStringList &impressas)
{
    // A COMMIT whose answer was lost may have been done: the rack's first box says.
    int gravada = -1;
    // If the reconnection or the query fails, gravada keeps its -1 and the last message is given,
    // which claims neither outcome.
    if (db().Reconnect(EsperaReconexaoMs)) {
        try {
            Query q(db());
            q.SQL = RastreabilidadeSql::CaixaJaPesada().split(QLatin1Char('\n'));
            q.ParamByName(QStringLiteral("id_lote_entrada")).AsFloat(idLoteEntrada);
            q.Open();
            // A null id means the box has no weighing, so the rack was undone; a value means that
            // it was committed.
            gravada = q.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).IsNull() ? 0 : 1;
        } catch (const DatabaseError &) {
        }
    }
    if (gravada == 1) {
        TocarSom(0);
        InformacaoEstacao(this, tr("A conexão com o servidor caiu ao gravar a gancheira %1, mas a gancheira foi gravada "
                                   "com todas as suas caixas.").arg(gancheira));
        return;
    }
    TocarSom(1);
    if (gravada == 0) {
        // Labels may have been printed before the transaction was lost. They carry numbers of
        // boxes that do not exist, so the message lists them for disposal.
        ErroEstacao(this, tr("A conexão com o servidor caiu ao gravar a gancheira %1: a gancheira NÃO foi gravada, "
                             "nenhuma das suas caixas. Leia a gancheira novamente.").arg(gancheira)
                              + (impressas.isEmpty() ? QString()
                                                     : QStringLiteral("\r") + tr("Descarte as etiquetas impressas das caixas %1.")
                                                                                  .arg(impressas.join(QStringLiteral(", ")))));
        return;
    }
    ErroEstacao(this, tr("A conexão com o servidor caiu ao gravar a gancheira %1 e não voltou: não se sabe se a "
                         "gancheira foi gravada. Confira a grade quando a conexão voltar.").arg(gancheira));
}

void TF_PesagemDesossaDetalhe::prepararLeitura()
{
    Edit6->clear();
    // The field is enabled before it is given the focus, because Qt ignores setFocus() on a
    // disabled widget.
    Edit6->setEnabled(true);
    Edit6->setFocus();
}

// Loads a rail pallet to be weighed as a whole. Returns true when the read is finished here,
// whether the pallet was loaded or refused, and false when the caller must decide: either no boxes
// were found, which sets the refusal, or the pallet is an ordinary one. The batch stays local
// until the carcass checks have passed, so a refusal there leaves the member untouched.
bool TF_PesagemDesossaDetalhe::carregarPalletTendal(qint64 id, const ContextoLeitura &ctx)
{
    Batelada pallet = carregarPallet(db(), id, ctx.idFamilia);
    if (pallet.caixas.empty()) {
        recusarLeitura({MensagensAlimentacao::palletTendalNaoEncontrado(), 20, false});
        return false;
    }
    // A pallet with any box that is not rail product is read as an ordinary one.
    if (!palletDoTendal(db(), pallet))
        return false;
    // The market judges each carcass box before the pallet goes on the scale.
    for (const CaixaBatelada &c : pallet.caixas) {
        // Only box numbers beginning with R are put to the carcass check; the others stay on the
        // pallet unchecked here.
        if (!c.numeroCaixa.startsWith(QLatin1Char('R')))
            continue;
        DadosRastreabilidade carcaca;
        carcaca.idLoteEntrada = c.idLoteEntrada;
        if (const auto d = avaliarCarcacaDestino(bandaDaCaixa(c.numeroCaixa), carcaca)) {
            recusarLeitura({MensagensAlimentacao::comCaixa(d->texto, c.numeroCaixa), d->fonte, false});
            Pesando = false;
            B_Confirma->setEnabled(false);
            return true;
        }
    }
    pallet.tipo = Batelada::Tipo::PalletTendal;
    pallet.passo = Batelada::Passo::AguardandoPeso;
    batelada = std::make_shared<Batelada>(std::move(pallet));
    // The first box's product stands for the whole pallet on the screen.
    if (Edit3->text().trimmed() != batelada->caixas.front().codigoProduto) {
        Edit3->setText(batelada->caixas.front().codigoProduto);
        Edit3Exit();
        // The product was not accepted, so the batch is withdrawn. The answer is still true, or
        // lerPallet would go on to handle the label as an ordinary pallet.
        if (v_erro) {
            batelada.reset();
            return true;
        }
    }
    // The pallet goes on the scale as one box.
    SpeedButton10->setEnabled(true);
    mostraF1(false);
    SpeedButton10->click();
    Pesando = true;
    pnlMensagem->show();
    return true;
}

// Second half of the rail pallet's reading, run once carregarPalletTendal has left it loaded. The
// scale's weight is checked against every box and then recorded. From there on the pallet is
// released whatever the outcome, so a refused one has to be read again.
void TF_PesagemDesossaDetalhe::pesarPalletTendal()
{
    if (!batelada)
        return;
    const double peso = Peso_Gravar;
    if (peso <= 0)
        return; // nothing on the scale yet: the pallet stays loaded
    Query prod(db());
    prod.SQL << RegistroPesagemSql::ProdutoConfirmacao();
    prod.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(Edit3->text().trimmed());
    prod.Open();
    // A model for one piece, holding what the boxes have in common; the values of each box are
    // filled in over a copy of it.
    const PesagemCaixa modelo = montarPesagemCaixa(1, 0, prod);
    Pesando = false;
    Nova_Pesagem = false;
    ResultadoPalletTendal r;
    QString erro;
    const bool conferido = conferirPalletTendal(peso, prod, modelo);
    if (conferido) {
        // The error is kept as text and shown further down, after the call has unwound and the
        // batch has been released.
        try {
            r = PesarPalletTendal(db(), *batelada, peso, modelo, contextoLeitura());
        } catch (const std::exception &e) {
            erro = dynamic_cast<const DatabaseError *>(&e) ? static_cast<const DatabaseError &>(e).message()
                                                           : QString::fromUtf8(e.what());
        }
    }
    batelada.reset();
    if (!conferido) {
        v_erro = true; // told by the check
    } else if (!erro.isEmpty()) {
        v_erro = true;
        ErroEstacao(this, MensagensAlimentacao::problemasAoConfirmar(erro));
    } else if (!r.gravado) {
        v_erro = true;
        MostraMensagem(MensagensAlimentacao::comCaixa(r.recusa, r.caixaRecusada), r.tamanhoFonte);
    } else {
        TocarSom(0);
    }
    // With the connection down the method ends here, before the refresh and the reset for the next
    // label.
    if (!db().Connected())
        return;
    atualizarAposBatelada();
    CodBarra.clear();
    Edit6->clear();
    Edit6->setEnabled(true);
    Pesando = true;
}

// Checks without recording the pallet: first every box's share of the weight against the limits,
// then every box's yield. The first failure is shown with its box number and ends the check. A
// batch must be loaded.
bool TF_PesagemDesossaDetalhe::conferirPalletTendal(double peso, Query &produto, const PesagemCaixa &modelo)
{
    std::vector<double> pesos;
    for (const CaixaBatelada &c : batelada->caixas)
        pesos.push_back(c.peso);
    // One share for each box, in the order of the boxes; the alert below uses the same index to
    // name the box.
    const std::vector<double> partes = repartirPeso(pesos, peso);
    // A product that was not found counts with a gross weight of 0 when the limits are worked out.
    const LimitesPeso limites =
        CalculaLimites(produto.IsEmpty() ? 0 : produto.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat(),
                       campoParametro(QStringLiteral("LIMITE_PESO_MINIMO")).toDouble(),
                       campoParametro(QStringLiteral("LIMITE_PESO_MAXIMO")).toDouble());
    const int modo = formaEntrada();
    const FormaEntrada forma = modo < 0 ? FormaEntrada::Nenhuma : FormaEntrada(modo);
    for (size_t i = 0; i < partes.size(); ++i) {
        const VerificacaoPeso v = VerificaPeso(forma, cbGancheira->isChecked(), SpinGancheira->value(), partes[i], limites);
        // Any result other than these two, including the ones that ask for no check, lets the box
        // pass.
        if (v != VerificacaoPeso::AbaixoMinimo && v != VerificacaoPeso::AcimaMaximo)
            continue;
        if (!pesagemFechada())
            SpeedButton10Click();
        Mensagem = MensagemPesagem(ProximoSequencial(QStringLiteral("ZELTA_PEC.SQ_PESAGEM_DESOSSA")), numero_carcaca,
                                   partes[i], true);
        TocarSom(1);
        alertaPesagem(MensagensAlimentacao::comCaixa(TextoPesoInvalido(v, partes[i], limites),
                                                     batelada->caixas[i].numeroCaixa),
                      16);
        return false;
    }
    const OrdemRendimento ordem = ordemRendimento();
    for (const CaixaBatelada &cx : batelada->caixas) {
        PesagemCaixa c = modelo;
        // A 0 means the box brings no product sequence of its own, so the model's is kept.
        if (cx.sequencialProduto != 0)
            c.sequencialProduto = cx.sequencialProduto;
        c.idLoteEntrada = cx.idLoteEntrada;
        // The piece type is the 16th character of a traceability label: '3' gives 3, and a
        // character that is no digit gives -1, raised to 0. Position 15 is read only when the
        // number was recognised as such a label; other numbers get 0.
        c.tipoPeca = lerEtiquetaRastreabilidade(cx.numeroCaixa).etiqueta ? std::max(0, cx.numeroCaixa.at(15).digitValue()) : 0;
        if (const auto recusa = ConfereRendimentoCaixa(db(), c, ordem)) {
            RecusaRendimento comCaixa = *recusa;
            comCaixa.texto = MensagensAlimentacao::comCaixa(recusa->texto, cx.numeroCaixa);
            mostrarRecusaRendimento(comCaixa, peso);
            return false;
        }
    }
    return true;
}

// Loads a lot group and starts a weighing for it. Any earlier batch is dropped first, so a false
// return leaves none loaded. Returns true once the group is waiting for the weight.
bool TF_PesagemDesossaDetalhe::alimentarPalletAgrupadoPorLote()
{
    batelada.reset();
    const auto etiqueta = lerLoteAgrupado(CodBarra);
    if (!etiqueta) {
        recusarLeitura({MensagensLeitura::codigoInvalido(), 24, true});
        return false;
    }
    const ContextoLeitura ctx = contextoLeitura();
    LeituraLoteAgrupado l = carregarLoteAgrupado(db(), *etiqueta, ctx.idRecepcaoItemRastreado);
    if (!l.grupo.caixas.empty()) {
        const CaixaBatelada &primeira = l.grupo.caixas.front();
        // The order of the group's key for its product on this day, when this station may weigh it.
        Query o(db());
        o.SQL = RastreabilidadeSql::OrdemLoteAgrupado().split(QLatin1Char('\n'));
        o.ParamByName(QStringLiteral("id_tabela_pcp")).AsFloat(double(etiqueta->chave));
        o.ParamByName(QStringLiteral("sequencial_produto")).AsFloat(primeira.sequencialProduto);
        o.ParamByName(QStringLiteral("data")).AsDate(ctx.dataOrdem);
        o.ParamByName(QStringLiteral("controla_terminal")).AsInteger(ctx.controlaProducaoTerminal);
        o.ParamByName(QStringLiteral("estacao")).AsString(ctx.nomeTerminal);
        o.Open();
        // When no order matches, the current selection stays as it is.
        if (!o.IsEmpty())
            moverOrdemSelecionada(o.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat());
        if (Edit3->text().trimmed() != primeira.codigoProduto) {
            Edit3->setText(primeira.codigoProduto);
            Edit3Exit();
        }
        // Moving the order or entering the product may have failed and told the operator; the
        // group is then not loaded.
        if (v_erro)
            return false;
        // Tares from an earlier weighing are cleared so that they do not carry over into this one.
        NumEdit1->setValue(0);
        edtTaraGancheira->setValue(0);
        if (NumEdit1->isVisible() || edtTaraGancheira->isVisible())
            mostraTara(true);
    }
    // Tested after the order and product have been set, so a group refused with its boxes known
    // still leaves them selected on the screen.
    if (l.recusa) {
        recusarLeitura(*l.recusa);
        return false;
    }
    batelada = std::make_shared<Batelada>(std::move(l.grupo));
    // What is taken from the group goes on the scale as one box.
    SpeedButton10->setEnabled(true);
    mostraF1(false);
    SpeedButton10->click();
    Pesando = true;
    return true;
}

// Records the weight taken from the loaded group. A weight the group cannot cover is refused
// before anything is written and keeps the group loaded. Once gravarCaixa has been called the
// group is released, and its label must be read again for another weighing.
void TF_PesagemDesossaDetalhe::pesarEtiquetasAgrupadasPorLote(int pecas, double idPesagem, Query &produto)
{
    // This copy, also captured by the lambda below, keeps the group alive even if the member is
    // reset while the box is being recorded.
    const std::shared_ptr<Batelada> grupo = batelada;
    if (!grupo)
        return;
    // Taken once, so the weight tested for cover is the same one that is recorded even if
    // Peso_Gravar changes in between.
    const double peso = Peso_Gravar;
    const CoberturaLote cobertura = cobrirPeso(grupo->caixas, peso);
    if (cobertura.recusa) {
        // Nothing is written; the group stays loaded for the right weight.
        MostraMensagemLegenda(this, cobertura.recusa->mensagem, cobertura.recusa->fonte);
        TocarSom(1);
        v_erro = true;
        Pesando = false;
        B_Confirma->setEnabled(false);
        if (Edit3->isEnabled())
            Edit3->setFocus();
        return;
    }
    const PesagemCaixa modelo = montarPesagemCaixa(pecas, idPesagem, produto);
    // gravarCaixa does the usual work of a box and is given the group's own way of writing it. The
    // antes callback is passed straight through to PesarLoteAgrupado.
    gravarCaixa(modelo, [this, grupo, peso](const PesagemCaixa &c,
                                            const std::function<void(const ResultadoGravacao &)> &antes) {
        return PesarLoteAgrupado(db(), *grupo, peso, c, antes).gravacao;
    });
    batelada.reset();
    // With manual weighing and a USB reader the label field takes the focus again, ready for the
    // next reading.
    if (ChkPesagemManual->isChecked() && leitor_usb) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    Edit6->clear();
    CodBarra.clear();
    Nova_Pesagem = false;
    B_Confirma->setEnabled(false);
}
