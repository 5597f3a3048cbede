// Box confirmation (F5): the checks
// that can refuse a box, in order, then the recording, the destination label
// and the reset for the next box.

#include "AvisosEstacao.h"
#include "PesagemDesossaDetalheSql.h"
#include "RegistroPesagem.h"
#include "RegrasConfirmacao.h"
#include "U_PesagemDesossaDetalhe.h"
#include "VerificaDestino.h"

#include "traceability/ValidacaoEtiqueta.h"

#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"
#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_Mensagem.h"
#include "dialogs/U_MensagemPadrao.h"
#include "orders/U_MensagensPesagemDesossa.h"
#include "orders/U_PesagemDesossa.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {
constexpr int kRecusa = 27;

/// Labels typed by hand into the reader field in the reader modes.
bool digitacaoLeitor(const TF_PesagemDesossaDetalhe &s)
{
    const int modo = s.formaEntrada();
    return s.CheckBox2->isChecked() && (modo == 2 || modo == 3) && s.parametroPeriferico.TipoLeitor == QLatin1String("L");
}

/// Guards against a packet or timer confirming again while a box is being confirmed.
struct Reentrada {
    bool &flag;
    explicit Reentrada(bool &f) : flag(f) { flag = true; }
    ~Reentrada() { flag = false; }
};
}

void TF_PesagemDesossaDetalhe::recusarConfirmacao(const QString &texto, int fonte, bool som)
{
    MostraMensagemPadrao(texto, fonte, som);
    v_erro = true;
    if (digitacaoLeitor(*this))
        erroUSB = true;
    if (lendo_gancheira())
        erroEtqGancheira = true;
    finalConfirmacao();
}

void TF_PesagemDesossaDetalhe::finalConfirmacao()
{
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    if (prix && (v_erro || erroUSB)) {
        pauseFor(3000);
        B_Confirma->setEnabled(true);
        Pesando = true;
        lblMensagem->setText(tr("Aguardando Pesagem ..."));
        lblMensagem->show();
    }
    const int modo = formaEntrada();
    if ((modo == 2 || modo == 3) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        erroUSB = true;
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
}

void TF_PesagemDesossaDetalhe::prepararProximaCaixa()
{
    TocarSom(0);
    Peso_Gravar = 0;
    const int modo = formaEntrada();
    if (modo == 1 || modo == 2) {
        Edit2->setFocus();
        B_Confirma->setEnabled(true);
        Nova_Pesagem = true;
    } else if (modo == 3) {
        if (!pesagemFechada())
            setLeitura(false);
        SpeedButton10->setEnabled(false);
    }
    if (digitacaoLeitor(*this))
        leitor_usb = true;
    LeuEtiquetaRastreabilidade = false;
    vUltimoCodigoBarraConfirmado = CodBarra;
}

bool TF_PesagemDesossaDetalhe::tabelaConcluida(Query &conferencia, double idTabela)
{
    return idTabela != 0 && conferencia.FieldByName(QStringLiteral("SITUACAO_TABELA")).AsString() == QLatin1String("C");
}

bool TF_PesagemDesossaDetalhe::quantidadeEsgotada(int pecas)
{
    if (!Q_Total || !Q_Total->Active() || Q_Total->IsEmpty())
        return false;
    auto valor = [&](const char *c) {
        Field *f = Q_Total->FindField(QLatin1String(c));
        return f ? f->AsFloat() : 0.0;
    };
    const Field *restanteProduto = Q_Total->FindField(QStringLiteral("QTDE_RESTANTE_PRODUTO"));
    const double qtdeRestante = restanteProduto ? restanteProduto->AsFloat()
                                                : valor("QTDE_PRODUZIR_PRODUTO") - valor("QTDE_REGISTRADA_PRODUTO");
    return QuantidadeEsgotada(qtdeRestante, valor("RESTANTES"), campoOrdem(QStringLiteral("ORIGEM")).toString(), pecas,
                              campoParametro(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")).toInt(), versaoControleEstoque);
}

void TF_PesagemDesossaDetalhe::B_ConfirmaClick(QObject *sender)
{
    // A confirmation never starts inside another (packets and timers run while dialogs are up).
    if (confirmandoCaixa)
        return;
    // The recording tells a lost session itself; one lost before the box's
    // transaction or after its commit is told here, with whether the box stands.
    const long gravadasAntes = caixasGravadas;
    try {
        confirmarCaixa(sender);
    } catch (const DatabaseError &e) {
        if (e.connectionUsable())
            throw;
        quedaForaDaGravacao(caixasGravadas != gravadasAntes);
    }
}

void TF_PesagemDesossaDetalhe::quedaForaDaGravacao(bool gravada)
{
    v_erro = true;
    TocarSom(gravada ? 0 : 1);
    if (gravada)
        InformacaoEstacao(this, tr("A conexão com o servidor caiu ao gravar a caixa, mas a caixa foi gravada com a sua etiqueta."));
    else
        ErroEstacao(this, tr("A conexão com o servidor caiu ao gravar a caixa: a caixa NÃO foi gravada. Pese a caixa novamente."));
    if (!db().Reconnect(EsperaReconexaoMs))
        return;
    LimpaDados();
    prepararProximaCaixa();
}

void TF_PesagemDesossaDetalhe::confirmarCaixa(QObject *sender)
{
    Reentrada reentrada(confirmandoCaixa);
    v_erro = false;
    const int modo = formaEntrada();
    const FormaEntrada forma = modo < 0 ? FormaEntrada::Nenhuma : FormaEntrada(modo);
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;

    // 1 Operator activity for the stoppage control.
    if (pnlParar->isVisible())
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(QEvent::User + 1)));

    // 2 Request protocol: only the scale's answer records.
    if (prix && sender != static_cast<QObject *>(ComDataPacketBalanca)) {
        if (pesagemFechada()) {
            recusarConfirmacao(tr("É Necessário abrir a pesagem! "), kRecusa);
            return;
        }
        pedirLeituraPrix(sender);
        return;
    }
    if (prix)
        lblMensagem->hide();

    const QString produto = Edit3->text().trimmed();
    const double idOrdem = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    const double idTabela = campoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble();
    // What the checks below read from the server, in one round trip.
    Query conferencia(db());
    AbreConferenciaCaixa(conferencia, produto, idOrdem, idTabela, campoOrdem(QStringLiteral("ID_FAMILIA")).toDouble());
    const ConferenciaProduto produtoConferido = ConferenciaDoProduto(conferencia);

    // 3 Raw material admitted by the order.
    if (!validarProdutoRecepcao(produtoConferido)) {
        vUltimoCodigoBarraConfirmado = CodBarra;
        finalConfirmacao();
        return;
    }
    PermiteGravar = true;

    // 4 Product family (the check shows its own message).
    if (!validarProdutoFamilia(produto, produtoConferido)) {
        v_erro = true;
        if (digitacaoLeitor(*this))
            erroUSB = true;
        if (lendo_gancheira())
            erroEtqGancheira = true;
        finalConfirmacao();
        return;
    }

    // 5 A concluded production table takes no box.
    if (tabelaConcluida(conferencia, idTabela)) {
        recusarConfirmacao(tr("Operação não Permitida! Ordem de Produção já conclúida! "), kRecusa);
        return;
    }

    // 6 Label required.
    if ((Edit6->isEnabled() || !leitor_usb) && Edit6->text().trimmed().isEmpty() && Panel_Etiqueta->isVisible()) {
        recusarConfirmacao(tr("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "), kRecusa);
        return;
    }

    // 7 Rail pallet: its own weighing does the rest.
    if (vLendoPalletTendal()) {
        pesarPalletTendal();
        finalConfirmacao();
        return;
    }

    // 8 Traceability label required in "Leitor e Balança".
    if (modo == 3 && !LeuEtiquetaRastreabilidade && !LeuProdutoCompostoBalanca && !vLendoPalletAgrupadoPorLote()
        && campoParametro(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")).toInt() == 0) {
        recusarConfirmacao(tr("É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!"),
                           kRecusa);
        return;
    }

    // 9 Another maker's composite product only in "Leitor e Balança".
    if (LeuProdutoCompostoBalanca && modo != 3) {
        recusarConfirmacao(tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!"),
                           kRecusa);
        return;
    }

    // 10 Product required.
    if (produto.isEmpty()) {
        recusarConfirmacao(tr("É necessário informar o produto!"), kRecusa);
        return;
    }

    // 11 F5 disabled: nothing to confirm.
    if (!B_Confirma->isEnabled()) {
        vUltimoCodigoBarraConfirmado = CodBarra;
        finalConfirmacao();
        return;
    }

    // 12 Entry mode required.
    if (modo < 0) {
        MostraMensagem(tr("Informe a \"Forma de Entrada\" para continuar !"), 20);
        TocarSom(1);
        v_erro = true;
        finalConfirmacao();
        return;
    }

    // 13 Carcass destination and slaughter date of the label read.
    if (modo == 2 || modo == 3) {
        if (!validarCarcacaDestino(TextoNumero(banda)) || !validarDataAbateConfirmacao()) {
            v_erro = true;
            finalConfirmacao();
            return;
        }
    }

    // 14 Weight and pieces.
    Mensagem.clear();
    if (modo == 1 || modo == 2 || ChkPesagemManual->isChecked())
        Peso_Gravar = Edit2->text().trimmed().toDouble();
    const bool gancheira = cbGancheira->isChecked();
    const int pecas = PecasDaCaixa(gancheira, SpinGancheira->value(), forma, pnlQtdManual->isVisible(), nEdtQtdManual->Value());

    // 15 Pieces left on the order.
    if (quantidadeEsgotada(pecas)) {
        Pesando = false;
        erroUSB = true;
        recusarConfirmacao(tr("Operação não Permitida! Quantidade de peças esgotada! "), kRecusa);
        return;
    }

    // 16 Lot group: the weight is booked against it; the product's weight
    // window is for a box, not for what is taken from a group.
    Query &prod = conferencia; // the product's columns, null when there is no such product
    const double idPesagem = conferencia.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).AsFloat();
    if (vLendoPalletAgrupadoPorLote()) {
        if (!Nova_Pesagem && !ChkPesagemManual->isChecked()) {
            finalConfirmacao();
            return;
        }
        Nova_Pesagem = false;
        B_Confirma->setEnabled(ChkPesagemManual->isChecked() || prix);
        pesarEtiquetasAgrupadasPorLote(1, idPesagem, prod);
        finalConfirmacao();
        return;
    }

    // 17 The box is ready.
    const std::vector<double> pesos = PesosDasPecas(Peso_Gravar, pecas);
    bool caixaPronta = true;
    if (lista().parametro_balanca && arquivo_balanca.isEmpty()) {
        nPeso1 = nPeso2 = nPeso3 = 0;
    }

    // 18 Lot of the yield control.
    if (utiliza_rendimento == 1 && campoOrdem(QStringLiteral("ORIGEM")).toString() != QLatin1String("T")) {
        if (!conferirLoteConfirmacao())
            return;
    }

    // 19 Weight window of the product; the weighing id, drawn with the checks, is for the log.
    PesoMedioProduto = prod.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat();
    const LimitesPeso limites = CalculaLimites(PesoMedioProduto, campoParametro(QStringLiteral("LIMITE_PESO_MINIMO")).toDouble(),
                                               campoParametro(QStringLiteral("LIMITE_PESO_MAXIMO")).toDouble());
    PesoMinimo = PesoMinimoBalanca = limites.minimo;

    // 20 A weight outside the window is refused softly (the alert always cancels).
    const VerificacaoPeso verificacao = VerificaPeso(forma, gancheira, SpinGancheira->value(), pesos.front(), limites);
    if (verificacao == VerificacaoPeso::AbaixoMinimo || verificacao == VerificacaoPeso::AcimaMaximo) {
        // The refused weight stays on the panels while the operator reads why;
        // no reading replaces it, and the weighing closes once he answered.
        const bool aberta = !pesagemFechada();
        Pesando = false;
        Mensagem = MensagemPesagem(idPesagem, numero_carcaca, pesos.front(), true);
        TocarSom(1);
        v_erro = true;
        alertaPesagem(TextoPesoInvalido(verificacao, pesos.front(), limites), 16);
        if (aberta && !pesagemFechada())
            SpeedButton10Click();
        PermiteGravar = !Cancelou;
    } else {
        PermiteGravar = true;
    }

    // 21 The gate: a reading already recorded, a refused weight or an empty box records nothing.
    EstadoGate gate;
    gate.novaPesagem = Nova_Pesagem;
    gate.pesagemManual = ChkPesagemManual->isChecked();
    gate.permiteGravar = PermiteGravar;
    gate.caixaPronta = caixaPronta;
    gate.pesoCaixa = Peso_Gravar;
    gate.pecas = pecas;
    if (!PodeGravar(gate)) {
        AtualizaNumeroCarcaca();
        prepararProximaCaixa();
        finalConfirmacao();
        return;
    }

    // 22-23 Recording, destination label, commit.
    Nova_Pesagem = false;
    B_Confirma->setEnabled(ChkPesagemManual->isChecked() || prix);
    PesagemCaixa caixa = montarPesagemCaixa(pecas, idPesagem, prod);
    caixa.destino = ResumoDestinoDe(conferencia);
    caixa.layoutDestino = LayoutExportacaoDe(conferencia);
    gravarCaixa(caixa);
    finalConfirmacao();
}
